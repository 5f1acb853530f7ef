// SPDX-License-Identifier: LicenseRef-Corvantis
// The unit prices the stock document editor proposes: on a receipt by the company setting
// "Ar felajanlas" (always 0, the settlement price, the last purchase price, or the purchase price
// computed by the valuation method); on an issue or a transfer by the price kind chosen for the line
// (a price level, the last purchase price, the settlement price, the weighted average, a price list),
// with the customer's preferred kinds applied unless the user locked the chooser.
#pragma once

#include "stock/documents/StockDocumentKind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

// The prices of a product as the browse or the code search gives them.
struct ProductPrices {
    int product = 0;
    double levels[4] = {0, 0, 0, 0}; // NETTO1..4
    double settlement = 0;           // ELSZAMOLOAR
    double averageValue = 0;         // MERLEGAR
    double averageQuantity = 0;      // MERLEGDB
};
ProductPrices ReadProductPrices(int product);

// The entries of the price-kind chooser (HasznalandoArCombo) and their codes: the price levels
// (ARSZORZO, in the current language) with their positions, "Utolsó beszerzési ár", "Elszámoló ár",
// on an issue valued by FIFO or weighted average "Mérlegelt átlagár", then the price lists (KOD + 10).
struct PriceKinds {
    QStringList captions;
    QList<int> codes;
    int levels = 0;        // how many price levels lead the list
    int lastPurchase = -1; // the positions of the fixed entries (-1: not listed)
    int settlement = -1;
    int average = -1;
    int indexOfCode(int code) const { return int(codes.indexOf(code)); }
};
PriceKinds FillPriceKinds(StockKind kind, const QString& valuationMethod);

// The receipt's proposal; `warehouse` is the document's target.
double ProposeReceiptPrice(const ProductPrices& product, int warehouse, const QString& valuationMethod);
// The price of the entry at `position` of the chooser for the product; `rate` is the exchange rate of
// the document's currency (0: no price).
double PriceOfKind(const PriceKinds& kinds, int position, const ProductPrices& product, double rate);

} // namespace cv
