// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderEditorPrinter.h"

#include "common/Dialogs.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "platform/Errors.h"

namespace cv {

void InstallOrderEditorPrinter() {
    OrderDocumentPrinter() = [](const OrderPrintRequest& request) {
        const OrderKind kind = request.kind;
        // The module made here for the print is dropped again; one a list holds stays.
        const bool held = TDMAjanlatNyomt::Running();
        struct Drop {
            bool held;
            ~Drop() {
                if (!held)
                    TDMAjanlatNyomt::Free();
            }
        } drop{held};
        // The document is already saved: a failed print is told, the save stands.
        try {
            if (request.copies > 0)
                PrintOrderDocument(kind, request.code, OrderPrintTarget::Printer, request.copies);
            if (request.pdf)
                PrintOrderDocument(kind, request.code, OrderPrintTarget::Pdf);
        } catch (const ECorvantis& e) {
            ShowWarning(e.messageText());
        }
    };
}

} // namespace cv
