// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/DeliveryNoteFromOrders.h"

namespace cv {

namespace {

// Keeps one window function for the whole program in a function-local static, empty until the
// setter replaces it and handed out by const reference.
DeliveryNoteFromOrdersWindow& installed() {
    static DeliveryNoteFromOrdersWindow window;
    return window;
}

} // namespace

void SetDeliveryNoteFromOrdersWindow(DeliveryNoteFromOrdersWindow window) {
    installed() = std::move(window);
}

const DeliveryNoteFromOrdersWindow& DeliveryNoteFromOrdersWindowInstalled() {
    return installed();
}

} // namespace cv
