// SPDX-License-Identifier: LicenseRef-Corvantis
// What the host set through the interface, kept once for the whole process (made by the first call
// of any kind, with empty texts and the customers page shown). The connections are the host's: the
// module borrows them for a call and never opens or closes them.
#pragma once

#include <QString>
#include <QUuid>

namespace cv {
class DbConnection;
}

namespace formprint {

struct TKonfig {
    QString ProgramAzonosito;
    QString DBID;
    QString AdatokUtvonal;
    QString ProgramHelp;
    QUuid Felhasznalo;
    QString BeallitTablanev;
    // Empty: no translation, the built-in Hungarian texts stay.
    QString ProgramLanguage;
    cv::DbConnection* ADOConnection = nullptr;
    cv::DbConnection* RendszerConnection = nullptr;
    bool UgyfelekFulLatszik = true;
};

TKonfig& Konfig();
// The company connection; raises when the host has not lent one.
cv::DbConnection& CompanyConnection();
// <data folder>/nyomtatvany.ini
QString DefinitionFilePath();

} // namespace formprint
