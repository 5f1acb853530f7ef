// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice editor's working stock (SegedRakkesz): the stock of the warehouses and products the
// lines touch, read from RAKKESZ when first needed and then moved by the lines as they are stored,
// changed or deleted, so that an invoice cannot issue more than there is unless negative stock is
// allowed. An assembled product is checked through its components. The database stock itself changes
// only when the invoice is saved.
//
// Deltas are the change of the available stock a line causes: minus the quantity when a line is
// stored, plus the quantity when a stored line is opened for change or deleted.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace cv {

class MemDataSet;

// What the checks need of the editor and of the line being stored.
struct StockCacheRules {
    bool negativeStockAllowed = false;
    bool incoming = false;
    int batchCustomers = 1; // batch invoicing issues one invoice per chosen customer
    bool fromOrders = false;
    bool fromDeliveryNotes = false;
    bool fromReceipts = false;
    bool loadingInvoiceListCopy = false;
    bool freeStockShown = false; // "Szabad keszlet megjelenitese"
    // The quantity the source delivery notes or receipts already took out of the stock.
    std::function<double(int warehouse, int productId)> sourceQuantity;
};

// The line being stored: its quantity, service flag and order link.
struct StockCheckLine {
    double quantity = 0;
    bool service = false;
    QVariant orderItemId;
};

// A line of the product moves stock: goods do, and a kit through its components even though the
// product editor stores a kit as a service; other services do not.
bool LineMovesStock(int productId, bool service);

class InvoiceStockCache {
public:
    explicit InvoiceStockCache(MemDataSet& segedRakkesz);

    StockCacheRules rules;

    MemDataSet& dataSet() { return m_stock; }
    bool isOpen() const;

    // Loads the stock of the product (or of each of its components) in the warehouse.
    void CheckComponentStock(int warehouse, int productId);
    // The cache holds the product (an assembled product: every component); the cursor stays on the
    // found row.
    bool IsInStockCache(int warehouse, int productId);
    // Adds the delta to the current row (to SZABAD too, except on invoices made from orders).
    void AddToStockCache(double delta);
    // Tests and books the delta; with message the shortage is warned about ("Könyvelhető mennyiség:"
    // with the bookable quantity, or "never received" for a product without stock row). Every
    // component of an assembled product is tested and booked, also after one failed.
    bool CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta,
                             const StockCheckLine& line);

    // The stock field of the item panel: quantity and unit (with the free stock when shown); empty
    // when nothing is known. An assembled product shows its own stock row. `pending` is the quantity
    // of the line being typed, which the stock does not hold yet: the figure is what stays after it.
    QString ItemStockText(int warehouse, int productId, bool service, const QString& unit,
                          double pending = 0);
    // The line shows in red: the cache holds it and it is below zero.
    bool IsShortLine(int warehouse, int productId, bool service);

private:
    struct Component {
        int productId = 0;
        double perUnit = 1;
        bool service = false;
    };
    QList<Component> componentsOf(int productId) const;
    bool locateRow(int warehouse, int productId);
    void addRow(int warehouse, int productId);
    double sourceQuantity(int warehouse, int productId) const;
    // kitOf: the assembled product whose component the item is (0 for a product of its own).
    bool checkItem(int warehouse, const Component& item, bool withMessage, double delta,
                   const StockCheckLine& line, int kitOf);

    MemDataSet& m_stock;
};

} // namespace cv
