// SPDX-License-Identifier: LicenseRef-Corvantis
// The sale open in the cash-register window, as the product editor asks about it: a product on an
// open receipt may not be saved. The cash-register folder installs the source while its window
// exists; without one no sale is open.
#pragma once

#include <QList>
#include <functional>

namespace cv {

// The product ids of the sale lines in the cash-register window (one per product), asked only while
// a sale is open.
struct CashRegisterSaleSource {
    std::function<bool()> saleOpen;
    std::function<QList<int>()> saleProducts;
};
void SetCashRegisterSaleSource(CashRegisterSaleSource source);
bool IsProductOnOpenCashRegisterSale(int productId);

} // namespace cv
