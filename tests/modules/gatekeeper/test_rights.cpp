// SPDX-License-Identifier: LicenseRef-Corvantis
// The right check: granted unless a denial row exists, per cash desk where rights are kept per cash
// desk, denied with a message when the database cannot answer.
#include "GatekeeperFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "modules/gatekeeper/TDataModule1.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using namespace cv::test;
using namespace gatekeeper;

// Runs HasRight over an already open connection and HasRightEx, which gets only the installation
// and a schema name, against a real database. initTestCase creates the users, one company schema
// with a single denial row and the shared connection, and the later slots build on that state.
// Expected messages are queued in a ScriptedDialogs before the call that should show them.
// cashDeskRights creates a second schema of its own, because it needs a rights table that
// ConnectCompany still has to extend.
class TestRights : public QObject {
    Q_OBJECT
    std::unique_ptr<GatekeeperFixture> fx;
    QString schema;
    QUuid anna, bela, admin;
    std::unique_ptr<DbConnection> company; // the host's connection, under the ordinary-user login

private slots:
    void initTestCase() {
        fx = std::make_unique<GatekeeperFixture>(QStringLiteral("r"));
        anna = fx->AddUser(QStringLiteral("Anna"), QStringLiteral("a"));
        bela = fx->AddUser(QStringLiteral("Béla"), QStringLiteral("b"));
        // This user is not added by the fixture calls above, so its id is read from the user table
        // of the system schema.
        admin = QUuid::fromString(
            TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Rendszergazda'")
                            .arg(fx->systemSchema()))
                .toString());
        schema = fx->AddCompanyYear(QStringLiteral("Teszt Kft."), 2026);
        // Anna's row is the only denial entered for this schema, so every other user and right
        // tested against it must come out as granted.
        fx->Deny(schema, anna, QStringLiteral("SZAMLA_KIALLITAS"));
        company = std::make_unique<DbConnection>(QStringLiteral("ADOConnection1"));
        company->setParams(
            {fx->inst.server, schema, UserRole(fx->prefix), fx->sharedPassword, fx->inst.programId});
        company->open();
    }

    // Qt Test pairs this with the test of the same name without the _data suffix and runs that
    // test once per row.
    void denialRowsDenyOnlyTheirRightAndUser_data() {
        QTest::addColumn<QUuid>("user");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("held");
        QTest::newRow("denied") << anna << "SZAMLA_KIALLITAS" << false;
        QTest::newRow("other right") << anna << "SZAMLA_STORNO" << true;
        QTest::newRow("other user") << bela << "SZAMLA_KIALLITAS" << true;
        QTest::newRow("administrator") << admin << "SZAMLA_KIALLITAS" << true;
        // The stored denial is SZAMLA_KIALLITAS. The lower-case spelling matches no row, and no
        // matching row means the right is held.
        QTest::newRow("right name compared exactly") << anna << "szamla_kiallitas" << true;
    }
    void denialRowsDenyOnlyTheirRightAndUser() {
        QFETCH(QUuid, user);
        QFETCH(QString, right);
        QFETCH(bool, held);
        // No message is queued, because a plain grant or denial has nothing to report.
        ScriptedDialogs dialogs;
        QCOMPARE(HasRight(*company, user, right.toUtf8()), held);
        // Both entry points must give the same answer. Mind the argument order: HasRight takes the
        // user before the right, HasRightEx the right before the user.
        QCOMPARE(HasRightEx(fx->inst, schema, right, user), held);
    }

    // Because the check compares names exactly, two catalogue entries differing only in case would
    // be two separate rights, and a denial of one would not cover the other.
    void catalogueRefusesARightNameDifferingOnlyInCase() {
        // Within this method the name hides the member that holds the administrator's id.
        DbConnection& admin = TestEnv::Instance().Admin();
        const QString right = admin
                                  .scalar(QStringLiteral("SELECT nev FROM %1.engedelyek ORDER BY nev LIMIT 1")
                                              .arg(fx->systemSchema()))
                                  .toString();
        QVERIFY(!right.isEmpty());
        try {
            admin.exec(QStringLiteral("INSERT INTO %1.engedelyek (nev, csoportid) VALUES (?, 1)")
                           .arg(fx->systemSchema()),
                       {right.toLower()});
            QFAIL("a right name differing only in case was accepted");
        } catch (const EDbError& e) {
            // 23505 is PostgreSQL's unique violation. Comparing the state keeps an insert that
            // failed for another reason, such as a missing table, from passing.
            QCOMPARE(e.sqlState(), QStringLiteral("23505"));
        }
    }

    void brokenConnectionDeniesWithAMessage() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_VANENGEDELYHIBA"));
        // This connection never gets parameters and is never opened, so the check cannot reach a
        // database.
        DbConnection closed(QStringLiteral("closed"));
        QVERIFY(!HasRight(closed, bela, "SZAMLA_KIALLITAS"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Inside the host's transaction a failing check leaves the transaction usable.
        company->beginTrans();
        // A failing QVERIFY or QCOMPARE returns from the method at once. Without this guard the
        // shared connection would stay inside the transaction for the slots that follow.
        const test::Finally rollback([this] {
            if (company->inTransaction())
                company->rollbackTrans();
        });
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_VANENGEDELYHIBA"));
        // The part after the 0xFF separator names the cash desk. Here it is x instead of a number,
        // and the call must answer false with a message.
        QVERIFY(!HasRight(*company, bela,
                          QByteArray("SZAMLA_KIALLITAS\xFF"
                                     "x")));
        // PostgreSQL rejects further statements in a transaction once one has failed and not been
        // rolled back to a savepoint, so getting 1 back proves the transaction survived.
        QCOMPARE(company->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void checkOnItsOwnConnectionRaisesForAMissingDatabase() {
        ScriptedDialogs dialogs; // nothing is shown
        // Unlike HasRight, which turns a failure into a denial with a message, this call lets the
        // connection error reach the caller.
        QVERIFY_THROWS_EXCEPTION(
            EConnectError, HasRightEx(fx->inst, QStringLiteral("nincs_ilyen"), QStringLiteral("X"), anna));
    }

    void cashDeskRights() {
        // A petty-cash database: the administration window's connection prepares it.
        DbConnection& su = TestEnv::Instance().Admin();
        const QString petty = QStringLiteral("pettix32_%1").arg(TestEnv::Instance().DatabaseName());
        su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(petty, OwnerRole(fx->prefix)));
        // The table starts without a penztarkod column, which ConnectCompany has to add. SET ROLE
        // makes the owner role own the table, and RESET ROLE is needed because the connection is
        // shared with other tests.
        su.exec(
            QStringLiteral(
                "SET ROLE %2; CREATE TABLE %1.ENGEDELYEK (UID uuid NOT NULL, ENGEDELY varchar(100) NOT NULL, "
                "CONSTRAINT PK_ENGEDELYEK PRIMARY KEY (UID, ENGEDELY)); RESET ROLE")
                .arg(petty, OwnerRole(fx->prefix)));
        GrantCompanyRights(su, fx->prefix, petty);
        // Entered before the upgrade, so this row has no cash desk yet and shows what happens to
        // existing denials.
        fx->Deny(petty, bela, QStringLiteral("PENZTAR_BEVET"));
        {
            TDataModule1 dm;
            dm.SetHostCompanyDatabase(petty);
            dm.ConnectCompany(
                {fx->inst.server, petty, AdminRole(fx->prefix), fx->adminPassword, fx->inst.programId});
        }
        QCOMPARE(
            su.scalar(QStringLiteral("SELECT megnevezes FROM %1.penztaraktorzs WHERE kod = 1").arg(petty))
                .toString(),
            QStringLiteral("Alappénztár"));
        // The query has no WHERE clause, so it must run while Bela's old denial is the only row.
        // That row has been assigned to desk 1.
        QCOMPARE(su.scalar(QStringLiteral("SELECT penztarkod FROM %1.engedelyek").arg(petty)).toInt(), 1);
        su.exec(QStringLiteral(
                    "INSERT INTO %1.engedelyek (uid, engedely, penztarkod) VALUES (?, 'PENZTAR_KIVET', 2)")
                    .arg(petty),
                {bela.toString(QUuid::WithoutBraces)});

        DbConnection host(QStringLiteral("host"));
        host.setParams(
            {fx->inst.server, petty, UserRole(fx->prefix), fx->sharedPassword, fx->inst.programId});
        host.open();
        ScriptedDialogs dialogs;
        // The literal is split after the escape because a hex escape takes in every hex digit that
        // follows, so 2 would become part of it. Desk 2 has a denial row, desk 3 in the next check
        // has none.
        QVERIFY(!HasRight(host, bela,
                          QByteArray("PENZTAR_KIVET\xFF"
                                     "2")));
        QVERIFY(HasRight(host, bela,
                         QByteArray("PENZTAR_KIVET\xFF"
                                    "3")));
        // QChar(0xFF) becomes two bytes in UTF-8, not the single byte used above. The separator
        // has to be recognised in this form as well.
        QVERIFY(!HasRight(host, bela, QStringLiteral("PENZTAR_KIVET%1%2").arg(QChar(0xFF)).arg(2).toUtf8()));
        // With no desk given, the denial at desk 2 is enough to refuse the right. Desk 0 in the
        // next check behaves the same way.
        QVERIFY(!HasRight(host, bela, "PENZTAR_KIVET"));
        QVERIFY(!HasRight(host, bela,
                          QByteArray("PENZTAR_KIVET\xFF"
                                     "0")));
        // The denial entered before the upgrade still holds, now under desk 1.
        QVERIFY(!HasRight(host, bela,
                          QByteArray("PENZTAR_BEVET\xFF"
                                     "1")));
        // A database of any other program never gets the cash-desk table.
        {
            TDataModule1 dm;
            dm.SetHostCompanyDatabase(schema);
            dm.ConnectCompany(
                {fx->inst.server, schema, AdminRole(fx->prefix), fx->adminPassword, fx->inst.programId});
        }
        // PostgreSQL stores unquoted names in lower case, so the catalogue is searched for the
        // lower-case table name.
        QCOMPARE(
            su.scalar(
                  QStringLiteral(
                      "SELECT count(*) FROM pg_tables WHERE schemaname = ? AND tablename = 'penztaraktorzs'"),
                  {schema})
                .toInt(),
            0);
    }
};

CV_TEST_MAIN(TestRights)
#include "test_rights.moc"
