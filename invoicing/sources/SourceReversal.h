// SPDX-License-Identifier: LicenseRef-Corvantis
// What the reversals of an invoice's source documents (the "V" rows of delivery notes, the "I" rows
// of receipts) share inside the save's transaction: the columns a reversal row copies, and the goods
// given back to the warehouses and products.
#pragma once

#include "platform/MessageText.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <map>

namespace cv {

class DbConnection;

// The columns of a table as the catalogue holds them, in their order, without `without`.
QStringList TableColumnsExcept(DbConnection& db, const QString& table, const QStringList& without);
// The columns each prefixed with the table's alias, comma separated: "k.a, k.b".
QString PrefixedColumns(const QStringList& columns, const QString& alias);

// The reversal pairs of the KONYV rows: each row and its KONYV2 row copied in every column the
// catalogue holds, with the movement code `code`, DATUM the day and the remark `remarkPattern` ("%s"
// the row's BIZONYLATSZAM; MEGJEGYZES cut to its 30 characters, HOSSZUMEGJEGYZES whole). With
// `linkFrom` set each source row is linked to its copy (BIZONYLAT_KAPCSOLAT, linkFrom -> code).
void CopyLedgerPairs(DbConnection& db, const QList<int>& rows, const QString& code, const QDate& day,
                     const QString& remarkPattern, const QString& linkFrom = {});

// RAKKESZ and ARU2 grow by the quantities per (warehouse, product), in (warehouse, product) order as
// every stock statement takes its rows. A (warehouse, product) without a stock row calls `missing`,
// which raises the refusal.
void ReturnStockToWarehouses(DbConnection& db, const std::map<std::pair<int, int>, double>& back,
                             const std::function<void(int warehouse, int product)>& missing);

} // namespace cv
