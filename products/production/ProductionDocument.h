// SPDX-License-Identifier: LicenseRef-Corvantis
// A production (kind 1) or dismantling (kind 2) document while it is edited: the header, the
// component lines with their share per unit of finished product, the settings the editor reads, the
// recipe loaded and split over the warehouses that hold stock, the cost price of a component by the
// company's valuation method, the line checks, the scaling of the lines to a new header quantity, the
// split of a line by serial numbers and the reservation of the document's own lines. Nothing here
// writes to the database; the save is ProductionSave.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cv::products {

enum class ProductionKind { Production = 1, Dismantling = 2 };

// The company settings the editor and its save read when a document starts.
struct ProductionSettings {
    bool priceless = false;            // "Keszletkonyveles arnelkul"
    bool negativeStockAllowed = false; // "Raktarkeszlet mehet minuszba"
    int proposedWarehouse = 1;         // "Raktar felajanlas"
    QString valuation;                 // "Keszletertek szamitasa"
    int unitPriceDecimals = 0;         // "Egysegarnal tizedesek"
    int netDecimals = 0;               // "Netto erteknel tizedesek"
    int quantityDecimals = 0;          // "Mennyisegnel tizedesek"
    bool serialHandling = false;       // "Gyari szam kezelese"
    // The default currency ("Alapertelmezett valuta"); empty name and 0 decimals without its row.
    int currencyCode = 1;
    QString currencyName;
    int grossDecimals = 0;
    int vatDecimals = 0;
};
ProductionSettings ReadProductionSettings();

// One component line (the in-memory set Tetelek).
struct ProductionLine {
    int Sorszam = 0;
    QString termekkod;
    QString Gyariszam;
    QString Megnevezes;
    double mennyiseg = 0;
    QString mee;
    double egysegar = 0;
    QString Raktar;
    int raktarkod = 0;
    QString megjegyzes;
    double EgysegnyiMenny = 0;
    int arukod = 0;
    bool szolgaltatas = false;
    int mentid = 0;
};

struct ProductionHeader {
    ProductionKind kind = ProductionKind::Production;
    int warehouse = 0; // target of the finished product (kind 1), its source (kind 2)
    QString warehouseName;
    int product = 0; // ARU1.KOD of the finished product, 0 none
    QString productName;
    QString productCode;
    QString unit;
    double quantity = 1;
    QDate closingDate;
    int group = 0;
    int department = 0;
    int job = 0;
    QString remark;      // printed remark, at most 50 characters
    QStringList serials; // the finished product's serial numbers
};

// What a component's cost price is computed from (a recipe or browse row of the product).
struct ComponentCostSource {
    int product = 0;
    double purchasePrice = 0;   // ARU2.BESZERZESIAR
    double totalStock = 0;      // ARU2.MENNYISEG
    double balanceQuantity = 0; // ARU2.MERLEGDB
    double balanceValue = 0;    // ARU2.MERLEGAR
    double settlementPrice = 0; // ARU2.ELSZAMOLOAR
};

// One stock row of a component in a warehouse, largest first.
struct WarehouseStock {
    int warehouse = 0;
    double quantity = 0;
};
struct WarehouseShare {
    int warehouse = 0;
    double quantity = 0;
    bool operator==(const WarehouseShare&) const = default;
};
// How a recipe component's need is spread over the warehouses: a warehouse named in the recipe takes
// all; else the rows of stock, largest first, each taking what it holds until the need is covered
// (kind 2 puts all on the first row; kind 1 adds what no row covers to the last line); without a row
// of positive stock the proposed warehouse takes all. Rows without positive stock are passed over.
QList<WarehouseShare> SplitOverWarehouses(ProductionKind kind, double need, int recipeWarehouse,
                                          const QList<WarehouseStock>& stock, int proposedWarehouse);

// What a line check found wrong; the editor focuses the field.
enum class LineFault { None, Warehouse, Name, Quantity };

class ProductionDocument {
public:
    ProductionDocument() = default;
    explicit ProductionDocument(ProductionKind kind, const ProductionSettings& settings);

    ProductionHeader header;
    QList<ProductionLine> lines;
    ProductionSettings settings;

    // Replaces the lines by the recipe of the finished product for the header quantity, ordered by
    // the component's code.
    void LoadRecipe();
    // The cost of one unit of a component (0 when stock is booked without prices); FIFO values the
    // quantity leaving.
    double ComponentCostPrice(const ComponentCostSource& source, double quantityLeaving) const;
    ComponentCostSource CostSourceOf(int product) const;

    // The unit cost (Σ share × cost price, to the unit-price decimals) and the total cost (header
    // quantity × unit cost, to the net decimals).
    void RecalcTotals();
    double unitCost = 0;
    double totalCost = 0;

    // A line with its warehouse name read, its share per unit set and its number appended at the end.
    void AppendLine(ProductionLine line);
    void RenumberLines();
    void RemoveLine(int index);
    // Empty line with the proposed warehouse when it is in use.
    ProductionLine EmptyLine() const;
    LineFault ValidateLine(const ProductionLine& line) const;
    // The line quantity rounded to the quantity decimals and its share per unit set.
    void SetLineQuantity(int index, double quantity);

    // The lines whose quantity no longer follows the old header quantity (changed by hand).
    QList<int> HandEditedLines(double oldQuantity) const;
    // Every line not kept gets the new header quantity × its share (to the quantity decimals).
    void ScaleLines(double newQuantity, const QList<int>& keep);

    // The line takes the first number and quantity 1, a copy follows for each further number, and a
    // copy without number takes what the numbers do not cover; the lines are renumbered.
    void SplitLineBySerials(int index, const QStringList& numbers);
    // Keeps the first whole-quantity numbers of the finished product; returns how many went.
    int TrimHeaderSerials(double newQuantity);

    // The document's own quantity of a warehouse, product and serial number, -1 without such a line;
    // the sum of a warehouse and product (only lines without serial number when asked).
    double ReservedQuantity(int warehouse, int product, const QString& serial) const;
    double ReservedTotal(int warehouse, int product, bool onlyWithoutSerial) const;

    // The warehouse codes of the goods lines in the order of their first line.
    QList<int> LineWarehouses() const;

private:
    double round(int decimals, double value) const;
};

// The warehouse's name in the current language; empty when there is no such warehouse.
QString WarehouseName(int warehouse);
// True when the warehouse exists and is in use (AKTIV = 0).
bool WarehouseInUse(int warehouse);
// The next serial of the kind in the year: the highest stored plus one, 1 without any.
int ProposeNextNumber(ProductionKind kind, int year);

// A finished product found by its code (kind 1 and 2 alike: a product assembled automatically); a
// component by its code by the browser's rule (not the finished product, not a kit).
struct FoundProduct {
    int id = 0;
    QString code;
    QString name;
    QString unit;
    bool service = false;
};
FoundProduct FindFinishedProduct(const QString& code);
FoundProduct FindComponent(const QString& code, int finishedProduct);

} // namespace cv::products
