// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's start-up against a real server, on installations that the installer's part set
// up, with the login library loaded by name and the built module plugins; one behaviour per test,
// each on an installation of its own: what the first run sets up on the server, the first company,
// the session, the modules, the events of the first start, actions of the ribbon, the all-databases
// upgrade, the close and the next start, an ordinary user, the refused company entry, an installation
// made elsewhere, what the ordinary login and PUBLIC may do on the installation, the rights
// catalogue, an older company's rights after its upgrade, the installer's TLS mode, an unfinished
// installation, an abandoned first run and the first run on the embedded default server.
#include "BuildInfo.h"
#include "StartupFixture.h"
#include "common/RibbonPager.h"
#include "common/SessionState.h"
#include "common/TNetworkRoutines.h"
#include "modules/cashlink/IOnlinekapcsolatClass.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/HeldFile.h"
#include "platform/LocalServer.h"
#include "platform/Registry.h"
#include "shell/SharedPasswordFile.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModulHibaForm.h"
#include "shell/TModuleSet.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <sys/stat.h>

using namespace cv;
using namespace cv::test;

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;

    DbConnection& admin() { return TestEnv::Instance().Admin(); }
    QString key() const { return build::RegistryRoot(); }
    QString system() const { return fx->SystemSchema(); }
    int year() const { return QDate::currentDate().year(); }

private slots:
    void init() { fx = std::make_unique<StartupFixture>(); }
    void cleanup() { fx.reset(); }

    void firstRunSetsUpTheServer() {
        fx->UseInstallation(QStringLiteral("a"));
        ScriptedDialogs dialogs;
        fx->ExpectFirstRun(dialogs, QStringLiteral("Próba Kft"));
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TerminateRequested());
        QVERIFY(fx->form->Startup()->SessionStarted());

        const QString prefix = fx->Prefix();
        for (const QString& role :
             {gatekeeper::AdminRole(prefix), gatekeeper::UserRole(prefix), gatekeeper::OwnerRole(prefix)})
            QCOMPARE(
                fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt(),
                1);
        // The set-up's 8 groups and 57 rights; the system upgrade adds the later ones.
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT count(*) FROM %1.engedelycsoportok WHERE id IN (10, 20, 30, "
                                      "40, 50, 60, 70, 80)")
                           .arg(fx->SystemSchema()))
                .toInt(),
            8);
        QVERIFY(fx->Scalar(QStringLiteral("SELECT count(*) FROM %1.engedelyek").arg(fx->SystemSchema()))
                    .toInt() >= 57);
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT csoportid FROM %1.engedelyek WHERE nev = 'CEG_BELEPES'")
                                .arg(fx->SystemSchema()))
                     .toInt(),
                 10);
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT string_agg(username, ',') FROM %1.felhasznalok")
                                .arg(fx->SystemSchema()))
                     .toString(),
                 QStringLiteral("Rendszergazda"));
        // The system upgrade ran: settings and translations are there, the language file loaded.
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename "
                                      "IN ('beallit', 'language')"),
                       {fx->SystemSchema()})
                .toInt(),
            2);
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT lan2 FROM %1.language WHERE o_type = 'M' AND str_key = "
                                           "'MSG_HIBA'")
                                .arg(fx->SystemSchema()))
                     .toString(),
                 QStringLiteral("Error"));
        // The shared password is the installation's own, in settings only this user reads.
        const QString shared =
            Registry::read(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó")).value_or(QString());
        QCOMPARE(shared.size(), 24);
        QCOMPARE(QFile::permissions(Registry::fileOf(Hive::LocalMachine)),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
    }

    void firstRunCreatesAndUpgradesTheFirstCompany() {
        fx->SetUpInstallation(QStringLiteral("b"));
        // The schema name keeps the name's letters a to z; the year is brought to the program's build.
        const QString database = fx->FirstCompanySchema(QStringLiteral("prbakft1"));
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT adatbazis FROM %1.evek WHERE cegnev = ? AND ev = ?")
                                .arg(fx->SystemSchema()),
                            {QStringLiteral("Próba Kft"), year()})
                     .toString(),
                 database);
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(database))
                .toInt(),
            build::Version().build);
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = ?"),
                       {database})
                .toString(),
            gatekeeper::OwnerRole(fx->Prefix()));
    }

    void theSessionNamesUserCompanyAndBuild() {
        fx->SetUpInstallation(QStringLiteral("c"));
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const MainSession& s = fx->form->Session();
        QCOMPARE(s.userName, QStringLiteral("Rendszergazda"));
        QCOMPARE(s.sqlLogin, gatekeeper::AdminRole(fx->Prefix()));
        QCOMPARE(s.companyName, QStringLiteral("Próba Kft"));
        QCOMPARE(s.year, year());
        QCOMPARE(s.companyDatabase, fx->FirstCompanySchema(QStringLiteral("prbakft1")));
        QVERIFY(fx->dm->IsCompanyConnected());
        // The shared routines see the company's year and check rights through the login library.
        QCOMPARE(int(cv::Session().CompanyYear), year());
        QVERIFY(cv::Session().HasRight(QStringLiteral("CEG_BELEPES")));
        QCOMPARE(fx->form->windowTitle(), QStringLiteral("Próba Kft (%1) - Corvantis").arg(year()));
        QCOMPARE(fx->form->StatusText(3), QStringLiteral("Rendszergazda"));
        // The status bar shows the day of this build and its version.
        static const char* const months[] = {"január",     "február", "március",  "április",
                                             "május",      "június",  "július",   "augusztus",
                                             "szeptember", "október", "november", "december"};
        const QDate built = build::BuildDate();
        QCOMPARE(fx->form->StatusText(1), QStringLiteral("%1. %2 (%3)")
                                              .arg(built.year())
                                              .arg(QString::fromUtf8(months[built.month() - 1]))
                                              .arg(QStringLiteral(CV_VERSION_TEXT)));
        TMainFormStartup& startup = *fx->form->Startup();
        QVERIFY(HeldFile::IsHeld(startup.SessionFolder() + QLatin1Char('/') +
                                 startup.Network().SessionFileName()));
    }

    void theModulesComeFromTheBuiltPlugins() {
        fx->SetUpInstallation(QStringLiteral("d"));
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        TMainFormStartup& startup = *fx->form->Startup();
        // The event log, the module information, the payment reminders, the official forms and the
        // petty-cash link were made from the built plugins: nothing is listed.
        QVERIFY(startup.Modules().JournalAvailable);
        QVERIFY(startup.Modules().DunningAvailable);
        QVERIFY(startup.Journal() && startup.SysInfo() && startup.Dunning() && startup.FormPrint());
        // The petty-cash link was made too, for the petty-cash program of the first language.
        QVERIFY(startup.Cashlink());
        QCOMPARE(startup.Cashlink()->HaziProgramAzonosito(), QStringLiteral("Pettix32"));
        QCOMPARE(startup.ModuleErrors().ErrorCount(), 0);
        // With no module missing, the welcome page names none.
        QVERIFY(!fx->form->lbInfo1->isVisibleTo(fx->form.get()));
        QVERIFY(fx->form->Action(QStringLiteral("NaplozasAblakAction"))->isEnabled());
        // The module-information window, from the about box, lists what was loaded with its version.
        QList<QStringList> listed;
        dialogs.whenShown(QStringLiteral("NevjegyForm"), [](QDialog& d) {
            d.findChild<QAction*>(QStringLiteral("actModulVer"))->trigger();
            d.accept();
        });
        dialogs.onWindow(QStringLiteral("TCvSysModulForm"), [&listed](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvModulok"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                listed << QStringList{list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1),
                                      list->topLevelItem(i)->text(2)};
            return int(mrOk);
        });
        fx->form->aboutBox();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(
            listed.contains(QStringList{QStringLiteral("Eseménynapló modul"), QStringLiteral("journal.so"),
                                        QStringLiteral(CV_JOURNAL_VERSION)}));
        QVERIFY(listed.contains(QStringList{QStringLiteral("Modul verzió-információ"),
                                            QStringLiteral("sysinfo.so"), build::Version().toString()}));
        QStringList files;
        for (const QStringList& row : listed)
            files << row[1];
        QVERIFY(files.contains(QStringLiteral("libgatekeeper.so")));
        QVERIFY(files.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }

    // From the first start on, the logins (the refused ones too), the first company and the company
    // entry are in the system schema's event log, the upgrade in the company's.
    void theFirstSessionIsInTheEventLog() {
        fx->UseInstallation(QStringLiteral("e"));
        ScriptedDialogs dialogs;
        fx->ExpectFirstRun(dialogs, QStringLiteral("Próba Kft"));
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), QStringLiteral("rossz"));
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"))
            .saying(QStringLiteral("Érvénytelen bejelentkezési adatokat adott meg. Ellenőrizze, hogy "
                                   "pontosan gépelte-e be a jelszót, és hogy megfelelő-e a felhasználónév!"));
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        // The refused login has no user yet.
        QCOMPARE(fx->SystemLog(), (QList<QPair<int, QString>>{{4001, QString()},
                                                              {7001, QString()},
                                                              {1001, QString()},
                                                              {1001, QStringLiteral("Rendszergazda")},
                                                              {2001, QStringLiteral("Rendszergazda")}}));
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT string_agg(tipus::text, ',' ORDER BY id) FROM %1.enaplo "
                                           "WHERE kod = 1001")
                                .arg(fx->SystemSchema()))
                     .toString(),
                 QStringLiteral("1,0"));
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT string_agg(kod::text, ',') FROM %1.enaplo")
                                .arg(fx->FirstCompanySchema(QStringLiteral("prbakft1"))))
                     .toString(),
                 QStringLiteral("9001"));
        // The events of the start as the main window handed them over.
        QVERIFY(fx->EventIds().contains(7001) && fx->EventIds().contains(4001) &&
                fx->EventIds().contains(9001));
        const StartupFixture::Event* entry = fx->LastEvent(2001);
        QVERIFY(entry);
        QCOMPARE(entry->type, 0);
        QVERIFY2(entry->remark.startsWith(
                     QStringLiteral("Kiválasztott cég: Próba Kft\r\nKiválasztott év: %1\r\n").arg(year())),
                 qPrintable(entry->remark));
    }

    // A company change shows the choice, also with one company, and the new company's initial data
    // wizard, postponed here: it does not come again when the window shows. The caption follows the
    // company and no other window takes the company into its caption.
    void companyChangeNamesTheNewCompany() {
        fx->SetUpInstallation(QStringLiteral("f"));
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        admin().exec(
            QStringLiteral("INSERT INTO %1.cegek (cegnev, evekszama, lathato) VALUES ('Másik Bt', 1, 1)")
                .arg(fx->SystemSchema()));
        admin().exec(
            QStringLiteral("INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES ('Másik Bt', ?, "
                           "1, ?)")
                .arg(fx->SystemSchema()),
            {year(), fx->FirstCompanySchema(QStringLiteral("prbakft1"))});
        dialogs.whenShown(QStringLiteral("CegvalasztasAblak"), [](QDialog& d) {
            auto* grid = d.findChild<QAbstractItemView*>(QStringLiteral("RxDBLookupList1"));
            grid->setCurrentIndex(grid->model()->index(0, 0));
            ClickButton(d, "OKBtn");
        });
        dialogs.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { ClickButton(d, "btnMegsem"); });
        QCOMPARE(fx->form->Trigger(QStringLiteral("actCegvaltas")), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->form->Session().companyName, QStringLiteral("Másik Bt"));
        QCOMPARE(fx->form->windowTitle(), QStringLiteral("Másik Bt (%1) - Corvantis").arg(year()));
        QVERIFY(!QGuiApplication::applicationDisplayName().contains(QStringLiteral("Bt")));
        QVERIFY(fx->dm->IsCompanyConnected());
    }

    void ribbonActionsOpenTheLoginLibrarysWindows() {
        fx->SetUpInstallation(QStringLiteral("g"));
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog&) { return int(mrCancel); });
        QCOMPARE(fx->form->Trigger(QStringLiteral("actJelszomegvaltoztatasa")), ActionOutcome::Done);
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog&) { return int(mrCancel); });
        QCOMPARE(fx->form->Trigger(QStringLiteral("ActAdatbiztonsagibeallitasok")), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->dm->IsCompanyConnected());
        // Windows of later releases are named by their actions, which stay disabled.
        QVERIFY(!fx->form->Action(QStringLiteral("UgyfelMeghiv"))->isEnabled());
        if (!qEnvironmentVariableIsEmpty("CV_SCREENSHOT")) {
            // Shown, the main window offers the initial data of the new company; not now.
            ScriptedDialogs wizard;
            wizard.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { ClickButton(d, "btnMegsem"); });
            fx->form->show();
            QVERIFY(QTest::qWaitForWindowExposed(fx->form.get()));
            QCoreApplication::processEvents();
            QVERIFY(fx->form->grab().save(qEnvironmentVariable("CV_SCREENSHOT")));
        }
    }

    // The upgrade of every company year takes the visible years only, and comes back to the company
    // that was open.
    void allDatabasesUpgradeTakesTheVisibleYears() {
        fx->SetUpInstallation(QStringLiteral("h"));
        const QString database = fx->FirstCompanySchema(QStringLiteral("prbakft1"));
        admin().exec(QStringLiteral("INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES "
                                    "('Próba Kft', ?, 1, ?), ('Próba Kft', ?, 0, 'nincs_ilyen_sema')")
                         .arg(fx->SystemSchema()),
                     {year() - 1, database, year() - 2});
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_OSSZES_DB_FRISSITES"))
            .saying(QStringLiteral("Valóban frissíti mind a(z) 2 adatbázist?"))
            .answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_ADATBAZISOK_FRISSITVE"))
            .saying(QStringLiteral("Az adatbázisok frissítése befejeződött."));
        QCOMPARE(fx->form->Trigger(QStringLiteral("actOsszesDBFrissitese")), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->dm->IsCompanyConnected());
        QCOMPARE(fx->dm->ADOConnection1.schema(), database);
        QVERIFY(!fx->dm->BulkUpgrade);
    }

    // Closing keeps the window's layout and the ribbon page; the next start finds the installation,
    // only logs in, proposing the last user, and brings the layout back.
    void theNextStartOnlyLogsInAndKeepsTheLayout() {
        fx->SetUpInstallation(QStringLiteral("i"));
        const QString database = fx->FirstCompanySchema(QStringLiteral("prbakft1"));
        {
            ScriptedDialogs dialogs;
            fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
            fx->Start();
        }
        fx->form->AdvToolBarPager1->setCurrentIndex(2);
        {
            // The first showing offers the new company's initial data wizard, postponed here.
            ScriptedDialogs dialogs;
            dialogs.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { ClickButton(d, "btnMegsem"); });
            fx->form->show();
            QVERIFY(QTest::qWaitForWindowExposed(fx->form.get()));
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        fx->form->resize(920, 750);
        QVERIFY(fx->form->close());
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'RibbonIndex'").arg(database))
                .toString(),
            QStringLiteral("2"));
        QVERIFY(
            Registry::read(Hive::CurrentUser, key() + QStringLiteral("\\Ablak"), QStringLiteral("Főablak")));
        fx->form.reset();
        QCOMPARE(fx->events.last().id, 7002);
        fx->Stop();
        admin().exec(QStringLiteral("DELETE FROM %1.enaplo").arg(fx->SystemSchema()));

        QString proposed;
        ScriptedDialogs again;
        fx->ExpectLogin(again, QStringLiteral("rendszergazda"), fx->adminPassword, &proposed);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(again);
        QVERIFY(fx->form->Startup()->SessionStarted());
        QCOMPARE(proposed, QStringLiteral("Rendszergazda"));
        // The name is compared in lower case.
        QCOMPARE(fx->form->Session().sqlLogin, gatekeeper::AdminRole(fx->Prefix()));
        QCOMPARE(fx->form->AdvToolBarPager1->currentIndex(), 2);
        // The stored layout returns at the first activation after the window is shown.
        QCOMPARE(fx->form->width(), fx->form->minimumWidth());
        fx->form->show();
        fx->form->activateWindow();
        QTRY_COMPARE(fx->form->size(), QSize(920, 750));
        fx->Stop();
        // The start before anybody logged in, the login (by the login library), the company entry and
        // the stop.
        QCOMPARE(fx->SystemLog(), (QList<QPair<int, QString>>{{7001, QString()},
                                                              {1001, QStringLiteral("Rendszergazda")},
                                                              {2001, QStringLiteral("Rendszergazda")},
                                                              {7002, QStringLiteral("Rendszergazda")}}));
    }

    void anOrdinaryUserWorksThroughTheSharedLogin() {
        fx->SetUpInstallation(QStringLiteral("j"));
        admin().exec(QStringLiteral("INSERT INTO %1.felhasznalok (username, password) VALUES (?, ?)")
                         .arg(fx->SystemSchema()),
                     {QStringLiteral("Anna"), gatekeeper::StoredPasswordDigest(QStringLiteral("Titok"))});
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Anna"), QStringLiteral("Titok"));
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        QCOMPARE(fx->form->Session().sqlLogin, gatekeeper::UserRole(fx->Prefix()));
        QCOMPARE(fx->form->StatusText(3), QStringLiteral("Anna"));
        QVERIFY(!fx->form->Action(QStringLiteral("ActCegekkezelese"))->isVisible());
        QVERIFY(!fx->form->Action(QStringLiteral("actOsszesDBFrissitese"))->isVisible());
    }

    // A user without the right CEG_BELEPES is asked for another company; No ends the start.
    void aRefusedCompanyEntryEndsTheStart() {
        fx->SetUpInstallation(QStringLiteral("k"));
        admin().exec(QStringLiteral("INSERT INTO %1.felhasznalok (username, password) VALUES (?, ?)")
                         .arg(fx->SystemSchema()),
                     {QStringLiteral("Anna"), gatekeeper::StoredPasswordDigest(QStringLiteral("Titok"))});
        const QString anna =
            fx->Scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Anna'")
                           .arg(fx->SystemSchema()))
                .toString();
        admin().exec(QStringLiteral("INSERT INTO %1.engedelyek (uid, engedely) VALUES (?, 'CEG_BELEPES')")
                         .arg(fx->FirstCompanySchema(QStringLiteral("prbakft1"))),
                     {anna});
        ScriptedDialogs denied;
        fx->ExpectLogin(denied, QStringLiteral("Anna"), QStringLiteral("Titok"));
        denied.expect(DialogKind::Confirmation, QStringLiteral("MSG_CEG_NINCS_ENGEDELY"))
            .saying(
                QStringLiteral("A kiválasztott céghez/évhez nincs belépési engedélye. Kíván egy másik céget "
                               "kiválasztani?"))
            .answer(mrNo);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(denied);
        QVERIFY(TerminateRequested());
        QVERIFY(!fx->form->Startup()->SessionStarted());
        QCOMPARE(denied.last().caption, QStringLiteral("Figyelmeztetés"));
        const StartupFixture::Event* refused = fx->LastEvent(2001);
        QVERIFY(refused);
        QCOMPARE(refused->type, 1);
        QVERIFY(refused->remark.contains(
            QStringLiteral("\r\nHiba: A kiválasztott céghez/évhez nincs belépési engedélye.")));
    }

    // An installation that the first run made, as the ordinary login (whose password is on every
    // workstation) sees it: it reads the denials and cannot change them, adds to the logs and cannot
    // rewrite them, cannot read the system log; PUBLIC reaches nothing.
    void theOrdinaryLoginCannotRewriteRightsOrLogs() {
        fx->SetUpInstallation(QStringLiteral("p"));
        const QString company = fx->FirstCompanySchema(QStringLiteral("prbakft1"));
        admin().exec(
            QStringLiteral("INSERT INTO %1.felhasznalok (username, password) VALUES (?, ?)").arg(system()),
            {QStringLiteral("Anna"), gatekeeper::StoredPasswordDigest(QStringLiteral("Titok"))});
        const QUuid anna = QUuid::fromString(
            fx->Scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Anna'").arg(system()))
                .toString());
        admin().exec(QStringLiteral("INSERT INTO %1.engedelyek (uid, engedely) VALUES (?, 'CEG_BELEPES')")
                         .arg(company),
                     {anna.toString()});
        const QString shared =
            Registry::read(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó")).value_or(QString());
        QVERIFY(!shared.isEmpty());
        const QString user = gatekeeper::UserRole(fx->Prefix());
        DbConnection c(QStringLiteral("OrdinaryLogin"));
        c.setParams({TestEnv::Instance().ServerName(), company, user, shared, QStringLiteral("teszt")});
        c.open();
        auto refused = [&c](const QString& sql) { return RefusedForWantOfRights(c, sql); };
        c.beginTrans();
        QVERIFY(refused(QStringLiteral("DELETE FROM engedelyek")));
        QVERIFY(
            refused(QStringLiteral("INSERT INTO engedelyek (uid, engedely) VALUES ('{00000000-0000-0000-0000-"
                                   "000000000001}', 'SZAMLA_KIALLITAS')")));
        QVERIFY(refused(QStringLiteral("UPDATE engedelyek SET engedely = 'SEMMI'")));
        // The right check still answers on the ordinary login.
        QVERIFY(!gatekeeper::HasRight(c, anna, "CEG_BELEPES"));
        QVERIFY(gatekeeper::HasRight(c, anna, "SZAMLA_KIALLITAS"));
        // The company's log: read by the ordinary login, its rows added only through the system's
        // routine, never changed or removed; its sequence is out of reach.
        QVERIFY(c.scalar(QStringLiteral("SELECT count(*) FROM enaplo")).toInt() > 0);
        QVERIFY(refused(QStringLiteral("INSERT INTO enaplo (kod, szamitogep) VALUES (10001, 'teszt')")));
        QVERIFY(refused(QStringLiteral("SELECT setval(pg_get_serial_sequence('enaplo', 'id'), 1)")));
        QVERIFY(refused(QStringLiteral("UPDATE enaplo SET megjegyzes = 'átírva'")));
        QVERIFY(refused(QStringLiteral("DELETE FROM enaplo")));
        QVERIFY(refused(QStringLiteral("TRUNCATE enaplo")));
        // The CRM rights with their lists and the incoming-invoice group permissions are read only; the
        // CRM log only grows.
        QVERIFY(
            refused(QStringLiteral("INSERT INTO crm_engedelyek (csoport_kod, letrehozas, modositas, torles, "
                                   "rogzito, rogz_datum) VALUES (1, 'I', 'I', 'I', 'x', current_date)")));
        QVERIFY(refused(QStringLiteral("DELETE FROM crm_e_csoport")));
        QVERIFY(refused(
            QStringLiteral("INSERT INTO bszcsopengedelyek (csoport, kod, username) VALUES (1, 1, 'x')")));
        QVERIFY(refused(QStringLiteral("DELETE FROM crm_megkereses_log")));
        QVERIFY(refused(QStringLiteral("UPDATE crm_megkereses_log SET megjegyzes = 'átírva'")));
        // The system's log: nothing for the ordinary login (its events go in through the routine);
        // reading, changing and removing them is the administrator's, and so is the purge.
        const QString log = system() + QStringLiteral(".enaplo");
        QVERIFY(refused(QStringLiteral("INSERT INTO %1 (kod, szamitogep) VALUES (7001, 'teszt')").arg(log)));
        QVERIFY(refused(QStringLiteral("SELECT count(*) FROM %1").arg(log)));
        QVERIFY(refused(QStringLiteral("UPDATE %1 SET megjegyzes = 'átírva'").arg(log)));
        QVERIFY(refused(QStringLiteral("DELETE FROM %1").arg(log)));
        QVERIFY(refused(QStringLiteral("SELECT %1.NaploTorles('')").arg(system())));
        QVERIFY(refused(QStringLiteral("SELECT %1.NaploTorles('%2')").arg(system(), company)));
        // The CRM rights are looked up by the users' numbers, which the company upgrade added.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(kod) FROM %1.felhasznalok").arg(system())).toInt(), 2);
        QVERIFY(refused(QStringLiteral("SELECT password FROM %1.felhasznalok").arg(system())));
        c.rollbackTrans();

        // PUBLIC reaches neither the database nor the company's routines; the ordinary login runs them.
        const QString database = TestEnv::Instance().DatabaseName();
        QVERIFY(!fx->Scalar(QStringLiteral("SELECT has_database_privilege('public', ?, 'CONNECT') OR "
                                           "has_database_privilege('public', ?, 'TEMPORARY')"),
                            {database, database})
                     .toBool());
        const QString functions = QStringLiteral(
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ?");
        QVERIFY(fx->Scalar(QStringLiteral("SELECT count(*) ") + functions, {company}).toInt() > 0);
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT count(*) ") + functions +
                                QStringLiteral(
                                    " AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a "
                                    "WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'))"),
                            {company})
                     .toInt(),
                 0);
        QVERIFY(fx->Scalar(QStringLiteral("SELECT bool_and(has_function_privilege(?, p.oid, 'EXECUTE')) ") +
                               functions,
                           {user, company})
                    .toBool());
        // The purge checks its caller on a pinned search path, with its owner's rights.
        QCOMPARE(fx->Scalar(QStringLiteral(
                                "SELECT p.prosecdef::text || ' ' || array_to_string(p.proconfig, ',') FROM "
                                "pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ? "
                                "AND p.proname = 'naplotorles'"),
                            {system()})
                     .toString(),
                 QStringLiteral("true search_path=%1, pg_temp").arg(system()));
    }

    // The rights catalogue of an installation that the first run made and the upgrades completed is
    // the documented one, word for word, whichever path brought each row.
    void theRightsCatalogueIsTheDocumentedOne() {
        fx->SetUpInstallation(QStringLiteral("q"));
        QFile file(QStringLiteral(CV_TEST_DATA_DIR "/rights_catalogue.tsv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList expectedGroups, expectedRights;
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1)) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f[0] == QLatin1String("G"))
                expectedGroups << QStringList{f[1], f[3], f[4], f[5]}.join(QLatin1Char('|'));
            else
                expectedRights << QStringList{f[1], f[2], f[3], f[4], f[5]}.join(QLatin1Char('|'));
        }
        QCOMPARE(expectedGroups.size(), 21);
        QCOMPARE(expectedRights.size(), 174);
        auto rows = [this](const QString& sql) {
            QStringList out;
            QSqlQuery q = admin().exec(sql.arg(system()));
            while (q.next()) {
                QStringList f;
                for (int i = 0; i < q.record().count(); ++i)
                    f << q.value(i).toString();
                out << f.join(QLatin1Char('|'));
            }
            return out;
        };
        const QStringList groups =
            rows(QStringLiteral("SELECT id, megnevezes, lan2, lan3 FROM %1.engedelycsoportok ORDER BY id"));
        const QStringList rights = rows(
            QStringLiteral("SELECT nev, csoportid, megjegyzes, lan2, lan3 FROM %1.engedelyek ORDER BY nev"));
        std::sort(expectedRights.begin(), expectedRights.end());
        auto missing = [](const QStringList& a, const QStringList& b) {
            QStringList out;
            for (const QString& x : a)
                if (!b.contains(x))
                    out << x;
            return out;
        };
        QCOMPARE(missing(expectedGroups, groups), QStringList());
        QCOMPARE(missing(groups, expectedGroups), QStringList());
        QCOMPARE(missing(expectedRights, rights), QStringList());
        QCOMPARE(missing(rights, expectedRights), QStringList());
    }

    // A company made before the ordinary login's rights were narrowed gets them on its next upgrade:
    // the denials, the CRM rights with their lists, the incoming-invoice group permissions and the
    // event log can no longer be written by it, the CRM log only grows, the stock-card routine runs
    // for the installation's logins only.
    void anOlderCompanyGetsTheRightsOnItsNextUpgrade() {
        fx->SetUpInstallation(QStringLiteral("r"));
        const QString company = fx->FirstCompanySchema(QStringLiteral("prbakft1"));
        const QString user = gatekeeper::UserRole(fx->Prefix());
        admin().exec(
            QStringLiteral("GRANT INSERT, UPDATE, DELETE ON %1.engedelyek, %1.enaplo, %1.crm_engedelyek, "
                           "%1.crm_e_csoport, %1.crm_e_irany, %1.crm_e_kapcs, %1.crm_e_kozeg, "
                           "%1.crm_e_projekt, %1.bszcsopengedelyek, %1.crm_megkereses_log TO %2; "
                           "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 TO PUBLIC; "
                           "UPDATE %1.beallit SET ertek = '0' WHERE cim = 'DBBuildNo'")
                .arg(company, user));
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        fx->Stop();
        QCOMPARE(
            fx->Scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(company))
                .toInt(),
            build::Version().build);
        QVERIFY(!fx->Scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'INSERT, UPDATE, DELETE')"),
                            {user, company + QStringLiteral(".engedelyek")})
                     .toBool());
        for (const char* table : {"engedelyek", "enaplo", "crm_engedelyek", "crm_e_csoport", "crm_e_irany",
                                  "crm_e_kapcs", "crm_e_kozeg", "crm_e_projekt", "bszcsopengedelyek"}) {
            const QString t = company + QLatin1Char('.') + QLatin1String(table);
            QVERIFY2(!fx->Scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'INSERT, UPDATE, DELETE')"),
                                 {user, t})
                          .toBool(),
                     table);
            QVERIFY2(
                fx->Scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'SELECT')"), {user, t}).toBool(),
                table);
        }
        QVERIFY(!fx->Scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'UPDATE, DELETE')"),
                            {user, company + QStringLiteral(".crm_megkereses_log")})
                     .toBool());
        QVERIFY(fx->Scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'SELECT') AND "
                                          "has_table_privilege(?, ?, 'INSERT')"),
                           {user, company + QStringLiteral(".crm_megkereses_log"), user,
                            company + QStringLiteral(".crm_megkereses_log")})
                    .toBool());
        QCOMPARE(
            fx->Scalar(QStringLiteral(
                           "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = ? AND EXISTS (SELECT 1 FROM aclexplode(p.proacl) a "
                           "WHERE a.grantee = 0)"),
                       {company})
                .toInt(),
            0);
    }

    void aWorkstationWithoutTheSharedPasswordDoesNotSetUpTheServerAgain() {
        fx->SetUpInstallation(QStringLiteral("l"));
        const QString shared =
            Registry::read(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó")).value_or(QString());
        QVERIFY(!shared.isEmpty());
        // Another workstation: the installer's part ran, but the shared password was not given to it.
        fx->UseInstallation(QStringLiteral("l"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_APP_INIT_HIBA"))
            .containing(
                QStringLiteral("ennek a munkaállomásnak a közös jelszava nem egyezik az ott beállítottal. "
                               "Egy már beállított munkaállomáson a rendszergazda a szamla_install "
                               "--write-shared-password-file <fájl> paranccsal fájlba írja a közös "
                               "jelszót, ezen a munkaállomáson pedig a szamla_install "
                               "--shared-password-file <fájl> állítja be."));
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        // The other workstations keep working: the roles' passwords are as they were.
        DbConnection user(QStringLiteral("OtherWorkstation"));
        user.setParams({TestEnv::Instance().ServerName(), fx->SystemSchema(),
                        gatekeeper::UserRole(fx->Prefix()), shared, QStringLiteral("teszt")});
        user.open();
        QCOMPARE(user.scalar(QStringLiteral("SELECT count(*) FROM cegek")).toInt(), 1);
    }

    // The administrator writes the shared password of a set-up workstation into a file, only after
    // the server took his password; a file already there (readable by all) is made this user's only
    // before the password goes in. A further workstation's installer takes the file and its program
    // starts without setting anything up again.
    void aFurtherWorkstationJoinsWithTheWrittenSharedPasswordFile() {
        fx->SetUpInstallation(QStringLiteral("w2"));
        const QString shared =
            Registry::read(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó")).value_or(QString());
        const QString file = TestEnv::Instance().TempFolder() + QStringLiteral("/kozos-jelszo.txt");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("régi tartalom, amely hosszabb a jelszónál\n");
            old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
        }
        QCOMPARE(WriteSharedPasswordFile(file, QStringLiteral("rossz")),
                 QStringLiteral("the server refused the administrator's password"));
        QCOMPARE(WriteSharedPasswordFile(file, QString()),
                 QStringLiteral("no password of the administrator was given"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("régi tartalom, amely hosszabb a jelszónál\n"));
        written.close();

        QCOMPARE(WriteSharedPasswordFile(file, fx->adminPassword), QString());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), shared + QLatin1Char('\n'));
        written.close();

        fx->UseInstallation(QStringLiteral("w2"));
        QVERIFY(!Registry::read(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó")));
        QProcess install;
        install.start(QStringLiteral(CV_INSTALLER), {QStringLiteral("--shared-password-file"), file});
        QVERIFY(install.waitForFinished(30000));
        QCOMPARE(install.exitCode(), 0);
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
    }

    // The shared password is never written through a symbolic link: a link laid where the file goes
    // (to another user's file, say) is refused by name, and the file it points to stays as it was.
    void theSharedPasswordFileIsNotWrittenThroughALink() {
        fx->SetUpInstallation(QStringLiteral("s2"));
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("masik.txt"));
        const QString link = folder.filePath(QStringLiteral("kozos-jelszo.txt"));
        {
            QFile other(target);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("más tartalma\n");
        }
        QVERIFY(QFile::link(target, link));
        QCOMPARE(WriteSharedPasswordFile(link, fx->adminPassword),
                 QStringLiteral("cannot write %1: Too many levels of symbolic links").arg(link));
        QFile other(target);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("más tartalma\n"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // The installer keeps the TLS mode of a shared server in the machine settings; a mode it does not
    // know is refused and the setting stays as it was.
    void theInstallerKeepsTheTlsMode() {
        fx->UseInstallation(QStringLiteral("t"));
        const QString name = QStringLiteral("PostgreSQL titkosítás");
        const test::Finally removed([this, name] { Registry::removeValue(Hive::LocalMachine, key(), name); });
        auto install = [](const QString& mode) {
            QProcess p;
            p.start(QStringLiteral(CV_INSTALLER), {QStringLiteral("--server"), QStringLiteral("dbhost:5432"),
                                                   QStringLiteral("--tls"), mode});
            p.waitForFinished(30000);
            return p.exitCode();
        };
        QCOMPARE(install(QStringLiteral("Verify-Full")), 0);
        QCOMPARE(Registry::read(Hive::LocalMachine, key(), name),
                 std::optional<QString>(QStringLiteral("verify-full")));
        QVERIFY(install(QStringLiteral("disable")) != 0);
        QCOMPARE(Registry::read(Hive::LocalMachine, key(), name),
                 std::optional<QString>(QStringLiteral("verify-full")));
    }

    void anUnfinishedInstallationEndsBeforeTheLogin() {
        fx->UseInstallation(QStringLiteral("m"));
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("TelepítésBefejezve"), QStringLiteral("0"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_TELEPITES_BEFEJEZETLEN"))
            .saying(QStringLiteral("A telepítés még nem fejeződött be. A program csak a telepítés befejezése "
                                   "után indítható."));
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        QVERIFY(!fx->form->Startup()->SessionStarted());
        // Nothing was set up on the server.
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"),
                            {fx->SystemSchema()})
                     .toInt(),
                 0);
        QVERIFY(!fx->form->Startup()->StepsRun().contains(28));
    }

    void anAbandonedFirstRunEndsTheStartWithItsReason() {
        fx->UseInstallation(QStringLiteral("n"));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("SaPwdForm"), [](QDialog&) { return int(mrCancel); });
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_APP_INIT_HIBA"))
            .saying(
                QStringLiteral("Az alkalmazás inicializálása közben következő hiba történt: \n\nA "
                               "felhasználó a műveletet megszakította.\n\nA program indítása sikertelen."));
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        const StartupFixture::Event* failed = fx->LastEvent(7001);
        QVERIFY(failed && failed->type == 1);
        QCOMPARE(fx->events.last().id, 7001);
        QCOMPARE(fx->Scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"),
                            {fx->SystemSchema()})
                     .toInt(),
                 0);
    }

    void firstRunOnTheEmbeddedServer() {
        // The cluster runs under the postgres account when the tests run as root: its folder must be
        // reachable for that account.
        QTemporaryDir data(QStringLiteral("/tmp/cvst-XXXXXX"));
        QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        const QString previous = AppPaths::dataFolder();
        AppPaths::setDataFolder(data.path());
        qputenv("CORVANTIS_DATA_FOLDER", data.path().toUtf8());
        fx->UseInstallation(QStringLiteral("o"), QStringLiteral("(local)"));
        // The installer put the language file into the data folder the program reads.
        QVERIFY(QFileInfo::exists(data.path() + QStringLiteral("/Lang.csv")));
        ScriptedDialogs dialogs;
        fx->ExpectFirstRun(dialogs, QStringLiteral("Helyi Bt"));
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx->form->Startup()->SessionStarted());
        QCOMPARE(fx->form->Session().companyName, QStringLiteral("Helyi Bt"));
        QVERIFY(LocalServer::embedded().isRunning());
        QVERIFY(LocalServer::embedded().dataDir().startsWith(data.path()));
        fx->Stop();
        // The program's end: nobody else uses the server, so it stops.
        LocalServer::releaseEmbeddedUse();
        QVERIFY(!LocalServer::embedded().isRunning());
        AppPaths::setDataFolder(previous);
        qputenv("CORVANTIS_DATA_FOLDER", previous.toUtf8());
    }
};

CV_TEST_MAIN(TestStartup)
#include "test_startup.moc"
