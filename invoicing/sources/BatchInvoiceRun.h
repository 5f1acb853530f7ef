// SPDX-License-Identifier: LicenseRef-Corvantis
// The batch save of the invoice window: the batch confirmation (TSzamlaKeszitesKotegeltConfirmForm)
// instead of the ordinary one, the stock that must cover every customer, then one invoice per
// customer of the list (BatchInvoicing) with the batch-progress window, each printed after its
// commit when printing was ticked. A failure stops the run; the invoices saved before it stay, and
// the user is told how many were issued.
#pragma once

namespace cv {

class TSzamlaKeszitesForm;
class TSzamlaKeszitesKotegeltConfirmForm;

class BatchInvoiceRun {
public:
    // Called by the window's OK once its own checks passed; the window closes after a run.
    static void Run(TSzamlaKeszitesForm& editor);
    // The batch confirmation of the window (created once and kept).
    static TSzamlaKeszitesKotegeltConfirmForm& ConfirmWindow(TSzamlaKeszitesForm& editor);
};

} // namespace cv
