// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrdersTargets.h"

#include "orders/OrderDocumentActions.h"
#include "orders/OrderEditorPrinter.h"
#include "orders/editor/OrderEditorTargets.h"
#include "orders/offers/OfferTargets.h"
#include "orders/orderlist/OrderListTargets.h"
#include "orders/orderlist/TTermekenkentiRendelesekForm.h"
#include "platform/MessageService.h"
#include "products/editor/ProductOrdersHook.h"

namespace cv {

void RegisterOrdersTargets() {
    // The order lists of customer order confirmations and supplier orders.
    RegisterOrderListTargets();
    // The product editor's supplier orders and confirmations of the product.
    SetProductOrdersWindow([](const ProductOrdersRequest& r) {
        TTermekenkentiRendelesekForm window(r.owner);
        window.ShowProduct(r.product, r.productName, r.supplierOrders);
        modalRunner().runModal(window);
    });

    // The offer list.
    RegisterOfferTargets();

    // The offer and order editor.
    RegisterOrderEditorTargets();
    // Its save prints through the print module.
    InstallOrderEditorPrinter();

    // The view and the print of the three documents for the CRM customer sheet.
    RegisterOrderDocumentActions();
}

} // namespace cv
