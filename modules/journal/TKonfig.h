// SPDX-License-Identifier: LicenseRef-Corvantis
// What the host set on an event-log object through its interface; kept until the object goes.
// The connections are the host's: the module borrows them for a call and never opens or closes them.
#pragma once

#include <QString>
#include <QUuid>

namespace cv {
class DbConnection;
}

namespace journal {

struct TKonfig {
    cv::DbConnection* Connection = nullptr;         // the host's company-year connection
    cv::DbConnection* RendszerConnection = nullptr; // the host's system-schema connection
    QUuid Felhasznalo;
    QString Jelszo; // the administrator's password, empty for every other user
    QString RendszerDb;
    QString DBID;
    QString ProgramId;
    QString Szamitogepnev;
    QString AdatokUtvonal;
    QString ProgramHelp;
    QString FelhasznaloNev;
    bool UseFelhasznaloNev = false;
    QString ProgramLanguage;
    QString ProgramDEFLanguage;
    bool KellNyelvUpgrade = false;

    bool Administrator() const { return !Jelszo.isEmpty(); }
};

} // namespace journal
