// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/fetcher/HttpTransfer.h"

#include <QFile>
#include <QSaveFile>

#include <curl/curl.h>
#include <mutex>

namespace fetcher {

namespace {

// Runs single HEAD and GET requests through libcurl, writing headers and body to files. Both
// requests get their handle from newRequest, which ties the response header to a Sink; Get adds a
// second Sink for the body and a Progress for the caller's function. The callbacks stop a transfer
// through their return values and leave a flag behind, which Get checks together with the result
// code and the HTTP status.
struct Sink {
    QIODevice* device = nullptr;
    bool failed = false;
};

// libcurl treats a count other than the one it passed as a write error and ends the transfer, so
// returning 0 stops it on a failed write or a file that did not open.
size_t writeTo(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const qint64 n = qint64(size * count);
    if (!sink->device || sink->device->write(data, n) != n) {
        sink->failed = true;
        return 0;
    }
    return size_t(n);
}

struct Progress {
    const std::function<bool(qint64, qint64)>* report = nullptr;
    bool aborted = false;
};

// A non-zero return makes libcurl abort. It reports a total of 0 while the size is unknown, which
// is passed on as -1; an empty function lets the transfer run.
int progressOf(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* p = static_cast<Progress*>(user);
    if (p->report && *p->report && !(*p->report)(qint64(received), total > 0 ? qint64(total) : -1)) {
        p->aborted = true;
        return 1;
    }
    return 0;
}

// The caller owns the handle and must clean it up, and the header sink must outlive the transfer
// because only its address is stored. The strings may be temporaries, since libcurl copies them.
CURL* newRequest(const QByteArray& url, const HttpProxy& proxy, Sink& header) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // There is no limit on the total time: a transfer ends only after staying below 1 byte per
    // second for 60 seconds, so a slow but moving download goes on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // The proxy of the user's settings, and no other (an empty name keeps the environment's out).
    const QByteArray proxyName = proxy.isSet() ? proxy.host.toUtf8() : QByteArray("");
    curl_easy_setopt(curl, CURLOPT_PROXY, proxyName.constData());
    if (proxy.isSet())
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxy.port));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, writeTo);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &header);
    return curl;
}

long statusOf(CURL* curl) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

} // namespace

qint64 HttpTransfer::Head(const QString& url, const QString& headerFile) {
    QFile headers(headerFile);
    // If the header file cannot be opened, the sink has no device, the first header line fails to
    // write and the request ends with -1.
    Sink header{headers.open(QIODevice::WriteOnly | QIODevice::Truncate) ? &headers : nullptr};
    CURL* curl = newRequest(url.toUtf8(), m_proxy, header);
    if (!curl)
        return -1;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_off_t length = -1;
    // Integer division accepts 200 to 299. Redirects are not followed, so a 302 gives 3 and the
    // length stays -1.
    if (rc == CURLE_OK && statusOf(curl) / 100 == 2)
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_cleanup(curl);
    return length >= 0 ? qint64(length) : -1;
}

bool HttpTransfer::Get(const QString& url, const QString& target, const QString& headerFile,
                       const std::function<bool(qint64, qint64)>& progress) {
    QFile headers(headerFile);
    Sink header{headers.open(QIODevice::WriteOnly | QIODevice::Truncate) ? &headers : nullptr};
    QSaveFile body(target);
    // Without the fallback, open fails when no temporary file can be made beside the target,
    // instead of writing straight into the target.
    body.setDirectWriteFallback(false);
    if (!body.open(QIODevice::WriteOnly))
        return false;
    Sink content{&body};
    Progress report{&progress};
    CURL* curl = newRequest(url.toUtf8(), m_proxy, header);
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &content);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &report);
    const CURLcode rc = curl_easy_perform(curl);
    // The status has to be read before the cleanup frees the handle.
    const bool ok = rc == CURLE_OK && !report.aborted && !content.failed && statusOf(curl) / 100 == 2;
    curl_easy_cleanup(curl);
    if (!ok) {
        // Drops the temporary file; a file already under the target name stays as it was.
        body.cancelWriting();
        return false;
    }
    return body.commit();
}

} // namespace fetcher
