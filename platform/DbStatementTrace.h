// SPDX-License-Identifier: LicenseRef-Corvantis
// Counts the statements a connection sends to the server while it is traced: libpq's own protocol
// trace of the session, in which each simple query and each execution of a prepared statement is one
// message. The benchmarks and tests use it to show that a piece of work runs a fixed number of
// statements.
#pragma once

#include "platform/DbTraffic.h"

#include <QtGlobal>
#include <cstdio>
#include <vector>

namespace cv {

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
