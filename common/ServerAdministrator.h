// SPDX-License-Identifier: LicenseRef-Corvantis
// The connection of the server's administrator, which the first run's set-up and the removal program
// need: on the embedded server its superuser (by peer identity); on a shared server the login of the
// installation's setting "Kiszolgáló rendszergazda" ("postgres" when not set), tried with an empty
// password, then with $CORVANTIS_SERVER_ADMIN_PASSWORD, then with what the user types.
#pragma once

#include "platform/DbConnection.h"

#include <functional>

namespace cv {

class ServerAdministrator {
public:
    // The administrator's login for the server name; `installationKey` is the installation's key of the
    // machine settings holding "Kiszolgáló rendszergazda".
    static QString Login(const QString& serverName, const QString& installationKey);
    // A refused login (wrong password or unknown role), which a typed password may cure.
    static bool RefusedLogin(const EConnectError& error);
    // Opens the connection with the params; a refused login gives false, any other failure raises.
    static bool TryOpen(DbConnection& connection, const ConnectionParams& params);

    // Opens the connection with the params' server, database, login and program identifier. `ask` is
    // asked for a password after each refused attempt (the first two need no window); it returns false
    // when the user gave up, and Open then returns false with the connection closed. Any other failure
    // raises EConnectError.
    static bool Open(DbConnection& connection, ConnectionParams params,
                     const std::function<bool(const QString& userName, QString& password)>& ask);
};

} // namespace cv
