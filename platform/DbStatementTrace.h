// SPDX-License-Identifier: LicenseRef-Corvantis
// Counts the statements a connection sends to the server while it is traced: libpq's own protocol
// trace of the session, in which each simple query and each execution of a prepared statement is one
// message. The benchmarks and tests use it to show that a piece of work runs a fixed number of
// statements.
#pragma once

#include <QtGlobal>
#include <cstdio>
#include <vector>

namespace cv {

// What the whole process asked of its database servers since it started: the connections it opened
// (each one a handshake of its own, a password exchange on a server that asks for one) and the round
// trips of its statements (a statement, a pipeline of many statements, a deferred statement and a
// COPY each count one). Every library and plugin of the process counts into the same figures; the
// start-up benchmark reads them.
struct DbTraffic {
    qint64 connections = 0;
    qint64 roundTrips = 0;
};
DbTraffic ProcessDbTraffic();
// Counted by the connection when it opens and by the statement path for every round trip.
void NoteDbConnection();
void NoteDbRoundTrip();

class DbConnection;

class DbStatementTrace {
public:
    // Starts tracing the connections (open ones; the others are left out).
    explicit DbStatementTrace(std::vector<DbConnection*> connections);
    ~DbStatementTrace();
    DbStatementTrace(const DbStatementTrace&) = delete;
    DbStatementTrace& operator=(const DbStatementTrace&) = delete;

    // Statements sent since the trace started.
    int statements();

private:
    std::vector<DbConnection*> m_connections;
    std::FILE* m_file = nullptr;
};

} // namespace cv
