// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/OrderPrintHook.h"

namespace cv {

// Holds the two print hooks as function-local statics, empty until assigned through the returned
// reference, which serves setting and calling alike.
std::function<void(const OrderPrintRequest&)>& OrderDocumentPrinter() {
    static std::function<void(const OrderPrintRequest&)> printer;
    return printer;
}

std::function<void(const OrderDocument&)>& OrderDocumentPreviewer() {
    static std::function<void(const OrderDocument&)> previewer;
    return previewer;
}

} // namespace cv
