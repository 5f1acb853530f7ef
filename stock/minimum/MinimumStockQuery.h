// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the minimum-stock list: the goods whose total stock (ARU2.MENNYISEG) is below
// their minimum quantity, with the shortfall, narrowed by the product filter's criteria, and the
// description of the filter for the list printer.
#pragma once

#include "common/ListFilters.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

// The criteria of the shared product filter that the list reads (TAruSzuroAdatok's).
struct MinimumStockCriteria {
    QString productCode;   // a LIKE pattern of the user's wildcards, no wildcard added
    QString articleNumber; // beginnings
    QString name;
    QString vatCode;
    QString vatName;
    QString unit;
    int componentKey = 0;
    QString componentName;
    QString customsCode;
    QString domesticFrom, domesticTo, foreignFrom, foreignTo, purchaseFrom, purchaseTo;
    QString remarkWords;
    TSzuresCsoportArray groups;
};

class MinimumStockQuery {
public:
    // `order` is one of AruKod, Megnevezes, Mennyiseg, Minmennyiseg, Kulon, Mee.
    static QStringList Sql(const MinimumStockCriteria& criteria, const QString& order, QVariantMap& params,
                           QStringList* description = nullptr);
};

} // namespace cv
