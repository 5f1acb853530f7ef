// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/ProductOrdersHook.h"

namespace cv {

namespace {
// Keeps one window callback for the whole process; it is empty until one is installed, so test it
// before calling.
ProductOrdersWindow& installed() {
    static ProductOrdersWindow window;
    return window;
}
} // namespace

void SetProductOrdersWindow(ProductOrdersWindow window) {
    installed() = std::move(window);
}

const ProductOrdersWindow& InstalledProductOrdersWindow() {
    return installed();
}

} // namespace cv
