// SPDX-License-Identifier: LicenseRef-Corvantis
// The product list's statement: the columns of the list over ARU1 A1, ARU2 A2 and ARU3 A3, the
// price-list join when the criteria name a price list, the criteria's conditions and the order. The
// list dataset reads it a page at a time; sorts and filters run on the server. The stock-value
// totals of the whole list come from one aggregate over the same statement.
#pragma once

#include "products/list/ProductCriteria.h"

#include <QStringList>
#include <array>

namespace cv {
class DbConnection;
}

namespace cv::products {

struct ProductListStatement {
    QStringList sql;         // the ORDER BY on the last line
    QStringList description; // the filter's description, finished
    bool withPriceList = false;
};

// Sort columns of the list: "Kod", "Megnevezes", "Arukod", "Cikkszam", "Mennyiseg" (largest stock
// first); empty: the product id.
ProductListStatement BuildProductListStatement(const TAruSzuroAdatok& criteria, const QString& sortColumn,
                                               int grossDecimals);
// The ORDER BY expression for a sort column.
QString ProductListOrderBy(const QString& sortColumn);
// The statement without its ORDER BY line: what repricing and totals run over.
QString ProductListSelect(const QStringList& sql);
// The four stock values (quantity × level net price) summed over the whole list.
std::array<double, 4> ProductListStockValueTotals(const QStringList& sql);
std::array<double, 4> ProductListStockValueTotals(const QStringList& sql, DbConnection& db);

// The component list of the print: the components of the finished products the condition on
// ak.KESZTERMEKKOD chooses, with the finished product's and the component's id, code and name, the
// quantity and the warehouse name (the parameter :nincs where none is given), ordered by finished
// product and component.
QStringList ComponentListStatement(const QString& finishedProductCondition);
// The condition for every recipe or manufactured product of the list.
QString FinishedProductsOfList(const QStringList& listSql);

} // namespace cv::products
