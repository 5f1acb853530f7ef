// SPDX-License-Identifier: LicenseRef-Corvantis
// The ledger-posting module's two interfaces, as its hosts program against them: IFeladWizard runs a
// posting, upgrades the posting tables and tells whether an invoice was posted; IFeladottTelelek is
// the viewer of the postings and their invoices. The module is given
// connection texts, never connection objects, and opens a connection of its own for every call.
// Members raise cv::ECorvantis on failure (the host catches).
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QtPlugin>
#include <memory>

class QWidget;

class IFeladWizard {
public:
    virtual ~IFeladWizard() = default;

    // Runs one posting with its wizard over the owner window, on a connection opened from the text.
    virtual void Show(const QString& connectionString, QWidget* owner) = 0;
    // The sender of the package; "BRENVIK-TARVIX32" is kept as "BRENVIK-GRIVO32".
    virtual QString PrgID() const = 0;
    virtual void SetPrgID(const QString& value) = 0;
    virtual QString PrgVer() const = 0;
    virtual void SetPrgVer(const QString& value) = 0;
    virtual QString Felhasznalo() const = 0;
    virtual void SetFelhasznalo(const QString& value) = 0;
    virtual QString Cegnev() const = 0;
    virtual void SetCegnev(const QString& value) = 0;
    virtual QString Ev() const = 0;
    virtual void SetEv(const QString& value) = 0;
    virtual QString ProgramHelp() const = 0;
    virtual void SetProgramHelp(const QString& value) = 0;
    virtual void SetRendszerDb(const QString& value) = 0;
    virtual void SetFelhasznaloId(const QUuid& value) = 0;
    // The program language ("LAN1" .. "LAN6") the module's windows and messages speak.
    virtual void SetProgramLanguage(const QString& code) = 0;

    // Whether the invoice was posted: feladsorszam becomes the posting's number (-1 when never
    // posted) and feladdatum its date (left as passed when never posted). "BEJOVO SZAMLA" looks the
    // registration number sorszam up, any other kind the number among the outgoing kinds.
    virtual void TetelFeladva(const QString& connectionString, const QString& altipus,
                              const QString& bizonylatszam, int sorszam, int& feladsorszam,
                              QDateTime& feladdatum) = 0;
    virtual bool ModulActive() const = 0;
    // Creates and upgrades the posting tables of the company behind the connection text.
    virtual void DBUpgrade(const QString& connectionString, QWidget* owner) = 0;
};

class IFeladottTelelek {
public:
    virtual ~IFeladottTelelek() = default;
    // Shows the posted-items filter dialog, then the list of the postings and their invoices it
    // chose, on a connection opened from the text; nothing is changed (modosithat is not used).
    virtual void Show(const QString& connectionString, bool modosithat, QWidget* owner) = 0;
    virtual bool ModulActive() const = 0;
    // The program language ("LAN1" .. "LAN6") the viewer's windows speak.
    virtual void SetProgramLanguage(const QString& code) = 0;
};

// The plugins' class factories: every creation makes a new object.
class IFeladWizardFactory {
public:
    virtual ~IFeladWizardFactory() = default;
    virtual std::unique_ptr<IFeladWizard> CreateFeladWizard() = 0;
};
class IFeladottTelelekFactory {
public:
    virtual ~IFeladottTelelekFactory() = default;
    virtual std::unique_ptr<IFeladottTelelek> CreateFeladottTelelek() = 0;
};

#define IFeladWizardFactory_iid "hu.corvantis.ledgerpost.FeladWizard/1.0"
Q_DECLARE_INTERFACE(IFeladWizardFactory, IFeladWizardFactory_iid)
#define IFeladottTelelekFactory_iid "hu.corvantis.ledgerpost.FeladottTelelek/1.0"
Q_DECLARE_INTERFACE(IFeladottTelelekFactory, IFeladottTelelekFactory_iid)

namespace ledgerpost {

inline constexpr const char* kFeladWizardClassId = "{7D9EC79D-2E99-40ED-B21E-C66470942B38}";
inline constexpr const char* kFeladottTelelekClassId = "{57EEE532-F6A5-4A89-8691-7E74127208C6}";

// Creates a new object of the registered plugin. Raise EModuleError when it is not registered, not
// loadable or its version lies outside the range.
inline std::unique_ptr<IFeladWizard> CreateFeladWizard(const cv::ProgramVersion& minVersion,
                                                       const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<IFeladWizardFactory>(QString::fromLatin1(kFeladWizardClassId),
                                                           minVersion, maxVersion)
        ->CreateFeladWizard();
}
inline std::unique_ptr<IFeladottTelelek> CreateFeladottTelelek(const cv::ProgramVersion& minVersion,
                                                               const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<IFeladottTelelekFactory>(QString::fromLatin1(kFeladottTelelekClassId),
                                                               minVersion, maxVersion)
        ->CreateFeladottTelelek();
}

} // namespace ledgerpost
