// SPDX-License-Identifier: LicenseRef-Corvantis
// The serial numbers in stock: one row per GYARISZAM row of a product and warehouse that exist and
// whose quantity is not 0 (a serial sold or issued keeps its row at 0), with the product's code, name,
// article number, unit and group names; the filter's criteria as conditions with every user value a
// bound parameter, the description lines for the list printer, and the total quantity of the whole
// list from one aggregate.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

struct SerialsInStockCriteria {
    QDate PostingDateFrom;
    QDate PostingDateTo;
    QString ProductCodePrefix;
    QString ArticleNumberPrefix;
    QString NamePrefix;
    QString SerialNumberPrefix;
    QString UnitPrefix;
    QString TariffNumberPrefix;
    QString RemarkWords;
    QString VatCode;
    QString VatName;
    int PriceListKod = 0;
    QString PriceListName;
    int ComponentKod = 0;
    QString ComponentName;
    QString DomesticSalesAccountFrom, DomesticSalesAccountTo;
    QString ForeignSalesAccountFrom, ForeignSalesAccountTo;
    QString PurchaseAccountFrom, PurchaseAccountTo;
    TSzuresCsoportArray ProductGroups;
    TSzuresCsoportList Warehouses;
};

class SerialsInStockQuery {
public:
    // Empties every criterion; the warehouse and group lists keep their items, none ticked.
    static void Reset(SerialsInStockCriteria& criteria);
    // The list's SQL and parameters, sorted by the list field `sortField` (a column of the list; by
    // name when empty or unknown). `empty` gives the columns without rows.
    static QString Sql(const SerialsInStockCriteria& criteria, const QString& sortField, bool empty,
                       QVariantMap& params, QStringList* description = nullptr);
    static double TotalQuantity(DbConnection& connection, const SerialsInStockCriteria& criteria);
    // The list's columns, in the order of the table.
    static const QStringList& Fields();
};

} // namespace cv
