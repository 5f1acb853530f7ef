// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's buyer (or, on an incoming invoice, supplier): chosen in the browser or by
// its customer code, its address block, prices, payment and language taken into the header.
#pragma once

#include "invoicing/editor/InvoiceHeaderRules.h"

#include <QVariant>

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceCustomerChoice {
public:
    explicit InvoiceCustomerChoice(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void VevoComboButtonClick();
    void DBVevokodExit();
    void ActUjUgyfelExecute();
    // The customer the browser's row stands on becomes the buyer, whole: everything the choice needs
    // is read first (the address, the block, the terms), and only then does the invoice change, so
    // that a choice that stops on the way (a lost connection the user did not restore) leaves the
    // invoice as it was.
    void VevoKivalasztEsemeny(bool chosen);
    void updateCustomerFieldColours(bool overdue);
    void BuildCustomerBlock(int addressRow);
    void ApplyChosenCustomer();
    void VevoBtnClick();
    void ResetBuyerAddress();
    void showCustomerNameFromAddress();
    void TallozSzallitoClick();
    void FillSupplierBlock();

private:
    // The buyer's block of a customer, from the address row given (invalid: from the customer's own
    // data), read before anything of the invoice changes.
    struct BuyerBlock {
        bool fromAddress = false;
        CustomerAddress address;
        CustomerBlock block;
    };
    BuyerBlock readBuyerBlock(int customer, const QVariant& addressRow) const;
    void applyBuyerBlock(int customer, const BuyerBlock& buyer);

    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
