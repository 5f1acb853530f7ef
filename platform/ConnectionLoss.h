// SPDX-License-Identifier: LicenseRef-Corvantis
// Whether a failure means that the connection to the server is gone. Decided by the state libpq
// keeps of the session and by the SQLSTATE, never by the wording of a message, which follows the
// client's and the server's languages.
#pragma once

#include "platform/Errors.h"

#include <QtGlobal>
#include <functional>

class QSqlDatabase;
struct pg_conn;
struct pg_result;

namespace cv {

// Class 08 (connection exception) and the server ending the session: 57P01 (administrator
// shutdown), 57P02 (crash shutdown), 57P03 (cannot connect now), 25P03 (a transaction left idle
// beyond the session's limit).
bool IsConnectionLossState(const QString& sqlState);
// Whether a libpq session is gone: libpq reports it broken, it has no socket any more, or its
// socket shows that the server closed its end (also with bytes still unread before that end: a
// server stopped at once says a last word and goes). After a server that went away without a
// word, libpq's first failure leaves the session's state good; this looks at the line itself.
bool IsLibpqSessionLost(const pg_conn* conn);
// The SQLSTATE of a failed statement: the server's own; else, since libpq gives none of its own,
// 08006 on a session that is gone and XX000 otherwise.
QString FailureState(const pg_result* result, const pg_conn* conn);
// libpq reports the session under the Qt connection as broken (or there is none while Qt thinks
// the connection is open). A session whose server went away is taken for open until a statement
// fails on it, so that the failure reports the loss with the server's last words.
bool IsSessionBroken(const QSqlDatabase& db);
// The libpq session under the Qt connection; null when the connection has no driver or another one.
pg_conn* LibpqSessionOf(const QSqlDatabase& db);
// A failure of a statement on `db`: when libpq says the session broke and the error carries no
// SQLSTATE of a lost connection (libpq gives none when the server went away), it gets 08006.
EDbError WithConnectionState(EDbError error, const QSqlDatabase& db);
// The exception is a database error of a lost connection.
bool IsConnectionLost(const std::exception& error);

// The program's one reconnection after a lost connection met outside a save (a right check, in the
// login library too, which sees no more than this layer): it asks the user whether to connect again
// and gives whether the connection is back, so that the caller runs again what failed. Installed by
// the shell; without it nothing is reconnected and false comes back.
void SetReconnectionAfterLoss(std::function<bool(const std::exception& error)> reconnect);
bool ReconnectAfterLoss(const std::exception& error);
bool HasReconnectionAfterLoss();
// Whether the user cancelled the reconnection since the last look (the look clears it): a right
// check that could not ask the server then refuses nothing in the user's eyes, it only stops.
bool TakeDeclinedReconnection();

// A lost connection the user was asked about already: he chose not to restore the connection, or
// it is back but what failed cannot run again by itself (a statement that writes). Whoever meets it
// further up asks nothing again (one loss, one question) and only stops what it was doing.
class ELostConnectionAnswered : public EDbError {
public:
    explicit ELostConnectionAnswered(const EDbError& loss)
        : EDbError(loss) {}
    const char* className() const noexcept override { return "ELostConnectionAnswered"; }
};
bool IsAnsweredLoss(const std::exception& error);

// The connection is back after the user's Retry, but the work that met the loss cannot go on by
// itself: the statement would have written when it ran again, so it may have written already.
class ELostWorkNotResumed : public ELostConnectionAnswered {
public:
    explicit ELostWorkNotResumed(const EDbError& loss)
        : ELostConnectionAnswered(loss) {}
    const char* className() const noexcept override { return "ELostWorkNotResumed"; }
};
bool IsWorkNotResumed(const std::exception& error);

// One asking of the user whether to connect again, from the question to the reconnection. While it
// stands no other question is asked: a lost connection that a window meets meanwhile (a repaint, a
// timer, the reconnection's own statements) leaves its work undone and asks nothing.
class ReconnectionRound {
public:
    ReconnectionRound();
    ~ReconnectionRound();
    ReconnectionRound(const ReconnectionRound&) = delete;
    ReconnectionRound& operator=(const ReconnectionRound&) = delete;
    // The connections are back.
    void succeeded();
    static bool Open();
};
// A document's save under way on a connection: a statement of it that meets a lost connection does
// not run again in place, even one that reads before the save's transaction; the save's own
// handling tells the user that nothing was saved and keeps the document (see common/NetworkFailure).
class SaveOnConnection {
public:
    explicit SaveOnConnection(const void* connection);
    ~SaveOnConnection();
    SaveOnConnection(const SaveOnConnection&) = delete;
    SaveOnConnection& operator=(const SaveOnConnection&) = delete;
    static bool UnderWay(const void* connection);

private:
    const void* m_connection;
};

// The reconnection rounds that succeeded so far; a connection opened while a round stands counts as
// opened after it. A connection that meets a lost connection and was opened before the last round
// that succeeded lost its session in the loss the user answered already: it connects again without
// asking.
quint64 ReconnectionsDone();
quint64 ReconnectionStampForOpen();

} // namespace cv
