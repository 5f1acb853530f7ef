// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderEditorPrinter.h"

#include "common/Dialogs.h"
#include "orders/editor/OrderDocument.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "platform/Errors.h"

namespace cv {

namespace {

// The module made here for a print is dropped again; one a list holds stays.
struct DropUnheldModule {
    // Read when the guard is made, so the guard has to come before the first use of the module;
    // later it would find the module it is meant to drop already running.
    bool held = TDMAjanlatNyomt::Running();
    ~DropUnheldModule() {
        if (!held)
            TDMAjanlatNyomt::Free();
    }
};

} // namespace

void InstallOrderEditorPrinter() {
    OrderDocumentPrinter() = [](const OrderPrintRequest& request) {
        const OrderKind kind = request.kind;
        DropUnheldModule drop;
        // The document is already saved: a failed print is told, the save stands.
        try {
            // Zero copies skip the printer, and the PDF can still be made. Both share one try
            // block, so an error while printing also ends the request before the PDF.
            if (request.copies > 0)
                PrintOrderDocument(kind, request.code, OrderPrintTarget::Printer, request.copies);
            if (request.pdf)
                PrintOrderDocument(kind, request.code, OrderPrintTarget::Pdf);
        } catch (const ECorvantis& e) {
            ShowWarning(e.messageText());
        }
    };
    OrderDocumentPreviewer() = [](const OrderDocument& doc) {
        DropUnheldModule drop;
        TDMAjanlatNyomt& module = TDMAjanlatNyomt::Instance();
        // All three layouts are set each time, because a module held by a list may still have
        // another one on.
        module.SetOfferLayout(doc.kind == OrderKind::Offer);
        module.SetConfirmationLayout(doc.kind == OrderKind::Confirmation);
        module.SetSupplierOrderLayout(doc.kind == OrderKind::SupplierOrder);
        module.FromEditor = true;
        module.EditorDocument = &doc;
        // Destroyed before the guard above it, so the module is reset while it still exists. The
        // reset also runs on an error, as the document is borrowed for this call and its pointer
        // must not stay behind.
        struct Clear {
            TDMAjanlatNyomt& m;
            ~Clear() {
                m.FromEditor = false;
                m.EditorDocument = nullptr;
            }
        } clear{module};
        try {
            module.PrintDocument(false);
        } catch (const ECorvantis& e) {
            ShowWarning(e.messageText());
        }
    };
}

} // namespace cv
