// SPDX-License-Identifier: LicenseRef-Corvantis
// Product labels without a printer: the sheet settings of aruetikett.ini (section "Alap"), the
// products a source list names with their label counts, the label positions of a sheet run (blank
// positions first, then each product as many times as it has labels), the price choices and the
// prices a label shows.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace cv {

class DataSet;

struct ProductLabelSettings {
    QString deviceType = QStringLiteral("Screen"); // "Screen" or "Printer"
    QString printerName = QStringLiteral("Default");
    int orientation = 0; // 0 portrait, 1 landscape
    double marginBottom = 10, marginTop = 10, marginLeft = 10, marginRight = 10;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    double labelHeight = 5; // mm
    int paperWidth = 210, paperHeight = 297;
    int columns = 3;
    int copies = 1; // labels per product of the product list
    bool productCode = true, name = true, articleNumber = false, barcode = true, unit = false, net = false,
         gross = false;
    int priceIndex = 1;  // position of the price choice + 1
    int barcodeKind = 1; // 0 EAN-13, 1 EAN-8
};
ProductLabelSettings LoadProductLabelSettings(const QString& iniFile);
// Writes section "Alap" (the key of the columns keeps its old spelling "Coloumns").
void SaveProductLabelSettings(const QString& iniFile, const ProductLabelSettings& settings);
// (usable height / label height, truncated) x columns; a label height of 0 counts as 10.
int ProductLabelStartLimit(const ProductLabelSettings& settings);
// The sort column of the labels; anything but the accepted columns gives "megnevezes".
QString AcceptedProductLabelSortField(const QString& field);

// The products of a source list and the labels each gets: from the product list every product gets
// `labelsPerProduct`, from a document list its "Etikettpeldanyszam" (at least one label each).
struct LabelSource {
    QList<int> keys;
    QHash<int, int> labels;
    bool fromProductList = true;
};
LabelSource CollectLabelSource(DataSet& source, int labelsPerProduct);

struct LabelProduct {
    int key = 0;
    QString code, name, unit, articleNumber;
    double vatRate = 0;
    std::array<double, 4> net{}, gross{};
    double priceListPrice = 0;
    double settlementPrice = 0, balanceValue = 0, balanceQuantity = 0, quantity = 0;
};
// The products of the keys in the order of the sort column; with a price list its price.
QList<LabelProduct> ReadLabelProducts(const QList<int>& keys, int priceListId, const QString& sortField);

// The positions of a sheet run: index into `products`, -1 for a blank position; (startPosition - 1)
// blanks first, then each product its labels in a row.
QList<int> LabelPositions(const QList<LabelProduct>& products, const LabelSource& source, int startPosition);

// The entries of "Eladási ár": the sale-price levels, the cost price ("Utolsó beszerzési ár"), then
// the price lists (value KOD + 10).
struct LabelPriceChoices {
    QStringList captions;
    QList<int> values;
    int fixedCount = 0;
    bool isCostPrice(int index) const { return index == fixedCount - 1; }
    int priceListId(int index) const { return index >= fixedCount ? values.value(index) - 10 : 0; }
};
LabelPriceChoices ReadLabelPriceChoices();

struct LabelPrice {
    double net = 0;
    double gross = 0;
};
// The net and gross price the label shows for the chosen entry.
LabelPrice LabelPriceOf(const LabelProduct& product, const LabelPriceChoices& choices, int index);

} // namespace cv
