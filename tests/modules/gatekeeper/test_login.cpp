// SPDX-License-Identifier: LicenseRef-Corvantis
// The installation's roles and the login: who may read what, the login check against FELHASZNALOK,
// the login window with its retries, the automatic login and the connection failures.
#include "GatekeeperFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "modules/gatekeeper/TLoginForm.h"
#include "platform/MsgDlg.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

// The refused login as the user reads it.
constexpr char kInvalidLogin[] = "Érvénytelen bejelentkezési adatokat adott meg. Ellenőrizze, hogy pontosan "
                                 "gépelte-e be a jelszót, és hogy megfelelő-e a felhasználónév!";

using namespace cv;
using namespace cv::test;
using namespace gatekeeper;

namespace {
// A connection of the test under one of the installation's roles.
std::unique_ptr<DbConnection> connectAs(const GatekeeperFixture& fx, const QString& role,
                                        const QString& password) {
    auto c = std::make_unique<DbConnection>(QStringLiteral("probe"));
    // The same five values in the same order as for a host program: server, schema, role, password
    // and program name.
    c->setParams(
        {TestEnv::Instance().ServerName(), fx.systemSchema(), role, password, QStringLiteral("tests")});
    c->open();
    return c;
}

// The login window as the user cancels it: whether it came up, and whether a login came back.
struct CancelledLogin {
    // Stays false if Login returns before it opens a window, so a caller can tell an early failure
    // from a cancelled login.
    bool shown = false;
    bool loggedIn = false;
};
// Runs a whole Login with one scripted window that is cancelled. The user name and password start
// empty, so nothing is prefilled.
CancelledLogin cancelTheLoginWindow(const Installation& inst, const QString& language) {
    ScriptedDialogs dialogs;
    CancelledLogin out;
    dialogs.onWindow(QStringLiteral("LoginForm"), [&out](QDialog&) {
        out.shown = true;
        return int(mrCancel);
    });
    QString user, password;
    QUuid id;
    // Login returns after the scripted answer has run, so out.shown is already settled here.
    out.loggedIn = Login(inst, user, password, id, language, QString());
    CV_VERIFY_DIALOGS_DONE(dialogs);
    return out;
}

// Types a name and a password and presses OK. The cast is right just for the window scripted as
// LoginForm. The password is not judged in here: Login checks it once the window has closed, and a
// refused one brings a warning and a new window.
int answer(QDialog& d, const QString& user, const QString& password) {
    auto* form = static_cast<TLoginForm*>(&d);
    form->Username->setText(user);
    form->Password->setText(password);
    form->OKBtn->click();
    return d.result();
}
} // namespace

// The slots work on one installation, built once, and run in the order they are declared. Failure
// counts stay in the database from slot to slot, so a slot that looks at a count reads it first,
// adds a user of its own, or resets it with a good login.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<GatekeeperFixture> fx;

private slots:
    void initTestCase() {
        fx = std::make_unique<GatekeeperFixture>(QStringLiteral("l"));
        fx->AddUser(QStringLiteral("Anna"), QStringLiteral("Titok123"));
        // Béla is disabled and Cili's permission ended yesterday, while today is Dani's last day
        // and Ede has no password. checkLogin_data relies on these states.
        fx->AddUser(QStringLiteral("Béla"), QStringLiteral("Jelszó"), false);
        fx->AddUser(QStringLiteral("Cili"), QStringLiteral("cili"), true, QDate::currentDate().addDays(-1));
        fx->AddUser(QStringLiteral("Dani"), QStringLiteral("dani"), true, QDate::currentDate());
        fx->AddUser(QStringLiteral("Ede"), QString());
    }
    // QtTest calls this before each slot and each data row. It puts back the workstation's shared
    // password, which wrongSharedPasswordIsReportedForEverybody changes, and empties the events,
    // so a slot counts just its own.
    void init() {
        fx->SetWorkstationSharedPassword(fx->sharedPassword);
        fx->events.clear();
    }

    void rolesAreNeitherSuperusersNorOpenToPublic() {
        DbConnection& su = TestEnv::Instance().Admin();
        QSqlQuery q =
            su.exec(QStringLiteral("SELECT rolname, rolsuper, rolcanlogin, rolcreaterole, rolcreatedb FROM "
                                   "pg_roles WHERE rolname IN (?, ?, ?) ORDER BY rolname"),
                    {AdminRole(fx->prefix), UserRole(fx->prefix), OwnerRole(fx->prefix)});
        int roles = 0;
        while (q.next()) {
            ++roles;
            QVERIFY(!q.value(1).toBool());
            QVERIFY(!q.value(3).toBool());
            QVERIFY(!q.value(4).toBool());
            // The two roles that people and programs use may log in, and the owner of the objects
            // may not.
            QCOMPARE(q.value(2).toBool(), q.value(0).toString() != OwnerRole(fx->prefix));
            // PostgreSQL folds unquoted names to lower case, so a role name in small letters means
            // the same with and without quotes.
            QCOMPARE(q.value(0).toString(), q.value(0).toString().toLower());
        }
        // Without this count the loop would also pass if the query found no role.
        QCOMPARE(roles, 3);
        // The schema belongs to the role that cannot log in, so neither login has an owner's
        // rights over the tables and functions.
        QCOMPARE(
            su.scalar(QStringLiteral("SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = ?"),
                      {fx->systemSchema()})
                .toString(),
            OwnerRole(fx->prefix));
        // No function runs for PUBLIC (a NULL acl means the default grant to PUBLIC), no table is open to it.
        QCOMPARE(su.scalar(QStringLiteral(
                               "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                               "WHERE n.nspname = ? AND (p.proacl IS NULL OR array_to_string(p.proacl, ',') "
                               "~ '(^|,)=')"),
                           {fx->systemSchema()})
                     .toInt(),
                 0);
        // PostgreSQL writes a grant to PUBLIC with nothing before the equals sign. In a joined
        // list such as a=r/o,=r/o the second item is matched by the comma and the sign. A table
        // with a NULL acl is not counted: unlike a function, it is open to nobody but its owner by
        // default.
        QCOMPARE(
            su.scalar(QStringLiteral(
                          "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = ? AND array_to_string(c.relacl, ',') ~ '(^|,)='"),
                      {fx->systemSchema()})
                .toInt(),
            0);
        // Only the installation's logins reach the database.
        const QString database = TestEnv::Instance().DatabaseName();
        // PostgreSQL gives PUBLIC both rights on a new database, so the setup has to take them
        // away.
        QVERIFY(!su.scalar(QStringLiteral("SELECT has_database_privilege('public', ?, 'CONNECT') OR "
                                          "has_database_privilege('public', ?, 'TEMPORARY')"),
                           {database, database})
                     .toBool());
        // With PUBLIC shut out, the shared login needs a grant of its own.
        QVERIFY(su.scalar(QStringLiteral("SELECT has_database_privilege(?, ?, 'CONNECT, TEMPORARY')"),
                          {UserRole(fx->prefix), database})
                    .toBool());
        // Passwords reached the server as verifiers.
        QVERIFY(su.scalar(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"),
                          {AdminRole(fx->prefix)})
                    .toString()
                    .startsWith(QLatin1String("SCRAM-SHA-256$")));
    }

    void ordinaryRoleCannotReadDigestsNorChangeTheSchema() {
        auto user = connectAs(*fx, UserRole(fx->prefix), fx->sharedPassword);
        // The shared login may count users and filter them by name, because rights are given
        // column by column. That makes the refusals below tell something: the table is within
        // reach, but the password column is not.
        QCOMPARE(
            user->scalar(QStringLiteral("SELECT count(*) FROM felhasznalok WHERE lower(username) = 'anna'"))
                .toInt(),
            1);
        const QStringList refused = {
            QStringLiteral("SELECT password FROM felhasznalok"),
            QStringLiteral("SELECT * FROM felhasznalok"),
            QStringLiteral("UPDATE felhasznalok SET canlogin = 1"),
            QStringLiteral("CREATE TABLE kiserlet (a int)"),
            QStringLiteral("SELECT IncFelhasznalokFail('Anna')"),
        };
        for (const QString& sql : refused)
            QVERIFY2(RefusedForWantOfRights(*user, sql), qPrintable(sql));
        // Setting somebody's password needs the administrator or the current password.
        const QUuid anna = QUuid::fromString(
            user->scalar(QStringLiteral("SELECT id FROM felhasznalok WHERE username = 'Anna'")).toString());
        // This call has three arguments and so gives no current password; the form with four, used
        // further down, passes its digest last. Knowing the shared password must not be enough to
        // set a new one for Anna.
        QVERIFY_THROWS_EXCEPTION(EDbError,
                                 user->exec(QStringLiteral("SELECT JelszoValtas(?, CAST(? AS uuid), ?)"),
                                            {QString::fromLatin1(kJelszoValtasKod), UserIdText(anna),
                                             StoredPasswordDigest(QStringLiteral("betoro"))}));
    }

    void setupRefusesEmptyPasswords() {
        ScriptedDialogs dialogs;
        // The longer prefix keeps this setup apart from the installation of the fixture. Its
        // fourth value, the administrator's password, is empty and the shared one is filled in.
        InstallationSetup setup{fx->prefix + QStringLiteral("x"), QStringLiteral("_rendszer"),
                                QStringLiteral("Rendszergazda"), QString(), QStringLiteral("k")};
        // Written out as a try block because the key of the message is compared too, not just the
        // type of the exception.
        try {
            SetupInstallation(TestEnv::Instance().Admin(), setup);
            QFAIL("empty administrator password accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.messageText().key(), QStringLiteral("MSG_JELSZO_URES_RENDSZERGAZDA"));
        }
        setup.administratorPassword = QStringLiteral("a");
        // Now the other way round: the administrator's password is given and the shared one is
        // missing.
        setup.sharedPassword.clear();
        QVERIFY_THROWS_EXCEPTION(ECorvantis, SetupInstallation(TestEnv::Instance().Admin(), setup));
        // Neither refused setup may leave a role behind on the server.
        QCOMPARE(TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"),
                             {AdminRole(setup.prefix)})
                     .toInt(),
                 0);
    }

    void checkLogin_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sentence");
        // An unknown name, a wrong password and a wrong password of a disabled user share this one
        // key, so the answer does not tell which names exist.
        const QString invalid = QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES");
        QTest::newRow("administrator") << "Rendszergazda" << fx->adminPassword << "" << QString();
        QTest::newRow("administrator in capitals") << "RENDSZERGAZDA" << fx->adminPassword << "" << QString();
        // The administrator's password is that of a server login, which PostgreSQL compares
        // exactly, while the users' passwords are folded to lower case. The row needs a fixture
        // password with a capital in it; otherwise toLower() would give the right password.
        QTest::newRow("administrator password is case-sensitive")
            << "Rendszergazda" << fx->adminPassword.toLower() << invalid << QString::fromUtf8(kInvalidLogin);
        QTest::newRow("administrator, wrong password") << "rendszergazda"
                                                       << "x" << invalid << QString::fromUtf8(kInvalidLogin);
        QTest::newRow("user") << "Anna"
                              << "Titok123"
                              << "" << QString();
        QTest::newRow("user, name and password in other case") << "ANNA"
                                                               << "tItOk123"
                                                               << "" << QString();
        QTest::newRow("user, wrong password") << "Anna"
                                              << "Titok12" << invalid << QString::fromUtf8(kInvalidLogin);
        QTest::newRow("unknown user") << "Zoli"
                                      << "Titok123" << invalid << QString::fromUtf8(kInvalidLogin);
        // The password is right, in other case. That an account is disabled is told just to
        // somebody who knows its password; the next row gives the general sentence.
        QTest::newRow("disabled") << "Béla"
                                  << "JELSZÓ"
                                  << "rsGatekeeper_MSG_FIOK_TILTOTT"
                                  << QStringLiteral(
                                         "A fiók tiltott. Kérem lépjen kapcsolatba a rendszergazdával!");
        QTest::newRow("disabled, wrong password") << "Béla"
                                                  << "x" << invalid << QString::fromUtf8(kInvalidLogin);
        QTest::newRow("expired yesterday")
            << "Cili"
            << "cili"
            << "rsGatekeeper_MSG_FIOK_LEJART"
            << QStringLiteral(
                   "Elévült a hozzáférési engedélye. Kérem lépjen kapcsolatba a rendszergazdával!");
        // The date is the last day on which the login is good, not the first on which it is
        // refused.
        QTest::newRow("expires today") << "Dani"
                                       << "dani"
                                       << "" << QString();
        // An empty password is stored empty and its digest for comparison is empty too, so the two
        // match. Whatever is typed gives 40 digits, which never equal the empty text.
        QTest::newRow("empty stored password, empty typed") << "Ede"
                                                            << ""
                                                            << "" << QString();
        QTest::newRow("empty stored password, something typed")
            << "Ede"
            << "x" << invalid << QString::fromUtf8(kInvalidLogin);
    }

    // The rows with a wrong password raise failure counts that remain in the database. A later
    // check of the same user can therefore wait first, and the slots below cannot expect to start
    // from zero.
    void checkLogin() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, error);
        QFETCH(QString, sentence);
        TDataModule1 dm;
        const LoginOutcome out = CheckLogin(dm, fx->inst, user, password);
        // The key is compared first, because it tells the case more clearly than a difference in
        // the long sentence does.
        QCOMPARE(out.errorKey, error);
        QCOMPARE(out.ok, error.isEmpty());
        if (out.ok)
            QVERIFY(!out.userId.isNull());
        QCOMPARE(out.errorText, sentence);
    }

    void failuresAreCountedAndAGoodLoginResetsThem() {
        TDataModule1 dm;
        // Earlier rows may have left failures for Anna, so the slot measures the step and not a
        // fixed number.
        const int before = fx->FailCount(QStringLiteral("Anna"));
        QVERIFY(!CheckLogin(dm, fx->inst, QStringLiteral("Anna"), QStringLiteral("rossz")).ok);
        QCOMPARE(fx->FailCount(QStringLiteral("Anna")), before + 1);
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("anna"), QStringLiteral("titok123")).ok);
        QCOMPARE(fx->FailCount(QStringLiteral("Anna")), 0);
        // A good login also records the workstation it came from.
        QVERIFY(
            !TestEnv::Instance()
                 .Admin()
                 .scalar(QStringLiteral("SELECT lastloginhost FROM %1.felhasznalok WHERE username = 'Anna'")
                             .arg(fx->systemSchema()))
                 .toString()
                 .isEmpty());
    }

    // The wait before a check of a user's password, in seconds, after that many consecutive failures.
    void theWaitGrowsWithTheFailures_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<double>("seconds");
        QTest::newRow("none") << 0 << 0.0;
        QTest::newRow("one") << 1 << 0.1;
        QTest::newRow("two") << 2 << 0.2;
        // The wait starts at 0.1 s and doubles with each failure: the fifth gives 0.1 * 16 = 1.6.
        // The sixth would give 3.2 and is cut to 2.0.
        QTest::newRow("five") << 5 << 1.6;
        QTest::newRow("six, the most") << 6 << 2.0;
        // A very large count has to give the same limit and must not fail in the doubling.
        QTest::newRow("many") << 1000 << 2.0;
    }
    void theWaitGrowsWithTheFailures() {
        QFETCH(int, failures);
        QFETCH(double, seconds);
        // QCOMPARE takes doubles as equal within rounding, so a decimal from the server need not
        // match to the last bit.
        QCOMPARE(
            TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT %1.BelepesVarakozas(?)").arg(fx->systemSchema()), {failures})
                .toDouble(),
            seconds);
    }

    // Guessing a password is slowed down on the server: a check after consecutive failures waits
    // before it compares, for a wrong and a right password alike (so a cancelled slow answer tells
    // nothing); the right password resets the count, and a check without failures does not wait.
    void consecutiveFailuresMakeTheNextCheckWait() {
        // A user of this slot's own, so that no other slot adds to his count.
        fx->AddUser(QStringLiteral("Gergő"), QStringLiteral("jó"));
        // The count is set directly, which saves the waits of three real failures. Three failures
        // mean 0.1 * 4 = 0.4 s for the next check.
        TestEnv::Instance().Admin().exec(
            QStringLiteral("UPDATE %1.felhasznalok SET failcount = 3 WHERE username = 'Gergő'")
                .arg(fx->systemSchema()));
        TDataModule1 dm;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!CheckLogin(dm, fx->inst, QStringLiteral("Gergő"), QStringLiteral("rossz")).ok);
        // Just a lower limit is tested, so a slow machine cannot fail the slot.
        QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(fx->FailCount(QStringLiteral("Gergő")), 4);
        clock.restart();
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("Gergő"), QStringLiteral("jó")).ok);
        // The wrong guess made it four failures, so even the right password waits 0.8 s before it
        // passes.
        QVERIFY2(clock.elapsed() >= 800, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(fx->FailCount(QStringLiteral("Gergő")), 0);
    }

    // The shared login guessing inside BEGIN ... ROLLBACK: every wrong guess still counts, so the
    // waits grow as they do outside a transaction, for a login check and a password change alike,
    // and the count stays after the rollbacks.
    void guessesInsideARolledBackTransactionStillCount_data() {
        QTest::addColumn<bool>("passwordChange");
        QTest::newRow("login check") << false;
        QTest::newRow("password change") << true;
    }
    void guessesInsideARolledBackTransactionStillCount() {
        QFETCH(bool, passwordChange);
        const QString name = passwordChange ? QStringLiteral("Jolán") : QStringLiteral("Imre");
        // Each row has a user of its own, because the failures remembered for the first would
        // lengthen the waits of the second.
        const QUuid id = fx->AddUser(name, QStringLiteral("igazi"));
        auto user = connectAs(*fx, UserRole(fx->prefix), fx->sharedPassword);
        // One wrong guess in a transaction of its own, which is then rolled back. It speaks to the
        // server directly under the shared login, as a program that goes round the library's
        // window could.
        auto guess = [&] {
            user->exec(QStringLiteral("BEGIN"));
            if (passwordChange) {
                try {
                    // The last argument is the digest of the current password, wrong here, and the
                    // one before it is the new password. The function answers with an error, not
                    // with a result.
                    user->exec(QStringLiteral("SELECT JelszoValtas(?, CAST(? AS uuid), ?, ?)"),
                               {QString::fromLatin1(kJelszoValtasKod), UserIdText(id),
                                StoredPasswordDigest(QStringLiteral("uj")),
                                StoredPasswordDigest(QStringLiteral("talan"))});
                    QFAIL("a wrong current password changed the password");
                } catch (const EDbError&) {
                }
            } else {
                // The login function reports a wrong password as the number 2 in its result and
                // raises no error, so the transaction is still in order.
                QCOMPARE(
                    user->scalar(QStringLiteral("SELECT eredmeny FROM FelhasznaloBelepes(?, ?, 'proba')"),
                                 {name, StoredPasswordDigest(QStringLiteral("talan"))})
                        .toInt(),
                    2);
            }
            // Undoes the update of failcount in both cases. After the error of JelszoValtas the
            // transaction takes no further statement, so the next BEGIN depends on this as well.
            user->exec(QStringLiteral("ROLLBACK"));
        };
        // These four wait 0, 0.1, 0.2 and 0.4 s if the failures are remembered in spite of the
        // rollbacks.
        for (int i = 0; i < 4; ++i)
            guess();
        QCOMPARE(fx->FailCount(name), 0); // the column's updates were rolled back
        // Four failures: the fifth guess waits 0.8 s before its answer.
        QElapsedTimer clock;
        clock.start();
        guess();
        QVERIFY2(clock.elapsed() >= 800, qPrintable(QString::number(clock.elapsed())));
        // The right password still passes, after the wait, and forgets the failures.
        TDataModule1 dm;
        clock.restart();
        // This check runs on a connection of its own and not on the one that guessed, so the
        // failures must be kept where other sessions see them.
        QVERIFY(CheckLogin(dm, fx->inst, name, QStringLiteral("igazi")).ok);
        // Five failures by now: 0.1 * 16 = 1.6 s.
        QVERIFY2(clock.elapsed() >= 1600, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(fx->FailCount(name), 0);
    }

    // A wrong administrator password in the login window waits as a user's does, and is counted.
    void aWrongAdministratorPasswordWaitsToo() {
        TDataModule1 dm;
        // Can be above zero after the wrong administrator passwords in checkLogin. More failures
        // just lengthen the wait, so the lower limit below still holds.
        const int before = fx->FailCount(QStringLiteral("Rendszergazda"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!CheckLogin(dm, fx->inst, QStringLiteral("Rendszergazda"), QStringLiteral("talan")).ok);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!CheckLogin(dm, fx->inst, QStringLiteral("Rendszergazda"), QStringLiteral("talan")).ok);
        QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
        // Three guesses before the clock was started and one after it.
        QCOMPARE(fx->FailCount(QStringLiteral("Rendszergazda")), before + 4);
        // The good login at the end also keeps the long waits away from the slots below.
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("Rendszergazda"), fx->adminPassword).ok);
        QCOMPARE(fx->FailCount(QStringLiteral("Rendszergazda")), 0);
    }

    void wrongSharedPasswordIsReportedForEverybody() {
        fx->SetWorkstationSharedPassword(QStringLiteral("nem ez"));
        TDataModule1 dm;
        // Anna's own password is right, but it is checked over the shared login, which the server
        // refuses here. The message must speak of the connection and not blame what she typed.
        QCOMPARE(CheckLogin(dm, fx->inst, QStringLiteral("Anna"), QStringLiteral("Titok123")).errorKey,
                 QStringLiteral("MSG_CONNECT_JELSZO_HIBA"));
        // A wrong administrator password ends at the shared login as well, so it brings the same
        // message.
        QCOMPARE(CheckLogin(dm, fx->inst, QStringLiteral("Rendszergazda"), QStringLiteral("x")).errorKey,
                 QStringLiteral("MSG_CONNECT_JELSZO_HIBA"));
        // The administrator's own server login does not need the shared password.
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("Rendszergazda"), fx->adminPassword).ok);
    }

    void unreachableServerRaisesTheConnectionMessage() {
        TDataModule1 dm;
        // A copy, so the installation used by the other slots keeps its server.
        Installation away = fx->inst;
        // A folder that does not exist, so the connection fails on this machine without depending
        // on a network.
        away.server = TestEnv::Instance().TempFolder() + QStringLiteral("/nincs:5432");
        try {
            CheckLogin(dm, away, QStringLiteral("Anna"), QStringLiteral("Titok123"));
            QFAIL("no error");
        } catch (const ECorvantis& e) {
            // A server that cannot be reached comes as an exception, while a refused shared
            // password comes back as an errorKey in the LoginOutcome. A caller of CheckLogin has
            // to handle both.
            QCOMPARE(e.messageText().key(), QStringLiteral("MSG_CONNECT_HIBA"));
            QVERIFY(e.message().contains(away.server));
        }
        // The login export shows it and returns false without a window.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_CONNECT_HIBA"));
        QString user, password;
        QUuid id;
        // Login catches the exception that CheckLogin throws and shows it. No login window is
        // scripted here, so the failure has to come before one opens.
        QVERIFY(!Login(away, user, password, id, QString(), QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void loginWindowRetriesUntilTheCheckPasses() {
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog& d) {
            auto* form = static_cast<TLoginForm*>(&d);
            // The buffers prefill the window and the focus goes to the password.
            if (form->Username->text() != QLatin1String("Anna"))
                return int(mrCancel);
            // OK closes this window with a wrong password in it. Login then makes the check, shows
            // the warning and opens the next window.
            return answer(d, QStringLiteral("Anna"), QStringLiteral("rossz"));
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"))
            .saying(QString::fromUtf8(kInvalidLogin));
        dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog& d) {
            auto* form = static_cast<TLoginForm*>(&d);
            // A refused password must not be left in the new window. If it were, this cancels and
            // Login returns false.
            if (!form->Password->text().isEmpty())
                return int(mrCancel);
            return answer(d, QStringLiteral("anna"), QStringLiteral("TITOK123"));
        });
        QString user = QStringLiteral("Anna"), password;
        QUuid id;
        QVERIFY(Login(fx->inst, user, password, id, QStringLiteral("LAN1"), QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The name and the password come back as typed the last time, not in the spelling of the
        // database, where the user is Anna.
        QCOMPARE(user, QStringLiteral("anna"));
        QCOMPARE(password, QStringLiteral("TITOK123"));
        QVERIFY(!id.isNull());
        // One event for each try, in order: the refused one has type 1 and the sentence shown to
        // the user, the accepted one type 0 and the user's id.
        QCOMPARE(fx->events.size(), 2);
        QCOMPARE(fx->events[0].code, 1001);
        QCOMPARE(fx->events[0].type, 1);
        QCOMPARE(fx->events[0].remark, QString::fromUtf8(kInvalidLogin));
        QCOMPARE(fx->events[1].type, 0);
        QCOMPARE(fx->events[1].user, id);
    }

    // Before any language table is read the login window and its wrong-password sentence speak the
    // user's language, the caption of the message box too.
    void theLoginSpeaksTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("caption");
        QTest::newRow("English")
            << "LAN2"
            << "Login"
            << "The login details are not valid. Check that you typed the password exactly "
               "and that the user name is right!"
            << "Warning";
        QTest::newRow("German") << "LAN3"
                                << "Anmeldung"
                                << "Die Anmeldedaten sind ungültig. Prüfen Sie, ob Sie das Kennwort genau "
                                   "eingegeben haben und ob der Benutzername stimmt!"
                                << "Warnung";
    }
    void theLoginSpeaksTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        QFETCH(QString, caption);
        ScriptedDialogs dialogs;
        QString shownTitle;
        // The wrong password is what brings up the warning; the window scripted last is cancelled,
        // or Login would go on asking.
        dialogs.onWindow(QStringLiteral("LoginForm"), [&](QDialog& d) {
            shownTitle = d.windowTitle();
            return answer(d, QStringLiteral("Anna"), QStringLiteral("rossz"));
        });
        dialogs.expect(DialogKind::Warning, QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"))
            .saying(sentence);
        dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog&) { return int(mrCancel); });
        QString user = QStringLiteral("Anna"), password;
        QUuid id;
        // The two languages differ on purpose: the texts must follow the first, and LAN1 is
        // Hungarian.
        QVERIFY(!Login(fx->inst, user, password, id, language, QStringLiteral("LAN1")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shownTitle, title);
        // The list holds the message boxes, so its first entry is the warning although the login
        // window came up earlier.
        QCOMPARE(dialogs.shown().first().caption, caption);
    }

    void cancelledLoginWritesNoEvent() {
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("LoginForm"), [](QDialog& d) {
            // The real button is pressed, so its connection to the window is tested too. If it did
            // not reject the window, mrOk would send Login on to the check.
            static_cast<TLoginForm&>(d).CancelBtn->click();
            return d.result() == QDialog::Rejected ? int(mrCancel) : int(mrOk);
        });
        QString user, password;
        QUuid id;
        QVERIFY(!Login(fx->inst, user, password, id, QString(), QString()));
        QVERIFY(fx->events.isEmpty());
    }

    // The administrator's server login is tried only with a password he typed: not before the window
    // of an installation with other users, nor of a one-user installation (every new office), where
    // the server would refuse the shared password and log a failed password at every start.
    void theAdministratorsServerLoginWaitsForATypedPassword_data() {
        QTest::addColumn<bool>("oneUser");
        QTest::newRow("several users") << false;
        QTest::newRow("only the administrator") << true;
    }
    void theAdministratorsServerLoginWaitsForATypedPassword() {
        QFETCH(bool, oneUser);
        // Declared outside the branch because inst refers into it; the second installation has to
        // live to the end of the slot. No user is added to it, so the administrator is its only
        // one.
        std::unique_ptr<GatekeeperFixture> single;
        if (oneUser)
            single = std::make_unique<GatekeeperFixture>(QStringLiteral("o"));
        const Installation& inst = oneUser ? single->inst : fx->inst;
        const QString prefix = oneUser ? single->prefix : fx->prefix;
        QFile log(qEnvironmentVariable("CV_TEST_PGHOST") + QStringLiteral("/../data/server.log"));
        // The size of the log before the login. Reading starts here later, so refusals logged by
        // earlier slots are not counted.
        const qint64 from = log.size();
        const CancelledLogin login = cancelTheLoginWindow(inst, QString());
        QVERIFY(!login.loggedIn);
        QVERIFY(login.shown);
        // The server's log up to a line written after the window.
        const QString marker = QStringLiteral("cv login probe %1").arg(from);
        DbConnection& su = TestEnv::Instance().Admin();
        // Makes the server log the next statement, for this session alone, so the marker gets into
        // the log. Whatever the login caused stands before it.
        su.exec(QStringLiteral("SET log_statement = 'all'"));
        su.exec(QStringLiteral("SELECT '%1'").arg(marker));
        su.exec(QStringLiteral("RESET log_statement"));
        QString text;
        // The server writes its log on its own time, so the file is read again until the marker
        // turns up, at most 100 times with 20 ms between, about 2 s in all.
        for (int attempt = 0; attempt < 100 && !text.contains(marker); ++attempt) {
            QThread::msleep(20);
            QVERIFY(log.open(QIODevice::ReadOnly));
            log.seek(from);
            text = QString::fromUtf8(log.readAll());
            log.close();
        }
        // Without the marker the log may not have been complete, and a missing refusal would prove
        // nothing.
        QVERIFY(text.contains(marker));
        // The server's message is matched word for word, so the server has to write its log in
        // English.
        const QString refused =
            QStringLiteral("password authentication failed for user \"%1\"").arg(AdminRole(prefix));
        QVERIFY2(!text.contains(refused), qPrintable(text));
    }

    void englishCaptionsComeFromTheBuiltInTable() {
        ScriptedDialogs dialogs;
        QString caption;
        dialogs.onWindow(QStringLiteral("LoginForm"), [&caption](QDialog& d) {
            // Title and label are joined into one text, so a single comparison after the window
            // has closed covers both.
            caption = d.windowTitle() + QLatin1Char('|') + static_cast<TLoginForm&>(d).Label1->text();
            return int(mrCancel);
        });
        QString user, password;
        QUuid id;
        QVERIFY(!Login(fx->inst, user, password, id, QStringLiteral("LAN2"), QString()));
        QCOMPARE(caption, QStringLiteral("Login|User name:"));
    }

    // Before anybody logs in, the library's service login reads its messages: the message boxes
    // speak the translation table where the installation has one and their built-in words where it
    // has none, and the login window comes up either way.
    void theServiceLoginGivesTheMessageBoxesTheirWords_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("yes");
        QTest::newRow("translation table") << true << "Yes, indeed";
        QTest::newRow("no translation table") << false << "&Yes";
    }
    void theServiceLoginGivesTheMessageBoxesTheirWords() {
        QFETCH(bool, table);
        QFETCH(QString, yes);
        DbConnection& su = TestEnv::Instance().Admin();
        if (table)
            su.exec(QStringLiteral("CREATE TABLE %1.LANGUAGE (STR_KEY varchar(50), O_TYPE char(1), FRM "
                                   "varchar(50), LAN1 varchar(500), LAN2 varchar(500), LAN3 varchar(500), "
                                   "LAN4 varchar(500), LAN5 varchar(500), LAN6 varchar(500));"
                                   "GRANT SELECT ON %1.LANGUAGE TO %2;"
                                   "INSERT INTO %1.LANGUAGE (STR_KEY, O_TYPE, LAN1, LAN2) VALUES "
                                   "('sMsgYes', 'M', 'Igen, bizony', 'Yes, indeed')")
                        .arg(fx->systemSchema(), UserRole(fx->prefix)));
        // One object for the whole process: what is set here lasts beyond this slot until it is
        // cleared.
        LibraryState& st = LibraryState::instance();
        st.serviceLogin = UserRole(fx->prefix);
        st.servicePassword = fx->sharedPassword;
        const CancelledLogin login = cancelTheLoginWindow(fx->inst, QStringLiteral("LAN2"));
        // Read before the clean-up below, which loads the captions again without the service login
        // and the language.
        const QString caption = MsgDlgButtonCaption(0);
        // The clean-up comes before the checks because a failing QVERIFY leaves the function at
        // once. The service login, the captions and the table would then stay behind for the other
        // slots.
        st.serviceLogin.clear();
        st.servicePassword.clear();
        st.currentLanguage.clear();
        LoadMessageBoxCaptions(true);
        // translationsComeFromTheLanguageTable creates the table just if it is missing, so a
        // leftover one would bring this slot's row along.
        if (table)
            su.exec(QStringLiteral("DROP TABLE %1.LANGUAGE").arg(fx->systemSchema()));
        QVERIFY(!login.loggedIn);
        QVERIFY(login.shown);
        QCOMPARE(caption, yes);
    }

    void texts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("administrator");
        QTest::newRow("Hungarian") << "LAN1"
                                   << "Rendszergazda";
        QTest::newRow("English") << "LAN2"
                                 << "Administrator";
        QTest::newRow("German") << "LAN3"
                                << "Administrator";
        // A language without a name of its own falls back to the Hungarian one, as an empty or
        // unknown code does.
        QTest::newRow("fifth") << "LAN5"
                               << "Rendszergazda";
        QTest::newRow("empty") << ""
                               << "Rendszergazda";
        QTest::newRow("unknown") << "LAN9"
                                 << "Rendszergazda";
    }
    void texts() {
        QFETCH(QString, language);
        QFETCH(QString, administrator);
        QCOMPARE(AdministratorName(language), administrator);
    }

    void translationsComeFromTheLanguageTable() {
        DbConnection& su = TestEnv::Instance().Admin();
        // The grant is needed because the library reads the table under the shared login and not
        // as the administrator. LAN3 is stored empty in one row and NULL in the other; the empty
        // one is used for the fallback below.
        su.exec(
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS %1.LANGUAGE (STR_KEY varchar(50), O_TYPE char(1), FRM "
                "varchar(50), LAN1 varchar(500), LAN2 varchar(500), LAN3 varchar(500), LAN4 varchar(500), "
                "LAN5 varchar(500), LAN6 varchar(500));"
                "GRANT SELECT ON %1.LANGUAGE TO %2;"
                "INSERT INTO %1.LANGUAGE (STR_KEY, O_TYPE, LAN2, LAN3) VALUES "
                "('rsGatekeeper_MSG_FIOK_TILTOTT', 'M', 'The account is disabled.', ''),"
                "('JelszoForm', 'N', 'Change of password', NULL)")
                .arg(fx->systemSchema(), UserRole(fx->prefix)));
        // Runs on each way out of the slot, a failed check included, so neither the table nor the
        // language stays behind.
        const test::Finally dropped([this, &su] {
            LibraryState::instance().currentLanguage.clear();
            su.exec(QStringLiteral("DROP TABLE %1.LANGUAGE").arg(fx->systemSchema()));
        });
        TDataModule1 dm;
        // Set before the login, because the translations are read for the language that is current
        // then. The change to LAN3 below is followed by a new data module and a new login for the
        // same reason.
        LibraryState::instance().currentLanguage = QStringLiteral("LAN2");
        QVERIFY(CheckLogin(dm, fx->inst, QStringLiteral("Anna"), QStringLiteral("Titok123")).ok);
        QCOMPARE(Message(QStringLiteral("rsGatekeeper_MSG_FIOK_TILTOTT")),
                 QStringLiteral("The account is disabled."));
        // The table has no row with this key, so the answer comes from the built-in texts.
        QCOMPARE(LookupMessageCurrent(QStringLiteral("MSG_ADATBAZIS_HIBA"), QString()),
                 QStringLiteral("The database is faulty. Select another one!"));
        // An empty translation falls back to the built-in table, then to the library's own text in
        // the language.
        LibraryState::instance().currentLanguage = QStringLiteral("LAN3");
        TDataModule1 dm3;
        QVERIFY(CheckLogin(dm3, fx->inst, QStringLiteral("Anna"), QStringLiteral("Titok123")).ok);
        QCOMPARE(Message(QStringLiteral("rsGatekeeper_MSG_FIOK_TILTOTT")),
                 QStringLiteral("Das Konto ist gesperrt. Bitte wenden Sie sich an den Systemadministrator!"));
        // This key has no row either and still gets its German word from the built-in texts.
        QCOMPARE(Message(QStringLiteral("sMsgYes")), QStringLiteral("&Ja"));
        LibraryState::instance().currentLanguage = QStringLiteral("LAN5");
        // With no text for the key in LAN5 and an empty default, the result is empty and not a
        // text in another language.
        QVERIFY(LookupMessageCurrent(QStringLiteral("rsRendszergazda"), QString()).isEmpty());
    }
};

CV_TEST_MAIN(TestLogin)
#include "test_login.moc"
