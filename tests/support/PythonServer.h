// SPDX-License-Identifier: LicenseRef-Corvantis
// A local server that a test starts as a Python program (the SMTP server of the mail tests, the
// HTTP servers of the download tests). The program prints "READY <port>" once it listens; the server
// is stopped when the object goes.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTest>

namespace cv::test {

class PythonServer {
public:
    // Starts the script with the arguments; port() is 0 when it did not come up within 20 seconds.
    PythonServer(const QString& script, const QStringList& arguments) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(CV_SYSTEM_PYTHON), QStringList{script} + arguments);
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        while (clock.elapsed() < 20000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            out += m_process.readAllStandardOutput();
            const int at = int(out.indexOf("READY "));
            if (at >= 0 && out.indexOf('\n', at) > at) {
                m_port = out.mid(at + 6, out.indexOf('\n', at) - at - 6).trimmed().toInt();
                break;
            }
        }
    }
    ~PythonServer() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;

    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

// The summaries the test SMTP server (smtp_server.py) wrote into its mailbox folder, one per message in
// the order received.
inline QList<QJsonObject> ReceivedMails(const QString& mailbox) {
    QList<QJsonObject> mails;
    QDir dir(mailbox);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        mails << QJsonDocument::fromJson(f.readAll()).object();
    }
    return mails;
}

// A port on the local host that nothing listens on (bound and released again).
inline int UnusedLocalPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace cv::test
