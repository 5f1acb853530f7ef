// SPDX-License-Identifier: LicenseRef-Corvantis
// The HTTP proxy of the user's Internet settings ("ProxyEnable", "ProxyServer" under
// Software\Microsoft\Windows\CurrentVersion\Internet Settings of the user's settings): the entry
// "http=host:port" of the server list. One proxy for all protocols, or a host without a port, sets
// none; a port that is not a whole number raises.
#pragma once

#include <QString>

namespace fetcher {

struct HttpProxy {
    QString host;
    int port = 0;
    bool isSet() const { return !host.isEmpty(); }
};

HttpProxy ParseProxyServer(const QString& proxyServer);
HttpProxy ReadHttpProxy();

} // namespace fetcher
