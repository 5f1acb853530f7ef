// SPDX-License-Identifier: LicenseRef-Corvantis
// Automatic repricing: the marked price levels (the four net levels with their gross prices, the
// four currency prices) of every product of the product list, each by a percentage or by a fixed
// amount, in one statement and one transaction: other workstations see all new prices or none. A
// marked level's gross is computed again from its new net, for every product of the run.
#pragma once

#include <QString>
#include <array>

namespace cv::products {

struct RepriceGroup {
    bool marked = false;
    double percent = 0; // takes precedence over the amount
    double amount = 0;
};

struct RepriceRequest {
    // 0 to 3 the levels NETTO1..4, 4 to 7 the currency prices VNETTO1..4.
    std::array<RepriceGroup, 8> groups;
    std::array<QString, 8> captions;
    bool anyMarked() const;
};

// The text that describes the changes (the event's remark).
QString RepricingDescription(const RepriceRequest& request);

struct RepriceResult {
    bool done = false;     // committed
    bool repriced = false; // a price of a listed product was changed
    QString description;
};

// Reprices every product of the list statement (its SELECT without ORDER BY); records event 20001.
// A failure rolls back everything and is shown.
RepriceResult RepriceProducts(const QString& listSelect, const RepriceRequest& request);

} // namespace cv::products
