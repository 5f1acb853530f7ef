// SPDX-License-Identifier: LicenseRef-Corvantis
// A connection to the print server named by the CUPS client settings ($CUPS_SERVER, client.conf),
// closed when it goes out of scope.
#pragma once

#include <cups/cups.h>

#include <QString>

namespace cv {

class CupsConnection {
public:
    CupsConnection()
        : m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000,
                              nullptr)) {}
    ~CupsConnection() {
        if (m_http)
            httpClose(m_http);
    }
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    http_t* http() const { return m_http; }
    explicit operator bool() const { return m_http != nullptr; }

    // The client library's text of the last failure of this thread.
    static QString LastError() { return QString::fromUtf8(cupsLastErrorString()); }

private:
    http_t* m_http;
};

} // namespace cv
