// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/StockRecount.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/RepairContext.h"

#include <QHash>
#include <QSqlQuery>

namespace cv::dbmaint {

QString StockMovementSql() {
    // One pass over KONYV: each row's receipt side and issue side are grouped apart (two grouping
    // sets), the movement classes read once as two lists.
    return QStringLiteral(
        "SELECT y.ARUKOD, y.RAKKOD, sum(y.Q) AS MENNYISEG FROM ("
        " SELECT x.ARUKOD, CASE WHEN GROUPING(x.BE_RAK) = 0 THEN x.BE_RAK ELSE x.KI_RAK END AS RAKKOD,"
        "  CASE WHEN GROUPING(x.BE_RAK) = 0 THEN COALESCE(sum(x.Q) FILTER (WHERE x.BE_RAK IS NOT NULL), 0)"
        "  ELSE -COALESCE(sum(x.Q) FILTER (WHERE x.KI_RAK IS NOT NULL), 0) END AS Q"
        " FROM (SELECT k.ARUKOD, COALESCE(k.MENNYISEG, 0) AS Q,"
        "  CASE WHEN k.MOZGASKOD = ANY (c.BE) THEN CASE WHEN k.MOZGASKOD IN ('V', 'I') THEN k.FORRAS ELSE "
        "k.CEL END"
        "  END AS BE_RAK,"
        "  CASE WHEN k.MOZGASKOD = ANY (c.KI) THEN k.FORRAS END AS KI_RAK"
        "  FROM KONYV k CROSS JOIN (SELECT array_agg(m.MOZGAS) FILTER (WHERE m.ERTEK IN ('B', 'A')) AS BE,"
        "   array_agg(m.MOZGAS) FILTER (WHERE m.ERTEK IN ('K', 'A')) AS KI FROM MOZGASKOD m) c"
        "  WHERE COALESCE(k.RONTOTT, 0) = 0 AND k.ARUKOD IS NOT NULL) x"
        " GROUP BY GROUPING SETS ((x.ARUKOD, x.BE_RAK), (x.ARUKOD, x.KI_RAK))"
        ") y WHERE y.RAKKOD IS NOT NULL GROUP BY y.ARUKOD, y.RAKKOD");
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
    c.exec(QStringLiteral("UPDATE aru2 a SET mennyiseg = COALESCE((SELECT sum(r.mennyiseg) FROM rakkesz r "
                          "WHERE r.arukod = a.kod), 0)"));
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
