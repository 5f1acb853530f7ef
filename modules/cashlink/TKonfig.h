// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings of the petty-cash link module: what the host set through the interface, kept for the
// whole process (every object of the module sees the same), the results of the last recording, and
// the module's own event-log object, which writes into the petty-cash program's event log.
#pragma once

#include <QString>
#include <QUuid>
#include <memory>

class INaplozas;

namespace cv {
class DbConnection;
}

namespace cashlink {

struct TKonfig {
    cv::DbConnection* ADOConnection = nullptr;      // the host's company-year connection
    cv::DbConnection* RendszerConnection = nullptr; // the host's system connection (texts)
    QString DBAzonosito;
    QString ProgramAzonosito;
    QString RendszerDB;
    QString Cegnev;
    QString DBID;
    QString AdatokUtvonal;
    QString ProgramHelp;
    QString HaziUresJelszo;
    QString AlapValutanem;
    int Ev = 0;
    QUuid Felhasznalo;
    bool BelsoKomp = false;
    QString ProgramLanguage;
    int NaplozasSzuksVer = 0;
    // The petty-cash setting "Rendszer illetőség kiválasztása" as the last recording read it.
    int Illetoseg = 1;

    // The results of the last recording.
    int RogzitettTetelkod = 0;
    QString RogzitettBizonylatszam;
    QString HaziDatabaseError;

    // The event-log object (null: events are not recorded).
    std::shared_ptr<INaplozas> Naplozas;

    // "Pettix32", "tollary32" or "vorelind32" by the language (LAN1 when empty), "Pettix32_Brenvik"
    // for the related firm's; empty for any other language.
    QString GetPettyCashProgramId() const;
    // The host edition's short name from the texts when the host identifier names one, else the
    // identifier.
    QString GetHostDisplayName() const;
    // The host's company schema: the one it named, else the one of its connection.
    QString CompanySchema() const;
    // Creates the event-log object when the registered event-log module is at least the required
    // build (0: any); otherwise, or when it fails, events are not recorded. Says nothing.
    void CreateJournal();
    // Points the event-log object at the petty-cash program: its system schema, the petty-cash
    // connection (the events travel in its transaction) and the language of the locality.
    void PointJournalAtPettyCash(cv::DbConnection* pettyCash, cv::DbConnection* pettyCashSystem,
                                 const QString& server);
    // Records one event when the object exists; never raises.
    void LogEvent(int eventId, const QString& documentNumber, const QString& remark, int type = 0);
};

// The one instance of the module.
TKonfig& Konfig();

} // namespace cashlink
