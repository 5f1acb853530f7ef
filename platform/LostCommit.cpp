// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/LostCommit.h"

#include "platform/ConnectionLoss.h"
#include "platform/DbConnection.h"

#include <QElapsedTimer>
#include <QThread>
#include <libpq-fe.h>

namespace cv {

namespace {

// The id of the running transaction; none when it wrote nothing (a read commits nothing that could
// be lost). Asking takes none.
const QByteArray kTransactionId = QByteArrayLiteral("SELECT pg_current_xact_id_if_assigned()");

// The same, the id given now when the transaction has none yet.
const QByteArray kAssignedTransactionId = QByteArrayLiteral("SELECT pg_current_xact_id()");

// The confirmation of a commit: a transaction of its own that writes a record (a logical message,
// which any role may write and no table keeps) and so commits synchronously. Its commit comes after
// the ones before it in the server's log, and the flush that it waits for carries them all.
const QByteArray kConfirmFlushed = QByteArrayLiteral("SELECT pg_logical_emit_message(true, 'cv.commit', '')");

// How long the lost session's server process may take to end once asked to.
constexpr int kEndOfLostSessionMs = 10000;

[[noreturn]] void raise(const DbConnection& connection, ELostCommit lost) {
    if (LostCommitWitness* witness = LostCommitWitness::Of(connection)) {
        lost.setWitnessed();
        witness->noteUnsettled(lost);
    }
    throw lost;
}

} // namespace

const QByteArray& TransactionIdStatement() {
    return kTransactionId;
}

const QByteArray& TransactionIdAssigningStatement() {
    return kAssignedTransactionId;
}

const QByteArray& CommitConfirmationStatement() {
    return kConfirmFlushed;
}

std::optional<QByteArray> TransactionIdOf(const pg_result* answer, const EDbError& loss) {
    if (answer)
        return PQgetisnull(answer, 0, 0) ? QByteArray() : QByteArray(PQgetvalue(answer, 0, 0));
    // The server's own farewell came before the id's answer, which it sends before it runs the
    // COMMIT: it ended the session before the commit (also for standing idle too long).
    if (loss.sqlState().startsWith(QLatin1String("57P")) || loss.sqlState() == QLatin1String("25P03"))
        return QByteArray();
    return std::nullopt;
}

LostCommitStatus AskAboutLostCommit(DbConnection& connection, const LostCommitTrace& trace) {
    if (!trace.transactionId)
        return LostCommitStatus::Unknown;
    if (trace.transactionId->isEmpty())
        return LostCommitStatus::NotCommitted;
    const QString id = QString::fromLatin1(*trace.transactionId);
    const auto status = [&] {
        return connection.scalar(QStringLiteral("SELECT pg_xact_status(CAST(? AS xid8))"), {id}).toString();
    };
    QString answer = status();
    if (answer == QLatin1String("in progress") && trace.backendPid > 0) {
        // The server has not seen the link go: the lost session's process still holds the transaction
        // and its locks, and would commit it should the COMMIT still reach it. It is ended (a login may
        // end its own sessions) and the server asked again once it has gone.
        const QString holder = QStringLiteral(" FROM pg_stat_activity WHERE pid = CAST(? AS integer) AND "
                                              "backend_xid = CAST(CAST(? AS xid8) AS xid)");
        const QVariantList values{trace.backendPid, id};
        if (connection
                .scalar(QStringLiteral("SELECT count(*) FILTER (WHERE pg_terminate_backend(pid))") + holder,
                        values)
                .toInt() > 0) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < kEndOfLostSessionMs &&
                   connection.scalar(QStringLiteral("SELECT count(*)") + holder, values).toInt() > 0)
                QThread::msleep(50);
            answer = status();
        }
    }
    if (answer == QLatin1String("committed")) {
        connection.exec(QString::fromLatin1(kConfirmFlushed));
        return LostCommitStatus::Committed;
    }
    if (answer == QLatin1String("aborted"))
        return LostCommitStatus::NotCommitted;
    // Still running (its process could not be ended) or forgotten.
    return LostCommitStatus::Unknown;
}

// The server is asked once the connection is back (the program's reconnection asks the user).
void SettleLostCommit(DbConnection& connection, const EDbError& loss, const LostCommitTrace& trace,
                      bool answersMissing) {
    // Without an id the transaction wrote nothing: nothing was saved.
    if (trace.transactionId && trace.transactionId->isEmpty())
        throw loss;
    const ELostCommit unknown(loss, ELostCommit::Outcome::Unknown, trace);
    if (!ReconnectAfterLoss(unknown) || !trace.transactionId)
        raise(connection, unknown);
    LostCommitStatus status = LostCommitStatus::Unknown;
    try {
        if (!connection.isOpen())
            connection.open();
        status = AskAboutLostCommit(connection, trace);
    } catch (const std::exception&) {
        raise(connection, unknown);
    }
    switch (status) {
    case LostCommitStatus::NotCommitted:
        raise(connection, ELostCommit(loss, ELostCommit::Outcome::NotCommitted, trace));
    case LostCommitStatus::Unknown:
        raise(connection, unknown);
    case LostCommitStatus::Committed:
        break;
    }
    if (answersMissing)
        raise(connection, ELostCommit(loss, ELostCommit::Outcome::CommittedUnanswered, trace));
    if (LostCommitWitness* witness = LostCommitWitness::Of(connection))
        witness->noteFound();
}

LostCommitWitness::LostCommitWitness(DbConnection& connection)
    : m_connection(connection)
    , m_outer(connection.exchangeLostCommitWitness(this)) {}

LostCommitWitness::~LostCommitWitness() {
    m_connection.exchangeLostCommitWitness(m_outer);
}

LostCommitWitness* LostCommitWitness::Of(const DbConnection& connection) {
    return connection.lostCommitWitness();
}

} // namespace cv
