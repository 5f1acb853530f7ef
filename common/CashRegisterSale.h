// SPDX-License-Identifier: LicenseRef-Corvantis
// The sale open in the cash-register window, as the product editor and the customer data sheet ask
// about it: a product on an open receipt, or the customer of one, may not be saved. The cash-register
// folder installs the source while its window exists; without one no sale is open.
//
// The shell's hooks of the cash-register link: set up after a company was entered, asked whether a
// receipt is being issued and closed when the program ends. The cash-register folder installs them.
#pragma once

#include <QList>
#include <functional>

namespace cv {

// The product ids of the sale lines in the cash-register window (one per product) and the sale's
// customer, asked only while a sale is open.
struct CashRegisterSaleSource {
    std::function<bool()> saleOpen;
    std::function<QList<int>()> saleProducts;
    std::function<int()> saleCustomer;
};
void SetCashRegisterSaleSource(CashRegisterSaleSource source);
bool IsProductOnOpenCashRegisterSale(int productId);
bool IsCustomerOnOpenCashRegisterSale(int customerCode);

struct CashRegisterLinkHooks {
    std::function<void()> setUp;
    std::function<bool()> receiptInProgress;
    std::function<void()> close;
};
void SetCashRegisterLinkHooks(CashRegisterLinkHooks hooks);
const CashRegisterLinkHooks& CashRegisterLink();

} // namespace cv
