// SPDX-License-Identifier: LicenseRef-Corvantis
// A query component in the manner the system's data modules use them: it belongs to a connection
// (which can be changed for a while), holds SQL text and parameters, and after open() stands on its
// first row, with eof() telling whether there is one. DbCommand runs statements without a result.
#pragma once

#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbQuery {
public:
    explicit DbQuery(QString componentName, DbConnection* connection = nullptr);

    const QString& componentName() const { return m_name; }
    void setConnection(DbConnection* connection);
    DbConnection* connection() const { return m_connection; }

    // SQL text as lines, joined with line breaks when the query runs.
    QStringList sql;
    void setSql(const QString& text);
    QString sqlText() const { return sql.join(QLatin1Char('\n')); }

    // Named parameters (":name" in the text); cleared by setSql().
    void setParam(const QString& name, const QVariant& value);
    void clearParams() { m_params.clear(); }

    // Opens the result and stands on its first row. Raises EDbError; a failed open leaves it closed.
    void open();
    // Runs the text without a result set. Raises EDbError.
    void execSql();
    void close();
    bool isOpen() const { return m_open; }

    bool eof() const { return !m_open || !m_onRow; }
    bool isEmpty() const { return recordCount() <= 0; }
    void first();
    void next();
    int recordCount() const;
    int rowsAffected() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    bool hasField(const QString& name) const;
    // The value of the current row; an invalid value when the field is missing or no row is current.
    QVariant value(const QString& fieldName) const;
    QVariant value(int index) const;
    QString text(const QString& fieldName) const { return value(fieldName).toString(); }
    QSqlRecord record() const;
    QSqlQuery& query() { return m_query; }

private:
    QSqlQuery run(bool withResult);

    QString m_name;
    DbConnection* m_connection;
    QVariantMap m_params;
    QSqlQuery m_query;
    bool m_open = false;
    bool m_onRow = false;
    int m_rowsAffected = -1;
};

class DbCommand {
public:
    explicit DbCommand(QString componentName, DbConnection* connection = nullptr, int timeoutSeconds = 30)
        : commandTimeout(timeoutSeconds)
        , m_name(std::move(componentName))
        , m_connection(connection) {}
    const QString& componentName() const { return m_name; }
    void setConnection(DbConnection* connection) { m_connection = connection; }
    DbConnection* connection() const { return m_connection; }

    QString commandText;
    int commandTimeout;

    // Runs commandText with the command's time-out. Raises EDbError.
    void execute();

private:
    QString m_name;
    DbConnection* m_connection;
};

} // namespace cv
