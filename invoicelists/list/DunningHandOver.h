// SPDX-License-Identifier: LicenseRef-Corvantis
// The hand-over of the listed outgoing invoices to the payment-reminder module: the module's input
// table (made by the module in this session) is filled with one row per listed invoice, in one
// transaction of the company connection, from the list's own statement (its filter and its values).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// Gives the number of rows written. Raises on a table name that is not a plain identifier.
int FillDunningInput(DbConnection& connection, const QString& inputTable, const QStringList& listSql,
                     const QVariantMap& listParams);

} // namespace cv
