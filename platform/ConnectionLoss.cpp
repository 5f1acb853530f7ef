// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionLoss.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace cv {

bool IsConnectionLossState(const QString& sqlState) {
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03") ||
           sqlState == QLatin1String("25P03");
}

bool IsLibpqSessionLost(const pg_conn* conn) {
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return true;
    const int fd = PQsocket(conn);
    if (fd < 0)
        return true;
    pollfd line{fd, short(POLLIN | POLLRDHUP), 0};
    if (::poll(&line, 1, 0) <= 0)
        return false;
    if (line.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL))
        return true;
    // Readable: an end of the stream or a failed line shows on a look without taking anything.
    char byte = 0;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

QString FailureState(const pg_result* result, const pg_conn* conn) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state && *state)
        return QString::fromLatin1(state);
    return IsLibpqSessionLost(conn) ? QStringLiteral("08006") : QStringLiteral("XX000");
}

pg_conn* LibpqSessionOf(const QSqlDatabase& db) {
    const QVariant handle = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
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

namespace {

std::function<bool(const std::exception&)>& reconnection() {
    static std::function<bool(const std::exception&)> installed;
    return installed;
}

bool g_declined = false;

} // namespace

void SetReconnectionAfterLoss(std::function<bool(const std::exception& error)> reconnect) {
    reconnection() = std::move(reconnect);
}

bool ReconnectAfterLoss(const std::exception& error) {
    if (!reconnection())
        return false;
    const bool back = reconnection()(error);
    g_declined = !back;
    return back;
}

bool HasReconnectionAfterLoss() {
    return bool(reconnection());
}

bool TakeDeclinedReconnection() {
    return std::exchange(g_declined, false);
}

} // namespace cv
