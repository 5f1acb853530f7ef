// SPDX-License-Identifier: LicenseRef-Corvantis
// One HTTP request of the download manager (libcurl): HEAD for the expected size, GET of the body
// into a file. The response header goes into its own file, overwritten by every request. The body is
// written beside the target and takes its name only when the whole body arrived with a success
// status, so a failed or aborted download leaves no file.
#pragma once

#include "modules/fetcher/InternetSettings.h"

#include <QString>
#include <functional>

namespace fetcher {

class HttpTransfer {
public:
    explicit HttpTransfer(HttpProxy proxy)
        : m_proxy(std::move(proxy)) {}

    // The size the server announces for the URL, -1 when it names none or the request failed.
    qint64 Head(const QString& url, const QString& headerFile);
    // Downloads the body into the file. The progress function gets the bytes received and expected
    // (-1: unknown) and returns false to abort. True when the body arrived with a 2xx status.
    bool Get(const QString& url, const QString& target, const QString& headerFile,
             const std::function<bool(qint64 received, qint64 total)>& progress);

private:
    HttpProxy m_proxy;
};

} // namespace fetcher
