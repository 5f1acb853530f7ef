// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbConnection.h"

#include "platform/ConnectionLoss.h"
#include "platform/DbAsync.h"
#include "platform/DbDeferred.h"
#include "platform/DbTraffic.h"
#include "platform/LocalServer.h"
#include "platform/LostCommit.h"
#include "platform/PgResult.h"
#include "platform/PgSession.h"
#include "platform/ServerConfig.h"
#include "platform/SqlText.h"
#include "platform/TlsRefusal.h"

#include <QSqlDriver>
#include <libpq-fe.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <optional>
#include <poll.h>
#include <utility>

namespace cv {

namespace {

QAtomicInt g_counter;
// The connection whose session a connection of the same parameters works on (SessionLoan).
DbConnection* g_lender = nullptr;

QString catalogueName() {
    return QStringLiteral("master");
}

// libpq reads options='...' with backslash escapes; QPSQL turns every ';' into a blank.
QString conninfoValue(QString value) {
    value.remove(QLatin1Char(';'));
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The settings a role's or the database's own defaults could change under every workstation, pinned
// for each session: a session that writes (an ALTER ROLE ... SET default_transaction_read_only by the
// shared login made every workstation read-only), row security as the server's default, and the
// workstation's time zone, in which the server's own clock (now, today) and a comparison of a date
// and time with it run whatever zone the server runs in. A date and time bound goes as the
// workstation's date and time of day (PgParams), which no session zone moves; a zone name the
// server could not read (a POSIX rule, a path) leaves the server's own clock in its zone.
QString sessionPins() {
    static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z][A-Za-z0-9_+/-]{0,63}$"));
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    QString pins = QStringLiteral("-c default_transaction_read_only=off -c row_security=on");
    if (zoneName.match(zone).hasMatch())
        pins += QStringLiteral(" -c TimeZone=") + zone;
    return pins;
}

// The link watch of a session over TCP (a Unix socket ignores it): keepalives after 5 seconds of
// silence, every 2 seconds, 3 unanswered end the link, and so do 15 seconds of data left
// unacknowledged. The client's side as libpq takes it, the server's as the session's settings.
const char* const kClientLinkWatch =
    "keepalives=1;keepalives_idle=5;keepalives_interval=2;keepalives_count=3;tcp_user_timeout=15000";
const char* const kServerLinkWatch = "-c tcp_keepalives_idle=5 -c tcp_keepalives_interval=2 -c "
                                     "tcp_keepalives_count=3 -c tcp_user_timeout=15000";

// The limit of a transaction that stands idle, as a session setting (none when 0).
QString idleInTransactionPin(int seconds) {
    return seconds > 0
               ? QStringLiteral(" -c idle_in_transaction_session_timeout=%1").arg(qint64(seconds) * 1000)
               : QString();
}

// Sessions that a connection closed, kept a short while for the next connection that opens with the
// same server, database, login, password and options: the handshake (a password exchange, TLS with a
// shared server) is saved, and a start that opens and closes the same login several times uses one
// session. A kept session was reset as a new one is (DISCARD ALL), unless no statement ran in it
// since it was taken again; it serves again when nothing waits on its socket (the server's farewell),
// and its schema mark travels with its first statement. Only the program's main thread keeps sessions
// (a Qt connection belongs to its thread), at most a few and for ten seconds each; the rest close,
// and a change of a login (its password) closes them all.
class IdleSessions {
public:
    static IdleSessions& instance() {
        static IdleSessions pool;
        return pool;
    }
    static bool enabled() {
        const QCoreApplication* app = QCoreApplication::instance();
        return app && QThread::currentThread() == app->thread();
    }
    // The Qt connection name of a kept session of these parameters, or an empty one.
    QString take(const QString& key) {
        prune();
        for (qsizetype i = m_idle.size() - 1; i >= 0; --i)
            if (m_idle[i].key == key) {
                const QString name = m_idle[i].name;
                m_idle.removeAt(i);
                return name;
            }
        return {};
    }
    void put(const QString& key, const QString& name) {
        if (!m_drainRegistered) {
            m_drainRegistered = true;
            qAddPostRoutine([] { IdleSessions::instance().drain(); });
            // A statement that changes a login closes what is kept (see ForgetKeptSessions).
            SetKeptSessionsForgetter([] {
                if (IdleSessions::enabled())
                    IdleSessions::instance().forget();
            });
        }
        QElapsedTimer since;
        since.start();
        m_idle.append({key, name, since});
        prune();
        // A kept session nobody takes closes when its time is up, not only at the next look-up: the
        // server counts it among its connections until then.
        QTimer::singleShot(kIdleMs + 50, QCoreApplication::instance(),
                           [] { IdleSessions::instance().prune(); });
    }
    void drain() {
        while (!m_idle.isEmpty())
            closeSession(m_idle.takeFirst().name);
    }
    // A login changed: the kept sessions close, and the open ones are not kept when they close.
    void forget() {
        drain();
        ++m_generation;
    }
    // A session serves a connection from now on (opened or taken from the kept ones).
    void serving(const QString& name) { m_servingSince.insert(name, m_generation); }
    // Whether the session may be kept when its connection closes: no login changed since it began.
    bool mayKeep(const QString& name) const {
        return m_servingSince.value(name, ~quint64(0)) == m_generation;
    }
    void ended(const QString& name) { m_servingSince.remove(name); }

private:
    static constexpr int kKept = 4;
    static constexpr qint64 kIdleMs = 10000;
    struct Idle {
        QString key, name;
        QElapsedTimer since;
    };
    void closeSession(const QString& name) {
        m_servingSince.remove(name);
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    void prune() {
        for (qsizetype i = 0; i < m_idle.size();) {
            if (m_idle.size() > kKept || m_idle[i].since.elapsed() > kIdleMs)
                closeSession(m_idle.takeAt(i).name);
            else
                ++i;
        }
    }
    QList<Idle> m_idle;
    bool m_drainRegistered = false;
    quint64 m_generation = 0;
    QHash<QString, quint64> m_servingSince;
};

} // namespace

namespace {

// What a session was opened with, as the kept sessions are found by.
QString sessionKey(const QSqlDatabase& db) {
    return QStringList{db.hostName(), QString::number(db.port()), db.databaseName(), db.userName(),
                       db.password(), db.connectOptions()}
        .join(QChar(0x1f));
}

// A kept session stands idle: one the server ended meanwhile (a restart, a terminated backend) has
// the server's farewell or the end of the stream waiting on its socket. Anything to read, and it is
// not taken again.
bool IdleSessionAlive(PGconn* conn) {
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return false;
    pollfd fd{PQsocket(conn), POLLIN, 0};
    return poll(&fd, 1, 0) == 0;
}

// The in-use mark of a kept session taken again, sent in front of its first statement: the same lock
// as a new session's mark, raising when the schema went meanwhile (the statement after it does not
// run). The name is a checked plain identifier.
QByteArray keptSessionMark(const QString& schemaName) {
    return QStringLiteral("SELECT pg_try_advisory_lock_shared(%1, hashtext(nspname::text)) FROM pg_namespace "
                          "WHERE oid = CAST('%2' AS regnamespace)")
        .arg(DbConnection::kSchemaUseLockClass)
        .arg(schemaName)
        .toUtf8();
}

// What a borrower must share with its lender: all but the time-outs. An open session has no use for
// the connect time-out, and the borrower's statements run under the lender's command time-out and
// its limit on idle transactions.
QString loanKey(const QSqlDatabase& db) {
    static const QRegularExpression timeouts(QStringLiteral(
        "connect_timeout=\\d+;|-c statement_timeout=\\d+ | -c idle_in_transaction_session_timeout=\\d+"));
    return QStringList{db.hostName(),     QString::number(db.port()),
                       db.databaseName(), db.userName(),
                       db.password(),     QString(db.connectOptions()).remove(timeouts)}
        .join(QChar(0x1f));
}

} // namespace

namespace {

// A plugin or shared library that links this layer statically counts on its own: the object's address
// keeps the names of the copies apart, since Qt's registry of connection names is one per process.
QString ownQtName(const QString& component, const DbConnection* self) {
    return QStringLiteral("%1#%2@%3")
        .arg(component)
        .arg(g_counter.fetchAndAddRelaxed(1))
        .arg(quintptr(self), 0, 16);
}

} // namespace

DbConnection::DbConnection(QString componentName)
    : m_component(std::move(componentName))
    , m_qtName(ownQtName(m_component, this))
    , m_session(std::make_unique<PgSession>(m_component)) {}

DbConnection::~DbConnection() {
    close();
    if (QSqlDatabase::contains(m_qtName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_qtName);
    }
}

void DbConnection::setConnectionString(const QString& text) {
    ConnectionParams p;
    if (!ParseConnectionString(text, p))
        throw EConnectError(MessageText::keyed(QStringLiteral("MSG_HIBAS_KAPCSOLATI_SZOVEG")),
                            QStringLiteral("08001"));
    m_params = p;
}

QString DbConnection::connectionString() const {
    return BuildConnectionString(m_params);
}

void DbConnection::setParams(const ConnectionParams& params) {
    m_params = params;
}

void DbConnection::setCommandTimeout(int seconds) {
    m_commandTimeout = seconds;
    if (isOpen())
        exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000));
}

void DbConnection::setIdleInTransactionLimit(int seconds) {
    m_idleInTransactionLimit = qMax(0, seconds);
    if (isOpen())
        exec(QStringLiteral("SET idle_in_transaction_session_timeout = %1")
                 .arg(qint64(m_idleInTransactionLimit) * 1000));
}

bool DbConnection::IsValidSchemaName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

QString DbConnection::schema() const {
    return m_params.database.trimmed().toLower();
}

bool DbConnection::isCatalogue() const {
    return schema() == catalogueName();
}

QSqlDatabase DbConnection::database() const {
    return QSqlDatabase::contains(m_qtName) ? QSqlDatabase::database(m_qtName, false) : QSqlDatabase();
}

bool DbConnection::isOpen() const {
    // A session that libpq found broken is not open, whatever the driver still believes.
    if (!QSqlDatabase::contains(m_qtName))
        return false;
    const QSqlDatabase db = database();
    return db.isOpen() && !IsSessionBroken(db);
}

EDbError DbConnection::ErrorOf(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text();
    return EDbError(MessageText(text), error.nativeErrorCode(), error.text());
}

void DbConnection::Check(const QSqlQuery& query) {
    if (query.lastError().isValid())
        throw ErrorOf(query.lastError());
}

void DbConnection::open() {
    if (isOpen())
        return;
    std::optional<EConnectError> failure;
    // A kept session taken again by a connection that is seen in its schema once open: its mark goes
    // with the first statement of the after-connect work, else alone before open() returns.
    bool markBeforeReturn = false;
    const QString schemaName = schema();
    if (!IsValidSchemaName(schemaName)) {
        failure.emplace(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {m_params.database}),
                        QStringLiteral("3D000"));
    } else {
        try {
            const ServerEndpoint endpoint = ServerConfig::resolve(m_params.server);
            if (!QSqlDatabase::contains(m_qtName))
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_qtName);
            QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
            db.setHostName(endpoint.host);
            db.setPort(endpoint.port);
            db.setDatabaseName(ServerConfig::databaseName());
            db.setUserName(m_params.userName);
            db.setPassword(m_params.password);
            const QString searchPath = isCatalogue() ? QStringLiteral("pg_catalog") : schemaName;
            // The escaping of literals relies on standard-conforming strings, whatever the server's
            // or the role's own setting. The program's statements run without JIT compilation, on
            // the embedded and on a shared server alike: they are interactive, and a plan the server
            // costs high (a correlated subquery it thinks could run per row) took a second to compile
            // where the statement itself took milliseconds. A long report may switch it on for itself.
            // Every commit waits until the server has flushed it: a save the user is told of is on
            // disk, whatever the server's, the database's or the role's own setting says.
            // A session whose link went without a word (a cable, a switch, a workstation that froze)
            // is found dead within seconds on both sides: the client's and the server's keepalives
            // and a limit on data left unacknowledged. The server would otherwise keep it, its
            // transaction's locks with it, for hours.
            db.setConnectOptions(
                QStringLiteral("connect_timeout=%1;application_name=%2;client_encoding=UTF8;sslmode=%3;"
                               "%4;options=%5")
                    .arg(qMax(1, m_connectTimeout))
                    .arg(conninfoValue(m_params.applicationName), ServerConfig::tlsMode(),
                         QString::fromLatin1(kClientLinkWatch))
                    .arg(conninfoValue(
                        QStringLiteral(
                            "-c search_path=%1 -c statement_timeout=%2 -c standard_conforming_strings=on "
                            "-c jit=off -c synchronous_commit=on %3 %4%5")
                            .arg(searchPath)
                            .arg(qint64(m_commandTimeout) * 1000)
                            .arg(sessionPins(), QString::fromLatin1(kServerLinkWatch),
                                 idleInTransactionPin(m_idleInTransactionLimit)))));
            // The session marks the schema as in use (a shared advisory lock held until the session
            // ends), so that removing the schema can tell that somebody works in it; a kept session's
            // first statement also shows that the server still has it.
            enum class Mark { Found, Missing, Lost };
            const auto markSchema = [&]() {
                try {
                    if (isCatalogue())
                        return execOnce(QStringLiteral("SELECT 1"), {}).next() ? Mark::Found : Mark::Lost;
                    return execOnce(QStringLiteral(
                                        "SELECT pg_try_advisory_lock_shared(%1, hashtext(nspname::text)) "
                                        "FROM pg_namespace WHERE nspname = ?")
                                        .arg(kSchemaUseLockClass),
                                    {schemaName})
                                   .next()
                               ? Mark::Found
                               : Mark::Missing;
                } catch (const EDbError& e) {
                    return IsConnectionLossState(e.sqlState()) ? Mark::Lost : Mark::Missing;
                }
            };
            // A loan: the lender's session serves this connection too.
            if (IdleSessions::enabled() && g_lender && g_lender != this && g_lender->isOpen() &&
                !g_lender->m_inTransaction && g_lender->m_session->idle() &&
                loanKey(g_lender->database()) == loanKey(db)) {
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_qtName);
                m_qtName = g_lender->m_qtName;
                m_borrowed = true;
                m_session->attach(LibpqSessionOf(database()));
                m_session->prepareNothing(true);
            }
            // A session this login closed a moment ago serves again when the server still has it. Its
            // mark travels in front of its first statement, in that round trip: for a connection whose
            // work follows at once, one that runs nothing costs none, and its closing none either.
            Mark mark = m_borrowed ? Mark::Found : Mark::Lost;
            if (!m_borrowed && IdleSessions::enabled()) {
                const QString kept = IdleSessions::instance().take(sessionKey(db));
                if (!kept.isEmpty()) {
                    db = QSqlDatabase();
                    QSqlDatabase::removeDatabase(m_qtName);
                    m_qtName = kept;
                    db = database();
                    if (db.isOpen() && !IsSessionBroken(db) && IdleSessionAlive(LibpqSessionOf(db))) {
                        m_session->attach(LibpqSessionOf(db));
                        m_session->lead(isCatalogue() ? QByteArrayLiteral("SELECT 1")
                                                      : keptSessionMark(schemaName));
                        markBeforeReturn = !isCatalogue() && !m_markWithFirstStatement;
                        mark = Mark::Found;
                    }
                    if (mark == Mark::Lost) {
                        // Gone on the server: a new session of the same settings takes its place.
                        m_session->detach();
                        db.close();
                    }
                }
            }
            if (mark == Mark::Lost) {
                NoteDbConnection();
                // libpq gives no SQLSTATE for a refused connection; a refused login gets its own.
                const auto refusalText = [&db]() {
                    const QSqlError e = db.lastError();
                    QString text = e.databaseText().trimmed();
                    if (text.isEmpty())
                        text = e.driverText().trimmed();
                    QString state = e.nativeErrorCode();
                    if (state.isEmpty())
                        state = text.contains(QLatin1String("password authentication failed")) ||
                                        text.contains(QLatin1String("no password supplied"))
                                    ? QStringLiteral("28P01")
                                    : QStringLiteral("08001");
                    return std::pair{text, state};
                };
                bool opened = db.open();
                // The embedded server is looked at once per process: a connection it did not take
                // (other than a refused login) has it looked at again (stopped meanwhile, its
                // database removed), and tries once more when that changed anything.
                if (!opened && LocalServer::isLocalServerName(m_params.server) &&
                    refusalText().second != QLatin1String("28P01") && LocalServer::embedded().recheck()) {
                    NoteDbConnection();
                    opened = db.open();
                }
                if (!opened) {
                    const auto [text, state] = refusalText();
                    // A refusal of the encryption gets its own sentence; libpq's words stay with it.
                    const TlsRefusal tls =
                        state == QLatin1String("08001")
                            ? ExplainTlsRefusal(endpoint, ServerConfig::tlsMode(), m_connectTimeout)
                            : TlsRefusal::None;
                    if (tls != TlsRefusal::None)
                        failure.emplace(MessageText::keyed(TlsRefusalMessageKey(tls), {m_params.server}),
                                        state, text);
                    else
                        failure.emplace(MessageText(text), state);
                } else {
                    m_session->attach(LibpqSessionOf(db));
                    mark = isCatalogue() ? Mark::Found : markSchema();
                }
            }
            if (mark == Mark::Found && IdleSessions::enabled() && !m_borrowed)
                IdleSessions::instance().serving(m_qtName);
            if (!failure && mark != Mark::Found) {
                m_session->detach();
                db.close();
                failure.emplace(
                    MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {m_params.database}),
                    QStringLiteral("3D000"));
            }
        } catch (const EConnectError& e) {
            failure.emplace(e);
        } catch (const ECorvantis& e) {
            failure.emplace(e.messageText(), QStringLiteral("08001"));
        }
    }
    m_inTransaction = false;
    if (onConnectComplete)
        onConnectComplete(*this, failure ? &*failure : nullptr);
    if (failure)
        throw *failure;
    m_openedAt = ReconnectionStampForOpen();
    if (onAfterConnect)
        onAfterConnect(*this);
    if (markBeforeReturn && isOpen() && m_session->leadPending())
        m_session->take();
}

void DbConnection::close() {
    if (m_borrowed) {
        // Back to the lender as the borrower found it, but for a transaction it left open.
        m_borrowed = false;
        m_session->dropWaiting();
        try {
            if (isOpen() && PQtransactionStatus(m_session->take()) != PQTRANS_IDLE)
                PQclear(m_session->exec(QByteArrayLiteral("ROLLBACK")));
        } catch (const EDbError&) {
            // The lender meets a broken session itself.
        }
        m_session->prepareNothing(false);
        m_session->detach();
        m_qtName = ownQtName(m_component, this);
        m_inTransaction = false;
        return;
    }
    if (isOpen()) {
        // Kept for the next connection of the same login when the session could be reset.
        if (IdleSessions::enabled() && IdleSessions::instance().mayKeep(m_qtName) && m_session->leave(true)) {
            const QString key = sessionKey(database());
            IdleSessions::instance().put(key, m_qtName);
            m_qtName = ownQtName(m_component, this);
            m_inTransaction = false;
            return;
        }
        if (IdleSessions::enabled())
            IdleSessions::instance().ended(m_qtName);
        m_session->leave();
    }
    m_session->detach();
    if (QSqlDatabase::contains(m_qtName)) {
        QSqlDatabase db = database();
        db.close();
    }
    m_inTransaction = false;
}

DbConnection::SessionLoan::SessionLoan(DbConnection& lender)
    : m_previous(std::exchange(g_lender, &lender)) {}

DbConnection::SessionLoan::~SessionLoan() {
    g_lender = m_previous;
}

void DbConnection::requireOpen() const {
    if (!isOpen())
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {m_component}),
                       QStringLiteral("08003"));
}

PgSession& DbConnection::session() {
    requireOpen();
    return *m_session;
}

// The BEGIN travels with the transaction's first statement: a transaction costs no round trip of
// its own, and one that sends nothing ends without any.
void DbConnection::beginTrans() {
    session().sendWithNext(QByteArrayLiteral("BEGIN"));
    m_inTransaction = true;
    m_confirmCommit = false;
    m_committedByBatch = false;
    m_assignIdWithNext = false;
    m_transactionId.reset();
}

void DbConnection::learnTransactionId(const QByteArray& id) {
    m_transactionId = id;
    m_idExchange = m_session->lastExchange();
    if (!id.isEmpty())
        m_assignIdWithNext = false;
}

const QByteArray& DbConnection::transactionIdQuestion() const {
    return m_assignIdWithNext ? TransactionIdAssigningStatement() : TransactionIdStatement();
}

std::optional<QByteArray> DbConnection::knownTransactionId() const {
    if (!m_transactionId || !m_transactionId->isEmpty())
        return m_transactionId;
    // None yet: true while nothing went to the server since, nor waits that could write.
    if (m_idExchange == m_session->lastExchange() && !m_session->waitingMayWrite())
        return m_transactionId;
    return std::nullopt;
}

QString DbConnection::releaseLocksAtCommitStatement() {
    return QStringLiteral("SELECT set_config('synchronous_commit', 'off', true)");
}

namespace {

// The transaction's id an answer gives (empty for none); the answer is freed.
QByteArray idOf(PGresult* answer) {
    const QByteArray id =
        answer && !PQgetisnull(answer, 0, 0) ? QByteArray(PQgetvalue(answer, 0, 0)) : QByteArray();
    PQclear(answer);
    return id;
}

// The commit's round trip (with what waited for it). The transaction's id is known before it goes
// (learnt in a round trip of its own when nothing earlier told it), so that a link cut after the
// COMMIT left, its answer lost, can still be settled by asking the server about that id. The
// confirmation goes in the same round trip.
void commitInPipeline(DbConnection& connection, PgSession& s, bool confirm) {
    // A failed transaction commits nothing: the server answers its COMMIT with ROLLBACK.
    const bool canCommit = !s.transactionFailed();
    LostCommitTrace trace{QByteArray(), s.backendPid()};
    if (canCommit) {
        if (!connection.knownTransactionId()) {
            // What waited goes with the question; should the link go here, the COMMIT never left.
            try {
                connection.learnTransactionId(
                    idOf(s.execBound(TransactionIdStatement(), {}, StatementPlan::ForValues)));
            } catch (const EDbError& e) {
                const EDbError failure = WithConnectionState(e, connection.database());
                if (!IsConnectionLossState(failure.sqlState()) && connection.isOpen())
                    PQclear(s.exec(QByteArrayLiteral("ROLLBACK")));
                throw failure;
            }
        }
        trace.transactionId = connection.knownTransactionId();
    }
    // The id is asked once more in front of the COMMIT, its answer sent before the COMMIT runs: a
    // server's farewell before it means that the COMMIT never ran.
    int idSlot = -1;
    int commitSlot = -1;
    s.beginPipeline();
    try {
        if (canCommit) {
            idSlot = s.queue(TransactionIdStatement(), {}, false, StatementPlan::ForValues);
            s.askForAnswers();
        }
        commitSlot = s.queue(QByteArrayLiteral("COMMIT"), {}, false, StatementPlan::ForValues);
        if (confirm)
            s.queue(CommitConfirmationStatement(), {}, false, StatementPlan::ForValues);
    } catch (...) {
        s.finishPipeline().clear();
        throw;
    }
    PgSession::PipelineOutcome outcome;
    try {
        outcome = s.finishPipeline();
    } catch (const EDbError& e) {
        // The round trip broke while it was being sent: the COMMIT may have gone.
        const EDbError loss = WithConnectionState(e, connection.database());
        if (!IsConnectionLossState(loss.sqlState()))
            throw;
        SettleLostCommit(connection, loss, trace);
        return;
    }
    if (outcome.error) {
        const EDbError failure = WithConnectionState(*outcome.error, connection.database());
        if (canCommit)
            if (std::optional<QByteArray> told = TransactionIdOf(outcome.results[size_t(idSlot)], failure))
                trace.transactionId = told;
        outcome.clear();
        if (IsConnectionLossState(failure.sqlState())) {
            SettleLostCommit(connection, failure, trace);
            return;
        }
        throw failure;
    }
    const bool rolledBack = qstrcmp(PQcmdStatus(outcome.results[size_t(commitSlot)]), "ROLLBACK") == 0;
    outcome.clear();
    if (rolledBack)
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_TRANZAKCIO_VISSZAGORGETVE")),
                       QStringLiteral("25P02"));
}

} // namespace

void DbConnection::releaseLocksAtCommit() {
    if (!m_inTransaction || m_confirmCommit)
        return;
    session().sendWithNext(releaseLocksAtCommitStatement().toUtf8());
    m_confirmCommit = true;
}

// A transaction that failed on the way ends in a rollback even when asked to commit: the server
// answers COMMIT with ROLLBACK, which is reported as the failure it is.
void DbConnection::endTransaction(const char* statement) {
    PgSession& s = session();
    const bool commit = qstrcmp(statement, "COMMIT") == 0;
    const bool confirm = commit && m_confirmCommit;
    m_inTransaction = false;
    m_confirmCommit = false;
    m_assignIdWithNext = false;
    // A transaction whose BEGIN still waits sent nothing: the server never saw it.
    if (s.takeBack(QByteArrayLiteral("BEGIN"))) {
        s.dropWaiting();
        return;
    }
    if (commit) {
        commitInPipeline(*this, s, confirm);
        return;
    }
    // A rollback needs nothing that waited (a savepoint's release).
    s.dropWaiting();
    for (PGresult* r : s.execEach({QByteArray(statement)}))
        PQclear(r);
}

void DbConnection::commitTrans() {
    // A batch committed it already, in its own round trip.
    if (std::exchange(m_committedByBatch, false) && !m_inTransaction)
        return;
    endTransaction("COMMIT");
}

QList<QByteArray> DbConnection::takeCommitStatements(bool releasesLocks) {
    QList<QByteArray> statements{TransactionIdStatement(), QByteArrayLiteral("COMMIT")};
    // As endTransaction() commits: confirmed on disk after a lock release at commit.
    if (m_confirmCommit || releasesLocks)
        statements << CommitConfirmationStatement();
    m_inTransaction = false;
    m_confirmCommit = false;
    m_assignIdWithNext = false;
    m_committedByBatch = true;
    return statements;
}

void DbConnection::assignTransactionId() {
    try {
        PGresult* id = session().execBound(QByteArrayLiteral("SELECT pg_current_xact_id()"), {},
                                           StatementPlan::ForValues);
        learnTransactionId(idOf(id));
    } catch (const EDbError& e) {
        const EDbError failure = WithConnectionState(e, database());
        m_session->dropWaiting();
        if (!IsConnectionLossState(failure.sqlState()) && isOpen())
            PQclear(m_session->exec(QByteArrayLiteral("ROLLBACK")));
        m_inTransaction = false;
        m_confirmCommit = false;
        m_assignIdWithNext = false;
        throw failure;
    }
}

void DbConnection::rollbackTrans() {
    endTransaction("ROLLBACK");
}

namespace {

// A text of several statements with values goes as one pipeline: one round trip, and without an
// open transaction the statements stand or fall together. The last statement's result comes back;
// `after`, when given, runs after them in the same round trip, its result in `afterResult`.
PGresult* execParts(PgSession& s, const ServerStatement& text, const std::function<PgParams(int)>& valuesOf,
                    const QByteArray& after = {}, PGresult** afterResult = nullptr) {
    s.beginPipeline();
    try {
        for (int i = 0; i < text.parts.size(); ++i)
            s.queue(text.parts[i].text, valuesOf(i));
        if (!after.isEmpty())
            s.queue(after, {}, false, StatementPlan::ForValues);
    } catch (...) {
        s.finishPipeline().clear();
        throw;
    }
    PgSession::PipelineOutcome outcome = s.finishPipeline();
    if (outcome.error) {
        outcome.clear();
        throw *outcome.error;
    }
    if (!after.isEmpty()) {
        *afterResult = outcome.results.back();
        outcome.results.pop_back();
    }
    PGresult* last = outcome.results.back();
    outcome.results.back() = nullptr;
    outcome.clear();
    return last;
}

} // namespace

// Inside a transaction whose id is not known yet, a statement asks for it after itself, in its own
// round trip: the commit then knows it without a round trip of its own (a link cut in the commit's
// round trip is settled by asking the server about it). Not while a long wait repaints a window
// (the statement goes as it stands then, waiting with the repaint), nor while a guarded statement
// waits (it travels alone in front of a text without values).
bool DbConnection::asksForTransactionId() const {
    return m_inTransaction && !(m_transactionId && !m_transactionId->isEmpty()) && !HasServerWaitHook() &&
           !m_session->waitingMayWrite();
}

bool DbConnection::IsReadingStatement(const QString& sql) {
    // The first word after blanks, comments and opening parentheses.
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('(')))
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 2;
            continue;
        }
        break;
    }
    qsizetype end = i;
    while (end < n && sql.at(end).isLetter())
        ++end;
    const QString word = sql.mid(i, end - i).toUpper();
    static const QStringList reading{QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                     QStringLiteral("VALUES"), QStringLiteral("TABLE"),
                                     QStringLiteral("SHOW")};
    if (!reading.contains(word))
        return false;
    // One statement: nothing but blanks after a separator.
    const qsizetype separator = sql.indexOf(QLatin1Char(';'), end);
    return separator < 0 || sql.mid(separator + 1).trimmed().isEmpty();
}

QSqlQuery DbConnection::readAgainAfterLoss(const QString& sql, const std::function<QSqlQuery()>& run) {
    // Only a read outside a transaction, on the thread that may ask the user, runs again.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool mayRunAgain = !m_inTransaction && !m_borrowed && app &&
                             QThread::currentThread() == app->thread() && IsReadingStatement(sql) &&
                             HasReconnectionAfterLoss() && !SaveOnConnection::UnderWay(this);
    // A connection that was closed, or never opened, lost nothing: its refusal is no loss to ask
    // about. One whose session went away is still open to Qt.
    if (!mayRunAgain || !QSqlDatabase::contains(m_qtName) || !database().isOpen())
        return run();
    try {
        return run();
    } catch (const ELostConnectionAnswered&) {
        throw;
    } catch (const EDbError& e) {
        if (!IsConnectionLossState(e.sqlState()))
            throw;
        const EDbError loss = e;
        // A loss the user answered already, met on a connection opened before that reconnection:
        // this connection only has to follow the others.
        bool back = false;
        if (m_openedAt < ReconnectionsDone() && !ReconnectionRound::Open()) {
            try {
                close();
                open();
                back = true;
            } catch (const std::exception&) {
            }
        }
        if (!back) {
            if (ReconnectionRound::Open())
                throw;
            if (!ReconnectAfterLoss(loss))
                throw ELostConnectionAnswered(loss);
            if (!isOpen())
                open();
        }
        // Again, in a read-only transaction: a statement that writes is refused, not run twice.
        PgSession& s = session();
        s.sendWithNext(QByteArrayLiteral("BEGIN READ ONLY"));
        try {
            QSqlQuery rows = run();
            PQclear(s.exec(QByteArrayLiteral("COMMIT")));
            return rows;
        } catch (const EDbError& again) {
            s.dropWaiting();
            try {
                if (isOpen() && !IsConnectionLossState(again.sqlState()))
                    PQclear(s.exec(QByteArrayLiteral("ROLLBACK")));
            } catch (const std::exception&) {
            }
            // It writes after all: the first attempt may have written, and nothing is run twice.
            // The user was asked already; the work stops here.
            if (again.sqlState() == QLatin1String("25006"))
                throw ELostWorkNotResumed(loss);
            throw;
        }
    }
}

QSqlQuery DbConnection::exec(const QString& sql, const QVariantList& params) {
    return readAgainAfterLoss(sql, [&] { return execOnce(sql, params); });
}

QSqlQuery DbConnection::execOnce(const QString& sql, const QVariantList& params) {
    PgSession& s = session();
    const bool askId = asksForTransactionId();
    if (params.isEmpty()) {
        if (!askId || sql.trimmed().isEmpty())
            return QSqlQuery(new PgResult(s.exec(sql.toUtf8()), sql));
        std::vector<PGresult*> results = s.execEach({sql.toUtf8(), transactionIdQuestion()});
        learnTransactionId(idOf(results.back()));
        results.pop_back();
        PGresult* last = results.back();
        results.pop_back();
        for (PGresult* r : results)
            PQclear(r);
        return QSqlQuery(new PgResult(last, sql));
    }
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Positional);
    PGresult* id = nullptr;
    if (!text.parts.isEmpty()) {
        int next = 0;
        PGresult* last = execParts(
            s, text,
            [&](int part) {
                const int n = text.parts[part].positional;
                PgParams values(params.mid(next, n));
                next += n;
                return values;
            },
            askId ? transactionIdQuestion() : QByteArray(), &id);
        if (askId)
            learnTransactionId(idOf(id));
        return QSqlQuery(new PgResult(last, sql));
    }
    if (!askId)
        return QSqlQuery(new PgResult(s.execBound(text.text, PgParams(params)), sql));
    PGresult* r = s.execBoundThen(text.text, PgParams(params), transactionIdQuestion(), &id);
    learnTransactionId(idOf(id));
    return QSqlQuery(new PgResult(r, sql));
}

QSqlQuery DbConnection::execCatalogue(const QString& sql, const QVariantList& params) {
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Positional);
    if (!text.parts.isEmpty())
        return exec(sql, params);
    return readAgainAfterLoss(sql, [&] {
        return QSqlQuery(
            new PgResult(session().execBound(text.text, PgParams(params), StatementPlan::Catalogue), sql));
    });
}

QSqlQuery DbConnection::execNamed(const QString& sql, const QVariantMap& params) {
    return readAgainAfterLoss(sql, [&] { return execNamedOnce(sql, params); });
}

QSqlQuery DbConnection::execNamedOnce(const QString& sql, const QVariantMap& params) {
    PgSession& s = session();
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Named);
    if (text.names.isEmpty())
        return execOnce(QString::fromUtf8(text.text), {});
    const bool askId = asksForTransactionId();
    PGresult* id = nullptr;
    PGresult* r = nullptr;
    if (!text.parts.isEmpty())
        r = execParts(
            s, text, [&](int part) { return PgParams::Named(text.parts[part].names, params); },
            askId ? transactionIdQuestion() : QByteArray(), &id);
    else if (askId)
        r = s.execBoundThen(text.text, PgParams::Named(text.names, params), transactionIdQuestion(), &id);
    else
        r = s.execBound(text.text, PgParams::Named(text.names, params));
    if (askId)
        learnTransactionId(idOf(id));
    return QSqlQuery(new PgResult(r, sql));
}

QVariant DbConnection::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

std::shared_ptr<DbDeferred> DbConnection::sendDeferred(const QString& sql, const QVariantList& params) {
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Positional);
    return session().sendDeferred(text.text, PgParams(params));
}

std::shared_ptr<DbDeferred> DbConnection::sendDeferredNamed(const QString& sql, const QVariantMap& params) {
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Named);
    return session().sendDeferred(text.text, PgParams::Named(text.names, params));
}

Savepoint::Savepoint(DbConnection& connection)
    : m_connection(connection) {
    if (!m_connection.inTransaction() && !ServerInTransaction(m_connection))
        return;
    static QAtomicInt counter;
    m_name = QStringLiteral("cv_sp_%1").arg(counter.fetchAndAddRelaxed(1));
    // It travels with the next statement.
    m_connection.session().sendWithNext((QStringLiteral("SAVEPOINT ") + m_name).toUtf8());
    m_active = true;
}

Savepoint::~Savepoint() {
    if (m_active) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

// A savepoint no statement followed never reached the server; a release travels with the next
// statement (the commit at the latest), a rollback goes at once, with its release.
void Savepoint::release() {
    if (!m_active)
        return;
    m_active = false;
    PgSession& s = m_connection.session();
    if (!s.takeBack((QStringLiteral("SAVEPOINT ") + m_name).toUtf8()))
        s.sendWithNext((QStringLiteral("RELEASE SAVEPOINT ") + m_name).toUtf8());
}

void Savepoint::rollback() {
    if (!m_active)
        return;
    m_active = false;
    PgSession& s = m_connection.session();
    // What waits was queued after the savepoint, inside it: it goes with what the rollback undoes.
    if (s.takeBack((QStringLiteral("SAVEPOINT ") + m_name).toUtf8(), true))
        return;
    s.dropWaiting();
    PQclear(s.exec((QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(m_name)).toUtf8()));
}

} // namespace cv
