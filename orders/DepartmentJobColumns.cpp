// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/DepartmentJobColumns.h"

namespace cv {

namespace {

QString nameOf(const QString& table, const QString& key, const QString& name, const QString& code,
               int language) {
    const QString column =
        language <= 1 ? name : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(name).arg(language);
    // A subquery: the code lists have no key of their own, so a join could repeat a document's row.
    return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4 LIMIT 1)").arg(column, table, key, code);
}

} // namespace

QString DepartmentJobNameColumns(const QString& department, const QString& job, int language) {
    return nameOf(QStringLiteral("reszleg"), QStringLiteral("reszkod"), QStringLiteral("resznev"), department,
                  language) +
           QStringLiteral(" AS ReszlegszamLU, ") +
           nameOf(QStringLiteral("munkaszam"), QStringLiteral("munkod"), QStringLiteral("munmegnev"), job,
                  language) +
           QStringLiteral(" AS MunkaszamLU");
}

} // namespace cv
