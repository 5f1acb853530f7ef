// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/StatementLog.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QThread>

namespace cv::test {

namespace {

// Reads back from the server's log file what one connection ran. The constructor switches
// statement logging on for that session and notes its process id, clear() remembers where the log
// ends, and entries() collects that session's lines from there up to a marker it sends itself.
QString logFile() {
    // The cluster's folder holds its socket folder and its data folder, where the server logs.
    return qEnvironmentVariable("CV_TEST_PGHOST") + QStringLiteral("/../data/server.log");
}

qint64 logSize() {
    QFile f(logFile());
    return f.size();
}

} // namespace

StatementLog::StatementLog(DbConnection& connection)
    : m_connection(connection) {
    m_connection.exec(QStringLiteral("SET log_statement = 'all'"));
    // The id and the SET both belong to this server session, so the connection must not be
    // reopened while the log is in use.
    m_pid = m_connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
    clear();
}

void StatementLog::clear() {
    // The server writes its lines as it runs the statements; a marker tells where this part ends.
    m_connection.exec(QStringLiteral("SELECT 'cv statement log mark'"));
    m_offset = logSize();
}

QStringList StatementLog::entries() const {
    // The offset in the text tells this marker from one sent for an earlier stretch.
    const QString marker = QStringLiteral("cv statement log end %1").arg(m_offset);
    m_connection.exec(QStringLiteral("SELECT '%1'").arg(marker));
    QStringList out;
    const QString tag = QStringLiteral("[%1] ").arg(m_pid);
    // The marker's line may reach the file late, so the file is read again every 20 ms, for about
    // two seconds at most; then whatever was found is returned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QFile f(logFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        f.seek(m_offset);
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        out.clear();
        bool ended = false;
        for (const QString& line : lines) {
            // Lines of other sessions lack the tag, and so do the continuation lines of a
            // statement with line breaks, which therefore appears with its first line only.
            const qsizetype at = line.indexOf(tag);
            if (at < 0)
                continue;
            const QString rest = line.mid(at + tag.size());
            if (rest.contains(marker)) {
                ended = true;
                break;
            }
            // "[4711] LOG:  statement: SELECT 1" becomes "statement: SELECT 1"; lines of other
            // levels are dropped.
            for (const QLatin1String level : {QLatin1String("LOG:  "), QLatin1String("ERROR:  ")})
                if (rest.startsWith(level))
                    out << rest.mid(level.size());
        }
        if (ended)
            return out;
        QThread::msleep(20);
    }
    return out;
}

QStringList StatementLog::statements() const {
    QStringList out;
    // Keeps plain statements and executions of prepared ones; error texts drop out.
    for (const QString& e : entries())
        if (e.startsWith(QLatin1String("statement: ")) || e.startsWith(QLatin1String("execute ")))
            out << e;
    return out;
}

} // namespace cv::test
