// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbAsync.h"

#include "platform/ConnectionLoss.h"
#include "platform/DbTraffic.h"
#include "platform/PgResult.h"
#include "platform/PgSession.h"
#include "platform/SqlText.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <vector>

namespace cv {

// Runs statements on the libpq session beneath a DbConnection and turns libpq's results and
// failures into lists, queries and EDbError. ExecAsync and ExecScriptAsync get the session through
// requireLibpq, send without waiting for the answer and leave the rest to awaitResults, which
// alternates between the socket and the window's events. ExecParamsRow and ExecNamedForValues go
// through the session's execBound instead and handle no window events here.
bool ServerInTransaction(DbConnection& connection) {
    PGconn* conn = LibpqConnection(connection);
    if (!conn)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    // A failed transaction counts too: the server keeps it open until it is rolled back.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

EDbError LibpqError(const pg_result* result, pg_conn* conn) {
    // A result can lack the primary field, for instance one libpq made itself; the session's own
    // message then stands in.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString text = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    return EDbError(MessageText(text), FailureState(result, conn),
                    result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : text);
}

// The session is handed out free: a deferred statement is waited for first.
pg_conn* LibpqConnection(DbConnection& connection) {
    if (!connection.isOpen())
        return nullptr;
    // An EDbError from take() ends here as nullptr, so requireLibpq reports it as 08003 and not
    // under its own state.
    try {
        return connection.session().take();
    } catch (const EDbError&) {
        return nullptr;
    }
}

namespace {

// The pointers lead into the buffers held by `values`, so the object must live until the send call
// has returned.
struct BoundParams {
    std::vector<QByteArray> values;
    std::vector<const char*> pointers;
    explicit BoundParams(const QStringList& params) {
        values.reserve(size_t(params.size()));
        for (const QString& p : params) {
            values.push_back(p.toUtf8());
            // A null text is sent as SQL NULL, an empty one as an empty string.
            pointers.push_back(p.isNull() ? nullptr : values.back().constData());
        }
    }
};

PGconn* requireLibpq(DbConnection& connection) {
    PGconn* conn = LibpqConnection(connection);
    if (!conn)
        throw EDbError(
            MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {connection.componentName()}),
            QStringLiteral("08003"));
    return conn;
}

} // namespace

QStringList ExecParamsRow(DbConnection& connection, const QString& sql, const QStringList& params) {
    PgParams values;
    for (const QString& p : params)
        values.append(p.isNull() ? QVariant() : QVariant(p));
    PGresult* result = connection.session().execBound(sql.toUtf8(), values);
    QStringList row;
    // Only row 0 is read; a command that returns no rows, such as a plain UPDATE, has another
    // status and leaves the list empty.
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
        for (int c = 0; c < PQnfields(result); ++c)
            row << (PQgetisnull(result, 0, c) ? QString() : QString::fromUtf8(PQgetvalue(result, 0, c)));
    PQclear(result);
    return row;
}

QSqlQuery ExecNamedForValues(DbConnection& connection, const QString& sql, const QVariantMap& params) {
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Named);
    if (text.names.isEmpty() || !text.parts.isEmpty())
        return connection.execNamed(sql, params);
    // The session is fetched inside the callback, so each call of it uses the one the connection
    // has at that moment.
    return connection.readAgainAfterLoss(sql, [&] {
        return QSqlQuery(
            new PgResult(connection.session().execBound(text.text, PgParams::Named(text.names, params),
                                                        StatementPlan::ForValues),
                         sql));
    });
}

namespace {

// Waits for the statement sent on the session, handling window events; cancels it as soon as
// keepGoing() is false. Every result is read, so the session is free for the next statement.
bool awaitResults(PGconn* conn, const std::function<bool()>& keepGoing) {
    bool cancelled = false;
    while (PQisBusy(conn)) {
        // Once the cancel is sent, keepGoing is not asked again, but the loop goes on until the
        // server has answered.
        if (!cancelled && keepGoing && !keepGoing()) {
            CancelRunningStatement(conn);
            cancelled = true;
        }
        pollfd fd{PQsocket(conn), POLLIN, 0};
        // Waits at most 10 ms, so a silent server holds up neither the window's events nor the
        // next question to keepGoing.
        poll(&fd, 1, 10);
        // On a broken link the loop ends, and PQgetResult below delivers the failure.
        if (!PQconsumeInput(conn))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    std::optional<EDbError> failure;
    while (PGresult* result = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(result);
        // The first failure is kept, converted before PQclear frees the result it reads.
        if (status == PGRES_FATAL_ERROR && !failure)
            failure.emplace(LibpqError(result, conn));
        PQclear(result);
    }
    if (failure) {
        // The server's answer to a cancel request is "query canceled".
        if (cancelled && failure->sqlState() == QLatin1String("57014"))
            return false;
        throw *failure;
    }
    // Also false when the cancel came too late to interrupt the statement, whose work may then be
    // done.
    return !cancelled;
}

} // namespace

bool ExecAsync(DbConnection& connection, const QString& sql, const QStringList& params,
               const std::function<bool()>& keepGoing) {
    PGconn* conn = requireLibpq(connection);
    const QByteArray text = sql.toUtf8();
    const BoundParams bound(params);
    NoteDbRoundTrip();
    if (!PQsendQueryParams(conn, text.constData(), int(bound.pointers.size()), nullptr, bound.pointers.data(),
                           nullptr, nullptr, 0))
        throw LibpqError(nullptr, conn);
    return awaitResults(conn, keepGoing);
}

bool ExecScriptAsync(DbConnection& connection, const QString& script,
                     const std::function<bool()>& keepGoing) {
    PGconn* conn = requireLibpq(connection);
    const QByteArray text = script.toUtf8();
    NoteDbRoundTrip();
    // The simple query protocol accepts several statements in one text, which PQsendQueryParams
    // does not; each gives its own result.
    if (!PQsendQuery(conn, text.constData()))
        throw LibpqError(nullptr, conn);
    return awaitResults(conn, keepGoing);
}

} // namespace cv
