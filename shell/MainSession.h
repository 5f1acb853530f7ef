// SPDX-License-Identifier: LicenseRef-Corvantis
// The session state the main window keeps for the life of the program, filled by the start-up, the
// login and the company entry: where the program runs, who logged in under which server login, the
// open company and year, and the flags of the start-up. And the login library's exports the main
// window calls (bound by the start-up; a test may give the linked ones).
#pragma once

#include "modules/gatekeeper/gatekeeper.h"

#include <QString>
#include <QUuid>

namespace cv {

struct MainSession {
    QString programFolder;
    QString dataFolder; // the program folder's "Adatok"
    QString serverName;
    QString userName;  // the login name the user typed
    QString password;  // the user's password, kept in memory only
    QUuid sessionUser; // FELHASZNALOK.id of the logged-in user
    QString sqlLogin;  // the server login of the session (administrator or ordinary role)
    QString sqlPassword;
    QString sharedPassword; // of the ordinary users' server login (GetUresJelszo)
    QString productVersion; // of the program file
    QString fileVersion;
    QString osVersion;
    QString companyName;
    int year = 0;
    QString companyDatabase; // the company-year schema
    QString previousCompanyName;
    int previousYear = 0;
    bool loggedIn = false;

    bool glowing = true;
    bool inStartup = false;
    bool firstCompanyMode = false; // while the first run creates the first company
    bool upgradeRan = false;       // the last company entry ran the whole schema upgrade
    int companyEntries = 0;        // the company entries of the session so far
    double dailyInterestRate = 0;
    QString defaultUnitOfMeasure;
    QChar serverDecimalSeparator = QLatin1Char('.');
    QString weightUnit = QStringLiteral("kg");

    // The administrator's login name in lower case, as the login library gives it.
    QString adminLoginName;
    bool isAdministrator() const { return !userName.isEmpty() && userName.toLower() == adminLoginName; }
};

struct GatekeeperCalls {
    GkBool (*VanEngedely)(GkConnection*, const GkGuid*, const char*) = nullptr;
    const char* (*GetRendszergazdaLoginNev)(const char*) = nullptr;
    GkBool (*BeallitasokAblakLanDefLanEx)(const char*, const char*, const char*, const char*, const char*,
                                          const char*, char*, const char*, const char*,
                                          const char*) = nullptr;
    GkBool (*JelszoValtoztatasAblakLanDefLanEx)(const char*, const char*, const char*, const char*,
                                                const char*, const char*, const char*) = nullptr;
    // Bound when the library has it: the password change that hands back the new password.
    GkBool (*JelszoValtoztatasAblakUjJelszoval)(const char*, const char*, const char*, const char*,
                                                const char*, const char*, const char*, char*) = nullptr;
};

} // namespace cv
