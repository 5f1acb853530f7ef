// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice editor's way into the invoice print module: one request for the printer, the PDF copy
// or the preview of the invoice the window holds, with the printer scheme chosen in the confirmation.
#pragma once

#include <QString>

namespace cv {

class IInvoicePrintSource;

struct EditorPrintRequest {
    IInvoicePrintSource* source = nullptr;
    bool incoming = false;
    bool stockIssue = false;
    bool corrective = false;
    // Electronic: the electronic copy of the XML export, written into `electronicFile`.
    enum class Output { Printer, Pdf, Preview, Electronic } output = Output::Printer;
    QString electronicFile;
    // The display name of the scheme chosen in the confirmation; empty: the user's invoice scheme.
    QString schemeName;
};

// False when printer output found no printer; throws what the print module refuses.
bool PrintEditedInvoice(const EditorPrintRequest& request);
// A print of the module is running (a second one is not started).
bool InvoicePrintRunning();

} // namespace cv
