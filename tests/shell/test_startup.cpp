// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's whole start-up against a real server, on an installation that the installer's
// part set up, with the login library loaded by name and the built module plugins: the first run on
// a fresh server (roles, system schema, rights catalogue, event-log tables, administrator, first
// company), the login with scripted answers, the company-year schema created and upgraded on entry,
// the modules and their window, a sample of actions, the close; a second start that only logs in,
// with its events in the system schema's event log; an ordinary user; the right CEG_BELEPES refused;
// an installation that is not finished; an abandoned first run; and the first run on the embedded
// default server.
#include "common/RibbonPager.h"
#include "common/SessionState.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/LocalServer.h"
#include "platform/ModuleRegistry.h"
#include "platform/Registry.h"
#include "shell/GatekeeperBinding.h"
#include "shell/ModuleAdapters.h"
#include "shell/TMainForm.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModulHibaForm.h"
#include "shell/TModuleSet.h"
#include "shell/TNetworkRoutines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace cv;
using namespace cv::test;

namespace {

struct Event {
    int id;
    QString remark;
    int type;
};

void typeInto(QDialog& d, const char* name, const QString& text) {
    auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

void clickButton(QDialog& d, const char* name) {
    d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

void clickOk(QDialog& d) {
    clickButton(d, "OKBtn");
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QString adminPassword = QStringLiteral("Első;Jelszó\"1");
    QString firstShared;  // the shared password the first installation made
    QString firstCompany; // the company-year schema of the first installation
    QUuid firstAnna;      // its ordinary user, who may not enter the company
    QList<Event> events;
    std::unique_ptr<TCegesDM> dm;
    std::unique_ptr<TMainForm> form;

    QString key() const { return build::RegistryRoot(); }
    DbConnection& admin() { return TestEnv::Instance().Admin(); }
    QString system() const { return build::SystemDatabaseName(); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        return admin().scalar(sql, params);
    }

    // A prefix of its own per installation: roles are server-wide.
    void useInstallation(const QString& tag) {
        build::SetDatabasePrefix(QStringLiteral("cv_") + TestEnv::Instance().DatabaseName().right(8) + tag);
    }
    // The installer's part of the set-up: the server, the login library and the module plugins beside
    // the program, the installation marked finished. A fresh workstation has no shared password yet.
    void installer(const QString& server) {
        QProcess install;
        install.start(QStringLiteral(CV_INSTALLER), {QStringLiteral("--server"), server});
        QVERIFY(install.waitForFinished(30000));
        QCOMPARE(install.exitCode(), 0);
        QCOMPARE(Registry::read(Hive::LocalMachine, key(), QStringLiteral("Gatekeeper útvonal")),
                 std::optional<QString>(QStringLiteral(CV_GATEKEEPER_DIR "/libgatekeeper.so")));
        Registry::removeValue(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó"));
        Registry::removeKey(Hive::CurrentUser, QStringLiteral("Software"));
    }
    // The rows of the system schema's event log: code and the user's name.
    QList<QPair<int, QString>> systemLog() {
        QList<QPair<int, QString>> rows;
        QSqlQuery q = admin().exec(
            QStringLiteral("SELECT kod, felhasznalousername FROM %1.enaplo ORDER BY id").arg(system()));
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toString()});
        return rows;
    }
    // One run of the program up to its message loop.
    void start() {
        ClearTerminateRequest();
        events.clear();
        QVERIFY(GatekeeperBinding::Instance().Load());
        dm = std::make_unique<TCegesDM>();
        form = std::make_unique<TMainForm>(*dm);
        form->FormCreate(nullptr);
    }
    void stop() {
        if (form)
            form->close();
        form.reset();
        dm.reset();
    }
    void expectFirstRun(ScriptedDialogs& dialogs, const QString& company) {
        dialogs.whenShown(QStringLiteral("SaPwdForm"), [this](QDialog& d) {
            QVERIFY(d.findChild<QLineEdit*>(QStringLiteral("PwdConfirmEdit"))->isVisibleTo(&d));
            typeInto(d, "PwdEdit", adminPassword);
            typeInto(d, "PwdConfirmEdit", adminPassword);
            clickOk(d);
        });
        dialogs.whenShown(QStringLiteral("CegekElsoCegForm"), [company](QDialog& d) {
            typeInto(d, "CegnevEdit", company);
            clickOk(d);
        });
    }
    void expectLogin(ScriptedDialogs& dialogs, const QString& user, const QString& password,
                     QString* proposed = nullptr) {
        dialogs.whenShown(QStringLiteral("LoginForm"), [=](QDialog& d) {
            if (proposed)
                *proposed = d.findChild<QLineEdit*>(QStringLiteral("Username"))->text();
            typeInto(d, "Username", user);
            typeInto(d, "Password", password);
            clickOk(d);
        });
    }
    QList<int> eventIds() const {
        QList<int> ids;
        for (const Event& e : events)
            ids << e.id;
        return ids;
    }
    // The last event of the id.
    const Event* event(int id) const {
        for (auto it = events.crbegin(); it != events.crend(); ++it)
            if (it->id == id)
                return &*it;
        return nullptr;
    }

private slots:
    void initTestCase() {
        // The login library keeps settings and data-folder layers of its own: they find the test's
        // folders through the environment.
        qputenv("CORVANTIS_SETTINGS_ROOT", Registry::settingsRoot().toUtf8());
        qputenv("CORVANTIS_DATA_FOLDER", AppPaths::dataFolder().toUtf8());
        // The events the main window hands the event-log module are noted on their way.
        TModuleSet::Adapters& adapters = TModuleSet::ModuleAdapters();
        adapters.eventWriter =
            [this, writer = adapters.eventWriter](const TModuleSet& modules, quintptr window, int id,
                                                  const QString& document, const QString& remark, int type) {
                events.append({id, remark, type});
                writer(modules, window, id, document, remark, type);
            };
    }
    void cleanup() { stop(); }
    void cleanupTestCase() {
        TModuleSet::ModuleAdapters() = ShellModuleAdapters();
        GatekeeperBinding::Instance().Unload();
        build::SetDatabasePrefix(QString());
    }

    void firstRunSetsUpTheServerLogsInAndOpensTheFirstCompany() {
        useInstallation(QStringLiteral("a"));
        installer(TestEnv::Instance().ServerName());
        ScriptedDialogs dialogs;
        expectFirstRun(dialogs, QStringLiteral("Próba Kft"));
        expectLogin(dialogs, QStringLiteral("Rendszergazda"), adminPassword);
        start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!TerminateRequested());
        TMainFormStartup& startup = *form->Startup();
        QVERIFY(startup.SessionStarted());

        // The installation on the server.
        const QString prefix = build::DatabasePrefix();
        for (const QString& role :
             {gatekeeper::AdminRole(prefix), gatekeeper::UserRole(prefix), gatekeeper::OwnerRole(prefix)})
            QCOMPARE(
                scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt(), 1);
        // The set-up's 8 groups and 57 rights; the system upgrade adds the later ones.
        QCOMPARE(
            scalar(QStringLiteral(
                       "SELECT count(*) FROM %1.engedelycsoportok WHERE id IN (10, 20, 30, 40, 50, 60, 70, "
                       "80)")
                       .arg(system()))
                .toInt(),
            8);
        QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM %1.engedelyek").arg(system())).toInt() >= 57);
        QCOMPARE(
            scalar(
                QStringLiteral("SELECT csoportid FROM %1.engedelyek WHERE nev = 'CEG_BELEPES'").arg(system()))
                .toInt(),
            10);
        QCOMPARE(scalar(QStringLiteral("SELECT string_agg(username, ',') FROM %1.felhasznalok").arg(system()))
                     .toString(),
                 QStringLiteral("Rendszergazda"));
        // The system upgrade ran on the first connection: settings and translations are there.
        QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename IN "
                                      "('beallit', 'language')"),
                       {system()})
                    .toInt() == 2);
        // The shared password is the installation's own, in settings only this user reads.
        const QString shared =
            Registry::read(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó")).value_or(QString());
        QCOMPARE(shared.size(), 24);
        firstShared = shared;
        QCOMPARE(QFile::permissions(Registry::fileOf(Hive::LocalMachine)),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);

        // The first company and its year (the name keeps its letters a to z), created and brought to the
        // program's build.
        const int year = QDate::currentDate().year();
        const QString database = QStringLiteral("%1_prbakft1_%2").arg(prefix).arg(year);
        QCOMPARE(
            scalar(QStringLiteral("SELECT adatbazis FROM %1.evek WHERE cegnev = ? AND ev = ?").arg(system()),
                   {QStringLiteral("Próba Kft"), year})
                .toString(),
            database);
        QCOMPARE(scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(database))
                     .toInt(),
                 build::Version().build);
        QCOMPARE(scalar(QStringLiteral("SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = ?"),
                        {database})
                     .toString(),
                 gatekeeper::OwnerRole(prefix));

        // The session.
        const MainSession& s = form->Session();
        QCOMPARE(s.userName, QStringLiteral("Rendszergazda"));
        QCOMPARE(s.sqlLogin, gatekeeper::AdminRole(prefix));
        QCOMPARE(s.companyName, QStringLiteral("Próba Kft"));
        QCOMPARE(s.year, year);
        QCOMPARE(s.companyDatabase, database);
        QVERIFY(dm->IsCompanyConnected());
        // The shared routines see the company's year and check rights through the login library.
        QCOMPARE(int(cv::Session().CompanyYear), year);
        QVERIFY(cv::Session().HasRight(QStringLiteral("CEG_BELEPES")));
        QVERIFY(form->windowTitle().contains(QStringLiteral("Próba Kft")));
        QCOMPARE(form->StatusText(3), QStringLiteral("Rendszergazda"));
        QVERIFY(HeldFile::IsHeld(startup.SessionFolder() + QLatin1Char('/') +
                                 startup.Network().SessionFileName()));

        // The modules: the event log and the module information were made from the built plugins;
        // the payment reminders, the petty-cash link and the official forms are not built, so they
        // are listed.
        QVERIFY(startup.Modules().JournalAvailable);
        QVERIFY(startup.Journal() && startup.SysInfo());
        QCOMPARE(startup.ModuleErrors().ErrorCount(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(startup.ModuleErrors().liHibak->topLevelItem(i)->text(1).startsWith(
                QStringLiteral("A modul nincs regisztrálva")));
        QVERIFY(form->lbInfo1->isVisibleTo(form.get()));
        QVERIFY(form->Action(QStringLiteral("NaplozasAblakAction"))->isEnabled());
        // The system upgrade of the first run made the event-log tables, and the company upgrade
        // switched logging on: the company entry is in the system log, the upgrade in the company's.
        QCOMPARE(systemLog(), (QList<QPair<int, QString>>{{2001, QStringLiteral("Rendszergazda")}}));
        QCOMPARE(scalar(QStringLiteral("SELECT string_agg(kod::text, ',') FROM %1.enaplo").arg(database))
                     .toString(),
                 QStringLiteral("9001"));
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
        form->aboutBox();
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
        // The events of the start: the first company, the upgrade, the start, the company entry.
        QVERIFY(eventIds().contains(7001) && eventIds().contains(4001) && eventIds().contains(9001));
        const Event* entry = event(2001);
        QVERIFY(entry);
        QCOMPARE(entry->type, 0);
        QVERIFY2(entry->remark.startsWith(
                     QStringLiteral("Kiválasztott cég: Próba Kft\r\nKiválasztott év: %1\r\n").arg(year)),
                 qPrintable(entry->remark));

        // A sample of the ribbon's actions.
        // The company change shows the choice, also with one company, and the new company's initial data
        // wizard, postponed here: it does not come again when the window shows.
        dialogs.whenShown(QStringLiteral("CegvalasztasAblak"), [](QDialog& d) { clickButton(d, "OKBtn"); });
        dialogs.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { clickButton(d, "btnMegsem"); });
        QCOMPARE(form->Trigger(QStringLiteral("actCegvaltas")), ActionOutcome::Done);
        QCOMPARE(form->Session().companyDatabase, database);
        QVERIFY(dm->IsCompanyConnected());
        dialogs.onWindow(QStringLiteral("JelszoForm"), [](QDialog&) { return int(mrCancel); });
        QCOMPARE(form->Trigger(QStringLiteral("actJelszomegvaltoztatasa")), ActionOutcome::Done);
        dialogs.onWindow(QStringLiteral("BeallitasokForm"), [](QDialog&) { return int(mrCancel); });
        QCOMPARE(form->Trigger(QStringLiteral("ActAdatbiztonsagibeallitasok")), ActionOutcome::Done);
        QVERIFY(dm->IsCompanyConnected());
        QVERIFY(!form->Action(QStringLiteral("UgyfelMeghiv"))->isEnabled());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (!qEnvironmentVariableIsEmpty("CV_SCREENSHOT")) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QCoreApplication::processEvents();
            QVERIFY(form->grab().save(qEnvironmentVariable("CV_SCREENSHOT")));
        }

        // The upgrade of every company year takes the visible years only, and comes back to the
        // company that was open.
        admin().exec(QStringLiteral("INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES "
                                    "('Próba Kft', ?, 1, ?), ('Próba Kft', ?, 0, 'nincs_ilyen_sema')")
                         .arg(system()),
                     {year - 1, database, year - 2});
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_OSSZES_DB_FRISSITES")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_ADATBAZISOK_FRISSITVE"));
        QCOMPARE(form->Trigger(QStringLiteral("actOsszesDBFrissitese")), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.shown()[dialogs.shown().size() - 2].text.contains(QLatin1Char('2')));
        QVERIFY(dm->IsCompanyConnected());
        QCOMPARE(dm->ADOConnection1.schema(), database);
        QVERIFY(!dm->BulkUpgrade);
        admin().exec(QStringLiteral("DELETE FROM %1.evek WHERE ev <> ?").arg(system()), {year});

        // Closing keeps the window's layout and the ribbon page; the stop event follows.
        form->AdvToolBarPager1->setCurrentIndex(2);
        form->show();
        form->resize(920, 750);
        QVERIFY(form->close());
        QCOMPARE(
            scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'RibbonIndex'").arg(database))
                .toString(),
            QStringLiteral("2"));
        QVERIFY(
            Registry::read(Hive::CurrentUser, key() + QStringLiteral("\\Ablak"), QStringLiteral("Főablak")));
        form.reset();
        QCOMPARE(events.last().id, 7002);
        dm.reset();
        // Every company entry is a login event: the start's and the company switch's.
        QCOMPARE(systemLog(), (QList<QPair<int, QString>>{{2001, QStringLiteral("Rendszergazda")},
                                                          {2001, QStringLiteral("Rendszergazda")},
                                                          {7002, QStringLiteral("Rendszergazda")}}));

        // The next start finds the installation: it only logs in, proposing the last user.
        QString proposed;
        ScriptedDialogs again;
        expectLogin(again, QStringLiteral("rendszergazda"), adminPassword, &proposed);
        start();
        CV_VERIFY_DIALOGS_DONE(again);
        QVERIFY(form->Startup()->SessionStarted());
        QCOMPARE(proposed, QStringLiteral("Rendszergazda"));
        QCOMPARE(form->Session().sqlLogin,
                 gatekeeper::AdminRole(prefix)); // the name is compared in lower case
        QCOMPARE(form->AdvToolBarPager1->currentIndex(), 2);
        // The stored layout returns at the first activation after the window is shown.
        QCOMPARE(form->width(), form->minimumWidth()); // 665 wide from the start-up, as far as it may shrink
        form->show();
        form->activateWindow();
        QTRY_COMPARE(form->size(), QSize(920, 750));
        stop();
        // The start before anybody logged in, the login (by the login library), the company entry and
        // the stop, in the system schema's log.
        QCOMPARE(systemLog(), (QList<QPair<int, QString>>{{2001, QStringLiteral("Rendszergazda")},
                                                          {2001, QStringLiteral("Rendszergazda")},
                                                          {7002, QStringLiteral("Rendszergazda")},
                                                          {7001, QString()},
                                                          {1001, QStringLiteral("Rendszergazda")},
                                                          {2001, QStringLiteral("Rendszergazda")},
                                                          {7002, QStringLiteral("Rendszergazda")}}));

        // An ordinary user works through the shared login.
        admin().exec(
            QStringLiteral("INSERT INTO %1.felhasznalok (username, password) VALUES (?, ?)").arg(system()),
            {QStringLiteral("Anna"), gatekeeper::StoredPasswordDigest(QStringLiteral("Titok"))});
        ScriptedDialogs user;
        expectLogin(user, QStringLiteral("Anna"), QStringLiteral("Titok"));
        start();
        CV_VERIFY_DIALOGS_DONE(user);
        QVERIFY(form->Startup()->SessionStarted());
        QCOMPARE(form->Session().sqlLogin, gatekeeper::UserRole(prefix));
        QCOMPARE(form->StatusText(3), QStringLiteral("Anna"));
        QVERIFY(!form->Action(QStringLiteral("ActCegekkezelese"))->isVisible());
        const QUuid anna = form->Session().sessionUser;
        firstCompany = database;
        firstAnna = anna;
        stop();

        // Anna may not enter the company: the question, then the end of the start.
        admin().exec(QStringLiteral("INSERT INTO %1.engedelyek (uid, engedely) VALUES (?, 'CEG_BELEPES')")
                         .arg(database),
                     {anna.toString(QUuid::WithoutBraces)});
        ScriptedDialogs denied;
        expectLogin(denied, QStringLiteral("Anna"), QStringLiteral("Titok"));
        denied.expect(DialogKind::Confirmation, QStringLiteral("MSG_CEG_NINCS_ENGEDELY")).answer(mrNo);
        start();
        CV_VERIFY_DIALOGS_DONE(denied);
        QVERIFY(TerminateRequested());
        QVERIFY(!form->Startup()->SessionStarted());
        QCOMPARE(denied.last().caption, QStringLiteral("Figyelmeztetés"));
        const Event* refused = event(2001);
        QVERIFY(refused);
        QCOMPARE(refused->type, 1);
        QVERIFY(refused->remark.contains(
            QStringLiteral("\r\nHiba: A kiválasztott céghez/évhez nincs belépési engedélye.")));
    }

    // The installation that the first run made, as the ordinary login (whose password is on every
    // workstation) sees it: it reads the denials and cannot change them, adds to the logs and cannot
    // rewrite them, cannot read the system log; PUBLIC reaches nothing.
    void theOrdinaryLoginCannotRewriteRightsOrLogs() {
        useInstallation(QStringLiteral("a")); // made by the first test
        QVERIFY(!firstCompany.isEmpty());
        const QString prefix = build::DatabasePrefix();
        const QString user = gatekeeper::UserRole(prefix);
        DbConnection c(QStringLiteral("OrdinaryLogin"));
        c.setParams(
            {TestEnv::Instance().ServerName(), firstCompany, user, firstShared, QStringLiteral("teszt")});
        c.open();
        auto refused = [&c](const QString& sql) { return RefusedForWantOfRights(c, sql); };
        c.beginTrans();
        QVERIFY(refused(QStringLiteral("DELETE FROM engedelyek")));
        QVERIFY(
            refused(QStringLiteral("INSERT INTO engedelyek (uid, engedely) VALUES ('{00000000-0000-0000-0000-"
                                   "000000000001}', 'SZAMLA_KIALLITAS')")));
        QVERIFY(refused(QStringLiteral("UPDATE engedelyek SET engedely = 'SEMMI'")));
        // The right check still answers on the ordinary login.
        QVERIFY(!gatekeeper::HasRight(c, firstAnna, "CEG_BELEPES"));
        QVERIFY(gatekeeper::HasRight(c, firstAnna, "SZAMLA_KIALLITAS"));
        // The company's log: rows are added and read, never changed or removed.
        QVERIFY(c.scalar(QStringLiteral("SELECT count(*) FROM enaplo")).toInt() > 0);
        c.exec(QStringLiteral("INSERT INTO enaplo (kod, szamitogep) VALUES (10001, 'teszt')"));
        QVERIFY(refused(QStringLiteral("UPDATE enaplo SET megjegyzes = 'átírva'")));
        QVERIFY(refused(QStringLiteral("DELETE FROM enaplo")));
        QVERIFY(refused(QStringLiteral("TRUNCATE enaplo")));
        // The system's log: events are added; reading, changing and removing them is the
        // administrator's, and so is the purge.
        const QString log = system() + QStringLiteral(".enaplo");
        c.exec(QStringLiteral("INSERT INTO %1 (kod, szamitogep) VALUES (7001, 'teszt')").arg(log));
        QVERIFY(refused(QStringLiteral("SELECT count(*) FROM %1").arg(log)));
        QVERIFY(refused(QStringLiteral("UPDATE %1 SET megjegyzes = 'átírva'").arg(log)));
        QVERIFY(refused(QStringLiteral("DELETE FROM %1").arg(log)));
        QVERIFY(refused(QStringLiteral("SELECT %1.NaploTorles('')").arg(system())));
        QVERIFY(refused(QStringLiteral("SELECT %1.NaploTorles('%2')").arg(system(), firstCompany)));
        // The CRM rights are looked up by the users' numbers, which the company upgrade added.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(kod) FROM %1.felhasznalok").arg(system())).toInt(), 2);
        QVERIFY(refused(QStringLiteral("SELECT password FROM %1.felhasznalok").arg(system())));
        c.rollbackTrans();

        // PUBLIC reaches neither the database nor the company's routines; the ordinary login runs them.
        const QString database = TestEnv::Instance().DatabaseName();
        QVERIFY(!scalar(QStringLiteral("SELECT has_database_privilege('public', ?, 'CONNECT') OR "
                                       "has_database_privilege('public', ?, 'TEMPORARY')"),
                        {database, database})
                     .toBool());
        const QString functions = QStringLiteral(
            "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ?");
        QVERIFY(scalar(QStringLiteral("SELECT count(*) ") + functions, {firstCompany}).toInt() > 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) ") + functions +
                            QStringLiteral(
                                " AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a "
                                "WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'))"),
                        {firstCompany})
                     .toInt(),
                 0);
        QVERIFY(scalar(QStringLiteral("SELECT bool_and(has_function_privilege(?, p.oid, 'EXECUTE')) ") +
                           functions,
                       {user, firstCompany})
                    .toBool());
        // The purge checks its caller on a pinned search path, with its owner's rights.
        QCOMPARE(scalar(QStringLiteral(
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
        useInstallation(QStringLiteral("a"));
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
        QCOMPARE(expectedRights.size(), 171);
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
    // the denials and the log can no longer be rewritten, the stock-card routine runs for the
    // installation's logins only.
    void anOlderCompanyGetsTheRightsOnItsNextUpgrade() {
        useInstallation(QStringLiteral("a"));
        const QString user = gatekeeper::UserRole(build::DatabasePrefix());
        admin().exec(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON %1.engedelyek, %1.enaplo TO %2; "
                                    "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %1 TO PUBLIC; "
                                    "UPDATE %1.beallit SET ertek = '0' WHERE cim = 'DBBuildNo'")
                         .arg(firstCompany, user));
        ScriptedDialogs dialogs;
        expectLogin(dialogs, QStringLiteral("Rendszergazda"), adminPassword);
        start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->Startup()->SessionStarted());
        stop();
        QCOMPARE(
            scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(firstCompany))
                .toInt(),
            build::Version().build);
        QVERIFY(!scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'INSERT, UPDATE, DELETE')"),
                        {user, firstCompany + QStringLiteral(".engedelyek")})
                     .toBool());
        QVERIFY(!scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'UPDATE, DELETE')"),
                        {user, firstCompany + QStringLiteral(".enaplo")})
                     .toBool());
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                            "WHERE n.nspname = ? AND EXISTS (SELECT 1 FROM aclexplode(p.proacl) a "
                            "WHERE a.grantee = 0)"),
                        {firstCompany})
                     .toInt(),
                 0);
    }

    void aWorkstationWithoutTheSharedPasswordDoesNotSetUpTheServerAgain() {
        useInstallation(QStringLiteral("a")); // made by the first test
        QVERIFY(!firstShared.isEmpty());
        installer(TestEnv::Instance().ServerName());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_APP_INIT_HIBA"));
        start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        QVERIFY(dialogs.last().text.contains(QStringLiteral("a munkaállomásnak a közös jelszava")));
        // The other workstations keep working: the roles' passwords are as they were.
        DbConnection user(QStringLiteral("OtherWorkstation"));
        user.setParams({TestEnv::Instance().ServerName(), system(),
                        gatekeeper::UserRole(build::DatabasePrefix()), firstShared, QStringLiteral("teszt")});
        user.open();
        QCOMPARE(user.scalar(QStringLiteral("SELECT count(*) FROM cegek")).toInt(), 1);
    }

    // The installer keeps the TLS mode of a shared server in the machine settings; a mode it does not
    // know is refused and the setting stays as it was.
    void theInstallerKeepsTheTlsMode() {
        useInstallation(QStringLiteral("t"));
        const QString name = QStringLiteral("PostgreSQL titkosítás");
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
        Registry::removeValue(Hive::LocalMachine, key(), name);
    }

    void anUnfinishedInstallationEndsBeforeTheLogin() {
        useInstallation(QStringLiteral("b"));
        installer(TestEnv::Instance().ServerName());
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("TelepítésBefejezve"), QStringLiteral("0"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_TELEPITES_BEFEJEZETLEN"));
        start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        QVERIFY(!form->Startup()->SessionStarted());
        // Nothing was set up on the server.
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {system()}).toInt(),
            0);
        QVERIFY(!form->Startup()->StepsRun().contains(28));
    }

    void anAbandonedFirstRunEndsTheStartWithItsReason() {
        useInstallation(QStringLiteral("c"));
        installer(TestEnv::Instance().ServerName());
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("SaPwdForm"), [](QDialog&) { return int(mrCancel); });
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_APP_INIT_HIBA"));
        start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        QVERIFY(dialogs.last().text.contains(QStringLiteral("A felhasználó a műveletet megszakította.")));
        const Event* failed = event(7001);
        QVERIFY(failed && failed->type == 1);
        QCOMPARE(events.last().id, 7001);
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {system()}).toInt(),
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
        useInstallation(QStringLiteral("d"));
        installer(QStringLiteral("(local)"));
        ScriptedDialogs dialogs;
        expectFirstRun(dialogs, QStringLiteral("Helyi Bt"));
        expectLogin(dialogs, QStringLiteral("Rendszergazda"), adminPassword);
        start();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->Startup()->SessionStarted());
        QCOMPARE(form->Session().companyName, QStringLiteral("Helyi Bt"));
        QVERIFY(LocalServer::embedded().isRunning());
        QVERIFY(LocalServer::embedded().dataDir().startsWith(data.path()));
        stop();
        LocalServer::embedded().stop();
        AppPaths::setDataFolder(previous);
        qputenv("CORVANTIS_DATA_FOLDER", previous.toUtf8());
    }
};

CV_TEST_MAIN(TestStartup)
#include "test_startup.moc"
