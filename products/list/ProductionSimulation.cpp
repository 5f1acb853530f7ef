// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/ProductionSimulation.h"

#include "common/Lookups.h"
#include "common/Stock.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

namespace cv::products {

// Walks the recipe of a finished product, sums the available stock of each non-service component
// over the warehouses and keeps the lowest ratio. An empty warehouse list gives 0 for such
// components.
BuildableQuantity ComputeBuildableQuantity(int productId, const QList<int>& warehouses) {
    BuildableQuantity result;
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT alkatreszkod, mennyiseg FROM alkatreszek WHERE kesztermekkod = ? ORDER BY alkatreszkod"),
        {productId});
    bool first = true;
    while (q.next()) {
        const int component = q.value(0).toInt();
        const double perPiece = q.value(1).toDouble();
        if (IsServiceProduct(component))
            continue;
        result.servicesOnly = false;
        double free = 0;
        for (int warehouse : warehouses)
            free += GetAvailableQuantity(component, warehouse, true, false);
        // A zero or negative recipe quantity counts as ratio 0, which avoids the division and
        // brings the whole result down to 0.
        const double ratio = perPiece > 0 ? free / perPiece : 0;
        // The first ratio is taken as it is, because the minimum with the initial 0 would stay 0.
        // Ratios 10 / 4 and 6 / 3 give 2.5, then 2.
        result.quantity = first ? ratio : std::min(result.quantity, ratio);
        first = false;
    }
    return result;
}

} // namespace cv::products
