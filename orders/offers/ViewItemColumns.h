// SPDX-License-Identifier: LicenseRef-Corvantis
// The item grid of the offer and order views: the product code, article number, name, customs tariff
// number (titled by the company's "VTSZ fejlec"), serial number, quantity and unit, then the unit
// price, net, VAT rate, VAT amount and gross in the base currency, each amount followed by its twin
// in the document's currency when the document is in another one, and the remark. The amounts show
// with their decimals and currency: the base currency's, and the item's own for the twins.
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DataSet;
struct GridColumn;

// The titles of the four amounts in the document's currency.
struct ViewCurrencyTitles {
    QString unitPrice;
    QString net;
    QString vat;
    QString gross;
};

// Sets the formats of the open items (the view's item statement, OfferView::ItemsSql) and gives the
// grid's columns; a column already shown keeps its width. `foreign` tells whether the twins are in.
QList<GridColumn> ViewItemColumns(DataSet& items, const QList<GridColumn>& shown,
                                  const ViewCurrencyTitles& twins, bool* foreign = nullptr);

} // namespace cv
