// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/fetcher/InternetSettings.h"

#include "platform/Errors.h"
#include "platform/Registry.h"

namespace fetcher {

// Finds the HTTP proxy in the user's Internet settings by cutting host and port out of the server
// list. In "ftp=a:21;http=proxy:8080;https=b:443" the rest after "http=" has its colon at 5 and
// its semicolon at 10, which gives "proxy" and 8080. An entry "https=" does not match the search.
HttpProxy ParseProxyServer(const QString& proxyServer) {
    const int at = int(proxyServer.indexOf(QLatin1String("http=")));
    if (at < 0)
        return {};
    const QString rest = proxyServer.mid(at + 5);
    const int colon = int(rest.indexOf(QLatin1Char(':')));
    if (colon < 0)
        return {};
    int end = int(rest.indexOf(QLatin1Char(';'), colon));
    if (end < 0)
        end = int(rest.size());
    bool ok = false;
    const int port = rest.mid(colon + 1, end - colon - 1).toInt(&ok);
    if (!ok)
        throw cv::ECorvantis(cv::MessageText(QStringLiteral("ProxyServer: ") + proxyServer));
    return {rest.left(colon), port};
}

HttpProxy ReadHttpProxy() {
    const QString key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    const auto enabled = cv::Registry::read(cv::Hive::CurrentUser, key, QStringLiteral("ProxyEnable"));
    const auto server = cv::Registry::read(cv::Hive::CurrentUser, key, QStringLiteral("ProxyServer"));
    // A missing value, 0 or text that is not a number counts as switched off, and the server list
    // is then not parsed, so it cannot raise.
    if (!enabled || !server || enabled->trimmed().toInt() == 0)
        return {};
    return ParseProxyServer(*server);
}

} // namespace fetcher
