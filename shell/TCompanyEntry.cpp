// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TCompanyEntry.h"

#include "common/CompanySettingsSnapshot.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LoginCheck.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionString.h"
#include "platform/ExceptionLog.h"
#include "shell/GatekeeperBinding.h"
#include "shell/IMainFormHost.h"
#include "shell/MainSession.h"
#include "shell/TModuleSet.h"
#include "shell/TSplashForm.h"

#include <QSqlQuery>
#include <QTimer>

namespace cv {

namespace {

// The names under which the last login, company and year are stored. The reading and writing
// methods share them; a changed name would lose what a workstation remembers.
const QString kLastLogin = QStringLiteral("UtolsóLogin");
const QString kLastCompany = QStringLiteral("UtolsóCég");
const QString kLastYear = QStringLiteral("UtolsóÉv");
const QString kSystemSuffix = QStringLiteral("_rendszer");

// Clears the busy state however the entry ends.
struct BusyScope {
    IMainFormHost& host;
    explicit BusyScope(IMainFormHost& h)
        : host(h) {
        host.SetBusy(true);
    }
    ~BusyScope() { host.SetBusy(false); }
};

} // namespace

// The splash window and the upgrade may be null and are tested before use. The other objects are
// held by reference and must outlive this one. SelectCompanyYear starts as the choice without a
// window and can be replaced by one that asks.
TCompanyEntry::TCompanyEntry(TCegesDM& dm, MainSession& session, IMainFormHost& host, TModuleSet& modules,
                             TSplashForm* splash, TDatabaseUpgrade* upgrade)
    : SelectCompanyYear(&TCompanyEntry::SelectOnlyCompanyYear)
    , m_dm(dm)
    , m_session(session)
    , m_host(host)
    , m_modules(modules)
    , m_splash(splash)
    , m_upgrade(upgrade) {}

// The year is stored as text. A missing or unreadable one becomes 0, which SelectOnlyCompanyYear
// takes as no wish for a certain year.
void TCompanyEntry::ReadLastCompany(QString& companyName, int& year) const {
    companyName = ReadRegistryString(QString(), kLastCompany, QString());
    year = ReadRegistryString(QString(), kLastYear, QStringLiteral("0")).toInt();
}

void TCompanyEntry::WriteLastCompany(const QString& companyName, int year) const {
    WriteRegistryString(QString(), kLastCompany, companyName);
    WriteRegistryString(QString(), kLastYear, QString::number(year));
}

QString TCompanyEntry::ReadLastLogin() const {
    return ReadRegistryString(QString(), kLastLogin, QString());
}

void TCompanyEntry::WriteLastLogin(const QString& userName) const {
    WriteRegistryString(QString(), kLastLogin, userName);
}

// Usable only after Login, which puts the server login and its password into the session.
QString TCompanyEntry::SystemConnectionString() const {
    return BuildConnectionString(m_session.serverName, build::SystemDatabaseName(), m_session.sqlLogin,
                                 m_session.sqlPassword, build::ProgramIdentifier());
}

// Turns the user's login into a server login. The gatekeeper checks name and password first; then
// the session gets the administrator's role with his own password, or the ordinary users' role
// with the shared one. A refused login asks the program to end and gives false, before anything is
// remembered or any module is told.
bool TCompanyEntry::Login() {
    GatekeeperBinding& gk = GatekeeperBinding::Instance();
    // 1. and 2.
    // The dialog proposes the last user, or the administrator whom the first run just set up.
    if (m_session.userName.isEmpty())
        m_session.userName = ReadLastLogin();
    QString password;
    const bool ok = gk.Login(m_session.serverName, build::DatabasePrefix(), build::ProgramIdentifier(),
                             m_session.userName, password, m_session.sessionUser, CurrentLanguage(),
                             BaseLanguage(), kSystemSuffix);
    // 3.
    if (!ok) {
        RequestTerminate();
        return false;
    }
    m_session.password = password;
    m_dm.LoggedInUserName = m_session.userName;
    // 4.
    WriteLastLogin(m_session.userName);
    // 5.
    const QString prefix = build::DatabasePrefix();
    if (m_session.isAdministrator()) {
        m_session.sqlLogin = gatekeeper::AdminRole(prefix);
        m_session.sqlPassword = password;
        // Clears the function an ordinary user's login may have left, so that no session is
        // recorded under that user's name.
        m_dm.SessionLogin = nullptr;
    } else {
        m_session.sqlLogin = gatekeeper::UserRole(prefix);
        // The shared password must be in the session before Login is called; nothing here fetches
        // it.
        m_session.sqlPassword = m_session.sharedPassword;
        // Every session of the shared login logs in as the user, so that the server acts in his name
        // and in no name the shared login hands it.
        m_dm.SessionLogin = [user = m_session.userName, password](DbConnection& c) {
            gatekeeper::RecordSessionLogin(c, build::SystemDatabaseName(), user, password);
        };
        for (const QString& action : {QStringLiteral("ActAdatbiztonsagibeallitasok"),
                                      QStringLiteral("actCrmAdatbizt"), QStringLiteral("ActBCsopEngedely"),
                                      QStringLiteral("ActCegekkezelese"), QStringLiteral("actSzervizmenu")})
            m_host.SetActionVisible(action, false);
    }
    // The modules learn the session user (and the administrator's password) once the server login
    // is known.
    m_modules.NotifyLogin(m_session);
    return true;
}

// Builds the text of the log event. It must be called before the session takes over the new
// company, because the session still names the previous one: going from Beta 2023 to Alfa 2024
// gives two lines for Alfa and two for Beta. A session year of 0 means that no company was open,
// and the last two are left out.
QString TCompanyEntry::remarkFor(const QString& companyName, int year) const {
    const QString br = QStringLiteral("\r\n");
    QString remark = m_host.Text(QStringLiteral("msgKivCeg")) + QLatin1Char(' ') + companyName + br +
                     m_host.Text(QStringLiteral("msgKivEv")) + QLatin1Char(' ') + QString::number(year) + br;
    if (m_session.year > 0)
        remark += m_host.Text(QStringLiteral("msgElozoCeg")) + QLatin1Char(' ') + m_session.companyName + br +
                  m_host.Text(QStringLiteral("msgelozoEv")) + QLatin1Char(' ') +
                  QString::number(m_session.year) + br;
    return remark;
}

// Chooses a company year, moves the company connection to it, checks the right to enter and only
// then changes the session. It gives false when nothing was chosen, the connection or upgrade
// failed, or the right is missing; by then the connection may already point to the new company,
// which CompanyChange puts right. A failure of the choice itself or after the right was granted
// goes to the caller as an exception.
bool TCompanyEntry::EnterCompany(bool askForChoice, bool withoutDialog) {
    GatekeeperBinding& gk = GatekeeperBinding::Instance();
    QString lastCompany;
    int lastYear = 0;
    ReadLastCompany(lastCompany, lastYear);
    bool result = false;
    {
        BusyScope busy(m_host);
        const QString connection = SystemConnectionString();
        bool ask = askForChoice;
        for (;;) {
            // Fresh copies for each round, as the choice writes its result into them. The loop
            // comes round again only when the right is missing and the user wants another company.
            QString company = lastCompany;
            QString database;
            int year = lastYear;
            const bool chosen = SelectCompanyYear(connection, company, database, year, ask, withoutDialog);
            QString remark = remarkFor(company, year);
            if (!chosen)
                break;
            bool granted = false;
            try {
                if (m_splash) {
                    m_splash->ShowProgressPanel(true);
                    m_splash->ShowAndPaint();
                }
                // The tabs are closed while the previous company is still connected, so that none
                // of them is left working on a closed or exchanged connection.
                m_host.CloseAllTabs();
                m_dm.SetCompanyConnected(false);
                m_dm.SetCompanyConnection(m_session.serverName, database, m_session.sqlLogin,
                                          m_session.sqlPassword, build::ProgramIdentifier());
                m_dm.CurrentDatabaseName = database;
                // Cleared before connecting, so that a true found further down belongs to this
                // entry and not to an earlier one.
                m_session.upgradeRan = false;
                m_dm.SetCompanyConnected(true);
                if (!m_dm.UpgradeSucceeded)
                    return false;
                // The right is asked over the company connection, so it can be checked only after
                // the connection has been moved.
                granted =
                    gk.VanEngedely(m_dm.ADOConnection1, m_session.sessionUser, QStringLiteral("CEG_BELEPES"));
            } catch (const std::exception& e) {
                remark += Msg::MSG_HIBA_X.format(ExceptionMessage(e));
                // The error may carry a connection text, so the remark is masked before it is
                // logged. The last argument is 1 for a failed entry and 0 for a successful one.
                m_host.LogEvent(2001, QString(), MaskSecrets(remark), 1);
                break;
            }
            if (!granted) {
                const MessageText question = Msg::MSG_CEG_NINCS_ENGEDELY;
                const int answer =
                    AskQuestionButtons(question, Msg::MSG_FIGYELMEZTETES, MsgButton::Yes | MsgButton::No);
                remark += Msg::MSG_HIBA_X.format(question.text());
                m_host.LogEvent(2001, QString(), remark, 1);
                if (answer == mrYes) {
                    // The next round must ask, or the same refused company could be chosen again
                    // without a question; that company becomes the proposal.
                    ask = true;
                    lastCompany = company;
                    lastYear = year;
                    continue;
                }
                break;
            }
            // From here on the company is entered; a failure goes on to the caller. Its settings are
            // read at once for what follows.
            std::optional<CompanySettingsSnapshot> settings;
            settings.emplace();
            if (m_session.inStartup && KeepSettingsForStart)
                KeepSettingsForStart();
            // The new number makes the base currency kept by ApplyBaseSettings out of date, even
            // when the same company is entered again.
            ++m_session.companyEntries;
            // The old name and year are saved before the lines below overwrite them, and the
            // modules are told only when the session is complete.
            m_session.previousCompanyName = m_session.companyName;
            m_session.previousYear = m_session.year;
            m_session.companyDatabase = database;
            m_session.companyName = company;
            m_session.year = year;
            cv::Session().CompanyYear = qint16(year);
            m_modules.NotifyCompanyEntered(m_session);
            WriteLastCompany(company, year);
            UpdateCaption();
            m_host.LogEvent(2001, QString(), remark, 0);
            UpdateCaption();
            m_host.BuildQuickButtons();
            ApplyBaseSettings();
            AdjustRibbon();
            // The snapshot ends here, before the layout files are upgraded, and not at the end of
            // the block.
            settings.reset();
            if (m_session.upgradeRan && m_upgrade) {
                m_upgrade->Memok.UpgradeListLayoutFiles();
                m_upgrade->Memok.DropOutdatedInvoiceListLayouts();
            }
            result = true;
            break;
        }
    }
    // Runs after the block above has ended, so the busy state is already cleared.
    if (result && SetUpCashRegister)
        SetUpCashRegister();
    if (m_splash)
        m_splash->hide();
    return result;
}

// Changes the company and, if that fails, goes back to the connection noted at the start. The
// session's company and year need no restoring, since EnterCompany sets them only after the right
// was granted.
void TCompanyEntry::CompanyChange(bool withDialog) {
    const CompanyConnectionParams before = m_dm.GetConnectionParams();
    if (EnterCompany(withDialog, !withDialog)) {
        if (ReadCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("Nem")) == QLatin1String("Nem") &&
            RunInitialDataWizard)
            RunInitialDataWizard();
        if (CheckCrmAlerts)
            CheckCrmAlerts();
    } else {
        const CompanyConnectionParams now = m_dm.GetConnectionParams();
        const bool unchanged = now.server == before.server && now.database == before.database &&
                               now.sqlUserName == before.sqlUserName &&
                               now.sqlPassword == before.sqlPassword &&
                               now.programIdentifier == before.programIdentifier;
        // Equal parameters are not enough: entering the same company again closes the connection
        // first, so a failed attempt can leave the old parameters with no open connection.
        if (!unchanged || !m_dm.IsCompanyConnected()) {
            try {
                m_dm.SetCompanyConnected(false);
                m_dm.SetCompanyConnection(before.server, before.database, before.sqlUserName,
                                          before.sqlPassword, before.programIdentifier);
                m_dm.CurrentDatabaseName = before.database;
                m_dm.SetCompanyConnected(true);
            } catch (const std::exception&) {
                // Neither the new nor the previous company could be opened, so there is nothing to
                // go on working with.
                RequestTerminate();
            }
        }
    }
    if (RefreshLedgerColumnActions)
        RefreshLedgerColumnActions();
}

void TCompanyEntry::ApplyBaseSettings() {
    if (!m_dm.IsCompanyConnected())
        return;
    // 1. The names of the first three languages.
    const QString names[3] = {Msg::rsNyelvekMagyar.text(), Msg::rsNyelvekAngol.text(),
                              Msg::rsNyelvekNemet.text()};
    for (int i = 0; i < 3; ++i) {
        const QString key = QStringLiteral("Nyelv%1").arg(i);
        // The default is a text no stored name is expected to equal: "Nyelv0 " with a space at the
        // end. Getting it back means that the setting is missing, while a stored empty name is
        // kept.
        const QString missing = key + QLatin1Char(' ');
        if (ReadCompanySetting(key, missing) == missing)
            WriteCompanySetting(key, names[i]);
    }
    // 2.
    m_fixedPrices = FlagTextToBool(ReadCompanySetting(QStringLiteral("Fixaras"), QStringLiteral("0")));
    // 3. The base currency's rate is always 1.
    const int code =
        ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt();
    // 5. Its name, in the same round trip; a rate that is 1 already is not written again.
    if (!m_session.inStartup || m_baseCurrencyEntry != m_session.companyEntries ||
        m_baseCurrencyCode != code) {
        // The server runs the update in the WITH part although the SELECT does not use it. IS
        // DISTINCT FROM also catches a rate that is null. The name is cut to three characters,
        // "Forint" to "For", and a missing or blank one becomes "Ft".
        const QVariant name = m_dm.ADOConnection1.scalar(
            QStringLiteral("WITH rate AS (UPDATE valuta SET arfolyam = 1 WHERE valutakod = ? AND arfolyam IS "
                           "DISTINCT FROM 1) SELECT valutanem FROM valuta WHERE valutakod = ?"),
            {code, code});
        m_baseCurrency = name.isValid() && !name.toString().trimmed().isEmpty()
                             ? name.toString().trimmed().left(3)
                             : QStringLiteral("Ft");
        // Remembers for which entry and currency the name was read. During start-up a second call,
        // such as the one from AdjustRibbon, then skips the statement; after start-up it runs on
        // each call.
        m_baseCurrencyEntry = m_session.companyEntries;
        m_baseCurrencyCode = code;
    }
    cv::Session().BaseCurrencyCode = code;
    cv::Session().BaseCurrencyName = m_baseCurrency;
    if (SetBaseCurrency)
        SetBaseCurrency(m_baseCurrency);
}

// Adds the base text with code 0 only when there is none, so a text the users have changed is not
// overwritten. The footers come from the two builder functions; where one is not set, the plain
// thanks in the base language stand in.
void TCompanyEntry::EnsureNeutralBaseText() {
    if (!m_dm.IsCompanyConnected())
        return;
    DbConnection& c = m_dm.ADOConnection1;
    if (c.scalar(QStringLiteral("SELECT count(*) FROM szoalap WHERE kod = 0")).toInt() > 0)
        return;
    const QString thanks = GetBaseLanguageMessageText(QStringLiteral("MSG_KOSZONJUK_A_VASARLAST"));
    const QString fallback = thanks.trimmed().isEmpty() ? Msg::MSG_KOSZONJUK_A_VASARLAST.text() : thanks;
    c.exec(
        QStringLiteral("INSERT INTO szoalap (kod, nyelvkod, megnevezes, felso, also) VALUES (0, ?, ?, ?, ?)"),
        {GetLanguageIndex(BaseLanguage()), Msg::rsAlsoMegjAlapszovegei.text(),
         BuildThanksFooter ? BuildThanksFooter() : fallback,
         BuildThanksAndLatePaymentFooter ? BuildThanksAndLatePaymentFooter() : fallback});
}

void TCompanyEntry::UpdateCaption() {
    // The one caption rule: the main window names the open company and year and the product; the
    // other windows keep their own captions.
    QString caption;
    if (!m_session.companyName.isEmpty() || m_session.year != 0) {
        caption = Msg::rsMainFormCaption.format(m_session.companyName, m_session.year, build::ProductName());
        // A translated pattern can come out blank; the caption is then put together here, for Alfa
        // and 2024 as the product's name followed by "-Alfa (2024)".
        if (caption.trimmed().isEmpty())
            caption = build::ProductName() + QLatin1Char('-') + m_session.companyName + QStringLiteral(" (") +
                      QString::number(m_session.year) + QLatin1Char(')');
    } else {
        caption = Msg::rsFoablakCim.format();
    }
    m_host.SetCaption(caption);
}

// Brings the ribbon, base settings and caption in line with the open company. The page to show is
// the company's own setting, and a missing or unreadable number gives page 0.
void TCompanyEntry::AdjustRibbon() {
    m_host.ApplyRibbonState();
    ApplyBaseSettings();
    UpdateCaption();
    if (m_dm.IsCompanyConnected())
        m_host.ActivateRibbonPage(
            ReadCompanySetting(QStringLiteral("RibbonIndex"), QStringLiteral("0")).toInt());
}

void TCompanyEntry::FormShow() {
    // The settings of the first showing in one statement; the initial-data wizard, where the user
    // sets them, ends that read.
    std::optional<CompanySettingsSnapshot> settings;
    settings.emplace(QStringList{QStringLiteral("Varazslo"), QStringLiteral("SulyMee"),
                                 QStringLiteral("Feladas pandornek")});
    if (m_dm.IsCompanyConnected()) {
        m_restoreLayout = true;
        if (ReadCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("Nem")) == QLatin1String("Nem") &&
            RunInitialDataWizard) {
            // Ended before the wizard runs, so that the weight unit below is read anew with what
            // the user has just set.
            settings.reset();
            RunInitialDataWizard();
        }
        try {
            // The second character of the server's text of one and a tenth is its decimal separator.
            const QString text =
                m_dm.ADOConnection1.scalar(QStringLiteral("SELECT to_char(1.0, 'FM0D0') AS szam")).toString();
            // The D in the pattern prints the server's own separator, so "1,0" gives a comma. If
            // the query fails or the text is too short, the session keeps the separator it had.
            if (text.size() >= 2)
                m_session.serverDecimalSeparator = text.at(1);
        } catch (const std::exception&) {
        }
    }
    m_session.weightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    // The alerts are checked once the window is on screen, as the posted window message did.
    if (CheckCrmAlerts)
        QTimer::singleShot(0, m_host.HostWindow(), [this] { CheckCrmAlerts(); });
    if (RefreshLedgerColumnActions)
        RefreshLedgerColumnActions();
}

// Restores the saved window bounds once after FormShow set the flag; later activations leave the
// window where the user put it.
void TCompanyEntry::FormActivate(QWidget* window) {
    if (!m_restoreLayout)
        return;
    m_restoreLayout = false;
    TAblakParamSettings layout;
    if (AblakParamRoutines().GetSettings(QStringLiteral("Főablak"), layout))
        TAblakParamRoutines::ApplyFormBounds(layout, window);
}

// Takes the wished company and year and replaces them with what the system database really holds,
// along with the database name. It gives true only when a visible year with a database was found
// and no window would be needed to ask.
bool TCompanyEntry::SelectOnlyCompanyYear(const QString& systemConnectionString, QString& companyName,
                                          QString& databaseName, int& year, bool alwaysShow,
                                          bool withoutDialog) {
    DbConnection c(QStringLiteral("CegvalasztasConnection"));
    c.setMarkWithFirstStatement(true);
    try {
        c.setConnectionString(systemConnectionString);
        c.open();
    } catch (const EConnectError& e) {
        // The user reads the reason here, and the exception still goes on: EnterCompany calls the
        // choice outside its try block, so the failure reaches that method's caller.
        ShowError(ConnectFailureMessage(e, c.params().server, c.params().userName, c.params().database));
        throw;
    }
    QStringList companies;
    {
        QSqlQuery q = c.exec(QStringLiteral("SELECT cegnev FROM cegek WHERE lathato = 1 ORDER BY cegnev"));
        while (q.next())
            companies << q.value(0).toString();
    }
    int current = 0;
    for (int i = 0; i < companies.size(); ++i)
        if (companies[i].compare(companyName, Qt::CaseInsensitive) == 0)
            current = i;
    // The wished name is matched without regard to case and replaced by the stored spelling,
    // "alfa" by "Alfa". Without a match the first company stands; with no companies at all value()
    // gives an empty name.
    companyName = companies.value(current);
    QList<QPair<int, QString>> years;
    if (!companyName.isEmpty()) {
        QSqlQuery y = c.exec(
            QStringLiteral("SELECT ev, adatbazis FROM evek WHERE lathato = 1 AND cegnev = ? ORDER BY ev"),
            {companyName});
        while (y.next())
            years.append({y.value(0).toInt(), y.value(1).toString()});
    }
    // Row 0 is the earliest year, as the list is sorted. With 2022, 2023 and 2024 a wish for 2023
    // finds row 1, while 2019 or 0 stays at 2022.
    int yearRow = 0;
    for (int i = 0; i < years.size(); ++i)
        if (year != 0 && years[i].first == year)
            yearRow = i;
    year = years.isEmpty() ? 0 : years[yearRow].first;
    databaseName = years.isEmpty() ? QString() : years[yearRow].second;
    c.close();
    // With three companies and alwaysShow false a window would be needed, yet the found year is
    // accepted below. With alwaysShow true the result is false, unless withoutDialog is set.
    const bool needsWindow = companies.size() != 1 || alwaysShow;
    if (!needsWindow || withoutDialog)
        return !databaseName.isEmpty();
    // There is no window to ask with: at start-up the remembered company (or the first) stands; a
    // change the user asked for cannot be made.
    return !alwaysShow && !databaseName.isEmpty();
}

} // namespace cv
