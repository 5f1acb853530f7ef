// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionPrint.h"

#include "products/production/ProductionDocumentPrint.h"

namespace cv::products {

// Keeps one shared printer, initially PrintProductionDocument; callers may replace it through the
// returned reference.
ProductionPrinter& ProductionDocumentPrinter() {
    static ProductionPrinter printer = PrintProductionDocument;
    return printer;
}

} // namespace cv::products
