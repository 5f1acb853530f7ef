// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/StatementQueue.h"

#include "platform/DbBatch.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>

namespace cv {

namespace {

// Collects the statements of a save, sends them as one batch and keeps the first row each one
// returned. The number given by add is also the index of the batch result, so firstRow takes it
// once run or runAndCommit is through. Handed functions are stored apart with a position and do
// not shift these numbers. Sending does not empty the queue: without clear, a second run sends the
// same statements again.
QString textOf(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits bring a double back to the same value; 0.1 becomes
        // 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default:
        return v.toString();
    }
}

QStringList rowOf(const QSqlQuery& q) {
    QStringList row;
    const int n = q.record().count();
    row.reserve(n);
    for (int c = 0; c < n; ++c)
        row << textOf(q.value(c));
    return row;
}

} // namespace

int StatementQueue::add(const QString& sql, const QVariantList& params) {
    m_statements.push_back({sql, params, {}});
    return int(m_statements.size()) - 1;
}

void StatementQueue::addSentWithNext(std::function<void()> hand) {
    // The current size is the number the next statement will get: with two queued, the function is
    // stored under 2 and goes after statement 1.
    m_handed.emplace_back(m_statements.size(), std::move(hand));
}

void StatementQueue::run() {
    send(false);
}

void StatementQueue::runAndCommit() {
    send(true);
}

void StatementQueue::send(bool commit) {
    // One pipeline, one round trip: the first failure stops it and the transaction is rolled back.
    DbBatch batch(m_connection);
    auto handedBefore = [&](size_t i) {
        for (const auto& [before, hand] : m_handed)
            if (before == i)
                batch.addSentWithNext(hand);
    };
    for (size_t i = 0; i < m_statements.size(); ++i) {
        handedBefore(i);
        batch.add(m_statements[i].sql, m_statements[i].params);
    }
    // The loop reaches only the places before a statement; this call covers functions queued after
    // the last one.
    handedBefore(m_statements.size());
    if (commit) {
        // The numbering statements turned the synchronous commit off: the commit is confirmed on disk
        // in the same round trip.
        m_connection.locksReleasedAtCommit();
        batch.runAndCommit();
    } else {
        batch.run();
    }
    for (int i = 0; i < int(m_statements.size()); ++i) {
        QSqlQuery r = batch.result(i);
        // A statement that returns no row leaves an empty list, so callers must check before
        // indexing it.
        m_statements[size_t(i)].firstRow = r.next() ? rowOf(r) : QStringList();
    }
}

QStringList StatementQueue::firstRow(int statement) const {
    // A number that add never gave makes at() throw std::out_of_range.
    return m_statements.at(size_t(statement)).firstRow;
}

QList<QStringList> RowsOf(QSqlQuery& query) {
    QList<QStringList> rows;
    while (query.next())
        rows << rowOf(query);
    return rows;
}

QList<QStringList> QueryRows(DbConnection& connection, const QString& sql, const QVariantList& params) {
    QSqlQuery q = connection.exec(sql, params);
    return RowsOf(q);
}

QString IntArrayText(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString FloatArrayText(const QList<double>& values) {
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'g', 17);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString TextArrayText(const QStringList& values) {
    QStringList parts;
    for (const QString& v : values) {
        // A null text becomes the bare word NULL, while an empty one goes on and becomes a quoted
        // empty string.
        if (v.isNull()) {
            parts << QStringLiteral("NULL");
            continue;
        }
        QString quoted = v;
        // Backslashes are doubled first; in the other order the backslash just put before a quote
        // would be doubled too. The text a"b becomes "a\"b".
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        parts << QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace cv
