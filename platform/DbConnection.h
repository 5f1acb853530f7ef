// SPDX-License-Identifier: LicenseRef-Corvantis
// One connection of the program to a schema of the installation's PostgreSQL database. Qt Sql's
// QPSQL driver opens it; its statements go over the driver's libpq session (PgSession): one round
// trip each, texts that repeat prepared once. It carries server, database (the schema), login,
// password and program identifier, sets search_path, application_name, client encoding and timeouts
// when it opens, and raises our own exceptions on failure.
#pragma once

#include "platform/ConnectionString.h"
#include "platform/Errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QSqlError;

namespace cv {

class DbDeferred;
class LostCommitWitness;
class PgSession;

class DbConnection {
public:
    explicit DbConnection(QString componentName);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    const QString& componentName() const { return m_component; }

    // Raises EConnectError on a malformed text; the connection keeps its previous values then.
    void setConnectionString(const QString& text);
    QString connectionString() const;
    void setParams(const ConnectionParams& params);
    const ConnectionParams& params() const { return m_params; }
    void setConnectionTimeout(int seconds) { m_connectTimeout = seconds; }
    int connectionTimeout() const { return m_connectTimeout; }
    // Applies from the next open; a running connection is changed at once.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_commandTimeout; }
    // The longest a transaction of the session may stand idle, waiting for the program's next
    // statement, before the server ends the session and the transaction with its locks (0: no
    // limit). For the program's own connections, whose transactions never wait on a user: a session
    // whose workstation went silent in the middle of a save (a link the server sees as open) frees
    // what it holds for the others. Applies from the next open; a running connection is changed at
    // once.
    void setIdleInTransactionLimit(int seconds);
    int idleInTransactionLimit() const { return m_idleInTransactionLimit; }

    // For a connection whose work follows its opening at once, in the same call (a login library's
    // call, the company choice, a probe): a kept session taken again sends its schema mark with the
    // first statement instead of a round trip of its own, and closed without work it costs nothing.
    // Any other connection marks its schema as it opens, so that it is seen in the schema at once.
    void setMarkWithFirstStatement(bool on) { m_markWithFirstStatement = on; }

    // Raises EConnectError (after the connect-complete handler saw it) or whatever the after-connect
    // handler raises.
    void open();
    void close();
    bool isOpen() const;

    // The schema the connection works in (lower case); "master" opens on the catalogue alone.
    QString schema() const;
    bool isCatalogue() const;
    QSqlDatabase database() const;

    void beginTrans();
    // Returns once the server has flushed the commit to disk. Raises when the commit fails; after
    // releaseLocksAtCommit() also when the commit could not be confirmed on disk.
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_inTransaction; }
    // Inside a transaction: its commit hands the transaction's locks back as soon as the server has
    // written the commit, before the flush, and commitTrans() then waits until the commit is on disk,
    // by a small transaction of its own that writes a record and commits synchronously: its flush
    // carries this commit, which the server wrote before it. The workstations waiting for the locks
    // go on while this commit goes to disk, their flushes shared with it, and nobody is told of a
    // commit the server could still lose. Whatever takes the locks next is written after this commit,
    // so a crash that loses this commit loses that too: numbers taken under the lock stay without a
    // gap. Runs one statement, once per transaction.
    void releaseLocksAtCommit();
    // The statement releaseLocksAtCommit() runs, and the mark that it ran (DbBatch sends it so).
    static QString releaseLocksAtCommitStatement();
    void locksReleasedAtCommit() { m_confirmCommit = m_inTransaction; }
    // For a batch that ends the transaction with its own round trip (DbBatch::runAndCommit): the
    // statements that commit it, after which the transaction counts as ended and commitTrans() sends
    // nothing. `releasesLocks`: the batch itself asks for releaseLocksAtCommit().
    QList<QByteArray> takeCommitStatements(bool releasesLocks);
    // Has the server give the transaction its id now, in a round trip of its own (what waits goes
    // with it), for a commit whose round trip carries the transaction's first writes. A failure ends
    // the transaction, as a failed commit does.
    void assignTransactionId();
    // For a transaction whose first writes go in its commit's round trip, after reads that lock
    // nothing: its next round trip (those reads) has the server give it its id, so that the commit
    // knows it without a round trip of its own (assignTransactionId). Inside a transaction; its end
    // forgets it.
    void assignTransactionIdWithNext() { m_assignIdWithNext = m_inTransaction; }
    // The question for the transaction's id that a statement or batch inside it asks after itself.
    const QByteArray& transactionIdQuestion() const;
    // The id of the transaction as the server last told it (TransactionIdStatement() of
    // platform/LostCommit.h), so that its commit can be settled after a lost connection: empty when
    // it had none, which stands while nothing more goes to the server.
    void learnTransactionId(const QByteArray& id);
    // The id known now: empty when the transaction has written nothing, absent when that is not known
    // (nobody asked since it last sent something).
    std::optional<QByteArray> knownTransactionId() const;

    // The innermost witness of the commits of this connection lost on the way (platform/LostCommit.h),
    // or none; the witnesses stand in for one another as they come and go.
    LostCommitWitness* lostCommitWitness() const { return m_witness; }
    LostCommitWitness* exchangeLostCommitWitness(LostCommitWitness* witness) {
        return std::exchange(m_witness, witness);
    }

    // Statements. A statement that reads (SELECT, WITH, VALUES, TABLE, SHOW), met by a lost connection
    // outside a transaction on the program's main thread, runs again in place once the program's
    // reconnection (ReconnectAfterLoss) has the connection back, and its rows come back as if nothing
    // had happened: the caller's work goes on where it stood. It runs again in a read-only
    // transaction, so that a statement that would write after all (a function that writes, a lock)
    // is refused rather than run twice; then the lost connection is raised. A connection opened
    // before a reconnection the user already asked for connects again without a question. Work
    // inside a transaction raises the lost connection, for the save path to settle.
    // Without parameters the text goes as it is; a text of several statements runs as one
    // (all or nothing unless a transaction is open), stops at the first failure, and yields the rows of
    // its last statement. With parameters ("?" in order, or ":name" by name) the statement goes with
    // its values bound, in one round trip; a text that repeats is prepared once per session. Raise
    // EDbError.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // One statement that reads the server's catalogue, as exec runs it; prepared at its first run and
    // kept while definitions change (StatementPlan::Catalogue), so that the questions a schema's
    // upgrade asks between its changes are not planned again after each one.
    QSqlQuery execCatalogue(const QString& sql, const QVariantList& params = {});
    QSqlQuery execNamed(const QString& sql, const QVariantMap& params);
    // The first column of the first row, or an invalid value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // A statement whose answer is read later (see DbDeferred); the connection's next statement waits
    // for it.
    std::shared_ptr<DbDeferred> sendDeferred(const QString& sql, const QVariantList& params = {});
    std::shared_ptr<DbDeferred> sendDeferredNamed(const QString& sql, const QVariantMap& params);

    // The statement path over the libpq session (batches, long statements). Raises EDbError 08003
    // while closed.
    PgSession& session();

    std::function<void(DbConnection&, const EConnectError* error)> onConnectComplete;
    std::function<void(DbConnection&)> onAfterConnect;

    static bool IsValidSchemaName(const QString& name);
    // Every open connection that works in a schema holds, for its session, a shared advisory lock
    // with this class and hashtext(schema) as its keys: the sessions in a schema are found in
    // pg_locks, and a transaction that takes the lock exclusively knows that nobody else is in it.
    static constexpr int kSchemaUseLockClass = 0x43560001;
    static EDbError ErrorOf(const QSqlError& error);

    // While a loan stands, a connection opened on the program's main thread with the same server,
    // schema, login, password and options as the lender (open, outside a transaction, nothing
    // waiting) works on the lender's session instead of a new one: a module that is handed the
    // lender's connection text and opens a connection of its own from it costs no connection. The
    // borrower prepares nothing, the lender's schema mark stands for both, and the borrower's closing
    // gives the session back (a transaction it left open rolled back). The lender stays open while
    // the loan stands; one loan at a time.
    class SessionLoan {
    public:
        explicit SessionLoan(DbConnection& lender);
        ~SessionLoan();
        SessionLoan(const SessionLoan&) = delete;
        SessionLoan& operator=(const SessionLoan&) = delete;

    private:
        DbConnection* m_previous;
    };
    // Raises when the query's last statement failed.
    static void Check(const QSqlQuery& query);

    // Whether the text is one statement that only reads, judged by its first word.
    static bool IsReadingStatement(const QString& sql);
    // Runs `run`, which sends `sql` on this connection, as exec does: again in place after a lost
    // connection when the statement reads (for the paths that reach the session themselves).
    QSqlQuery readAgainAfterLoss(const QString& sql, const std::function<QSqlQuery()>& run);

private:
    QSqlQuery execOnce(const QString& sql, const QVariantList& params);
    QSqlQuery execNamedOnce(const QString& sql, const QVariantMap& params);
    void requireOpen() const;
    bool asksForTransactionId() const;
    void endTransaction(const char* statement);

    QString m_component;
    QString m_qtName;
    ConnectionParams m_params;
    int m_connectTimeout = 15;
    int m_commandTimeout = 30;
    int m_idleInTransactionLimit = 0;
    bool m_inTransaction = false;
    bool m_confirmCommit = false;
    bool m_committedByBatch = false;
    bool m_assignIdWithNext = false;
    bool m_borrowed = false; // works on a lender's session (SessionLoan)
    bool m_markWithFirstStatement = false;
    quint64 m_openedAt = 0; // ReconnectionStampForOpen() at the last open

    std::optional<QByteArray> m_transactionId;
    quint64 m_idExchange = 0;
    std::unique_ptr<PgSession> m_session;
    LostCommitWitness* m_witness = nullptr;
};

// A savepoint inside an open transaction (also one begun by plain SQL): a failure after it can be
// undone without aborting the transaction. Outside a transaction it does nothing, because each
// statement stands alone there.
class Savepoint {
public:
    explicit Savepoint(DbConnection& connection);
    ~Savepoint();
    void release();
    void rollback();

private:
    DbConnection& m_connection;
    QString m_name;
    bool m_active = false;
};

} // namespace cv
