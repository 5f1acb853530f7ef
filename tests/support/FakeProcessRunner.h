// SPDX-License-Identifier: LicenseRef-Corvantis
// Records the programs a test's code starts and the links it opens, without starting anything.
// Installs itself for its lifetime.
#pragma once

#include "platform/ProcessRunner.h"

#include <QList>
#include <functional>

namespace cv::test {

class FakeProcessRunner : public IProcessRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
        QString workingFolder;
        bool waited = false;
    };

    FakeProcessRunner();
    ~FakeProcessRunner() override;

    // The exit code runAndWait returns and the output it hands back.
    int exitCode = 0;
    QByteArray output;
    bool startSucceeds = true;

    // A stand-in for the program runAndWait would run: sees the call (the files its arguments name
    // still exist) and gives the exit code. Without it runAndWait gives exitCode.
    std::function<int(const Call&)> standIn;

    QList<Call> calls;
    QList<QUrl> openedUrls;

    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override;
    int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs,
                   QByteArray* output) override;
    bool openUrl(const QUrl& url) override;
};

} // namespace cv::test
