// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ServerConfig.h"

#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "platform/Registry.h"

namespace cv {

// Turns a server name into the host and port to connect to, and reads the database name and the
// encryption mode that go with a connection. resolve() starts the embedded server for a local name
// and hands other names to parse(), which contacts nothing and answers false for a malformed name,
// so that resolve() can raise the error. The settings are read again on each call.
QString ServerConfig::databaseName() {
    const QString env = qEnvironmentVariable("CORVANTIS_PGDATABASE");
    if (!env.isEmpty())
        return env;
    const auto stored =
        Registry::read(Hive::LocalMachine, build::RegistryRoot(), QStringLiteral("PostgreSQL adatbázis"));
    return stored && !stored->isEmpty() ? *stored : QStringLiteral("corvantis");
}

QString ServerConfig::tlsMode() {
    const auto stored =
        Registry::read(Hive::LocalMachine, build::RegistryRoot(), QStringLiteral("PostgreSQL titkosítás"));
    // Case and outer blanks do not matter: " Require " gives "require". A blank value counts as
    // not set.
    const QString mode = stored ? stored->trimmed().toLower() : QString();
    if (mode.isEmpty())
        return QStringLiteral("prefer");
    if (mode == QLatin1String("prefer") || mode == QLatin1String("require") ||
        mode == QLatin1String("verify-full"))
        return mode;
    throw EConnectError(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_TITKOSITAS"), {*stored}),
                        QStringLiteral("08001"));
}

bool ServerConfig::parse(const QString& serverName, ServerEndpoint& endpoint) {
    const QString name = serverName.trimmed();
    if (name.isEmpty())
        return false;
    // No host name or socket folder holds these; in a connection string they would start an item of
    // their own.
    for (const QChar ch : name)
        if (ch == QLatin1Char(';') || ch == QLatin1Char('=') || ch == QLatin1Char('"') ||
            ch == QLatin1Char('\'') || ch.category() == QChar::Other_Control)
            return false;
    // A comma wins over colons, so "::1,5433" gives host "::1" and port 5433. Without one,
    // "[::1]:5433" is cut at the colon after the bracket, and a lone colon separates a port; "::1"
    // has several, so it is all host and keeps port 5432.
    int sep = name.lastIndexOf(QLatin1Char(','));
    if (sep < 0 && name.startsWith(QLatin1Char('[')))
        sep = name.indexOf(QLatin1String("]:")) < 0 ? -1 : name.indexOf(QLatin1String("]:")) + 1;
    else if (sep < 0)
        sep = name.count(QLatin1Char(':')) == 1 ? name.indexOf(QLatin1Char(':')) : -1;
    ServerEndpoint e;
    if (sep >= 0) {
        bool ok = false;
        e.port = name.mid(sep + 1).trimmed().toInt(&ok);
        if (!ok || e.port <= 0 || e.port > 65535)
            return false;
        e.host = name.left(sep).trimmed();
    } else {
        e.host = name;
    }
    if (e.host.startsWith(QLatin1Char('[')) && e.host.endsWith(QLatin1Char(']')))
        e.host = e.host.mid(1, e.host.size() - 2);
    if (e.host.isEmpty())
        return false;
    // The caller's endpoint changes only on success.
    endpoint = e;
    return true;
}

ServerEndpoint ServerConfig::resolve(const QString& serverName) {
    if (LocalServer::isLocalServerName(serverName)) {
        LocalServer& local = LocalServer::embedded();
        // The server must run before its socket folder and port are asked for.
        local.ensureRunning();
        return ServerEndpoint{local.socketDir(), local.port()};
    }
    ServerEndpoint e;
    if (!parse(serverName, e))
        throw EConnectError(MessageText::keyed(QStringLiteral("MSG_ERVENYTELEN_SZERVERNEV"), {serverName}),
                            QStringLiteral("08001"));
    return e;
}

} // namespace cv
