// SPDX-License-Identifier: LicenseRef-Corvantis
// The baselines of the benchmarks: a libpq connection of their own to the same cluster, without any
// of the program's layers, so that a baseline is what libpq and the server do alone.
#pragma once

#include "BenchTiming.h"
#include "platform/LocalServer.h"
#include "platform/PgParams.h"
#include "platform/ServerConfig.h"
#include "platform/SqlText.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace cv::bench {

class RawConnection {
public:
    // As the server's superuser, on the installation's database, working in the schema when one is
    // given, without JIT compilation as the program's sessions run.
    explicit RawConnection(const LocalServer& server, const QString& schema = QString())
        : RawConnection(server.socketDir(), server.port(), schema) {}
    // The same through another way to the server (the latency relay's port on the loopback).
    RawConnection(const QString& hostOrFolder, int portNumber, const QString& schema) {
        const QByteArray host = hostOrFolder.toUtf8();
        const QByteArray port = QByteArray::number(portNumber);
        const QByteArray user = LocalServer::superuser().toUtf8();
        const QByteArray database = ServerConfig::databaseName().toUtf8();
        const QByteArray options =
            "-c jit=off" + (schema.isEmpty() ? QByteArray() : " -c search_path=" + schema.toUtf8());
        const char* keys[] = {"host",    "port", "user", "dbname", "options", "client_encoding",
                              "sslmode", nullptr};
        const char* values[] = {host.constData(),    port.constData(), user.constData(), database.constData(),
                                options.constData(), "UTF8",           "disable",        nullptr};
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

// A statement as the program sent it, ready for raw libpq: its text in the server's form ($1, $2, ...)
// and its values as texts, converted before any timing starts.
class RawStatement {
public:
    RawStatement(const QString& text, const QVariantMap& params) {
        const ServerStatement& st = ServerStatementOf(text, Placeholders::Named);
        m_text = st.text;
        m_values = std::make_unique<PgParams>(PgParams::Named(st.names, params));
    }
    // Planned for its values, as the program sends its list statements (never prepared): the rows
    // come to the client and every value is read. Gives the rows.
    int run(PGconn* conn) const {
        PGresult* r = PQexecParams(conn, m_text.constData(), m_values->count(), m_values->types(),
                                   m_values->values(), nullptr, nullptr, 0);
        return consume(r);
    }
    // Prepared once and run by name, as the program runs a statement that repeats.
    int runPrepared(PGconn* conn, const char* name) const {
        if (!m_prepared.contains(QByteArray(name))) {
            RawConnection::check(
                PQprepare(conn, name, m_text.constData(), m_values->count(), m_values->types()));
            m_prepared << QByteArray(name);
        }
        return consume(
            PQexecPrepared(conn, name, m_values->count(), m_values->values(), nullptr, nullptr, 0));
    }

private:
    static int consume(PGresult* r) {
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            RawConnection::check(r);
            return 0;
        }
        const int rows = PQntuples(r), columns = PQnfields(r);
        qsizetype bytes = 0;
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < columns; ++c)
                bytes += PQgetisnull(r, i, c) ? 0 : qstrlen(PQgetvalue(r, i, c));
        PQclear(r);
        return bytes >= 0 ? rows : 0;
    }
    QByteArray m_text;
    std::unique_ptr<PgParams> m_values;
    mutable QList<QByteArray> m_prepared;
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

} // namespace cv::bench
