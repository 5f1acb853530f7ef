// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace cv {

namespace {

// Starts programs and opens links through one replaceable runner: processRunner() hands out the
// installed runner, or the built-in SystemRunner while none is set. Detached starts and URLs go
// straight to Qt; runAndWait() does more, waiting in an event loop of its own. The installed
// runner is held as a bare pointer, so it must be taken out with nullptr before it is destroyed.
class SystemRunner final : public IProcessRunner {
public:
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
    int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs,
                   QByteArray* output) override {
        QProcess p;
        // Error text joins the standard output, so that readAll() returns both.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted())
            return -1;
        // While the program runs the windows keep painting; input waits, so that nobody starts the
        // same work a second time meanwhile.
        if (QCoreApplication::instance() && p.state() == QProcess::Running) {
            QEventLoop loop;
            QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
            if (timeoutMs >= 0)
                QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            // Qt takes a negative timeout as no limit here; the loop above gets the same by
            // starting no timer.
            p.waitForFinished(timeoutMs);
        }
        // Still running means the time ran out: the program is killed and `output` stays
        // untouched.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (output)
            *output = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

SystemRunner g_system;
IProcessRunner* g_runner = nullptr;

} // namespace

IProcessRunner& processRunner() {
    return g_runner ? *g_runner : g_system;
}

void setProcessRunner(IProcessRunner* runner) {
    g_runner = runner;
}

} // namespace cv
