// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of a document save sent to the server together: each is queued with its bound
// values, all go in one pipeline with one sync (one round trip), and their results, RETURNING rows
// too, are read back in the order they were queued. Texts that repeat are prepared once per session.
//
// The first failure stops the batch: the server runs none of the statements after it, the caller's
// transaction is rolled back whole (without one, the batch is a transaction of its own and leaves
// nothing either), and EDbBatchError names the statement and its SQLSTATE.
//
//     DbBatch batch(connection);
//     const int head = batch.add("INSERT INTO szamla (vevo) VALUES (?) RETURNING szam", {customer});
//     batch.addRows("tetel", {"szamla", "sor", "netto"}, lines);
//     batch.run();
//     const int number = batch.result(head).next() ? ... : 0;
#pragma once

#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cv {

class EDbBatchError : public EDbError {
public:
    EDbBatchError(const EDbError& cause, int statement, QString statementText);
    // The statement that failed, numbered from 0 in the order of queueing.
    int statement() const { return m_statement; }
    const QString& statementText() const { return m_statementText; }
    const char* className() const noexcept override { return "EDbBatchError"; }

private:
    int m_statement;
    QString m_statementText;
};

class DbBatch {
public:
    explicit DbBatch(DbConnection& connection);
    ~DbBatch();
    DbBatch(const DbBatch&) = delete;
    DbBatch& operator=(const DbBatch&) = delete;

    // Queues one statement with its values ("?" in order, or ":name" by name); returns its number.
    // The values are taken now.
    int add(const QString& sql, const QVariantList& params = {});
    int addNamed(const QString& sql, const QVariantMap& params);
    // Queues the rows of one table as multi-row INSERTs: each row's values in the order of the
    // columns; table, columns and the RETURNING list ("*" or names) must be plain names. A statement
    // carries at most 65,535 values, so many rows may take several statements: the number of the
    // first comes back and the others follow it. `computed` are columns whose value is the same
    // expression in every row, after the bound ones: a value the server gave an earlier statement of
    // the batch (a document's number). Their names must be plain, the expressions the program's own.
    int addRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                const QString& returning = {}, const QList<std::pair<QString, QString>>& computed = {});
    // The same as one statement whose text does not depend on the number of rows, so that it is
    // prepared and planned once per session: each column's values travel as one array of the
    // column's SQL type (`types`, in the order of the columns), unnested by the server. For many
    // rows of a save that a lock waits on (planning a long VALUES list costs about what writing its
    // rows does).
    // `constants` are columns whose bound value is the same in every row (a document's date, its
    // customer): each travels once, as one value of its SQL type, not as an array whose every element
    // the server reads before the rows are written. Their names and types must be plain names.
    struct RowConstant {
        QString column;
        QString type;
        QVariant value;
    };
    int addRowArrays(const QString& table, const QStringList& columns, const QStringList& types,
                     const QList<QVariantList>& rows, const QList<std::pair<QString, QString>>& computed = {},
                     const QList<RowConstant>& constants = {});
    // Runs `hand`, which hands the connection's session statements to travel with its next one (the
    // event log's row, PgSession::sendWithNextGuarded), and sends those here, after the statements
    // queued so far, so that they read what those left in the transaction (the number the server
    // took). A guarded one that fails leaves the batch's statements, and its commit, standing. Inside
    // a transaction only; they go with the batch's first run.
    void addSentWithNext(const std::function<void()>& hand);
    int count() const { return int(m_statements.size()); }
    // Queues DbConnection::releaseLocksAtCommit() for the connection's transaction: it takes effect
    // once the batch ran.
    void releaseLocksAtCommit();

    // Sends the queued statements and reads their results. Raises EDbBatchError (see above), or
    // EDbError when the connection fails.
    void run();
    // As run(), and the connection's transaction is committed in the same round trip, after the
    // statements: for the last statements of a transaction whose results are only read, nothing
    // checked before the commit. Raises as run() does (the transaction is rolled back then), and
    // EDbError 25P02 when the server rolled the transaction back instead.
    void runAndCommit();

    // After run(): the rows a statement returned (RETURNING or a reading statement) and the number
    // of rows it changed.
    QSqlQuery result(int statement) const;
    int rowsAffected(int statement) const;
    // Empties the batch for the next use.
    void clear();

private:
    struct Statement;
    struct Handed;
    void send(bool commit);
    void rollBackAfterFailedCommit(PgSession& session);
    DbConnection& m_connection;
    std::vector<std::unique_ptr<Statement>> m_statements;
    std::vector<std::unique_ptr<Handed>> m_handed;
    bool m_releaseLocks = false;
};

} // namespace cv
