// SPDX-License-Identifier: LicenseRef-Corvantis
// The rows of one statement that libpq read, behind Qt Sql's query API: the connection's statements
// go to the server over libpq, and their callers keep reading them through QSqlQuery. Values come
// back as the Qt driver gave them (numeric as double unless the query asks for high precision,
// bigint as (unsigned) long long, uuid and char(n) as texts, timestamps as local date and time).
#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVector>

struct pg_result;

namespace cv {

class PgResult : public QSqlResult {
public:
    // Takes the result over.
    PgResult(pg_result* result, const QString& query);
    ~PgResult() override;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    // What a query asks of the driver behind its rows (whether it knows their number, ...).
    static const QSqlDriver* Features();
    // The column's value of a row as the Qt driver converted it.
    static QVariant Value(const pg_result* result, int row, int column,
                          QSql::NumericalPrecisionPolicy policy);
    // The result's columns with their types and sizes.
    static QSqlRecord RecordOf(const pg_result* result);
    // The column's value of the query's current row as the server wrote it (a null value as a null
    // text), so that it can go back to the server unchanged; a query not read from the server gives
    // a null text.
    static QString ServerText(const QSqlQuery& query, int column);

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString& query) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant handle() const override;

private:
    pg_result* m_result;
    int m_rows = 0;
    int m_columns = 0;
    mutable QSqlRecord m_record;
    mutable bool m_recordMade = false;
};

} // namespace cv
