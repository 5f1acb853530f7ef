// SPDX-License-Identifier: LicenseRef-Corvantis
// The orders of one product as the product editor shows them: the offers and orders install the
// window that lists the product's supplier orders or customer order confirmations; without it the
// editor's two buttons stay disabled.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cv {

struct ProductOrdersRequest {
    QWidget* owner = nullptr;
    int product = 0;
    QString productName;
    bool supplierOrders = false; // false: the confirmations
    QString caller;              // the calling window's name
};

using ProductOrdersWindow = std::function<void(const ProductOrdersRequest&)>;

void SetProductOrdersWindow(ProductOrdersWindow window);
const ProductOrdersWindow& InstalledProductOrdersWindow();

} // namespace cv
