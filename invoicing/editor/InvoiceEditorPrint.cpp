// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceEditorPrint.h"

#include "invoiceprint/TDMSzamlaNyomt.h"
#include "platform/BuildConstants.h"
#include "printing/schemes/PrinterSchemes.h"

namespace cv {

// Passes one print request of the invoice editor to the shared print module, whose public fields
// act as the call's parameters: they are filled from the request, the printer scheme is looked up,
// and PrintInvoice then works from them. The module's Printing flag guards the entry, so a request
// made during a running print changes none of these fields and reports true, which keeps the
// caller's no-printer warning away.
bool InvoicePrintRunning() {
    return TDMSzamlaNyomt::Instance().Printing;
}

bool PrintEditedInvoice(const EditorPrintRequest& request) {
    TDMSzamlaNyomt& module = TDMSzamlaNyomt::Instance();
    if (module.Printing)
        return true;
    module.PrintFromEditor = true;
    module.PrintFromList = false;
    module.PrintFromReceiptInvoice = false;
    module.IncomingInvoice = request.incoming;
    module.WithStockReceipt = request.stockIssue;
    module.StornoOrCorrective = request.corrective;
    module.PrintImage = true;
    module.PdfCopy = request.output == EditorPrintRequest::Output::Pdf;
    module.ElectronicCopy = request.output == EditorPrintRequest::Output::Electronic;
    module.ElectronicFileName = request.electronicFile;
    module.Decimals.reset();
    module.Source = request.source;
    // The chosen scheme; a printer no longer installed prints to the default one.
    module.PrinterScheme = TNyomtatoSema();
    if (!request.schemeName.isEmpty()) {
        const QString program = build::ProgramIdentifier();
        const QString key = ReadPrinterSchemeName(program, request.schemeName);
        if (!key.isEmpty()) {
            module.PrinterScheme = ReadPrinterScheme(program, key);
            QStringList printers;
            ListPrinterNames(printers);
            if (!printers.contains(module.PrinterScheme.PrinterName, Qt::CaseInsensitive))
                module.PrinterScheme.PrinterName = QStringLiteral("Default");
        }
    }
    // Clears the borrowed source pointer, the output switches and the file name on each way out,
    // also when PrintInvoice throws, so the next user of the module does not start with this
    // request's values.
    struct Release {
        TDMSzamlaNyomt& m;
        ~Release() {
            m.Source = nullptr;
            m.PrintFromEditor = false;
            m.PdfCopy = false;
            m.ElectronicCopy = false;
            m.ElectronicFileName.clear();
        }
    } release{module};
    return module.PrintInvoice(request.output != EditorPrintRequest::Output::Preview);
}

} // namespace cv
