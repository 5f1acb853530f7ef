// SPDX-License-Identifier: LicenseRef-Corvantis
// Stock questions of the document windows: quantity on hand per warehouse, reserved, incoming and
// ordered quantities (the counters of RAKKESZM, changed only by signed deltas), availability, the
// running stock of every item row (KONYV2.AKTMENNYISEG), the cost of a quantity leaving stock (first
// in, first out, or weighted average), the last purchase price, and the valuation of the whole stock.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;

// Filled by the cost routines, all three rounded to the unit-price decimals.
struct TCostOfSale {
    double Margin = 0; // selling unit price minus unit cost
    double UnitCost = 0;
    double TotalCost = 0;
};

// "B" for goods in (B, Q, I), the code itself for D, E, A, Y, V, J, M, R, "K" for any other.
QChar ClassifyMovementCode(const QString& code);

double GetStockQuantity(int productId, int warehouse);
double GetReservedQuantity(int productId, int warehouse);
double GetIncomingOrOrderedQuantity(int productId, int warehouse, bool incoming);
// Stock minus reserved, plus incoming (or ordered) unless left out; 0 for a service.
double GetAvailableQuantity(int productId, int warehouse, bool withoutPending, bool incoming);

// The items short of stock when `quantity` of the product leaves the warehouse: the product itself,
// or for an assembled product each of its components (quantity × its quantity per unit). Services
// are never short; with the company setting "Raktarkeszlet mehet minuszba" on nothing is.
struct StockShortage {
    int productId = 0;
    double needed = 0;
    double onHand = 0;
};
QList<StockShortage> FindStockShortages(int productId, int warehouse, double quantity);

// Adds the signed deltas to the warehouse's counters of the product, creating the row first. Each
// change is one statement adding on the server, so that two workstations both take effect.
void AdjustOrderQuantities(int productId, int warehouse, double reserved, double incoming, double ordered);
// Takes the item quantities of the orders (comma-separated ids) back out of the counters; the
// components of an assembled product stand in for it.
void ReverseOrderStockFigures(bool isCustomerOrder, const QString& orderIds);
// The products whose order figures the orders' items move: the items' products and a kit's
// components, which a document made from the orders locks with its own (the lock order).
QList<int> OrderItemProducts(DbConnection& db, const QList<int>& orders, bool supplierOrders);
// The customer orders settled by the invoice reserve their goods again (voiding, storno).
void UpdateOrderCountersForDocument(const QString& movementCode, const QString& invoiceNumber);

QVariant GetCustomerOrderDate(int orderId, const QString& column);
struct EarlierConfirmation {
    int id = 0;
    QDate date;
};
// The current confirmation's dates, from which the ranking setting takes the comparison date.
struct ConfirmationDates {
    QDate issued;   // KKELT
    QDate received; // BKELT
    QDate delivery; // SZALLITAS
};
// The open confirmations with an item of the product from the warehouse, ranked before the current
// one (by the setting "Visszaigazolas szamla rangsor"), the ids in `excluded` left out; first = first.
QList<EarlierConfirmation> OpenEarlierConfirmations(int productId, int warehouse, const QString& excluded,
                                                    const ConfirmationDates& current);

// Running stock.
void ClearRunningStockOfDocument(const QString& documentNumber, const QString& movementCode);
double CalcRunningStock(int itemRow, const QString& movementCode, int productId, bool voided,
                        double quantity);
// Recomputes every row whose running stock is null (only when the setting "Aktmennyiseg" is "1"),
// showing the progress window, whose cancel button stops it.
void RecalculateRunningStock();

// Cost of sales. The first-in-first-out walk over the receipts of a product (oldest first): back from
// the newest receipt to the oldest one still (partly) on hand, then forward taking the quantity
// leaving stock; the value and the quantity taken.
struct FifoReceipt {
    double quantity = 0;
    double price = 0;
};
struct FifoTaken {
    double value = 0;
    double quantity = 0;
};
FifoTaken FifoWalk(const QList<FifoReceipt>& receipts, double quantityOnHand, double quantityLeaving);
void CalcFifoCost(const QString& movementCode, int productId, TCostOfSale& result, double quantityOnHand,
                  double sellingUnitPrice, double quantityLeaving);
void CalcAverageCost(const QString& movementCode, TCostOfSale& result, double stockValue,
                     double stockQuantity, double sellingUnitPrice);
double GetLastPurchasePrice(int productId);
bool HasNoLaterReceipts(int productId, const QString& documentNumber, const QString& movementCode,
                        const QDate& date, int itemRow);
double GetLastPurchaseUnitPrice(int productId, const QString& documentNumber, const QString& movementCode,
                                const QDate& date);
void SetProductPurchasePrice(int productId, double price);

// Sets a column of KONYV2 on every line of a document with one of the movement codes (a list such
// as 'S','E').
void SetStockLineValueByDocument(const QString& movementCodes, const QString& documentNumber,
                                 const QString& column, int value);
bool IsStockReceivingDocument(int documentNumber);

// The valuation of the whole stock on the server, one row per product that is not a service, by
// product id. The quantity is the stock of the given warehouses (RAKKESZ), or of all
// warehouses (ARU2.MENNYISEG) when none is given. FIFO values the quantity at the newest receipts of
// the item ledger that cover it (what CalcFifoCost gives for issuing the whole quantity); the weighted
// average values it at the product's own average MERLEGAR / MERLEGDB (what CalcAverageCost gives; 0
// when MERLEGDB is 0). Unit cost and value are rounded to `decimals` by the server's rounding; a
// negative quantity is valued at the unit cost.
struct StockValue {
    int productId = 0;
    double quantity = 0;
    double unitCost = 0;
    double value = 0;
};
QList<StockValue> ValueStockFifo(DbConnection& connection, int decimals, const QList<int>& warehouses = {});
QList<StockValue> ValueStockAverage(DbConnection& connection, int decimals,
                                    const QList<int>& warehouses = {});

} // namespace cv
