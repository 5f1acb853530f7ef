// SPDX-License-Identifier: LicenseRef-Corvantis
// A connection lost in the round trip that carried a transaction's COMMIT: the server may have run
// it, so the save is neither failed nor done until the server says which. The commit's round trip
// asks first for the transaction's id (the first of DbConnection::takeCommitStatements(), whose
// answer the server sends back before it runs the COMMIT, PgSession::askForAnswers()); after a loss
// the program's reconnection is asked for (ReconnectAfterLoss) and the server is asked about that
// id. A transaction it knows as committed is confirmed on disk by a synchronous commit after it,
// and the commit returns as an ordinary one: the save goes on with its prints, stock and events.
#pragma once

#include "platform/Errors.h"

#include <QByteArray>
#include <optional>

struct pg_result;

namespace cv {

class DbConnection;

// A lost commit that could not be settled as done. Unknown: nobody can tell whether it committed
// (the transaction's id never came back, the server was not reached again or no longer knows the
// transaction); NotCommitted: the server, reached again, says that it did not commit, and the
// connection is back. It is a lost connection as any other (its SQLSTATE says so).
class ELostCommit : public EDbError {
public:
    enum class Outcome { Unknown, NotCommitted };
    ELostCommit(const EDbError& loss, Outcome outcome)
        : EDbError(loss.messageText(), loss.sqlState(), loss.nativeText())
        , m_outcome(outcome) {}
    Outcome outcome() const { return m_outcome; }
    const char* className() const noexcept override { return "ELostCommit"; }

private:
    Outcome m_outcome;
};

// The statement that asks for the id of the transaction about to commit (none when it wrote
// nothing; asking assigns none). A batch outside a transaction, which commits at its round trip's
// end, sends it last.
const QByteArray& TransactionIdStatement();

// The transaction's id from the answer to the commit's first statement (null when it did not
// come), with the failure of its round trip: empty when the transaction had none, so that it wrote
// nothing, or when the server's own farewell came before the answer (it ended the session before
// the COMMIT); nothing when nobody can tell.
std::optional<QByteArray> TransactionIdOf(const pg_result* answer, const EDbError& loss);

// After `loss` in the round trip that carried the COMMIT of `connection`'s transaction with the id
// TransactionIdOf() gave: returns when the server, reached again, has it committed (and
// NoteCommitFoundAfterLoss() marks it); raises `loss` when nothing can have been written, and
// ELostCommit otherwise.
void SettleLostCommit(DbConnection& connection, const EDbError& loss,
                      const std::optional<QByteArray>& transactionId);

// A commit whose connection was lost and that the server, reached again, found committed. The
// window's save takes the mark (and clears it) to tell the user.
void NoteCommitFoundAfterLoss();
bool TakeCommitFoundAfterLoss();

} // namespace cv
