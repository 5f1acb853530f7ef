// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log module's routines on the database: the logins of the module's own connections, the
// catalogue probes, the company log table and the right check. Names composed into
// SQL are checked plain identifiers; values are bound.
#pragma once

#include "modules/journal/TKonfig.h"
#include "platform/DbConnection.h"

#include <QUuid>
#include <memory>

namespace journal {

// The workstation's name; "NOTAVAIL" when it cannot be read.
QString GetLocalComputerName();
// The shared password of the ordinary-user login: the machine value "Üresjelszó" of the program's
// key, else the deployment's default (the machine value "Alapértelmezett üresjelszó" of the
// Gatekeeper key), else empty.
QString ReadSharedUserPassword(const QString& programId);
// The installation's server roles (lower case, as the server folds them).
QString UserLogin(const QString& dbid);
QString AdminLogin(const QString& dbid);
// A connection of the module's own to the system schema: the administrator's login with the
// administrator's password, or the ordinary-user login with the shared password. Not opened.
std::unique_ptr<cv::DbConnection> OwnConnection(const TKonfig& konfig, bool administrator);

// "<schema>.<table>"; raises EDbError when a name is not a plain identifier.
QString Qualified(const QString& schema, const QString& table);

// Catalogue probes in a schema (the connection's own when empty).
bool TableExistsIn(const QString& name, const QString& schema, cv::DbConnection& connection);
bool ViewExistsIn(const QString& name, const QString& schema, cv::DbConnection& connection);
bool FunctionExistsIn(const QString& name, const QString& schema, cv::DbConnection& connection);
bool ColumnExistsIn(const QString& table, const QString& column, const QString& schema,
                    cv::DbConnection& connection);
qint64 CountTableRows(const QString& table, const QString& schema, cv::DbConnection& connection);

// Creates ENAPLO in a company-year schema of the installation when it has none, through the system
// schema's function, which lets ordinary users have the table made without any right to make tables.
void EnsureCompanyLogTable(cv::DbConnection& connection, const QString& rendszerDb, const QString& schema);

// The right is granted unless the schema's ENGEDELYEK holds a denial row for the user.
bool UserHasRightIn(cv::DbConnection& connection, const QString& schema, const QUuid& userId,
                    const QString& right);

} // namespace journal
