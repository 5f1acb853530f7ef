// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ShopFixture.h"
#include "common/TNetworkRoutines.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/SchemaMaintenance.h"

#include <QSysInfo>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::dbmaint;

// Exercises integrity check, vacuum and reindex on a real company schema. Before a test, init
// builds a company whose tables agree with each other; fault tests then plant damage by SQL and
// expect the check to name exactly that damage. Further tests make the routines refuse to run
// while another session uses the schema or another maintenance holds the lock in the session
// folder. Vacuum and reindex are proved from PostgreSQL's own statistics and file numbers. A run
// returns true when it was carried out, even if it found faults.
class TestSchemaMaintenance : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Holds the log and, under it, the session folder used for the maintenance lock.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<RepairLog> log;
    // Key of the one product; it replaces %1 in the planted SQL and in the expected findings.
    int product = 0;

    DbConnection& db() { return fx->db(); }
    RepairContext context() { return RepairContext{db(), nullptr, *log, {}, {}, {}, {}, false}; }
    // The maintenance object and the rival lock holder must get the same path, or they would not
    // meet at the same lock.
    QString sessionFolder() const { return folder->filePath(QStringLiteral("Session")); }

private slots:
    // Order matters here: the schema is dropped, the company is built, the right to make schemas
    // is granted, rows are written, and last the identity counters are raised to the highest key
    // in each table. Without that last step the check would report the counters even where no
    // fault was planted. Tables with no rows keep their counter.
    void init() {
        // Each test starts from a company of its own.
        test::TestEnv::Instance().Admin().exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_bolt_2026 "
                           "CASCADE; RESET client_min_messages"));
        fx = std::make_unique<test::ShopFixture>();
        // The installation's administrator may make schemas (the check builds the current form).
        test::TestEnv::Instance().Admin().exec(
            QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2")
                .arg(test::TestEnv::Instance().DatabaseName(), fx->company().login()));
        fx->forintBasics();
        fx->movementCodes();
        product = fx->product(QStringLiteral("A1"), QStringLiteral("Alma"));
        // A receipt of 10 into warehouse 1. The stock row written next holds the same 10, so the
        // balance check has nothing to report at the start.
        fx->ledger(QStringLiteral("B"), product, 10, 100, {{"cel", 1}, {"forras", 0}});
        db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 10)"),
                  {product});
        // The fixture writes its code lists with their keys; the counters are brought after them.
        db().exec(QStringLiteral(
            "DO $$DECLARE r record; m bigint; BEGIN FOR r IN SELECT t.relname, a.attname FROM pg_attribute a "
            "JOIN "
            "pg_class t ON t.oid = a.attrelid WHERE t.relnamespace = current_schema()::regnamespace AND "
            "a.attidentity <> '' AND t.relkind = 'r' LOOP EXECUTE format('SELECT max(%I) FROM %I', "
            "r.attname, "
            "r.relname) INTO m; IF m IS NOT NULL THEN PERFORM setval(pg_get_serial_sequence(r.relname, "
            "r.attname), "
            "m); END IF; END LOOP; END$$"));
        folder = std::make_unique<QTemporaryDir>();
        log = std::make_unique<RepairLog>(folder->path());
        log->OpenRepairLog();
    }
    // The log goes before the fixture; the folder stays until the next init replaces it.
    void cleanup() {
        log.reset();
        fx.reset();
    }

    // Each row plants one fault in a company that holds together otherwise; the check names that one
    // and nothing else, and changes nothing.
    void theCheckFindsEachPlantedFault_data() {
        QTest::addColumn<QString>("plant");
        // One line for each expected finding. %1 stands for the product and %2 for the highest
        // ledger number before planting.
        QTest::addColumn<QString>("finding");
        // The base case: an untouched company gives no finding. The other rows lean on it, since
        // it shows that what they report comes from the planted fault.
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("structure")
            << "ALTER TABLE aru3 ADD COLUMN probaoszlop integer"
            << "Az adatbázis szerkezete 1 ponton eltér a program jelenlegi formájától.";
        // Row 500 is written to konyv only. Its quantity is 0, so no balance moves, and the
        // counter is set to 500 so that it does not become a second finding.
        QTest::newRow("row without its pair")
            << "INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, mennyiseg, rontott) VALUES (500, "
               "'27', 'K', "
               "%1, 0, 0); SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), 500)"
            << "1 tételsornak hiányzik a párja (KONYV és KONYV2): 500";
        // As many item rows as KONYV2 rows, but not the same numbers: each side's stray row is named.
        QTest::newRow("rows paired with different numbers")
            << "INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, mennyiseg, rontott) VALUES (500, "
               "'27', 'K', %1, 0, 0); INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES (501, 'X'); "
               "SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), 501)"
            << "2 tételsornak hiányzik a párja (KONYV és KONYV2): 500, 501";
        // Rows without a product, or with the code 0, name none; a voided row of a missing product is
        // named all the same (with the product index in place).
        QTest::newRow("rows without a product")
            << "INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, mennyiseg, rontott) VALUES (600, "
               "'27', 'D', NULL, 1, 0), (601, '27', 'D', 0, 1, 0); INSERT INTO konyv2 (sorszam, "
               "arumegnevezes) VALUES (600, 'X'), (601, 'Y'); SELECT "
               "setval(pg_get_serial_sequence('konyv', 'sorszam'), 601)"
            << QString();
        // The row is voided and names no warehouse, so the stock balances stay right and the
        // missing product is the only finding.
        QTest::newRow("voided row of a missing product")
            << "INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, mennyiseg, rontott) VALUES (600, "
               "'27', 'B', 4242, 1, 1); INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES (600, 'X'); "
               "SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), 600)"
            << "1 sor nem létező tételre vagy termékre hivatkozik: 600";
        // The product gets rows in aru1 and aru2 but none in aru3, and one missing part is enough.
        QTest::newRow("product without its names")
            << "INSERT INTO aru1 (kod, arukod, hely) VALUES (700, 'X', 'A'); INSERT INTO aru2 (kod, afakod, "
               "szolgaltatas) VALUES (700, '27', 1); SELECT setval(pg_get_serial_sequence('aru1', 'kod'), "
               "700)"
            << "1 termék adatai hiányosak (ARU2 vagy ARU3 nélkül): 700";
        // The update has no condition, but the company has a single item row, so one row is
        // reported. Its number is filled in for %2.
        QTest::newRow("advance link to nothing") << "UPDATE konyv2 SET elolegszam = 999999"
                                                 << "1 sor nem létező tételre vagy termékre hivatkozik: %2";
        // This row is valid, not voided, and its code "D" moves no stock, so again only the
        // missing product is named.
        QTest::newRow("item row of a missing product")
            << "INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, mennyiseg, rontott) VALUES (600, "
               "'27', 'D', 4242, 1, 0); INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES (600, 'X'); "
               "SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), 600)"
            << "1 sor nem létező tételre vagy termékre hivatkozik: 600";
        // Without the product index of the item rows the check still finds the row, the slower way.
        QTest::newRow("missing product without the product index")
            << "DROP INDEX ix_konyv_arukod; INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, "
               "mennyiseg, rontott) VALUES (600, '27', 'D', 4242, 1, 1); INSERT INTO konyv2 (sorszam, "
               "arumegnevezes) VALUES (600, 'X'); SELECT setval(pg_get_serial_sequence('konyv', "
               "'sorszam'), 600)"
            << "Az adatbázis szerkezete 1 ponton eltér a program jelenlegi formájától.\n"
               "1 sor nem létező tételre vagy termékre hivatkozik: 600";
        // With false as the last argument, the next number drawn would be 1 itself, although the
        // ledger already has a row. With true, a highest number of 1 would be in order.
        QTest::newRow("identity counter")
            << "SELECT setval(pg_get_serial_sequence('konyv', 'sorszam'), 1, false)"
            << "1 sorszámláló a legnagyobb meglévő sorszám alatt áll: konyv.sorszam";
        // A voided receipt and a till receipt given back ("P" and its reversal "I") leave the balance
        // at 10; a stored balance of a pair without valid rows has to be 0.
        QTest::newRow("balances by the movement rule")
            << "INSERT INTO konyv (sorszam, afakod, mozgaskod, arukod, forras, cel, mennyiseg, rontott) "
               "VALUES (700, '27', 'B', %1, 0, 1, 5, 1), (701, '27', 'P', %1, 1, 60, 2, 0), (702, '27', "
               "'I', %1, 1, 60, 2, 0), (703, '27', 'B', %1, 0, 2, 3, 1); INSERT INTO konyv2 (sorszam, "
               "arumegnevezes) SELECT g, 'X' FROM generate_series(700, 703) g; SELECT "
               "setval(pg_get_serial_sequence('konyv', 'sorszam'), 703); INSERT INTO rakkesz (rakkod, "
               "arukod, mennyiseg) VALUES (2, %1, 3)"
            << "1 raktárkészlet eltér a tételsorok szerinti készlettől (termék/raktár): %1/2";
        // The ledger gives 10 for the product in warehouse 1 and the stored balance now says 12.
        // The finding names the pair as product/warehouse.
        QTest::newRow("stock balance")
            << "UPDATE rakkesz SET mennyiseg = 12"
            << "1 raktárkészlet eltér a tételsorok szerinti készlettől (termék/raktár): "
               "%1/1";
    }
    void theCheckFindsEachPlantedFault() {
        QFETCH(QString, plant);
        QFETCH(QString, finding);
        // Read before planting, because several plants add rows with higher numbers such as 500.
        const int row = db().scalar(QStringLiteral("SELECT max(sorszam) FROM konyv")).toInt();
        if (!plant.isEmpty())
            db().exec(QString(plant).replace(QStringLiteral("%1"), QString::number(product)));
        // Taken after planting, so the comparison at the end measures only what the check itself
        // changed. The rows are cast to text because the two tables have different columns and
        // could not be joined by UNION otherwise.
        const QString before =
            db().scalar(QStringLiteral("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) "
                                       "FROM (SELECT k::text FROM konyv k UNION ALL SELECT "
                                       "r::text FROM rakkesz r) t"))
                .toString();
        SchemaMaintenance maintenance(sessionFolder());
        RepairContext c = context();
        // True although faults are found: the return value tells that the check was carried out,
        // and the faults are in Findings().
        QVERIFY(maintenance.IntegritasEllenorzes(c));
        // An empty text must become an empty list, hence SkipEmptyParts; otherwise the base case
        // would expect one blank finding.
        const QStringList findings = QString(finding)
                                         .replace(QStringLiteral("%1"), QString::number(product))
                                         .replace(QStringLiteral("%2"), QString::number(row))
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The lists are compared in order, so a structure finding has to come before the one about
        // references.
        QCOMPARE(maintenance.Findings(), findings);
        // The number in the text counts kinds of faults, not rows. Two stray rows, 500 and 501,
        // are one kind, while the missing index together with the missing product makes two.
        QCOMPARE(c.result.text(),
                 finding.isEmpty()
                     ? QStringLiteral("Az ellenőrzés nem talált hibát.")
                     : QStringLiteral("Az ellenőrzés %1 fajta hibát talált; a részleteket a napló "
                                      "tartalmazza. Az adatbázis nem változott.")
                           .arg(findings.size()));
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT md5(string_agg(t::text, '|' ORDER BY t::text)) FROM (SELECT "
                                       "k::text FROM konyv k UNION ALL SELECT r::text FROM rakkesz r) t"))
                .toString(),
            before);
        // The scratch schema of the current form is gone again.
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'cv_dbmaint_minta%'"))
                     .toInt(),
                 0);
    }

    void aFeeRowOfAMissingItemIsFound() {
        // The component and its rate are real, so the item number 888888 is the only broken
        // reference of the fee row.
        const int component = fx->productFeeComponent(1, QStringLiteral("01"), QStringLiteral("02"),
                                                      QStringLiteral("03"), QStringLiteral("Csomagolás"));
        const int rate = fx->productFeeRate(component, 1, 19, 1);
        // The insert returns the key of the new row, which the finding must name.
        const int fee = fx->insert(QStringLiteral("konyv_ktkod"),
                                   {{"konyvsorszam", 888888},
                                    {"kt_osszetevokod", component},
                                    {"kt_osszetevo_dijtetelkod", rate},
                                    {"dijtetel_tipus", 1}},
                                   QStringLiteral("kod"))
                            .toInt();
        SchemaMaintenance maintenance(sessionFolder());
        RepairContext c = context();
        QVERIFY(maintenance.IntegritasEllenorzes(c));
        QCOMPARE(maintenance.Findings(),
                 QStringList{QStringLiteral("1 termékdíjsor nem létező tételsorhoz tartozik: %1").arg(fee)});
    }

    void aSessionInTheSchemaRefusesTheRunNamingItsWorkstation() {
        // A second session with the same connection settings, so it works in the same schema. Its
        // own name, MasikGep, must not turn up in the refusal.
        DbConnection other(QStringLiteral("MasikGep"));
        other.setParams(db().params());
        other.open();
        // The activity record is tied to the session by its server process number; through it the
        // refusal finds the workstation name RAKTAR-PC.
        const int pid = other.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        db().exec(QStringLiteral(
                      "INSERT INTO tevekenysegek (process_id, szamitogep, datum, esemeny_kod) VALUES (?, "
                      "'RAKTAR-PC', now(), 1)"),
                  {pid});
        // The same object serves the three refused runs and the successful one, so a refusal must
        // not leave it in a state that blocks a later run.
        SchemaMaintenance maintenance(sessionFolder());
        for (int routine = 0; routine < 3; ++routine) {
            // A new context for each routine, so that the text compared comes from this refusal
            // and not from the one before.
            RepairContext c = context();
            const bool ran = routine == 0   ? maintenance.Karbantartas(c)
                             : routine == 1 ? maintenance.Ujraindexeles(c)
                                            : maintenance.IntegritasEllenorzes(c);
            QVERIFY(!ran);
            QCOMPARE(c.result.text(),
                     QStringLiteral("A választott cég adatbázisát a(z) RAKTAR-PC gépen használják. Lépjen "
                                    "ki ott a programból, és indítsa újra a műveletet!"));
        }
        // Once the workstation has gone, the run goes ahead.
        other.close();
        RepairContext c = context();
        QVERIFY(maintenance.Ujraindexeles(c));
    }

    // A program holds several sessions and records its workstation from one: the others are named by
    // it, and a program that recorded nothing by the computer its local sessions come from; never by
    // the program's name and database role.
    void sessionsThatRecordedNothingAreNamedByTheirWorkstation() {
        // Two sessions under one name, as a single program would hold them. Only this one will
        // write an activity record.
        DbConnection logged(QStringLiteral("Szamlazo"));
        logged.setParams(db().params());
        logged.open();
        DbConnection sibling(QStringLiteral("Szamlazo"));
        sibling.setParams(db().params());
        sibling.open();
        // pg_backend_pid() is evaluated in the session that runs the insert, so the record belongs
        // to "logged" and not to "sibling".
        logged.exec(QStringLiteral("INSERT INTO tevekenysegek (process_id, szamitogep, datum, esemeny_kod) "
                                   "VALUES (pg_backend_pid(), 'IRODA-2', now(), 1)"));
        SchemaMaintenance maintenance(sessionFolder());
        const QString refusal =
            QStringLiteral("A választott cég adatbázisát a(z) %1 gépen használják. Lépjen "
                           "ki ott a programból, és indítsa újra a műveletet!");
        {
            RepairContext c = context();
            QVERIFY(!maintenance.Karbantartas(c));
            // Both sessions are open but one name is expected: the sibling takes the workstation
            // recorded by the other.
            QCOMPARE(c.result.text(), refusal.arg(QStringLiteral("IRODA-2")));
        }
        // Only the sibling remains, and no open session has a record now. The name must then come
        // from the computer the session was opened on, which is the one running the test.
        logged.close();
        RepairContext c = context();
        QVERIFY(!maintenance.Karbantartas(c));
        QCOMPARE(c.result.text(), refusal.arg(QSysInfo::machineHostName()));
    }

    void anotherMaintenanceHoldingTheLockRefusesTheRun() {
        // Takes the lock as a rival maintenance would. It lives until the end of the test, so the
        // lock is still held when the run is tried.
        TNetworkRoutines running;
        QVERIFY(running.HoldActiveLock(sessionFolder()));
        SchemaMaintenance maintenance(sessionFolder());
        RepairContext c = context();
        QVERIFY(!maintenance.Karbantartas(c));
        // Only the beginning is compared; whatever may follow it is not fixed by this test.
        QVERIFY(c.result.text().startsWith(
            QStringLiteral("Egy másik karbantartási művelet fut, ez a művelet nem indítható")));
    }

    void vacuumAndReindexReachEveryTable() {
        SchemaMaintenance maintenance(sessionFolder());
        // The number of the file behind the primary key index of konyv. Rebuilding an index writes
        // it to a new file, so a changed number later proves the reindex.
        const QString fileBefore =
            db().scalar(QStringLiteral("SELECT pg_relation_filenode('pk_konyv')")).toString();
        RepairContext vacuum = context();
        QVERIFY(maintenance.Karbantartas(vacuum));
        QCOMPARE(vacuum.result.text(), QString());
        // PostgreSQL may keep statistics it has already read for the rest of a transaction.
        // Dropping that copy makes the next query see the vacuum that has just run.
        db().exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        // Counts the tables of the company that lack a manual vacuum or analyze. These two columns
        // leave out the automatic vacuum, so a background run cannot make the count 0 by chance.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM pg_stat_all_tables WHERE schemaname = ? AND "
                                       "(last_vacuum IS NULL OR last_analyze IS NULL)"),
                        {db().schema()})
                .toInt(),
            0);
        RepairContext reindex = context();
        QVERIFY(maintenance.Ujraindexeles(reindex));
        QVERIFY(db().scalar(QStringLiteral("SELECT pg_relation_filenode('pk_konyv')")).toString() !=
                fileBefore);
        QVERIFY(log->Completed());
    }
};

CV_TEST_MAIN(TestSchemaMaintenance)
#include "test_schemamaintenance.moc"
