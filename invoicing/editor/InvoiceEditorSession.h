// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's session: the datasets and lists opened when it is shown, the reset of
// header and lines for each new invoice, the number proposal and the close.
#pragma once

#include <QString>

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceEditorSession {
public:
    explicit InvoiceEditorSession(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void FormShow();
    void openDataSets();
    void fillCombos();
    void ResetForNewInvoice();
    void ResetHeader();
    void ApplyNumberFormats();
    bool ProposeInvoiceNumber(bool showMessages);
    void SetInvoiceCaption(const QString& pattern);
    void UpdateCashRoundingFlag();
    bool FormCloseQuery();
    void FormClose();

private:
    void fillClerkDepartmentAndJob();

    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
