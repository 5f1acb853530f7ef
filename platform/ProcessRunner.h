// SPDX-License-Identifier: LicenseRef-Corvantis
// The seam through which the program starts other programs and opens documents and links with the
// desktop's handler. Production starts real processes; tests install a fake that records the calls.
#pragma once

#include <QStringList>
#include <QUrl>

namespace cv {

class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder) = 0;
    // Runs a program and waits for it; the exit code, or -1 when it did not start or did not end in time.
    virtual int runAndWait(const QString& program, const QStringList& arguments, int timeoutMs,
                           QByteArray* output) = 0;
    // Opens a document or link with the desktop's handler; false when none took it.
    virtual bool openUrl(const QUrl& url) = 0;
};

IProcessRunner& processRunner();
// Installs a runner (nullptr restores the built-in one). The caller keeps ownership.
void setProcessRunner(IProcessRunner* runner);

} // namespace cv
