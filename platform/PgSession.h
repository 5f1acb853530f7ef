// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement path of one connection over its libpq session. A text without values goes in the
// simple protocol (several statements run as one); a statement with values goes in one round trip of
// the extended protocol, and a text that repeats is prepared once per session (a small cache of
// prepared statements; preparing costs no round trip of its own, it travels in a pipeline with the
// first execution). Batches queue many statements in a pipeline with one sync. The session runs at
// most one deferred statement; every other use of the session waits for it first.
#pragma once

#include "platform/Errors.h"
#include "platform/PgParams.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;
class QSocketNotifier;

namespace cv {

class DbDeferred;

// The sessions closed connections keep for the same login (platform/DbConnection.cpp) are closed:
// after a change of a login (its password, its right to log in), the next connection logs in anew.
void ForgetKeptSessions();
// How those sessions are closed, told by whoever keeps them (the connections, when they keep their
// first one): the statement path calls no connection itself.
void SetKeptSessionsForgetter(std::function<void()> forget);

// Asks the server to cancel the statement running on the session. A request that arrives before the
// server has read the statement is dropped there, so it is asked again every tenth of a second while
// the statement's answer has not come: the call returns once the answer came or after some seconds,
// the answer still unread.
void CancelRunningStatement(pg_conn* connection);

// How the server plans a statement with values. Reused: a text that repeats is prepared once per
// session, and its plan may serve later values (the server keeps one plan for any value once five
// runs showed it no worse). ForValues: the statement is never prepared and is planned for the values
// it carries every time; a list whose filter value decides between an index and a scan goes so.
// Catalogue: a read of the server's catalogue, prepared at its first run and kept while definitions
// change (a change of a table changes no catalogue table's definition, so the plan stays good; the
// statements the session prepared otherwise go after such a change), until the session's prepared
// statements go on the server (DISCARD, DEALLOCATE, another session).
enum class StatementPlan { Reused, ForValues, Catalogue };

// While set, a statement that waits for the server's answer calls the hook every tenth of a second
// (a window that shows the progress of a long piece of work repaints itself). A statement sent from
// the hook on the waiting session is refused. Empty: statements wait without a call.
void SetServerWaitHook(std::function<void()> hook);
// Calls that hook, when set and not running already, for a caller that waits for the server's
// answers in its own way (statements of several sessions at once).
void CallServerWaitHook();
// Whether such a hook is set now.
bool HasServerWaitHook();

class PgSession {
public:
    explicit PgSession(QString componentName);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // Binds the path to the connection's libpq session; a new session (the connection was opened
    // again) has nothing prepared.
    void attach(pg_conn* connection);
    // The session, free for a statement: a deferred statement is waited for first. Raises EDbError
    // 08003 without a session.
    pg_conn* take();
    // Lets go of the session before the connection closes: a deferred statement is cancelled.
    void detach();
    // Ends the session's work before the connection closes: a deferred statement is cancelled, an
    // open transaction rolled back and the session's advisory locks released, so that no other
    // session still finds its marks (the server ends a closed session a moment later). `reset`: the
    // session is kept for another connection of the same login, so it is made as a new one is
    // (DISCARD ALL: locks, temp tables, prepared statements and settings go); false when that failed.
    // A session that ran nothing since it was attached (its leading statement, below, still waits)
    // is left as it is: it is as clean as when it was reset last.
    bool leave(bool reset = false);

    // A statement of the session's own that goes in front of whatever the session sends next, in
    // that round trip, also outside a transaction (the schema's in-use mark of a kept session taken
    // again): it is not dropped with the waiting statements, and a text that must run outside a
    // transaction block has it sent alone first. A failure of it is the failure of that statement.
    void lead(const QByteArray& sql) { m_leading = sql; }
    // Whether nothing went to the server since the session was attached with a leading statement.
    bool leadPending() const { return !m_leading.isEmpty(); }
    // Nothing of this path's own stands in the session: no deferred statement, pipeline, waiting or
    // leading statement, no transaction.
    bool idle() const;
    // A path that borrows another's session prepares no statement (their names would meet).
    void prepareNothing(bool on) { m_neverPrepare = on; }

    // Statements without values that need no answer of their own (BEGIN, SAVEPOINT, RELEASE
    // SAVEPOINT, a setting of the transaction): they wait and travel in front of the session's next
    // statement, in its round trip. A failure of one of them is the failure of that statement. Only
    // inside a transaction: outside one each statement stands alone.
    void sendWithNext(const QByteArray& sql);
    // A statement with values that waits as those do, inside a savepoint of its own: when it fails,
    // the session goes back to that savepoint, `failed` hears why, and the statements that travelled
    // with it run again without it, so that the work it came with stands (as a statement of its own
    // inside a savepoint would leave it). Inside a transaction only.
    void sendWithNextGuarded(const QByteArray& sql, const PgParams& params,
                             std::function<void(const EDbError&)> failed);
    // The statements handed to travel with the next one (as above) while `hand` runs, taken out of
    // the waiting ones: for sendWaitingHere, so that they travel at a place of the caller's choosing.
    struct Waiting {
        QByteArray sql;
        PgParams params;
        std::function<void(const EDbError&)> failed; // set for a guarded statement
        QByteArray savepoint;
    };
    std::vector<Waiting> takeWaitingFrom(const std::function<void()>& hand);
    // Inside a pipeline: those statements go here, after what was queued so far, a guarded one inside
    // its savepoint. Should a guarded one fail, what was queued before it stands and what came after
    // it is sent once more without it.
    void sendWaitingHere(std::vector<Waiting> statements);
    // The event row written next in this transaction takes its document number from the transaction's
    // setting `name` (one the save's numbering left in the same round trip): set by the host, taken by
    // the event log, which then reads the setting on the server.
    void setEventNumberSetting(const QByteArray& name) { m_eventNumberSetting = name; }
    QByteArray takeEventNumberSetting() { return std::exchange(m_eventNumberSetting, {}); }
    // Takes back a statement that is still waiting; false when it went already. With `later`, what
    // waits after it goes too (a savepoint rolled back before anything travelled).
    bool takeBack(const QByteArray& sql, bool later = false);
    // Forgets the waiting statements (the transaction they belong to ends without them).
    void dropWaiting() { m_waiting.clear(); }
    // A waiting statement may write (a guarded one: the others set the transaction's course).
    bool waitingMayWrite() const { return guardedWaiting(); }
    // The server process of the session (0 without one).
    int backendPid() const { return m_pid; }

    // A text as it stands; several statements run as one and the last one's result comes back.
    // Raises EDbError; the caller owns the result.
    pg_result* exec(const QByteArray& sql);
    // Statements in one round trip of the simple protocol, every result back in order (the caller
    // owns them); raises the first failure.
    std::vector<pg_result*> execEach(const QList<QByteArray>& statements);
    // One statement with its values ($1, $2, ...) in one round trip. Raises EDbError.
    pg_result* execBound(const QByteArray& sql, const PgParams& params,
                         StatementPlan plan = StatementPlan::Reused);
    // The same with a statement without values after it in the same round trip, run only when the
    // first succeeded; its result goes to `afterResult` (the caller owns it).
    pg_result* execBoundThen(const QByteArray& sql, const PgParams& params, const QByteArray& after,
                             pg_result** afterResult);
    // A COPY ... FROM STDIN statement fed with the data as it stands (in the statement's format), in
    // pieces; gives the number of rows the server took. Raises EDbError: a row the server refuses
    // loads nothing, and the error names the line of the data.
    qint64 copyIn(const QByteArray& copyStatement, const QByteArray& data);
    // The same with the data handed over as it comes: beginCopyIn sends the statement, putCopyData
    // each piece of the data, endCopyIn ends the copy and gives the rows the server took, raising as
    // copyIn does (with `failure`, the copy is ended as failed: nothing of it stays, and EDbError
    // with the server's answer is raised). Nothing else may go on the session in between.
    void beginCopyIn(const QByteArray& copyStatement);
    void putCopyData(const char* data, qsizetype size);
    qint64 endCopyIn(const char* failure = nullptr);
    // A COPY ... TO STDOUT statement: `receive` is handed the data as the server sends it, one message
    // at a time (a row of the text format; in the binary format the header and the trailer travel
    // with a row or alone, see PgBinaryCopyReader), the bytes valid for the call only. Gives the
    // number of rows the server sent. Raises EDbError when the statement is no COPY TO STDOUT or
    // the server fails on the way (what `receive` was handed stays handed); what it raises comes
    // out after the rest of the copy was read and dropped, so the session goes on either way.
    qint64 copyOut(const QByteArray& copyStatement, const std::function<void(const char*, int)>& receive);

    // Pipelines. begin() enters the pipeline, queue() sends one statement and gives the number of
    // its result, finish() sends the sync and reads every result in order.
    struct PipelineOutcome {
        std::vector<pg_result*> results; // one per queued statement; null where it did not run
        int failed = -1;                 // the first statement that failed
        std::optional<EDbError> error;
        void clear();
    };
    void beginPipeline();
    // prepare: the caller decided that the text is prepared on this run; ForValues: never prepared.
    int queue(const QByteArray& sql, const PgParams& params, bool prepare = false,
              StatementPlan plan = StatementPlan::Reused);
    PipelineOutcome finishPipeline();
    // In a pipeline: the server sends the answers of what was queued so far at once, before it runs
    // what comes after (a flush request), without ending the pipeline.
    void askForAnswers();
    // The session's transaction failed on the way (it can only be rolled back).
    bool transactionFailed() const;
    // The session stands outside a transaction block: what it runs commits when it ends.
    bool outsideTransaction() const;

    // Sends a statement whose answer is read later (see DbDeferred).
    std::shared_ptr<DbDeferred> sendDeferred(const QByteArray& sql, const PgParams& params);
    void cancelDeferred(DbDeferred* deferred);
    void waitDeferred(DbDeferred* deferred);

    // What libpq or the server reported: the server's first line, its SQLSTATE (08006 when the
    // connection broke, which libpq reports without one) and its whole text.
    static EDbError ErrorOf(const pg_result* result, pg_conn* connection);

    // Prepared statements the session holds now, for tests.
    int preparedCount() const { return int(m_prepared.size()); }

    // The mark of the session's last exchange with the server: it changes with every exchange (a
    // statement, a pipeline, a deferred statement, a COPY, the session taken for libpq's own use,
    // the waiting statements sent) and whenever a libpq session is attached (the same one too), and
    // no two sessions of the process ever share one. Whoever knows what the server held after an
    // exchange of its own (the upgrade's catalogue) may keep that knowledge while the mark stays the
    // same: nothing has reached the server since. The statements that only wait (sendWithNext)
    // leave it as it is; they change no definitions, and they go with the next exchange, which
    // changes it.
    quint64 lastExchange() const { return m_exchange; }

private:
    struct Prepared {
        QByteArray name;
        quint64 used = 0;
    };
    struct Step {
        bool prepare = false;
        int slot = -1;
        QByteArray key, name;
        bool waiting = false; // a statement that waited for this round trip
        int guard = -1;       // the guarded waiting statement it belongs to
        // What a statement of the caller's is sent again with after a guarded one failed.
        QByteArray sql;
        PgParams params;
        StatementPlan plan = StatementPlan::Reused;
        bool askedToPrepare = false;
        bool askAfter = false; // the server asked for its answers after it (askForAnswers)
    };

    pg_conn* requireConnection() const;
    // The session for a statement that takes the waiting statements along.
    pg_conn* takeForStatement();
    void flushWaiting();
    bool guardedWaiting() const;
    bool leadingGoesAlone(const QByteArray& sql) const;
    // The waiting statements and those `queueAll` queues in one pipeline: their results (the caller
    // owns them), or the first failure raised.
    std::vector<pg_result*> inPipeline(const std::function<void()>& queueAll);
    QByteArray withWaiting(const QByteArray& sql);
    void sendWaitingStep(const QByteArray& sql, const PgParams& params, int guard);
    QByteArray keyOf(const QByteArray& sql, const PgParams& params) const;
    QByteArray newName();
    void remember(const QByteArray& key, const QByteArray& name);
    void forgetPrepared(bool deallocate);
    void afterStatement(const QByteArray& sql);
    pg_result* finished(pg_result* result, const QByteArray& sql);
    bool prepareNow(const QByteArray& key, const PgParams& params);
    void deallocatePending();
    void sendFlushed();
    void finishDeferred(bool wait);
    void readDeferredInput();
    void dropNotifier();

    QString m_component;
    pg_conn* m_conn = nullptr;
    int m_pid = 0;
    quint64 m_names = 0;
    quint64 m_uses = 0;
    QHash<QByteArray, Prepared> m_prepared;
    QSet<QByteArray> m_catalogueKeys; // the statements of StatementPlan::Catalogue
    QHash<QByteArray, bool> m_seen;
    QList<QByteArray> m_toDeallocate;
    QByteArray m_leading;
    QByteArray m_eventNumberSetting;
    std::vector<Waiting> m_waiting;
    std::vector<Waiting> m_sentWaiting; // the waiting statements the running pipeline carries
    quint64 m_guards = 0;

    bool m_inPipeline = false;
    bool m_neverPrepare = false;
    std::vector<Step> m_steps;
    QHash<QByteArray, QByteArray> m_preparing; // key -> name, prepared in the running pipeline
    int m_slots = 0;

    quint64 m_exchange = 0;

    std::shared_ptr<DbDeferred> m_deferred;
    std::unique_ptr<QSocketNotifier> m_notifier;
    pg_result* m_deferredResult = nullptr;
};

} // namespace cv
