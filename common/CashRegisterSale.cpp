// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CashRegisterSale.h"

namespace cv {

namespace {

CashRegisterSaleSource& source() {
    static CashRegisterSaleSource s;
    return s;
}

} // namespace

void SetCashRegisterSaleSource(CashRegisterSaleSource s) {
    source() = std::move(s);
}

bool IsProductOnOpenCashRegisterSale(int productId) {
    const CashRegisterSaleSource& s = source();
    if (!s.saleOpen || !s.saleProducts || !s.saleOpen())
        return false;
    return s.saleProducts().contains(productId);
}

} // namespace cv
