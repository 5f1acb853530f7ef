// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionLoss.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>
#include <utility>

namespace cv {

// Decides whether a database failure means a lost connection, and keeps the program-wide state of
// reconnecting. FailureState and WithConnectionState put a SQLSTATE on a failure, IsConnectionLost
// reads it back, and ReconnectAfterLoss hands the error to the installed callback. The callback,
// the declined flag, the round counters and the list of saves are globals, which the two guard
// classes change in their constructors and destructors.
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
    // POLLRDHUP has to be asked for; POLLHUP, POLLERR and POLLNVAL are reported unasked.
    pollfd line{fd, short(POLLIN | POLLRDHUP), 0};
    // The zero timeout keeps this from waiting. A quiet line counts as a live session, and so does
    // a poll that itself fails.
    if (::poll(&line, 1, 0) <= 0)
        return false;
    if (line.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL))
        return true;
    // Readable: an end of the stream or a failed line shows on a look without taking anything.
    char byte = 0;
    // Peeking leaves the byte for libpq to read. 0 is the end of the stream; EAGAIN, EWOULDBLOCK
    // and EINTR say nothing about the line, so they are not a loss.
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
    // The type name is checked before the cast, since another driver's handle would be read as a
    // PGconn pointer.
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
    // A state that already means a loss is kept. On a broken session any other state gives way to
    // 08006, while both texts stay.
    if (IsConnectionLossState(error.sqlState()) || !IsSessionBroken(db))
        return error;
    return EDbError(error.messageText(), QStringLiteral("08006"), error.nativeText());
}

bool IsConnectionLost(const std::exception& error) {
    // The cast also matches derived classes, so an ELostConnectionAnswered with a loss state
    // counts as lost here; IsAnsweredLoss tells it apart.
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
    // Asked already (declined), or being asked now: no second question for the same loss.
    if (IsAnsweredLoss(error)) {
        g_declined = true;
        return false;
    }
    // This leaves the declined flag alone, as nobody was asked. The function opens no round
    // itself: the check works only while a ReconnectionRound object lives during the question.
    if (ReconnectionRound::Open())
        return false;
    const bool back = reconnection()(error);
    g_declined = !back;
    return back;
}

bool IsAnsweredLoss(const std::exception& error) {
    return dynamic_cast<const ELostConnectionAnswered*>(&error) != nullptr;
}

bool IsWorkNotResumed(const std::exception& error) {
    return dynamic_cast<const ELostWorkNotResumed*>(&error) != nullptr;
}

namespace {
// A count, not a flag, so that nested rounds stay open until the last one is destroyed.
int g_roundsOpen = 0;
quint64 g_roundsDone = 0;
} // namespace

ReconnectionRound::ReconnectionRound() {
    ++g_roundsOpen;
}

ReconnectionRound::~ReconnectionRound() {
    --g_roundsOpen;
}

void ReconnectionRound::succeeded() {
    ++g_roundsDone;
}

bool ReconnectionRound::Open() {
    return g_roundsOpen > 0;
}

namespace {
// A connection appears once for each save under way on it, and a destructor removes one entry, so
// an inner save's end does not unmark the outer one. The pointers are only compared.
QList<const void*> g_saving;
} // namespace

SaveOnConnection::SaveOnConnection(const void* connection)
    : m_connection(connection) {
    g_saving.append(connection);
}

SaveOnConnection::~SaveOnConnection() {
    g_saving.removeOne(m_connection);
}

bool SaveOnConnection::UnderWay(const void* connection) {
    return g_saving.contains(connection);
}

quint64 ReconnectionsDone() {
    return g_roundsDone;
}

quint64 ReconnectionStampForOpen() {
    // With 2 rounds done and one standing, a connection opened now gets 3. When that round
    // succeeds the count becomes 3 as well, so the connection does not look older than it.
    return g_roundsDone + (g_roundsOpen > 0 ? 1 : 0);
}

bool HasReconnectionAfterLoss() {
    return bool(reconnection());
}

bool TakeDeclinedReconnection() {
    // Read and cleared in one step: a second call gives false until another reconnection is
    // declined.
    return std::exchange(g_declined, false);
}

} // namespace cv
