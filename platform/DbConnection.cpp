// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbConnection.h"

#include "platform/ConnectionLoss.h"
#include "platform/DbAsync.h"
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

// A failing statement; a session that broke meanwhile makes it the failure of a lost connection.
EDbError failureOf(const QSqlError& error, const QSqlDatabase& db) {
    return WithConnectionState(DbConnection::ErrorOf(error), db);
}

} // namespace

// A plugin or shared library that links this layer statically counts on its own: the object's address
// keeps the names of the copies apart, since Qt's registry of connection names is one per process.
DbConnection::DbConnection(QString componentName)
    : m_component(std::move(componentName))
    , m_qtName(QStringLiteral("%1#%2@%3")
                   .arg(m_component)
                   .arg(g_counter.fetchAndAddRelaxed(1))
                   .arg(quintptr(this), 0, 16)) {}

DbConnection::~DbConnection() {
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
            } else if (!isCatalogue()) {
                // The session marks the schema as in use (a shared advisory lock held until the
                // session ends), so that removing the schema can tell that somebody works in it.
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT pg_try_advisory_lock_shared(%1, hashtext(nspname::text)) "
                                         "FROM pg_namespace WHERE nspname = ?")
                              .arg(kSchemaUseLockClass));
                q.addBindValue(schemaName);
                if (!q.exec() || !q.next()) {
                    db.close();
                    failure.emplace(
                        MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {m_params.database}),
                        QStringLiteral("3D000"));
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

void DbConnection::beginTrans() {
    requireOpen();
    QSqlDatabase db = database();
    if (!db.transaction())
        throw failureOf(db.lastError(), db);
    m_inTransaction = true;
}

void DbConnection::commitTrans() {
    requireOpen();
    QSqlDatabase db = database();
    m_inTransaction = false;
    if (!db.commit())
        throw failureOf(db.lastError(), db);
}

void DbConnection::rollbackTrans() {
    requireOpen();
    QSqlDatabase db = database();
    m_inTransaction = false;
    if (!db.rollback())
        throw failureOf(db.lastError(), db);
}

QSqlQuery DbConnection::exec(const QString& sql, const QVariantList& params) {
    requireOpen();
    QSqlQuery q(database());
    bool ok;
    if (params.isEmpty()) {
        const QStringList statements = SplitSqlStatements(sql);
        if (statements.size() > 1)
            return execScript(statements);
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : params)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throw failureOf(q.lastError(), database());
    return q;
}

// The driver reads only the first result of a text with several statements, so a failure of a later
// statement would go unseen (and the server would roll the whole text back). Such texts go to libpq,
// which stops at the first failure and reports it. When the last statement reads, the statements before
// it go to libpq and the last one to the driver for its rows, in one transaction unless one is open.
QSqlQuery DbConnection::execScript(const QStringList& statements) {
    static const QRegularExpression reading(QStringLiteral("^(SELECT|WITH|VALUES|TABLE|SHOW)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q(database());
    if (!reading.match(statements.last()).hasMatch()) {
        execLibpq(statements.join(QStringLiteral(";\n")));
        return q;
    }
    const bool own = !m_inTransaction;
    if (own)
        execLibpq(QStringLiteral("BEGIN"));
    try {
        execLibpq(statements.mid(0, statements.size() - 1).join(QStringLiteral(";\n")));
        if (!q.exec(statements.last()))
            throw failureOf(q.lastError(), database());
        if (own)
            execLibpq(QStringLiteral("COMMIT"));
    } catch (...) {
        if (own) {
            try {
                execLibpq(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        throw;
    }
    return q;
}

void DbConnection::execLibpq(const QString& sql) {
    QVariant handle = database().driver()->handle();
    PGconn* pg = handle.isValid() ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
    if (!pg)
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {m_component}),
                       QStringLiteral("08003"));
    PGresult* result = PQexec(pg, sql.toUtf8().constData());
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        PQclear(result);
        return;
    }
    const QString state =
        result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    QString text = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
    PQclear(result);
    if (text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();
    throw EDbError(MessageText(text), state.isEmpty() ? QStringLiteral("08006") : state, text);
}

QSqlQuery DbConnection::execNamed(const QString& sql, const QVariantMap& params) {
    requireOpen();
    QSqlQuery q(database());
    bool ok = q.prepare(sql);
    if (ok) {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(),
                        it.value());
        ok = q.exec();
    }
    if (!ok)
        throw failureOf(q.lastError(), database());
    return q;
}

QVariant DbConnection::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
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
