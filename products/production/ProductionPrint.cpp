// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionPrint.h"

namespace cv::products {

ProductionPrinter& ProductionDocumentPrinter() {
    static ProductionPrinter printer;
    return printer;
}

} // namespace cv::products
