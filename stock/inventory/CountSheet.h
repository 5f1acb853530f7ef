// SPDX-License-Identifier: LicenseRef-Corvantis
// The stored count sheets of the inventory ("Leltári kitöltő ív"): the header and items of
// LELTARIV_FEJLEC / LELTARIV_TETEL, the number proposed and fixed per year of the cut-off day, the
// book quantities of a warehouse split by serial numbers (one item per serial number in stock, one
// for the rest of the stock), and the save that replaces a sheet in one transaction. A closed or
// voided sheet changes only its department and job number.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class QSqlQuery;

namespace cv {

class DbConnection;

// What the head of a count sheet and of a summary sheet have alike.
struct InventorySheetHeader {
    int sorszam = 0; // 0 for a new sheet
    int evszam = 0;
    QDate kelt;
    QDate fordulonap;
    QString megjegyzes;
    int reszlegszam = 0;
    int munkaszam = 0;
    bool rontott = false;
    // "12/2024".
    QString key() const { return QStringLiteral("%1/%2").arg(sorszam).arg(evszam); }
    // The number given, the rest from six columns of the row from `first` on: date, cut-off day,
    // remark, department, job, voided.
    void read(int number, int year, const QSqlQuery& row, int first = 0);
};

struct CountSheetHeader : InventorySheetHeader {
    QDate lezarva;
    int raktarkod = 0;
    QString raktarnev;
    int hasznalandoar = 0;
    bool isOpen() const { return !lezarva.isValid() && !rontott; }
};
// The sheet's warehouse as the user reads it: its name in the user's language (the stored name when
// the warehouse is gone).
QString ShownWarehouseName(const CountSheetHeader& header);
// The sheet's number as shown: empty while the sheet is not stored yet.
QString ShownSheetNumber(const InventorySheetHeader& header);

struct CountSheetItem {
    int termekkod = 0;
    QString arukod;
    QString cikkszam;
    QString megnevezes;
    double egysegar = 0;
    double mennyisegRaktar = 0;
    double mennyisegTalalt = 0;
    QString megjegyzes;
    QString mee;
    QString gyariszam;
    double difference() const { return mennyisegTalalt - mennyisegRaktar; }
};

// One entry of the price kinds a sheet is priced by: `code` 0-3 the price levels 1-4, 4 the last
// purchase price, 10 + KOD a price list.
struct CountSheetPriceKind {
    QString name;
    int code = 0;
};

class CountSheet {
public:
    static constexpr int kMaxItems = 10000;
    static constexpr double kMaxAmount = 99999999;

    // The next free number of the year: the highest plus 1, 1 for the first.
    static int ProposeNumber(DbConnection& connection, int year);
    // The items of the products in the warehouse, in the order given: each serial number in stock
    // with its quantity, then the rest of the stock without a serial number (a product without
    // serial numbers has that item alone). The unit price is the price kind's: 0-3 the price levels
    // 1-4, 4 the last purchase price, 5 to 9 the price list `priceList`, 10 + KOD that price list; a
    // negative price is 0.
    static QList<CountSheetItem> BookItems(DbConnection& connection, int warehouse,
                                           const QList<int>& products, int priceKind, int priceList = 0);
    // Saves the sheet in one transaction and returns its header as stored (a new sheet gets the next
    // number of its year under a lock, the stored one keeps its number). Refusals raise ECorvantis
    // with the sentence and write nothing: no items, more than 10,000, an amount outside 0 to
    // 99,999,999, a hidden warehouse, a stored sheet's cut-off day moved to another year, a sheet
    // closed or voided meanwhile. A closed or voided sheet stores only department and job number.
    static CountSheetHeader Save(DbConnection& connection, const CountSheetHeader& header,
                                 const QList<CountSheetItem>& items, int unitPriceDecimals,
                                 int quantityDecimals);
    // The items of the products as a new sheet takes them: services never, products whose overall
    // stock is 0 only with `includeZeroStock`.
    static QList<CountSheetItem> ProductItems(DbConnection& connection, int warehouse,
                                              const QList<int>& products, int priceKind,
                                              bool includeZeroStock);
    // The book quantities of the items read again for the warehouse in one statement (an item without
    // a serial number takes the stock less the serial numbers' quantities); counted quantities,
    // prices and remarks stay.
    static void RefreshBookQuantities(DbConnection& connection, int warehouse, QList<CountSheetItem>& items);
    // The unit prices of the price kind for the products (a negative or missing price is 0).
    static QHash<int, double> Prices(DbConnection& connection, int priceKind, const QList<int>& products);
    // The price levels by their names in the current language, the last purchase price, the price lists.
    static QList<CountSheetPriceKind> PriceKinds(DbConnection& connection);
    // A closed or voided sheet: only its department and job number are written (0 clears them).
    static void StoreDepartmentAndJob(DbConnection& connection, const CountSheetHeader& header);

    static CountSheetHeader LoadHeader(DbConnection& connection, int sorszam, int evszam);
    static QList<CountSheetItem> LoadItems(DbConnection& connection, int sorszam, int evszam);
    // An item from ten columns of the row from `first` on: product, code, article number, name, unit
    // price, book and found quantity, remark, unit, serial number.
    static CountSheetItem ReadItem(const QSqlQuery& row, int first = 0);
};

} // namespace cv
