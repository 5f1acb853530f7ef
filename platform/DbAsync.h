// SPDX-License-Identifier: LicenseRef-Corvantis
// Long statements that keep the window responsive: the statement goes to the server over the
// connection's own libpq session, and window events are handled while it runs, on the one user
// interface thread. When the caller says stop, the server is asked to cancel it.
#pragma once

#include "platform/DbConnection.h"

#include <QStringList>
#include <functional>

struct pg_conn;
struct pg_result;

namespace cv {

// The libpq session under an open connection, free for a statement, or nullptr.
pg_conn* LibpqConnection(DbConnection& connection);
// Whether the server holds a transaction open on the connection, also one begun by plain SQL.
bool ServerInTransaction(DbConnection& connection);
// The failure a libpq result (or, without one, the session) reports.
EDbError LibpqError(const pg_result* result, pg_conn* connection);

// Runs one statement whose parameters are written $1, $2, ... and bound as texts, in one round trip
// to the server, and returns the first row's values as texts (a null value as a null text; no row,
// an empty list). Raises EDbError.
QStringList ExecParamsRow(DbConnection& connection, const QString& sql, const QStringList& params);

// A statement with named values (":name") planned for the values it carries every time: it is never
// prepared, so that the server never runs it on a plan made for other values (a list whose typed
// filter decides between an index and a scan). One round trip, as DbConnection::execNamed. Raises
// EDbError.
QSqlQuery ExecNamedForValues(DbConnection& connection, const QString& sql, const QVariantMap& params);

// Runs one statement whose parameters are written $1, $2, ... and bound as texts (the statement
// casts them). Window events are handled while it runs; as soon as keepGoing() is false the
// statement is cancelled. Returns false when it was cancelled, true when it ran through. Raises
// EDbError on a failure of the statement.
bool ExecAsync(DbConnection& connection, const QString& sql, const QStringList& params,
               const std::function<bool()>& keepGoing);

// Runs a text of several statements (a script) as one request: outside a transaction the server runs
// them as one, all or nothing, unless the text itself commits. No values are bound. Window events are
// handled and keepGoing() honoured as by ExecAsync. Returns false when it was cancelled. Raises
// EDbError on the first failing statement.
bool ExecScriptAsync(DbConnection& connection, const QString& script, const std::function<bool()>& keepGoing);

} // namespace cv
