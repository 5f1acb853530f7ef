// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CashRegisterSale.h"

namespace cv {

namespace {

// Two function-local statics, created empty on first use, hold the callbacks; setting them
// replaces the whole struct.
CashRegisterSaleSource& source() {
    static CashRegisterSaleSource s;
    return s;
}

CashRegisterLinkHooks& hooks() {
    static CashRegisterLinkHooks h;
    return h;
}

} // namespace

void SetCashRegisterSaleSource(CashRegisterSaleSource s) {
    source() = std::move(s);
}

bool IsProductOnOpenCashRegisterSale(int productId) {
    const CashRegisterSaleSource& s = source();
    // Calling an empty std::function would throw, so the callbacks are tested before saleOpen is
    // asked.
    if (!s.saleOpen || !s.saleProducts || !s.saleOpen())
        return false;
    return s.saleProducts().contains(productId);
}

bool IsCustomerOnOpenCashRegisterSale(int customerCode) {
    const CashRegisterSaleSource& s = source();
    if (!s.saleOpen || !s.saleCustomer || !s.saleOpen())
        return false;
    // A code of 0 or below never matches, even when saleCustomer returns the same number.
    return customerCode > 0 && s.saleCustomer() == customerCode;
}

void SetCashRegisterLinkHooks(CashRegisterLinkHooks h) {
    hooks() = std::move(h);
}

const CashRegisterLinkHooks& CashRegisterLink() {
    return hooks();
}

} // namespace cv
