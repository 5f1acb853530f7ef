// SPDX-License-Identifier: LicenseRef-Corvantis
// Records the programs a test's code starts and the links it opens, without starting anything.
// Installs itself for its lifetime.
#pragma once

#include "platform/ProcessRunner.h"

#include <QList>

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

    QList<Call> calls;
    QList<QUrl> openedUrls;

    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override;
    int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs,
                   QByteArray* output) override;
    bool openUrl(const QUrl& url) override;
};

} // namespace cv::test
