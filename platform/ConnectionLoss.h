// SPDX-License-Identifier: LicenseRef-Corvantis
// Whether a failure means that the connection to the server is gone. Decided by the state libpq
// keeps of the session and by the SQLSTATE, never by the wording of a message, which follows the
// client's and the server's languages.
#pragma once

#include "platform/Errors.h"

class QSqlDatabase;

namespace cv {

// Class 08 (connection exception) and the server ending the session: 57P01 (administrator
// shutdown), 57P02 (crash shutdown), 57P03 (cannot connect now).
bool IsConnectionLossState(const QString& sqlState);
// libpq reports the session under the Qt connection as broken (or there is none while Qt thinks
// the connection is open).
bool IsSessionBroken(const QSqlDatabase& db);
// A failure of a statement on `db`: when libpq says the session broke and the error carries no
// SQLSTATE of a lost connection (libpq gives none when the server went away), it gets 08006.
EDbError WithConnectionState(EDbError error, const QSqlDatabase& db);
// The exception is a database error of a lost connection.
bool IsConnectionLost(const std::exception& error);

} // namespace cv
