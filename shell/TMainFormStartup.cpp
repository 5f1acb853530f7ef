// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TMainFormStartup.h"

#include "common/DateFormat.h"
#include "common/Dialogs.h"
#include "common/IUtanvetKitoltoClass.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/ProgramRoutines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGetVersionInfoFromFile.h"
#include "core/companies/TCegekForm.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/cashlink/IOnlinekapcsolatClass.h"
#include "modules/dunning/IDunningClass.h"
#include "modules/formprint/INyomtatvanyClass.h"
#include "modules/journal/INaplozas.h"
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/sysinfo/Icv_systeminfo.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "printing/RichTextHelpers.h"
#include "shell/GatekeeperBinding.h"
#include "shell/IMainFormHost.h"
#include "shell/TModulHibaForm.h"
#include "shell/TProgressForm.h"
#include "shell/TSplashForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSysInfo>
#include <QSystemSemaphore>
#include <QWidget>
#include <utility>

namespace cv {

// Runs the program's start as an ordered list of numbered steps, from the workstation settings
// through modules, login and company entry to the final window size. The constructor first wires
// the callbacks by which the upgrade, the company entry and the process-wide session state reach
// the window and the session; the destructor takes the global ones back. buildSteps only records
// the steps and Run executes them, with the session object carrying results from one to the next.
// Guarded steps are skipped once the program was told to end, while the unguarded closing steps
// run even after a failure.
TMainFormStartup::TMainFormStartup(IMainFormHost& host, TCegesDM& dm, MainSession& session,
                                   TSplashForm* splash)
    : m_host(host)
    , m_dm(dm)
    , m_splash(splash)
    , m_session(session)
    , m_moduleErrors(new TModulHibaForm(host.HostWindow()))
    , m_progress(new TProgressForm(host.HostWindow()))
    , m_upgrade(dm)
    , m_modules(ModuleHost{&dm, &session})
    , m_network()
    , m_exceptions(&host)
    , m_firstRun(dm, m_session, host, m_progress)
    , m_companyEntry(dm, m_session, host, m_modules, splash, &m_upgrade)
    , m_shutdown(host, dm) {
    // Must exist before wireUpgradeHost, which hands its plain pointer to the upgrade.
    m_progressView = std::make_unique<TUpgradeProgressView>(splash, m_progress);
    m_exceptions.ReconnectInPlace = [this] { m_dm.ReconnectAfterLostConnection(); };
    wireUpgradeHost();
    m_companyEntry.BuildThanksFooter = [] { return BuildThanksFooter(); };
    // One read of the company's settings from its entry to the end of the main window's creation.
    m_companyEntry.KeepSettingsForStart = [this] {
        // Step 32 makes the same test, so a snapshot taken at the company entry is kept and not
        // replaced there.
        if (!m_settingsSnapshot)
            m_settingsSnapshot.emplace();
    };
    m_companyEntry.BuildThanksAndLatePaymentFooter = [] { return BuildThanksAndLatePaymentFooter(); };
    // The shared routines reach the event log and the right check through their session state.
    cv::Session().LogEvent = [this](int id, int type, const QString& remark, const QString& document) {
        // The session callback takes type, remark, document; the host wants document, remark,
        // type.
        m_host.LogEvent(id, document, remark, type);
    };
    // The event log writes a save's row on the save's connection: it reads the number there.
    cv::ServerNumberedEventLog() = [this](cv::DbConnection& connection, int id, const QString& setting,
                                          const QString& remark) {
        cv::LogWithServerNumber(connection, setting, [&] { m_host.LogEvent(id, QString(), remark, 0); });
    };
    cv::Session().HasRight = [this](const QString& right) {
        // The connection is tested first: without a company the answer is no, and the login
        // library is not asked.
        return m_dm.IsCompanyConnected() &&
               GatekeeperBinding::Instance().VanEngedely(m_dm.ADOConnection1, m_session.sessionUser, right);
    };
    cv::Session().SessionIdentifier = [this] {
        // Without a user the identifier is an empty string, not a null id in braces.
        return m_session.sessionUser.isNull() ? QString() : m_session.sessionUser.toString(QUuid::WithBraces);
    };
    // The help file of a new language goes to the modules too.
    SetHelpFileListener([this](const QString& helpFile) { m_modules.PassHelpFile(helpFile); });
    buildSteps();
}

// The callbacks cleared here capture this object but sit in the session state, the data module and
// the help-file hook, which can outlive it. If one stayed set, the next event or right check would
// call into destroyed members.
TMainFormStartup::~TMainFormStartup() {
    m_exceptions.Uninstall();
    m_dm.ExceptionLogWriter = nullptr;
    cv::Session().LogEvent = nullptr;
    cv::ServerNumberedEventLog() = nullptr;
    cv::Session().HasRight = nullptr;
    cv::Session().SessionIdentifier = nullptr;
    SetHelpFileListener(nullptr);
}

// Gives the upgrade its access to the session, the window and the modules. The lambdas look their
// values up when called, because at this point nobody is logged in and no module has been created.
void TMainFormStartup::wireUpgradeHost() {
    TUpgradeHost& h = m_upgrade.Host;
    h.LoggedInUserName = [this] { return m_session.userName; };
    // The argument is ignored; the name is the one step 15 stores in the session.
    h.GetRendszergazdaLoginNev = [this](const QString&) { return m_session.adminLoginName; };
    h.FirstRunSetupRunning = [this] { return m_session.firstCompanyMode; };
    h.CompanyName = [this] { return m_session.companyName; };
    h.LogEvent = [this](int id, const QString& doc, const QString& remark, int type) {
        m_host.LogEvent(id, doc, remark, type);
    };
    h.WriteExceptionLog = [this](const std::exception& e) { m_exceptions.WriteExceptionLog(e); };
    h.ApplyLanguage = [this] { m_host.ApplyLanguage(); };
    h.SetUpgradeRan = [this](bool ran) { m_session.upgradeRan = ran; };
    h.SetBaseCurrency = [this](const QString& code) {
        // Tested at the call, since the callback may be assigned after this wiring or not at all.
        if (m_companyEntry.SetBaseCurrency)
            m_companyEntry.SetBaseCurrency(code);
    };
    // The status line of a company creation is the companies window's, while it exists.
    m_firstRun.CompanyCreationStatusGetter = [] {
        // The window is only looked up, never created here: without it the getter gives an empty
        // text and the setter below does nothing.
        const TCegekForm* companies = TCegekForm::Existing();
        return companies ? companies->GetCreationStatus() : QString();
    };
    m_firstRun.CompanyCreationStatusSetter = [](const QString& text) {
        if (TCegekForm* companies = TCegekForm::Existing())
            companies->SetCreationStatus(text);
    };
    h.GetCompanyCreationStatus = [this] { return m_firstRun.GetCompanyCreationStatus(); };
    h.SetCompanyCreationStatus = [this](const QString& text) { m_firstRun.SetCompanyCreationStatus(text); };
    h.LedgerLinkActive = [this] { return m_modules.LedgerLinkActive; };
    h.LedgerPostDBUpgrade = [this](const QString& connection, quintptr) {
        // Step 29 creates the wizard, after the first-run step, so an upgrade may come before it
        // and null has to be handled.
        if (IFeladWizard* wizard = m_modules.Get<IFeladWizard>(ModuleId::LedgerWizard))
            wizard->DBUpgrade(connection, nullptr);
    };
    h.SetLedgerLinkActive = [this](bool active) { m_modules.LedgerLinkActive = active; };
    // The payment-reminder module makes and upgrades its own tables in the company schema.
    h.DunningKellUpgrade = [this](const QString& settingsTable) {
        // Without the module the answer is false, and DunningUpgrade below does nothing; the
        // event-log callbacks follow the same pattern.
        IDunningClass* dunning = Dunning();
        return dunning && dunning->KellUpgrade(settingsTable);
    };
    h.DunningUpgrade = [this](const QString& settingsTable) {
        if (IDunningClass* dunning = Dunning())
            dunning->Upgrade(settingsTable);
    };
    // The event-log module makes and upgrades its own tables in the system schema.
    h.EventLogCreated = [this] { return m_modules.JournalAvailable; };
    h.EventLogKellNyelvUpgrade = [this](bool needed) {
        if (INaplozas* journal = Journal())
            journal->SetKellNyelvUpgrade(needed);
    };
    h.EventLogRendszerDbKellUpgrade = [this](DbConnection& connection) {
        INaplozas* journal = Journal();
        return journal && journal->RendszerDbKellUpgrade(connection);
    };
    h.EventLogUpgradeRendszerDb = [this](DbConnection& connection) {
        if (INaplozas* journal = Journal())
            journal->UpgradeRendszerDb(connection);
    };
    // Not owned by the host: the view lives as long as this object.
    h.Progress = m_progressView.get();
    m_dm.ExceptionLogWriter = [this](const std::exception& e) { m_exceptions.WriteExceptionLog(e); };
    // Comes after Host is filled in, so that the upgrade is not installed with callbacks still
    // empty.
    m_upgrade.Install();
}

// Gives null unless the module set reports the journal as available, so callers need to test only
// the pointer. Dunning works the same way.
INaplozas* TMainFormStartup::Journal() const {
    return m_modules.JournalAvailable ? m_modules.Get<INaplozas>(ModuleId::Journal) : nullptr;
}

IDunningClass* TMainFormStartup::Dunning() const {
    return m_modules.DunningAvailable ? m_modules.Get<IDunningClass>(ModuleId::Dunning) : nullptr;
}

// No availability flag is tested for this module or the three below; the caller gets what the
// module set returns and has to check it for null.
IUtanvetKitoltoClass* TMainFormStartup::CashOnDelivery() const {
    return m_modules.Get<IUtanvetKitoltoClass>(ModuleId::CashOnDelivery);
}

INyomtatvanyClass* TMainFormStartup::FormPrint() const {
    return m_modules.Get<INyomtatvanyClass>(ModuleId::FormPrint);
}

IOnlinekapcsolatClass* TMainFormStartup::Cashlink() const {
    return m_modules.Get<IOnlinekapcsolatClass>(ModuleId::CashLink);
}

Icv_systeminfo* TMainFormStartup::SysInfo() const {
    return m_modules.Get<Icv_systeminfo>(ModuleId::SysInfo);
}

// Depends on the data folder that step 10 stores, so step 17 must stay behind it.
QString TMainFormStartup::SessionFolder() const {
    return TNetworkRoutines::SessionFolder(m_session.dataFolder);
}

QString TMainFormStartup::ReleaseLabel() {
    // A month name that follows the year ("2026. december") is written in lower case.
    const QString pattern = Msg::rsKiadasDatuma.text();
    const QString label = FormatDateText(pattern, build::BuildDate());
    // The whole label is lowered, and only for a pattern that begins with the year; one that
    // begins with the month keeps its capital.
    return pattern.startsWith(QLatin1String("yyyy")) ? label.toLower() : label;
}

QString TMainFormStartup::VersionPanelText(const QString& releaseLabel, const QString& fileVersion) {
    const int dot = fileVersion.lastIndexOf(QLatin1Char('.'));
    const QString version = dot < 0 ? fileVersion : fileVersion.left(dot);
    const QString buildNo = dot < 0 ? QString() : fileVersion.mid(dot + 1);
    QString text =
        releaseLabel + QStringLiteral(" (") + version + QLatin1Char('.') + buildNo + QLatin1Char(')');
    const QString test = Msg::msgTesztvaltozat.text();
    // An empty string is contained in any text, so without the first test an empty catalogue entry
    // would mark each release as a test one.
    if (!test.isEmpty() && releaseLabel.contains(test))
        text += QStringLiteral(" #") + buildNo + QLatin1Char(' ');
    return text;
}

void TMainFormStartup::fillStatusBar() {
    m_host.SetStatusText(0, build::ProductName());
    // The version read from the executable in step 14 has precedence; the built-in one steps in
    // when that is empty.
    const QString fileVersion =
        m_session.fileVersion.isEmpty() ? build::Version().toString() : m_session.fileVersion;
    m_host.SetStatusText(1, VersionPanelText(ReleaseLabel(), fileVersion));
    m_host.SetStatusText(3, m_session.userName);
}

// Load errors go to m_moduleErrors, whose count step 26 reads. A module without a display-name key
// is created with an empty name.
void TMainFormStartup::createModule(ModuleId id) {
    const ModuleSpec& spec = TModuleSet::Spec(id);
    m_modules.Create(id, m_moduleErrors,
                     spec.displayNameKey.isEmpty() ? QString() : m_host.Text(spec.displayNameKey));
}

// Records the steps without running them. They run in the order they are appended, and the numbers
// must keep rising, because Run compares them to find the steps left after a failure. The flag
// marks a step as guarded, to be skipped once the program was told to end.
void TMainFormStartup::buildSteps() {
    auto step = [this](int number, const char* name, bool guarded, std::function<void()> run) {
        m_steps.append({number, QString::fromLatin1(name), guarded, std::move(run)});
    };
    step(1, "ReadWorkstationSettings", false, [this] {
        // A missing value counts as on; a stored value other than "1" turns the glow off.
        m_session.glowing = ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Glowing"),
                                               QStringLiteral("1")) == QLatin1String("1");
        m_session.loggedIn = false;
    });
    step(2, "ApplicationHandle", false,
         [this] { GatekeeperBinding::Instance().SetApplicationHandle(m_host.HostWindow()); });
    // The program's title is the main window's caption alone (TCompanyEntry::UpdateCaption): an
    // application display name would be appended to the caption of every other window.
    step(3, "Title", false, [this] {
        m_host.SetCaption(Msg::rsFoablakCim.format());
        // Stays set until step 34.
        m_session.inStartup = true;
    });
    // 4. The modules' display names and the labels of the company-entry remark are start-up texts
    // of the catalogue: they already speak the current language.
    step(5, "ShellWindows", false, [this] { m_progress->hide(); });
    step(6, "NamedMutex", false, [this] {
        // Created for outside observers and never waited on: a second instance is not refused.
        m_mutex = std::make_unique<QSystemSemaphore>(build::ProgramIdentifier(), 1, QSystemSemaphore::Open);
    });
    step(8, "Defaults", true, [this] {
        m_session.defaultUnitOfMeasure = QStringLiteral("db.");
        cv::Session().DefaultUnitOfMeasure = m_session.defaultUnitOfMeasure;
        SelectHelpFile();
    });
    step(9, "InstallationMarker", true, [] {
        // The request does not leave the step; Run sees it before the next guarded step and skips
        // from there.
        if (!TFirstRunSetup::CheckInstallationFinished()) {
            ShowError(Msg::MSG_TELEPITES_BEFEJEZETLEN);
            RequestTerminate();
        }
    });
    step(10, "Folders", true, [this] {
        QFont menuFont(QStringLiteral("Tahoma"));
        // The class name limits the font to menus; other widgets keep theirs.
        QApplication::setFont(menuFont, "QMenu");
        m_session.programFolder = AppPaths::programFolder();
        m_session.dataFolder = AppPaths::dataFolder();
    });
    step(11, "ExceptionHandler", true, [this] { m_exceptions.Install(); });
    // The result is dropped: the call is made so that the store exists before step 16 loads it.
    step(12, "LayoutStore", true, [] { AblakParamRoutines(); });
    step(13, "ServerName", true, [this] {
        // Read from the machine-wide hive, so the users of a workstation share one server name; it
        // is empty when no value is stored.
        m_session.serverName =
            ReadRegistryString(QString(), QStringLiteral("Kiszolgáló"), QString(), Hive::LocalMachine);
    });
    step(14, "Versions", true, [this] {
        TGetVersionInfoFromFile reader;
        reader.setFileName(QCoreApplication::applicationFilePath());
        m_session.productVersion = reader.GetValue(QStringLiteral("ProductVersion"));
        m_session.fileVersion = reader.GetValue(QStringLiteral("FileVersion"));
        m_session.osVersion = QSysInfo::prettyProductName();
    });
    step(15, "SharedPassword", true, [this] {
        GatekeeperBinding& gk = GatekeeperBinding::Instance();
        m_session.adminLoginName = gk.AdminLoginName();
        // A failed call throws and ends the start through Run's handler. An empty password from a
        // successful call is no error: step 25 takes it as an installation not yet set up.
        if (!gk.GetUresJelszo(build::ProgramIdentifier(), m_session.sharedPassword))
            throw ECorvantis(Msg::MSG_GATEKEEPER_HIBA.arg(QStringLiteral("GetUresJelszo=False")));
    });
    step(16, "LayoutLoad", true, [] { AblakParamRoutines().Load(); });
    step(17, "SessionFiles", true, [this] {
        if (!m_network.EnterSession(SessionFolder()))
            RequestTerminate();
    });
    // Has to come before the first createModule, so that step 26 counts only the errors of this
    // start.
    step(18, "ModuleErrorsClear", true, [this] { m_moduleErrors->Clear(); });
    step(19, "ModuleSysInfo", true, [this] { createModule(ModuleId::SysInfo); });
    step(20, "ModuleJournal", true, [this] { createModule(ModuleId::Journal); });
    step(21, "ModuleDunning", true, [this] { createModule(ModuleId::Dunning); });
    step(22, "ModuleCashLink", true, [this] { createModule(ModuleId::CashLink); });
    step(23, "ModuleCashOnDelivery", true, [this] { createModule(ModuleId::CashOnDelivery); });
    step(24, "ModuleFormPrint", true, [this] {
        createModule(ModuleId::FormPrint);
        // The window keeps copies of these flags and does not notice later changes in the module
        // set, so step 29 passes them again after creating the ledger modules.
        m_host.SetModuleFlags(m_modules.JournalAvailable, m_modules.DunningAvailable,
                              m_modules.LedgerLinkActive);
    });
    step(25, "StartEvent", true, [this] {
        // Without the shared password the installation is not set up yet: the event waits for the
        // first run below.
        if (m_session.sharedPassword.isEmpty())
            m_startEventPending = true;
        else
            m_host.LogEvent(7001, QString(), QString(), 0);
    });
    step(26, "InformationPanel", true,
         [this] { m_host.SetModuleErrorPanelVisible(m_moduleErrors->ErrorCount() > 0); });
    step(27, "HideSplash", true, [this] {
        // Hidden before the first run and the login, which may open windows of their own; a start
        // without a splash passes null.
        if (m_splash)
            m_splash->hide();
    });
    step(28, "FirstRun", true, [this] {
        m_firstRun.SetupServer();
        m_firstRun.CreateFirstCompany();
        m_firstRun.DeleteInstallerLeftovers();
        // The event log exists once the first company's connection has upgraded the system schema.
        if (std::exchange(m_startEventPending, false))
            m_host.LogEvent(7001, QString(), QString(), 0);
    });
    step(29, "ModuleLedgerPosting", true, [this] {
        createModule(ModuleId::LedgerWizard);
        createModule(ModuleId::LedgerPosted);
        m_host.SetModuleFlags(m_modules.JournalAvailable, m_modules.DunningAvailable,
                              m_modules.LedgerLinkActive);
    });
    step(30, "Login", true, [this] { m_companyEntry.Login(); });
    step(31, "CompanyEntry", true, [this] {
        // A refused entry is not an exception: no error is shown here, and step 32, which would
        // set loggedIn, is skipped.
        if (!m_companyEntry.EnterCompany(false, false))
            RequestTerminate();
    });
    step(32, "SessionStart", true, [this] {
        if (!m_settingsSnapshot)
            m_settingsSnapshot.emplace();
        m_companyEntry.EnsureNeutralBaseText();
        fillStatusBar();
        if (m_dm.IsCompanyConnected())
            m_companyEntry.ApplyBaseSettings();
        bool ok = false;
        // The text must be a number with a decimal point: "0.05" gives 0.05, while "0,05" fails
        // the conversion and the rate becomes 0.
        const double rate =
            ReadCompanySetting(QStringLiteral("Napi kamatlab"), QStringLiteral("0")).toDouble(&ok);
        m_session.dailyInterestRate = ok ? rate : 0;
        m_session.loggedIn = true;
    });
    // Unguarded, so it is reached after a failure or a request to end as well. loggedIn, set as
    // the last act of step 32, tells whether there is a session to adjust the ribbon for.
    step(33, "SessionRibbon", false, [this] {
        // The company actions stay: the application menu holds the actions themselves, not copies.
        if (m_session.loggedIn)
            m_companyEntry.AdjustRibbon();
    });
    step(34, "EndOfStartup", false, [this] {
        m_session.inStartup = false;
        QWidget* window = m_host.HostWindow();
        // A window without a screen falls back to the primary one, which may also be null when no
        // display is present.
        const QScreen* screen =
            window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        // On a screen 1920 wide the window becomes 665 wide and keeps its height; on one 640 wide
        // or less it is left alone.
        if (window && screen && screen->geometry().width() > 640)
            window->resize(665, window->height());
    });
}

// Executes the recorded steps and turns an exception from them into an event, a message and a
// request to end. m_stepsRun receives the number of each step as it begins, so a failed step is in
// it and a skipped one is not. Afterwards loggedIn tells the outcome.
void TMainFormStartup::Run() {
    m_stepsRun.clear();
    // Called with the larger of the last finished step and 32. A failure in step 15 gives 32, so
    // 33 and 34 run, while earlier unguarded steps are neither repeated nor made up for. A failure
    // in 33 also gives 32, and 33 begins again, now with loggedIn false.
    auto runUnguarded = [this](int after) {
        for (const Step& s : m_steps)
            if (!s.guarded && s.number > after) {
                m_stepsRun << s.number;
                s.run();
            }
    };
    // Set only after a step returns, so it names the last one that finished and not the one that
    // threw.
    int done = 0;
    try {
        for (const Step& s : m_steps) {
            if (s.guarded && TerminateRequested())
                continue; // the start goes no further once the program was told to end
            m_stepsRun << s.number;
            s.run();
            done = s.number;
        }
    } catch (const std::exception& e) {
        // The event log keeps the cause as it stands; the user reads the program's own words.
        const QString message = ExceptionMessage(e);
        // An exception text can carry secrets, such as part of a connection string, so it is
        // masked before it is stored. The type 1 sets this entry apart from the normal start
        // event, which has the same number and type 0.
        m_host.LogEvent(7001, QString(), MaskSecrets(Msg::MSG_APP_INIT_HIBA.format(message)), 1);
        ShowError(Msg::MSG_APP_INIT_HIBA.arg(LoggedUserMessageText(e)));
        RequestTerminate();
        // Must precede the closing steps, or step 33 could adjust the ribbon for a session that
        // has failed.
        m_session.loggedIn = false;
        // The steps after the guarded block run after a failure too.
        runUnguarded(std::max(done, 32));
    }
    // Covers a request to end that came without an exception, even after step 32 had set the flag.
    if (TerminateRequested())
        m_session.loggedIn = false;
    m_session.inStartup = false;
}

} // namespace cv
