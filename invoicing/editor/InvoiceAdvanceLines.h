// SPDX-License-Identifier: LicenseRef-Corvantis
// The advance deductions of the invoice window: on a final invoice (F4, the "Előleg" button of the
// product field) the advance item chosen in the picker becomes the current line, and the picker no
// longer offers the items this invoice takes.
#pragma once

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceAdvanceLines {
public:
    explicit InvoiceAdvanceLines(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void UpdateAdvanceAction();
    void ReleaseAdvanceItem();
    void actElolegekExecute();
    bool CheckAdvanceWithinRemaining();
    bool AdvanceHasNoStorno();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
