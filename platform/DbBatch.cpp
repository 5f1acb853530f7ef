// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbBatch.h"

#include "platform/ConnectionLoss.h"
#include "platform/LostCommit.h"
#include "platform/PgParams.h"
#include "platform/PgResult.h"
#include "platform/PgSession.h"
#include "platform/SqlText.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <optional>
#include <utility>

namespace cv {

namespace {

// The protocol numbers a statement's values with 16 bits.
constexpr int kMaxValues = 65535;

void requirePlainName(const QString& name) {
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plain.match(name).hasMatch())
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_AZONOSITO"), {name}),
                       QStringLiteral("42602"));
}

} // namespace

struct DbBatch::Statement {
    QString sql;
    QByteArray text;
    PgParams params;
    // Prepared at its first run whatever the length of its values: a text whose plan does not
    // depend on them (rows that travel as arrays).
    bool prepare = false;
    PGresult* result = nullptr;
    ~Statement() { PQclear(result); }
};

// Statements handed to the session to travel with its next one, sent before statement `before`.
struct DbBatch::Handed {
    size_t before = 0;
    std::vector<PgSession::Waiting> statements;
};

EDbBatchError::EDbBatchError(const EDbError& cause, int statement, QString statementText)
    : EDbError(
          MessageText::keyed(QStringLiteral("MSG_KOTEG_UTASITAS_HIBA"), {statement + 1, cause.message()}),
          cause.sqlState(), QStringLiteral("%1\n%2").arg(cause.nativeText(), statementText))
    , m_statement(statement)
    , m_statementText(std::move(statementText)) {}

DbBatch::DbBatch(DbConnection& connection)
    : m_connection(connection) {}

DbBatch::~DbBatch() = default;

int DbBatch::add(const QString& sql, const QVariantList& params) {
    auto s = std::make_unique<Statement>();
    s->sql = sql;
    s->text = ServerStatementOf(sql, Placeholders::Positional).text;
    s->params = PgParams(params);
    m_statements.push_back(std::move(s));
    return count() - 1;
}

int DbBatch::addNamed(const QString& sql, const QVariantMap& params) {
    const ServerStatement& text = ServerStatementOf(sql, Placeholders::Named);
    auto s = std::make_unique<Statement>();
    s->sql = sql;
    s->text = text.text;
    s->params = PgParams::Named(text.names, params);
    m_statements.push_back(std::move(s));
    return count() - 1;
}

int DbBatch::addRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                     const QString& returning, const QList<std::pair<QString, QString>>& computed) {
    requirePlainName(table);
    for (const QString& c : columns)
        requirePlainName(c);
    QStringList names = columns;
    QStringList expressions;
    for (const auto& [name, expression] : computed) {
        requirePlainName(name);
        names << name;
        expressions << expression;
    }
    QString tail;
    if (!returning.trimmed().isEmpty()) {
        const QStringList returned = returning.split(QLatin1Char(','));
        for (const QString& n : returned)
            if (n.trimmed() != QLatin1String("*"))
                requirePlainName(n.trimmed());
        tail = QStringLiteral(" RETURNING ") + returning.trimmed();
    }
    const int first = count();
    const int width = int(std::max<qsizetype>(1, columns.size()));
    const int perStatement = std::max(1, kMaxValues / width);
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, names.join(QStringLiteral(", ")));
    for (qsizetype at = 0; at < rows.size(); at += perStatement) {
        auto s = std::make_unique<Statement>();
        QString sql = head;
        int number = 0;
        const qsizetype end = std::min<qsizetype>(rows.size(), at + perStatement);
        for (qsizetype r = at; r < end; ++r) {
            QStringList values;
            for (int c = 0; c < columns.size(); ++c) {
                values << QLatin1Char('$') + QString::number(++number);
                s->params.append(rows[r].value(c));
            }
            values << expressions;
            sql += (r == at ? QStringLiteral("(") : QStringLiteral(", (")) +
                   values.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        s->sql = sql + tail;
        s->text = s->sql.toUtf8();
        m_statements.push_back(std::move(s));
    }
    return first;
}

namespace {

// An array's text of the values, each quoted as the array input reads any type. Built as UTF-8 in
// one buffer: a save's rows are thousands of values, each converted once.
QString arrayText(const QList<QVariantList>& rows, int column) {
    QByteArray text;
    text.reserve(2 + rows.size() * 12);
    text += '{';
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += ',';
        // A date and time goes as the workstation's date and time of day, which the array's own
        // type (a date or a timestamp column's) reads as it stands.
        Oid type = 0;
        const QByteArray value = PgParams::TextOf(rows[r].value(column), &type);
        if (value.isNull()) {
            text += "NULL";
            continue;
        }
        text += '"';
        if (value.contains('\\') || value.contains('"')) {
            for (const char c : value) {
                if (c == '\\' || c == '"')
                    text += '\\';
                text += c;
            }
        } else {
            text += value;
        }
        text += '"';
    }
    text += '}';
    return QString::fromUtf8(text);
}

} // namespace

int DbBatch::addRowArrays(const QString& table, const QStringList& columns, const QStringList& types,
                          const QList<QVariantList>& rows, const QList<std::pair<QString, QString>>& computed,
                          const QList<RowConstant>& constants) {
    requirePlainName(table);
    QStringList names, selected, arrays, aliases;
    QVariantList params;
    for (int c = 0; c < columns.size(); ++c) {
        const QString& name = columns[c];
        const QString type = types.value(c);
        requirePlainName(name);
        requirePlainName(type);
        names << name;
        selected << QStringLiteral("u.") + name;
        aliases << name;
        arrays << QStringLiteral("CAST($%1 AS %2[])").arg(c + 1).arg(type);
        params << arrayText(rows, c);
    }
    for (const auto& [name, expression] : computed) {
        requirePlainName(name);
        names << name;
        selected << expression;
    }
    for (const RowConstant& constant : constants) {
        requirePlainName(constant.column);
        requirePlainName(constant.type);
        names << constant.column;
        params << constant.value;
        selected << QStringLiteral("CAST($%1 AS %2)").arg(params.size()).arg(constant.type);
    }
    auto s = std::make_unique<Statement>();
    s->sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM unnest(%4) AS u(%5)")
                 .arg(table, names.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")),
                      arrays.join(QStringLiteral(", ")), aliases.join(QStringLiteral(", ")));
    s->text = s->sql.toUtf8();
    s->params = PgParams(params);
    s->prepare = true;
    m_statements.push_back(std::move(s));
    return count() - 1;
}

void DbBatch::clear() {
    m_statements.clear();
    m_handed.clear();
}

void DbBatch::addSentWithNext(const std::function<void()>& hand) {
    if (!m_connection.inTransaction())
        throw EDbError(MessageText(QStringLiteral("addSentWithNext() outside a transaction")),
                       QStringLiteral("25000"));
    auto handed = std::make_unique<Handed>();
    handed->before = m_statements.size();
    handed->statements = m_connection.session().takeWaitingFrom(hand);
    if (!handed->statements.empty())
        m_handed.push_back(std::move(handed));
}

void DbBatch::run() {
    send(false);
}

void DbBatch::runAndCommit() {
    send(true);
}

void DbBatch::send(bool commit) {
    for (auto& s : m_statements) {
        PQclear(s->result);
        s->result = nullptr;
    }
    if (commit && !m_connection.inTransaction())
        throw EDbError(MessageText(QStringLiteral("runAndCommit() outside a transaction")),
                       QStringLiteral("25000"));
    if (m_statements.empty() && m_handed.empty() && !commit)
        return;
    // The transaction's id is known before its commit's round trip goes, so that a link cut in that
    // round trip can be settled: when nothing told it yet, the server gives it one in a round trip
    // of its own first. The statements and their COMMIT stay together, so that the locks they take
    // are held for the server's work alone.
    if (commit) {
        const std::optional<QByteArray> known = m_connection.knownTransactionId();
        if (!known || (known->isEmpty() && (!m_statements.empty() || !m_handed.empty())))
            m_connection.assignTransactionId();
    }
    PgSession& session = m_connection.session();
    PgSession::PipelineOutcome outcome;
    QList<QByteArray> ending;
    // A batch inside a transaction whose id is not known yet asks for it after its statements, in
    // the same round trip. The commit's statements follow the batch's: the transaction's id (its
    // answer shows that every answer before it came), then COMMIT. A batch outside a transaction
    // commits at the round trip's end: the id goes last.
    const size_t idSlot = m_statements.size();
    const size_t commitSlot = idSlot + 1;
    const bool commitsAtEnd = !commit && !m_connection.inTransaction() && session.outsideTransaction();
    const std::optional<QByteArray> knownId = m_connection.knownTransactionId();
    const bool asksForId = !commit && m_connection.inTransaction() && !(knownId && !knownId->isEmpty());
    const LostCommitTrace known{commit ? m_connection.knownTransactionId() : std::nullopt,
                                session.backendPid()};
    session.beginPipeline();
    try {
        // What was handed to travel with the statements goes in its place, once.
        auto handedBefore = [&](size_t i) {
            for (auto& h : m_handed)
                if (h->before == i && !h->statements.empty())
                    session.sendWaitingHere(std::exchange(h->statements, {}));
        };
        for (size_t i = 0; i < m_statements.size(); ++i) {
            handedBefore(i);
            session.queue(m_statements[i]->text, m_statements[i]->params, m_statements[i]->prepare);
        }
        handedBefore(m_statements.size());
        if (commitsAtEnd || asksForId)
            session.queue(asksForId ? m_connection.transactionIdQuestion() : TransactionIdStatement(), {},
                          false, StatementPlan::ForValues);
        if (commitsAtEnd)
            session.askForAnswers();
        if (commit) {
            ending = m_connection.takeCommitStatements(m_releaseLocks);
            for (const QByteArray& sql : ending) {
                session.queue(sql, {}, false, StatementPlan::ForValues);
                // The id and every answer before it come back before the COMMIT runs.
                if (sql == ending.front())
                    session.askForAnswers();
            }
        }
    } catch (...) {
        // What went out is read away; the transaction ends below like after a failed statement.
        PgSession::PipelineOutcome partial = session.finishPipeline();
        partial.clear();
        if (!ending.isEmpty())
            rollBackAfterFailedCommit(session);
        throw;
    }
    try {
        outcome = session.finishPipeline();
    } catch (const EDbError& e) {
        // The round trip broke while it was being sent: a COMMIT in it may have gone.
        const EDbError loss = WithConnectionState(e, m_connection.database());
        if (!(commit || commitsAtEnd) || !IsConnectionLossState(loss.sqlState()))
            throw;
        SettleLostCommit(m_connection, loss, commit ? known : LostCommitTrace{std::nullopt, known.backendPid},
                         !m_statements.empty());
        return;
    }
    if (outcome.error) {
        const EDbError failure = WithConnectionState(*outcome.error, m_connection.database());
        // A connection lost in the round trip of the COMMIT: the server may have committed. When it
        // did and the batch's answers all came before the id's, the save goes on with them.
        if ((commit || commitsAtEnd) && IsConnectionLossState(failure.sqlState())) {
            const bool answered = outcome.results[idSlot] != nullptr;
            // The id's answer, or the server's farewell before it (nothing committed), else the id
            // known before.
            LostCommitTrace trace = known;
            if (std::optional<QByteArray> told = TransactionIdOf(outcome.results[idSlot], failure);
                told || !commit)
                trace.transactionId = told;
            try {
                SettleLostCommit(m_connection, failure, trace, !answered && !m_statements.empty());
            } catch (...) {
                outcome.clear();
                throw;
            }
            for (size_t i = 0; i < m_statements.size(); ++i)
                m_statements[i]->result = std::exchange(outcome.results[i], nullptr);
            outcome.clear();
            return;
        }
        outcome.clear();
        // The caller's transaction goes whole, also one that plain SQL began.
        try {
            if (m_connection.inTransaction())
                m_connection.rollbackTrans();
            else
                rollBackAfterFailedCommit(session);
        } catch (const EDbError&) {
        }
        // A connection lost on the way is the user's news, not one statement's failure (the
        // rollback may have been the first to find the session broken).
        if (IsConnectionLossState(outcome.error->sqlState()) || IsSessionBroken(m_connection.database()))
            throw WithConnectionState(*outcome.error, m_connection.database());
        const int failed = std::min(outcome.failed, count() - 1);
        if (failed < 0 || outcome.failed >= count())
            throw *outcome.error;
        throw EDbBatchError(*outcome.error, failed, m_statements[size_t(failed)]->sql);
    }
    for (size_t i = 0; i < m_statements.size(); ++i)
        m_statements[i]->result = outcome.results[i];
    if (asksForId) {
        const PGresult* id = outcome.results[idSlot];
        m_connection.learnTransactionId(PQgetisnull(id, 0, 0) ? QByteArray()
                                                              : QByteArray(PQgetvalue(id, 0, 0)));
    }
    if (commitsAtEnd || asksForId)
        PQclear(outcome.results[idSlot]);
    if (commit) {
        // The server answers a commit of a transaction that failed on the way with a rollback.
        PGresult* ended = outcome.results[commitSlot];
        const bool rolledBack = ended && qstrcmp(PQcmdStatus(ended), "ROLLBACK") == 0;
        for (size_t i = m_statements.size(); i < outcome.results.size(); ++i)
            PQclear(outcome.results[i]);
        if (rolledBack)
            throw EDbError(MessageText::keyed(QStringLiteral("MSG_TRANZAKCIO_VISSZAGORGETVE")),
                           QStringLiteral("25P02"));
        return;
    }
    if (m_releaseLocks)
        m_connection.locksReleasedAtCommit();
}

// After a commit that failed or never went: whatever the server still holds open is rolled back.
void DbBatch::rollBackAfterFailedCommit(PgSession& session) {
    if (PQtransactionStatus(session.take()) != PQTRANS_IDLE)
        m_connection.exec(QStringLiteral("ROLLBACK"));
}

void DbBatch::releaseLocksAtCommit() {
    if (m_releaseLocks || !m_connection.inTransaction())
        return;
    add(DbConnection::releaseLocksAtCommitStatement());
    m_releaseLocks = true;
}

// Each call gives rows of its own, with a cursor of its own.
QSqlQuery DbBatch::result(int statement) const {
    const PGresult* r =
        statement >= 0 && statement < count() ? m_statements[size_t(statement)]->result : nullptr;
    if (!r)
        return QSqlQuery();
    return QSqlQuery(new PgResult(PQcopyResult(r, PG_COPYRES_ATTRS | PG_COPYRES_TUPLES),
                                  m_statements[size_t(statement)]->sql));
}

int DbBatch::rowsAffected(int statement) const {
    const PGresult* r =
        statement >= 0 && statement < count() ? m_statements[size_t(statement)]->result : nullptr;
    return r ? QByteArray(PQcmdTuples(const_cast<PGresult*>(r))).toInt() : -1;
}

} // namespace cv
