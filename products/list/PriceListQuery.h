// SPDX-License-Identifier: LicenseRef-Corvantis
// The price-list print's statement: the active products the product filter chooses, with up to four
// pairs of price columns (net and gross), each showing the price kind picked in the filter: a price
// level, a currency price or a named price list. The pairs, their currency and decimals are computed
// in SQL and rounded by the server.
#pragma once

#include "products/list/ProductCriteria.h"

#include <QStringList>
#include <array>

namespace cv::products {

// The price kind of one column pair: 0 none, 1 to 4 a price level, 5 to 8 a currency price, 9 and
// above a price list (its KOD in priceListId).
struct PriceColumnChoice {
    int kind = 0;
    int priceListId = 0;
    QString caption;
};

// Columns NAR1..NAR4, BAR1..BAR4 (rounded), CUR1..CUR4 (the currency shown), DEC1..DEC4 (its
// decimals); the sort column one of KOD, MEGNEVEZES, ARUKOD, CIKKSZAM, MENNYISEG, or empty for none.
QStringList BuildPriceListSql(const TAruSzuroAdatok& criteria, const std::array<PriceColumnChoice, 4>& pairs,
                              const QString& sortColumn, QStringList& description);

} // namespace cv::products
