// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/itemised/ItemisedListQuery.h"

#include "common/DocumentRoutines.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "reports/common/ReportWindowParts.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the itemised document list as one SQL statement with bound parameters and a readable
// description of the filter, and runs its totals and a lookup of serial numbers. Compose puts the
// ledger lines into an inner select called m, so that conditions and sorting can use its computed
// columns. Each filter adds its condition through ReportSql and its text to the description, in
// the order in which the filters are tested. Totals aggregates over a statement made by Compose,
// so the footer follows the same conditions as the rows.
const char* const kWindow = "frmTetelesBizLekerd";

QString text(const char* key, const char* hungarian) {
    return ReportText(QString::fromLatin1(kWindow), QString::fromLatin1(key), QString::fromUtf8(hungarian));
}

// The names the list may be sorted by. A column name cannot be bound as a parameter, so Compose
// puts only names from here into ORDER BY. Each one has to be a column of the inner select m; a
// new entry without such a column would make the query fail.
const QStringList& sortFields() {
    static const QStringList fields{
        QStringLiteral("sorszam"),   QStringLiteral("bizonylatszam"), QStringLiteral("datum"),
        QStringLiteral("ugyfelkod"), QStringLiteral("ugyfel"),        QStringLiteral("arukod"),
        QStringLiteral("termekkod"), QStringLiteral("arumegnevezes"), QStringLiteral("mozgaskod"),
        QStringLiteral("forras"),    QStringLiteral("cel"),           QStringLiteral("mennyiseg"),
        QStringLiteral("mee"),       QStringLiteral("reszkod"),       QStringLiteral("resznev"),
        QStringLiteral("munkod"),    QStringLiteral("munmegnev"),     QStringLiteral("acsop1"),
        QStringLiteral("acsop2"),    QStringLiteral("acsop3"),        QStringLiteral("megjegyzes"),
        QStringLiteral("gyariszam"), QStringLiteral("egysegar"),      QStringLiteral("afa"),
        QStringLiteral("netto"),     QStringLiteral("afaertek"),      QStringLiteral("brutto"),
        QStringLiteral("rontott")};
    return fields;
}

// A typed whole number of up to nine digits, or nothing.
QVariant serial(const QString& typed) {
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // The length is that of the trimmed text, so leading zeros and a sign count too: 0000000012
    // has ten characters and gives nothing, although toInt reads it as 12. The caller leaves out
    // the bound when the result is invalid.
    return ok && typed.trimmed().size() <= 9 ? QVariant(n) : QVariant();
}

// Makes typed text match literally inside a LIKE pattern: 5%_a becomes 5\%\_a. The backslash has
// to be doubled first; done last, it would also double the backslashes just added and turn % and _
// back into wildcards.
QString likeLiteral(const QString& typed) {
    QString pattern = typed;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern;
}

} // namespace

void TTetelesBizSzuro::Reset() {
    // The assignment below resets every field, the loaded product groups included. They are copied
    // first, unticked, and put back, so the lists survive while their selection is cleared.
    TSzuresCsoportArray groups = TermekCsoportok;
    for (TSzuresCsoportList& level : groups)
        for (TSzuresCsoport& item : level)
            item.Kijelolt = false;
    *this = TTetelesBizSzuro{};
    TermekCsoportok = groups;
}

// Ignores case, as Compose does when it looks up the sort field, so a name accepted here is also
// used there.
bool ItemisedListQuery::IsSortField(const QString& field) {
    return sortFields().contains(field, Qt::CaseInsensitive);
}

// The code is trimmed and put in upper case first, so " q " is read as Q and gives the same text
// as D. Codes without a branch here go on to GetMovementKindCaption in that cleaned form.
QString ItemisedListQuery::TypeText(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("A"))
        return Msg::rsAtadas.text();
    if (c == QLatin1String("B"))
        return Msg::rsBevet.text();
    if (c == QLatin1String("D") || c == QLatin1String("Q"))
        return text("msgBejSzla", "Bejövő számla");
    if (c == QLatin1String("E") || c == QLatin1String("S"))
        return text("msgKimSzla", "Kimenő számla");
    if (c == QLatin1String("J"))
        return text("msgKimArajanlat", "Kimenő árajánlat");
    if (c == QLatin1String("K"))
        return Msg::rsKivet.text();
    if (c == QLatin1String("M"))
        return text("msgSzMegrendeles", "Szállítói megrendelés");
    if (c == QLatin1String("R"))
        return text("msgKimVisszaig", "Kimenő visszaigazolás");
    if (c == QLatin1String("V"))
        return text("msgSzallevVisszavet", "Szállítólevél visszavét");
    if (c == QLatin1String("Y"))
        return text("msgKimSzlaMelleSzallLev", "Kimenő számla mellé készült szállítólevél");
    if (c == QLatin1String("Z"))
        return text("msgKimSzallLev", "Kimenő szállítólevél");
    return GetMovementKindCaption(c);
}

// Fills the SQL, the parameters and the description of one statement. The pieces are appended in
// SQL order, so a new condition on m belongs between the opening of the WHERE and q.finish.
ReportStatement ItemisedListQuery::Compose(const TTetelesBizSzuro& f, const QString& sortField) {
    ReportStatement st;
    ReportSql q(st);
    // A reference to the statement's own list, so lines added here and conditions added through q
    // end up in the same text.
    QStringList& s = st.sql;
    // For these movement kinds the customer is the source of the movement, for others the target.
    // A D line takes its name from forrasnev and its code through u1f; an S line takes them from
    // celnev and u1c.
    const QString incomingCodes = QStringLiteral("('B', 'D', 'Q')");
    // The inner select is needed because a WHERE cannot refer to aliases of its own select, such
    // as termekkod or brutto. The outer joins keep a line whose product, VAT or customer record is
    // missing, while the plain join drops a line without a konyv2 row. Product groups come from
    // aru2 when hely is A or null, otherwise from aru2p. A null net or VAT counts as 0 in brutto:
    // net 100 with null VAT gives 100. Movements of kind P are left out before any filter applies.
    s << QStringLiteral("SELECT m.* FROM (")
      << QStringLiteral("SELECT k.sorszam, k.bizonylatszam, k.datum, k.arukod, a1.arukod AS termekkod, "
                        "k2.arumegnevezes, k.mozgaskod, k.forras, k.cel, k.mennyiseg, k.mee,")
      // The department and job names by subselects: the code lists have no unique key, so a join
      // could repeat a line, and the footer's aggregate, which reads no name, skips them.
      << QStringLiteral(
             "  k2.reszlegszam AS reszkod, (SELECT %1 FROM reszleg r WHERE r.reszkod = k2.reszlegszam "
             "LIMIT 1) AS resznev, k2.munkaszam AS munkod, (SELECT %2 FROM munkaszam mu WHERE "
             "mu.munkod = k2.munkaszam LIMIT 1) AS munmegnev,")
             .arg(ReportNameColumn(QStringLiteral("r.resznev")),
                  ReportNameColumn(QStringLiteral("mu.munmegnev")))
      << QStringLiteral(
             "  CASE WHEN coalesce(a1.hely, 'A') = 'A' THEN a2.acsop1 ELSE a2p.acsop1 END AS acsop1,")
      << QStringLiteral(
             "  CASE WHEN coalesce(a1.hely, 'A') = 'A' THEN a2.acsop2 ELSE a2p.acsop2 END AS acsop2,")
      << QStringLiteral(
             "  CASE WHEN coalesce(a1.hely, 'A') = 'A' THEN a2.acsop3 ELSE a2p.acsop3 END AS acsop3,")
      << QStringLiteral(
             "  k2.megjegyzes, k2.gyariszam, k.egysegar, afa.megnevezes AS afa, k.netto, k.afaertek,")
      << QStringLiteral("  coalesce(k.netto, 0) + coalesce(k.afaertek, 0) AS brutto,")
      << QStringLiteral(
             "  CASE WHEN k.rontott = 1 THEN CAST(%1 AS varchar(20)) ELSE CAST(%2 AS varchar(20)) END "
             "AS rontott,")
             .arg(q.bind(Msg::rsIgen.text()), q.bind(Msg::rsNem.text()))
      << QStringLiteral("  CASE WHEN k.mozgaskod IN %1 THEN k.forrasnev ELSE k.celnev END AS ugyfel,")
             .arg(incomingCodes)
      << QStringLiteral(
             "  CASE WHEN k.mozgaskod IN %1 THEN u1f.ugyfeltermekkod ELSE u1c.ugyfeltermekkod END AS "
             "ugyfelkod")
             .arg(incomingCodes)
      << QStringLiteral("FROM konyv k") << QStringLiteral("JOIN konyv2 k2 ON k2.sorszam = k.sorszam")
      << QStringLiteral("LEFT OUTER JOIN afakulcs afa ON afa.kod = k.afakod")
      << QStringLiteral("LEFT OUTER JOIN aru1 a1 ON a1.kod = k.arukod")
      << QStringLiteral("LEFT OUTER JOIN aru2 a2 ON a2.kod = k.arukod")
      << QStringLiteral("LEFT OUTER JOIN aru2p a2p ON a2p.kod = k.arukod")
      << QStringLiteral("LEFT OUTER JOIN ugyfel1 u1c ON u1c.kod = k.cel")
      << QStringLiteral("LEFT OUTER JOIN ugyfel1 u1f ON u1f.kod = k.forras")
      << QStringLiteral("WHERE k.mozgaskod <> 'P'");
    // Tested inside m because outside it rontott is already the yes or no text. A null counts as
    // not spoiled, and any value of Allapot other than 0 and 1 lists both sorts.
    if (f.Allapot == 0)
        s << QStringLiteral("  AND coalesce(k.rontott, 0) = 0");
    else if (f.Allapot == 1)
        s << QStringLiteral("  AND k.rontott = 1");
    s << QStringLiteral(") m") << QStringLiteral("WHERE");
    // Gives the WHERE a condition even when no filter is set.
    q.add(QStringLiteral("1 = 1"));
    // The returned text is only for the description, and an empty one adds no line to it.
    const QString dates = q.dateRange(QStringLiteral("m.datum"), f.DatumTol, f.DatumIg);
    if (!dates.isEmpty())
        st.description << dates;
    // Each end works alone: 12 with an empty upper end gives only m.sorszam >= 12. Text that is
    // not a usable number counts as an open end.
    const QVariant from = serial(f.SorszamTol), to = serial(f.SorszamIg);
    if (from.isValid())
        q.add(QStringLiteral("m.sorszam >= %1").arg(q.bind(from)));
    if (to.isValid())
        q.add(QStringLiteral("m.sorszam <= %1").arg(q.bind(to)));
    const QString serials = DescribeNumberTextRange(from.isValid() ? from.toString() : QString(),
                                                    to.isValid() ? to.toString() : QString());
    if (!serials.isEmpty())
        st.description << serials;
    // Only the description is added here; the condition already stands in the inner select.
    if (f.Allapot == 0)
        st.description << text("msgFrCsakNormalTetelek", "csak normál tételek") + QLatin1Char(' ');
    else if (f.Allapot == 1)
        st.description << text("msgFrCsakRontottTetelek", "csak rontott tételek") + QLatin1Char(' ');
    // With all five ticked there is no condition on the kind, so movements without a box, such as
    // K or B, are listed too. Unticking one box restricts the list to the codes of the other four,
    // and those movements disappear with it. With none ticked, codes stays empty and there is
    // again no condition.
    if (!(f.BejovoSzamla && f.Szamla && f.KeziSzamla && f.Ajanlat && f.Visszaig)) {
        QStringList codes, names;
        if (f.BejovoSzamla) {
            codes << QStringLiteral("'D'") << QStringLiteral("'Q'");
            names << text("msgFrBejovoSzamlak", "bejövő számlák");
        }
        if (f.Szamla) {
            codes << QStringLiteral("'S'");
            names << text("msgFrKimenoSzamlak", "normál számlák");
        }
        if (f.KeziSzamla) {
            codes << QStringLiteral("'E'");
            names << text("msgFrKeziSzamlak", "kézi számlák");
        }
        if (f.Ajanlat) {
            codes << QStringLiteral("'J'");
            names << text("msgFrArajanlatok", "árajánlatok");
        }
        if (f.Visszaig) {
            codes << QStringLiteral("'R'");
            names << text("msgFrVisszaigek", "visszaigazolások");
        }
        if (!codes.isEmpty()) {
            // The codes are literals from the branches above, not typed text, so they are joined
            // in without binding.
            q.add(QStringLiteral("m.mozgaskod IN (%1)").arg(codes.join(QStringLiteral(", "))));
            st.description << text("msgFrBizonylatTipusok", "bizonylat típusok: %s")
                                  .replace(QStringLiteral("%s"), names.join(QStringLiteral(", ")));
        }
    }
    // A line is found if its note contains at least one of the words: "red box" gives two LIKE
    // conditions joined by OR. The trim test ensures that there is at least one word, so the
    // brackets are not left empty. The brackets keep the OR from mixing with the other conditions.
    if (!f.Megjegyzes.trimmed().isEmpty()) {
        QStringList words;
        for (const QString& word : f.Megjegyzes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words << QStringLiteral("m.megjegyzes LIKE %1")
                         .arg(q.bind(QLatin1Char('%') + likeLiteral(word) + QLatin1Char('%')));
        q.add(QStringLiteral("(%1)").arg(words.join(QStringLiteral(" OR "))));
        // Only the description of the shared words condition is taken; the words are bound above.
        (void)BuildWordsLikeCondition(f.Megjegyzes, st.description, QStringLiteral("m.megjegyzes"));
    }
    if (!f.Gyariszam.trimmed().isEmpty()) {
        // The whole serial number has to match, regardless of case; SerialNumbers below looks for
        // a beginning instead.
        q.add(QStringLiteral("upper(m.gyariszam) = upper(%1)").arg(q.bind(f.Gyariszam.trimmed())));
        AddFilterDescriptionLine(st.description,
                                 Msg::frGyariSzam.text() + QLatin1Char(' ') + f.Gyariszam.trimmed());
    }
    // An unset variant means no filter, which keeps it distinct from the number 0: a department of
    // 0 still filters.
    if (f.Reszleg.isValid() && !f.Reszleg.isNull()) {
        q.add(QStringLiteral("m.reszkod = %1").arg(q.bind(f.Reszleg.toInt())));
        st.description << Msg::frReszlegszam.text() + QLatin1Char(' ') + f.Reszleg.toString();
    }
    if (f.Munkaszam.isValid() && !f.Munkaszam.isNull()) {
        q.add(QStringLiteral("m.munkod = %1").arg(q.bind(f.Munkaszam.toInt())));
        st.description << Msg::frMunkaszam.text() + QLatin1Char(' ') + f.Munkaszam.toString();
    }
    // A picked customer takes precedence, and a typed name or code is then ignored. The number is
    // bound once and used for both sides, so lines are found whether the customer is their source
    // or their target.
    if (f.UgyfelValasztott && f.UgyfelSzam > 0) {
        const QString n = q.bind(f.UgyfelSzam);
        q.add(QStringLiteral("(m.forras = %1 OR m.cel = %1)").arg(n));
        st.description << text("msgFrUgyfelKod", "ügyfél kódja:") + QLatin1Char(' ') +
                              QString::number(f.UgyfelSzam);
    } else {
        if (!f.UgyfelNev.trimmed().isEmpty()) {
            // The name is looked up in ugyfel1, while the ugyfel column shows the name stored on
            // the ledger line. If a code is typed as well, it adds a condition of its own and both
            // have to hold.
            const QString like = q.beginsWith(QStringLiteral("nev"), f.UgyfelNev.trimmed());
            q.add(QStringLiteral(
                      "(m.forras IN (SELECT kod FROM ugyfel1 WHERE %1) OR m.cel IN (SELECT kod FROM ugyfel1 "
                      "WHERE %1))")
                      .arg(like));
            st.description << text("msgFrUgyfelNevben", "ügyfél nevében szerepel:") + QLatin1Char(' ') +
                                  f.UgyfelNev.trimmed();
        }
        if (!f.UgyfelKod.trimmed().isEmpty()) {
            const QString like = q.beginsWith(QStringLiteral("ugyfeltermekkod"), f.UgyfelKod.trimmed());
            q.add(QStringLiteral(
                      "(m.forras IN (SELECT kod FROM ugyfel1 WHERE %1) OR m.cel IN (SELECT kod FROM ugyfel1 "
                      "WHERE %1))")
                      .arg(like));
            st.description << text("msgFrUgyfelKodban", "ügyfélkódban szerepel:") + QLatin1Char(' ') +
                                  f.UgyfelKod.trimmed();
        }
    }
    // The switch decides which product fields are read; those of the other kind are ignored even
    // if filled. In the search by code, a picked product number goes before a typed beginning of
    // the code.
    if (f.TermekKodSzerint) {
        if (f.TermekSzam > 0) {
            q.add(QStringLiteral("m.arukod = %1").arg(q.bind(f.TermekSzam)));
            st.description << text("msgFrAruKod", "áru kódja:") + QLatin1Char(' ') +
                                  QString::number(f.TermekSzam);
        } else if (!f.TermekKod.trimmed().isEmpty()) {
            q.add(q.beginsWith(QStringLiteral("m.termekkod"), f.TermekKod.trimmed()));
            AddFilterDescriptionLine(st.description, DescribeProductCodeStartsWith(f.TermekKod.trimmed()));
        }
    } else if (!f.TermekNev.trimmed().isEmpty()) {
        // The name is searched in aru3 and leads back to the line through the product number, so
        // the line's own arumegnevezes is not examined.
        q.add(QStringLiteral("m.arukod IN (SELECT kod FROM aru3 WHERE %1)")
                  .arg(q.beginsWithWildcards(QStringLiteral("megnevezes"), f.TermekNev.trimmed())));
        st.description << DescribeProductNameStartsWith(f.TermekNev.trimmed());
    }
    // The prefix is completed by the level, which is why the inner select names its group columns
    // acsop1 to acsop3. An empty result means there is nothing to restrict.
    const QString groups = ReportSql::groupLevels(f.TermekCsoportok, QStringLiteral("m.acsop"));
    if (!groups.isEmpty()) {
        q.add(groups);
        AddCheckedGroupsDescription(f.TermekCsoportok, st.description, Msg::frTermekcsoportok.text());
    }
    // Closes the conditions, so it has to come after the last q.add and before the ORDER BY.
    q.finish();
    // An unknown or empty sort field falls back to the serial number. The name is taken from the
    // list and not from the caller, so NETTO gives ORDER BY m.netto DESC.
    QString order = QStringLiteral("sorszam");
    for (const QString& field : sortFields())
        if (field.compare(sortField, Qt::CaseInsensitive) == 0)
            order = field;
    // The two amount columns put the largest first; the others sort upwards.
    const bool descending = order == QLatin1String("netto") || order == QLatin1String("brutto");
    s << QStringLiteral("ORDER BY m.%1%2").arg(order, descending ? QStringLiteral(" DESC") : QString());
    return st;
}

// Expects a statement finished by Compose and returns the row count and the three sums in one
// query. The order is taken off because it has no effect on an aggregate. For an empty list the
// coalesce calls turn the null sums into 0.
ItemisedListTotals ItemisedListQuery::Totals(DbConnection& db, const ReportStatement& st) {
    ItemisedListTotals t;
    // The aggregate reads every item row of the list with its text row: the hash of the one joined
    // to the other is shared by the workers, more of them build it sooner.
    QSqlQuery q;
    // The query object is declared outside the pass so that its result can still be read after the
    // lambda has ended.
    RunReportPass(db, ReportStatement::kLedgerPassWorkers, [&] {
        q = db.execNamed(
            QStringLiteral("SELECT count(*), coalesce(sum(t.netto), 0), coalesce(sum(t.afaertek), 0), "
                           "coalesce(sum(t.brutto), 0) FROM (%1) t")
                .arg(ReportSql::Unordered(st)),
            st.params);
    });
    if (q.next()) {
        t.count = q.value(0).toInt();
        t.net = VariantToFloat(q.value(1));
        t.vat = VariantToFloat(q.value(2));
        t.gross = VariantToFloat(q.value(3));
    }
    return t;
}

// Offers the distinct serial numbers with a given beginning. Both sides are put in upper case, and
// the percent sign is added after escaping, so only the end is open: ab_1 is searched as AB\_1%.
// An empty beginning matches every serial number that is not null.
QStringList ItemisedListQuery::SerialNumbers(DbConnection& db, const QString& beginning, int product,
                                             int limit) {
    QVariantMap params{{QStringLiteral("kezdet"), likeLiteral(beginning.toUpper()) + QLatin1Char('%')},
                       {QStringLiteral("db"), limit}};
    QString sql =
        QStringLiteral("SELECT DISTINCT k2.gyariszam FROM konyv2 k2 JOIN konyv k ON k.sorszam = k2.sorszam "
                       "WHERE k2.gyariszam IS NOT NULL AND upper(k2.gyariszam) LIKE :kezdet");
    // A product of 0 or less means all products. The parameter is added together with its
    // condition, so that no value is passed for a placeholder the SQL does not contain.
    if (product > 0) {
        sql += QStringLiteral(" AND k.arukod = :aru");
        params.insert(QStringLiteral("aru"), product);
    }
    // Sorts by the only selected column before the limit cuts, so the first numbers in order are
    // the ones returned.
    sql += QStringLiteral(" ORDER BY 1 LIMIT :db");
    QSqlQuery q = db.execNamed(sql, params);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace cv
