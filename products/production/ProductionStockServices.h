// SPDX-License-Identifier: LicenseRef-Corvantis
// What the products folder needs of the stock documents, which sit above the products: the voiding
// of stock documents and the serial-number dialog of the production documents, and the product
// list's stock-document editor. The stock folder installs them when its targets are registered;
// until then the spoiling refuses, the serial buttons do nothing and the list's stock movement is
// disabled.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace cv::products {

// How the serial-number dialog collects the numbers of a product.
enum class SerialEntry {
    Free,          // new numbers typed freely, pre-filled from `current`
    FreeEmpty,     // new numbers typed, no pre-fill
    FromStock,     // chosen among the numbers in stock in `warehouse`
    FromStockInto, // the same, pre-filled from `current`
};

struct SerialRequest {
    SerialEntry entry = SerialEntry::Free;
    int product = 0;
    int warehouse = 0;
    int quantity = 0;
    bool negative = false;
    QStringList current;
};

struct ProductionStockServices {
    // Voids the stock documents (their numbers, comma-separated) inside the caller's open
    // transaction: true when every one was voided; false after the user was told why.
    std::function<bool(const QString& numbers)> voidStockDocuments;
    // The serial numbers chosen in the dialog; nothing when it was cancelled.
    std::function<std::optional<QStringList>(QWidget* parent, const SerialRequest& request)> serialNumbers;
    // The product list's stock movement: the stock-document editor of the kind (1 receipt, 2 issue,
    // 3 transfer) with the product on its first line, run modally over `parent` until it closes.
    std::function<void(QWidget* parent, int kind, int product)> stockDocument;
};

ProductionStockServices& StockServices();

} // namespace cv::products
