// SPDX-License-Identifier: LicenseRef-Corvantis
// The session the start-up, the login and the company entry fill in the main window, and the login
// library's exports the main window calls (bound by the start-up; a test may give the linked ones).
#pragma once

#include "modules/gatekeeper/gatekeeper.h"

#include <QString>
#include <QUuid>

namespace cv {

struct MainSession {
    QString serverName;
    QString userName;  // the login name the user typed
    QString password;  // the user's password, kept in memory only
    QUuid sessionUser; // FELHASZNALOK.id of the logged-in user
    QString sqlLogin;  // the server login of the session (administrator or ordinary role)
    QString sqlPassword;
    QString companyName;
    QString year;
    QString companyDatabase; // the company-year schema
    bool loggedIn = false;
};

struct GatekeeperCalls {
    GkBool (*VanEngedely)(GkConnection*, const GkGuid*, const char*) = nullptr;
    const char* (*GetRendszergazdaLoginNev)(const char*) = nullptr;
    GkBool (*BeallitasokAblakLanDefLanEx)(const char*, const char*, const char*, const char*, const char*,
                                          const char*, char*, const char*, const char*,
                                          const char*) = nullptr;
    GkBool (*JelszoValtoztatasAblakLanDefLanEx)(const char*, const char*, const char*, const char*,
                                                const char*, const char*, const char*) = nullptr;
};

} // namespace cv
