// SPDX-License-Identifier: LicenseRef-Corvantis
// Session temporary tables that a module creates on the host's connection for a caller to fill: the
// name is a prefix followed by a random number below 1000, drawn again while the name is taken. The
// table lives as long as the connection's session; nobody drops it.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// Creates "<prefix><n>" with the column list (the text between the parentheses of CREATE TABLE) and
// gives its name. Each attempt that fails (the name is taken) draws another number; inside a
// transaction of the host a failed attempt is undone to a savepoint, so the host's work goes on.
// After `attempts` failures the last database error goes to the caller.
QString CreateModuleTempTable(DbConnection& connection, const QString& prefix, const QString& columns,
                              int attempts = 100);

} // namespace cv
