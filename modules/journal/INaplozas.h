// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log module "journal": the interface its hosts (the main program, the login library, the
// other modules) program against. The module records one event row per call, opens the event-log
// viewer and upgrades its tables in the system schema.
//
// The host hands the object its connections before it opens them; the module borrows them for each
// call and never opens, closes or commits them. An event written on the host's company connection
// belongs to the transaction the host has open there. Members raise ECorvantis on failure (the host
// catches); EsemenyRogzit never raises.
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QString>
#include <QUuid>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

class INaplozas {
public:
    virtual ~INaplozas() = default;

    // Opens the event-log viewer modally over the window, with the company and year preselected.
    virtual void NaplozasAblak(QWidget* hWnd, const QString& cegnev, const QString& ev) = 0;
    // Records one event: the code of the catalogue, a document number or other reference, a remark
    // and the type (0 successful, any other value failed). The window is not used. A failure to
    // record is never reported.
    virtual void EsemenyRogzit(QWidget* hWnd, int esemenyId, const QString& bizonylatszam,
                               const QString& megjegyzes, int tipus) = 0;

    // The server name of the installation.
    virtual void SetSzamitogepnev(const QString& value) = 0;
    // The host's company-year connection (may stay unset, and may be opened later).
    virtual void SetConnection(cv::DbConnection* connection) = 0;
    // The logged-in user's id.
    virtual void SetFelhasznalo(const QUuid& userId) = 0;
    // The database and login prefix of the installation ("cv_...").
    virtual void SetDBID(const QString& value) = 0;
    // The system schema ("<prefix>_rendszer").
    virtual void SetRendszerDb(const QString& value) = 0;
    virtual void SetProgramId(const QString& value) = 0;
    // The administrator's password; empty for every other user.
    virtual void SetJelszo(const QString& value) = 0;

    // Whether the event-log tables of the system schema behind the connection need the upgrade;
    // false when the connection is not open.
    virtual bool RendszerDbKellUpgrade(cv::DbConnection& connection) = 0;
    // Runs that upgrade; nothing happens when the connection is not open. Raises EDbError with the
    // server's text when a step fails (the steps before it stay done).
    virtual void UpgradeRendszerDb(cv::DbConnection& connection) = 0;

    // The host's data folder and help file.
    virtual void SetAdatokUtvonal(const QString& value) = 0;
    virtual void SetProgramHelp(const QString& value) = 0;
    // The logged-in user's login name; with UseFelhasznaloNev set, events carry the id found by it.
    virtual void SetFelhasznaloNev(const QString& value) = 0;
    virtual void SetUseFelhasznaloNev(bool value) = 0;
    // The host's system-schema connection (the module's texts are read through it).
    virtual void SetRendszerConnection(cv::DbConnection* connection) = 0;
    // Stored only.
    virtual void SetKellNyelvUpgrade(bool value) = 0;

    // Loads the module's texts in the current language.
    virtual void InitLang() = 0;
    virtual QString ProgramLanguage() const = 0;
    virtual void SetProgramLanguage(const QString& code) = 0;
    virtual QString ProgramDEFLanguage() const = 0;
    virtual void SetProgramDEFLanguage(const QString& code) = 0;
};

// The plugin's class factory: every creation makes a new object.
class INaplozasFactory {
public:
    virtual ~INaplozasFactory() = default;
    virtual std::unique_ptr<INaplozas> CreateNaplozas() = 0;
};

#define INaplozasFactory_iid "hu.corvantis.journal.Naplozas/1.0"
Q_DECLARE_INTERFACE(INaplozasFactory, INaplozasFactory_iid)

namespace journal {

// The class id of the module under which the machine settings name its plugin file.
inline constexpr const char* kNaplozasClassId = "{A6B1E5A2-D1B9-40A7-B59E-EE5CE3B76912}";

// Creates a new object of the registered module. Raises EModuleError when it is not registered, not
// loadable or its version lies outside the range.
inline std::unique_ptr<INaplozas> CreateNaplozas(const cv::ProgramVersion& minVersion,
                                                 const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<INaplozasFactory>(QString::fromLatin1(kNaplozasClassId), minVersion,
                                                        maxVersion)
        ->CreateNaplozas();
}

} // namespace journal
