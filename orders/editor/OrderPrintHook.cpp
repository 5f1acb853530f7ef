// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/OrderPrintHook.h"

namespace cv {

std::function<void(const OrderPrintRequest&)>& OrderDocumentPrinter() {
    static std::function<void(const OrderPrintRequest&)> printer;
    return printer;
}

} // namespace cv
