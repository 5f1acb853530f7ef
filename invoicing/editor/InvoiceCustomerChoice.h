// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's buyer (or, on an incoming invoice, supplier): chosen in the browser or by
// its customer code, its address block, prices, payment and language taken into the header.
#pragma once

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceCustomerChoice {
public:
    explicit InvoiceCustomerChoice(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void VevoComboButtonClick();
    void DBVevokodExit();
    void ActUjUgyfelExecute();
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
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
