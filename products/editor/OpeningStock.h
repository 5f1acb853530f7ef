// SPDX-License-Identifier: LicenseRef-Corvantis
// The opening stock of a new product: a stock receipt ('B') with one item row, its texts, the first
// stock balance row, the serial number, and the product's stock, balance quantity and value and
// purchase price, all in one transaction of their own after the product's save. A failed receipt
// leaves the saved product without stock; the user records it later with a stock receipt.
#pragma once

#include <QString>

namespace cv::products {

// The values of the opening-stock dialog.
struct OpeningStockValues {
    int warehouse = 0;
    double quantity = 0;
    double unitPrice = 0;
    double net = 0;
    double gross = 0;
    double otherCost = 0;
    QString currencyName;
    QString serialNumber;
    bool serialNumberShown = false;
    QString remark;
    int department = 0;
    int job = 0;
};

// The product as the receipt names it.
struct OpeningStockProduct {
    int id = 0;
    QString name;
    QString unit;
    QString vatCode;
    double vatRate = 0;
    QString customsCode;
    // The price calculation of the prices tab: on, with a margin other than 0, reprices the product.
    bool priceCalculation = false;
    double margin = 0;
};

// Records the receipt; false after the warning of a failure (nothing of the receipt remains).
// Records event 10008 with the document number and reprices from the margin when asked to.
bool SaveOpeningStock(const OpeningStockProduct& product, const OpeningStockValues& values);

} // namespace cv::products
