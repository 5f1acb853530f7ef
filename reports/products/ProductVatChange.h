// SPDX-License-Identifier: LicenseRef-Corvantis
// The VAT-rate change of the product master: every product (in use, not in the recycle bin) of the
// source VAT code moves to the target code, and its four price levels are repriced to the target rate,
// the net prices kept (the gross ones computed) or the gross prices kept (the net ones computed), at
// the unit-price decimals. One transaction: the moved products are locked in key order first, then
// changed by one statement; products of other codes are not touched.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

class ProductVatChange {
public:
    // The number of products moved.
    static int Run(DbConnection& db, const QString& fromCode, const QString& toCode, bool keepGross,
                   int unitPriceDecimals);
};

} // namespace cv
