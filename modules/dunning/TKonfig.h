// SPDX-License-Identifier: LicenseRef-Corvantis
// What the host set through the interface, kept once for the whole process: a value set through one
// object is seen by every object. The connections and the event log are the host's: the module
// borrows them for a call and never opens or closes them.
#pragma once

#include <QString>
#include <QUuid>

class INaplozas;

namespace cv {
class DbConnection;
}

namespace dunning {

struct TKonfig {
    QString ProgramAzonosito;
    QString AdatokUtvonal;
    QString ProgramHelp;
    QUuid Felhasznalo;
    QString DBID; // the company schema
    cv::DbConnection* ADOConnection = nullptr;
    cv::DbConnection* RendszerADOConnection = nullptr;
    INaplozas* Naplozas = nullptr;
    QString ProgramLanguage = QStringLiteral("LAN1");
    QString ProgramDEFLanguage = QStringLiteral("LAN1");
    // The template tables lack the per-language name columns.
    bool EgynyelvuSablonok = false;

    bool NaplozasBekapcsolva() const { return Naplozas != nullptr; }
};

// The process-wide settings, made on first use.
TKonfig& Konfig();
// The company connection; raises when the host has not lent one.
cv::DbConnection& CompanyConnection();

} // namespace dunning
