// SPDX-License-Identifier: LicenseRef-Corvantis
// What the production documents need of the stock documents, which sit above the products: the
// voiding of stock documents and the serial-number dialog. The stock folder installs both when its
// targets are registered; until then the spoiling refuses and the serial buttons do nothing.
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
};

ProductionStockServices& StockServices();

} // namespace cv::products
