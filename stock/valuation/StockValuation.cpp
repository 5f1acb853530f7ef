// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/valuation/StockValuation.h"

#include "common/Stock.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace cv {

// Turns the company setting into a valuation method, None for an unknown text, then values the
// products by it and sums the result. Read first has the stock valued as a whole, then runs one
// statement for the product data and joins the two by product id in memory. Each product gets its
// net amounts by the method and its gross ones from its VAT rate; the rows are sorted at the end.
// Totals adds up the rows it is given.
ValuationMethod ValuationMethodFromSetting(const QString& setting) {
    if (setting == QLatin1String("FIFO"))
        return ValuationMethod::Fifo;
    if (setting == QStringLiteral("Mérlegelt átlagár"))
        return ValuationMethod::Average;
    if (setting == QStringLiteral("Elszámoló ár"))
        return ValuationMethod::Settlement;
    return ValuationMethod::None;
}

QList<ValuedProduct> StockValuation::Read(DbConnection& c, ValuationMethod method,
                                          const QList<int>& warehouses, bool withZeroStock,
                                          const QString& order, int decimals,
                                          const QStringList& productConditions, const QVariantMap& params) {
    // Everything but FIFO takes the average valuation. Settlement and None use just the quantity
    // from it.
    const QList<StockValue> values = method == ValuationMethod::Fifo
                                         ? ValueStockFifo(c, decimals, warehouses)
                                         : ValueStockAverage(c, decimals, warehouses);
    QHash<int, StockValue> byId;
    for (const StockValue& v : values)
        byId.insert(v.productId, v);
    // The FIFO unit cost is that of the product's whole stock, the value that of the quantity in the
    // chosen warehouses (the newest receipts covering it).
    QHash<int, double> wholeStockUnitCost;
    // With no warehouse chosen the first valuation already covers the whole stock, so the second
    // one is spared.
    if (method == ValuationMethod::Fifo && !warehouses.isEmpty())
        for (const StockValue& v : ValueStockFifo(c, decimals))
            wholeStockUnitCost.insert(v.productId, v.unitCost);
    QList<ValuedProduct> rows;
    // Every condition ends in " AND", the fixed one too, so they can be joined freely; the last
    // four characters are then cut off. With no product conditions "... = 0 AND" becomes "... =
    // 0".
    QStringList where{QStringLiteral("coalesce(A2.SZOLGALTATAS, 0) = 0 AND")};
    where << productConditions;
    where.last().chop(4);
    QSqlQuery q = c.execNamed(
        QStringLiteral(
            "SELECT A1.KOD, A1.ARUKOD, A3.MEGNEVEZES, A2.MEE, coalesce(C.KULCS, 0), "
            "coalesce(A2.ELSZAMOLOAR, 0) FROM ARU2 A2 JOIN ARU3 A3 ON A3.KOD = A2.KOD JOIN ARU1 A1 ON "
            "A1.KOD = A2.KOD LEFT JOIN AFAKULCS C ON C.KOD = A2.AFAKOD WHERE ") +
            where.join(QLatin1Char('\n')),
        params);
    while (q.next()) {
        ValuedProduct p;
        p.id = q.value(0).toInt();
        const StockValue v = byId.value(p.id);
        p.quantity = v.quantity;
        // Only a quantity of exactly 0 is skipped; a negative stock stays in the list.
        if (!withZeroStock && p.quantity == 0)
            continue;
        p.code = q.value(1).toString();
        p.name = q.value(2).toString();
        p.unit = q.value(3).toString();
        p.vatRate = q.value(4).toDouble();
        switch (method) {
        case ValuationMethod::Fifo:
            p.unitCost = warehouses.isEmpty() ? v.unitCost : wholeStockUnitCost.value(p.id);
            p.net = v.value;
            break;
        case ValuationMethod::Average:
            p.unitCost = v.unitCost;
            p.net = v.value;
            break;
        case ValuationMethod::Settlement:
            p.unitCost = q.value(5).toDouble();
            p.net = p.quantity * p.unitCost;
            break;
        case ValuationMethod::None:
            break;
        }
        // The rate is a percentage: a unit cost of 100 at 27 gives 127.
        p.grossUnitCost = p.unitCost * (1 + p.vatRate / 100);
        p.gross = p.net * (1 + p.vatRate / 100);
        rows << p;
    }
    // Quantity sorts from the largest down. Any order text other than the two tested here means by
    // code, and equal rows keep the order in which the query returned them.
    std::stable_sort(rows.begin(), rows.end(), [&order](const ValuedProduct& a, const ValuedProduct& b) {
        if (order == QLatin1String("Megnevezes"))
            return QString::localeAwareCompare(a.name, b.name) < 0;
        if (order == QLatin1String("Mennyiseg"))
            return a.quantity > b.quantity;
        return a.code < b.code;
    });
    return rows;
}

StockValuationTotals StockValuation::Totals(const QList<ValuedProduct>& rows) {
    StockValuationTotals t;
    for (const ValuedProduct& p : rows) {
        t.net += p.net;
        t.gross += p.gross;
    }
    return t;
}

} // namespace cv
