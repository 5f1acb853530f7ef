// SPDX-License-Identifier: LicenseRef-Corvantis
// How many pieces of a finished product the free stock of its components allows in the chosen
// warehouses: per component that is not a service, its free stock (stock less reserved) over its
// quantity per piece, the smallest of these. Nothing is written.
#pragma once

#include <QList>

namespace cv::products {

struct BuildableQuantity {
    bool servicesOnly = true; // no component that is not a service (also: no component)
    double quantity = 0;      // the smallest ratio, with its fraction
};

BuildableQuantity ComputeBuildableQuantity(int productId, const QList<int>& warehouses);

} // namespace cv::products
