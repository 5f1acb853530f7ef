// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice window's loaders of source documents (delivery notes, receipts) share: the window
// marked as loading with the wait cursor while they write its datasets, the steps of the loading
// itself (dates, customer, lines, working stock, the window shown again), and the centred bold line
// of the upper comment that names the documents the invoice was made from.
#pragma once

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <functional>

class QTextEdit;

namespace cv {

class TSzamlaKeszitesForm;

class SourceLoadingScope {
public:
    explicit SourceLoadingScope(TSzamlaKeszitesForm& form);
    ~SourceLoadingScope();
    SourceLoadingScope(const SourceLoadingScope&) = delete;
    SourceLoadingScope& operator=(const SourceLoadingScope&) = delete;

private:
    TSzamlaKeszitesForm& m_form;
};

void AppendSourceNote(QTextEdit& editor, const QString& text);

// A new invoice window for an invoice made from other documents, owned by the main window (the list
// that asked for it may close first); `closed` runs when the window is gone. None while an invoice
// window is open: that one comes to the front.
TSzamlaKeszitesForm* NewSourceInvoiceWindow(std::function<void()> closed);

struct InvoiceLine;

// The loading steps on the window.
class SourceDocumentLoad {
public:
    // The working stock counts the quantities the source documents took out as available.
    static void CountSourceQuantities(TSzamlaKeszitesForm& form,
                                      const QHash<QPair<int, int>, double>& takenOut);
    // Issued and paid today, fulfilled and due on the days given (today when a day is not valid).
    static void WriteDates(TSzamlaKeszitesForm& form, const QDate& performance, const QDate& due);
    // The customer as if chosen in the customer field, with the line discount its price percentage
    // gives; false when the customer browse does not hold it.
    static bool ChooseCustomer(TSzamlaKeszitesForm& form, int customer);
    // The lines are emptied for the documents' lines (the line being written is dropped).
    static void ClearLines(TSzamlaKeszitesForm& form);
    // A written line is booked in the working stock as if it had been entered.
    static void BookLineStock(TSzamlaKeszitesForm& form, const InvoiceLine& line);
    // Totals, the first line current and the controls showing the loaded document.
    static void Finish(TSzamlaKeszitesForm& form);
};

} // namespace cv
