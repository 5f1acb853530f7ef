// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbConnection.h"

#include "platform/ConnectionLoss.h"
#include "platform/DbAsync.h"
#include "platform/DbDeferred.h"
#include "platform/PgResult.h"
#include "platform/PgSession.h"
#include "platform/ServerConfig.h"
#include "platform/SqlText.h"

#include <QSqlDriver>
#include <libpq-fe.h>

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <optional>

namespace cv {

namespace {

QAtomicInt g_counter;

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

PGconn* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

} // namespace

// A plugin or shared library that links this layer statically counts on its own: the object's address
// keeps the names of the copies apart, since Qt's registry of connection names is one per process.
DbConnection::DbConnection(QString componentName)
    : m_component(std::move(componentName))
    , m_qtName(QStringLiteral("%1#%2@%3")
                   .arg(m_component)
                   .arg(g_counter.fetchAndAddRelaxed(1))
                   .arg(quintptr(this), 0, 16))
    , m_session(std::make_unique<PgSession>(m_component)) {}

DbConnection::~DbConnection() {
    if (isOpen())
        m_session->leave();
    m_session->detach();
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
            // or the role's own setting.
            db.setConnectOptions(
                QStringLiteral("connect_timeout=%1;application_name=%2;client_encoding=UTF8;sslmode=%3;"
                               "options=%4")
                    .arg(qMax(1, m_connectTimeout))
                    .arg(conninfoValue(m_params.applicationName), ServerConfig::tlsMode())
                    .arg(conninfoValue(
                        QStringLiteral(
                            "-c search_path=%1 -c statement_timeout=%2 -c standard_conforming_strings=on")
                            .arg(searchPath)
                            .arg(qint64(m_commandTimeout) * 1000))));
            if (!db.open()) {
                const QSqlError e = db.lastError();
                QString text = e.databaseText().trimmed();
                if (text.isEmpty())
                    text = e.driverText().trimmed();
                // libpq gives no SQLSTATE for a refused connection; a refused login gets its own.
                QString state = e.nativeErrorCode();
                if (state.isEmpty())
                    state = text.contains(QLatin1String("password authentication failed")) ||
                                    text.contains(QLatin1String("no password supplied"))
                                ? QStringLiteral("28P01")
                                : QStringLiteral("08001");
                failure.emplace(MessageText(text), state);
            } else {
                m_session->attach(handleOf(db));
                if (!isCatalogue()) {
                    // The session marks the schema as in use (a shared advisory lock held until the
                    // session ends), so that removing the schema can tell that somebody works in it.
                    bool found = false;
                    try {
                        found = exec(QStringLiteral(
                                         "SELECT pg_try_advisory_lock_shared(%1, hashtext(nspname::text)) "
                                         "FROM pg_namespace WHERE nspname = ?")
                                         .arg(kSchemaUseLockClass),
                                     {schemaName})
                                    .next();
                    } catch (const EDbError&) {
                    }
                    if (!found) {
                        m_session->detach();
                        db.close();
                        failure.emplace(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"),
                                                           {m_params.database}),
                                        QStringLiteral("3D000"));
                    }
                }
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
    if (onAfterConnect)
        onAfterConnect(*this);
}

void DbConnection::close() {
    if (isOpen())
        m_session->leave();
    m_session->detach();
    if (QSqlDatabase::contains(m_qtName)) {
        QSqlDatabase db = database();
        db.close();
    }
    m_inTransaction = false;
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

void DbConnection::beginTrans() {
    PQclear(session().exec(QByteArrayLiteral("BEGIN")));
    m_inTransaction = true;
    m_confirmCommit = false;
}

QString DbConnection::releaseLocksAtCommitStatement() {
    return QStringLiteral("SELECT set_config('synchronous_commit', 'off', true)");
}

void DbConnection::releaseLocksAtCommit() {
    if (!m_inTransaction || m_confirmCommit)
        return;
    PQclear(session().exec(releaseLocksAtCommitStatement().toUtf8()));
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
    PGresult* r = s.exec(QByteArray(statement));
    const bool rolledBack = commit && qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
    PQclear(r);
    if (rolledBack)
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_TRANZAKCIO_VISSZAGORGETVE")),
                       QStringLiteral("25P02"));
    // A transaction that takes an id commits durably: its flush carries the commit before it.
    if (confirm)
        PQclear(s.exec(QByteArrayLiteral("SELECT pg_current_xact_id()")));
}

void DbConnection::commitTrans() {
    endTransaction("COMMIT");
}

void DbConnection::rollbackTrans() {
    endTransaction("ROLLBACK");
}

namespace {

// A text of several statements with values goes as one pipeline: one round trip, and without an
// open transaction the statements stand or fall together. The last statement's result comes back.
PGresult* execParts(PgSession& s, const ServerStatement& text, const std::function<PgParams(int)>& valuesOf) {
    s.beginPipeline();
    try {
        for (int i = 0; i < text.parts.size(); ++i)
            s.queue(text.parts[i].text, valuesOf(i));
    } catch (...) {
        s.finishPipeline().clear();
        throw;
    }
    PgSession::PipelineOutcome outcome = s.finishPipeline();
    if (outcome.error) {
        outcome.clear();
        throw *outcome.error;
    }
    PGresult* last = outcome.results.back();
    outcome.results.back() = nullptr;
    outcome.clear();
    return last;
}

} // namespace

QSqlQuery DbConnection::exec(const QString& sql, const QVariantList& params) {
    PgSession& s = session();
    if (params.isEmpty())
        return QSqlQuery(new PgResult(s.exec(sql.toUtf8()), sql));
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Positional);
    if (!text.parts.isEmpty()) {
        int next = 0;
        return QSqlQuery(new PgResult(execParts(s, text,
                                                [&](int part) {
                                                    const int n = text.parts[part].positional;
                                                    PgParams values(params.mid(next, n));
                                                    next += n;
                                                    return values;
                                                }),
                                      sql));
    }
    return QSqlQuery(new PgResult(s.execBound(text.text, PgParams(params)), sql));
}

QSqlQuery DbConnection::execNamed(const QString& sql, const QVariantMap& params) {
    PgSession& s = session();
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Named);
    if (text.names.isEmpty())
        return QSqlQuery(new PgResult(s.exec(text.text), sql));
    if (!text.parts.isEmpty())
        return QSqlQuery(new PgResult(
            execParts(s, text, [&](int part) { return PgParams::Named(text.parts[part].names, params); }),
            sql));
    return QSqlQuery(new PgResult(s.execBound(text.text, PgParams::Named(text.names, params)), sql));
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
    m_connection.exec(QStringLiteral("SAVEPOINT ") + m_name);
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

void Savepoint::release() {
    if (!m_active)
        return;
    m_active = false;
    m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback() {
    if (!m_active)
        return;
    m_active = false;
    m_connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

} // namespace cv
