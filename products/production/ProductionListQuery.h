// SPDX-License-Identifier: LicenseRef-Corvantis
// The production document list: the kept filter of its filter dialog, the statement with the
// filter's conditions as bound parameters and its description lines, the order by a sort caption
// (the document id last, so that pages neither overlap nor miss rows), the footer sums from one
// aggregate, and the product-label counts of the listed documents.
#pragma once

#include "common/ListFilters.h"
#include "products/production/ProductionDocument.h"

#include <QDate>
#include <QVariantMap>

namespace cv::products {

struct ProductionFilter {
    ProductionKind kind = ProductionKind::Production;
    bool normal = true;
    bool spoiled = true;
    int product = 0; // ARU1.KOD of a browsed finished product
    QString code;    // else a code prefix
    QString name;    // else a name prefix
    int department = 0;
    QString departmentName;
    int job = 0;
    QString jobName;
    QDate from;
    QDate to;
    int warehouse = 0;
    QString warehouseName;
    TSzuresCsoportList groups;
    // Everything but the kind back to its default; the groups reloaded unticked.
    void Reset();
    void ReloadGroups();
};
// The filter kept for the rest of the run.
ProductionFilter& KeptProductionFilter();

struct ProductionListStatement {
    QStringList sql; // the ORDER BY on the last line
    QVariantMap params;
    QStringList description;
    bool filtered = false;
};

// The sort captions in the order of the sort combo: "rvBizonylatszam", "rvMennyiseg", "rvZarodatum",
// "rvCelraktar", "rvTermekkod", "rvMegnevezes", "rvBizCsoport", "rvReszlegszam", "rvMunkaszam",
// "rvOnkoltseg".
QStringList ProductionSortKeys();
QString ProductionListOrderBy(const QString& sortKey);
ProductionListStatement BuildProductionListStatement(const ProductionFilter& filter, const QString& sortKey);

struct ProductionListSums {
    double quantity = 0;
    double cost = 0;
};
ProductionListSums SumProductionList(const ProductionListStatement& statement);

// Labels per product: a production document gives its finished product the whole part of its
// quantity, a dismantling document each component the whole part of its line quantity.
struct LabelCount {
    int product = 0;
    int count = 0;
    bool operator==(const LabelCount&) const = default;
};
QList<LabelCount> ProductionLabelCounts(const ProductionListStatement& statement);

} // namespace cv::products
