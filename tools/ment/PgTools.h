// SPDX-License-Identifier: LicenseRef-Corvantis
// The server's own dump and restore programs as the backup tool runs them: found in the server's
// program folder, connected as the tool's own connection is (server, database, login, encryption),
// the password in a passfile only this user reads (never on a command line or in the environment),
// and their output read as a device while the window stays responsive.
#pragma once

#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace cv::ment {

struct PgTarget {
    QString server; // the installation's server name ("(local)", host:port, a socket folder)
    QString login;  // the server role
    QString password;
};

class PgTools {
public:
    // Writes the passfile into the private folder (0700, a QTemporaryDir of the run). Resolves the
    // server name (the embedded server is started when it is the one). Raises ECorvantis.
    PgTools(const PgTarget& target, const QString& privateFolder);
    ~PgTools();

    // The program of that name in the server's program folder.
    static QString Program(const QString& name);
    // The first line of "<program> --version", e.g. "pg_dump (PostgreSQL) 15.5"; empty on failure.
    static QString Version(const QString& name);

    // The environment of a tool: host, port, database, login, passfile, sslmode, application name
    // "Mentes"; nothing of the caller's PG* variables.
    QProcessEnvironment Environment() const;
    const QString& Database() const { return m_database; }

private:
    QString m_host;
    int m_port = 5432;
    QString m_database;
    QString m_login;
    QString m_sslmode;
    QString m_passfile;
};

// The standard output of a running tool as a sequential device that reads until the tool ends. Its
// reading waits for the tool while window events are handled; a tool that ends with an exit code
// other than 0 (or is ended by a cancel) makes the read fail, with the tool's own words as the
// device's error text. With a part limit the device ends after that many bytes; NextPart starts the
// next part on the same output.
class ToolOutput : public QIODevice {
public:
    explicit ToolOutput(QProcess& process, qint64 partLimit = 0);

    bool isSequential() const override { return true; }
    bool waitForReadyRead(int) override { return false; }
    qint64 bytesAvailable() const override;

    // True when the tool's output was read to its end (the tool ended with 0).
    bool Finished() const { return m_state == State::Finished; }
    // True when a cancel ended the tool.
    bool WasCancelled() const { return m_state == State::Cancelled; }
    // The part read so far ended at the limit; the next part may follow.
    bool PartFull() const { return m_partLimit > 0 && m_inPart >= m_partLimit; }
    void NextPart() { m_inPart = 0; }
    qint64 Total() const { return m_total; }
    // Asked between reads: true ends the tool (a cancel).
    std::function<bool()> Cancelled;
    // The tool's standard error when it failed.
    QString Failure() const { return m_failure; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class State { Reading, Finished, Failed, Cancelled };
    qint64 fail(State state, const QString& reason);

    QProcess& m_process;
    qint64 m_partLimit = 0;
    qint64 m_inPart = 0;
    qint64 m_total = 0;
    State m_state = State::Reading;
    QString m_failure;
};

// The tool's exit as a text for a message: its standard error's last lines, or how it ended.
QString ToolFailureText(QProcess& process);

} // namespace cv::ment
