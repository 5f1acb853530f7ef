// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's number: the caption and the number label follow it, and an invoice fulfilled
// in the previous year may take the previous year's next number instead of this year's.
#pragma once

#include <QString>

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceNumberSwitch {
public:
    explicit InvoiceNumberSwitch(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    QString numberCaptionFormat() const;
    void UpdateNumberDisplay(const QString& format);
    void FejlecTELJESITESChange();
    void ActSzamlaszamValtExecute();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
