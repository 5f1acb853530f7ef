// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window: the ribbon of the actions, the page control with the welcome tab and the docked
// lists, the status bar, and the services every other window reaches through IMainWindowServices.
// The actions are the rows of MainActionTable; one dispatcher runs them; the windows behind them
// come from the targets the business folders register, kept in the window registry.
#pragma once

#include "common/MainWindowServices.h"
#include "shell/ActionDispatcher.h"
#include "shell/MainSession.h"
#include "shell/MainWindowTexts.h"
#include "shell/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolButton;
class IFeladottTelelek;

namespace cv {

class RibbonButton;
class RibbonPage;
class RibbonPager;
class TCegesDM;
class TMainFormHost;
class TMainFormStartup;
class TSplashForm;
class TabHost;
class Timer;

class TMainForm : public QMainWindow, public IMainWindowServices, public IActionHost {
    Q_OBJECT
public:
    explicit TMainForm(TCegesDM& dataModule, QWidget* parent = nullptr);
    ~TMainForm() override;

    // TMainForm.FormCreate: the whole start-up (TMainFormStartup), then the ribbon, the quick buttons
    // and the language of the session. A failed start has told the program to end.
    void FormCreate(TSplashForm* splash = nullptr);
    TMainFormStartup* Startup() const { return m_startup.get(); }

    // Filled by the start-up, the login and the company entry.
    MainSession& Session() { return m_session; }
    void SetGatekeeper(const GatekeeperCalls& calls) { m_gatekeeper = calls; }
    // A right check of its own instead of the login library's (tests, tools).
    void SetRightCheck(std::function<bool(const QString&)> check) { m_rightCheck = std::move(check); }
    // The event-log module's EsemenyRogzit; used only while the journal is available.
    void SetJournal(std::function<void(quintptr, int, const QString&, const QString&, int)> record) {
        m_journal = std::move(record);
    }
    void SetJournalAvailable(bool available) { m_journalAvailable = available; }
    void SetDunningAvailable(bool available) { m_dunningAvailable = available; }

    // Steps the start-up and the module handling provide; each may be left empty.
    std::function<void()> companyChange;    // actCegvaltas
    std::function<void()> aboutBox;         // "Névjegy" of the application menu
    std::function<void()> showModuleErrors; // the information bar of the welcome tab
    std::function<void(const QString&)> passLanguageToModules;
    std::function<void()> recheckModules;
    std::function<void()> passDataFolderToModules;

    // Status bar: panel 0 the tab or product name, 1 the row count or version, 2 the user, 3 the company.
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    void ShowWelcomeStatus();
    // The information bar of modules that could not be loaded.
    void SetModuleInfo(const QString& text);

    // Actions
    QAction* Action(const QString& name) const { return m_actions.value(name); }
    const QHash<QString, QAction*>& Actions() const { return m_actions; }
    ActionOutcome Execute(const QString& actionName, QObject* sender);
    // The handler of an action as the ribbon runs it (the action is the sender).
    ActionOutcome Trigger(const QString& actionName);

    // Ribbon state, quick buttons, language, alerts
    void ApplyRibbonState();
    void RefreshLedgerColumnActions() override;
    void RebuildTemplateMenus(const QString& kinds);
    bool LedgerPostedItem(const QString& altipus, const QString& number, int sorszam, int& serial,
                          QDateTime& date) override;
    void BuildQuickButtons();
    void ApplyQuickButtons();
    void ApplyLanguage() override;
    void ReadLanguageSettings(QString& defaultLanguage, QString& currentLanguage);
    void LoadMainWindowTexts();
    void SetBuiltInTexts();
    void LocalizeAppMenu();
    QString Text(const QString& key) const { return m_texts.text(key); }
    void CheckCrmAlerts();
    bool CountDueAlerts(const QString& clerkCode);
    void ShowDueInquiries(const QString& clerkCode);
    bool IsAdministrator() const override;
    // The user changed his own password through the login library.
    void OwnPasswordChanged(const QString& password);
    // Marks the window created; from then on a language is applied only when it changed.
    void FinishCreation() { m_creating = false; }

    // IMainWindowServices
    QWidget* MainWindow() override { return this; }
    void SetBusy(bool busy) override;
    bool IsBusy() const override { return m_busy; }
    void RequestFreeStockEditor() override { m_freeStockEditor = true; }
    bool IsLoggedIn() const override { return m_session.loggedIn; }
    void LogEvent(quintptr window, int eventId, const QString& documentNumber, const QString& remark,
                  int kind) override;
    QString BaseCurrency() const override { return m_baseCurrency; }
    void SetBaseCurrency(const QString& code) override;
    bool JournalAvailable() const override { return m_journalAvailable; }
    bool DunningAvailable() const override { return m_dunningAvailable; }
    bool LedgerLinkActive() const override { return m_ledgerLinkActive; }
    void SetLedgerLinkActive(bool active) override { m_ledgerLinkActive = active; }
    int ExchangeRatePrecision() const override { return m_exchangeRatePrecision; }
    int ReadExchangeRatePrecision() override;
    bool PettyCashLinked() const override { return m_pettyCashLinked; }
    bool PettyCashManual() const override { return m_pettyCashManual; }
    void ReadPettyCashFlags() override;
    void ShowCashRegisterState(int, const QString&) override {}
    bool IsCashRegisterDriverRegistered() const override;
    bool HasRight(const QString& rightName) override;
    void ExecuteAction(const QString& actionName, QObject* caller) override { Execute(actionName, caller); }
    QString CreateDunningInputTable() override;
    IOnlinekapcsolatClass* CashlinkModule() override;
    void OpenDunningIssue(QWidget* owner, const QString& inputTable) override;
    void InvalidateDunning(QWidget* owner, const QString& invoiceNumber) override;
    void PrintDunning(QWidget* owner, int reminderNumber) override;
    INyomtatvanyClass* FormPrint() override;
    IUtanvetKitoltoClass* UtanvetKitolto() override;

    // IActionHost
    void NoteActionUse(QAction* action) override;
    IListTabHost& TabHost() override;

    // Components with their documented names
    RibbonPager* AdvToolBarPager1 = nullptr;
    RibbonPage* advPageListaEszkozok = nullptr;
    QToolButton* MainButton = nullptr;
    QMenu* AdvPreviewMenu1 = nullptr;
    QToolButton* AdvToolBarMenuButton1 = nullptr;
    QMenu* BackGroundPopup = nullptr;
    QMenu* Termekpopup = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* UdvozloTabsheet = nullptr;
    QLabel* lbLeggyakoribb = nullptr;
    QLabel* lbInfo1 = nullptr;
    QToolButton* QuickButton[8] = {};
    QStatusBar* MainStatusBar = nullptr;
    QMenu* PageControlPopup = nullptr;
    QAction* Bezrs1 = nullptr;
    QAction* OsszesBezarasa = nullptr;
    QMenu* ArajanlatNyomtSablon = nullptr;
    QMenu* VisszaigazolasNyomtSablon = nullptr;
    QMenu* MegrendelesNyomtSablon = nullptr;
    QMenu* SzerzodesNyomtatsiSablonok = nullptr;
    QMenu* MegkeresesNyomtatsiSablonok = nullptr;
    Timer* TimerGlow = nullptr;

protected:
    // TMainForm.FormCloseQuery of the start-up's shutdown decides; the close waits until it agrees.
    void closeEvent(QCloseEvent* event) override;
    // FormShow and FormActivate of the company entry, once logged in.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keepOwnedWindowEnabled(QWidget* w);
    void fitQuickButtonCaption(QToolButton* b);
    void fitQuickButtons();

private:
    void createActions();
    void createRibbon();
    void createApplicationMenu();
    void createWelcomeTab();
    void createStatusBar();
    QMenu* addTemplateButton(const QString& toolBar, const QString& menuName, const QString& kind);
    void openTemplate(const QString& kind, int number);
    void registerOwnTargets();
    void runInitialDataWizard();
    void showListTools(QWidget* form);
    void untieOpeners(quintptr tabHandle);
    void rerunTabActions(quintptr tabHandle);
    void relocalizeListTabs();
    void repairStoredLayouts();
    void layoutRibbon();
    void layoutQuickButtons();
    bool stockTransferAllowed();
    void callPasswordChange();
    QStringList m_ownTargets;
    bool m_shownOnce = false;
    void fitRibbonWidth();
    void callSecuritySettings();
    void runLedgerPosting();
    void runPostedItems();
    IFeladottTelelek* postedItemsViewer() const;
    void TimerGlowTimer();
    void MainButtonClick();

    TCegesDM& m_dm;
    MainSession m_session;
    GatekeeperCalls m_gatekeeper;
    std::function<bool(const QString&)> m_rightCheck;
    std::function<void(quintptr, int, const QString&, const QString&, int)> m_journal;
    WindowRegistry m_windows;
    std::unique_ptr<cv::TabHost> m_tabHost;
    std::unique_ptr<ActionDispatcher> m_dispatcher;
    QHash<QString, QAction*> m_actions;
    QHash<QString, RibbonButton*> m_buttons;
    MainWindowTexts m_texts;
    bool m_busy = false;
    bool m_freeStockEditor = false;
    bool m_creating = true;
    bool m_inFormCreate = false;
    // The system's default language as read while the window is created (empty when none is set).
    std::optional<QString> m_creationDefaultLanguage;
    int m_templateMenusEntry = -1; // the company entry the template menus were filled for
    bool m_journalAvailable = false;
    bool m_dunningAvailable = false;
    bool m_ledgerLinkActive = false;
    bool m_pettyCashLinked = false;
    bool m_pettyCashManual = true;
    bool m_glowing = true;
    int m_exchangeRatePrecision = 4;
    QString m_baseCurrency = QStringLiteral("Ft");
    QLabel* m_statusPanels[4] = {};
    // Last: destroyed first, while the window's own parts still exist.
    std::unique_ptr<TMainFormHost> m_host;
    std::unique_ptr<TMainFormStartup> m_startup;
};

} // namespace cv
