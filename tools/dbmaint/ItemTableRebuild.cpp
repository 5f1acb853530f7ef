// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/ItemTableRebuild.h"

#include "platform/DbConnection.h"
#include "platform/PgSession.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StockRecount.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace cv::dbmaint {

namespace {

// A text field of COPY's text format.
QByteArray CopyText(const QString& value) {
    // \N is COPY's mark for NULL. An empty document or code of a copy thus arrives as NULL, which
    // Rewrite's COALESCE turns into the source row's own value.
    if (value.isEmpty())
        return QByteArrayLiteral("\\N");
    QByteArray out;
    // Going byte by byte is sound in UTF-8, since the bytes of a multi-byte character never equal
    // the ASCII characters escaped here. Unescaped, a tab would end the field, a line break the
    // record, and a backslash would start an escape.
    for (const char ch : value.toUtf8()) {
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace

ItemTableRebuild::ItemTableRebuild(DbConnection& connection)
    : m_c(connection) {}

// Frame for a repair that rewrites item rows. The plan function gets the locked rebuild, records
// in it the rows to leave out and the copies to add, and collects report lines; Rewrite then
// carries the plan out. False means cancelled, and other errors pass through.
bool ItemTableRebuild::RunRepair(RepairContext& context, const QString& title,
                                 const std::function<void(ItemTableRebuild&, QStringList&)>& plan) {
    DbConnection& c = context.company;
    context.decimals = ReadRepairDecimals(c, nullptr);
    context.WriteHeader(title);
    // Three steps of its own (lock, plan, rewrite) plus those of the recount, which reports
    // through the same step function.
    const int steps = 3 + StockRecount::kSteps;
    const auto step = [&] {
        if (context.MegseEllenor())
            throw ERepairCancelled{};
        context.StepRepairProgress(steps);
    };
    // Kept outside the transaction and written to the log only after it has ended well, so a
    // cancelled or failed run reports no changes.
    QStringList lines;
    try {
        RunInTransaction(c, [&] {
            ItemTableRebuild rebuild(c);
            // Must precede the plan and Rewrite: it keeps the rows the plan reads from changing,
            // and it sets m_links and m_fees, which Rewrite relies on.
            rebuild.Lock();
            step();
            plan(rebuild, lines);
            step();
            // An empty plan skips the rewrite and the recount but is still a success: the lines
            // are logged and the result is true.
            if (rebuild.isEmpty())
                return;
            rebuild.Rewrite();
            step();
            // The stock follows the rows written and left out.
            StockRecount::RecountInTransaction(context, step);
        });
    } catch (const ERepairCancelled&) {
        return false;
    }
    for (const QString& line : lines)
        context.log.WriteRepairLog(line);
    context.log.MarkCompleted();
    return true;
}

void ItemTableRebuild::Lock() {
    // to_regclass gives NULL for a missing table instead of an error. The two optional tables are
    // looked up first because LOCK TABLE would fail on a name that does not exist.
    m_links = m_c.scalar(QStringLiteral("SELECT to_regclass('bizonylat_kapcsolat') IS NOT NULL")).toBool();
    m_fees = m_c.scalar(QStringLiteral("SELECT to_regclass('konyv_ktkod') IS NOT NULL")).toBool();
    QString tables = QStringLiteral("konyv, konyv2");
    if (m_links)
        tables += QStringLiteral(", bizonylat_kapcsolat");
    if (m_fees)
        tables += QStringLiteral(", konyv_ktkod");
    m_c.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tables));
}

QStringList ItemTableRebuild::columnsOf(const QString& table) {
    // The catalogue's names, each checked to be a plain name before it goes into a statement.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    QStringList columns;
    // sorszam is left out because Rewrite supplies the new number itself, and generated columns
    // because PostgreSQL refuses values for them. Reading the catalogue lets columns added later
    // travel along without a change here.
    QSqlQuery q = m_c.exec(QStringLiteral("SELECT a.attname FROM pg_attribute a WHERE a.attrelid = "
                                          "to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped AND "
                                          "a.attgenerated = '' AND a.attname <> 'sorszam' ORDER BY a.attnum"),
                           {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (plain.match(name).hasMatch())
            columns << name;
    }
    return columns;
}

// Returns the number of rows inserted, copies and moved rows together; rows merely left out do not
// count. Needs Lock before it and an open transaction. Since its temporary tables live until the
// commit, it can carry out only one plan per transaction.
int ItemTableRebuild::Rewrite() {
    if (isEmpty())
        return 0;
    // The new numbers: each kept row keeps its number unless the row before it took that number or
    // a higher one; the new rows take the next number.
    QByteArray plan, map;
    int previous = 0, written = 0, oldHighest = 0, newHighest = 0;
    // Adds the copies that belong behind a row, each under the next number. The fields follow the
    // column list of the COPY into dbm_terv; regi stays NULL, as a copy has no old number.
    const auto behind = [&](int row) {
        const auto it = m_behind.constFind(row);
        if (it == m_behind.cend())
            return;
        for (const Copy& copy : *it) {
            ++previous;
            ++written;
            plan +=
                QByteArray::number(previous) + '\t' + QByteArray::number(copy.source) + "\t\\N\t" +
                (copy.negate ? "t" : "f") + '\t' + CopyText(copy.document) + '\t' + CopyText(copy.code) +
                '\t' +
                (copy.date.isValid() && !copy.date.isNull()
                     ? CopyText(copy.date.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                     : QByteArrayLiteral("\\N")) +
                '\n';
        }
    };
    // The ascending order is essential: previous only grows, and each number is decided from the
    // one given just before.
    QSqlQuery rows = m_c.exec(QStringLiteral("SELECT sorszam FROM konyv ORDER BY sorszam"));
    while (rows.next()) {
        const int row = rows.value(0).toInt();
        oldHighest = std::max(oldHighest, row);
        if (m_left.contains(row)) {
            map += QByteArray::number(row) + "\t\\N\n";
        } else {
            // With rows 1, 2, 3 and 7, two copies behind row 1 and row 3 left out, the copies take
            // 2 and 3, row 2 moves to max(2, 4) = 4, and row 7 stays because max(7, 5) = 7. Three
            // rows are written. A number handed out is therefore either free or held by a row that
            // the map removes first.
            const int number = std::max(row, previous + 1);
            if (number != row) {
                ++written;
                plan += QByteArray::number(number) + '\t' + QByteArray::number(row) + '\t' +
                        QByteArray::number(row) + "\tf\t\\N\t\\N\t\\N\n";
                map += QByteArray::number(row) + '\t' + QByteArray::number(number) + '\n';
            }
            previous = number;
        }
        // Runs for a left-out row as well, so copies can replace it and may even take its number.
        behind(row);
    }
    // Compared with oldHighest, which includes left-out rows, to decide whether the counter must
    // move: from 7 to 9, the next new row gets 10. Leaving out the last rows does not turn the
    // counter back.
    newHighest = previous;
    if (plan.isEmpty() && map.isEmpty())
        return 0;

    // The primary key on uj makes a number given twice fail at once. forras may repeat, since
    // several copies can come from one source.
    m_c.exec(
        QStringLiteral("CREATE TEMP TABLE dbm_terv (uj integer PRIMARY KEY, forras integer NOT NULL, regi "
                       "integer, negalt boolean NOT NULL, bizonylatszam varchar(20), mozgaskod varchar(1), "
                       "datum timestamp(3)) ON COMMIT DROP"));
    m_c.exec(QStringLiteral(
        "CREATE TEMP TABLE dbm_szammap (regi integer PRIMARY KEY, uj integer) ON COMMIT DROP"));
    if (!plan.isEmpty())
        m_c.session().copyIn(
            "COPY dbm_terv (uj, forras, regi, negalt, bizonylatszam, mozgaskod, datum) FROM STDIN", plan);
    if (!map.isEmpty())
        m_c.session().copyIn("COPY dbm_szammap (regi, uj) FROM STDIN", map);

    // The stored numbers that name no row become empty before the numbers move, so that none of them
    // comes to name a moved row.
    struct Reference {
        const char* table;
        const char* column;
        const char* empty;
        bool zeroIsNone;
    };
    // With zeroIsNone a stored 0 means no row and is left as it is; the other columns are checked
    // whatever they hold.
    QList<Reference> references = {{"konyv2", "elolegszam", "NULL", true},
                                   {"konyv2", "sablonszam", "NULL", true}};
    if (m_links)
        references << Reference{"bizonylat_kapcsolat", "s_sorszam", "NULL", false}
                   << Reference{"bizonylat_kapcsolat", "d_sorszam", "NULL", false};
    if (m_fees)
        references << Reference{"konyv_ktkod", "konyvsorszam", "0", false};
    for (const Reference& r : references)
        m_c.exec(
            QStringLiteral("UPDATE %1 x SET %2 = %3 WHERE x.%2 IS NOT NULL%4 AND NOT EXISTS (SELECT 1 FROM "
                           "konyv k WHERE k.sorszam = x.%2)")
                .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.empty),
                     r.zeroIsNone ? QStringLiteral(" AND x.%1 <> 0").arg(QLatin1String(r.column))
                                  : QString()));

    // Work copies of the rows written anew, then the rows moved or left out go.
    m_c.exec(QStringLiteral("CREATE TEMP TABLE dbm_konyv ON COMMIT DROP AS SELECT k.* FROM konyv k WHERE "
                            "k.sorszam IN (SELECT forras FROM dbm_terv)"));
    // Taken after the dangling references were emptied, so the rows inserted later do not bring
    // them back.
    m_c.exec(QStringLiteral("CREATE TEMP TABLE dbm_konyv2 ON COMMIT DROP AS SELECT k.* FROM konyv2 k WHERE "
                            "k.sorszam IN (SELECT forras FROM dbm_terv)"));
    // Both deletes must come after the work copies and before the inserts, because new numbers may
    // be ones these rows still hold. Rows that keep their number are not in the map and stay
    // untouched.
    m_c.exec(QStringLiteral("DELETE FROM konyv2 WHERE sorszam IN (SELECT regi FROM dbm_szammap)"));
    m_c.exec(QStringLiteral("DELETE FROM konyv WHERE sorszam IN (SELECT regi FROM dbm_szammap)"));

    QStringList names, values;
    for (const QString& column : columnsOf(QStringLiteral("konyv"))) {
        names << column;
        // Quantity and amounts change sign together: 3 pieces with netto 300 become -3 and -300.
        // Other columns, unit prices included, are copied as they are.
        if (column == QLatin1String("mennyiseg") || column == QLatin1String("netto") ||
            column == QLatin1String("afaertek") || column == QLatin1String("brutto"))
            values << QStringLiteral("CASE WHEN t.negalt THEN -k.%1 ELSE k.%1 END").arg(column);
        else if (column == QLatin1String("bizonylatszam") || column == QLatin1String("mozgaskod") ||
                 column == QLatin1String("datum"))
            values << QStringLiteral("COALESCE(t.%1, k.%1)").arg(column);
        else
            values << QStringLiteral("k.") + column;
    }
    // OVERRIDING SYSTEM VALUE lets the planned numbers into an identity column that would
    // otherwise assign its own.
    m_c.exec(QStringLiteral("INSERT INTO konyv (sorszam, %1) OVERRIDING SYSTEM VALUE SELECT t.uj, %2 FROM "
                            "dbm_terv t JOIN dbm_konyv k ON k.sorszam = t.forras ORDER BY t.uj")
                 .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    const QStringList second = columnsOf(QStringLiteral("konyv2"));
    QStringList secondValues;
    for (const QString& column : second)
        secondValues << QStringLiteral("k.") + column;
    // A source without a konyv2 row simply yields none here. References still carry old numbers at
    // this point, in copies too, and are moved by the last updates.
    m_c.exec(
        QStringLiteral("INSERT INTO konyv2 (sorszam, %1) SELECT t.uj, %2 FROM dbm_terv t JOIN dbm_konyv2 k "
                       "ON k.sorszam = t.forras ORDER BY t.uj")
            .arg(second.join(QStringLiteral(", ")), secondValues.join(QStringLiteral(", "))));
    // The row counter goes on behind the highest number.
    if (newHighest > oldHighest)
        m_c.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), ?)"),
                 {newHighest});

    // The numbers that moved, and those of rows left out, in every column that stores them.
    for (const Reference& r : references)
        m_c.exec(
            QStringLiteral("UPDATE %1 x SET %2 = COALESCE(m.uj, %3) FROM dbm_szammap m WHERE m.regi = x.%2")
                .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.empty)));
    // Each column was moved in a single UPDATE that reads the old values, so with 2 moved to 4 and
    // 4 to 5, a stored 2 ends as 4 and is not carried on to 5.
    return written;
}

} // namespace cv::dbmaint
