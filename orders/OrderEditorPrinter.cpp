// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderEditorPrinter.h"

#include "common/Dialogs.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "platform/Errors.h"

namespace cv {

namespace {

OrderDocumentKind documentKind(OrderKind kind) {
    switch (kind) {
    case OrderKind::Offer:
        return OrderDocumentKind::Offer;
    case OrderKind::Confirmation:
        return OrderDocumentKind::Confirmation;
    case OrderKind::SupplierOrder:
        break;
    }
    return OrderDocumentKind::SupplierOrder;
}

} // namespace

void InstallOrderEditorPrinter() {
    OrderDocumentPrinter() = [](const OrderPrintRequest& request) {
        const OrderDocumentKind kind = documentKind(request.kind);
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
