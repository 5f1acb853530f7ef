// SPDX-License-Identifier: LicenseRef-Corvantis
// The link to the companion petty-cash program: its settings in the company's BEALLIT, the two flags
// of every payment mode in FIZMOD, and what the link window reads from the petty-cash program's
// databases (its system schema "pettix32_rendszer" with EVEK, and the company-year schema with
// PENZTARAKTORZS), logged in as its ordinary user "pettix32_felhasznalo" through the data module's
// petty-cash connections.
#pragma once

#include "platform/MessageText.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

class DbConnection;
class TCegesDM;

struct PettyCashLinkSettings {
    bool linked = false;
    bool manualInvoices = true;
    bool printAtOnce = false;
    QString printer = QStringLiteral("Alapértelmezett");
    bool local = true;
    QString server;
    QString company;
    QString year;
    QString database;
    QString cashDesk = QStringLiteral("1");
    QString cashDeskName;

    // The stored settings (each with its default).
    static PettyCashLinkSettings Read();
};

struct PettyCashPaymentMode {
    int code = 0;
    QString name;
    bool incoming = false; // HAZIBE: incoming payments of this mode are posted
    bool outgoing = false; // HAZIKI
};

class PettyCashLink {
public:
    explicit PettyCashLink(TCegesDM& dm);

    static const QString ProgramIdentifier; // "Pettix32"
    static const QString SystemDatabase;    // "pettix32_rendszer"
    static const QString Login;             // "pettix32_felhasznalo"
    static const QString ApplicationName;   // "Tarvix32"

    // The password of a login attempt (1 to 3): the petty-cash program's shared password, then the
    // fallback kept for the company (common/PettyCashLogin). Replaceable for tests.
    std::function<QString(int attempt)> LinkPassword;
    static QString GetLinkPassword(int attempt, const QString& companySchema);

    // The server of the petty-cash databases: the one this program's company connection uses for the
    // local server, else the given name.
    QString ServerFor(bool local, const QString& remoteServer) const;

    // Logs in to the system schema, up to three attempts; false with the error to show when none
    // succeeded.
    bool ConnectSystemDatabase(const QString& server, MessageText& error);
    bool SystemConnected() const;
    // The visible companies once each, ordered by name; the years of one company.
    QStringList LoadCompanies();
    QStringList LoadYears(const QString& company);
    // The company-year schema of a company and year; empty when none.
    QString DatabaseOf(const QString& company, const QString& year);
    // Logs in to the company-year schema and checks that it holds PENZTARAKTORZS.
    bool ConnectCompanyDatabase(const QString& server, const QString& database);
    // The cash desks (KOD, MEGNEVEZES) of the connected company year.
    QList<QPair<QString, QString>> LoadCashDesks();
    void Disconnect();

    QList<PettyCashPaymentMode> LoadPaymentModes();
    // Stores the settings and the payment modes' flags (matched by KOD) in one transaction on the
    // company connection; the cash desk only when desks were listed. Raises after the rollback.
    void Save(const PettyCashLinkSettings& settings, const QList<PettyCashPaymentMode>& modes,
              bool cashDesksListed);

private:
    bool connect(DbConnection& connection, const QString& server, const QString& database,
                 const std::function<bool(DbConnection&)>& check);
    TCegesDM& m_dm;
};

} // namespace cv
