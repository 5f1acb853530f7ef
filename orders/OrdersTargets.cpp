// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrdersTargets.h"

#include "orders/OrderEditorPrinter.h"
#include "orders/editor/OrderEditorTargets.h"
#include "orders/offers/OfferTargets.h"
#include "orders/orderlist/OrderListTargets.h"

namespace cv {

void RegisterOrdersTargets() {
    // The order lists of customer order confirmations and supplier orders.
    RegisterOrderListTargets();

    // The offer list.
    RegisterOfferTargets();

    // The offer and order editor.
    RegisterOrderEditorTargets();
    // Its save prints through the print module.
    InstallOrderEditorPrinter();
}

} // namespace cv
