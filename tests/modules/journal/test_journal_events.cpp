// SPDX-License-Identifier: LicenseRef-Corvantis
// Recording events through the journal plugin as a host does: which log a row goes into, the host's
// connections borrowed and never closed, the host's transaction (a row commits or rolls back with the
// host's work, a failing write never aborts it), the module's own connection when none is handed,
// and the rows' values.
#include "JournalFixture.h"
#include "common/NumberedEventLog.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LoginCheck.h"
#include "platform/AppPaths.h"
#include "platform/DbBatch.h"
#include "support/ScopeCleanup.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
// The table argument is pasted into the SQL as it stands, so a caller may add a condition to it,
// as in ".szamla WHERE szam = '1/2026'". The count is what the given connection sees: a row the
// host has not committed counts on the host's own connection and not on the administrator's.
int count(DbConnection& c, const QString& table) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}
} // namespace

// The tests share one installation, one company and one user, built once in initTestCase, and init
// empties both logs before each test and each data row, so expected row counts start from zero. A
// test usually creates a module, hands it a connection, records an event through EsemenyRogzit and
// then reads the logs back through the fixture. What a test changes outside the logs, such as a
// constraint, a switched category or the host's rows, it has to undo itself.
class TestJournalEvents : public QObject {
    Q_OBJECT
    std::unique_ptr<JournalFixture> fx;
    // The schema name of the shared company year, put in front of table names in the SQL. One test
    // hides it with a local variable of the same name.
    QString company;
    // The id AddUser gave for Anna, compared with the user id stored in the rows.
    QUuid anna;

    // The company's log exists only after its first event, so it is looked up before the DELETE,
    // which would otherwise raise an error on the missing table. The system log needs no such
    // check because the fixture's upgrade has made it.
    void clearLogs() {
        DbConnection& su = TestEnv::Instance().Admin();
        su.exec(QStringLiteral("DELETE FROM %1.enaplo").arg(fx->systemSchema()));
        if (fx->HasLogTable(company))
            su.exec(QStringLiteral("DELETE FROM %1.enaplo").arg(company));
    }

    // The module on the host's connection, the company's log made, and event 10002 refused by it.
    std::unique_ptr<INaplozas> refusingEvent10002(DbConnection& host) {
        auto module = fx->CreateModule();
        module->SetConnection(&host);
        // The order matters: the constraint can only be added to a table that exists, so an
        // accepted event is recorded first, and clearLogs then removes its row so that the caller
        // starts with empty logs.
        module->EsemenyRogzit(nullptr, 10001, QString(), QString(), 0); // makes the company log
        clearLogs();
        // The constraint stays on the shared company's log after this returns. The caller must
        // drop nem_10002 when it finishes, otherwise event 10002 stays refused for the later tests
        // and adding the same name again fails.
        TestEnv::Instance().Admin().exec(
            QStringLiteral("ALTER TABLE %1.enaplo ADD CONSTRAINT nem_10002 CHECK (kod <> 10002)")
                .arg(company));
        return module;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<JournalFixture>(QStringLiteral("e"));
        anna = fx->gk.AddUser(QStringLiteral("Anna"), QStringLiteral("titok"));
        company = fx->gk.AddCompanyYear(QStringLiteral("Próba Kft."), 2026);
        // The host's own work in the company: a table the ordinary users write.
        DbConnection& su = TestEnv::Instance().Admin();
        // PostgreSQL folds unquoted names to lower case, so this table is the same one later
        // queries call szamla.
        su.exec(QStringLiteral("CREATE TABLE %1.SZAMLA (SZAM varchar(20))").arg(company));
        // The role may read and insert but not delete, which is why the tests clear this table
        // through the administrator's connection.
        su.exec(QStringLiteral("GRANT SELECT, INSERT ON %1.SZAMLA TO %2").arg(company, fx->userRole()));
        // Without a list this switches on the visible categories only. The codes 5001 and 19001
        // therefore stay unlogged in the test of where events go.
        fx->SwitchOn();
    }
    void init() { clearLogs(); }

    // Each row gives the one log that may receive the event. The same company code 10001 is
    // written with the company connection and dropped without it, while system events need no host
    // connection, because the module can open its own.
    void eventsGoWhereTheirCategorySays_data() {
        QTest::addColumn<bool>("companyOpen");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("where"); // "system", "company" or "none"
        QTest::newRow("system event over the company connection") << true << 7001 << "system";
        QTest::newRow("system event over the module's own connection") << false << 1001 << "system";
        QTest::newRow("company event") << true << 10001 << "company";
        QTest::newRow("schema upgrade is a company event") << true << 9001 << "company";
        QTest::newRow("company event without the company connection") << false << 10001 << "none";
        QTest::newRow("invisible category") << true << 5001 << "none";
        QTest::newRow("invisible settings category") << true << 19001 << "none";
        QTest::newRow("code not in the catalogue") << true << 4242 << "none";
    }
    void eventsGoWhereTheirCategorySays() {
        QFETCH(bool, companyOpen);
        QFETCH(int, code);
        QFETCH(QString, where);
        auto module = fx->CreateModule();
        std::unique_ptr<DbConnection> host;
        if (companyOpen) {
            host = fx->User(company);
            // The server takes the user from the login recorded for the session, so this has to
            // run on the very connection the module is given, before the event is recorded.
            gatekeeper::RecordSessionLogin(*host, fx->systemSchema(), QStringLiteral("Anna"),
                                           QStringLiteral("titok"));
            module->SetConnection(host.get());
        }
        // Set in every case, yet it does not decide the stored user: without the company
        // connection the row is expected to carry the null id although Anna was named here.
        module->SetFelhasznalo(anna);
        module->EsemenyRogzit(nullptr, code, QStringLiteral("12/2026"), QStringLiteral("megjegyzés"), 0);
        const QList<LogRow> system = fx->Rows(fx->systemSchema());
        const QList<LogRow> inCompany = fx->Rows(company);
        // Both logs are checked in each case, so a row that lands in the wrong log, or in both,
        // fails the test. With "none" both sizes must be 0.
        QCOMPARE(system.size(), where == QLatin1String("system") ? 1 : 0);
        QCOMPARE(inCompany.size(), where == QLatin1String("company") ? 1 : 0);
        if (where != QLatin1String("none")) {
            const LogRow row = where == QLatin1String("system") ? system[0] : inCompany[0];
            QCOMPARE(row.kod, code);
            QCOMPARE(row.tipus, 0);
            QCOMPARE(row.bizonylatszam, QStringLiteral("12/2026"));
            QCOMPARE(row.megjegyzes, QStringLiteral("megjegyzés"));
            // The host's session logged in as Anna; the module's own session as nobody.
            QCOMPARE(QUuid::fromString(row.felhasznaloId), companyOpen ? anna : QUuid());
            QCOMPARE(row.felhasznaloNev, companyOpen ? QStringLiteral("Anna") : QString());
            QVERIFY(!row.szamitogep.isEmpty());
        }
        // The host's connection is borrowed, never closed.
        if (host)
            QVERIFY(host->isOpen());
    }

    void aCategorySwitchedOffWritesNothing() {
        fx->SwitchOff({7});
        // A failing QCOMPARE returns from the function at once, so the guard is what keeps
        // category 7 on for the later tests.
        const test::Finally switchedOn([this] { fx->SwitchOn({7}); });
        auto module = fx->CreateModule();
        module->EsemenyRogzit(nullptr, 7001, QString(), QString(), 0);
        QCOMPARE(fx->RowCount(fx->systemSchema()), 0);
        // The same module object is used before and after the switch. The second event is expected
        // to be written, so the module has to notice a change of the settings during its life and
        // may not rely on what it found at the first event.
        fx->SwitchOn({7});
        module->EsemenyRogzit(nullptr, 7001, QString(), QString(), 0);
        QCOMPARE(fx->RowCount(fx->systemSchema()), 1);
    }

    void theConnectionIsHandedBeforeItOpens() {
        auto module = fx->CreateModule();
        DbConnection host(QStringLiteral("ADOConnection1"));
        // The connection is built by hand because fx->User returns one already opened, and this
        // test needs it closed when it is handed over.
        host.setParams({TestEnv::Instance().ServerName(), company, fx->userRole(), fx->gk.sharedPassword,
                        build::ProgramIdentifier()});
        module->SetConnection(&host);
        module->EsemenyRogzit(nullptr, 10001, QString(), QString(), 0);
        // An event on a handed but closed connection leaves no row, and the call must neither
        // throw nor stop the module from writing through the same connection once the host has
        // opened it.
        QCOMPARE(fx->RowCount(company), 0);
        host.open();
        module->EsemenyRogzit(nullptr, 10001, QString(), QString(), 0);
        QCOMPARE(fx->RowCount(company), 1);
        QVERIFY(host.isOpen());
    }

    void theCompanyLogIsMadeOnFirstUseForOrdinaryUsers() {
        const QString year = fx->gk.AddCompanyYear(QStringLiteral("Új Kft."), 2026);
        QVERIFY(!fx->HasLogTable(year));
        // As in a company the program made: the ordinary users may write what the owner makes later.
        DbConnection& su = TestEnv::Instance().Admin();
        // Default privileges apply to tables the owner role creates from now on. With them in
        // place a plain CREATE TABLE would give the ordinary users write access to the new log, so
        // the checks below show that those rights are taken away again.
        su.exec(
            QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA %2 GRANT SELECT, INSERT, UPDATE, "
                           "DELETE ON TABLES TO %3")
                .arg(gatekeeper::OwnerRole(fx->gk.prefix), year, fx->userRole()));
        auto host = fx->User(year);
        auto module = fx->CreateModule();
        module->SetConnection(host.get());
        // This single call has to do two things under the ordinary role: have the missing table
        // made, and write the event that caused it. Hence both the table and exactly one row are
        // expected.
        module->EsemenyRogzit(nullptr, 12001, QStringLiteral("V001"), QString(), 0);
        QVERIFY(fx->HasLogTable(year));
        QCOMPARE(fx->RowCount(year), 1);
        // The table belongs to the installation's owner, and the ordinary users may only read it: their
        // rows go in through the system's routine.
        QCOMPARE(
            su.scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = ? AND tablename = "
                                     "'enaplo'"),
                      {year})
                .toString(),
            gatekeeper::OwnerRole(fx->gk.prefix));
        // The privileges are asked one by one, because has_table_privilege given a list answers
        // true if any one of them is held. The name of the privilege is the failure message.
        for (const char* privilege : {"INSERT", "UPDATE", "DELETE", "TRUNCATE"})
            QVERIFY2(
                !su.scalar(QStringLiteral("SELECT has_table_privilege(?, ?, ?)"),
                           {fx->userRole(), year + QStringLiteral(".enaplo"), QString::fromLatin1(privilege)})
                     .toBool(),
                privilege);
        QVERIFY(su.scalar(QStringLiteral("SELECT has_table_privilege(?, ?, 'SELECT')"),
                          {fx->userRole(), year + QStringLiteral(".enaplo")})
                    .toBool());
        // The function serves only company-year schemas of the installation.
        QVERIFY_THROWS_EXCEPTION(
            EDbError,
            host->exec(QStringLiteral("SELECT %1.CegNaploLetrehoz('pg_catalog')").arg(fx->systemSchema())));
    }

    void theRowBelongsToTheHostsTransaction_data() {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<bool>("newYear");
        QTest::newRow("commit") << true << false;
        QTest::newRow("rollback") << false << false;
        // The first event of a new year makes the year's log inside the host's transaction.
        QTest::newRow("first event of a new year, commit") << true << true;
        QTest::newRow("first event of a new year, rollback") << false << true;
    }
    void theRowBelongsToTheHostsTransaction() {
        QFETCH(bool, commit);
        QFETCH(bool, newYear);
        // The local name hides the member, so the rest of the test works on either schema alike.
        // The two new-year cases take different years, 2027 for commit and 2028 for rollback,
        // because each needs a schema whose log has not been made yet.
        const QString company =
            newYear ? fx->gk.AddCompanyYear(QStringLiteral("Próba Kft."), commit ? 2027 : 2028)
                    : this->company;
        if (newYear) {
            TestEnv::Instance().Admin().exec(
                QStringLiteral("CREATE TABLE %1.SZAMLA (SZAM varchar(20))").arg(company));
            TestEnv::Instance().Admin().exec(
                QStringLiteral("GRANT SELECT, INSERT ON %1.SZAMLA TO %2").arg(company, fx->userRole()));
            QVERIFY(!fx->HasLogTable(company));
        }
        auto host = fx->User(company);
        auto module = fx->CreateModule();
        module->SetConnection(host.get());
        // Runs on every way out, including a failed check in the middle. An open transaction is
        // ended first, then the committed invoice row is removed so that the next case can expect
        // exactly one or none.
        const test::Finally undo([&] {
            if (host->inTransaction())
                host->rollbackTrans();
            TestEnv::Instance().Admin().exec(QStringLiteral("DELETE FROM %1.szamla").arg(company));
        });
        host->beginTrans();
        host->exec(QStringLiteral("INSERT INTO SZAMLA (SZAM) VALUES ('1/2026')"));
        module->EsemenyRogzit(nullptr, 10001, QStringLiteral("1/2026"), QString(), 0);
        // The module committed nothing of its own: other sessions see no row yet.
        QCOMPARE(fx->RowCount(company), 0);
        // Together with the zero count from outside, this shows that the module neither committed
        // nor ended the transaction. The count of 1 on the host's connection then proves that the
        // row was written and is merely pending.
        QVERIFY(host->inTransaction());
        QCOMPARE(count(*host, QStringLiteral("enaplo")), 1);
        commit ? host->commitTrans() : host->rollbackTrans();
        // After a rollback in a new year the log table itself is gone, since PostgreSQL undoes
        // table creation with the transaction. RowCount is expected to answer 0 in that case too.
        QCOMPARE(fx->RowCount(company), commit ? 1 : 0);
        // The invoice must share the fate of the log row: both are there after the commit, and
        // neither after the rollback.
        QCOMPARE(
            count(TestEnv::Instance().Admin(), company + QStringLiteral(".szamla WHERE szam = '1/2026'")),
            commit ? 1 : 0);
    }

    void aFailingWriteNeverAbortsTheHostsWork_data() {
        QTest::addColumn<bool>("plainSql");
        QTest::newRow("transaction of the connection") << false;
        QTest::newRow("transaction begun by plain SQL") << true;
    }
    void aFailingWriteNeverAbortsTheHostsWork() {
        QFETCH(bool, plainSql);
        // The log refuses this event's rows; the write fails inside the host's transaction.
        DbConnection& su = TestEnv::Instance().Admin();
        auto host = fx->User(company);
        auto module = refusingEvent10002(*host);
        // The host's transaction must end before the ALTER TABLE, which needs an exclusive lock on
        // the log and would wait for a transaction that has written to it. The else branch serves
        // the plain SQL case; a ROLLBACK with nothing open only draws a warning from PostgreSQL,
        // so it may also run after the COMMIT.
        const test::Finally undo([&] {
            if (host->inTransaction())
                host->rollbackTrans();
            else
                host->exec(QStringLiteral("ROLLBACK"));
            su.exec(QStringLiteral("ALTER TABLE %1.enaplo DROP CONSTRAINT IF EXISTS nem_10002").arg(company));
            su.exec(QStringLiteral("DELETE FROM %1.szamla").arg(company));
        });
        // Both branches of a conditional expression must have matching types, so the result of
        // exec is cast to void to go with beginTrans. The plain SQL case covers a transaction the
        // connection object was not asked to begin.
        plainSql ? void(host->exec(QStringLiteral("BEGIN"))) : host->beginTrans();
        host->exec(QStringLiteral("INSERT INTO SZAMLA (SZAM) VALUES ('2/2026')"));
        // An error inside a PostgreSQL transaction makes the server refuse further statements
        // until a rollback, at least to a savepoint. The next insert can succeed only if the
        // failed log write was undone on its own, without touching invoice 2/2026.
        module->EsemenyRogzit(nullptr, 10002, QStringLiteral("2/2026"), QString(), 0);
        // The transaction is still usable and goes on.
        host->exec(QStringLiteral("INSERT INTO SZAMLA (SZAM) VALUES ('3/2026')"));
        module->EsemenyRogzit(nullptr, 10001, QStringLiteral("3/2026"), QString(), 0);
        plainSql ? void(host->exec(QStringLiteral("COMMIT"))) : host->commitTrans();
        // Both invoices must be there, the one entered before the refused event and the one after
        // it, while the log holds only the event for 3/2026.
        QCOMPARE(count(su, company + QStringLiteral(".szamla WHERE szam IN ('2/2026', '3/2026')")), 2);
        const QList<LogRow> rows = fx->Rows(company);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].bizonylatszam, QStringLiteral("3/2026"));
    }

    // A save's event travels in the save's batch after its rows and takes the number the server
    // took there, read from the transaction's setting, into its document number and in place of its
    // remark's "%1"; a refused row leaves the save committed.
    void aSavesEventTakesTheNumberTheServerTook_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("written") << 10001 << QStringList{"E-7/2026"};
        QTest::newRow("refused by the log") << 10002 << QStringList();
    }
    void aSavesEventTakesTheNumberTheServerTook() {
        QFETCH(int, code);
        QFETCH(QStringList, logged);
        DbConnection& su = TestEnv::Instance().Admin();
        auto host = fx->User(company);
        auto module = refusingEvent10002(*host);
        const test::Finally undo([&] {
            if (host->inTransaction())
                host->rollbackTrans();
            su.exec(QStringLiteral("ALTER TABLE %1.enaplo DROP CONSTRAINT IF EXISTS nem_10002").arg(company));
            su.exec(QStringLiteral("DELETE FROM %1.szamla").arg(company));
        });
        host->beginTrans();
        DbBatch batch(*host);
        // The last argument, true, limits the setting to the current transaction. The insert that
        // follows and the event therefore have to run in this same transaction to read the number.
        batch.add(QStringLiteral("SELECT set_config('cv.szamla_esemeny', ?, true)"),
                  {QStringLiteral("E-7/2026")});
        batch.add(QStringLiteral("INSERT INTO SZAMLA (SZAM) VALUES (current_setting('cv.szamla_esemeny'))"));
        batch.addSentWithNext([&] {
            LogWithServerNumber(*host, QStringLiteral("cv.szamla_esemeny"), [&] {
                // The document number passed here must not reach the log. With the setting at
                // E-7/2026 the row is expected to hold that number, and the remark "Iktatószám:
                // %1" becomes "Iktatószám: E-7/2026".
                module->EsemenyRogzit(nullptr, code, QStringLiteral("nem ez"),
                                      QStringLiteral("Iktatószám: %1"), 0);
            });
        });
        batch.runAndCommit();
        host->commitTrans();
        QCOMPARE(count(su, company + QStringLiteral(".szamla WHERE szam = 'E-7/2026'")), 1);
        QStringList numbers;
        // For code 10002 there are no rows, so the loop does not run and the empty list is
        // compared with the empty expectation.
        for (const LogRow& row : fx->Rows(company)) {
            numbers << row.bizonylatszam;
            QCOMPARE(row.megjegyzes, QStringLiteral("Iktatószám: E-7/2026"));
        }
        QCOMPARE(numbers, logged);
        // The next event names its own number again.
        module->EsemenyRogzit(nullptr, 10001, QStringLiteral("8/2026"), QString(), 0);
        QCOMPARE(fx->Rows(company).last().bizonylatszam, QStringLiteral("8/2026"));
    }

    // The shared login cannot switch a log off: it may neither write the log tables nor move their
    // sequences, and ids given by hand are refused; the next event is written all the same.
    void theOrdinaryLoginCannotDisableTheLogs() {
        auto host = fx->User(company);
        auto module = fx->CreateModule();
        module->SetConnection(host.get());
        module->EsemenyRogzit(nullptr, 10001, QString(), QString(), 0); // makes the company log
        // The system log and the company's log are held to the same rules. No transaction is open
        // on the host, so each refused statement fails alone and the next one can run on the same
        // connection.
        for (const QString& log : {fx->systemSchema(), company}) {
            // 2147483647 is the largest 32-bit integer; a sequence of integer ids moved there
            // would have nothing left to give to later events.
            const QStringList refused = {
                QStringLiteral("SELECT setval(pg_get_serial_sequence('%1.enaplo', 'id'), 2147483647)")
                    .arg(log),
                QStringLiteral("SELECT nextval(pg_get_serial_sequence('%1.enaplo', 'id'))").arg(log),
                QStringLiteral("INSERT INTO %1.enaplo (kod) VALUES (10001)").arg(log),
                QStringLiteral("DELETE FROM %1.enaplo").arg(log),
            };
            for (const QString& sql : refused)
                QVERIFY2(RefusedForWantOfRights(*host, sql), qPrintable(sql));
            // An id given by hand is refused before the rights are asked.
            QVERIFY_THROWS_EXCEPTION(
                EDbError,
                host->exec(
                    QStringLiteral("INSERT INTO %1.enaplo (id, kod) VALUES (2147483647, 10001)").arg(log)));
        }
        // Even its owner cannot give an id by hand.
        QVERIFY_THROWS_EXCEPTION(
            EDbError,
            TestEnv::Instance().Admin().exec(
                QStringLiteral("INSERT INTO %1.enaplo (id, kod) VALUES (2147483647, 10001)").arg(company)));
        // Removes the row of the event that made the company log, so the counts below cover only
        // the two events recorded after the refused attempts.
        clearLogs();
        module->EsemenyRogzit(nullptr, 10001, QStringLiteral("A1"), QString(), 0); // a company event
        module->EsemenyRogzit(nullptr, 7001, QString(), QString(), 0);             // a system event
        QCOMPARE(fx->RowCount(company), 1);
        QCOMPARE(fx->RowCount(fx->systemSchema()), 1);
    }

    // An event that could not be written is not lost without a trace: the exception log holds its
    // number and texts, and the host's work goes on.
    void aFailedWriteIsRecordedInTheExceptionLog() {
        DbConnection& su = TestEnv::Instance().Admin();
        auto host = fx->User(company);
        auto module = fx->CreateModule();
        module->SetConnection(host.get());
        module->EsemenyRogzit(nullptr, 10001, QString(), QString(), 0); // makes the company log
        su.exec(QStringLiteral("ALTER TABLE %1.enaplo ADD CONSTRAINT nem_10002 CHECK (kod <> 10002)")
                    .arg(company));
        const QDir logs(AppPaths::exceptionLogFolder());
        // Earlier tests may have left files in the folder, among them those of their own refused
        // events. The names are noted beforehand, and only the difference is examined, which must
        // be exactly one file.
        const QStringList before = logs.entryList(QDir::Files);
        module->EsemenyRogzit(nullptr, 10002, QStringLiteral("9/2026"), QStringLiteral("Kézi számla"), 0);
        // The constraint is dropped before the first check, so a check that fails and returns
        // early cannot leave it behind for other tests.
        su.exec(QStringLiteral("ALTER TABLE %1.enaplo DROP CONSTRAINT nem_10002").arg(company));
        QStringList added = logs.entryList(QDir::Files);
        for (const QString& old : before)
            added.removeAll(old);
        QCOMPARE(added.size(), 1);
        QFile file(logs.filePath(added[0]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("A(z) 10002. esemény nem került az eseménynaplóba (megjegyzés: "
                                              "„Kézi számla”, hivatkozás: „9/2026”)")),
                 qPrintable(text));
        QVERIFY(host->isOpen());
    }

    void aFailedTransactionOfTheHostIsLeftAlone() {
        auto host = fx->User(company);
        auto module = fx->CreateModule();
        module->SetConnection(host.get());
        host->beginTrans();
        const test::Finally rollback([&host] {
            if (host->inTransaction())
                host->rollbackTrans();
        });
        // The query on a missing table puts the transaction into the failed state, in which
        // PostgreSQL accepts nothing but its end or a return to a savepoint.
        QVERIFY_THROWS_EXCEPTION(EDbError, host->exec(QStringLiteral("SELECT * FROM nincs_ilyen_tabla")));
        // The module cannot write here, and it must neither throw nor roll back for the host: the
        // host's own rollbackTrans still has to work afterwards, and the connection stays open.
        module->EsemenyRogzit(nullptr, 10001, QString(), QString(), 0);
        host->rollbackTrans();
        QCOMPARE(fx->RowCount(company), 0);
        QVERIFY(host->isOpen());
    }

    // Two values are changed on the way in: any non-zero type is stored as 1, so 7 becomes 1, and
    // a reference is cut to 50 characters, so 60 letters R leave 50. Quotes and comment signs in
    // the texts must come back unchanged.
    void valuesAreStoredAsGiven_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("storedReference");
        QTest::addColumn<int>("storedType");
        QTest::newRow("apostrophes") << "O'Brien 1/26"
                                     << "it's \"quoted\"; -- not SQL" << 1 << "O'Brien 1/26" << 1;
        QTest::newRow("any failed type") << "x"
                                         << "" << 7 << "x" << 1;
        QTest::newRow("long reference is cut")
            << QString(60, QLatin1Char('R')) << "r" << 0 << QString(50, QLatin1Char('R')) << 0;
    }
    void valuesAreStoredAsGiven() {
        QFETCH(QString, reference);
        QFETCH(QString, remark);
        QFETCH(int, type);
        QFETCH(QString, storedReference);
        QFETCH(int, storedType);
        auto module = fx->CreateModule();
        module->EsemenyRogzit(nullptr, 7002, reference, remark, type);
        const QList<LogRow> rows = fx->Rows(fx->systemSchema());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].bizonylatszam, storedReference);
        QCOMPARE(rows[0].megjegyzes, remark);
        QCOMPARE(rows[0].tipus, storedType);
        // Nobody logged in: the null id and no name.
        QCOMPARE(QUuid::fromString(rows[0].felhasznaloId), QUuid());
        QCOMPARE(rows[0].felhasznaloNev, QString());
    }

    void theUserCanBeNamedInsteadOfIdentified_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("known, other case") << "anna" << true;
        QTest::newRow("unknown") << "Senki" << false;
    }
    void theUserCanBeNamedInsteadOfIdentified() {
        QFETCH(QString, name);
        QFETCH(bool, known);
        // The administrator's session names the user; the server takes any other session's from its
        // login.
        auto admin = fx->Admin();
        auto module = fx->CreateModule();
        module->SetRendszerConnection(admin.get());
        // A random id that belongs to nobody. If the module used it instead of the name, the known
        // case could not find Anna's id in the row.
        module->SetFelhasznalo(QUuid::createUuid());
        module->SetFelhasznaloNev(name);
        module->SetUseFelhasznaloNev(true);
        module->EsemenyRogzit(nullptr, 3001, QString(), QString(), 1);
        const QList<LogRow> rows = fx->Rows(fx->systemSchema());
        QCOMPARE(rows.size(), 1);
        // The name is matched without regard to case, and the row carries the stored spelling:
        // "anna" gives "Anna". An unknown name does not prevent the write; the row then has the
        // null id and no name.
        QCOMPARE(QUuid::fromString(rows[0].felhasznaloId), known ? anna : QUuid());
        QCOMPARE(rows[0].felhasznaloNev, known ? QStringLiteral("Anna") : QString());
    }

    // The shared login's password is on every workstation: whatever user it names, its event goes
    // in the name its session logged in as, and a record of the login made by the session itself
    // counts for nothing.
    void theSharedLoginWritesInItsSessionsNameOnly_data() {
        QTest::addColumn<QString>("session"); // "none", "login" or "forged"
        QTest::addColumn<bool>("asAnna");
        QTest::newRow("no login") << "none" << false;
        QTest::newRow("logged in as Anna") << "login" << true;
        QTest::newRow("record made by the session") << "forged" << false;
    }
    void theSharedLoginWritesInItsSessionsNameOnly() {
        QFETCH(QString, session);
        QFETCH(bool, asAnna);
        auto user = fx->User();
        const QString administrator =
            TestEnv::Instance()
                .Admin()
                .scalar(QStringLiteral("SELECT id FROM %1.felhasznalok WHERE username = 'Rendszergazda'")
                            .arg(fx->systemSchema()))
                .toString();
        if (session == QLatin1String("login"))
            gatekeeper::RecordSessionLogin(*user, fx->systemSchema(), QStringLiteral("Anna"),
                                           QStringLiteral("titok"));
        if (session == QLatin1String("forged")) {
            // A temporary table lives in the session that created it, so this record disappears
            // with the connection and does not disturb other cases.
            user->exec(QStringLiteral("CREATE TEMP TABLE cv_munkamenet (felhasznalo_id uuid NOT NULL)"));
            user->exec(QStringLiteral("INSERT INTO pg_temp.cv_munkamenet VALUES (CAST(? AS uuid))"),
                       {administrator});
        }
        // The routine is called directly, past the module, once naming the administrator by name
        // and once by id. Both ways must be overridden by the session's login, hence two rows with
        // the same expected user.
        for (const bool byName : {true, false})
            user->exec(
                QStringLiteral(
                    "SELECT %1.EsemenyRogzit('', CAST(0 AS smallint), 7001, 'x', '', CAST(? AS varchar), "
                    "CAST(? AS boolean), 'evil-pc')")
                    .arg(fx->systemSchema()),
                {byName ? QStringLiteral("Rendszergazda") : administrator, byName});
        const QList<LogRow> rows = fx->Rows(fx->systemSchema());
        QCOMPARE(rows.size(), 2);
        for (const LogRow& row : rows) {
            QCOMPARE(QUuid::fromString(row.felhasznaloId), asAnna ? anna : QUuid());
            QCOMPARE(row.felhasznaloNev, asAnna ? QStringLiteral("Anna") : QString());
        }
    }

    void nothingIsWrittenBeforeTheTablesExist() {
        // A system schema of another installation, without the event-log tables.
        GatekeeperFixture bare(QStringLiteral("b"));
        const test::Finally factory([] { gatekeeper::SetEventLogFactory({}); });
        // The module is created directly and told the other installation step by step, because
        // fx->CreateModule would point it at the one that has the tables.
        auto module =
            journal::CreateNaplozas(JournalFixture::PluginVersion(), JournalFixture::PluginVersion());
        module->SetSzamitogepnev(TestEnv::Instance().ServerName());
        module->SetDBID(bare.prefix);
        module->SetRendszerDb(bare.systemSchema());
        module->SetProgramId(build::ProgramIdentifier());
        module->EsemenyRogzit(nullptr, 7001, QString(), QString(), 0);
        // to_regclass returns null for a missing table instead of raising an error, so the query
        // can ask about a schema without the log.
        QVERIFY(!TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"),
                             {bare.systemSchema() + QStringLiteral(".enaplo")})
                     .toBool());
        // An unreachable server is no failure of the caller's either.
        module->SetSzamitogepnev(QStringLiteral("/nincs/ilyen/mappa"));
        // There is no check after this call: returning without an exception is the expected
        // result.
        module->EsemenyRogzit(nullptr, 7001, QString(), QString(), 0);
    }

    void theModuleKeepsWhatTheHostSet() {
        auto module = fx->CreateModule();
        QCOMPARE(module->ProgramLanguage(), QString());
        module->SetProgramLanguage(QStringLiteral("LAN2"));
        module->SetProgramDEFLanguage(QStringLiteral("LAN1"));
        module->SetKellNyelvUpgrade(true);
        QCOMPARE(module->ProgramLanguage(), QStringLiteral("LAN2"));
        QCOMPARE(module->ProgramDEFLanguage(), QStringLiteral("LAN1"));
        // Each creation makes an object of its own.
        auto other = fx->CreateModule();
        QCOMPARE(other->ProgramLanguage(), QString());
        module->EsemenyRogzit(nullptr, 7001, QString(), QString(), 0);
        QCOMPARE(fx->RowCount(fx->systemSchema()), 1);
    }
};

CV_TEST_MAIN(TestJournalEvents)
#include "test_journal_events.moc"
