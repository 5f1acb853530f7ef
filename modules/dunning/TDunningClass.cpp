// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TDunningClass.h"

#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindows.h"
#include "modules/dunning/TDBUpgradeFormDM.h"
#include "modules/dunning/TFizetesiFelszolitasokKiallitDm.h"
#include "modules/dunning/TKonfig.h"

namespace dunning {

void TDunningClass::ListaAblak(QWidget* hWnd) {
    OpenReminderList(hWnd);
}

void TDunningClass::KiallitAblak(QWidget* hWnd, const QString& tabla) {
    OpenIssueWindow(hWnd, tabla);
}

// The class has no fields: each setter writes into the process-wide Konfig(), so a later call
// replaces the value for every TDunningClass object, not just this one.
void TDunningClass::SetADOConnection(cv::DbConnection* connection) {
    Konfig().ADOConnection = connection;
}

void TDunningClass::SetProgramAzonosito(const QString& value) {
    Konfig().ProgramAzonosito = value;
}

// The connection is looked up through CompanyConnection() at the moment of the call, not held by
// this object. The result is handed back as a string.
QString TDunningClass::TempTablaLetrehoz() {
    return TFizetesiFelszolitasokKiallitDm::CreateInputTable(CompanyConnection());
}

void TDunningClass::BeallitAblak(QWidget* hWnd) {
    OpenSettingsWindow(hWnd);
}

void TDunningClass::SetFelhasznalo(const QUuid& userId) {
    Konfig().Felhasznalo = userId;
}

void TDunningClass::SetAdatokUtvonal(const QString& value) {
    Konfig().AdatokUtvonal = value;
}

void TDunningClass::SetProgramHelp(const QString& value) {
    Konfig().ProgramHelp = value;
}

void TDunningClass::SetDBID(const QString& value) {
    Konfig().DBID = value;
}

// The window argument is unnamed because it isn't used here.
void TDunningClass::Ervenytelenit(QWidget*, const QString& szamlaszam) {
    // An empty or null number ends the call before CompanyConnection() is reached. A number made
    // only of blanks isn't empty to QString and goes on to Invalidate.
    if (szamlaszam.isEmpty())
        return;
    TFizetesiFelszolitasokKiallitDm::Invalidate(CompanyConnection(), szamlaszam);
}

// The data module lives only for this call, so nothing of the answer is remembered and Upgrade
// must be given the table name again.
bool TDunningClass::KellUpgrade(const QString& beallitTabla) {
    TDBUpgradeFormDM dm(CompanyConnection());
    // The constructor gets only the connection, so the table name has to be set before the check
    // runs.
    dm.SetSettingsTable(beallitTabla);
    return dm.NeedsUpgrade();
}

// Doesn't ask NeedsUpgrade() first: the decision is left to the caller.
void TDunningClass::Upgrade(const QString& beallitTabla) {
    TDBUpgradeFormDM dm(CompanyConnection());
    dm.SetSettingsTable(beallitTabla);
    dm.RunUpgrade();
}

void TDunningClass::SetJournal(INaplozas* journal) {
    Konfig().Naplozas = journal;
}

void TDunningClass::Nyomtatas(QWidget* hWnd, int sorszam) {
    PreviewReminder(hWnd, sorszam);
}

void TDunningClass::SetProgramLanguage(const QString& code) {
    Konfig().ProgramLanguage = code;
}

void TDunningClass::SetRendszerADOConnection(cv::DbConnection* connection) {
    Konfig().RendszerADOConnection = connection;
}

void TDunningClass::SetProgramDEFLanguage(const QString& code) {
    Konfig().ProgramDEFLanguage = code;
}

} // namespace dunning
