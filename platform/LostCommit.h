// SPDX-License-Identifier: LicenseRef-Corvantis
// A connection lost in the round trip that carried a transaction's COMMIT: the server may have run
// it, so the save is neither failed nor done until the server says which. The transaction's id is
// learnt before the commit's round trip goes (with a batch's statements, or in a round trip of its
// own when nothing earlier told it), so that a link cut anywhere in that round trip, the server's
// answers lost with it, still leaves an id to ask about. After a loss the program's reconnection is
// asked for (ReconnectAfterLoss) and the server is asked about that id; a transaction still running
// on the lost session (a cut the server has not seen) is ended first, so that the answer is final and
// the session's locks go. A transaction the server knows as committed is confirmed on disk by a
// synchronous commit after it. When every answer of the round trip before its COMMIT had come, the
// commit returns as an ordinary one: the save goes on with its prints, stock and events. Otherwise
// the save is done without what it would have read back, and says so (ELostCommit).
#pragma once

#include "platform/Errors.h"

#include <QByteArray>
#include <optional>

struct pg_result;

namespace cv {

class DbConnection;

// What a lost commit leaves to ask the server about: the transaction's id (none when it wrote
// nothing; absent when it never came back) and the server process of the session that sent it.
struct LostCommitTrace {
    std::optional<QByteArray> transactionId;
    int backendPid = 0;
};

// A lost commit that could not be settled as an ordinary one. Unknown: nobody can tell whether it
// committed (the transaction's id never came back, the server was not reached again, refused the
// question or no longer knows the transaction); NotCommitted: the server, reached again, says that it
// did not commit, and the connection is back; CommittedUnanswered: it committed, but the answers the
// save would have read back (its number, the rows it wrote) were lost with the round trip, so the save
// cannot go on after its commit. It is a lost connection as any other (its SQLSTATE says so).
class ELostCommit : public EDbError {
public:
    enum class Outcome { Unknown, NotCommitted, CommittedUnanswered };
    ELostCommit(const EDbError& loss, Outcome outcome, LostCommitTrace trace = {})
        : EDbError(loss.messageText(), loss.sqlState(), loss.nativeText())
        , m_outcome(outcome)
        , m_trace(std::move(trace)) {}
    Outcome outcome() const { return m_outcome; }
    const LostCommitTrace& trace() const { return m_trace; }
    // A LostCommitWitness of the connection heard of it: the one who asked for the work tells it.
    bool witnessed() const { return m_witnessed; }
    void setWitnessed() { m_witnessed = true; }
    const char* className() const noexcept override { return "ELostCommit"; }

private:
    Outcome m_outcome;
    LostCommitTrace m_trace;
    bool m_witnessed = false;
};

// The statement that asks for the id of the running transaction (none when it wrote nothing yet;
// asking assigns none).
const QByteArray& TransactionIdStatement();
// The statement that has the server give the running transaction its id now, and tells it: for a
// transaction about to write, which it costs no lock on any row.
const QByteArray& TransactionIdAssigningStatement();
// The synchronous commit that confirms on disk every commit written before it.
const QByteArray& CommitConfirmationStatement();

// The transaction's id from the answer to the id's statement (null when it did not come), with the
// failure of its round trip: empty when the transaction had none, so that it wrote nothing, or when
// the server's own farewell came before the answer (it ended the session before the COMMIT);
// nothing when nobody can tell.
std::optional<QByteArray> TransactionIdOf(const pg_result* answer, const EDbError& loss);

// After `loss` in the round trip that carried the COMMIT of `connection`'s transaction: returns when
// the server, reached again, has it committed (the connection's innermost LostCommitWitness hears of
// it);
// raises `loss` when nothing can have been written, and ELostCommit otherwise. `answersMissing`:
// answers of the round trip that its sender reads back did not come (the commit found is then
// CommittedUnanswered).
void SettleLostCommit(DbConnection& connection, const EDbError& loss, const LostCommitTrace& trace,
                      bool answersMissing = false);

// What the server, reached on `connection` (open), says of a lost commit. A transaction still
// running on the lost session's server process is ended (a login may end its own sessions) and
// asked about again once that process is gone; a committed one is confirmed on disk.
enum class LostCommitStatus { Committed, NotCommitted, Unknown };
LostCommitStatus AskAboutLostCommit(DbConnection& connection, const LostCommitTrace& trace);

// Whoever asks for work on a connection that may commit and wants to hear what became of a commit
// lost on the way (a document window's OK) holds a witness of that connection while the work runs:
// the commits of that connection settled meanwhile tell the innermost one, never an outer one, nor
// one of another connection, and nobody once it is gone. The outcome goes with the work that asked,
// never through the process or its thread.
class LostCommitWitness {
public:
    explicit LostCommitWitness(DbConnection& connection);
    ~LostCommitWitness();
    LostCommitWitness(const LostCommitWitness&) = delete;
    LostCommitWitness& operator=(const LostCommitWitness&) = delete;

    // A commit whose connection was lost that the server, reached again, found committed, the work
    // going on as after an ordinary commit.
    bool foundCommitted() const { return m_found; }
    // The last lost commit that ended otherwise (its exception), whether or not the work let the
    // exception out.
    const std::optional<ELostCommit>& unsettled() const { return m_unsettled; }

    // For the settling: the innermost witness of `connection`, or none.
    static LostCommitWitness* Of(const DbConnection& connection);
    void noteFound() { m_found = true; }
    void noteUnsettled(const ELostCommit& lost) { m_unsettled.emplace(lost); }

private:
    DbConnection& m_connection;
    LostCommitWitness* m_outer;
    bool m_found = false;
    std::optional<ELostCommit> m_unsettled;
};

} // namespace cv
