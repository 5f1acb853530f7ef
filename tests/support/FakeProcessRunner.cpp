// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/FakeProcessRunner.h"

namespace cv::test {

FakeProcessRunner::FakeProcessRunner() {
    setProcessRunner(this);
}

FakeProcessRunner::~FakeProcessRunner() {
    setProcessRunner(nullptr);
}

bool FakeProcessRunner::startDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) {
    calls.append({program, arguments, workingFolder, false});
    return startSucceeds;
}

int FakeProcessRunner::runAndWait(const QString& program, const QStringList& arguments, int,
                                  QByteArray* out) {
    calls.append({program, arguments, QString(), true});
    if (!startSucceeds)
        return -1;
    if (out)
        *out = output;
    return standIn ? standIn(calls.last()) : exitCode;
}

bool FakeProcessRunner::openUrl(const QUrl& url) {
    openedUrls.append(url);
    return startSucceeds;
}

} // namespace cv::test
