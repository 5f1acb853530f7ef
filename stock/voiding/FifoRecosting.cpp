// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/voiding/FifoRecosting.h"

#include "stock/documents/StatementQueue.h"

#include "common/Stock.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"

#include <QList>
#include <QPair>

namespace cv {

namespace {

// Empty text, as a NULL column may arrive, counts as 0, and so does text that is not a number.
double num(const QString& text) {
    return text.isEmpty() ? 0 : text.toDouble();
}

} // namespace

void RecostLaterMovementsFifo(DbConnection& c, int productId, int afterRow) {
    // The stock before the row, every valid receipt, and every valid row after it, in one read.
    const QList<QStringList> rows = QueryRows(
        c,
        QStringLiteral(
            "SELECT 0 AS part, 0, '', coalesce(sum(CASE m.ertek WHEN 'B' THEN k.mennyiseg WHEN 'K' THEN "
            "-k.mennyiseg ELSE 0 END), 0), 0, 0 FROM konyv k JOIN mozgaskod m ON m.mozgas = k.mozgaskod "
            "WHERE k.arukod = ? AND k.rontott = 0 AND k.sorszam < ? "
            "UNION ALL SELECT 1, sorszam, mozgaskod, coalesce(mennyiseg, 0), coalesce(beszerzesiar, 0), 0 "
            "FROM konyv WHERE arukod = ? AND rontott = 0 AND mozgaskod IN ('B', 'Q') "
            "UNION ALL SELECT 2, sorszam, mozgaskod, coalesce(mennyiseg, 0), coalesce(egysegar, 0), "
            "coalesce(kegysegar, 2) FROM konyv WHERE arukod = ? AND rontott = 0 AND sorszam > ? "
            "ORDER BY 1, 2"),
        {productId, afterRow, productId, productId, afterRow});
    // The sum has no GROUP BY, so part 0 is one row even for a product with no earlier movement.
    // The ordering by part and row number puts it first, then the receipts, then the later rows,
    // so one pass is enough.
    double onHand = 0;
    QList<QPair<int, FifoReceipt>> receipts;
    QList<int> changed;
    QList<double> unitCosts, margins;
    for (const QStringList& row : rows) {
        const int part = row[0].toInt();
        if (part == 0) {
            onHand = num(row[3]);
            continue;
        }
        const int sorszam = row[1].toInt();
        if (part == 1) {
            receipts.append({sorszam, FifoReceipt{num(row[3]), num(row[4])}});
            continue;
        }
        const QChar kind = ClassifyMovementCode(row[2]);
        const double quantity = num(row[3]);
        if (kind == QLatin1Char('K')) {
            // Part 1 brings the receipts of the whole ledger, so those entered after this issue
            // are left out here; goods cannot be taken from a receipt that came later.
            QList<FifoReceipt> before;
            for (const auto& r : receipts)
                if (r.first < sorszam)
                    before << r.second;
            // The walk needs the stock as it stood before this issue, so onHand is lowered only
            // afterwards.
            const FifoTaken taken = FifoWalk(before, onHand, quantity);
            const int decimals = row[5].toInt();
            const double unitCost =
                taken.quantity != 0 ? RoundLikeKerekit(decimals, taken.value / taken.quantity) : 0;
            changed << sorszam;
            unitCosts << unitCost;
            // The difference is rounded before it is multiplied: 3 pieces sold at 100 with a unit
            // cost of 33.33 and 2 decimals give 3 * 66.67 = 200.01.
            margins << quantity * RoundLikeKerekit(decimals, num(row[4]) - unitCost);
            onHand -= quantity;
        } else if (kind == QLatin1Char('B')) {
            onHand += quantity;
        }
    }
    if (changed.isEmpty())
        return;
    // unnest pairs the three arrays by position, so each issue must append to all of them.
    c.exec(QStringLiteral("UPDATE konyv SET beszerzesiar = u.cost, arres = u.margin FROM unnest(CAST(? AS "
                          "int[]), CAST(? AS float8[]), CAST(? AS float8[])) AS u(sorszam, cost, margin) "
                          "WHERE konyv.sorszam = u.sorszam"),
           {IntArrayText(changed), FloatArrayText(unitCosts), FloatArrayText(margins)});
}

} // namespace cv
