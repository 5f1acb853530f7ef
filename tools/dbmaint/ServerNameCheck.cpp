// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/ServerNameCheck.h"

#include "platform/LocalServer.h"
#include "tools/dbmaint/DbmaintMessages.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace cv::dbmaint {

namespace {

// The host part of "host", "host:port", "host,port" and "[address]:port".
QString HostPart(const QString& name) {
    QString host = name.trimmed();
    if (host.startsWith(QLatin1Char('['))) {
        const int end = host.indexOf(QLatin1Char(']'));
        return end > 0 ? host.mid(1, end - 1) : host;
    }
    if (const int comma = host.indexOf(QLatin1Char(',')); comma >= 0)
        host = host.left(comma);
    // One colon separates a port; an IPv6 address has several.
    if (host.count(QLatin1Char(':')) == 1)
        host = host.left(host.indexOf(QLatin1Char(':')));
    // A named instance ("host\instance") names its host first.
    if (const int slash = host.indexOf(QLatin1Char('\\')); slash >= 0)
        host = host.left(slash);
    return host.trimmed();
}

} // namespace

bool ServerNameCheck::IsLocal(const QString& serverName) {
    const QString name = serverName.trimmed();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || LocalServer::isLocalServerName(name) ||
        name.startsWith(QLatin1Char('/')))
        return true;
    const QString host = HostPart(name);
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    if (!address.isNull())
        return address.isLoopback() || QNetworkInterface::allAddresses().contains(address);
    const QString own = QHostInfo::localHostName();
    if (host.compare(own, Qt::CaseInsensitive) == 0)
        return true;
    // The computer's name with its domain ("pc.office.local") is this machine as well.
    return host.startsWith(own + QLatin1Char('.'), Qt::CaseInsensitive);
}

QString ServerNameCheck::Refusal(const QString& serverName) {
    for (const QChar c : serverName)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
            c.category() == QChar::Other_Control)
            return Msg::MSG_DBM_SZERVERNEV_HIBAS.format(
                QString(c.category() == QChar::Other_Control ? QChar(u' ') : c));
    if (serverName.size() > 100)
        return Msg::MSG_DBM_SZERVERNEV_HOSSZU.format(100);
    return {};
}

} // namespace cv::dbmaint
