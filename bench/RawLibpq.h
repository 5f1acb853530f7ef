// SPDX-License-Identifier: LicenseRef-Corvantis
// The baselines of the benchmarks: a libpq connection of their own to the same cluster, without any
// of the program's layers, so that a baseline is what libpq and the server do alone.
#pragma once

#include "BenchTiming.h"
#include "platform/LocalServer.h"
#include "platform/ServerConfig.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <functional>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

namespace cv::bench {

class RawConnection {
public:
    // As the server's superuser, on the installation's database, working in the schema when one is
    // given.
    explicit RawConnection(const LocalServer& server, const QString& schema = QString()) {
        const QByteArray host = server.socketDir().toUtf8();
        const QByteArray port = QByteArray::number(server.port());
        const QByteArray user = LocalServer::superuser().toUtf8();
        const QByteArray database = ServerConfig::databaseName().toUtf8();
        const QByteArray options = schema.isEmpty() ? QByteArray() : "-c search_path=" + schema.toUtf8();
        const char* keys[] = {"host", "port", "user", "dbname", "options", "client_encoding", nullptr};
        const char* values[] = {host.constData(),    port.constData(), user.constData(), database.constData(),
                                options.constData(), "UTF8",           nullptr};
        m_conn = PQconnectdbParams(keys, values, 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
    }
    ~RawConnection() { PQfinish(m_conn); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    PGconn* get() const { return m_conn; }

    // Runs a text as it stands and raises on a failure.
    void exec(const QByteArray& sql) const { check(PQexec(m_conn, sql.constData())); }
    // The first column of the first row as a text.
    QString scalar(const QByteArray& sql) const {
        PGresult* r = PQexec(m_conn, sql.constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            check(r);
            return {};
        }
        const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return v;
    }
    // The lines of a statement's result, as EXPLAIN gives them.
    QStringList lines(const QByteArray& sql) const {
        PGresult* r = PQexec(m_conn, sql.constData());
        QStringList out;
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); ++i)
                out << QString::fromUtf8(PQgetvalue(r, i, 0));
        check(r);
        return out;
    }
    static void check(PGresult* r) {
        const ExecStatusType s = PQresultStatus(r);
        const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_PIPELINE_SYNC;
        const QByteArray error = ok ? QByteArray() : QByteArray(PQresultErrorMessage(r));
        PQclear(r);
        if (!ok)
            throw std::runtime_error(error.constData());
    }

private:
    PGconn* m_conn;
};

// How often the timed work and the server's statements run; the medians are printed.
constexpr int kRounds = 15;

// The median of the runs, in milliseconds; prepare runs untimed before each.
inline double Timed(const std::function<void()>& work, const std::function<void()>& prepare = {},
                    int rounds = kRounds) {
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        if (prepare)
            prepare();
        times << Milliseconds(work);
    }
    return Median(times);
}

// The server's own time for a statement: planning and execution as EXPLAIN ANALYZE reports them.
inline double ServerTime(const RawConnection& raw, const QString& sql, int rounds = kRounds) {
    static const QRegularExpression time(QStringLiteral("(Planning|Execution) Time: ([0-9.]+) ms"));
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        double total = 0;
        for (const QString& line : raw.lines("EXPLAIN (ANALYZE, TIMING OFF) " + sql.toUtf8()))
            if (const QRegularExpressionMatch m = time.match(line); m.hasMatch())
                total += m.captured(2).toDouble();
        times << total;
    }
    return Median(times);
}

} // namespace cv::bench
