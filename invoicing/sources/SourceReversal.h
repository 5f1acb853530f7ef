// SPDX-License-Identifier: LicenseRef-Corvantis
// What the reversals of an invoice's source documents (the "V" rows of delivery notes, the "I" rows
// of receipts) share inside the save's transaction: the source documents locked and marked, the
// columns a reversal row copies, and the goods given back to the warehouses and products.
#pragma once

#include "platform/MessageText.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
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

// A source document changed by another workstation meanwhile: the save ends with the message.
[[noreturn]] void RefuseChangedSource(const MessageText& message);

// Locks the source documents (the rows of `table` by SORSZAM) until the commit, refusing with
// `voided` when one is voided or gone and with `invoiced` when its `invoiceColumn` names an invoice.
// The table and the column are the caller's own names, never typed ones.
void LockSourceDocuments(DbConnection& db, const QString& table, const QString& invoiceColumn,
                         const QList<int>& numbers, const MessageText& voided, const MessageText& invoiced);
// Marks the source documents with the invoice: `update` is the UPDATE ... RETURNING statement that
// takes only the documents still free; fewer rows than `expected` refuse with `invoiced`.
void MarkSourcesInvoiced(DbConnection& db, const QString& update, const QVariantList& params,
                         qsizetype expected, const MessageText& invoiced);

// RAKKESZ and ARU2 grow by the quantities per (warehouse, product), in (warehouse, product) order; a
// pair without a stock row calls `missing`, which raises the refusal.
void ReturnStockToWarehouses(DbConnection& db, const std::map<std::pair<int, int>, double>& back,
                             const std::function<void(int warehouse, int product)>& missing);

// A reversed source line as the stock takes it back.
struct ReturnedLine {
    int product = 0;
    QString productCode;
    int warehouse = 0;
    double quantity = 0;
    QString serialNumber;
    bool movesStock = false; // goods, neither a service nor a kit
};
// The goods of the lines go back: RAKKESZ and ARU2 grow by the quantities per (warehouse, product), in
// (warehouse, product) order as every stock statement takes its rows, and with serial numbers handled
// the lines' serial numbers get their units back. A (warehouse, product) without a stock row refuses
// with `missingStock` (warehouse, product code).
void GiveBackSourceLines(
    DbConnection& db, const QList<ReturnedLine>& lines, bool serialNumbersHandled,
    const std::function<MessageText(int warehouse, const QString& productCode)>& missingStock);

} // namespace cv
