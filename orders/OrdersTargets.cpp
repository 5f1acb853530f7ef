// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrdersTargets.h"

#include "orders/editor/OrderEditorTargets.h"
#include "orders/orderlist/OrderListTargets.h"
#include "orders/offers/OfferTargets.h"

namespace cv {

void RegisterOrdersTargets() {
    // The order lists of customer order confirmations and supplier orders.
    RegisterOrderListTargets();

    // The offer list.
    RegisterOfferTargets();

    // The offer and order editor.
    RegisterOrderEditorTargets();
}

} // namespace cv
