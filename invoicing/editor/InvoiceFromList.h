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

class InvoiceFromList {
public:
    static void Fill(TSzamlaKeszitesForm& editor, const QString& invoiceNumber);
};

} // namespace cv
