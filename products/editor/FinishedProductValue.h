// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock value of a recipe product computed from its components: the quantity that the free
// stock of the components allows, valued by the company's stock-valuation method, and the value of
// one unit. The amounts are not rounded.
#pragma once

#include "products/editor/ProductRecord.h"

#include <QString>

namespace cv::products {

struct FinishedProductValue {
    QString caption; // the box caption by the valuation method
    double net = 0;
    double gross = 0;
    double averageNet = 0;
    double averageGross = 0;
};

FinishedProductValue ComputeFinishedProductValue(const QList<ProductComponent>& components, double vatRate);

} // namespace cv::products
