// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/StockRecount.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/RepairContext.h"

#include <QHash>
#include <QSqlQuery>

namespace cv::dbmaint {

QString StockMovementSql() {
    // The classes of MOZGASKOD as two small integer tables indexed by a code's character number (ascii,
    // the code point of its one character), built once per statement: comparing every item row's code
    // with the class lists as text costs more than the rest of the pass. Receipt table: 1 into CEL, 2
    // back into FORRAS (the reversals "V" and "I"), 0 none; issue table: 1 out of FORRAS, 0 none. A
    // code MOZGASKOD does not name falls past the tables' end and counts on neither side.
    const auto classTable = [](const QString& ertek, const QString& value) {
        return QStringLiteral(
                   "(SELECT array_agg(COALESCE(c.V, 0) ORDER BY n.N) FROM generate_series(0, (SELECT "
                   "max(ascii(m.MOZGAS)) FROM MOZGASKOD m)) n(N) LEFT JOIN (SELECT ascii(m.MOZGAS) AS N, "
                   "max(%2) AS V FROM MOZGASKOD m WHERE m.ERTEK IN (%1) GROUP BY 1) c ON c.N = n.N)")
            .arg(ertek, value);
    };
    // One parallel pass over KONYV groups each valid row by its product and its two sides (a transfer
    // has both); the few groups are then split into their receipt and issue sides.
    return QStringLiteral(
               "SELECT g.ARUKOD, v.RAKKOD, sum(v.Q) AS MENNYISEG FROM ("
               " SELECT k.ARUKOD, CASE %1[ascii(k.MOZGASKOD) + 1] WHEN 1 THEN k.CEL WHEN 2 THEN k.FORRAS "
               "END AS BE_RAK,"
               "  CASE %2[ascii(k.MOZGASKOD) + 1] WHEN 1 THEN k.FORRAS END AS KI_RAK,"
               "  sum(COALESCE(k.MENNYISEG, 0)) AS Q"
               " FROM KONYV k WHERE (k.RONTOTT IS NULL OR k.RONTOTT = 0) AND k.ARUKOD IS NOT NULL"
               " GROUP BY 1, 2, 3) g"
               " CROSS JOIN LATERAL (VALUES (g.BE_RAK, g.Q), (g.KI_RAK, -g.Q)) v(RAKKOD, Q)"
               " WHERE v.RAKKOD IS NOT NULL GROUP BY 1, 2")
        .arg(classTable(QStringLiteral("'B', 'A'"),
                        QStringLiteral("CASE WHEN m.MOZGAS IN ('V', 'I') THEN 2 ELSE 1 END")),
             classTable(QStringLiteral("'K', 'A'"), QStringLiteral("1")));
}

void PrepareItemRowPasses(DbConnection& c) {
    // The planner gives a pass workers by the table's size and at most 2 by default; the maintenance
    // has the tables to itself, so a pass over the item rows takes 6 (a million rows: 6 plus the
    // session's own process against the 3 of a plain scan).
    //
    // It cannot know how few product and warehouse pairs the rows fall into and guesses a tenth of
    // the rows; with that guess it would rather hand every row to one process to be summed there, or
    // sort each worker's rows, than let every worker sum its share in memory and merge the few
    // partial sums, which is by far the cheapest. A cheaper hand-over of rows between the processes
    // and room for the in-memory sums (a pair takes a few hundred bytes) let it choose the latter;
    // more workers than 6 would tip its guess back to one process.
    c.exec(QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 6; SET LOCAL "
                          "min_parallel_table_scan_size = '64kB'; SET LOCAL parallel_tuple_cost = 0.01; "
                          "SET LOCAL work_mem = '32MB'"));
    // A pass takes well under a second: compiling it (JIT) costs more than it saves.
    c.exec(QStringLiteral("SET LOCAL jit = off"));
}

namespace {

QString Number(double value) {
    return QString::number(value, 'g', 15);
}

using Pair = QPair<int, int>; // product, warehouse

} // namespace

void StockRecount::RecountInTransaction(RepairContext& context, const std::function<void()>& step) {
    DbConnection& c = context.company;
    // Nobody books items or moves stock while the balances are rebuilt.
    c.exec(QStringLiteral("LOCK TABLE konyv, rakkesz, aru2 IN EXCLUSIVE MODE"));
    PrepareItemRowPasses(c);
    step();
    QHash<Pair, double> before;
    QSqlQuery old = c.exec(QStringLiteral("SELECT arukod, rakkod, COALESCE(mennyiseg, 0) FROM rakkesz"));
    while (old.next())
        before.insert({old.value(0).toInt(), old.value(1).toInt()}, old.value(2).toDouble());
    // The counted pairs of stock-kept products and known warehouses.
    c.exec(QStringLiteral("CREATE TEMP TABLE dbm_rakkesz ON COMMIT DROP AS SELECT s.ARUKOD, s.RAKKOD, "
                          "s.MENNYISEG FROM (%1) s JOIN ARU2 a ON a.KOD = s.ARUKOD AND "
                          "COALESCE(a.SZOLGALTATAS, 0) = 0 JOIN RAKTAR r ON r.KOD = s.RAKKOD")
               .arg(StockMovementSql()));
    step();
    QHash<Pair, double> computed;
    QSqlQuery sums = c.exec(QStringLiteral("SELECT arukod, rakkod, mennyiseg FROM dbm_rakkesz"));
    while (sums.next())
        computed.insert({sums.value(0).toInt(), sums.value(1).toInt()}, sums.value(2).toDouble());
    // The log names every balance the recount changes, in product and warehouse order.
    QList<Pair> changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (computed.value(it.key(), 0.0) != it.value())
            changed << it.key();
    for (auto it = computed.cbegin(); it != computed.cend(); ++it)
        if (!before.contains(it.key()) && it.value() != 0.0)
            changed << it.key();
    std::sort(changed.begin(), changed.end());
    for (const Pair& p : changed) {
        const double was = before.value(p, 0.0);
        const double now = computed.value(p, 0.0);
        const QString where =
            QString::number(p.first) + QStringLiteral("; Raktárkód:") + QString::number(p.second);
        context.log.WriteRepairLog(QStringLiteral("Raktárkészlet rekord javítása. Árusorszám: ") + where);
        context.log.WriteRepairLog(QStringLiteral("    Eredeti készlet: ") + Number(was) +
                                   QStringLiteral("; Számított készlet: ") + Number(now));
        context.log.WriteRepairLog(QStringLiteral("    Eredeti készlet - számított készlet= "));
        context.log.WriteRepairLog(QStringLiteral("    ") + Number(was - now));
    }
    step();
    // Rows of services, of unknown warehouses and of pairs without counted rows end at 0.
    c.exec(QStringLiteral("UPDATE rakkesz r SET mennyiseg = 0 WHERE NOT EXISTS (SELECT 1 FROM dbm_rakkesz "
                          "d WHERE d.arukod = r.arukod AND d.rakkod = r.rakkod) AND r.mennyiseg <> 0"));
    c.exec(QStringLiteral("UPDATE rakkesz r SET mennyiseg = d.mennyiseg FROM dbm_rakkesz d WHERE d.arukod = "
                          "r.arukod AND d.rakkod = r.rakkod AND r.mennyiseg IS DISTINCT FROM d.mennyiseg"));
    c.exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) SELECT d.rakkod, "
                          "d.arukod, d.mennyiseg, ? FROM dbm_rakkesz d WHERE NOT EXISTS (SELECT 1 FROM "
                          "rakkesz r WHERE r.arukod = d.arukod AND r.rakkod = d.rakkod)"),
           {context.decimals.quantity});
    // Only the totals that change are written.
    c.exec(QStringLiteral(
        "UPDATE aru2 a SET mennyiseg = s.mennyiseg FROM (SELECT b.kod, COALESCE(sum(r.mennyiseg), "
        "0) AS mennyiseg FROM aru2 b LEFT JOIN rakkesz r ON r.arukod = b.kod GROUP BY b.kod) s "
        "WHERE s.kod = a.kod AND a.mennyiseg IS DISTINCT FROM s.mennyiseg"));
    step();
}

bool StockRecount::RakkeszUjraszamitas(RepairContext& context) {
    DbConnection& c = context.company;
    context.decimals = ReadRepairDecimals(c, context.source);
    context.WriteHeader(Title());
    const auto step = [&] {
        if (context.MegseEllenor())
            throw ERepairCancelled{};
        context.StepRepairProgress(kSteps);
    };
    try {
        RunInTransaction(c, [&] { RecountInTransaction(context, step); });
    } catch (const ERepairCancelled&) {
        return false;
    }
    context.log.MarkCompleted();
    return true;
}

} // namespace cv::dbmaint
