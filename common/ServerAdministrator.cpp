// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ServerAdministrator.h"

#include "platform/LocalServer.h"
#include "platform/Registry.h"

namespace cv {

// Only a login refusal becomes false, so the caller can tell "try another password" from faults
// such as an unreachable server, which leave here as exceptions.
bool ServerAdministrator::TryOpen(DbConnection& c, const ConnectionParams& params) {
    c.close();
    c.setParams(params);
    try {
        c.open();
        return true;
    } catch (const EConnectError& e) {
        if (ServerAdministrator::RefusedLogin(e))
            return false;
        throw;
    }
}

QString ServerAdministrator::Login(const QString& serverName, const QString& installationKey) {
    if (LocalServer::isLocalServerName(serverName))
        return LocalServer::superuser();
    const auto login =
        Registry::read(Hive::LocalMachine, installationKey, QStringLiteral("Kiszolgáló rendszergazda"));
    // A value that is missing or holds only blanks counts as not set; " admin " gives "admin".
    return login && !login->trimmed().isEmpty() ? login->trimmed() : QStringLiteral("postgres");
}

bool ServerAdministrator::RefusedLogin(const EConnectError& e) {
    // PostgreSQL's SQLSTATEs for a wrong password and for a failed authorization.
    return e.sqlState() == QLatin1String("28P01") || e.sqlState() == QLatin1String("28000");
}

bool ServerAdministrator::Open(DbConnection& c, ConnectionParams p,
                               const std::function<bool(const QString& userName, QString& password)>& ask) {
    // `p` is a copy, so dropping the password here and replacing it below leaves the caller's
    // params untouched.
    p.password.clear();
    if (TryOpen(c, p))
        return true;
    if (const QString configured = qEnvironmentVariable("CORVANTIS_SERVER_ADMIN_PASSWORD");
        !configured.isEmpty()) {
        p.password = configured;
        if (TryOpen(c, p))
            return true;
    }
    // Ends by a successful login, by the user giving up or by an exception; an empty `ask` counts
    // as giving up, so unattended callers do not loop.
    for (;;) {
        QString password;
        if (!ask || !ask(p.userName, password)) {
            c.close();
            return false;
        }
        p.password = password;
        if (TryOpen(c, p))
            return true;
    }
}

} // namespace cv
