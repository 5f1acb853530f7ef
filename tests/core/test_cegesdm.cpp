// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Messages.h"
#include "platform/BuildConstants.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::CompanyFixture;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;

// Exercises the data module against a real company schema: its connections, the upgrade hook, the
// scratch queries, the temporary tables and the display texts. The slots share one fixture and
// therefore one connected data module, and Qt Test runs them in the order they are declared. A
// slot that changes shared state either puts it back through a Finally or leaves it for the later
// ones. Only the failed connection gets a data module of its own.
class TestCegesDM : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;

private slots:
    void initTestCase() { fx = std::make_unique<CompanyFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // This has to come before the upgrade driver's test, which sets UpgradeSucceeded to false on
    // the same data module and leaves it so.
    void connectsAndDerivesTheSystemConnections() {
        TCegesDM& dm = fx->dm();
        QVERIFY(dm.IsCompanyConnected());
        const CompanyConnectionParams p = dm.GetConnectionParams();
        QCOMPARE(p.database, fx->companySchema());
        QCOMPARE(p.sqlPassword, fx->password());
        QCOMPARE(dm.ADOConnection1.scalar(QStringLiteral("SELECT current_schema()")).toString(),
                 fx->companySchema());
        // The two connections differ in their current schema: unqualified names resolve in the
        // company schema on one and in the system schema on the other.
        QCOMPARE(dm.RendszerConnection.scalar(QStringLiteral("SELECT current_schema()")).toString(),
                 build::SystemDatabaseName());
        QCOMPARE(dm.RendszerConnection.scalar(QStringLiteral("SELECT current_setting('application_name')"))
                     .toString(),
                 build::ProgramIdentifier());
        // The catalogue connection is derived with the same login; it opens when asked to.
        QVERIFY(!dm.MasterConnection.isOpen());
        // Opened by hand and closed again below, so that the shared data module is left as it was
        // found.
        dm.MasterConnection.open();
        QCOMPARE(dm.MasterConnection.scalar(QStringLiteral("SHOW search_path")).toString(),
                 QStringLiteral("pg_catalog"));
        QCOMPARE(dm.MasterConnection.params().userName, p.sqlUserName);
        dm.MasterConnection.close();
        QVERIFY(dm.UpgradeSucceeded);
        QCOMPARE(dm.ADOConnection1.commandTimeout(), 180);
        QCOMPARE(dm.RendszerConnection.connectionTimeout(), 15);
    }

    void upgradeDriverRunsInsideTheOpen() {
        TCegesDM& dm = fx->dm();
        int runs = 0;
        // The driver counts its runs and checks that the connection is already usable while it
        // runs. The false it stores must still be there after the open, which shows that
        // connecting does not overwrite the driver's verdict.
        dm.CompanyUpgradeDriver = [&](TCegesDM& m) {
            ++runs;
            QVERIFY(m.IsCompanyConnected());
            m.UpgradeSucceeded = false;
        };
        // Declared after runs, so it is destroyed first and removes the driver before the counter
        // it refers to is gone. The driver is cleared before the reconnection, which therefore
        // does not run it again if a check failed while the company was disconnected.
        const test::Finally restore([&dm] {
            dm.CompanyUpgradeDriver = nullptr;
            if (!dm.IsCompanyConnected())
                dm.SetCompanyConnected(true);
        });
        dm.SetCompanyConnected(false);
        QVERIFY(!dm.IsCompanyConnected());
        dm.SetCompanyConnected(true);
        QCOMPARE(runs, 1);
        QVERIFY(!dm.UpgradeSucceeded);
    }

    void failedConnectShowsServerUserAndDatabase() {
        // A separate data module takes the wrong password, so the shared one keeps its parameters
        // and its open connection.
        TCegesDM dm;
        dm.SetCompanyConnection(TestEnv::Instance().ServerName(), fx->companySchema(), fx->login(),
                                QStringLiteral("rossz"), build::ProgramIdentifier());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_CONNECT_HIBA"));
        QVERIFY_THROWS_EXCEPTION(EConnectError, dm.SetCompanyConnected(true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const cv::test::ShownMessage& m = dialogs.last();
        // The message is one text with its lines joined by CR LF: the sentence comes first and the
        // database last, while the server and the user are looked for anywhere between.
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        // The program's sentence; the server's own words are in the exception log.
        QCOMPARE(lines.first(),
                 QStringLiteral("Az adatbázis-kiszolgáló elutasította a bejelentkezést: a "
                                "felhasználónév vagy a jelszó nem megfelelő. A hiba részleteit "
                                "a program a hibanaplóba írta."));
        QVERIFY(cv::test::ExceptionLogsText().contains(QStringLiteral("password authentication failed")));
        QVERIFY(lines.contains(QStringLiteral("Kiszolgáló (szerver): ") + TestEnv::Instance().ServerName()));
        QVERIFY(lines.contains(QStringLiteral("Felhasználónév: ") + fx->login()));
        QCOMPARE(lines.last(), QStringLiteral("Adatbázis: ") + fx->companySchema());
        // The password that was tried must not appear in the message.
        QVERIFY(!m.text.contains(QStringLiteral("rossz")));
        QVERIFY(!dm.IsCompanyConnected());
    }

    void scratchQueries() {
        TCegesDM& dm = fx->dm();
        dm.ExecScratchSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS arak (kod int, ar numeric(19,4))"));
        // Two rows with known sums: 10.5 + 20 = 30.5, which the doubling further down turns into
        // 61.0.
        dm.ExecScratchSQL(QStringLiteral("INSERT INTO arak VALUES (1, 10.5), (2, 20)"));
        dm.OpenScratchQuery(QStringLiteral("SELECT * FROM arak ORDER BY kod"));
        QCOMPARE(dm.EmptyQuery.recordCount(), 2);
        QCOMPARE(dm.EmptyQuery.value(QStringLiteral("ar")).toDouble(), 10.5);
        dm.OpenCommonQuery(QStringLiteral("SELECT count(*) FROM arak"));
        QCOMPARE(dm.EmptyQuery.value(QStringLiteral("kod")).toInt(), 1); // still readable beside CommonQuery
        // The column does not exist. A failed open must leave EmptyQuery closed, not still showing
        // the rows of the earlier query.
        QVERIFY_THROWS_EXCEPTION(EDbError, dm.OpenScratchQuery(QStringLiteral("SELECT nincs FROM arak")));
        QVERIFY(!dm.EmptyQuery.isOpen());
        dm.ExecUpdateSQL(QStringLiteral("UPDATE arak SET ar = ar * 2"));
        QCOMPARE(dm.ADOConnection1.scalar(QStringLiteral("SELECT sum(ar) FROM arak")).toDouble(), 61.0);
        // The upper-case name finds the table that was created as arak. The same table is not
        // found through the system connection, since the look-up depends on the connection it is
        // given.
        QVERIFY(dm.TableExists(QStringLiteral("ARAK"), dm.ADOConnection1));
        QVERIFY(!dm.TableExists(QStringLiteral("arak"), dm.RendszerConnection));
    }

    void temporaryTablesArePrivateToTheSession() {
        TCegesDM& dm = fx->dm();
        // Dropping a temporary table that was never created must pass without an exception.
        dm.DropTempTable(QStringLiteral("nincs_ilyen"));
        dm.ExecScratchSQL(QStringLiteral("CREATE TEMP TABLE valasztott (kod int)"));
        dm.ExecScratchSQL(QStringLiteral("INSERT INTO valasztott VALUES (1)"));
        // In PostgreSQL pg_temp stands for the temporary schema of the asking session, so the
        // system connection looks in its own and does not find the table.
        QVERIFY_THROWS_EXCEPTION(
            EDbError, dm.RendszerConnection.exec(QStringLiteral("SELECT * FROM pg_temp.valasztott")));
        dm.DropTempTable(QStringLiteral("valasztott"));
        // The failing query proves that the drop took effect in the session that had created the
        // table.
        QVERIFY_THROWS_EXCEPTION(EDbError, dm.OpenScratchQuery(QStringLiteral("SELECT * FROM valasztott")));
        ScriptedDialogs dialogs; // no warning expected
        dm.CheckTempTableInsert();
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The check of the temporary tables fails (a table of its name with other columns stands in the
    // session): the user is told, whether it is run at once or sent ahead and read after other work.
    void aFailingTemporaryTableCheckWarns() {
        TCegesDM& dm = fx->dm();
        const QString told = QStringLiteral(
            "A tárolt eljárások frissítése befejeződött. A véglegesítéshez kérem, indítsa újra a programot.");
        {
            // The unquoted name is folded to temptable, so it collides with the check's own table
            // whatever case either is written in. The enclosing block limits its life: the last
            // check below needs a session without it.
            dm.ExecScratchSQL(QStringLiteral("CREATE TEMP TABLE TempTable (b text)"));
            const test::Finally dropped([&dm] { dm.DropTempTable(QStringLiteral("TempTable")); });
            // Both ways of running the check meet the same obstacle. The second pass also shows
            // that the first failure did not use up the warning or break the session.
            for (const bool sentAhead : {false, true}) {
                ScriptedDialogs dialogs;
                dialogs.expect(DialogKind::Warning, QString());
                if (sentAhead) {
                    const auto check = dm.SendTempTableCheck();
                    // A query on the system connection between sending and finishing must return
                    // its own answer, undisturbed by the check still pending.
                    QCOMPARE(dm.RendszerConnection.scalar(QStringLiteral("SELECT 'közben'")).toString(),
                             QStringLiteral("közben"));
                    dm.FinishTempTableCheck(check);
                } else {
                    dm.CheckTempTableInsert();
                }
                CV_VERIFY_DIALOGS_DONE(dialogs);
                QCOMPARE(dialogs.last().text, told);
            }
            // The failed check left the session working and its table as it was.
            QCOMPARE(
                dm.ADOConnection1.scalar(QStringLiteral("SELECT count(*) FROM pg_temp.TempTable")).toInt(),
                0);
        }
        // With the obstructing table dropped, the same pair of calls finishes without a dialog, so
        // the warning came from the table and not from sending the check ahead.
        ScriptedDialogs dialogs;
        const auto check = dm.SendTempTableCheck();
        dm.FinishTempTableCheck(check);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void systemUsersAreReadThroughTheCompanyConnection() {
        TCegesDM& dm = fx->dm();
        // The table is made in the system schema, and the row is given a password so that its
        // absence from the query's fields below means something.
        dm.RendszerConnection.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS felhasznalok (id uuid, username varchar(50), fullname varchar(60), "
            "creator uuid, createdate timestamp(3), password varchar(50), canlogin smallint, "
            "expires timestamp(3), failcount int, lastlogindate timestamp(3), lastloginhost varchar(60));"
            "INSERT INTO felhasznalok (id, username, password) VALUES (gen_random_uuid(), 'anna', 'X')"));
        // The condition is passed with its own WHERE keyword.
        dm.OpenSystemUsersQuery(QStringLiteral("where username = 'anna'"));
        QCOMPARE(dm.GatekeeperUserQuery.text(QStringLiteral("username")), QStringLiteral("anna"));
        QVERIFY(!dm.GatekeeperUserQuery.hasField(QStringLiteral("password")));
    }

    void textsFollowTheLanguage() {
        TCegesDM& dm = fx->dm();
        QCOMPARE(dm.Text(QStringLiteral("msgNap")), QStringLiteral("nap"));
        QCOMPARE(dm.BoolDisplayText(true), QStringLiteral("Igen"));
        {
            // The message object is shared by the whole process. The Finally resets it and
            // translates again, so that the texts built from it also return to the shipped ones.
            Msg::rsIgen.setText(QStringLiteral("Yes"));
            const test::Finally shipped([&dm] {
                Msg::rsIgen.reset();
                dm.TranslateTexts();
            });
            dm.TranslateTexts();
            QCOMPARE(dm.BoolDisplayText(true), QStringLiteral("Yes"));
        }
        // Read after the block, when the shipped texts are back in place.
        QCOMPARE(dm.HiddenDisplayText(true), QStringLiteral("Rejtett"));
    }
};

CV_TEST_MAIN(TestCegesDM)
#include "test_cegesdm.moc"
