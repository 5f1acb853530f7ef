// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/PgTools.h"

#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "platform/ServerConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace cv::ment {

namespace {

// A field of a passfile line: ":" and "\" escaped.
QString passfileField(const QString& value) {
    QString out = value;
    // Backslashes must be doubled before the colons are escaped, or the backslashes added for the
    // colons would be doubled too. "a:b\c" becomes "a\:b\\c".
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return out;
}

} // namespace

PgTools::PgTools(const PgTarget& target, const QString& privateFolder)
    : m_login(target.login) {
    const ServerEndpoint endpoint = ServerConfig::resolve(target.server);
    m_host = endpoint.host;
    m_port = endpoint.port;
    m_database = ServerConfig::databaseName();
    // A socket folder is never encrypted; a network server as the installation says.
    m_sslmode = m_host.startsWith(QLatin1Char('/')) ? QStringLiteral("disable") : ServerConfig::tlsMode();
    // A passfile entry is one line, so a line break would cut the password short. It is refused
    // before the file is created.
    if (target.password.contains(QLatin1Char('\n')) || target.password.contains(QLatin1Char('\r')))
        throw ECorvantis(MessageText(QStringLiteral("password")));
    m_passfile = privateFolder + QStringLiteral("/pgpass");
    QFile file(m_passfile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ECorvantis(MessageText(file.errorString()));
    // The mode is narrowed while the file is still empty, ahead of the password. On Unix, libpq
    // also ignores a passfile that group or others can access.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Host, port and database are wildcards, so the entry matches by login alone, whichever way
    // the server is addressed.
    const QByteArray line = (QStringLiteral("*:*:*:") + passfileField(m_login) + QLatin1Char(':') +
                             passfileField(target.password) + QLatin1Char('\n'))
                                .toUtf8();
    // The write may only have filled the buffer; the flush brings out an error such as a full disk
    // here, not later as a failed login.
    if (file.write(line) != line.size() || !file.flush())
        throw ECorvantis(MessageText(file.errorString()));
}

PgTools::~PgTools() {
    // The environment handed out names this file, so the object must outlive the tools that still
    // have to connect.
    QFile::remove(m_passfile);
}

QString PgTools::Program(const QString& name) {
    return LocalServer::pgBinDir() + QLatin1Char('/') + name;
}

QString PgTools::Version(const QString& name) {
    // Blocks for up to 30 seconds without handling window events. A program that cannot start
    // makes the wait return false, so it gives an empty text like any other failure.
    QProcess p;
    p.start(Program(name), {QStringLiteral("--version")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QProcessEnvironment PgTools::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // keys() returns a separate list, so removing while looping is fine. Clearing matters because
    // an inherited PGPASSWORD would take precedence over the passfile, and others such as
    // PGOPTIONS could change the session.
    for (const QString& name : env.keys())
        if (name.startsWith(QLatin1String("PG")))
            env.remove(name);
    env.insert(QStringLiteral("PGHOST"), m_host);
    env.insert(QStringLiteral("PGPORT"), QString::number(m_port));
    env.insert(QStringLiteral("PGDATABASE"), m_database);
    env.insert(QStringLiteral("PGUSER"), m_login);
    env.insert(QStringLiteral("PGPASSFILE"), m_passfile);
    env.insert(QStringLiteral("PGSSLMODE"), m_sslmode);
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("Mentes"));
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("30"));
    // The tools' own messages in the plain C locale: they are shown as the server's words.
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    return env;
}

ToolOutput::ToolOutput(QProcess& process, qint64 partLimit)
    : m_process(process)
    , m_partLimit(partLimit) {
    // Unbuffered, because QIODevice would otherwise read ahead into its own buffer and the part
    // and total counts would run ahead of what the reader has received.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ToolOutput::bytesAvailable() const {
    // Counts what QIODevice itself has buffered, not the output waiting in the process.
    return QIODevice::bytesAvailable();
}

// Returns -1 so that readData can pass it straight on. The stored state makes later reads fail as
// well, without touching the process again.
qint64 ToolOutput::fail(State state, const QString& reason) {
    m_state = state;
    m_failure = reason;
    setErrorString(reason);
    return -1;
}

qint64 ToolOutput::readData(char* data, qint64 maxSize) {
    if (m_state == State::Finished)
        return 0;
    if (m_state != State::Reading)
        return -1;
    // At the limit the device looks ended until NextPart resets the count. With a limit of 100 and
    // 70 bytes read, a request for 64 is cut to 30. If the output ends exactly at a limit,
    // Finished turns true only on the read after NextPart.
    if (m_partLimit > 0) {
        if (m_inPart >= m_partLimit)
            return 0;
        maxSize = std::min(maxSize, m_partLimit - m_inPart);
    }
    for (;;) {
        if (Cancelled && Cancelled()) {
            m_process.kill();
            m_process.waitForFinished(10000);
            return fail(State::Cancelled, QString());
        }
        if (m_process.bytesAvailable() > 0) {
            const qint64 n = m_process.read(data, maxSize);
            if (n > 0) {
                m_inPart += n;
                m_total += n;
                return n;
            }
        }
        // The exit is judged only once the output is used up: the last bytes may arrive together
        // with the end of the process, hence the second look before the exit code.
        if (m_process.state() == QProcess::NotRunning) {
            if (m_process.bytesAvailable() > 0)
                continue;
            // A process that never started still reports a normal exit with code 0, so the failed
            // start has to be ruled out separately.
            if (m_process.error() != QProcess::FailedToStart &&
                m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0) {
                m_state = State::Finished;
                return 0;
            }
            return fail(State::Failed, ToolFailureText(m_process));
        }
        // Waits at most 50 ms for output, then lets window events run, so a cancel is noticed soon
        // even when the tool is silent.
        m_process.waitForReadyRead(50);
        QCoreApplication::processEvents();
    }
}

QString ToolFailureText(QProcess& process) {
    if (process.error() == QProcess::FailedToStart)
        return process.program() + QStringLiteral(": ") + process.errorString();
    // This empties the standard error channel; a second call for the same process would get only
    // the exit code or crash text.
    const QString err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!err.isEmpty()) {
        // From the first error the tool reports (the context lines after it), else its last words.
        const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Without a marked error the last five lines are shown: of 12 lines, those from index 7
        // on.
        qsizetype first = std::max<qsizetype>(0, lines.size() - 5);
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String("ERROR:")) || lines[i].contains(QLatin1String("FATAL:"))) {
                // The first error is taken because later ones are often its consequences. At most
                // five lines are shown from there.
                first = i;
                break;
            }
        return lines.mid(first, 5).join(QLatin1Char('\n'));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return process.program() + QStringLiteral(": ") + process.errorString();
    return QStringLiteral("%1: exit code %2")
        .arg(QFileInfo(process.program()).fileName())
        .arg(process.exitCode());
}

} // namespace cv::ment
