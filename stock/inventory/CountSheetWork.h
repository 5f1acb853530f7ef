// SPDX-License-Identifier: LicenseRef-Corvantis
// The working copy of one count sheet while the editor has it open: the header and the items in
// memory, each item shown or hidden, every change made here and nothing stored until the save. A new
// sheet starts from a product selection, a stored one is loaded for editing or as the base of a new
// one. The book quantities, prices and products come from the server in one statement each.
#pragma once

#include "stock/inventory/CountSheet.h"

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

class CountSheetWork {
public:
    explicit CountSheetWork(DbConnection& connection)
        : m_connection(connection) {}

    CountSheetHeader header;
    // Parallel: the items and whether each is shown.
    QList<CountSheetItem> items;
    QList<bool> shown;
    // The stored sheet being edited; 0 for a new sheet or a copy.
    int sheetNumber = 0;
    int sheetYear = 0;
    // The number proposed while a new sheet is edited.
    QString proposedKey;

    // A new sheet of the default warehouse ("Raktar felajanlas") for the products, dated today.
    void NewSheet(const QList<int>& products, bool includeZeroStock);
    // A stored sheet, for editing or (asCopy) as the base of a new sheet dated today. Event 22005.
    void LoadSheet(int number, int year, bool asCopy);
    // Open, not voided: everything may change; otherwise only department and job number.
    bool IsEditable() const { return header.isOpen(); }
    // Proposes the number of a new sheet for its cut-off day's year.
    void ProposeNumber();
    // A new cut-off day; a day before 1980 becomes 1980-01-01. False (nothing changed) when a stored
    // sheet's day would move to another year.
    bool SetCutOffDay(const QDate& day);
    void SetWarehouse(int code, const QString& name);

    int ShownCount() const;
    // Counted := book quantity (0 where the book quantity is negative), every item.
    void FillIn();
    // Hides the items whose book quantity is 0; the refresh shows them again.
    void HideZeroStock();
    // Shows every item and reads their book quantities again for the sheet's warehouse.
    void RefreshBookQuantities();
    // Prices every item by the kind (see CountSheetPriceKind) and stores the kind on the header.
    void ApplyPriceKind(int code);
    // Adds the product (zero stock included) unless it is shown already, the sheet is full or it is a
    // service; a product just created (`newProduct`) is refused also when it has components.
    enum class AddResult { Added, AlreadyOnSheet, Service, Kit, TooMany, NotFound };
    AddResult AddProduct(int product, bool newProduct = false);
    void RemoveItem(int index);
    // The sum of the differences of the shown items.
    double DifferenceTotal() const;
    QList<CountSheetItem> ShownItems() const;
    // Puts the items of `order` first, in that order (the grid's), the others after them.
    void Reorder(const QList<int>& order);
    // Saves (see CountSheet::Save) and returns the stored header; a sheet neither open nor new writes
    // only its department and job number when they changed.
    CountSheetHeader Save(int unitPriceDecimals, int quantityDecimals);

private:
    DbConnection& m_connection;
    int m_loadedDepartment = 0;
    int m_loadedJob = 0;
};

} // namespace cv
