// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbQuery.h"

#include <QSqlError>
#include <QSqlField>

namespace cv {

// Runs SQL text on a connection it does not own and walks the rows with two flags, one for an open
// result and one for a current row. Opening and executing first drop the old result, then share
// one path to the connection, which raises 08003 when none is set. Text and parameters outlive a
// close, so the same query can be opened again. The command at the end keeps no result and puts
// its own statement time-out around its text.
DbQuery::DbQuery(QString componentName, DbConnection* connection)
    : m_name(std::move(componentName))
    , m_connection(connection) {}

void DbQuery::setConnection(DbConnection* connection) {
    close();
    m_connection = connection;
}

void DbQuery::setSql(const QString& text) {
    close();
    sql = QStringList{text};
    m_params.clear();
}

// Both "id" and ":id" are stored under ":id", so a later value replaces the earlier one whichever
// form is used.
void DbQuery::setParam(const QString& name, const QVariant& value) {
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
}

QSqlQuery DbQuery::run(bool withResult) {
    if (!m_connection)
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {m_name}),
                       QStringLiteral("08003"));
    const QString text = sqlText();
    QSqlQuery q = m_params.isEmpty() ? m_connection->exec(text) : m_connection->execNamed(text, m_params);
    Q_UNUSED(withResult);
    return q;
}

void DbQuery::open() {
    close();
    m_query = run(true);
    m_rowsAffected = m_query.numRowsAffected();
    // Set only after run() has returned: a statement that raises leaves both flags false from the
    // close above.
    m_open = true;
    m_onRow = m_query.first();
}

void DbQuery::execSql() {
    close();
    QSqlQuery q = run(false);
    m_rowsAffected = q.numRowsAffected();
}

void DbQuery::close() {
    if (m_open || m_query.isActive())
        m_query = QSqlQuery();
    m_open = false;
    m_onRow = false;
}

void DbQuery::first() {
    if (m_open)
        m_onRow = m_query.first();
}

void DbQuery::next() {
    // Once past the last row, further calls do nothing until first() finds a row again.
    if (m_open && m_onRow)
        m_onRow = m_query.next();
}

int DbQuery::recordCount() const {
    if (!m_open)
        return 0;
    return m_query.size();
}

int DbQuery::rowsAffected() const {
    return m_rowsAffected;
}

int DbQuery::fieldCount() const {
    return m_open ? m_query.record().count() : 0;
}

QString DbQuery::fieldName(int index) const {
    return m_open ? m_query.record().fieldName(index) : QString();
}

bool DbQuery::hasField(const QString& name) const {
    return m_open && m_query.record().indexOf(name) >= 0;
}

QVariant DbQuery::value(const QString& fieldName) const {
    if (!m_open || !m_onRow)
        return {};
    const int i = m_query.record().indexOf(fieldName);
    return i < 0 ? QVariant() : m_query.value(i);
}

QVariant DbQuery::value(int index) const {
    if (!m_open || !m_onRow)
        return {};
    return m_query.value(index);
}

QSqlRecord DbQuery::record() const {
    return m_open && m_onRow ? m_query.record() : QSqlRecord();
}

void DbCommand::execute() {
    if (!m_connection)
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {m_name}),
                       QStringLiteral("08003"));
    const int saved = m_connection->commandTimeout();
    const bool changeTimeout = commandTimeout != saved;
    // The server takes milliseconds: 120 seconds against a connection's 30 sends 120000 before the
    // text and 30000 after it. Equal values cost no extra statements.
    if (changeTimeout)
        m_connection->exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(commandTimeout) * 1000));
    try {
        m_connection->exec(commandText);
    } catch (...) {
        // In a transaction the failure has aborted, PostgreSQL refuses another SET, and the
        // rollback undoes the first one.
        if (changeTimeout && !m_connection->inTransaction())
            m_connection->exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(saved) * 1000));
        throw;
    }
    if (changeTimeout)
        m_connection->exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(saved) * 1000));
}

} // namespace cv
