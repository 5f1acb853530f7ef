// SPDX-License-Identifier: LicenseRef-Corvantis
// What the server received from one session, read from the run's server log: the session logs every
// statement it runs (log_statement = all, which a superuser's session may set for itself), and the
// entries of its process are read back in order. An entry is what the server logged after "LOG:  "
// or "ERROR:  ", such as "execute cv_s1: INSERT ..." or "statement: BEGIN".
#pragma once

#include "platform/DbConnection.h"

#include <QStringList>

namespace cv::test {

class StatementLog {
public:
    // Starts logging the connection's statements; the connection must be a superuser's.
    explicit StatementLog(DbConnection& connection);
    // The entries logged since the start (or the last clear), statements and errors.
    QStringList entries() const;
    // Only the statements run.
    QStringList statements() const;
    void clear();

private:
    DbConnection& m_connection;
    QString m_pid;
    qint64 m_offset = 0;
};

} // namespace cv::test
