// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ProcessRunner.h"

#include <QDesktopServices>
#include <QProcess>

namespace cv {

namespace {

class SystemRunner final : public IProcessRunner {
public:
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
    int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs,
                   QByteArray* output) override {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted())
            return -1;
        if (!p.waitForFinished(timeoutMs)) {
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
