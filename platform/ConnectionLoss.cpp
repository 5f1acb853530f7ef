// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionLoss.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace cv {

bool IsConnectionLossState(const QString& sqlState) {
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

bool IsSessionBroken(const QSqlDatabase& db) {
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return false;
    const PGconn* conn = *static_cast<PGconn* const*>(handle.constData());
    return !conn || PQstatus(conn) == CONNECTION_BAD;
}

EDbError WithConnectionState(EDbError error, const QSqlDatabase& db) {
    if (IsConnectionLossState(error.sqlState()) || !IsSessionBroken(db))
        return error;
    return EDbError(error.messageText(), QStringLiteral("08006"), error.nativeText());
}

bool IsConnectionLost(const std::exception& error) {
    const auto* db = dynamic_cast<const EDbError*>(&error);
    return db && IsConnectionLossState(db->sqlState());
}

} // namespace cv
