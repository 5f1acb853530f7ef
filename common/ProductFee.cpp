// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ProductFee.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"

#include <functional>

namespace cv {

namespace {

// Walks the whole list because no order by KTID is assumed. An empty list gives 1, and rows
// numbered 1, 1 and 4 give 5, so gaps are not refilled. Callers must take the number once, before
// they append, or the rows of one load would end up under different numbers.
int nextLoadId(const ProductFeeComponents& target) {
    int highest = 0;
    for (const ProductFeeComponent& row : target)
        highest = qMax(highest, row.KTID);
    return highest + 1;
}

// --- the statements of the product-fee rows ----------------------------------------------------

struct CategoryColumns {
    // Serves twice: branchValues compares it to pick the live column, and the builders write it as
    // a number into the WHERE clause of the branch.
    int category;
    const char* suffix;
};
// In the order of the union's branches.
constexpr CategoryColumns kCategories[] = {{FeeH, "_h"}, {FeeU, "_u"}, {FeeK, "_k"}, {FeeOther, "_egyeb"}};
// Used both as the column names read from the source and as the stems of the result columns. With
// the four suffixes they make twenty columns. UNION ALL matches columns by position, so each
// branch has to run through this list in the same order.
constexpr const char* kValueColumns[] = {"mennyiseg", "dijtetel", "kedvezmenymertek", "mentessegmertek",
                                         "fizetendo_dij"};
// The values summed over the items in the summary; discount and exemption (and the rate, which a sum
// over the items would multiply) group the rows instead.
bool summedInSummary(const char* column) {
    // valueSums and summaryGroupColumns both ask here, so a value column is either summed or part
    // of the GROUP BY. If the two disagreed, the database would refuse the statement for a column
    // that is neither. qstrcmp compares the text; == would compare the pointers.
    return qstrcmp(column, "mennyiseg") == 0 || qstrcmp(column, "fizetendo_dij") == 0;
}

// For example "dijtetel" with "_h" gives dijtetel_h, the name under which the outer levels find
// the value again.
QString col(const char* column, const char* suffix) {
    return QLatin1String(column) + QLatin1String(suffix);
}

// One branch's twenty value columns: the line's own category from `source` (alias t or kk), zero
// for the others.
QString branchValues(int category, const QString& source) {
    // For FeeU and source kk the first columns are CAST(0.0 AS float8) AS mennyiseg_h, then
    // coalesce(kk.mennyiseg, 0.0) AS mennyiseg_u, then zeros for _k and _egyeb. Because the
    // foreign categories hold zero and not null, a later sum over the branches returns the line's
    // own value unchanged.
    QStringList parts;
    for (const char* column : kValueColumns)
        for (const CategoryColumns& c : kCategories)
            parts << (c.category == category
                          ? QStringLiteral("coalesce(%1.%2, 0.0) AS %3")
                                .arg(source, QLatin1String(column), col(column, c.suffix))
                          : QStringLiteral("CAST(0.0 AS float8) AS ") + col(column, c.suffix));
    return parts.join(QStringLiteral(", "));
}

// The code columns of a branch.
QString branchCodes(const QString& source) {
    // The four parts become '' when null, while ktkod and megnevezes pass through as they are, so
    // an item without lines has a null ktkod here. The single arg() replaces each %1, and the
    // closing comma lets the next column follow directly.
    return QStringLiteral("coalesce(%1.kt1, '') AS kt1, coalesce(%1.kt2, '') AS kt2, "
                          "coalesce(%1.kt3, '') AS kt3, coalesce(%1.kt4, '') AS kt4, "
                          "%1.ktkod, %1.megnevezes, ")
        .arg(source);
}

// A branch's columns after its key: the codes, the unit kind where there is one, the values and the
// item quantity of the component, which only the "H" and the other-category lines count.
QString branchColumns(int category, const QString& source, const QString& mee, const QString& itemQuantity) {
    // `mee` is finished SQL text with its own closing comma, or empty when the statement has no
    // such column. The quantity counts once per component: with an item quantity of 10 and a
    // component quantity of 2, the H, U and K lines give 20 + 0 + 0 = 20, where counting each line
    // would give 60.
    return branchCodes(source) + mee + branchValues(category, source) +
           (category == FeeH || category == FeeOther ? QStringLiteral(", coalesce(%1, 0.0)").arg(itemQuantity)
                                                     : QStringLiteral(", CAST(0.0 AS float8)")) +
           QStringLiteral(" AS tetelmennyiseg");
}

// The four branches, one per rate category, joined by UNION ALL.
void appendBranches(QStringList& lines, const std::function<QStringList(int category)>& branch) {
    // The loop has to run by reference, because the test below compares the address of the element
    // with the start of the array to recognise the first branch.
    for (const CategoryColumns& c : kCategories) {
        if (&c != kCategories)
            lines << QStringLiteral("    UNION ALL");
        // The callback returns a complete SELECT. All four must have the same columns in the same
        // order and matching types, as UNION ALL requires.
        lines << branch(c.category);
    }
}

// The sums of the twenty value columns of the level below (alias), or in the summary the sums of
// quantity and payable fee and the others as they are.
QString valueSums(const QString& alias, bool summary) {
    // In the lower level (summary false) a column reads sum(m.dijtetel_h) AS dijtetel_h, which
    // folds the H, U and K rows of a component into one. In the summary the same column is plain
    // mm.dijtetel_h and must then stand in the GROUP BY too, which summaryGroupColumns sees to.
    QStringList parts;
    for (const char* column : kValueColumns)
        for (const CategoryColumns& c : kCategories) {
            const QString name = col(column, c.suffix);
            parts << (summary && !summedInSummary(column)
                          ? alias + QLatin1Char('.') + name
                          : QStringLiteral("sum(%1.%2) AS %2").arg(alias, name));
        }
    return parts.join(QStringLiteral(", "));
}

// The columns that group the summary rows besides the codes.
QString summaryGroupColumns(const QString& alias) {
    // Three value columns are not summed, which with four suffixes makes twelve grouping columns.
    // A component that occurs with a discount of 0 and with one of 50 therefore keeps two summary
    // rows.
    QStringList parts;
    for (const char* column : kValueColumns)
        if (!summedInSummary(column))
            for (const CategoryColumns& c : kCategories)
                parts << alias + QLatin1Char('.') + col(column, c.suffix);
    return parts.join(QStringLiteral(", "));
}

// The same text goes into the SELECT and the GROUP BY of a level, so the two lists cannot drift
// apart.
QString codeList(const QString& alias) {
    return QStringLiteral("%1.kt1, %1.kt2, %1.kt3, %1.kt4, %1.ktkod, %1.megnevezes").arg(alias);
}

// A table name cannot be bound as a parameter and is joined into the statement as text, hence this
// check. "kt_info_tmp" and "pg_temp.kt_info_tmp" fit the form of one or two parts; "a.b.c" has
// three and is handed whole to RequirePlainIdentifier, which raises the error.
void requireTableName(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > 2)
        RequirePlainIdentifier(name);
    for (const QString& part : parts)
        if (!IsPlainIdentifier(part))
            RequirePlainIdentifier(name);
}

} // namespace

int LoadProductFeeComponents(ProductFeeComponents& target, DbQuery& query, const QString& productId) {
    return LoadProductFeeComponentsEx(target, query, productId, true);
}

// Runs the query for one product and hands the open result to AppendProductFeeComponentRows.
// `inUse` travels as the constant column hasznalatban, 1 or 0, so that the row loop reads it like
// a stored value.
int LoadProductFeeComponentsEx(ProductFeeComponents& target, DbQuery& query, const QString& productId,
                               bool inUse) {
    bool ok = false;
    // " 12 " is read as 12. Empty or non-numeric text returns -1 before the query is touched, so
    // whatever it held until then stays as it was.
    const int id = productId.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    query.close();
    // The column names are a contract with AppendProductFeeComponentRows, which reads them by
    // name. Each code part goes through coalesce before ||, since one null part would make the
    // whole ktkod null. The inner SELECT leaves out components without kt3 or kt4, and the last
    // join condition ties the rate row to the same component as the product's row.
    query.sql = QStringList{
        QStringLiteral("SELECT "),
        inUse ? QStringLiteral("  1 AS hasznalatban, ") : QStringLiteral("  0 AS hasznalatban, "),
        QStringLiteral("  ko.kt1, ko.kt2, ko.kt3, ko.kt4, "),
        QStringLiteral(
            "  coalesce(ko.kt1, '') || coalesce(ko.kt2, '') || coalesce(ko.kt3, '') || coalesce(ko.kt4, '') "
            "AS ktkod, "),
        QStringLiteral("  a2kt.mennyiseg, "),
        QStringLiteral("  a2kt.dijtetel, "),
        QStringLiteral("  kod.tipus, "),
        QStringLiteral("  ko.megnevezes, "),
        QStringLiteral("  a2kt.kedvezmenymertek, "),
        QStringLiteral("  a2kt.mentessegmertek, "),
        QStringLiteral("  a2kt.kt_osszetevokod, "),
        QStringLiteral("  a2kt.kt_osszetevo_dijtetelkod, "),
        QStringLiteral("  CAST(0.0 AS float8) AS fizetendo_dij"),
        QStringLiteral("FROM "),
        QStringLiteral("  aru2_kt_osszetevo a2kt, "),
        QStringLiteral("  (SELECT * FROM kt_osszetevo WHERE ((coalesce(kt3, '') <> '') AND (coalesce(kt4, "
                       "'') <> ''))) ko, "),
        QStringLiteral("  kt_osszetevo_dijtetel kod "),
        QStringLiteral("WHERE a2kt.arukod = :arukod"),
        QStringLiteral("  AND a2kt.kt_osszetevokod = ko.kod "),
        QStringLiteral("  AND a2kt.kt_osszetevo_dijtetelkod = kod.kod "),
        QStringLiteral("  AND ko.kod = kod.kt_osszetevokod "),
        QStringLiteral("ORDER BY coalesce(ko.kt1, ''), coalesce(ko.kt2, ''), coalesce(ko.kt3, ''), "
                       "coalesce(ko.kt4, '')")};
    // Removes the parameters of an earlier statement, so that arukod is the one value bound to
    // this text.
    query.clearParams();
    query.setParam(QStringLiteral("arukod"), id);
    query.open();
    return AppendProductFeeComponentRows(target, query);
}

// Goes through the result from the first row to the end, so the cursor stands behind the last row
// afterwards. An empty result returns -1 and leaves the target alone.
int AppendProductFeeComponentRows(ProductFeeComponents& target, DbQuery& source) {
    if (source.isEmpty())
        return -1;
    // Taken before the loop: after the first append nextLoadId would already give a higher number,
    // and the load would fall apart into several groups.
    const int loadId = nextLoadId(target);
    for (source.first(); !source.eof(); source.next()) {
        // Both helpers read the row the cursor stands on at the time of the call. A null value
        // becomes an empty string or 0.
        auto text = [&](const char* field) { return source.value(QLatin1String(field)).toString(); };
        auto number = [&](const char* field) { return source.value(QLatin1String(field)).toDouble(); };
        ProductFeeComponent row;
        row.KTID = loadId;
        row.HASZNALATBAN = source.value(QStringLiteral("hasznalatban")).toInt() != 0;
        row.KT1 = text("kt1");
        row.KT2 = text("kt2");
        row.KT3 = text("kt3");
        row.KT4 = text("kt4");
        row.KTKOD = text("ktkod");
        row.MENNYISEG = number("mennyiseg");
        row.DIJTETEL = number("dijtetel");
        // The rate category comes from the column tipus, whose name differs from that of the field
        // it fills.
        row.DIJTETEL_TIPUS = source.value(QStringLiteral("tipus")).toInt();
        row.MEGNEVEZES = text("megnevezes");
        row.KEDVEZMENYMERTEK = number("kedvezmenymertek");
        row.MENTESSEGMERTEK = number("mentessegmertek");
        row.KT_OSSZETEVOKOD = source.value(QStringLiteral("kt_osszetevokod")).toInt();
        row.KT_OSSZETEVO_DIJTETELKOD = source.value(QStringLiteral("kt_osszetevo_dijtetelkod")).toInt();
        row.FIZETENDO_DIJ = number("fizetendo_dij");
        target.append(row);
    }
    return loadId;
}

// The loop variable is a copy, so only the appended rows get the new KTID and the source list
// keeps its own.
int AppendProductFeeComponentRows(ProductFeeComponents& target, const ProductFeeComponents& source) {
    if (source.isEmpty())
        return -1;
    const int loadId = nextLoadId(target);
    for (ProductFeeComponent row : source) {
        row.KTID = loadId;
        target.append(row);
    }
    return loadId;
}

// Compares two counts: when the incomplete rows are as many as all rows, no usable one is left.
// With 5 rows of which 4 are incomplete the result is false, since one complete component is
// enough; an empty table gives 0 and 0 and warns. The condition is the reverse of the filter in
// LoadProductFeeComponentsEx, so both have to change together.
bool WarnIfProductFeeCodesIncomplete() {
    const int incomplete =
        CountEmptyQueryRows(QStringLiteral("SELECT * FROM kt_osszetevo \r\n"
                                           "WHERE coalesce(kt3, '') = '' OR coalesce(kt4, '') = '' "));
    const int all = CountEmptyQueryRows(QStringLiteral("SELECT * FROM kt_osszetevo "));
    if (incomplete != all)
        return false;
    ShowWarning(Msg::MSG_KTKODOKHIANYOSAK);
    return true;
}

// Builds one statement out of three parts: the source table, the filter by key or by flag, and the
// join to item rows that have fee lines. The two directions differ in the table, the movement
// codes and the type of the key.
bool HasProductFeeInfo(bool incoming, const QString& key) {
    DbConnection& db = DataModule().CompanyConnection();
    QString sql;
    QVariantList params;
    if (incoming) {
        sql = QStringLiteral("SELECT b.kt_info FROM bejovo b, konyv k, konyv_ktkod kk ");
        if (key.isEmpty()) {
            // Without a key the flag is tested in the statement itself, so any row that comes back
            // already means yes. With a key the flag is not filtered but read from the row and
            // judged at the end.
            sql += QStringLiteral("WHERE b.kt_info = 1 ");
        } else {
            bool ok = false;
            const int id = key.trimmed().toInt(&ok);
            // The incoming key is compared with the integer kod. Text that is no integer cannot
            // match, so the answer is false without asking the database.
            if (!ok)
                return false;
            sql += QStringLiteral("WHERE b.kod = ? ");
            params << id;
        }
        // kod is a number and bizonylatszam is text, so the number is cast to make the two
        // comparable.
        sql += QStringLiteral("  AND CAST(b.kod AS varchar(20)) = k.bizonylatszam "
                              "  AND k.mozgaskod IN ('Q', 'D') "
                              "  AND k.sorszam = kk.konyvsorszam ");
    } else {
        sql = QStringLiteral("SELECT ki.kt_info FROM kimeno ki, konyv k, konyv_ktkod kk ");
        if (key.isEmpty()) {
            sql += QStringLiteral("WHERE ki.kt_info = 1 ");
        } else {
            sql += QStringLiteral("WHERE ki.szamlaszam = ? ");
            params << key;
        }
        sql += QStringLiteral("  AND ki.szamlaszam = k.bizonylatszam "
                              "  AND k.mozgaskod = 'S' "
                              "  AND k.sorszam = kk.konyvsorszam ");
    }
    // One row settles the question, however many fee lines an invoice has.
    sql += QStringLiteral("LIMIT 1");
    // In PostgreSQL a failed statement blocks the rest of the transaction it runs in. The
    // savepoint confines this query, and release() is reached only once the value has been read.
    Savepoint savepoint(db);
    try {
        const QVariant flag = db.scalar(sql, params);
        savepoint.release();
        // With a key two things must hold: a row was found, and its flag is not 0. An invoice with
        // the flag set but without fee lines finds no row and gives false.
        if (!key.isEmpty())
            return flag.isValid() && flag.toInt() != 0;
        return flag.isValid();
    } catch (const std::exception&) {
        // The caller gets the same answer as for an invoice without fee information; the error is
        // not passed on.
        return false;
    }
}

// The names must match those that the DataSet version of AppendProductFeeComponentRows looks up
// when it fills a line.
void AddProductFeeLineFields(DataSet& lines) {
    lines.addField(QStringLiteral("KTID"), FieldType::Integer);
    lines.addField(QStringLiteral("HASZNALATBAN"), FieldType::Boolean);
    lines.addField(QStringLiteral("KT1"), FieldType::String, 4);
    lines.addField(QStringLiteral("KT2"), FieldType::String, 3);
    lines.addField(QStringLiteral("KT3"), FieldType::String, 2);
    lines.addField(QStringLiteral("KT4"), FieldType::String, 2);
    // The length is the sum of the four parts: 4 + 3 + 2 + 2 = 11.
    lines.addField(QStringLiteral("KTKOD"), FieldType::String, 11);
    lines.addField(QStringLiteral("KT_OSSZETEVOKOD"), FieldType::Integer);
    lines.addField(QStringLiteral("KT_OSSZETEVO_DIJTETELKOD"), FieldType::Integer);
    lines.addField(QStringLiteral("MEGNEVEZES"), FieldType::String, 100);
    lines.addField(QStringLiteral("MENNYISEG"), FieldType::Float);
    lines.addField(QStringLiteral("DIJTETEL"), FieldType::Float);
    lines.addField(QStringLiteral("DIJTETEL_TIPUS"), FieldType::Integer);
    lines.addField(QStringLiteral("KEDVEZMENYMERTEK"), FieldType::Float);
    lines.addField(QStringLiteral("MENTESSEGMERTEK"), FieldType::Float);
    lines.addField(QStringLiteral("FIZETENDO_DIJ"), FieldType::Float);
    // This field and the two after it have no counterpart in ProductFeeComponent, so appending
    // components does not set them.
    lines.addField(QStringLiteral("EGYSEGNYI_FIZETENDO_DIJ"), FieldType::Float);
    lines.addField(QStringLiteral("FRISSITVE"), FieldType::Boolean);
    lines.addField(QStringLiteral("TETELMENNYISEG"), FieldType::Float);
}

// Does the same as the list versions, but on a dataset: one append, a value per field and one post
// for each component.
int AppendProductFeeComponentRows(DataSet& target, const ProductFeeComponents& source) {
    if (source.isEmpty())
        return -1;
    int highest = 0;
    const Field& ktid = target.fieldByName(QStringLiteral("KTID"));
    // Reads the rows by index, so looking for the highest KTID does not need to move the current
    // record.
    for (int row = 0; row < target.recordCount(); ++row)
        highest = qMax(highest, target.valueAt(row, ktid).toInt());
    const int loadId = highest + 1;
    for (const ProductFeeComponent& c : source) {
        // When the dataset does not take a new record, this component is left out and the loop
        // goes on with the next one.
        if (!target.append())
            continue;
        // Writes into the record that append() has just opened, so it may be used only between
        // append() and post().
        auto set = [&target](const char* field, const QVariant& value) {
            target.fieldByName(QLatin1String(field)).setValue(value);
        };
        set("KTID", loadId);
        set("HASZNALATBAN", c.HASZNALATBAN);
        set("KT1", c.KT1);
        set("KT2", c.KT2);
        set("KT3", c.KT3);
        set("KT4", c.KT4);
        set("KTKOD", c.KTKOD);
        set("KT_OSSZETEVOKOD", c.KT_OSSZETEVOKOD);
        set("KT_OSSZETEVO_DIJTETELKOD", c.KT_OSSZETEVO_DIJTETELKOD);
        set("MEGNEVEZES", c.MEGNEVEZES);
        set("MENNYISEG", c.MENNYISEG);
        set("DIJTETEL", c.DIJTETEL);
        set("DIJTETEL_TIPUS", c.DIJTETEL_TIPUS);
        set("KEDVEZMENYMERTEK", c.KEDVEZMENYMERTEK);
        set("MENTESSEGMERTEK", c.MENTESSEGMERTEK);
        set("FIZETENDO_DIJ", c.FIZETENDO_DIJ);
        // Completes the record before the next append() opens another one.
        target.post();
    }
    return loadId;
}

// Builds the statement in levels. Four branches read the stored lines by category, and `level`
// groups them into one row per item, component and unit kind. The per-item layout adds only the
// transaction texts to that; the other layout sums it once more over the invoice. For two items of
// 3 and 5 pieces with a component quantity of 2, the per-item rows carry 6 and 10 and the summary
// 16.
QVariantMap BuildProductFeeItemSql(bool perItem, bool incoming, bool itemNumbers,
                                   const QString& documentNumber, QStringList& lines) {
    // Item numbers belong to the per-item layout only.
    const bool numbered = perItem && itemNumbers;
    // The document's item rows, numbered in their order: hidden rows and rows that other saves put
    // between them leave gaps in SORSZAM.
    const QString documentRows =
        QStringLiteral(
            "    FROM (SELECT konyv.*, CAST(row_number() OVER (ORDER BY konyv.sorszam) AS integer) "
            "AS tetelszam FROM konyv WHERE konyv.bizonylatszam = :bizonylatszam AND ") +
        (incoming ? QStringLiteral("konyv.mozgaskod IN ('Q', 'D')) k")
                  : QStringLiteral("konyv.mozgaskod = 'S') k"));
    // The inner join drops items without fee lines. The outer join keeps them, with nulls in the
    // kk columns that the coalesce calls of the branches turn into empty codes and zeros.
    const QString join =
        numbered ? QStringLiteral("    INNER JOIN konyv_ktkod kk ON k.sorszam = kk.konyvsorszam")
                 : QStringLiteral("    LEFT OUTER JOIN konyv_ktkod kk ON k.sorszam = kk.konyvsorszam");
    // The sorszam column has to appear in the branches, in the SELECT of the level and in its
    // GROUP BY, or in none of them. All three places depend on `numbered`.
    const QString number = numbered ? QStringLiteral("k.tetelszam AS sorszam, ") : QString();

    // Collected apart from `lines`, because each layout embeds it at a different depth.
    QStringList level;
    // The sums bring the categories of one component side by side: an H line with rate 10 and a U
    // line with rate 5 become one row with dijtetel_h 10 and dijtetel_u 5.
    level << (QStringLiteral("SELECT m.mee, m.ktid, ") +
              (numbered ? QStringLiteral("m.sorszam, ") : QString()) + codeList(QStringLiteral("m")) +
              QStringLiteral(", ") + valueSums(QStringLiteral("m"), false) +
              QStringLiteral(", sum(m.tetelmennyiseg) AS mennyiseg"));
    level << QStringLiteral("  FROM (");
    appendBranches(level, [&](int category) {
        const bool other = category == FeeOther;
        // Lines of the H, U and K categories have the fixed unit kind 2, while the other category
        // takes it from its rate row. The ktid here is the item's own sorszam and not a load
        // number as in the component lists.
        QStringList branch{QStringLiteral("    SELECT k.sorszam AS ktid, ") + number +
                               branchColumns(category, QStringLiteral("kk"),
                                             other ? QStringLiteral("kod.dijtetel_tipus AS mee, ")
                                                   : QStringLiteral("2 AS mee, "),
                                             QStringLiteral("kk.mennyiseg * k.mennyiseg")),
                           documentRows, join};
        // Only this branch reads a column of kod, so only it needs the join. The join is outer, so
        // a line whose rate row does not exist keeps its place and has a null mee.
        if (other)
            branch << QStringLiteral("    LEFT OUTER JOIN kt_osszetevo_dijtetel kod "
                                     "ON kk.kt_osszetevokod = kod.kt_osszetevokod "
                                     "AND kk.kt_osszetevo_dijtetelkod = kod.kod");
        // An item without lines comes once, with the "H" branch.
        branch << (category == FeeH ? QStringLiteral("    WHERE coalesce(kk.dijtetel_tipus, %1) = %1")
                                    : QStringLiteral("    WHERE kk.dijtetel_tipus = %1"))
                      .arg(category);
        return branch;
    });
    level << QStringLiteral("  ) m");
    // mee is a grouping column, so a component that occurs per weight and per piece within one
    // item keeps two rows.
    level << (QStringLiteral("  GROUP BY m.ktid, ") + (numbered ? QStringLiteral("m.sorszam, ") : QString()) +
              codeList(QStringLiteral("m")) + QStringLiteral(", m.mee"));

    if (perItem) {
        lines << QStringLiteral("SELECT a.*, ku.szoveg, ku.szoveg2");
        lines << QStringLiteral("FROM (");
        // The added blanks only indent the nested statement and do not change its meaning.
        for (const QString& line : level)
            lines << QStringLiteral("  ") + line;
        lines << QStringLiteral(") a");
        // kt3 is the transaction code. The outer join keeps rows whose code has no entry; their
        // two texts are then null.
        lines << QStringLiteral("LEFT OUTER JOIN kt_ugyletkodok ku ON a.kt3 = ku.ugyletkod");
        lines << QStringLiteral("ORDER BY a.ktid, a.ktkod, a.mee");
    } else {
        // The constant ktid gives both layouts a column of that name, though the summary rows
        // belong to no single item.
        lines << QStringLiteral("SELECT CAST(0 AS integer) AS ktid, a.*, ku.szoveg, ku.szoveg2");
        lines << QStringLiteral("FROM (");
        // mm.mennyiseg is already the quantity total of one item; this sum adds up the items.
        lines << (QStringLiteral("  SELECT mm.mee, ") + codeList(QStringLiteral("mm")) +
                  QStringLiteral(", ") + valueSums(QStringLiteral("mm"), true) +
                  QStringLiteral(", sum(mm.mennyiseg) AS mennyiseg"));
        lines << QStringLiteral("  FROM (");
        for (const QString& line : level)
            lines << QStringLiteral("    ") + line;
        // Completes the GROUP BY that ends `level`, so it must follow directly after the loop. It
        // removes the items without lines as well: their ktkod is null, and a comparison with null
        // is not true.
        lines << QStringLiteral("      HAVING m.ktkod <> ''");
        lines << QStringLiteral("  ) mm");
        lines << (QStringLiteral("  GROUP BY mm.mee, ") + codeList(QStringLiteral("mm")) +
                  QStringLiteral(", ") + summaryGroupColumns(QStringLiteral("mm")));
        lines << QStringLiteral(") a");
        lines << QStringLiteral("LEFT OUTER JOIN kt_ugyletkodok ku ON a.kt3 = ku.ugyletkod");
        lines << QStringLiteral("ORDER BY a.ktkod, a.mee");
    }
    // The parameter occurs in each of the four branches, and this one named entry serves them all.
    // The caller has to bind it, since the document number is not part of the text.
    return {{QStringLiteral("bizonylatszam"), documentNumber}};
}

// Without item numbers the outer join is used, so the per-item rows include items that have no fee
// lines.
QVariantMap BuildProductFeeItemSqlDefault(bool perItem, bool incoming, const QString& documentNumber,
                                          QStringList& lines) {
    return BuildProductFeeItemSql(perItem, incoming, false, documentNumber, lines);
}

// Same two levels of sums as the summary in BuildProductFeeItemSql, but read from one table that
// the caller has filled, with neither a document filter nor parameters.
void BuildProductFeeSummarySql(const QString& tableName, QStringList& lines) {
    // Comes before the first append, so a refused name leaves `lines` as it was.
    requireTableName(tableName);
    lines << (QStringLiteral("SELECT ") + codeList(QStringLiteral("mm")) + QStringLiteral(", ") +
              valueSums(QStringLiteral("mm"), true) + QStringLiteral(", sum(mm.mennyiseg) AS mennyiseg"));
    lines << QStringLiteral("FROM (");
    lines << (QStringLiteral("  SELECT m.ktid, ") + codeList(QStringLiteral("m")) + QStringLiteral(", ") +
              valueSums(QStringLiteral("m"), false) + QStringLiteral(", sum(m.tetelmennyiseg) AS mennyiseg"));
    lines << QStringLiteral("  FROM (");
    // There is no unit kind here, hence the empty text. The quantity is taken from
    // t.tetelmennyiseg as it stands, so the caller must have stored the product of item and
    // component quantity already.
    appendBranches(lines, [&](int category) {
        return QStringList{
            QStringLiteral("    SELECT t.ktid, ") +
                branchColumns(category, QStringLiteral("t"), QString(), QStringLiteral("t.tetelmennyiseg")),
            QStringLiteral("    FROM %1 t").arg(tableName),
            QStringLiteral("    WHERE t.tipus = %1").arg(category)};
    });
    lines << QStringLiteral("  ) m");
    // KTID keeps the items apart on this level: the lines of one item must share a KTID and
    // different items need different ones. Otherwise their rates would be added together.
    lines << (QStringLiteral("  GROUP BY m.ktid, ") + codeList(QStringLiteral("m")));
    lines << QStringLiteral("  HAVING m.ktkod <> ''");
    lines << QStringLiteral(") mm");
    lines << (QStringLiteral("GROUP BY ") + codeList(QStringLiteral("mm")) + QStringLiteral(", ") +
              summaryGroupColumns(QStringLiteral("mm")));
    lines << QStringLiteral("ORDER BY mm.ktkod");
}

// The name must be a plain identifier without a schema, because the schema is put in front of it
// here.
void CreateProductFeeInfoTable(DbConnection& connection, const QString& name) {
    RequirePlainIdentifier(name);
    // The prefix pg_temp limits the DROP to the session's own tables, so a permanent table of the
    // same name is not touched.
    connection.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + name);
    // A temporary table is visible only to the session that made it, so filling and reading it
    // must use this same connection. DIJTETEL, FIZETENDO_DIJ and TETELMENNYISEG may stay null and
    // count as 0.0 in the summary; the other two percentages and MENNYISEG must be given.
    connection.exec(QStringLiteral("CREATE TEMP TABLE ") + name +
                    QStringLiteral(" (KTID integer NOT NULL, KT1 varchar(4), KT2 varchar(3), KT3 varchar(2), "
                                   "KT4 varchar(2), KTKOD varchar(11) NOT NULL, MENNYISEG float8 NOT NULL, "
                                   "DIJTETEL float8, TIPUS integer NOT NULL, MEGNEVEZES varchar(100), "
                                   "KEDVEZMENYMERTEK float8 NOT NULL, MENTESSEGMERTEK float8 NOT NULL, "
                                   "FIZETENDO_DIJ float8, TETELMENNYISEG float8)"));
}

// The master holds one row per component and category, so one call can fill several slots. A row
// with tipus 2, for instance, sets index 2, which is FeeU.
bool LoadProductFeeComponentRates(DbConnection& connection, const QString& kt1, const QString& kt2,
                                  const QString& kt3, const QString& kt4, ProductFeeRates& rates) {
    // The placeholders are positional, so the values must stay in the order kt1 to kt4.
    QSqlQuery q = connection.exec(
        QStringLiteral("SELECT ko.kt1, ko.kt2, ko.kt3, ko.kt4, "
                       "coalesce(ko.kt1, '') || coalesce(ko.kt2, '') || coalesce(ko.kt3, '') || "
                       "coalesce(ko.kt4, '') AS ktkod, "
                       "kod.dijtetel, kod.tipus, kod.kedvezmenymertek, kod.mentessegmertek "
                       "FROM kt_osszetevo ko "
                       "JOIN kt_osszetevo_dijtetel kod ON ko.kod = kod.kt_osszetevokod "
                       "WHERE coalesce(ko.kt1, '') = ? AND coalesce(ko.kt2, '') = ? "
                       "AND coalesce(ko.kt3, '') = ? AND coalesce(ko.kt4, '') = ? "
                       "ORDER BY ko.kt1, ko.kt2, ko.kt3, ko.kt4"),
        {kt1, kt2, kt3, kt4});
    bool found = false;
    while (q.next()) {
        const int category = q.value(QStringLiteral("tipus")).toInt();
        // The category becomes an index into arrays of four elements, so other values must not get
        // through. Such a row does not count as found either.
        if (category < 0 || category > 3)
            continue;
        found = true;
        rates.DIJTETEL[category] = q.value(QStringLiteral("dijtetel")).toDouble();
        rates.KEDVEZMENYMERTEK[category] = q.value(QStringLiteral("kedvezmenymertek")).toDouble();
        rates.MENTESSEGMERTEK[category] = q.value(QStringLiteral("mentessegmertek")).toDouble();
    }
    return found;
}

// For FeeOther the codes are limited to the five listed ones and those above '50' except '59':
// '20' and '51' are offered, '45' and '50' are not. The comparison is one of text, not of numbers.
// The other categories get the whole table.
QStringList ProductFeeTransactionCodeSql(int category) {
    QStringList sql{QStringLiteral("SELECT ugyletkod, megnevezes, magyarazat"),
                    QStringLiteral("FROM kt_ugyletkodok")};
    if (category == FeeOther)
        sql << QStringLiteral("WHERE ugyletkod IN ('00', '10', '20', '30', '40')")
            << QStringLiteral("   OR (ugyletkod > '50' AND ugyletkod <> '59')");
    sql << QStringLiteral("ORDER BY ugyletkod");
    return sql;
}

} // namespace cv
