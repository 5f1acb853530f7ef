// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/StatementQueue.h"

#include "platform/DbAsync.h"

#include <QDate>
#include <QDateTime>
#include <libpq-fe.h>

namespace cv {

namespace {

// "?" marks become $1, $2, ...; the program writes no "?" inside literals.
QString numbered(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('?'))
            out += QLatin1Char('$') + QString::number(++n);
        else
            out += c;
    }
    return out;
}

QString textOf(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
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

QStringList texts(const QVariantList& params) {
    QStringList out;
    out.reserve(params.size());
    for (const QVariant& v : params)
        out << textOf(v);
    return out;
}

} // namespace

int StatementQueue::add(const QString& sql, const QVariantList& params) {
    m_statements.push_back({numbered(sql), texts(params), {}});
    return int(m_statements.size()) - 1;
}

void StatementQueue::run() {
    for (Statement& s : m_statements)
        s.firstRow = ExecParamsRow(m_connection, s.sql, s.params);
}

QStringList StatementQueue::firstRow(int statement) const {
    return m_statements.at(size_t(statement)).firstRow;
}

QList<QStringList> QueryRows(DbConnection& connection, const QString& sql, const QVariantList& params) {
    PGconn* conn = LibpqConnection(connection);
    if (!conn)
        throw EDbError(
            MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {connection.componentName()}),
            QStringLiteral("08003"));
    const QByteArray text = numbered(sql).toUtf8();
    const QStringList values = texts(params);
    std::vector<QByteArray> bytes;
    std::vector<const char*> pointers;
    bytes.reserve(size_t(values.size()));
    for (const QString& v : values) {
        bytes.push_back(v.toUtf8());
        pointers.push_back(v.isNull() ? nullptr : bytes.back().constData());
    }
    PGresult* result = PQexecParams(conn, text.constData(), int(pointers.size()), nullptr, pointers.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const EDbError error = LibpqError(result, conn);
        PQclear(result);
        throw error;
    }
    QList<QStringList> rows;
    if (status == PGRES_TUPLES_OK) {
        const int n = PQntuples(result), fields = PQnfields(result);
        rows.reserve(n);
        for (int r = 0; r < n; ++r) {
            QStringList row;
            row.reserve(fields);
            for (int c = 0; c < fields; ++c)
                row << (PQgetisnull(result, r, c) ? QString() : QString::fromUtf8(PQgetvalue(result, r, c)));
            rows << row;
        }
    }
    PQclear(result);
    return rows;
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
        if (v.isNull()) {
            parts << QStringLiteral("NULL");
            continue;
        }
        QString quoted = v;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        parts << QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace cv
