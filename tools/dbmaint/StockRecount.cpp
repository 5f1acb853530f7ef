// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/StockRecount.h"

#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"

#include <QHash>
#include <QSqlQuery>

namespace cv::dbmaint {

QString MovementGroupsSql(bool everyRow) {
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
    // A voided row's index is NULL when every row is grouped: it finds no class and has no side.
    const QString code = everyRow ? QStringLiteral("CASE WHEN k.RONTOTT IS NULL OR k.RONTOTT = 0 THEN "
                                                   "ascii(k.MOZGASKOD) + 1 END")
                                  : QStringLiteral("ascii(k.MOZGASKOD) + 1");
    // One parallel pass over KONYV groups each row by its product and its two sides (a transfer has
    // both). The numbers' fingerprint is an XOR: unlike a sum it merges the workers' parts without a
    // wide intermediate state, and the numbers are a key, so no two rows cancel out.
    return QStringLiteral(
               "SELECT k.ARUKOD, CASE %1[%3] WHEN 1 THEN k.CEL WHEN 2 THEN k.FORRAS END AS BE_RAK,"
               " CASE %2[%3] WHEN 1 THEN k.FORRAS END AS KI_RAK, sum(COALESCE(k.MENNYISEG, 0)) AS Q%4"
               " FROM KONYV k%5 GROUP BY 1, 2, 3")
        .arg(classTable(QStringLiteral("'B', 'A'"),
                        QStringLiteral("CASE WHEN m.MOZGAS IN ('V', 'I') THEN 2 ELSE 1 END")),
             classTable(QStringLiteral("'K', 'A'"), QStringLiteral("1")), code,
             everyRow ? QStringLiteral(", count(*) AS N, bit_xor(hashint4extended(k.SORSZAM, 1)) AS H")
                      : QString(),
             everyRow
                 ? QString()
                 : QStringLiteral(" WHERE (k.RONTOTT IS NULL OR k.RONTOTT = 0) AND k.ARUKOD IS NOT NULL"));
}

QString CountedPairsSql(const QString& groups) {
    // The few groups are split into their receipt and issue sides, summed per pair and kept for the
    // stock-kept products and the known warehouses. Two reads of the groups and hash joins cost less
    // here than a pair of sides made per group.
    return QStringLiteral(
               "SELECT s.ARUKOD, s.RAKKOD, s.MENNYISEG FROM (SELECT u.ARUKOD, u.RAKKOD, sum(u.Q) AS MENNYISEG"
               " FROM (SELECT g.ARUKOD, g.BE_RAK AS RAKKOD, g.Q FROM %1 g WHERE g.BE_RAK IS NOT NULL UNION "
               "ALL"
               " SELECT g.ARUKOD, g.KI_RAK, -g.Q FROM %1 g WHERE g.KI_RAK IS NOT NULL) u GROUP BY 1, 2) s"
               " JOIN ARU2 a ON a.KOD = s.ARUKOD AND COALESCE(a.SZOLGALTATAS, 0) = 0 JOIN RAKTAR r ON r.KOD ="
               " s.RAKKOD")
        .arg(groups);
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
    // One statement reads the balances that differ from the rows, and only those: a stored balance of
    // a pair without counted rows that is not 0, a stored balance the rows contradict, a counted pair
    // without a stored row. The pass over the rows runs in parallel only in a statement that writes
    // nothing, so the few changes are written by the statements after it.
    QSqlQuery differ =
        c.exec(QStringLiteral(
                   "WITH grp AS MATERIALIZED (%1) SELECT COALESCE(s.ARUKOD, r.ARUKOD), COALESCE(s.RAKKOD,"
                   " r.RAKKOD), COALESCE(r.MENNYISEG, 0), COALESCE(s.MENNYISEG, 0), r.ARUKOD IS NOT NULL"
                   " FROM (%2) s FULL JOIN RAKKESZ r ON r.ARUKOD = s.ARUKOD AND r.RAKKOD = s.RAKKOD WHERE"
                   " CASE WHEN s.ARUKOD IS NULL THEN r.MENNYISEG <> 0 WHEN r.ARUKOD IS NULL THEN true ELSE"
                   " r.MENNYISEG IS DISTINCT FROM s.MENNYISEG END")
                   .arg(MovementGroupsSql(false), CountedPairsSql(QStringLiteral("grp"))));
    struct Written {
        QList<int> products, warehouses;
        QList<double> quantities;
        void add(const Pair& p, double quantity) {
            products << p.first;
            warehouses << p.second;
            quantities << quantity;
        }
        QVariantList bound() const {
            return {SqlIntArray(products), SqlIntArray(warehouses), SqlFloatArray(quantities)};
        }
    } updated, inserted;
    QHash<Pair, QPair<double, double>> changed; // was, now
    while (differ.next()) {
        const Pair p{differ.value(0).toInt(), differ.value(1).toInt()};
        const double was = VariantToFloat(differ.value(2));
        const double now = VariantToFloat(differ.value(3));
        (differ.value(4).toBool() ? updated : inserted).add(p, now);
        if (was != now)
            changed.insert(p, {was, now});
    }
    step();
    // The log names every balance the recount changes, in product and warehouse order (a stored empty
    // balance that becomes 0 and a new pair whose rows sum to 0 are written without a line).
    QList<Pair> order = changed.keys();
    std::sort(order.begin(), order.end());
    for (const Pair& p : order) {
        const auto [was, now] = changed.value(p);
        const QString indent = QStringLiteral("    ");
        context.log.WriteRepairLog(Msg::MSG_DBM_NAPLO_KESZLET_SOR.format(p.first, p.second));
        context.log.WriteRepairLog(indent +
                                   Msg::MSG_DBM_NAPLO_KESZLET_ERTEK.format(Number(was), Number(now)));
        context.log.WriteRepairLog(indent + Msg::MSG_DBM_NAPLO_KESZLET_KULONBSEG.format());
        context.log.WriteRepairLog(indent + Number(was - now));
    }
    step();
    // Rows of services, of unknown warehouses and of pairs without counted rows end at 0.
    const QString rows = QStringLiteral("unnest(CAST(? AS integer[]), CAST(? AS integer[]), CAST(? AS double "
                                        "precision[])) d(ARUKOD, RAKKOD, Q)");
    if (!updated.products.isEmpty())
        c.exec(QStringLiteral("UPDATE RAKKESZ r SET MENNYISEG = d.Q FROM %1 WHERE r.ARUKOD = d.ARUKOD AND "
                              "r.RAKKOD = d.RAKKOD")
                   .arg(rows),
               updated.bound());
    if (!inserted.products.isEmpty())
        c.exec(QStringLiteral("INSERT INTO RAKKESZ (RAKKOD, ARUKOD, MENNYISEG, KMENNYISEG) SELECT d.RAKKOD, "
                              "d.ARUKOD, d.Q, ? FROM %1")
                   .arg(rows),
               QVariantList{context.decimals.quantity} + inserted.bound());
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
    context.WriteHeader(Msg::MSG_DBM_CIM_KESZLET.format());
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
