// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock movement of an outgoing invoice's rows, as the invoice save and the storno post it: the
// balance per warehouse (RAKKESZ, a missing row is created) and the product's total (ARU2, or ARU2P
// for a product in the recycle bin) changed by one statement each on the server (x = x - q), the rows
// taken in (warehouse, product) order so that two documents saved at once lock in one order. A
// quantity leaving the stock is positive; a quantity given back is negative.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <utility>

namespace cv {

class DbBatch;

struct InvoiceStockChange {
    std::map<std::pair<int, int>, double> perWarehouse; // (warehouse, product) -> quantity leaving
    std::map<int, double> perProduct;                   // product -> quantity leaving

    void add(int warehouse, int product, double quantityLeaving) {
        perWarehouse[{warehouse, product}] += quantityLeaving;
        perProduct[product] += quantityLeaving;
    }
    bool empty() const { return perWarehouse.empty(); }
};

// The statements queued for one change: `balances` returns each new balance rounded to the quantity
// decimals; each of `totals` returns (kod, quantity before, MERLEGDB, MERLEGAR, ELSZAMOLOAR).
struct InvoiceStockStatements {
    int balances = -1;
    QList<int> totals;
};

InvoiceStockStatements QueueInvoiceStockChange(DbBatch& batch, const InvoiceStockChange& change,
                                               int quantityDecimals);
// After the batch ran: whether a balance came out below zero.
bool AnyBalanceBelowZero(const DbBatch& batch, const InvoiceStockStatements& statements);
// The first product whose balance came out below zero; 0 when none did.
int FirstProductBelowZero(const DbBatch& batch, const InvoiceStockStatements& statements);

// For a check statement queued after the products' locks and QueueInvoiceStockChange, in the same
// round trip: every product locked is there, and no balance the change touched is below zero
// (rounded to the quantity decimals) unless that is allowed. `sql` is a condition whose "?" take
// `values` in order.
struct StockCheckCondition {
    QString sql;
    QVariantList values;
};
StockCheckCondition InvoiceStockCheck(const QList<int>& lockedProducts, const InvoiceStockChange& change,
                                      bool belowZeroAllowed, int quantityDecimals);

// One product of a document as its save read it before the locks: its place (in the recycle bin or
// not), its kind and the cost it stores; a figure left empty is not checked.
struct ProductAsRead {
    int product = 0;
    bool binned = false;
    std::optional<bool> service;
    std::optional<bool> kit;
    std::optional<double> cost; // BESZERZESIAR
};
// For a check statement queued after the products' locks: every product still stands as read, there
// (ARU1 with its figures in ARU2, or in ARU2P for one in the recycle bin), in its place, of its kind
// and with its cost, so that a change committed while the save waited for its locks is seen.
StockCheckCondition ProductsAsReadCheck(const QList<ProductAsRead>& products);

} // namespace cv
