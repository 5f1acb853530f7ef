// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of one stock-document save, queued with their values and sent together in one
// batch (one round trip) inside the caller's transaction, and the few reads the save makes before
// them, each in one round trip. Values are written "?" in the order of the list and go bound (each
// statement casts what the context does not type), so that no value is ever part of the text.
#pragma once

#include "platform/DbConnection.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <utility>
#include <vector>

namespace cv {

class StatementQueue {
public:
    explicit StatementQueue(DbConnection& connection)
        : m_connection(connection) {}

    // Queues a statement; returns its number, from 0.
    int add(const QString& sql, const QVariantList& params = {});
    int count() const { return int(m_statements.size()); }
    // When the queue is sent, `hand` hands the connection's session statements to travel with its
    // next one (the event log's row) and they go here, after the statements queued so far
    // (DbBatch::addSentWithNext): inside a transaction only.
    void addSentWithNext(std::function<void()> hand);
    // Sends the queued statements in their order; the first failure raises EDbError and leaves the
    // rest unrun (the caller's transaction is then rolled back).
    void run();
    // As run(), and the connection's transaction commits in the same round trip, durably confirmed:
    // for a transaction that holds the numbering lock up to its last statement, so that the lock
    // goes as soon as the server has written the commit, without waiting for the reply and another
    // round trip of the commit. A failure rolls the transaction back and raises as run() does.
    void runAndCommit();
    // After run(): the first row a statement returned (RETURNING), as texts.
    QStringList firstRow(int statement) const;
    void clear() {
        m_statements.clear();
        m_handed.clear();
    }

private:
    struct Statement {
        QString sql;
        QVariantList params;
        QStringList firstRow;
    };
    void send(bool commit);
    DbConnection& m_connection;
    std::vector<Statement> m_statements;
    std::vector<std::pair<size_t, std::function<void()>>> m_handed; // before statement, hand
};

// A read in one round trip: every row of the result, as texts (a null value as a null text, a
// number in its shortest exact form, a date as yyyy-MM-dd).
QList<QStringList> QueryRows(DbConnection& connection, const QString& sql, const QVariantList& params = {});
// The rows of a result read elsewhere (a batch), as QueryRows gives them.
QList<QStringList> RowsOf(QSqlQuery& query);

// The texts a server array of that type reads back ("{1,2,3}", "{\"a\",NULL}").
QString IntArrayText(const QList<int>& values);
QString FloatArrayText(const QList<double>& values);
QString TextArrayText(const QStringList& values);

} // namespace cv
