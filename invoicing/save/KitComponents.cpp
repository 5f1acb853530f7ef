// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/KitComponents.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv {

KitComponent ReadKitComponent(const QSqlQuery& row) {
    KitComponent c;
    c.id = row.value(1).toInt();
    c.perUnit = row.value(2).toDouble();
    c.service = row.value(3).toInt() != 0;
    c.name = row.value(4).toString();
    c.unit = row.value(5).toString();
    c.customsCode = row.value(6).toString();
    c.vatCode = row.value(7).toString();
    c.vatRate = row.value(8).toDouble();
    return c;
}

} // namespace cv
