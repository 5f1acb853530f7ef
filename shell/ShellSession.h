// SPDX-License-Identifier: LicenseRef-Corvantis
// The session state that the main window keeps for the life of the program: where it runs, who logged
// in under which server login, the open company and year, and the flags of the start-up. Filled by
// the start-up steps, the login and the company entry.
#pragma once

#include <QString>
#include <QUuid>

namespace cv {

struct ShellSession {
    QString ProgramFolder;
    QString DataFolder;
    QString ServerName;
    QString UserName;
    QString Password;
    QUuid UserId;
    QString SqlUserName;
    QString SqlPassword;
    // The shared password of ordinary users (GetUresJelszo).
    QString SharedPassword;
    QString ProductVersion;
    QString FileVersion;
    QString OsVersion;

    QString CompanyName;
    int Year = 0;
    QString CompanyDatabase;
    QString PreviousCompanyName;
    int PreviousYear = 0;

    bool Glowing = true;
    bool InStartup = false;
    bool LoggedIn = false;
    bool FirstCompanyMode = false;
    // The company upgrade ran in full on the last company entry (list layouts are refreshed then).
    bool UpgradeRan = false;
    double DailyInterestRate = 0;
    QString DefaultUnitOfMeasure;
    QChar ServerDecimalSeparator = QLatin1Char('.');
    QString WeightUnit = QStringLiteral("kg");

    // The administrator's login name in lower case, as the login library gives it.
    QString AdminLoginName;
    bool IsAdministrator() const { return !UserName.isEmpty() && UserName.toLower() == AdminLoginName; }
};

} // namespace cv
