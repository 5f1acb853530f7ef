// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window filled from a stored outgoing invoice chosen in the invoice list: a new document
// made from it, or its corrective invoice (Kind.Corrective). The header and the lines are copied by
// CopyInvoiceToEditor; a corrective invoice's lines are the corrected lines negated, each pointing at
// its source line (Sablonszam), so that the lines the user adds make the difference. The issue date
// is today, the due date follows the payment mode; a corrective invoice keeps the fulfilment date of
// the corrected invoice, a copy takes today's. The number stays the one the window proposed.
#pragma once

#include <QString>

namespace cv {

class TSzamlaKeszitesForm;

// The one-time notice about changing the payment mode of a storno or corrective invoice while the
// general-ledger link is on; true for OK (and at once without the link, or once the user ticked
// "Ne jelenjen meg többet ez a figyelmeztetés").
bool ShowStornoPaymentModeNotice();

class InvoiceFromList {
public:
    static void Fill(TSzamlaKeszitesForm& editor, const QString& invoiceNumber);
    // Before a corrective invoice is saved with another payment mode than the corrected invoice's:
    // the notice, whose Cancel keeps the window open. True for any other document.
    static bool PaymentModeChangeAgreed(const TSzamlaKeszitesForm& editor);
};

} // namespace cv
