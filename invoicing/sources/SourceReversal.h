// SPDX-License-Identifier: LicenseRef-Corvantis
// What the reversals of an invoice's source documents (the "V" rows of delivery notes, the "I" rows
// of receipts) share inside the save's transaction: the columns a reversal row copies, and the goods
// given back to the warehouses and products.
#pragma once

#include "platform/MessageText.h"

#include <QStringList>
#include <functional>
#include <map>

namespace cv {

class DbConnection;

// The columns of a table as the catalogue holds them, without the ones the statement sets itself.
QStringList TableColumnsExcept(DbConnection& db, const QString& table, const QStringList& without);
// "k.a, k.b" of the columns.
QString PrefixedColumns(const QStringList& columns, const QString& alias);

// RAKKESZ and ARU2 grow by the quantities per (warehouse, product), in (warehouse, product) order as
// every stock statement takes its rows. A (warehouse, product) without a stock row calls `missing`,
// which raises the refusal.
void ReturnStockToWarehouses(DbConnection& db, const std::map<std::pair<int, int>, double>& back,
                             const std::function<void(int warehouse, int product)>& missing);

} // namespace cv
