// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window filled from cash-register receipts (FillFromReceipts). The receipt windows give
// the window the checked choice (InvoiceFromReceipts) before showing it; when the window is shown for
// its new document Load fills the header from the first receipt (dates, payment mode, department, job,
// the customer as if chosen), names the receipts in the upper comment, writes one line per visible
// "P" line with the customer's line discount, and counts the receipts' quantities as available in the
// working stock. AttachToSave adds the receipts' steps to the save (ReceiptInvoiceSave).
#pragma once

#include "invoicing/sources/ReceiptSource.h"

namespace cv {

class TSzamlaKeszitesForm;
struct InvoiceDocument;

class ReceiptEditorSource {
public:
    explicit ReceiptEditorSource(const ReceiptChoice& choice)
        : Choice(choice) {}

    ReceiptChoice Choice;
    // The quantity the receipts took out per warehouse and product (RxMPBlokkSegedRakkesz).
    QHash<QPair<int, int>, double> TakenOut;

    void Load(TSzamlaKeszitesForm& form);
    void AttachToSave(const TSzamlaKeszitesForm& form, InvoiceDocument& doc) const;

private:
    void loadHeader(TSzamlaKeszitesForm& form, const ReceiptLoad& load);
    void loadLines(TSzamlaKeszitesForm& form, const ReceiptLoad& load);
};

} // namespace cv
