// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock valuation of the products that are not services, by the company's method: first in,
// first out and the weighted average through the whole-stock valuation of common/Stock (a few
// set-based statements, never one cost walk per product), the settlement price of the product, or
// none. The quantity is the stock of the chosen warehouses (all when none is chosen); the FIFO unit
// cost is always that of the whole stock, the FIFO value that of the quantity.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The company setting "Keszletertek szamitasa"; the numbers are the window's tags.
enum class ValuationMethod { Fifo = 1, Average = 3, None = 4, Settlement = 5 };
ValuationMethod ValuationMethodFromSetting(const QString& setting);

struct ValuedProduct {
    int id = 0;
    QString code;
    QString name;
    QString unit;
    double vatRate = 0;
    double quantity = 0;
    double unitCost = 0; // net
    double net = 0;      // stock value
    double gross = 0;    // stock value with VAT
    double grossUnitCost = 0;
};

struct StockValuationTotals {
    double net = 0;
    double gross = 0;
};

class StockValuation {
public:
    // Ordered by code ("Arukod"), name ("Megnevezes") or quantity descending ("Mennyiseg"); products
    // without stock only when withZeroStock. Unit costs are rounded to the unit-price decimals. The
    // product conditions are lines ending in AND over ARU1 A1, ARU2 A2 and ARU3 A3 with their bound
    // parameters (the product filter's criteria).
    static QList<ValuedProduct> Read(DbConnection& connection, ValuationMethod method,
                                     const QList<int>& warehouses, bool withZeroStock, const QString& order,
                                     int unitPriceDecimals, const QStringList& productConditions = {},
                                     const QVariantMap& params = {});
    static StockValuationTotals Totals(const QList<ValuedProduct>& rows);
};

} // namespace cv
