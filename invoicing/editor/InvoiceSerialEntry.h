// SPDX-License-Identifier: LicenseRef-Corvantis
// The serial numbers of the invoice window's goods: the numbers in stock offered for the line, the
// batch entry that splits a line into one line per number, and the stock check of the numbers.
#pragma once

#include <QStringList>

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceSerialEntry {
public:
    explicit InvoiceSerialEntry(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void LoadSerialNumberList();
    QStringList OfferedSerialNumbers() const;
    void actGyariSzamExecute();
    void SplitLineBySerialNumbers(const QStringList& serials, bool negative);
    void CheckSerialStock();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
