// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TMainForm.h"

#include "common/CompanySettingsSnapshot.h"

#include "common/CashRegisterLink.h"
#include "common/CashRegisterSale.h"
#include "common/CrmRoutines.h"
#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NotificationHub.h"
#include "common/QtTranslations.h"
#include "common/RibbonButton.h"
#include "common/RibbonHelpers.h"
#include "common/RibbonPager.h"
#include "common/RibbonToolBar.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TNevjegyForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/companies/TAlapadatok.h"
#include "core/companies/TCegvalasztasAblak.h"
#include "core/companies/TFSzerviz.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/dunning/IDunningClass.h"
#include "modules/journal/INaplozas.h"
#include "modules/ledgerpost/IFeladWizard.h"
#include "modules/sysinfo/Icv_systeminfo.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/Registry.h"
#include "platform/Timer.h"
#include "shell/CrmAlerts.h"
#include "shell/ExternalPrograms.h"
#include "shell/GatekeeperBinding.h"
#include "shell/MainActionTable.h"
#include "shell/QuickButtons.h"
#include "shell/TMainFormHost.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModulHibaForm.h"
#include "shell/TSplashForm.h"
#include "shell/TabHost.h"
#include "shell/TemplateMenus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include <cstring>

namespace cv {

namespace {

// Besides being the window's object name, this is the form key under which LoadMainWindowTexts
// loads the window's texts and layoutRibbon looks up the button captions, so a change here
// detaches the window from its stored texts.
const QString kFormName = QStringLiteral("MainForm");

// The dynamic property "Tag" ties an opener, such as an action, to the window handle of the tab it
// opened. A null object, a missing property and a value that does not convert all give 0, which
// stands for "no tab".
quintptr tagOf(const QObject* o) {
    return o ? o->property("Tag").value<quintptr>() : 0;
}

// The cursor shows the hourglass until the scope ends, also when an exception passes.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each construction needs exactly one restore. Nested
    // scopes therefore work: the hourglass goes when the outermost one ends.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The result is a temporary when used as utf8(x).constData(), and the pointer then lives only to
// the end of that full expression. Code that needs the bytes in more than one statement must keep
// the QByteArray in a local, as callPasswordChange does.
QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

} // namespace

// Builds the parts that need neither a login nor an open company: actions, ribbon, menus, welcome
// tab, tab host, status bar and the action targets. The start-up objects come later, in
// FormCreate, so m_startup is null until then and the methods reachable earlier test it.
TMainForm::TMainForm(TCegesDM& dataModule, QWidget* parent)
    : QMainWindow(parent)
    , m_dm(dataModule) {
    setObjectName(kFormName);
    setWindowTitle(Msg::rsFoablakCim.format());
    setMinimumSize(920, 310);
    resize(1180, 760);
    SetBuiltInTexts();
    // Must run before createRibbon, createApplicationMenu and createWelcomeTab, because all three
    // take their actions from m_actions by name and use the result without a null test.
    createActions();
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    createRibbon();
    createApplicationMenu();
    column->addWidget(AdvToolBarPager1);
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    column->addWidget(PageControl1, 1);
    PageControlPopup = new QMenu(this);
    PageControlPopup->setObjectName(QStringLiteral("PageControlPopup"));
    Bezrs1 = PageControlPopup->addAction(QStringLiteral("Bezárás"));
    Bezrs1->setObjectName(QStringLiteral("Bezrs1"));
    OsszesBezarasa = PageControlPopup->addAction(QStringLiteral("Összes bezárása"));
    OsszesBezarasa->setObjectName(QStringLiteral("OsszesBezarasa"));
    DeclareTextKind(Bezrs1, TextKind::Caption);
    DeclareTextKind(OsszesBezarasa, TextKind::Caption);
    createWelcomeTab();
    // The tab host is made once the tab widget and its pop-up menu exist, since it works on both.
    // It reaches back into this window only through the callbacks set below, which capture this,
    // so they hold good only as long as the window does.
    m_tabHost = std::make_unique<cv::TabHost>(PageControl1, PageControlPopup, this);
    m_tabHost->untieOpeners = [this](quintptr h) { untieOpeners(h); };
    m_tabHost->rerunTabActions = [this](quintptr h) { rerunTabActions(h); };
    m_tabHost->showListTools = [this](QWidget* form) { showListTools(form); };
    m_tabHost->setStatus = [this](const QString& a, const QString& b) {
        SetStatusText(0, a);
        SetStatusText(1, b);
    };
    m_tabHost->showWelcomeStatus = [this] { ShowWelcomeStatus(); };
    connect(Bezrs1, &QAction::triggered, this, [this] { m_tabHost->Bezrs1Click(); });
    connect(OsszesBezarasa, &QAction::triggered, this, [this] { m_tabHost->OsszesBezarasaClick(); });
    createStatusBar();
    m_dispatcher = std::make_unique<ActionDispatcher>(*this, m_windows, ActionTargets());
    // Both conditions are evaluated at the moment the dispatcher asks: the first counts the
    // warehouses in the database, the second reads the registry flag, which counts as off when it
    // was never written. A changed setting therefore works without a restart.
    m_dispatcher->setPrecheck(QStringLiteral("AtadasMeghiv"), [this] { return stockTransferAllowed(); });
    m_dispatcher->setPrecheck(QStringLiteral("actNapiRiasztasok"), [] {
        return FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások"),
                                                 QStringLiteral("CRM riasztás"), QStringLiteral("0")));
    });
    registerOwnTargets();
    // The calendar opens with F8 from any window of the program.
    auto* calendarKey = new QShortcut(QKeySequence(Qt::Key_F8), this);
    calendarKey->setContext(Qt::ApplicationShortcut);
    connect(calendarKey, &QShortcut::activated, this, [this] { Execute(QStringLiteral("ActNaptar"), this); });
    TimerGlow = new Timer(QStringLiteral("TimerGlow"), 2000, this);
    connect(TimerGlow, &Timer::timeout, this, &TMainForm::TimerGlowTimer);
    // The main button glows from the first start on, because a missing registry value counts as
    // "1". MainButtonClick writes "0" at the first click made while the timer runs, and from the
    // next start the timer is not started.
    m_glowing = FlagTextToBool(
        ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Glowing"), QStringLiteral("1")));
    if (m_glowing)
        TimerGlow->start();
    // The subscriptions are registered under this window as their key, and the single
    // unsubscribe(this) in the destructor ends them together. A new subscription should use the
    // same key, or its callback would outlive the window it captures.
    Notifications().subscribe<note::InquiriesChanged>(this, [this](const note::InquiriesChanged&) {
        // As the posted window message: checked once the sender's work is done.
        QTimer::singleShot(0, this, [this] { CheckCrmAlerts(); });
    });
    Notifications().subscribe<note::PrintTemplatesChanged>(
        this, [this](const note::PrintTemplatesChanged&) { RebuildTemplateMenus(QStringLiteral("JRMFC")); });
    Notifications().subscribe<note::SettingsSaved>(
        this, [this](const note::SettingsSaved&) { ApplyRibbonState(); });
    // From here on other windows find the tab host and the main window's services through these
    // global pointers. The destructor withdraws each one only if it still points to this window's
    // object.
    SetListTabHost(m_tabHost.get());
    SetMainWindowServices(this);
    // Needs the registered targets, which decide what is enabled, and the tab host, which
    // layoutRibbon asks whether the welcome tab is active. It therefore stands after both, near
    // the end of the constructor.
    ApplyRibbonState();
    ShowWelcomeStatus();
}

// The second stage of creation: it makes the host and the start-up object, wires the callbacks
// between the start-up's parts and this window, runs the start and then brings ribbon, quick
// buttons and language up to date. Call it once, after the constructor.
void TMainForm::FormCreate(TSplashForm* splash) {
    m_inFormCreate = true;
    // Ends the creation state also when the start throws. While the flag stands,
    // ReadLanguageSettings reuses the default language it read once, and ApplyRibbonState rebuilds
    // the template menus at most once per company entry; a flag left set would keep both
    // restrictions for the rest of the session.
    const auto created = qScopeGuard([this] {
        m_inFormCreate = false;
        m_creationDefaultLanguage.reset();
    });
    m_host = std::make_unique<TMainFormHost>(*this);
    m_startup = std::make_unique<TMainFormStartup>(*m_host, m_dm, m_session, splash);
    SetGatekeeper(GatekeeperBinding::Instance().Calls());
    TModuleSet& modules = m_startup->Modules();
    // The journal function holds a reference to the module set of m_startup, so it may be called
    // only while m_startup lives.
    SetJournal([&modules](quintptr window, int id, const QString& document, const QString& remark, int type) {
        modules.LogEvent(window, id, document, remark, type);
    });
    TCompanyEntry& entry = m_startup->CompanyEntry();
    // An empty function until this point; the "actCegvaltas" command tests it before the call, so
    // a company change asked for too early does nothing.
    companyChange = [&entry] { entry.CompanyChange(true); };
    entry.CheckCrmAlerts = [this] { CheckCrmAlerts(); };
    entry.RefreshLedgerColumnActions = [this] { RefreshLedgerColumnActions(); };
    entry.SetBaseCurrency = [this](const QString& code) { SetBaseCurrency(code); };
    entry.SelectCompanyYear = &SelectCompanyYear;
    entry.RunInitialDataWizard = [this] { runInitialDataWizard(); };
    // The cash-register link, when its folder installed it.
    entry.SetUpCashRegister = [] {
        if (CashRegisterLink().setUp)
            CashRegisterLink().setUp();
    };
    // The shutdown asks through this function whether a receipt is still open. Without an
    // installed cash-register link the answer is false, so a program without one is not held up.
    m_startup->Shutdown().ReceiptInProgress = [] {
        return CashRegisterLink().receiptInProgress && CashRegisterLink().receiptInProgress();
    };
    m_startup->Shutdown().CloseCashRegister = [] {
        if (CashRegisterLink().close)
            CashRegisterLink().close();
    };
    showModuleErrors = [this] { modalRunner().runModal(m_startup->ModuleErrors()); };
    aboutBox = [this] {
        TNevjegyForm about(this, TSplashForm::ProgramPicture());
        about.lblProgram->setText(Msg::rsFoablakCim.format());
        about.lblVerzio->setText(TMainFormStartup::VersionPanelText(
            TMainFormStartup::ReleaseLabel(),
            m_session.fileVersion.isEmpty() ? build::Version().toString() : m_session.fileVersion));
        // The module-information window, over the about box, when that module exists.
        about.ShowModuleWindow = [this](QWidget* owner) {
            if (Icv_systeminfo* info = m_startup->SysInfo())
                info->ShowModulWindow(owner);
        };
        modalRunner().runModal(about);
    };
    passLanguageToModules = [&modules](const QString& code) { modules.PassLanguage(code); };
    recheckModules = [this, &modules] {
        modules.RecheckVersions(m_startup->ModuleErrors(), [this](const QString& key) { return Text(key); });
    };
    passDataFolderToModules = [&modules] { modules.PassDataFolder(GetCurrentLanguageIniFolder()); };
    // Stands after the callbacks above are installed, so that the start finds them in place. The
    // steps below depend on its results: the ribbon on the rights and modules, the quick buttons
    // on the usage counts, the texts on the system connection.
    m_startup->Run();
    ApplyRibbonState();
    BuildQuickButtons();
    ApplyQuickButtons();
    ApplyLanguage();
    FinishCreation();
    m_startup->EndSettingsSnapshot();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // An exception of the shutdown (the backup program did not start) leaves the event ignored, so
    // the window stays open and the handler shows the error.
    event->ignore();
    // A window without a start-up object, because FormCreate never got that far, closes at once.
    // Otherwise the shutdown's query decides, and its refusal leaves the event ignored as set
    // above.
    if (!m_startup || m_startup->Shutdown().FormCloseQuery())
        event->accept();
}

// Widens the window to its widest visible ribbon page, within the screen. With a page of 1400 and
// a window of 1180, a screen of 1920 gives 1400 and a screen of 1280 gives 1280; a window already
// 1300 wide on that smaller screen stays as it is. Pages with a hidden tab do not count, and a
// maximised or full-screen window is left alone.
void TMainForm::fitRibbonWidth() {
    if (isMaximized() || isFullScreen())
        return;
    int widest = 0;
    for (int i = 0; i < AdvToolBarPager1->count(); ++i)
        if (RibbonPage* page = AdvToolBarPager1->page(i); page && AdvToolBarPager1->isTabVisible(i))
            widest = std::max(widest, page->ContentWidth());
    const QScreen* screen = this->screen();
    const int room = screen ? screen->availableGeometry().width() : widest;
    // Only ever wider, and never wider than the screen: a page wider still scrolls.
    if (width() < widest && width() < room)
        resize(std::min(widest, room), height());
}

void TMainForm::showEvent(QShowEvent* event) {
    // The first showing is wide enough for the widest ribbon page; the layout the user left (the
    // stored "Főablak", fitted to the screens) comes back at the first activation and wins.
    if (!m_shownOnce) {
        // Set before any resizing, so the initial sizing happens once; hiding and showing the
        // window later keeps the size the user gave it.
        m_shownOnce = true;
        // Without a stored layout (the first start) the window fills the screen's free area, so the
        // lists show their buttons and the ribbon its pages without scrolling.
        TAblakParamSettings stored;
        if (!AblakParamRoutines().GetSettings(QStringLiteral("Főablak"), stored)) {
            // The free area is set as well, for a desktop without a window manager to maximise it.
            if (const QScreen* screen = this->screen())
                setGeometry(screen->availableGeometry());
            // Adds the maximised flag to the present state instead of replacing it, so other state
            // bits survive.
            setWindowState(windowState() | Qt::WindowMaximized);
        } else
            fitRibbonWidth();
    }
    QMainWindow::showEvent(event);
    // Unlike the sizing above, this runs at each showing, but only once the start-up object exists
    // and a user is logged in.
    if (m_startup && m_session.loggedIn)
        m_startup->CompanyEntry().FormShow();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends ActivationChange both when a window gains and when it loses activation;
    // isActiveWindow() lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_startup)
        m_startup->CompanyEntry().FormActivate(this);
}

// The closing event is logged first, while the journal function can still be reached. Then the
// window leaves the notification hub and the global pointers, before the lists and targets that
// others could reach through them are taken down.
TMainForm::~TMainForm() {
    LogEvent(0, 7002, QString(), QString(), 0);
    Notifications().unsubscribe(this);
    if (MainWindowServices() == this)
        SetMainWindowServices(nullptr);
    if (ListTabHost() == m_tabHost.get())
        SetListTabHost(nullptr);
    // The docked lists belong to the registry, not to the tabs.
    for (const QString& name : m_windows.names())
        if (QWidget* w = m_windows.find(name))
            w->setParent(nullptr);
    // Runs only after each list has lost its parent. A list still inside a tab would belong to two
    // owners, the registry and its Qt parent, and both would delete it.
    m_windows.freeAll();
    // The targets of this window's own actions go with it.
    for (const QString& name : std::as_const(m_ownTargets))
        ActionTargets().unregisterTarget(name);
}

// Makes one QAction for each row of the action table, group rows included, and files it in
// m_actions under the row's name. Ribbon, menus, quick buttons and the dispatcher find the action
// by that name, so the names in the table must be unique.
void TMainForm::createActions() {
    for (const ActionSpec& spec : MainActionTable()) {
        auto* a = new QAction(spec.caption, this);
        a->setObjectName(spec.name);
        // Every action starts untied. The value must be a quintptr, the type tagOf reads and
        // untieOpeners writes back.
        a->setProperty("Tag", QVariant::fromValue<quintptr>(0));
        DeclareTextKind(a, TextKind::Caption);
        m_actions.insert(spec.name, a);
        // The handler keeps a pointer to the table row for the life of the action, so the table
        // must stay in place and unchanged while the window exists.
        const ActionSpec* row = &spec;
        // Exceptions must not travel through Qt's signal delivery, so a failing command ends here:
        // it is written to the exception log first and then shown to the user. Execute and Trigger
        // have no such net and pass exceptions on to their callers.
        connect(a, &QAction::triggered, this, [this, row, a] {
            try {
                m_dispatcher->execute(*row, a, a);
            } catch (const std::exception& e) {
                m_dm.WriteExceptionLog(e);
                ShowError(MessageText(QString::fromUtf8(e.what())));
            }
        });
    }
}

// The tool bar must already exist in the pager, so createRibbon calls this after it has added the
// pages. Only the fixed first item is made here; RebuildTemplateMenus fills in the company's
// templates. That item and a click on the button both open template number 0, which openTemplate
// takes as a request for a new one.
QMenu* TMainForm::addTemplateButton(const QString& toolBar, const QString& menuName, const QString& kind) {
    auto* bar = AdvToolBarPager1->findChild<RibbonToolBar*>(toolBar);
    auto* b = new RibbonButton(QStringLiteral("advgb") + menuName, bar);
    b->setText(QStringLiteral("Sémák"));
    DeclareTextKind(b, TextKind::RibbonButton);
    auto* menu = new QMenu(b);
    menu->setObjectName(menuName);
    QAction* first = menu->addAction(QStringLiteral("Első séma"));
    first->setObjectName(menuName + QStringLiteral("Uj"));
    DeclareTextKind(first, TextKind::Caption);
    connect(first, &QAction::triggered, this, [this, kind] { openTemplate(kind, 0); });
    b->setMenu(menu);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    connect(b, &QToolButton::clicked, this, [this, kind] { openTemplate(kind, 0); });
    bar->addButton(b);
    // Filed under the button's object name, while the buttons made from the action table are filed
    // under their action's name. There is no action behind this button.
    m_buttons.insert(b->objectName(), b);
    return menu;
}

// The pages and tool bars must be added first, because each button looks up its bar by name among
// the pager's children. Rows for the application menu or the product pop-up, rows without a page
// or group, and rows naming an unknown bar get no button here.
void TMainForm::createRibbon() {
    AdvToolBarPager1 = new RibbonPager(QStringLiteral("AdvToolBarPager1"), this);
    AdvToolBarPager1->SetBaseHeight(128);
    for (const RibbonPageSpec& p : MainRibbonPages()) {
        auto* page = new RibbonPage(p.name, p.caption);
        page->keyTip = p.keyTip;
        DeclareTextKind(page, TextKind::Caption);
        for (const auto& [name, caption] : p.toolBars) {
            auto* bar = new RibbonToolBar(name, caption);
            DeclareTextKind(bar, TextKind::Caption);
            page->addToolBar(bar);
        }
        AdvToolBarPager1->addPage(page);
    }
    // Created empty and without a row in the page table: showListTools fills it from the list in
    // the active tab and clears it again, and layoutRibbon leaves its tab to that method.
    advPageListaEszkozok = new RibbonPage(kListToolsPage, QStringLiteral("Lista eszközök"));
    DeclareTextKind(advPageListaEszkozok, TextKind::Caption);
    AdvToolBarPager1->addPage(advPageListaEszkozok);
    for (const ActionSpec& spec : MainActionTable()) {
        if (spec.page.isEmpty() || spec.page == kAppMenu || spec.page == kProductPopup ||
            spec.group.isEmpty())
            continue;
        auto* bar = AdvToolBarPager1->findChild<RibbonToolBar*>(spec.group);
        if (!bar)
            continue;
        auto* b = new RibbonButton(QStringLiteral("advgb") + spec.name, bar);
        DeclareTextKind(b, TextKind::RibbonButton);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        QAction* a = m_actions.value(spec.name);
        AssignRibbonButtonAction(b, a);
        // The ribbon's caption of the button is shorter than the action's; an action change would
        // give the button the action's text again.
        b->setProperty("cvCaption", spec.button.isEmpty() ? a->text() : spec.button);
        b->setText(b->property("cvCaption").toString());
        // The handler reads the property when the signal arrives, not when the connection is made,
        // so a caption that layoutRibbon later stores for another language is used without
        // reconnecting. The button is the context object, so the connection ends with it.
        connect(a, &QAction::changed, b, [b] { b->setText(b->property("cvCaption").toString()); });
        bar->addButton(b);
        m_buttons.insert(spec.name, b);
    }
    // The product list button drops down the product tools; the button itself opens the list.
    Termekpopup = new QMenu(this);
    Termekpopup->setObjectName(kProductPopup);
    QAction* listItem = Termekpopup->addAction(QStringLiteral("Terméklista"));
    listItem->setObjectName(QStringLiteral("TermekMenuItem"));
    DeclareTextKind(listItem, TextKind::Caption);
    // This is a separate item with a caption of its own, but it triggers the real action, so the
    // product list opens by the same route as from the ribbon button.
    connect(listItem, &QAction::triggered, m_actions.value(QStringLiteral("AruMeghiv")), &QAction::trigger);
    Termekpopup->setDefaultAction(listItem);
    for (const ActionSpec& spec : MainActionTable())
        if (spec.page == kProductPopup)
            Termekpopup->addAction(m_actions.value(spec.name));
    if (RibbonButton* products = m_buttons.value(QStringLiteral("AruMeghiv"))) {
        products->setMenu(Termekpopup);
        products->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The letters passed here are the template kinds that RebuildTemplateMenus and openTemplate
    // compare with; a new kind must be added in all three places.
    ArajanlatNyomtSablon = addTemplateButton(QStringLiteral("advtbArajanlat"),
                                             QStringLiteral("ArajanlatNyomtSablon"), QStringLiteral("J"));
    VisszaigazolasNyomtSablon =
        addTemplateButton(QStringLiteral("advtbVevoiMegrendeles"),
                          QStringLiteral("VisszaigazolasNyomtSablon"), QStringLiteral("R"));
    MegrendelesNyomtSablon = addTemplateButton(QStringLiteral("advtbSzallitoiMegrendeles"),
                                               QStringLiteral("MegrendelesNyomtSablon"), QStringLiteral("M"));
    SzerzodesNyomtatsiSablonok = addTemplateButton(
        QStringLiteral("advtbSzerzodes"), QStringLiteral("SzerzodesNyomtatsiSablonok"), QStringLiteral("C"));
    MegkeresesNyomtatsiSablonok =
        addTemplateButton(QStringLiteral("advtbMegkereses"), QStringLiteral("MegkeresesNyomtatsiSablonok"),
                          QStringLiteral("F"));
    LocalizeRibbonPages(AdvToolBarPager1, -1);
}

void TMainForm::createApplicationMenu() {
    MainButton = new QToolButton(this);
    MainButton->setObjectName(QStringLiteral("MainButton"));
    MainButton->setText(QStringLiteral("☰"));
    MainButton->setAutoRaise(true);
    AdvPreviewMenu1 = new QMenu(MainButton);
    AdvPreviewMenu1->setObjectName(kAppMenu);
    for (const ActionSpec& spec : MainActionTable()) {
        if (spec.page != kAppMenu)
            continue;
        QAction* a = m_actions.value(spec.name);
        // Group rows have no command and become headings. The suffix "Section" in the object name
        // is what LocalizeAppMenu searches for, so the two must change together.
        if (spec.kind == ActionKind::Group)
            AdvPreviewMenu1->addSection(a->text())->setObjectName(spec.name + QStringLiteral("Section"));
        else
            AdvPreviewMenu1->addAction(a);
    }
    AdvPreviewMenu1->addSeparator();
    QAction* about = AdvPreviewMenu1->addAction(QStringLiteral("Névjegy"));
    about->setObjectName(QStringLiteral("AdvPreviewMenu1Buttons1"));
    // The window's about function is still empty until FormCreate sets it, so a click before that
    // has no effect.
    connect(about, &QAction::triggered, this, [this] {
        if (aboutBox)
            aboutBox();
    });
    QAction* quit = AdvPreviewMenu1->addAction(QStringLiteral("Kilépés"));
    quit->setObjectName(QStringLiteral("AdvPreviewMenu1Buttons0"));
    connect(quit, &QAction::triggered, this, [this] {
        // Events still pending are worked off before close() starts the shutdown's questions.
        QCoreApplication::processEvents();
        close();
    });
    connect(MainButton, &QToolButton::clicked, this, &TMainForm::MainButtonClick);
    AdvToolBarPager1->setCornerWidget(MainButton, Qt::TopLeftCorner);

    // The quick "new document" menu of the quick-access button: its items call the handlers
    // directly, so such a use is not counted.
    AdvToolBarMenuButton1 = new QToolButton(this);
    AdvToolBarMenuButton1->setObjectName(QStringLiteral("AdvToolBarMenuButton1"));
    AdvToolBarMenuButton1->setText(QStringLiteral("Új"));
    DeclareTextKind(AdvToolBarMenuButton1, TextKind::Caption);
    AdvToolBarMenuButton1->setAutoRaise(true);
    BackGroundPopup = new QMenu(AdvToolBarMenuButton1);
    BackGroundPopup->setObjectName(QStringLiteral("BackGroundPopup"));
    // An empty name in the list stands for a separator. Every other name must belong to the action
    // table, because its caption is read from the action without a test.
    for (const QString& name : QuickNewMenuActions()) {
        if (name.isEmpty()) {
            BackGroundPopup->addSeparator();
            continue;
        }
        QAction* a = m_actions.value(name);
        QAction* item = BackGroundPopup->addAction(a->text());
        item->setObjectName(QStringLiteral("Quick") + name);
        DeclareTextKind(item, TextKind::Caption);
        // The item passes itself as the sender instead of the action, which is how the dispatcher
        // can tell this use from a click on the action itself.
        connect(item, &QAction::triggered, this, [this, name, item] { Execute(name, item); });
    }
    AdvToolBarMenuButton1->setMenu(BackGroundPopup);
    AdvToolBarMenuButton1->setPopupMode(QToolButton::InstantPopup);
    AdvToolBarPager1->setCornerWidget(AdvToolBarMenuButton1, Qt::TopRightCorner);
}

void TMainForm::createWelcomeTab() {
    UdvozloTabsheet = new QWidget(PageControl1);
    // The quick buttons follow the welcome tab's own width, which its layout sets after the window's.
    UdvozloTabsheet->installEventFilter(this);
    UdvozloTabsheet->setObjectName(QStringLiteral("UdvozloTabsheet"));
    DeclareTextKind(UdvozloTabsheet, TextKind::Caption);
    // The pop-up menu of the background opens the settings window on the list colours.
    UdvozloTabsheet->setContextMenuPolicy(Qt::ActionsContextMenu);
    UdvozloTabsheet->addAction(m_actions.value(QStringLiteral("ActHatterkepSzinek")));
    // The welcome tab is added first and so has index 0; relocalizeListTabs relies on this and
    // starts at 1.
    PageControl1->addTab(UdvozloTabsheet, QStringLiteral("Kezdőképernyő"));
    lbLeggyakoribb = new QLabel(
        QStringLiteral(
            "Az alábbi gombok segítségével  az Ön által leggyakrabban használt funkciókat érheti el."),
        UdvozloTabsheet);
    lbLeggyakoribb->setObjectName(QStringLiteral("Label1"));
    DeclareTextKind(lbLeggyakoribb, TextKind::Caption);
    // The eight buttons are made once and stay hidden. BuildQuickButtons later notes an action
    // name on each and ApplyQuickButtons shows those that have an action, so the objects never
    // change, only what they carry.
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(UdvozloTabsheet);
        b->setObjectName(QStringLiteral("QuickButton%1").arg(i + 1));
        b->setFixedSize(110, 110);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->hide();
        QuickButton[i] = b;
    }
    lbInfo1 = new QLabel(UdvozloTabsheet);
    lbInfo1->setObjectName(QStringLiteral("lbInfo1"));
    lbInfo1->hide();
    // SetModuleInfo wraps its text in a link with an empty anchor; the click on it arrives here
    // and opens the list of modules that did not load, once FormCreate has set the function.
    connect(lbInfo1, &QLabel::linkActivated, this, [this] {
        if (showModuleErrors)
            showModuleErrors();
    });
    layoutQuickButtons();
}

void TMainForm::createStatusBar() {
    MainStatusBar = new QStatusBar(this);
    MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
    setStatusBar(MainStatusBar);
    for (int i = 0; i < 4; ++i) {
        m_statusPanels[i] = new QLabel(MainStatusBar);
        m_statusPanels[i]->setObjectName(QStringLiteral("MainStatusBarPanel%1").arg(i));
        // Panel 0 is given at least 260 pixels, the others 160. Only the last one has a stretch
        // factor, so it takes the remaining width.
        m_statusPanels[i]->setMinimumWidth(i == 0 ? 260 : 160);
        MainStatusBar->addWidget(m_statusPanels[i], i == 3 ? 1 : 0);
    }
}

void TMainForm::SetStatusText(int panel, const QString& text) {
    // A panel number outside 0 to 3 is ignored here, and StatusText answers it with an empty text.
    if (panel >= 0 && panel < 4)
        m_statusPanels[panel]->setText(text);
}

QString TMainForm::StatusText(int panel) const {
    return panel >= 0 && panel < 4 ? m_statusPanels[panel]->text() : QString();
}

void TMainForm::ShowWelcomeStatus() {
    // The product's one name, as the start of the session writes it.
    SetStatusText(0, build::ProductName());
    SetStatusText(1, TMainFormStartup::VersionPanelText(TMainFormStartup::ReleaseLabel(),
                                                        m_session.fileVersion.isEmpty()
                                                            ? build::Version().toString()
                                                            : m_session.fileVersion));
}

// The text is escaped before it goes into the link, so a "<" or "&" in it shows as itself instead
// of being read as markup. An empty text hides the label, and ApplyLanguage takes a label that is
// not hidden as the sign that the note must be written again.
void TMainForm::SetModuleInfo(const QString& text) {
    lbInfo1->setText(text.isEmpty() ? QString()
                                    : QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
    lbInfo1->setVisible(!text.isEmpty());
    layoutQuickButtons();
}

// ---- actions -------------------------------------------------------------------------------------

ActionOutcome TMainForm::Execute(const QString& actionName, QObject* sender) {
    // An unknown name is answered with NotAvailable and nothing is run. The sender is the caller's
    // choice and may be a menu item or a window; Trigger always passes the action itself, as a
    // click would.
    const ActionSpec* spec = FindMainAction(actionName);
    if (!spec)
        return ActionOutcome::NotAvailable;
    return m_dispatcher->execute(*spec, m_actions.value(actionName), sender);
}

ActionOutcome TMainForm::Trigger(const QString& actionName) {
    QAction* a = m_actions.value(actionName);
    const ActionSpec* spec = FindMainAction(actionName);
    if (!a || !spec)
        return ActionOutcome::NotAvailable;
    return m_dispatcher->execute(*spec, a, a);
}

// The use is counted before the table is built again, so an action that has just overtaken another
// appears on the welcome tab at once.
void TMainForm::NoteActionUse(QAction* action) {
    QuickButtons::NoteUse(action->objectName());
    BuildQuickButtons();
    ApplyQuickButtons();
}

IListTabHost& TMainForm::TabHost() {
    return *m_tabHost;
}

bool TMainForm::IsAdministrator() const {
    // The administrator logs in under the name the installation's default language gives him, so
    // switching the interface to another language keeps him the administrator.
    if (m_session.userName.isEmpty())
        return false;
    if (!m_session.adminLoginName.isEmpty())
        return m_session.isAdministrator();
    // Used only while the session does not yet know the administrator's login name. The login
    // library gives the name for the default language, and without the library the Hungarian name
    // stands in. Case does not matter: "RENDSZERGAZDA" is accepted for "Rendszergazda".
    const QString admin =
        m_gatekeeper.GetRendszergazdaLoginNev
            ? QString::fromUtf8(m_gatekeeper.GetRendszergazdaLoginNev(utf8(BaseLanguage()).constData()))
            : QStringLiteral("Rendszergazda");
    return m_session.userName.toLower() == admin.toLower();
}

bool TMainForm::HasRight(const QString& rightName) {
    // When a check function is set it decides alone, and the login library is not asked.
    if (m_rightCheck)
        return m_rightCheck(rightName);
    if (!m_gatekeeper.VanEngedely)
        return false; // without the login library nothing is granted
    GkGuid id;
    const QByteArray bytes = m_session.sessionUser.toRfc4122();
    // toRfc4122 delivers the 16 bytes of the identifier in the order of the standard, most
    // significant first. The library must expect that order, and the byte field must not be longer
    // than 16, since its size decides how much is copied.
    std::memcpy(id.bytes, bytes.constData(), sizeof id.bytes);
    return m_gatekeeper.VanEngedely(reinterpret_cast<GkConnection*>(&m_dm.ADOConnection1), &id,
                                    utf8(rightName).constData()) != 0;
}

// A busy main window takes no input, but the windows it owns (the editor that made it busy, the
// receipt a docked list opened, their dialogs) stay usable: disabling a widget disables its child
// windows too, so they are enabled again now and whenever one is shown while the flag stands.
void TMainForm::SetBusy(bool busy) {
    m_busy = busy;
    setEnabled(!busy);
    if (!busy) {
        // The flag is not a counter: one SetBusy(false) ends the state, however many calls with
        // true came before it. Only the filter on the application is removed; the one on the
        // welcome tab, which follows its size, stays.
        qApp->removeEventFilter(this);
        return;
    }
    // Disabling the main window has just disabled its child windows as well, so those already
    // there are enabled here. The filter installed afterwards does the same for windows shown
    // later.
    for (QWidget* w : findChildren<QWidget*>())
        keepOwnedWindowEnabled(w);
    qApp->installEventFilter(this);
}

void TMainForm::keepOwnedWindowEnabled(QWidget* w) {
    // Leaves out plain controls, the main window itself, windows already enabled and windows that
    // were disabled on their own account, which Qt marks with WA_ForceDisabled. Without that last
    // test a dialog that had locked itself would be opened to input again.
    if (!w || !w->isWindow() || w == this || w->isEnabled() || w->testAttribute(Qt::WA_ForceDisabled))
        return;
    // Walks up the chain of parents, so a dialog of a dialog counts as owned too. A window that
    // does not lead back to this one is not touched.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == this) {
            w->setEnabled(true);
            return;
        }
}

void TMainForm::LogEvent(quintptr window, int eventId, const QString& documentNumber, const QString& remark,
                         int kind) {
    // Without the journal module, or before FormCreate has set the function, the event is dropped
    // silently; callers need no test of their own.
    if (m_journalAvailable && m_journal)
        m_journal(window, eventId, documentNumber, remark, kind);
}

void TMainForm::SetBaseCurrency(const QString& code) {
    // Keeps at most three characters: "EURO" becomes "EUR", and a shorter code stays as it is.
    m_baseCurrency = code.left(3);
}

int TMainForm::ReadExchangeRatePrecision() {
    bool ok = false;
    const int n = ReadCompanySetting(QStringLiteral("Arfolyam pontossag"), QStringLiteral("4")).toInt(&ok);
    // A missing setting and a text that is not a whole number both give 4 decimals; "6" gives 6.
    // The value is also kept in the member for later readers.
    m_exchangeRatePrecision = ok ? n : 4;
    return m_exchangeRatePrecision;
}

void TMainForm::ReadPettyCashFlags() {
    // The two defaults differ: a company without these settings is not linked to the petty cash,
    // while the manual mode counts as on.
    m_pettyCashLinked = FlagTextToBool(
        ReadCompanySetting(QStringLiteral("HaziKapcsolat(Van kapcsolat)"), QStringLiteral("0")));
    m_pettyCashManual = FlagTextToBool(
        ReadCompanySetting(QStringLiteral("HaziKapcsolat(Kezi kapcsolat)"), QStringLiteral("1")));
}

// The register link is the program's own: the machine setting chosen in the settings window (a
// simulated register or one on a serial port) stands where a registered driver control did.
bool TMainForm::IsCashRegisterDriverRegistered() const {
    return ReadCashRegisterLinkKind() != CashRegisterLinkKind::None;
}

bool TMainForm::stockTransferAllowed() {
    const int warehouses =
        m_dm.ADOConnection1
            .scalar(
                QStringLiteral("SELECT count(*) FROM (SELECT * FROM RAKTAR WHERE AKTIV = 0 ORDER BY KOD) r"))
            .toInt();
    // A transfer needs a source and a target. The count is taken from the database at each call,
    // so a second warehouse just added is enough at once, and with fewer the user is told why
    // before false is returned.
    if (warehouses >= 2)
        return true;
    ShowWarning(Msg::MSG_FUNKCOHOZ_LEGALABB_KET_RAKTAR_KELL);
    return false;
}

// Goes through all child objects, not only the actions, because any object given as a sender may
// carry the tab's handle. The isValid test matters for a handle of 0: tagOf gives 0 for objects
// without the property too, and each of them would otherwise receive one.
void TMainForm::untieOpeners(quintptr tabHandle) {
    for (QObject* o : findChildren<QObject*>())
        if (tagOf(o) == tabHandle && o->property("Tag").isValid())
            o->setProperty("Tag", QVariant::fromValue<quintptr>(0));
}

void TMainForm::relocalizeListTabs() {
    // Each open list is shown again, so that its own show handling translates it, titles its columns
    // and runs its query in the new language; its tab takes the caption of the action that opened it
    // and the list tools are built again from its menus.
    for (int i = 1; i < PageControl1->count(); ++i) {
        if (!PageControl1->isTabVisible(i))
            continue;
        QWidget* tab = PageControl1->widget(i);
        QWidget* form = m_tabHost->DockedForm(tab);
        if (!form)
            continue;
        // The form's own title serves when no action is tied to the tab any more.
        QString caption = form->windowTitle();
        for (QAction* a : std::as_const(m_actions))
            if (tagOf(a) == WindowHandle(tab))
                caption = a->text();
        PageControl1->setTabText(i, caption);
        // Only a form that is still a child of its tab is hidden and shown again; one that has
        // been taken out of the tab is left as it is, though the tab still gets its caption.
        if (form->parentWidget() == tab) {
            form->hide();
            form->show();
        }
    }
    // Calling the tab-change handler for the current list has the list tools built again from the
    // translated menus. The welcome tab, index 0, has none.
    const int current = PageControl1->currentIndex();
    if (current > 0)
        m_tabHost->PageControl1Change(current);
}

// The reverse use of the tie: the actions whose Tag is this tab's handle are executed again, each
// as its own sender, so they take the same route as when they opened the tab.
void TMainForm::rerunTabActions(quintptr tabHandle) {
    for (QAction* a : std::as_const(m_actions))
        if (tagOf(a) == tabHandle)
            Execute(a->objectName(), a);
}

void TMainForm::showListTools(QWidget* form) {
    const int index = AdvToolBarPager1->indexOf(advPageListaEszkozok);
    if (form) {
        BuildFormRibbonPage(advPageListaEszkozok, form);
        AdvToolBarPager1->setTabVisible(index, true);
        AdvToolBarPager1->setCurrentIndex(index);
        return;
    }
    // The pager is moved to its first page before the tab is hidden. Hidden while current, it
    // would leave the choice of the next page to the pager.
    if (AdvToolBarPager1->currentIndex() == index)
        AdvToolBarPager1->setCurrentIndex(0);
    AdvToolBarPager1->setTabVisible(index, false);
    // No list shown: its buttons go, so none is left behind in an old language.
    advPageListaEszkozok->clear();
}

void TMainForm::openTemplate(const QString& kind, int number) {
    // The right to make templates is needed for a new one; an existing template opens without it.
    if (number <= 0 && !HasRight(QStringLiteral("BEALLITAS_CEGFUGGO"))) {
        ShowNoRightMessage();
        return;
    }
    // Contracts (C) and inquiries (F) have targets of their own; the remaining kinds J, R and M
    // share one, which learns the kind from the "TemplateKind" property set below.
    const QString handler = kind == QLatin1String("C")   ? QStringLiteral("SzerzodesSablonClick")
                            : kind == QLatin1String("F") ? QStringLiteral("MegkeresesSablonClick")
                                                         : QStringLiteral("UjArajanlatSablonClick");
    const ActionTarget* target = ActionTargets().target(handler);
    if (!target || !target->run) {
        ShowInformation(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(
            kind == QLatin1String("C") || kind == QLatin1String("F") ? QStringLiteral("TfrmCRMNyomtSablon")
                                                                     : QStringLiteral("TFormAjanlatSablon")));
        return;
    }
    // A short-lived sender that carries the template's number and kind as properties. It lives on
    // the stack, so the target must read it during the call and must not keep the pointer.
    QObject carrier;
    carrier.setProperty("Tag", number);
    carrier.setProperty("TemplateKind", kind);
    ActionUse use;
    use.sender = &carrier;
    target->run(use);
    // The user may have added, renamed or deleted a template. After C or F only that kind's menu
    // is built again; after J, R or M all three are, because they share one target.
    RebuildTemplateMenus(kind == QLatin1String("C") || kind == QLatin1String("F") ? kind
                                                                                  : QStringLiteral("JRM"));
}

// The actions whose work is the main window's own (or the login library's) get their targets here.
void TMainForm::runInitialDataWizard() {
    // The wizard runs to its end first, then the language settings are read again, so a default
    // language chosen in it takes effect at once.
    RunInitialDataWizard(m_dm, this);
    ApplyLanguage();
}

namespace {

// The CRM data sheet's reminder rows: viewing one shows its letter in the print preview.
class PaymentReminderActions : public IDocumentKindHandler {
public:
    // Viewing is the one action offered for reminder rows, and Run refuses the others by returning
    // false.
    bool Offers(DocumentAction action) const override { return action == DocumentAction::View; }
    // The row's code is passed on as the number of the reminder. A view is reported as done even
    // when no main window services are set, in which case nothing is printed.
    bool Run(DocumentAction action, const DocumentRow& row, const DocumentActionContext& context) override {
        if (action != DocumentAction::View)
            return false;
        if (IMainWindowServices* services = MainWindowServices())
            services->PrintDunning(context.owner, row.code);
        return true;
    }
};

} // namespace

void TMainForm::registerOwnTargets() {
    DocumentActions().Register(DocumentKind::PaymentReminder, std::make_shared<PaymentReminderActions>());
    ActionTargetRegistry& targets = ActionTargets();
    // Registers a target and notes its name in m_ownTargets. The commands capture this window, so
    // a target registered past this helper would not be removed by the destructor and would be
    // left pointing to a window that is gone.
    auto command = [this, &targets](const QString& name, std::function<void(const ActionUse&)> run) {
        ActionTarget t;
        t.run = std::move(run);
        targets.registerTarget(name, std::move(t));
        m_ownTargets << name;
    };
    // The commands look up m_startup and the module when they run, not now: at registration
    // neither exists yet. A command whose module is missing then simply does nothing.
    command(QStringLiteral("actOsszesDBFrissitese"), [this](const ActionUse&) {
        if (m_startup)
            m_startup->Upgrade().Company.RunAllDatabasesUpgrade();
    });
    command(QStringLiteral("NaplozasAblakAction"), [this](const ActionUse&) {
        if (INaplozas* journal = m_startup ? m_startup->Journal() : nullptr)
            journal->NaplozasAblak(this, m_session.companyName, QString::number(m_session.year));
    });
    command(QStringLiteral("actDunningLista"), [this](const ActionUse&) {
        if (IDunningClass* dunning = m_startup ? m_startup->Dunning() : nullptr)
            dunning->ListaAblak(this);
    });
    command(QStringLiteral("actDunningBeallitAblak"), [this](const ActionUse&) {
        if (IDunningClass* dunning = m_startup ? m_startup->Dunning() : nullptr)
            dunning->BeallitAblak(this);
    });
    command(QStringLiteral("ActFeladas"), [this](const ActionUse&) { runLedgerPosting(); });
    command(QStringLiteral("ActFeladottTetelek"), [this](const ActionUse&) { runPostedItems(); });
    command(QStringLiteral("actIntegraciosModulFuttat"),
            [](const ActionUse&) { ExternalPrograms::StartIntegrationProgram(); });
    command(QStringLiteral("ActSheetload"), [](const ActionUse&) { ExternalPrograms::StartSheetload(); });
    command(QStringLiteral("actCegvaltas"), [this](const ActionUse&) {
        if (companyChange)
            companyChange();
    });
    command(QStringLiteral("ActAdatbiztonsagibeallitasok"),
            [this](const ActionUse&) { callSecuritySettings(); });
    command(QStringLiteral("actJelszomegvaltoztatasa"), [this](const ActionUse&) { callPasswordChange(); });
    // The service menu: Ctrl+Alt+S, and for the administrator also its item under "Adatbiztonság";
    // the initial data wizard, after which the language is applied.
    const auto serviceMenu = [this](const ActionUse&) {
        TFSzerviz menu(this);
        modalRunner().runModal(menu);
    };
    command(QStringLiteral("TFSzerviz"), serviceMenu);
    command(QStringLiteral("actSzervizmenu"), serviceMenu);
    command(QStringLiteral("Actinduloadatok"), [this](const ActionUse&) { runInitialDataWizard(); });
}

// The posting wizard of the ledger-posting module, for the open company and year: the module opens
// its own connection from the company connection's text.
void TMainForm::runLedgerPosting() {
    IFeladWizard* wizard =
        m_startup ? m_startup->Modules().Get<IFeladWizard>(ModuleId::LedgerWizard) : nullptr;
    // Three conditions must hold: the module is loaded, the ledger link is active and a company is
    // open. Otherwise the command ends without a message.
    if (!wizard || !m_ledgerLinkActive || !m_dm.ADOConnection1.isOpen())
        return;
    // User, company, year and language are handed over before each showing, because any of them
    // may have changed since the last one. They must be set before Show, which receives only the
    // connection text and the owner.
    wizard->SetPrgID(build::ProgramIdentifier());
    wizard->SetPrgVer(build::Version().toString());
    wizard->SetFelhasznalo(m_session.userName);
    wizard->SetFelhasznaloId(m_session.sessionUser);
    wizard->SetCegnev(m_session.companyName);
    wizard->SetEv(QString::number(m_session.year));
    wizard->SetProgramLanguage(CurrentLanguage());
    try {
        wizard->Show(m_dm.ADOConnection1.connectionString(), this);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
}

IFeladottTelelek* TMainForm::postedItemsViewer() const {
    IFeladottTelelek* viewer =
        m_startup ? m_startup->Modules().Get<IFeladottTelelek>(ModuleId::LedgerPosted) : nullptr;
    // A loaded module that reports itself inactive counts as missing. ApplyRibbonState enables the
    // button by the same test, so button and command agree.
    return viewer && viewer->ModulActive() ? viewer : nullptr;
}

// The posted-items viewer of the ledger-posting module, for the open company and year.
void TMainForm::runPostedItems() {
    IFeladottTelelek* viewer = postedItemsViewer();
    if (!viewer || !m_ledgerLinkActive || !m_dm.ADOConnection1.isOpen())
        return;
    viewer->SetProgramLanguage(CurrentLanguage());
    try {
        viewer->Show(m_dm.ADOConnection1.connectionString(), false, this);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
}

bool TMainForm::LedgerPostedItem(const QString& altipus, const QString& number, int sorszam, int& serial,
                                 QDateTime& date) {
    // -1 means "not posted". It is set before the early return, so the caller gets a defined
    // serial also without the module; the date is not touched in that case and may be used only
    // when the result is true.
    serial = -1;
    IFeladWizard* wizard =
        m_startup ? m_startup->Modules().Get<IFeladWizard>(ModuleId::LedgerWizard) : nullptr;
    if (!wizard || !m_ledgerLinkActive || !m_dm.ADOConnection1.isOpen())
        return false;
    wizard->TetelFeladva(m_dm.ADOConnection1.connectionString(), altipus, number, sorszam, serial, date);
    return serial != -1;
}

void TMainForm::callSecuritySettings() {
    if (!m_gatekeeper.BeallitasokAblakLanDefLanEx)
        return;
    const int activeTab = PageControl1->currentIndex();
    // The company connection is closed while the login library's window is open, and it is made
    // again below from the session's possibly changed password.
    m_dm.SetCompanyConnected(false);
    char password[GK_TEXT_BUFFER_SIZE] = {};
    const QByteArray current = utf8(m_session.password);
    // Copies at most one byte less than the buffer holds. As the buffer starts filled with zeros,
    // the text stays terminated even when the password would fill it completely.
    std::memcpy(password, current.constData(), std::min<size_t>(size_t(current.size()), sizeof password - 1));
    m_gatekeeper.BeallitasokAblakLanDefLanEx(
        utf8(m_session.serverName).constData(), utf8(build::DatabasePrefix()).constData(),
        utf8(build::ProgramIdentifier()).constData(), utf8(m_session.userName).constData(),
        utf8(m_session.companyName).constData(), utf8(m_session.companyDatabase).constData(), password,
        utf8(CurrentLanguage()).constData(), utf8(BaseLanguage()).constData(), "_rendszer");
    // The buffer works in both directions: the library received the current password in it and
    // leaves there the one that is valid now.
    m_session.password = QString::fromUtf8(password);
    // The administrator's server login changes with the password.
    if (IsAdministrator())
        m_session.sqlPassword = m_session.password;
    // The buffer is overwritten as soon as its text has been taken over into the session.
    std::memset(password, 0, sizeof password);
    const CompanyConnectionParams p = m_dm.GetConnectionParams();
    // The connection is set again with its former server, database and user. The session's server
    // password replaces the old one only when there is one; an empty one would otherwise wipe out
    // the parameter in use.
    m_dm.SetCompanyConnection(p.server, p.database, p.sqlUserName,
                              m_session.sqlPassword.isEmpty() ? p.sqlPassword : m_session.sqlPassword,
                              p.programIdentifier);
    m_dm.SetCompanyConnected(true);
    PageControl1->setCurrentIndex(activeTab);
}

void TMainForm::callPasswordChange() {
    // The texts are kept in locals because both library calls below take pointers into them.
    const QByteArray server = utf8(m_session.serverName), prefix = utf8(build::DatabasePrefix()),
                     program = utf8(build::ProgramIdentifier()), user = utf8(m_session.userName),
                     language = utf8(CurrentLanguage()), baseLanguage = utf8(BaseLanguage());
    // The call that hands back the new password is preferred, since OwnPasswordChanged needs that
    // text. Where the library does not export it, the plain window is opened if there is one.
    if (!m_gatekeeper.JelszoValtoztatasAblakUjJelszoval) {
        if (m_gatekeeper.JelszoValtoztatasAblakLanDefLanEx)
            m_gatekeeper.JelszoValtoztatasAblakLanDefLanEx(
                server.constData(), prefix.constData(), program.constData(), user.constData(),
                language.constData(), baseLanguage.constData(), "_rendszer");
        return;
    }
    char changed[GK_TEXT_BUFFER_SIZE] = {};
    // A non-zero answer means that the password was changed; only then does the buffer hold a new
    // one. It is cleared in either case.
    if (m_gatekeeper.JelszoValtoztatasAblakUjJelszoval(
            server.constData(), prefix.constData(), program.constData(), user.constData(),
            language.constData(), baseLanguage.constData(), "_rendszer", changed))
        OwnPasswordChanged(QString::fromUtf8(changed));
    std::memset(changed, 0, sizeof changed);
}

void TMainForm::OwnPasswordChanged(const QString& password) {
    m_session.password = password;
    // The administrator works under his own server login, whose password changed with his: the
    // session goes on with it (a new company connection, the all-databases upgrade, the event-log
    // viewer). Everybody else works under the shared login, which did not change.
    if (!IsAdministrator())
        return;
    m_session.sqlPassword = password;
    m_dm.ChangeSessionPassword(password);
    // Comes after both session fields have been set, so the modules receive the new password and
    // not the old one.
    if (m_startup)
        m_startup->Modules().NotifyLogin(m_session);
}

// ---- payment reminders ----------------------------------------------------------------------------

QString TMainForm::CreateDunningInputTable() {
    IDunningClass* dunning = m_startup ? m_startup->Dunning() : nullptr;
    // An empty name tells the caller that the module is missing and no input table was made.
    return dunning ? dunning->TempTablaLetrehoz() : QString();
}

// Without an owner the main window stands in, so the module's window always has a parent; the
// other reminder calls do the same. Without the module nothing happens.
void TMainForm::OpenDunningIssue(QWidget* owner, const QString& inputTable) {
    if (IDunningClass* dunning = m_startup ? m_startup->Dunning() : nullptr)
        dunning->KiallitAblak(owner ? owner : this, inputTable);
}

void TMainForm::InvalidateDunning(QWidget* owner, const QString& invoiceNumber) {
    if (IDunningClass* dunning = m_startup ? m_startup->Dunning() : nullptr)
        dunning->Ervenytelenit(owner ? owner : this, invoiceNumber);
}

INyomtatvanyClass* TMainForm::FormPrint() {
    // Null before FormCreate, so callers must test the pointer; the two other module getters,
    // UtanvetKitolto and CashlinkModule, behave alike.
    return m_startup ? m_startup->FormPrint() : nullptr;
}

IUtanvetKitoltoClass* TMainForm::UtanvetKitolto() {
    return m_startup ? m_startup->CashOnDelivery() : nullptr;
}

void TMainForm::PrintDunning(QWidget* owner, int reminderNumber) {
    if (IDunningClass* dunning = m_startup ? m_startup->Dunning() : nullptr)
        dunning->Nyomtatas(owner ? owner : this, reminderNumber);
}

IOnlinekapcsolatClass* TMainForm::CashlinkModule() {
    return m_startup ? m_startup->Cashlink() : nullptr;
}

// ---- ribbon state --------------------------------------------------------------------------------

void TMainForm::ApplyRibbonState() {
    // Works out the state of every action anew: first from the action table and the registered
    // targets, then from the modules, the cash register and the rights, and last the ribbon is
    // laid out to match. Because nothing is carried over from the previous call, it may run after
    // any change of login, company, settings or language.
    const bool admin = IsAdministrator();
    const bool cashRegister = IsCashRegisterDriverRegistered();
    const bool hungarian = build::IsHungarianBuild();
    for (const ActionSpec& spec : MainActionTable()) {
        QAction* a = m_actions.value(spec.name);
        bool enabled = true;
        QString hint;
        // Group rows are headings and need no target. Any other action without one stays visible
        // but disabled, with the reason as its tool tip.
        if (spec.kind != ActionKind::Group && !ActionTargets().hasTarget(spec.name)) {
            enabled = false;
            hint = ActionDispatcher::UnavailableReason(spec);
        }
        bool visible = !spec.has(ActionFlag::AlwaysHidden);
        if (spec.has(ActionFlag::AdminOnly) && !admin)
            visible = false;
        if (spec.has(ActionFlag::HungarianOnly) && !hungarian)
            visible = false;
        a->setEnabled(enabled);
        a->setToolTip(hint);
        a->setVisible(visible);
    }
    // Only takes away: an available module does not enable anything, and an action already
    // disabled keeps the reason it was given above. It must therefore run after the loop.
    auto setModule = [this](const QString& name, bool available, const QString& module) {
        QAction* a = m_actions.value(name);
        if (!available && a->isEnabled()) {
            a->setEnabled(false);
            a->setToolTip(Msg::MSG_MODUL_NEM_ELERHETO.format(module));
        }
    };
    setModule(QStringLiteral("NaplozasAblakAction"), m_journalAvailable,
              Text(QStringLiteral("msgHibaEsemenynaploModul")));
    setModule(QStringLiteral("ActFeladas"), m_ledgerLinkActive, Msg::rsLedgerpostid.text());
    setModule(QStringLiteral("ActFeladottTetelek"), m_ledgerLinkActive && postedItemsViewer(),
              Msg::rsLedgerpostid.text());
    setModule(QStringLiteral("actDunningLista"), m_dunningAvailable,
              Text(QStringLiteral("msgHibaDunningModul")));
    setModule(QStringLiteral("actDunningBeallitAblak"), m_dunningAvailable,
              Text(QStringLiteral("msgHibaDunningModul")));
    m_actions.value(QStringLiteral("PenztargepMeghiv"))->setVisible(cashRegister);
    m_actions.value(QStringLiteral("PenztargepLekerd"))->setVisible(cashRegister);
    // The order of the conditions matters: the right is asked only when a register is chosen and a
    // user is logged in.
    m_actions.value(QStringLiteral("PenztargepBeallitMeghiv"))
        ->setVisible(cashRegister && m_session.loggedIn && HasRight(QStringLiteral("BEALLITAS_GEPFUGGO")));
    m_actions.value(QStringLiteral("TermekenkentRendelLEkerd"))
        ->setText(Text(QStringLiteral("msgMiTermekenkentiMegrendEsVisszaig")));
    repairStoredLayouts();
    // The template menus are the company's: while the program starts (up to the end of the main
    // window's creation), once for the company entered, none before it.
    const bool starting = m_session.inStartup || m_inFormCreate;
    // After the start every call rebuilds the menus. During it, no entered company means no
    // rebuild; with companyEntries at 1 the first call that finds another number in
    // m_templateMenusEntry rebuilds and stores 1, and the following calls skip the query until the
    // next entry.
    if (m_dm.ADOConnection1.isOpen() &&
        (!starting || (m_session.companyEntries > 0 && m_templateMenusEntry != m_session.companyEntries))) {
        try {
            // Noted before the rebuild, so that a company whose template table cannot be read is
            // not queried again and again during the start.
            m_templateMenusEntry = m_session.companyEntries;
            RebuildTemplateMenus(QStringLiteral("JRMFC"));
        } catch (const ECorvantis&) {
            // A company without the template table keeps empty menus.
        }
    }
    // Must come last, since the buttons, bars and pages take their visibility from the actions set
    // above.
    layoutRibbon();
}

void TMainForm::layoutRibbon() {
    for (const ActionSpec& spec : MainActionTable())
        if (RibbonButton* b = m_buttons.value(spec.name)) {
            QAction* a = m_actions.value(spec.name);
            AssignRibbonButtonAction(b, a);
            // The button's own row in the current language, else its designed caption.
            QString row;
            try {
                if (m_dm.RendszerConnection.isOpen())
                    row = GetNameText(kFormName, b->objectName());
            } catch (const ECorvantis&) {
                // Without its row the button keeps the caption it has.
            }
            // An empty row changes nothing, so the caption stored before remains in use. Storing
            // the new one in the property lets the action's change handler restore it as well.
            if (!row.isEmpty())
                b->setProperty("cvCaption", row);
            b->setText(b->property("cvCaption").toString());
            b->setVisible(a->isVisible());
        }
    for (int i = 0; i < AdvToolBarPager1->count(); ++i) {
        RibbonPage* page = AdvToolBarPager1->page(i);
        // The list tools page depends on the active tab, not on rights or modules, so it is left
        // out here.
        if (!page || page == advPageListaEszkozok)
            continue;
        bool anyBar = false;
        for (RibbonToolBar* bar : page->toolBars()) {
            bool anyButton = false;
            // Asks isHidden and not isVisible: the buttons of a page that is not the current one
            // are invisible without being hidden, and with isVisible all other pages would vanish.
            // A bar without a shown button is hidden, and a page without a shown bar loses its
            // tab.
            for (RibbonButton* b : bar->buttons())
                anyButton = anyButton || !b->isHidden();
            bar->setVisible(anyButton);
            anyBar = anyBar || anyButton;
        }
        AdvToolBarPager1->setTabVisible(i, anyBar);
    }
    if (m_tabHost->WelcomeActive())
        AdvToolBarPager1->setTabVisible(AdvToolBarPager1->indexOf(advPageListaEszkozok), false);
    // The buttons of the pages not shown now took new captions: their rows are laid out again.
    for (RibbonToolBar* bar : AdvToolBarPager1->findChildren<RibbonToolBar*>())
        InvalidateLayouts(bar->layout());
}

void TMainForm::repairStoredLayouts() {
    const QString key = QStringLiteral("Ablak");
    // A stored value without " kod " is deleted, so the next reader finds no value and falls back
    // on its default. An absent or empty value needs no deletion.
    const QString incoming = ReadRegistryString(key, QStringLiteral("BejovoSzámlalekérd"), QString());
    if (!incoming.isEmpty() && !incoming.contains(QStringLiteral(" kod ")))
        Registry::removeValue(Hive::CurrentUser, RegistrySettingsPath(key),
                              QStringLiteral("BejovoSzámlalekérd"));
    QString perProduct = ReadRegistryString(key, QStringLiteral("BejovoTermékenkéntilekérd"), QString());
    const int at = perProduct.indexOf(QStringLiteral("SzummaArres"));
    if (at >= 0) {
        // The entry goes up to and including its second blank.
        int blanks = 0, end = at;
        // Counts two blanks from the start of the name and stops just behind the second. In "A 50
        // SzummaArres 80 B 60" the part "SzummaArres 80 " goes and "A 50 B 60" is written back.
        // With fewer than two blanks left, the cut runs to the end of the text.
        while (end < perProduct.size() && blanks < 2)
            if (perProduct.at(end++) == QLatin1Char(' '))
                ++blanks;
        perProduct.remove(at, end - at);
        WriteRegistryString(key, QStringLiteral("BejovoTermékenkéntilekérd"), perProduct);
    }
}

void TMainForm::RefreshLedgerColumnActions() {
    // The company setting decides which of the two column windows can be opened: on enables
    // "ActPandorOszlopok", off enables "actFokonyviSzamok". The other one is disabled.
    const bool pandor = ReadCompanySettingBool(QStringLiteral("Feladas pandornek"), QStringLiteral("0"));
    // An action without a target is skipped, so it stays disabled with its reason as
    // ApplyRibbonState left it.
    auto set = [](QAction* a, bool on) {
        if (ActionTargets().hasTarget(a->objectName()))
            a->setEnabled(on);
    };
    set(m_actions.value(QStringLiteral("ActPandorOszlopok")), pandor);
    set(m_actions.value(QStringLiteral("actFokonyviSzamok")), !pandor);
}

// The "Sémák" menus of the template kinds given (J offers, R confirmations, M supplier orders,
// F inquiries, C contracts), from one read of the templates.
void TMainForm::RebuildTemplateMenus(const QString& kinds) {
    // The one table that joins a kind's letter, its menu and the setting naming its default
    // template. The argument is a set of such letters: "JRM" rebuilds the first three menus and
    // leaves the others alone.
    const struct {
        char kind;
        QMenu* menu;
        const char* defaultSetting;
    } all[] = {{'J', ArajanlatNyomtSablon, "Alapertelmezett arajanlat sablon"},
               {'R', VisszaigazolasNyomtSablon, "Alapertelmezett visszaigazolas sablon"},
               {'M', MegrendelesNyomtSablon, "Alapertelmezett megrendeles sablon"},
               {'F', MegkeresesNyomtatsiSablonok, "Alapertelmezett megkereses sablon"},
               {'C', SzerzodesNyomtatsiSablonok, "Alapertelmezett szerzodes sablon"}};
    QList<TemplateMenu> menus;
    QStringList defaults;
    for (const auto& m : all)
        defaults << QString::fromLatin1(m.defaultSetting);
    // The default templates' settings in one statement.
    const CompanySettingsSnapshot settings(defaults);
    for (const auto& m : all) {
        const QString kind(QLatin1Char(m.kind));
        if (kinds.contains(kind))
            menus.append({m.menu, kind, QString::fromLatin1(m.defaultSetting),
                          [this, kind](int n) { openTemplate(kind, n); }});
    }
    TemplateMenus::Rebuild(m_dm.ADOConnection1, menus);
}

// ---- quick buttons -------------------------------------------------------------------------------

void TMainForm::BuildQuickButtons() {
    // Only actions this window really has are accepted for a slot, so a stored name that is not in
    // the action table cannot take up a place.
    const QList<QuickButtonSlot> table =
        QuickButtons::Build([this](const QString& name) { return m_actions.contains(name); });
    // Only the name is stored on the button; ApplyQuickButtons turns it into the action. The two
    // are called in this order, and the table must have at least eight slots.
    for (int i = 0; i < 8; ++i)
        QuickButton[i]->setProperty("cvSlotAction", table[i].action);
}

void TMainForm::ApplyQuickButtons() {
    for (int i = 0; i < 8; ++i) {
        QToolButton* b = QuickButton[i];
        // An empty slot has an empty name, for which the lookup gives null; the button then loses
        // its default action and is hidden.
        QAction* a = m_actions.value(b->property("cvSlotAction").toString());
        b->setDefaultAction(a);
        b->setVisible(a != nullptr);
        if (!a)
            continue;
        // The action sets the caption again in another language; it is broken again after it.
        if (a->property("cvQuickButtonWatched").toBool())
            continue;
        // Marks the action so that it is connected only once, although this method runs after each
        // counted use. The handler searches for the button that holds the action at that moment,
        // because the action may have moved to another slot or lost its place.
        a->setProperty("cvQuickButtonWatched", true);
        connect(a, &QAction::changed, this, [this, a] {
            for (QToolButton* button : QuickButton)
                if (button->defaultAction() == a) {
                    fitQuickButtons();
                    return;
                }
        });
    }
    fitQuickButtons();
}

// The quick buttons share one width: square, or wider where a word of a caption needs it (German
// compounds such as "Lieferantenbestellungen"), so that every word keeps the window's letter; the
// row moves apart to fit them. Each caption is broken again for the width.
void TMainForm::fitQuickButtons() {
    const QFontMetrics fm(font());
    int widest = 0;
    for (QToolButton* b : QuickButton)
        if (QAction* a = b->defaultAction())
            for (QString word : a->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, fm.horizontalAdvance(word.remove(QLatin1Char('&'))));
    // The widest word plus 14 pixels, held between 110 and 190: a word of 60 gives 110, one of 100
    // gives 114 and one of 200 gives 190. The "&" is taken out before measuring, as it marks the
    // shortcut letter and is not drawn.
    const int width = std::clamp(widest + 14, 110, 190);
    for (QToolButton* b : QuickButton) {
        b->setFixedSize(width, 110);
        fitQuickButtonCaption(b);
    }
    layoutQuickButtons();
}

// A quick button's caption is broken into lines at blanks, each as wide as the button allows,
// instead of one line cut at both ends; a word wider than the button takes a smaller letter, down to
// 7 points.
void TMainForm::fitQuickButtonCaption(QToolButton* b) {
    QAction* a = b->defaultAction();
    if (!a)
        return;
    // Leaves 12 pixels for the frame. The common width allows 14 beyond the widest word, so a
    // smaller letter is needed only where the upper limit of 190 cut the width: there 178 pixels
    // remain for the text.
    const int room = b->width() - 12;
    const QStringList words = a->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto plainWidth = [](const QFontMetrics& fm, QString text) {
        return fm.horizontalAdvance(text.remove(QLatin1Char('&')));
    };
    QFont font = this->font();
    for (;;) {
        const QFontMetrics fm(font);
        bool fits = true;
        for (const QString& word : words)
            fits = fits && plainWidth(fm, word) <= room;
        // Ends when each word fits or the font is down to 7 points; otherwise it goes on half a
        // point smaller. A font sized in pixels reports a point size of -1 and so leaves the loop
        // at once, unchanged.
        if (fits || font.pointSizeF() <= 7)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    b->setFont(font);
    const QFontMetrics fm(font);
    QStringList lines;
    // Words are added to the last line as long as it stays within the room, measured with the
    // chosen font; otherwise a new line begins. A word too wide even for the smallest letter gets
    // a line to itself and is not split.
    for (const QString& word : words) {
        if (!lines.isEmpty() && plainWidth(fm, lines.last() + QLatin1Char(' ') + word) <= room)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    const QString wrapped = lines.join(QLatin1Char('\n'));
    // An unchanged caption is not set again, which spares the button a needless update.
    if (b->text() != wrapped)
        b->setText(wrapped);
}

void TMainForm::layoutQuickButtons() {
    // Despite its name this is the middle of the tab less 2 pixels, where the third column begins.
    // With a tab 1180 wide and buttons of 110, it is 588 and the step is 115, so the columns stand
    // at 358, 473, 588 and 703. The second row lies 115 below the first, which is the button's
    // height plus the same gap of 5.
    const int third = UdvozloTabsheet->width() / 2 - 2;
    const int step = QuickButton[0]->width() + 5;
    const int lefts[4] = {third - 2 * step, third - step, third, third + step};
    for (int i = 0; i < 8; ++i)
        QuickButton[i]->move(lefts[i % 4], i < 4 ? 60 : 175);
    lbLeggyakoribb->move(lefts[0], 24);
    lbLeggyakoribb->adjustSize();
    lbInfo1->move(lefts[0], 300);
    lbInfo1->adjustSize();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutQuickButtons();
}

// Serves two filters: the one on the welcome tab, which keeps the quick buttons centred, and the
// one on the application while the window is busy. The event itself is always passed on, so
// neither use holds anything back.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == UdvozloTabsheet && event->type() == QEvent::Resize)
        layoutQuickButtons();
    if (m_busy && event->type() == QEvent::Show && watched->isWidgetType())
        keepOwnedWindowEnabled(static_cast<QWidget*>(watched));
    return QMainWindow::eventFilter(watched, event);
}

// ---- keys, glow, close ---------------------------------------------------------------------------

void TMainForm::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers();
    // The modifiers must match exactly, so Ctrl+Shift+W does not close a tab. On the welcome tab
    // the keys are taken but do nothing, because that tab stays open.
    if ((event->key() == Qt::Key_W && mods == Qt::ControlModifier) ||
        (event->key() == Qt::Key_F4 && mods == Qt::ControlModifier)) {
        if (!m_tabHost->WelcomeActive())
            m_tabHost->Bezrs1Click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_S && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        // Runs the target directly, without the dispatcher, so the key works independently of
        // whether the menu item is visible or enabled.
        if (const ActionTarget* t = ActionTargets().target(QStringLiteral("TFSzerviz")); t && t->run)
            t->run(ActionUse{});
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        // F1 is handed to the form in the active tab; only without one does the main window show
        // its own introductory page.
        if (QWidget* form = m_tabHost->ActiveForm())
            QCoreApplication::sendEvent(form, event);
        else
            ShowHelpPage(QStringLiteral("lapok_bevezeto.htm"));
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::TimerGlowTimer() {
    if (!m_glowing) {
        TimerGlow->stop();
        return;
    }
    // Each tick turns the pressed look over, so the button changes every two seconds. Once the
    // glow has been switched off, the next tick stops the timer instead.
    MainButton->setDown(!MainButton->isDown());
}

void TMainForm::MainButtonClick() {
    // The first click while the button glows ends the glow for good: the registry value keeps it
    // off at later starts, and the cleared flag lets the timer stop itself at its next tick. The
    // button is released first, so it is not left looking pressed.
    if (TimerGlow->isActive()) {
        MainButton->setDown(false);
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Glowing"), QStringLiteral("0"));
        m_glowing = false;
    }
    AdvPreviewMenu1->popup(MainButton->mapToGlobal(QPoint(0, MainButton->height())));
}

// ---- language ------------------------------------------------------------------------------------

void TMainForm::SetBuiltInTexts() {
    m_texts.SetBuiltInTexts(CurrentLanguage());
}

void TMainForm::LoadMainWindowTexts() {
    m_texts.Load(kFormName);
}

void TMainForm::ReadLanguageSettings(QString& defaultLanguage, QString& currentLanguage) {
    const QString previousDefault = BaseLanguage();
    // While the window is created the system's default language is read once: nothing of the start
    // writes it (the initial-data wizard and the settings window come after).
    if (m_inFormCreate && m_creationDefaultLanguage) {
        defaultLanguage = *m_creationDefaultLanguage;
    } else {
        // Only a successful read is remembered for the rest of the creation. When the system
        // settings cannot be read, the default language in force stays, and the next call tries
        // again.
        try {
            defaultLanguage = ReadSystemSetting(QStringLiteral("Alapert_nyelv"), QString());
            if (m_inFormCreate)
                m_creationDefaultLanguage = defaultLanguage;
        } catch (const ECorvantis&) {
            defaultLanguage = previousDefault;
        }
    }
    // A setting that exists but is empty counts as missing, so a default language already in force
    // is never replaced by an empty code.
    if (defaultLanguage.isEmpty())
        defaultLanguage = previousDefault;
    // The current language is the user's own choice in the registry; a user who has not chosen one
    // gets the default language.
    currentLanguage = ReadRegistryString(QStringLiteral("Beállítások\\Nyelv"),
                                         QStringLiteral("Aktuális nyelv"), defaultLanguage);
}

void TMainForm::LocalizeAppMenu() {
    // Pairs the object names given in createApplicationMenu with text keys. These items were not
    // declared for translation there, so a new heading or button in that menu needs a row here to
    // change with the language.
    const QList<QPair<QString, QString>> items = {
        {QStringLiteral("AdvPreviewMenu1Buttons1"), QStringLiteral("msgMainNevjegy")},
        {QStringLiteral("AdvPreviewMenu1Buttons0"), QStringLiteral("msgMainKilepes")},
        {QStringLiteral("ActBeallitFoSection"), QStringLiteral("msgMainBeallit")},
        {QStringLiteral("ActCegekSection"), QStringLiteral("msgMainCegek")},
        {QStringLiteral("ActKapcsolatSection"), QStringLiteral("msgMainKapcsolatok")},
        {QStringLiteral("ActAdatbiztonsagFoSection"), QStringLiteral("msgMainAdatbizonsag")},
    };
    for (const auto& [name, key] : items)
        for (QAction* a : AdvPreviewMenu1->actions())
            if (a->objectName() == name)
                a->setText(Text(key));
}

void TMainForm::ApplyLanguage() {
    WaitCursor wait;
    const QString previousCurrent = CurrentLanguage();
    const QString previousDefault = BaseLanguage();
    QString defaultLanguage, currentLanguage;
    ReadLanguageSettings(defaultLanguage, currentLanguage);
    // Nothing to do when neither code changed, except while the window is being created, when the
    // texts must be applied once even if the codes are already right.
    if (currentLanguage == previousCurrent && defaultLanguage == previousDefault && !m_creating)
        return;
    // Comes before all the steps below, since they look up their texts by the language set here.
    ApplyLanguageCodes(currentLanguage, defaultLanguage, true);
    // Qt's own dialogs (the file dialogs of PDF and export saves) speak the chosen language too.
    InstallQtTranslator(currentLanguage);
    ReformatOpenDateEdits();
    // The built-in texts are laid down first and the stored ones loaded over them. Without a
    // system connection the built-in ones remain, so the window has texts before any login.
    SetBuiltInTexts();
    if (m_dm.RendszerConnection.isOpen()) {
        TranslateComponent(this);
        LoadMainWindowTexts();
    }
    LocalizeRibbonPages(AdvToolBarPager1, -1);
    // The build's date in the status bar speaks the new language too.
    if (!StatusText(1).isEmpty())
        SetStatusText(1, TMainFormStartup::VersionPanelText(TMainFormStartup::ReleaseLabel(),
                                                            m_session.fileVersion.isEmpty()
                                                                ? build::Version().toString()
                                                                : m_session.fileVersion));
    // The caption names the open company in the new language too.
    if (m_startup)
        m_startup->CompanyEntry().UpdateCaption();
    else
        setWindowTitle(Msg::rsFoablakCim.format());
    // The module callbacks are empty until FormCreate sets them, so an earlier call translates
    // only the window itself.
    if (passLanguageToModules)
        passLanguageToModules(currentLanguage);
    LocalizeAppMenu();
    if (recheckModules)
        recheckModules();
    // The welcome tab's note on the modules that did not load, in the new language.
    if (!lbInfo1->isHidden())
        SetModuleInfo(Msg::MSG_MODULOK_BETOLTESE_HIBA.text());
    // The welcome tab's sentence takes the width of its new text.
    layoutQuickButtons();
    if (m_dm.RendszerConnection.isOpen())
        m_dm.TranslateTexts();
    if (passDataFolderToModules)
        passDataFolderToModules();
    // After the texts have changed, because the ribbon takes its captions from the actions and
    // stored rows. The list tabs follow it, as they copy the captions of the translated actions.
    ApplyRibbonState();
    relocalizeListTabs();
    // Longer captions of the new language widen a window shown at a narrower size.
    if (isVisible())
        fitRibbonWidth();
    // Sent last, so a subscriber that reads texts or captions finds the new language already in
    // place everywhere in this window.
    Notifications().publish(note::LanguageApplied{currentLanguage});
}

// ---- CRM alerts ----------------------------------------------------------------------------------

bool TMainForm::CountDueAlerts(const QString& clerkCode) {
    return CrmAlerts::CountDueAlerts(m_dm.ADOConnection1, clerkCode);
}

void TMainForm::CheckCrmAlerts() {
    const bool alerts = FlagTextToBool(ReadRegistryString(
        QStringLiteral("Beállítások"), QStringLiteral("CRM riasztás"), QStringLiteral("0")));
    // The cheap tests stand first: the rights are asked only when alerts are switched on and a
    // company is open, and the alerts are counted only for a user who may enter the inquiry list.
    if (alerts && m_dm.ADOConnection1.isOpen() && HasRight(QStringLiteral("MEGKER_LISTABELEPES"))) {
        const QString clerk = ReadCrmClerkCodeByLogin(m_session.userName);
        if (CountDueAlerts(clerk)) {
            // Without this setting the due inquiries open directly; with it the user is asked
            // first, and only a yes opens them.
            const bool confirm = FlagTextToBool(ReadRegistryString(QStringLiteral("Beállítások"),
                                                                   QStringLiteral("CRM riasztás megerősítés"),
                                                                   QStringLiteral("0")));
            if (!confirm || AskQuestion(MessageText::keyedText(
                                QStringLiteral("msgRiasztasosMegkeresesekMegjelenitese"),
                                Text(QStringLiteral("msgRiasztasosMegkeresesekMegjelenitese")))) == mrYes)
                ShowDueInquiries(clerk);
        }
    }
    // The visibility depends on the flag alone, not on the user's right or on alerts being due, so
    // it is set on every path through this method.
    m_actions.value(QStringLiteral("actNapiRiasztasok"))->setVisible(alerts);
}

void TMainForm::ShowDueInquiries(const QString& clerkCode) {
    const ActionTarget* target = ActionTargets().target(QStringLiteral("actNapiRiasztasok"));
    if (!target || !target->run)
        return;
    QObject carrier;
    // The clerk's code travels as a number; a code that is empty or not numeric arrives as 0.
    carrier.setProperty("ClerkCode", clerkCode.toInt());
    ActionUse use;
    use.spec = FindMainAction(QStringLiteral("actNapiRiasztasok"));
    use.sender = &carrier;
    // Set before the target runs, so that a window it opens is kept enabled by the filter. A
    // normal return leaves the main window busy; here the flag is lifted only when the target
    // throws, and the exception then goes on to the caller.
    SetBusy(true);
    try {
        target->run(use);
    } catch (...) {
        SetBusy(false);
        throw;
    }
}

} // namespace cv
