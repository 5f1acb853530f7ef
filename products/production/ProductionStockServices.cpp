// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionStockServices.h"

namespace cv::products {

// Hands out one process-wide set of stock-document hooks, built on first call.
ProductionStockServices& StockServices() {
    static ProductionStockServices services;
    return services;
}

} // namespace cv::products
