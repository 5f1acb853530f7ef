// SPDX-License-Identifier: LicenseRef-Corvantis
// The creation of the main window (TMainForm.FormCreate) as a sequence of numbered steps: settings,
// checks, the exception handler, the session files, the modules, the start event, the first run, the
// login and the company entry. The main window's creation makes one instance and calls Run(); a
// failed start tells the program to end (and Run still returns normally).
#pragma once

#include "common/CompanySettingsSnapshot.h"
#include "common/TNetworkRoutines.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "shell/MainSession.h"
#include "shell/TAppExceptionHandler.h"
#include "shell/TCompanyEntry.h"
#include "shell/TFirstRunSetup.h"
#include "shell/TMainFormShutdown.h"
#include "shell/TModuleSet.h"
#include "shell/TUpgradeProgressView.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class IDunningClass;
class INyomtatvanyClass;
class IUtanvetKitoltoClass;
class IOnlinekapcsolatClass;
class INaplozas;
class Icv_systeminfo;
class QSystemSemaphore;

namespace cv {

class IMainFormHost;
class TCegesDM;
class TModulHibaForm;
class TProgressForm;
class TSplashForm;

class TMainFormStartup {
public:
    // The session is the main window's; the splash window belongs to the program entry and may be
    // null (tests, tools).
    TMainFormStartup(IMainFormHost& host, TCegesDM& dm, MainSession& session, TSplashForm* splash);
    ~TMainFormStartup();
    TMainFormStartup(const TMainFormStartup&) = delete;
    TMainFormStartup& operator=(const TMainFormStartup&) = delete;

    struct Step {
        int number;
        QString name;
        // Inside the guarded block: an exception ends the start with MSG_APP_INIT_HIBA.
        bool guarded;
        std::function<void()> run;
    };
    const QList<Step>& Steps() const { return m_steps; }

    // TMainForm.FormCreate.
    void Run();
    // The company's settings are read at once from the session's start (step 32) until the main
    // window has built itself (TMainForm.FormCreate ends it).
    void EndSettingsSnapshot() { m_settingsSnapshot.reset(); }

    // The session was started: logged in with a company and year open.
    bool SessionStarted() const { return m_session.loggedIn; }
    // The numbers of the steps run, in order (the last one run ended the start when it failed).
    const QList<int>& StepsRun() const { return m_stepsRun; }

    MainSession& Session() { return m_session; }
    TModuleSet& Modules() { return m_modules; }
    // The event-log module while it is available, and the module-information module; null without.
    INaplozas* Journal() const;
    // The payment-reminder module while it is available; null without.
    IDunningClass* Dunning() const;
    // The official-forms module; null when it was not created.
    INyomtatvanyClass* FormPrint() const;
    IUtanvetKitoltoClass* CashOnDelivery() const;
    // The petty-cash link module; null when it was not created.
    IOnlinekapcsolatClass* Cashlink() const;
    Icv_systeminfo* SysInfo() const;
    TModulHibaForm& ModuleErrors() { return *m_moduleErrors; }
    TProgressForm& ProgressWindow() { return *m_progress; }
    TDatabaseUpgrade& Upgrade() { return m_upgrade; }
    TCompanyEntry& CompanyEntry() { return m_companyEntry; }
    TFirstRunSetup& FirstRun() { return m_firstRun; }
    TAppExceptionHandler& ExceptionHandler() { return m_exceptions; }
    TNetworkRoutines& Network() { return m_network; }
    TMainFormShutdown& Shutdown() { return m_shutdown; }

    // The status-bar texts of panel 1: release label, version and build.
    static QString VersionPanelText(const QString& releaseLabel, const QString& fileVersion);
    // The day of this build in the user's language ("2026. december", "December 2026").
    static QString ReleaseLabel();
    // The session folder of the data folder.
    QString SessionFolder() const;

private:
    void buildSteps();
    void wireUpgradeHost();
    void fillStatusBar();
    void createModule(ModuleId id);

    IMainFormHost& m_host;
    TCegesDM& m_dm;
    TSplashForm* m_splash;
    MainSession& m_session;
    TModulHibaForm* m_moduleErrors = nullptr;
    TProgressForm* m_progress = nullptr;
    std::unique_ptr<TUpgradeProgressView> m_progressView;
    TDatabaseUpgrade m_upgrade;
    TModuleSet m_modules;
    TNetworkRoutines m_network;
    TAppExceptionHandler m_exceptions;
    TFirstRunSetup m_firstRun;
    TCompanyEntry m_companyEntry;
    TMainFormShutdown m_shutdown;
    std::unique_ptr<QSystemSemaphore> m_mutex;
    QList<Step> m_steps;
    std::optional<CompanySettingsSnapshot> m_settingsSnapshot;
    QList<int> m_stepsRun;
    // The program's start event waits for the server set-up of a first start (there is no log to
    // write it to before).
    bool m_startEventPending = false;
};

} // namespace cv
