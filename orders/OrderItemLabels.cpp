// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderItemLabels.h"

#include "common/DataModule.h"
#include "common/SqlDataSet.h"
#include "products/labels/TAruEtikettForm.h"

namespace cv {

// Turns the item rows of the listed documents into a label count per product and opens the label
// window on that query, with the caller's parameters bound.
QStringList OrderItemLabelsSql(OrderKind kind, const QString& documents) {
    // Each row is truncated before the sum, so quantities 2.7 and 1.5 of one product give 2 + 1 =
    // 3 labels, not 4.
    return {
        QStringLiteral("SELECT k.arukod AS kod, sum(CAST(trunc(k.mennyiseg) AS int)) AS etikettpeldanyszam"),
        QStringLiteral("FROM konyv k"),
        QStringLiteral("WHERE k.mozgaskod = '%1' AND k.bizonylatszam IN (").arg(OrderMovementCode(kind)) +
            documents + QLatin1Char(')'),
        QStringLiteral("GROUP BY k.arukod ORDER BY k.arukod")};
}

void OpenOrderItemLabels(const QStringList& sql, const QVariantMap& params) {
    SqlDataSet labels(QStringLiteral("AruetikettQ"), &DataModule().CompanyConnection());
    labels.sql = sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        labels.setParam(it.key(), it.value());
    labels.open();
    OpenProductLabels(&labels);
}

} // namespace cv
