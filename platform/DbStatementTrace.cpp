// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbStatementTrace.h"

#include "platform/DbAsync.h"
#include "platform/DbConnection.h"

#include <atomic>
#include <cstring>
#include <libpq-fe.h>

namespace cv {

// Has libpq write the protocol trace of the open connections into one shared temporary file and
// counts by rereading it from the start, so the result is a running total over all of them.
DbStatementTrace::DbStatementTrace(std::vector<DbConnection*> connections)
    : m_connections(std::move(connections))
    , m_file(std::tmpfile()) {
    for (DbConnection* c : m_connections)
        if (PGconn* conn = c && c->isOpen() ? LibpqConnection(*c) : nullptr) {
            PQtrace(conn, m_file);
            // Set after PQtrace, which resets the flags. Without timestamps a line begins with
            // "F", which statements() tests.
            PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
        }
}

DbStatementTrace::~DbStatementTrace() {
    // Tracing ends before the file is closed, since libpq writes to it.
    for (DbConnection* c : m_connections)
        if (PGconn* conn = c && c->isOpen() ? LibpqConnection(*c) : nullptr)
            PQuntrace(conn);
    if (m_file)
        std::fclose(m_file);
}

int DbStatementTrace::statements() {
    if (!m_file)
        return 0;
    std::fflush(m_file);
    std::rewind(m_file);
    int count = 0;
    char line[512];
    while (std::fgets(line, sizeof line, m_file)) {
        // "F\t<length>\tQuery\t..." and "F\t<length>\tExecute\t...": the messages the client sends.
        if (line[0] != 'F' || line[1] != '\t')
            continue;
        const char* kind = std::strchr(line + 2, '\t');
        if (kind && (std::strncmp(kind + 1, "Query", 5) == 0 || std::strncmp(kind + 1, "Execute", 7) == 0))
            ++count;
    }
    // Back to the end, so that libpq's next messages are appended.
    std::fseek(m_file, 0, SEEK_END);
    return count;
}

} // namespace cv
