// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/KitComponents.h"

#include "common/TextHelpers.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv {

// Copies a statement's current row into a KitComponent by column position, so the query must
// already stand on a record and keep columns 1 to 8 in this order.
KitComponent ReadKitComponent(const QSqlQuery& row) {
    KitComponent c;
    c.id = row.value(1).toInt();
    c.perUnit = VariantToFloat(row.value(2));
    c.service = row.value(3).toInt() != 0;
    c.name = row.value(4).toString();
    c.unit = row.value(5).toString();
    c.customsCode = row.value(6).toString();
    c.vatCode = row.value(7).toString();
    c.vatRate = VariantToFloat(row.value(8));
    return c;
}

} // namespace cv
