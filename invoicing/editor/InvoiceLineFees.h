// SPDX-License-Identifier: LicenseRef-Corvantis
// The product fees of the invoice window's lines: the current product's fee components become the
// line's group and, with the fee print on, their fee reaches the amounts.
#pragma once

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceLineFees {
public:
    explicit InvoiceLineFees(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void RefreshAllFeeComponents();
    void LoadLineFeeComponents();
    void ComputeLineFee();
    void UpdateFeeButton();
    void btnTetelesKTermekdijClick();
    void ShowFeeComponentDialog();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
