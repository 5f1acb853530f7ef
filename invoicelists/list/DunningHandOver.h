// SPDX-License-Identifier: LicenseRef-Corvantis
// The hand-over of the listed outgoing invoices to the payment-reminder module: the module's input
// table (made by the module in this session) is filled with one row per listed invoice that a
// reminder may name, in one transaction of the company connection, from the list's own statement
// (its filter and its values). A reminder names an invoice that is overdue (its due date before the
// server's today) and unpaid (not settled, something left to pay), neither voided nor a storno nor
// cancelled by one; the other listed invoices are left out and named.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

struct DunningHandOver {
    int written = 0;     // rows written into the input table
    QStringList leftOut; // the listed invoices no reminder may name, in issue order
};

// Raises on a table name that is not a plain identifier.
DunningHandOver FillDunningInput(DbConnection& connection, const QString& inputTable,
                                 const QStringList& listSql, const QVariantMap& listParams);

// The sentence naming the left-out invoices: at most `shown` numbers, then how many more.
QString LeftOutInvoiceList(const QStringList& numbers, int shown = 20);

} // namespace cv
