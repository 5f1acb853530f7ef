// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/PgSession.h"

#include "platform/ConnectionLoss.h"
#include "platform/DbDeferred.h"
#include "platform/DbTraffic.h"
#include "platform/PgResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <atomic>
#include <cctype>
#include <exception>
#include <libpq-fe.h>
#include <poll.h>
#include <utility>

namespace {

// The hook of a long wait (SetServerWaitHook), and whether it runs now.
std::function<void()> g_serverWait;
bool g_inServerWait = false;
// The session whose statement waits while the hook runs.
PGconn* g_waitingConnection = nullptr;

// The marks of the sessions' exchanges (PgSession::lastExchange), unique in the process.
std::atomic<quint64> g_exchanges{0};

} // namespace

namespace cv {

namespace {

bool startsWordAt(const QByteArray& text, qsizetype at, const char* word, qsizetype length) {
    if (at + length > text.size() || qstrnicmp(text.constData() + at, word, length) != 0)
        return false;
    const auto isWordChar = [](char c) { return std::isalnum(uchar(c)) || c == '_'; };
    return (at == 0 || !isWordChar(text[at - 1])) &&
           (at + length == text.size() || !isWordChar(text[at + length]));
}

// Texts that repeat this often stay prepared; the least used one gives way to a new one.
constexpr int kPreparedCapacity = 64;
// Texts seen once are remembered up to this many, so that a second run prepares them.
constexpr int kSeenCapacity = 4096;
// A statement with a value this long (a list of many ids) is planned for its values every time: a
// plan made once for any such list would read the rows it needs the slow way.
constexpr qsizetype kLongValue = 512;

bool succeeded(const PGresult* r) {
    const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY;
}

QString sqlStateOf(const PGresult* r) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}

// Runs a COPY statement and checks that the server goes the way the caller copies. Otherwise the
// statement is read to its end (a copy the other way is ended without data) and its failure, or
// `expectedText`, raised.
void StartCopy(PGconn* conn, const QByteArray& statement, ExecStatusType expected, const char* expectedText) {
    NoteDbRoundTrip();
    PGresult* r = PQexec(conn, statement.constData());
    const ExecStatusType status = PQresultStatus(r);
    if (status == expected) {
        PQclear(r);
        return;
    }
    const EDbError e = status == PGRES_COPY_IN || status == PGRES_COPY_OUT || succeeded(r)
                           ? EDbError(MessageText(QString::fromLatin1(expectedText)), QStringLiteral("42601"))
                           : PgSession::ErrorOf(r, conn);
    PQclear(r);
    if (status == PGRES_COPY_IN) {
        PQputCopyEnd(conn, expectedText);
    } else if (status == PGRES_COPY_OUT) {
        char* data = nullptr;
        while (PQgetCopyData(conn, &data, 0) > 0)
            PQfreemem(data);
    }
    while ((r = PQgetResult(conn)) != nullptr)
        PQclear(r);
    throw e;
}

// The results of a copy whose data went: the number of rows, or the first failure (`failure`, met
// on the way, before those of the server) raised.
qint64 EndCopy(PGconn* conn, std::optional<EDbError> failure) {
    qint64 rows = 0;
    PGresult* r = nullptr;
    while ((r = PQgetResult(conn)) != nullptr) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            if (!failure)
                failure.emplace(PgSession::ErrorOf(r, conn));
        } else {
            rows = QByteArray(PQcmdTuples(r)).toLongLong();
        }
        PQclear(r);
    }
    if (failure)
        throw *failure;
    return rows;
}

} // namespace

void PgSession::PipelineOutcome::clear() {
    for (PGresult*& r : results) {
        PQclear(r);
        r = nullptr;
    }
}

void CancelRunningStatement(PGconn* conn) {
    PGcancel* c = PQgetCancel(conn);
    if (!c)
        return;
    char error[256];
    QElapsedTimer all;
    all.start();
    QElapsedTimer asked;
    while (PQisBusy(conn) && all.elapsed() < 3000) {
        if (!asked.isValid() || asked.elapsed() >= 100) {
            PQcancel(c, error, int(sizeof error));
            asked.start();
        }
        pollfd fd{PQsocket(conn), POLLIN, 0};
        poll(&fd, 1, 10);
        if (!PQconsumeInput(conn))
            break;
    }
    PQfreeCancel(c);
}

PgSession::PgSession(QString componentName)
    : m_component(std::move(componentName)) {}

PgSession::~PgSession() {
    detach();
}

EDbError PgSession::ErrorOf(const PGresult* result, PGconn* conn) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString native = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
    if (native.isEmpty() && conn)
        native = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString text = primary ? QString::fromUtf8(primary).trimmed() : native;
    if (text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();
    // libpq reports a lost connection without a SQLSTATE.
    return EDbError(MessageText(text), FailureState(result, conn), native);
}

void PgSession::attach(PGconn* conn) {
    // Attached again, even to the same libpq session: another connection may have used it meanwhile.
    m_exchange = ++g_exchanges;
    const int pid = conn ? PQbackendPID(conn) : 0;
    if (conn == m_conn && pid == m_pid)
        return;
    // Another libpq session: what this one prepared or ran is gone with the old one.
    if (m_deferred) {
        m_deferred->m_cancelled = true;
        m_deferred->m_session = nullptr;
        m_deferred.reset();
    }
    dropNotifier();
    PQclear(m_deferredResult);
    m_deferredResult = nullptr;
    m_prepared.clear();
    m_seen.clear();
    m_toDeallocate.clear();
    m_leading.clear();
    m_waiting.clear();
    m_inPipeline = false;
    m_conn = conn;
    m_pid = pid;
}

void PgSession::detach() {
    if (m_deferred && m_conn)
        cancelDeferred(m_deferred.get());
    attach(nullptr);
}

bool PgSession::leave(bool reset) {
    bool clean = false;
    // What still waits belongs to a transaction that ends here unsent.
    m_waiting.clear();
    // Nothing ran since the session was taken again (its mark still waits): it holds no lock, no
    // transaction and nothing a statement leaves behind, just as its last reset left it.
    if (!m_leading.isEmpty() && m_conn && PQstatus(m_conn) == CONNECTION_OK &&
        PQtransactionStatus(m_conn) == PQTRANS_IDLE && !m_deferred && !m_inPipeline) {
        detach();
        return true;
    }
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK) {
        if (m_deferred)
            cancelDeferred(m_deferred.get());
        if (!m_inPipeline) {
            if (reset) {
                // DISCARD ALL runs outside a transaction only.
                if (PQtransactionStatus(m_conn) != PQTRANS_IDLE) {
                    NoteDbRoundTrip();
                    PQclear(PQexec(m_conn, "ROLLBACK"));
                }
                NoteDbRoundTrip();
                PGresult* r = PQexec(m_conn, "DISCARD ALL");
                clean = PQresultStatus(r) == PGRES_COMMAND_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
                PQclear(r);
                if (!clean && PQstatus(m_conn) == CONNECTION_OK) {
                    NoteDbRoundTrip();
                    PQclear(PQexec(m_conn, "SELECT pg_advisory_unlock_all()"));
                }
            } else {
                // One round trip: the rollback (when a transaction is open) and the release together.
                NoteDbRoundTrip();
                PQclear(PQexec(m_conn, PQtransactionStatus(m_conn) != PQTRANS_IDLE
                                           ? "ROLLBACK; SELECT pg_advisory_unlock_all()"
                                           : "SELECT pg_advisory_unlock_all()"));
            }
        }
    }
    detach();
    return clean;
}

PGconn* PgSession::requireConnection() const {
    if (!m_conn || PQstatus(m_conn) == CONNECTION_BAD)
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {m_component}),
                       m_conn ? QStringLiteral("08006") : QStringLiteral("08003"));
    return m_conn;
}

PGconn* PgSession::takeForStatement() {
    PGconn* conn = requireConnection();
    // What the hook of a long wait does runs while a statement waits for its answer: it never sends
    // one of its own on that session, where it would meet the waiting one.
    if (conn == g_waitingConnection)
        throw EDbError(
            MessageText(QStringLiteral("a statement was sent while another one waits for the server")),
            QString());
    if (m_deferred)
        finishDeferred(true);
    m_exchange = ++g_exchanges;
    return conn;
}

// Whoever takes the session itself finds it as the statements so far left it.
PGconn* PgSession::take() {
    PGconn* conn = takeForStatement();
    flushWaiting();
    return conn;
}

void PgSession::sendWithNext(const QByteArray& sql) {
    Waiting w;
    w.sql = sql;
    m_waiting.push_back(std::move(w));
}

void PgSession::sendWithNextGuarded(const QByteArray& sql, const PgParams& params,
                                    std::function<void(const EDbError&)> failed) {
    Waiting w;
    w.sql = sql;
    w.params = params.copy();
    w.failed = std::move(failed);
    w.savepoint = QByteArrayLiteral("cv_guard_") + QByteArray::number(++m_guards);
    m_waiting.push_back(std::move(w));
}

std::vector<PgSession::Waiting> PgSession::takeWaitingFrom(const std::function<void()>& hand) {
    const size_t before = m_waiting.size();
    hand();
    std::vector<Waiting> taken;
    for (size_t i = before; i < m_waiting.size(); ++i)
        taken.push_back(std::move(m_waiting[i]));
    m_waiting.resize(before);
    return taken;
}

void PgSession::sendWaitingHere(std::vector<Waiting> statements) {
    if (!m_inPipeline)
        throw EDbError(MessageText(QStringLiteral("sendWaitingHere() outside a pipeline")),
                       QStringLiteral("25000"));
    for (Waiting& w : statements) {
        const int i = int(m_sentWaiting.size());
        if (!w.failed) {
            sendWaitingStep(w.sql, {}, -1);
        } else {
            sendWaitingStep(QByteArrayLiteral("SAVEPOINT ") + w.savepoint, {}, i);
            sendWaitingStep(w.sql, w.params, i);
            sendWaitingStep(QByteArrayLiteral("RELEASE SAVEPOINT ") + w.savepoint, {}, i);
        }
        m_sentWaiting.push_back(std::move(w));
    }
}

bool PgSession::takeBack(const QByteArray& sql, bool later) {
    for (size_t i = 0; i < m_waiting.size(); ++i)
        if (!m_waiting[i].failed && m_waiting[i].sql == sql) {
            m_waiting.erase(m_waiting.begin() + qsizetype(i),
                            later ? m_waiting.end() : m_waiting.begin() + qsizetype(i) + 1);
            return true;
        }
    return false;
}

// The leading statement and a text of the simple protocol run as one implicit transaction: a text
// that refuses to run inside a transaction block (VACUUM, CREATE DATABASE, ALTER SYSTEM, an index
// made CONCURRENTLY, ...) or that ends one has the leading statement sent on its own first. Only the
// texts known to run inside one take it along.
bool PgSession::leadingGoesAlone(const QByteArray& sql) const {
    if (m_leading.isEmpty())
        return false;
    static const char* const along[] = {"select", "insert",  "update",   "delete", "with", "values",
                                        "table",  "show",    "create",   "alter",  "drop", "grant",
                                        "revoke", "comment", "truncate", "lock",   "do",   "set",
                                        "begin",  "start",   "savepoint"};
    static const char* const alone[] = {"database", "system", "tablespace", "concurrently", "subscription"};
    qsizetype first = 0;
    while (first < sql.size() && (std::isspace(uchar(sql[first])) || sql[first] == '('))
        ++first;
    bool known = false;
    for (const char* word : along)
        known = known || startsWordAt(sql, first, word, qsizetype(qstrlen(word)));
    if (!known)
        return true;
    for (qsizetype i = first; i < sql.size(); ++i)
        for (const char* word : alone)
            if (startsWordAt(sql, i, word, qsizetype(qstrlen(word))))
                return true;
    return false;
}

bool PgSession::guardedWaiting() const {
    for (const Waiting& w : m_waiting)
        if (w.failed)
            return true;
    return false;
}

void PgSession::flushWaiting() {
    if (m_waiting.empty() && m_leading.isEmpty())
        return;
    if (guardedWaiting()) {
        inPipeline([] {});
        return;
    }
    const QByteArray sql = withWaiting(QByteArray());
    NoteDbRoundTrip();
    PQclear(finished(PQexec(m_conn, sql.constData()), QByteArray()));
}

// The waiting statements (none of them guarded) in front of a text of the simple protocol, which
// runs them in order and stops at the first failure; they wait no more.
QByteArray PgSession::withWaiting(const QByteArray& sql) {
    QByteArray text;
    if (!m_leading.isEmpty())
        text = std::exchange(m_leading, {}) + ";\n";
    for (const Waiting& w : m_waiting)
        text += w.sql + ";\n";
    m_waiting.clear();
    if (sql.isEmpty())
        text.chop(2);
    return text + sql;
}

QByteArray PgSession::keyOf(const QByteArray& sql, const PgParams& params) const {
    return params.typed() ? sql + '\x01' + params.typeKey() : sql;
}

QByteArray PgSession::newName() {
    return QByteArrayLiteral("cv_s") + QByteArray::number(++m_names);
}

void PgSession::remember(const QByteArray& key, const QByteArray& name) {
    if (m_prepared.size() >= kPreparedCapacity && !m_prepared.contains(key)) {
        auto oldest = m_prepared.begin();
        for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_toDeallocate << oldest->name;
        m_prepared.erase(oldest);
    }
    m_prepared.insert(key, {name, ++m_uses});
}

void PgSession::forgetPrepared(bool deallocate) {
    if (deallocate) {
        // A change of definitions: the catalogue reads stay.
        for (auto it = m_prepared.begin(); it != m_prepared.end();) {
            if (m_catalogueKeys.contains(it.key())) {
                ++it;
                continue;
            }
            m_toDeallocate << it->name;
            it = m_prepared.erase(it);
        }
    } else {
        m_prepared.clear();
    }
    m_seen.clear();
}

namespace {

// Whether a text may change definitions that a prepared statement depends on, and whether it removes
// prepared statements itself. Read byte by byte: this runs after every statement.
enum class Definitions { None, Changed, Removed };
Definitions definitionsTouched(const QByteArray& sql) {
    static const struct {
        const char* word;
        qsizetype length;
        Definitions kind;
    } words[] = {{"alter", 5, Definitions::Changed},        {"drop", 4, Definitions::Changed},
                 {"rename", 6, Definitions::Changed},       {"replace", 7, Definitions::Changed},
                 {"search_path", 11, Definitions::Changed}, {"discard", 7, Definitions::Removed},
                 {"deallocate", 10, Definitions::Removed}};
    qsizetype first = 0;
    while (first < sql.size() && std::isspace(uchar(sql[first])))
        ++first;
    if (startsWordAt(sql, first, "do", 2))
        return Definitions::Changed;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = char(std::tolower(uchar(sql[i])));
        if (c != 'a' && c != 'd' && c != 'r' && c != 's')
            continue;
        for (const auto& w : words)
            if (w.word[0] == c && startsWordAt(sql, i, w.word, w.length))
                return w.kind;
    }
    return Definitions::None;
}

} // namespace

// A change of definitions may change what a prepared statement returns (the server then refuses it):
// after one, the session's prepared statements go. DISCARD and DEALLOCATE remove them on the server.
void PgSession::afterStatement(const QByteArray& sql) {
    if (m_prepared.isEmpty())
        return;
    const Definitions touched = definitionsTouched(sql);
    if (touched != Definitions::None)
        forgetPrepared(touched == Definitions::Changed);
}

// Statements that gave way are freed when the session stands outside a transaction, where a failure
// of the freeing spoils nothing; the names are never used again.
void PgSession::deallocatePending() {
    if (m_toDeallocate.isEmpty() || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return;
    QByteArray sql;
    for (const QByteArray& name : std::as_const(m_toDeallocate))
        sql += QByteArrayLiteral("DEALLOCATE ") + name + ';';
    m_toDeallocate.clear();
    NoteDbRoundTrip();
    PQclear(PQexec(m_conn, sql.constData()));
}

namespace {

// ALTER or DROP of a role, a user or the database: a login or what a new session starts with changed.
bool changesALogin(const QByteArray& sql) {
    qsizetype at = 0;
    const auto word = [&](const char* w, qsizetype length) {
        while (at < sql.size() && std::isspace(uchar(sql[at])))
            ++at;
        if (!startsWordAt(sql, at, w, length))
            return false;
        at += length;
        return true;
    };
    if (!word("alter", 5) && !word("drop", 4))
        return false;
    return word("role", 4) || word("user", 4) || word("database", 8);
}

} // namespace

namespace {

std::function<void()>& keptSessionsForgetter() {
    static std::function<void()> forget;
    return forget;
}

} // namespace

void SetKeptSessionsForgetter(std::function<void()> forget) {
    keptSessionsForgetter() = std::move(forget);
}

void ForgetKeptSessions() {
    if (const std::function<void()>& forget = keptSessionsForgetter())
        forget();
}

// The statement's result, or its failure raised.
PGresult* PgSession::finished(PGresult* r, const QByteArray& sql) {
    if (!succeeded(r)) {
        const EDbError e = ErrorOf(r, m_conn);
        PQclear(r);
        throw e;
    }
    afterStatement(sql);
    if (changesALogin(sql))
        ForgetKeptSessions();
    return r;
}

bool PgSession::idle() const {
    return m_conn && PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE &&
           !m_deferred && !m_inPipeline && m_waiting.empty() && m_leading.isEmpty();
}

// Whether a text is prepared on this run: from its second run on, unless a value is long.
bool PgSession::prepareNow(const QByteArray& key, const PgParams& params) {
    if (m_neverPrepare)
        return false;
    if (m_seen.contains(key))
        return params.longest() < kLongValue;
    if (m_seen.size() >= kSeenCapacity)
        m_seen.clear();
    m_seen.insert(key, true);
    return false;
}

namespace {

// Waits until the session's next result is read without blocking (or the session is lost), calling
// the hook of a long wait every tenth of a second meanwhile: a single statement and a pipeline's
// answers alike, so that a window keeps repainting whichever way a long statement went.
void waitForResult(PGconn* conn) {
    if (!g_serverWait)
        return;
    while (PQisBusy(conn)) {
        pollfd fd{PQsocket(conn), POLLIN, 0};
        if (poll(&fd, 1, 100) == 0 && !g_inServerWait) {
            g_inServerWait = true;
            g_waitingConnection = conn;
            try {
                g_serverWait();
            } catch (...) {
            }
            g_waitingConnection = nullptr;
            g_inServerWait = false;
        }
        if (!PQconsumeInput(conn))
            break;
    }
}

// A statement sent, its results read as PQexec reads them (the last one; a copy or a lost session
// ends the reading), while the hook of a long wait is called every tenth of a second.
PGresult* waitedResult(PGconn* conn) {
    waitForResult(conn);
    PGresult* last = nullptr;
    while (PGresult* r = PQgetResult(conn)) {
        PQclear(last);
        last = r;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH ||
            PQstatus(conn) == CONNECTION_BAD)
            break;
    }
    return last;
}

// PQexec, or with a hook the same through the sending form.
PGresult* execWaiting(PGconn* conn, const char* sql) {
    if (!g_serverWait)
        return PQexec(conn, sql);
    if (!PQsendQuery(conn, sql))
        return nullptr;
    return waitedResult(conn);
}

PGresult* execParamsWaiting(PGconn* conn, const char* sql, const PgParams& params) {
    if (!g_serverWait)
        return PQexecParams(conn, sql, params.count(), params.types(), params.values(), nullptr, nullptr, 0);
    if (!PQsendQueryParams(conn, sql, params.count(), params.types(), params.values(), nullptr, nullptr, 0))
        return nullptr;
    return waitedResult(conn);
}

PGresult* execPreparedWaiting(PGconn* conn, const char* name, const PgParams& params) {
    if (!g_serverWait)
        return PQexecPrepared(conn, name, params.count(), params.values(), nullptr, nullptr, 0);
    if (!PQsendQueryPrepared(conn, name, params.count(), params.values(), nullptr, nullptr, 0))
        return nullptr;
    return waitedResult(conn);
}

} // namespace

void SetServerWaitHook(std::function<void()> hook) {
    g_serverWait = std::move(hook);
}

bool HasServerWaitHook() {
    return bool(g_serverWait);
}

void CallServerWaitHook() {
    if (!g_serverWait || g_inServerWait)
        return;
    g_inServerWait = true;
    try {
        g_serverWait();
    } catch (...) {
    }
    g_inServerWait = false;
}

PGresult* PgSession::exec(const QByteArray& sql) {
    PGconn* conn = takeForStatement();
    deallocatePending();
    // A text of the simple protocol carries no values: a guarded statement goes before it, and so
    // does the leading statement before a text that must run outside a transaction block.
    if (guardedWaiting() || leadingGoesAlone(sql))
        flushWaiting();
    if (!m_waiting.empty() || !m_leading.isEmpty()) {
        NoteDbRoundTrip();
        return finished(execWaiting(conn, withWaiting(sql).constData()), sql);
    }
    NoteDbRoundTrip();
    return finished(execWaiting(conn, sql.constData()), sql);
}

std::vector<PGresult*> PgSession::execEach(const QList<QByteArray>& statements) {
    PGconn* conn = takeForStatement();
    deallocatePending();
    if (guardedWaiting()) {
        // With the guarded statements in one pipeline.
        std::vector<PGresult*> results = inPipeline([&] {
            for (const QByteArray& sql : statements)
                queue(sql, {}, false, StatementPlan::ForValues);
        });
        for (const QByteArray& sql : statements)
            afterStatement(sql);
        return results;
    }
    if (!statements.isEmpty() && leadingGoesAlone(statements.front()))
        flushWaiting();
    const qsizetype waiting = qsizetype(m_waiting.size()) + (m_leading.isEmpty() ? 0 : 1);
    // Each on a line of its own: a statement that ends in a comment keeps the separator.
    QByteArray text;
    for (const QByteArray& sql : statements)
        text += (text.isEmpty() ? QByteArray() : QByteArrayLiteral("\n;\n")) + sql;
    text = withWaiting(text);
    NoteDbRoundTrip();
    if (!PQsendQuery(conn, text.constData()))
        throw ErrorOf(nullptr, conn);
    // As PQexec reports it: the last failure (a session the server ended reports the lost
    // connection after the server's own words).
    std::vector<PGresult*> results;
    std::optional<EDbError> failure;
    for (;;) {
        waitForResult(conn);
        PGresult* r = PQgetResult(conn);
        if (!r)
            break;
        if (!succeeded(r))
            failure.emplace(ErrorOf(r, conn));
        results.push_back(r);
    }
    if (!failure && results.size() < size_t(waiting + statements.size()))
        failure.emplace(ErrorOf(nullptr, conn));
    if (failure) {
        for (PGresult* r : results)
            PQclear(r);
        throw *failure;
    }
    for (qsizetype i = 0; i < waiting; ++i)
        PQclear(results[size_t(i)]);
    results.erase(results.begin(), results.begin() + waiting);
    for (const QByteArray& sql : statements) {
        afterStatement(sql);
        if (changesALogin(sql))
            ForgetKeptSessions();
    }
    return results;
}

PGresult* PgSession::execBound(const QByteArray& sql, const PgParams& params, StatementPlan plan) {
    PGconn* conn = takeForStatement();
    deallocatePending();
    const QByteArray key = keyOf(sql, params);
    const bool catalogue = plan == StatementPlan::Catalogue;
    if (catalogue) {
        m_catalogueKeys.insert(key);
        plan = StatementPlan::Reused;
    }
    PGresult* r = nullptr;
    if (!m_waiting.empty() || !m_leading.isEmpty()) {
        // The waiting statements and this one in one pipeline.
        return finished(inPipeline([&] { queue(sql, params, false, plan); }).front(), sql);
    }
    auto it = plan == StatementPlan::Reused ? m_prepared.find(key) : m_prepared.end();
    if (plan == StatementPlan::ForValues) {
        NoteDbRoundTrip();
        r = execParamsWaiting(conn, sql.constData(), params);
    } else if (it != m_prepared.end()) {
        it->used = ++m_uses;
        const QByteArray name = it->name;
        NoteDbRoundTrip();
        r = execPreparedWaiting(conn, name.constData(), params);
        if (!succeeded(r)) {
            // Refused because a definition changed under it (another session altered a table), or
            // gone from the server: it is prepared no more, and outside a transaction, where the
            // failure changed nothing, the statement runs again on its own.
            const QString state = sqlStateOf(r);
            if (state == QLatin1String("0A000") || state == QLatin1String("26000")) {
                m_prepared.remove(key);
                if (state == QLatin1String("0A000"))
                    m_toDeallocate << name;
                else
                    forgetPrepared(false);
                if (PQtransactionStatus(conn) == PQTRANS_IDLE) {
                    PQclear(r);
                    NoteDbRoundTrip();
                    r = PQexecParams(conn, sql.constData(), params.count(), params.types(), params.values(),
                                     nullptr, nullptr, 0);
                }
            }
        }
    } else if ((catalogue && !m_neverPrepare) || prepareNow(key, params)) {
        beginPipeline();
        queue(sql, params, true);
        PipelineOutcome outcome = finishPipeline();
        if (outcome.error) {
            outcome.clear();
            throw *outcome.error;
        }
        r = outcome.results.front();
    } else {
        NoteDbRoundTrip();
        r = execParamsWaiting(conn, sql.constData(), params);
    }
    return finished(r, sql);
}

PGresult* PgSession::execBoundThen(const QByteArray& sql, const PgParams& params, const QByteArray& after,
                                   PGresult** afterResult) {
    const QByteArray key = keyOf(sql, params);
    std::vector<PGresult*> results;
    try {
        results = inPipeline([&] {
            queue(sql, params);
            queue(after, {}, false, StatementPlan::ForValues);
        });
    } catch (const EDbError& e) {
        // Refused because a definition changed under it, or gone from the server: it is prepared no
        // more (as execBound does; inside a transaction nothing runs again).
        const QString& state = e.sqlState();
        if (state == QLatin1String("0A000") || state == QLatin1String("26000")) {
            if (auto it = m_prepared.find(key); it != m_prepared.end()) {
                if (state == QLatin1String("0A000"))
                    m_toDeallocate << it->name;
                m_prepared.erase(it);
            }
            if (state == QLatin1String("26000"))
                forgetPrepared(false);
        }
        throw;
    }
    *afterResult = results.back();
    return finished(results.front(), sql);
}

qint64 PgSession::copyIn(const QByteArray& copyStatement, const QByteArray& data) {
    PGconn* conn = take();
    deallocatePending();
    // The statement, the data and the end of the copy travel as one exchange.
    StartCopy(conn, copyStatement, PGRES_COPY_IN, "COPY FROM STDIN expected");
    constexpr qsizetype chunk = 1 << 16;
    bool sent = true;
    for (qsizetype at = 0; sent && at < data.size(); at += chunk)
        sent = PQputCopyData(conn, data.constData() + at, int(qMin(chunk, data.size() - at))) == 1;
    PQputCopyEnd(conn, sent ? nullptr : "the client could not send the data");
    return EndCopy(conn, std::nullopt);
}

void PgSession::beginCopyIn(const QByteArray& copyStatement) {
    PGconn* conn = take();
    deallocatePending();
    StartCopy(conn, copyStatement, PGRES_COPY_IN, "COPY FROM STDIN expected");
}

void PgSession::putCopyData(const char* data, qsizetype size) {
    PGconn* conn = requireConnection();
    constexpr qsizetype chunk = 1 << 16;
    for (qsizetype at = 0; at < size; at += chunk)
        if (PQputCopyData(conn, data + at, int(qMin(chunk, size - at))) != 1)
            throw ErrorOf(nullptr, conn);
}

qint64 PgSession::endCopyIn(const char* failure) {
    PGconn* conn = requireConnection();
    PQputCopyEnd(conn, failure);
    return EndCopy(conn, std::nullopt);
}

qint64 PgSession::copyOut(const QByteArray& copyStatement,
                          const std::function<void(const char*, int)>& receive) {
    PGconn* conn = take();
    deallocatePending();
    StartCopy(conn, copyStatement, PGRES_COPY_OUT, "COPY TO STDOUT expected");
    // libpq hands over one message of the server's at a time, in a buffer of its own.
    std::exception_ptr refused;
    char* data = nullptr;
    int size = 0;
    while ((size = PQgetCopyData(conn, &data, 0)) > 0) {
        if (!refused) {
            try {
                receive(data, size);
            } catch (...) {
                refused = std::current_exception();
            }
        }
        PQfreemem(data);
    }
    const qint64 rows =
        EndCopy(conn, size == -2 ? std::optional<EDbError>(ErrorOf(nullptr, conn)) : std::nullopt);
    if (refused)
        std::rethrow_exception(refused);
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Pipelines

std::vector<PGresult*> PgSession::inPipeline(const std::function<void()>& queueAll) {
    beginPipeline();
    try {
        queueAll();
    } catch (...) {
        finishPipeline().clear();
        throw;
    }
    PipelineOutcome outcome = finishPipeline();
    if (outcome.error) {
        outcome.clear();
        throw *outcome.error;
    }
    return std::exchange(outcome.results, {});
}

void PgSession::beginPipeline() {
    PGconn* conn = takeForStatement();
    deallocatePending();
    if (!PQenterPipelineMode(conn))
        throw ErrorOf(nullptr, conn);
    // Sending does not wait for the server, which may answer while the rest is still being sent.
    PQsetnonblocking(conn, 1);
    m_inPipeline = true;
    m_steps.clear();
    m_preparing.clear();
    m_slots = 0;
    // The statements that waited go first; a guarded one inside its savepoint.
    if (!m_leading.isEmpty())
        sendWaitingStep(std::exchange(m_leading, {}), {}, -1);
    m_sentWaiting = std::exchange(m_waiting, {});
    for (int i = 0; i < int(m_sentWaiting.size()); ++i) {
        const Waiting& w = m_sentWaiting[size_t(i)];
        if (!w.failed) {
            sendWaitingStep(w.sql, {}, -1);
            continue;
        }
        sendWaitingStep(QByteArrayLiteral("SAVEPOINT ") + w.savepoint, {}, i);
        sendWaitingStep(w.sql, w.params, i);
        sendWaitingStep(QByteArrayLiteral("RELEASE SAVEPOINT ") + w.savepoint, {}, i);
    }
}

void PgSession::sendWaitingStep(const QByteArray& sql, const PgParams& params, int guard) {
    if (!PQsendQueryParams(m_conn, sql.constData(), params.count(), params.types(), params.values(), nullptr,
                           nullptr, 0))
        throw ErrorOf(nullptr, m_conn);
    Step step;
    step.waiting = true;
    step.guard = guard;
    m_steps.push_back(std::move(step));
}

int PgSession::queue(const QByteArray& sql, const PgParams& params, bool prepare, StatementPlan plan) {
    const QByteArray key = keyOf(sql, params);
    const int slot = m_slots++;
    QByteArray name;
    if (plan == StatementPlan::ForValues) {
        // Planned for its values: sent unnamed.
    } else if (auto it = m_prepared.find(key); it != m_prepared.end()) {
        it->used = ++m_uses;
        name = it->name;
    } else if (auto p = m_preparing.constFind(key); p != m_preparing.constEnd()) {
        name = *p;
    } else if ((prepare && !m_neverPrepare) || prepareNow(key, params)) {
        name = newName();
        if (!PQsendPrepare(m_conn, name.constData(), sql.constData(), params.count(), params.types()))
            throw ErrorOf(nullptr, m_conn);
        Step parse;
        parse.prepare = true;
        parse.slot = slot;
        parse.key = key;
        parse.name = name;
        m_steps.push_back(std::move(parse));
        m_preparing.insert(key, name);
    }
    const int sent = name.isEmpty() ? PQsendQueryParams(m_conn, sql.constData(), params.count(),
                                                        params.types(), params.values(), nullptr, nullptr, 0)
                                    : PQsendQueryPrepared(m_conn, name.constData(), params.count(),
                                                          params.values(), nullptr, nullptr, 0);
    if (!sent)
        throw ErrorOf(nullptr, m_conn);
    Step step;
    step.slot = slot;
    step.key = key;
    // Kept for sending again should a guarded statement before it fail.
    for (const Waiting& w : m_sentWaiting)
        if (w.failed) {
            step.sql = sql;
            step.params = params.copy();
            step.plan = plan;
            step.askedToPrepare = prepare;
            break;
        }
    m_steps.push_back(std::move(step));
    return slot;
}

// Sends what libpq holds, taking in the server's answers meanwhile so that neither side waits for
// the other.
void PgSession::sendFlushed() {
    for (;;) {
        const int left = PQflush(m_conn);
        if (left == 0)
            return;
        if (left < 0)
            throw ErrorOf(nullptr, m_conn);
        pollfd fd{PQsocket(m_conn), POLLIN | POLLOUT, 0};
        poll(&fd, 1, 1000);
        if ((fd.revents & POLLIN) && !PQconsumeInput(m_conn))
            throw ErrorOf(nullptr, m_conn);
    }
}

void PgSession::askForAnswers() {
    if (!PQsendFlushRequest(m_conn))
        throw ErrorOf(nullptr, m_conn);
    if (!m_steps.empty())
        m_steps.back().askAfter = true;
}

bool PgSession::transactionFailed() const {
    return m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

bool PgSession::outsideTransaction() const {
    return m_conn && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

PgSession::PipelineOutcome PgSession::finishPipeline() {
    PipelineOutcome out;
    out.results.assign(size_t(m_slots), nullptr);
    auto leave = [this] {
        PQsetnonblocking(m_conn, 0);
        // Whatever is left is read away, so that the session is free again.
        for (int empty = 0; empty < 2 && !PQexitPipelineMode(m_conn) && PQstatus(m_conn) == CONNECTION_OK;) {
            PGresult* r = PQgetResult(m_conn);
            empty = r ? 0 : empty + 1;
            PQclear(r);
        }
        m_inPipeline = false;
        m_preparing.clear();
        m_steps.clear();
        m_sentWaiting.clear();
    };
    int guardFailed = -1;
    std::optional<EDbError> guardError;
    try {
        NoteDbRoundTrip();
        if (!PQpipelineSync(m_conn))
            throw ErrorOf(nullptr, m_conn);
        sendFlushed();
        PQsetnonblocking(m_conn, 0);
        for (const Step& step : m_steps) {
            waitForResult(m_conn);
            PGresult* r = PQgetResult(m_conn);
            if (!r) {
                if (out.failed < 0) {
                    out.failed = std::max(0, step.slot);
                    out.error.emplace(ErrorOf(nullptr, m_conn));
                }
                break;
            }
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_FATAL_ERROR && out.failed < 0 && guardFailed < 0 && step.guard >= 0) {
                guardFailed = step.guard;
                guardError.emplace(ErrorOf(r, m_conn));
            } else if (status == PGRES_FATAL_ERROR && out.failed < 0 && guardFailed < 0) {
                // A statement that waited for this round trip fails for the first one queued.
                out.failed = std::max(0, step.slot);
                out.error.emplace(ErrorOf(r, m_conn));
            }
            if (step.waiting) {
                PQclear(r);
            } else if (step.prepare) {
                if (status == PGRES_COMMAND_OK)
                    remember(step.key, step.name);
                PQclear(r);
            } else if (succeeded(r)) {
                out.results[size_t(step.slot)] = r;
            } else {
                PQclear(r);
            }
            // Each statement's answer ends with an empty one.
            while (PGresult* extra = PQgetResult(m_conn))
                PQclear(extra);
        }
        // The statements outside a transaction block commit at the sync, after their answers came:
        // a commit that fails there (a deferred check, a server gone before its flush) is the round
        // trip's failure, not a success.
        waitForResult(m_conn);
        PGresult* sync = PQgetResult(m_conn);
        if (out.failed < 0 && guardFailed < 0 && PQresultStatus(sync) != PGRES_PIPELINE_SYNC) {
            out.failed = m_slots;
            out.error.emplace(ErrorOf(sync, m_conn));
        }
        PQclear(sync);
    } catch (...) {
        leave();
        out.clear();
        throw;
    }
    if (guardFailed < 0) {
        leave();
        return out;
    }
    // A guarded statement failed, and the server skipped what came after it: back to its savepoint,
    // and what came after it once more. What ran before it (a guarded statement sent in the middle
    // of the pipeline) stands with its results.
    Waiting failed = std::move(m_sentWaiting[size_t(guardFailed)]);
    std::vector<Waiting> after;
    for (size_t i = size_t(guardFailed) + 1; i < m_sentWaiting.size(); ++i)
        after.push_back(std::move(m_sentWaiting[i]));
    std::vector<Step> again;
    bool behind = false;
    for (Step& step : m_steps) {
        behind = behind || step.guard == guardFailed;
        if (behind && !step.waiting && !step.prepare) {
            PQclear(std::exchange(out.results[size_t(step.slot)], nullptr));
            again.push_back(std::move(step));
        }
    }
    const int queued = m_slots;
    leave();
    NoteDbRoundTrip();
    PQclear(finished(PQexec(m_conn, (QByteArrayLiteral("ROLLBACK TO SAVEPOINT ") + failed.savepoint +
                                     QByteArrayLiteral("; RELEASE SAVEPOINT ") + failed.savepoint)
                                        .constData()),
                     QByteArray()));
    failed.failed(*guardError);
    for (Waiting& w : m_waiting)
        after.push_back(std::move(w));
    m_waiting = std::move(after);
    beginPipeline();
    try {
        for (const Step& step : again) {
            queue(step.sql, step.params, step.askedToPrepare, step.plan);
            if (step.askAfter)
                askForAnswers();
        }
    } catch (...) {
        finishPipeline().clear();
        out.clear();
        throw;
    }
    PipelineOutcome rest = finishPipeline();
    // The answers of the second pipeline in the places of the first.
    for (size_t i = 0; i < again.size(); ++i)
        out.results[size_t(again[i].slot)] = std::exchange(rest.results[i], nullptr);
    if (rest.error) {
        out.failed = rest.failed < int(again.size()) ? again[size_t(rest.failed)].slot : queued;
        out.error = std::move(rest.error);
    }
    rest.clear();
    return out;
}

// ---------------------------------------------------------------------------------------------
// The deferred statement

std::shared_ptr<DbDeferred> PgSession::sendDeferred(const QByteArray& sql, const PgParams& params) {
    PGconn* conn = take(); // the waiting statements go before, in a round trip of their own
    deallocatePending();
    auto deferred = std::make_shared<DbDeferred>();
    deferred->m_inTransaction = PQtransactionStatus(conn) != PQTRANS_IDLE;
    NoteDbRoundTrip();
    if (!PQsendQueryParams(conn, sql.constData(), params.count(), params.types(), params.values(), nullptr,
                           nullptr, 0))
        throw ErrorOf(nullptr, conn);
    deferred->m_session = this;
    m_deferred = deferred;
    if (QCoreApplication::instance()) {
        m_notifier = std::make_unique<QSocketNotifier>(PQsocket(conn), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { readDeferredInput(); });
    }
    return deferred;
}

// The notifier may be the one whose signal runs now: it goes from the event loop.
void PgSession::dropNotifier() {
    if (!m_notifier)
        return;
    m_notifier->setEnabled(false);
    m_notifier.release()->deleteLater();
}

void PgSession::readDeferredInput() {
    if (!m_deferred || !m_conn)
        return;
    if (!PQconsumeInput(m_conn)) {
        finishDeferred(false);
        return;
    }
    while (!PQisBusy(m_conn)) {
        PGresult* r = PQgetResult(m_conn);
        if (!r) {
            finishDeferred(false);
            return;
        }
        if (!m_deferredResult)
            m_deferredResult = r;
        else
            PQclear(r);
    }
}

void PgSession::finishDeferred(bool wait) {
    if (wait && m_conn) {
        while (PGresult* r = PQgetResult(m_conn)) {
            if (!m_deferredResult)
                m_deferredResult = r;
            else
                PQclear(r);
        }
    }
    std::shared_ptr<DbDeferred> d = std::move(m_deferred);
    m_deferred.reset();
    dropNotifier();
    PGresult* r = m_deferredResult;
    m_deferredResult = nullptr;
    if (!d) {
        PQclear(r);
        return;
    }
    d->m_session = nullptr;
    if (!d->m_cancelled) {
        if (r && PQresultStatus(r) == PGRES_TUPLES_OK) {
            if (PQntuples(r) > 0)
                for (int c = 0; c < PQnfields(r); ++c)
                    d->m_row << PgResult::Value(r, 0, c, QSql::LowPrecisionDouble);
            if (!d->m_row.isEmpty())
                d->m_value = d->m_row.front();
        } else if (!succeeded(r)) {
            d->m_error.emplace(ErrorOf(r, m_conn));
        }
        d->m_ready = true;
        // The owner hears of it from the event loop, never from inside another statement.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [weak = std::weak_ptr<DbDeferred>(d)] {
                    if (auto alive = weak.lock(); alive && !alive->m_cancelled && alive->onReady)
                        alive->onReady();
                },
                Qt::QueuedConnection);
    }
    PQclear(r);
}

void PgSession::waitDeferred(DbDeferred* deferred) {
    if (m_deferred.get() == deferred)
        finishDeferred(true);
}

void PgSession::cancelDeferred(DbDeferred* deferred) {
    if (m_deferred.get() != deferred)
        return;
    deferred->m_cancelled = true;
    // Inside a transaction the statement runs to its end: a cancelled one would abort the transaction.
    if (!deferred->m_inTransaction && m_conn)
        CancelRunningStatement(m_conn);
    finishDeferred(true);
}

// ---------------------------------------------------------------------------------------------

DbDeferred::~DbDeferred() = default;

QVariant DbDeferred::value() {
    if (!m_ready && !m_cancelled && m_session)
        m_session->waitDeferred(this);
    if (m_error)
        throw *m_error;
    return m_cancelled ? QVariant() : m_value;
}

QVariantList DbDeferred::row() {
    value();
    return m_cancelled ? QVariantList() : m_row;
}

void DbDeferred::cancel() {
    if (m_session)
        m_session->cancelDeferred(this);
    m_cancelled = true;
}

} // namespace cv
