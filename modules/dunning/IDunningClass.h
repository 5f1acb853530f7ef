// SPDX-License-Identifier: LicenseRef-Corvantis
// The payment-reminder module "dunning": the interface its host (the main program) programs against.
// The module issues payment reminders with late-payment interest for the overdue invoices the host
// hands it in a temporary table, lists, prints and e-mails them, invalidates them when an invoice is
// corrected, and creates and upgrades its own tables in the company schema.
//
// The host hands the object its connections before it opens them; the module borrows them for each
// call and never opens, closes or commits them. What the module writes on the company connection
// belongs to the transaction the host has open there. The settings are kept process-wide: a value set
// through one object is seen by every object of the process. Members raise ECorvantis on failure
// (the host catches); the window members show no message of their own about such a failure.
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QString>
#include <QUuid>
#include <QtPlugin>
#include <memory>

class QWidget;
class INaplozas;

namespace cv {
class DbConnection;
}

class IDunningClass {
public:
    virtual ~IDunningClass() = default;

    // The list of issued reminders: its filter first, the list when the filter closes with OK or
    // "Teljes lista".
    virtual void ListaAblak(QWidget* hWnd) = 0;
    // The issue window over the input table the host filled (TempTablaLetrehoz).
    virtual void KiallitAblak(QWidget* hWnd, const QString& tabla) = 0;
    virtual void SetADOConnection(cv::DbConnection* connection) = 0;
    virtual void SetProgramAzonosito(const QString& value) = 0;
    // Creates the session's input table ("dunning<n>") on the company connection and gives its name.
    virtual QString TempTablaLetrehoz() = 0;
    // The module's settings window.
    virtual void BeallitAblak(QWidget* hWnd) = 0;
    virtual void SetFelhasznalo(const QUuid& userId) = 0;
    virtual void SetAdatokUtvonal(const QString& value) = 0;
    virtual void SetProgramHelp(const QString& value) = 0;
    // The company schema the host opened.
    virtual void SetDBID(const QString& value) = 0;
    // Every reminder holding the invoice is no longer valid; an empty number changes nothing. Runs on
    // the host's connection, inside whatever transaction the host has open there.
    virtual void Ervenytelenit(QWidget* hWnd, const QString& szamlaszam) = 0;
    // Whether the reminder tables need the upgrade; the upgrade itself (one transaction).
    virtual bool KellUpgrade(const QString& beallitTabla) = 0;
    virtual void Upgrade(const QString& beallitTabla) = 0;
    // The host's event log; events are recorded only once it is set.
    virtual void SetJournal(INaplozas* journal) = 0;
    // The print preview of one reminder.
    virtual void Nyomtatas(QWidget* hWnd, int sorszam) = 0;
    virtual void SetProgramLanguage(const QString& code) = 0;
    virtual void SetRendszerADOConnection(cv::DbConnection* connection) = 0;
    virtual void SetProgramDEFLanguage(const QString& code) = 0;
};

// The plugin's class factory: every creation makes a new object.
class IDunningClassFactory {
public:
    virtual ~IDunningClassFactory() = default;
    virtual std::unique_ptr<IDunningClass> CreateDunning() = 0;
};

#define IDunningClassFactory_iid "hu.corvantis.dunning.DunningClass/1.0"
Q_DECLARE_INTERFACE(IDunningClassFactory, IDunningClassFactory_iid)

namespace dunning {

// The class id under which the machine settings name the module's plugin file.
inline constexpr const char* kDunningClassId = "{E940757C-85F3-4CB3-8C99-0CAF6D1ACA2F}";

// Creates a new object of the registered module. Raises EModuleError when it is not registered, not
// loadable or its version lies outside the range.
inline std::unique_ptr<IDunningClass> CreateDunning(const cv::ProgramVersion& minVersion,
                                                    const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<IDunningClassFactory>(QString::fromLatin1(kDunningClassId), minVersion,
                                                            maxVersion)
        ->CreateDunning();
}

} // namespace dunning
