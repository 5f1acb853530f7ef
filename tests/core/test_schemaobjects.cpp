// SPDX-License-Identifier: LicenseRef-Corvantis
// The server objects of the company schema on small fixtures: rounding, the two stock routines, the
// recycle bin of products, the phone-number function, the gross-value trigger and the views. Each
// test works inside a transaction that is rolled back.
#include "SchemaFixture.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::SchemaFixture;
using cv::test::TestEnv;

namespace {

// The name has to stay in lower case. It goes unquoted into SET search_path, where PostgreSQL
// folds it, and it is also compared as plain text with the search_path setting stored for each
// routine.
const QString kSchema = QStringLiteral("cv_szamla_objektum_2026");

} // namespace

// One fixture serves the whole class, while the data lives only as long as one test. Qt Test calls
// init and cleanup around each test function and each data row, so every row of a _data table
// starts from the same state and fixed keys can be used again.
class TestSchemaObjects : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaFixture> fx;

    // Valid only between initTestCase and cleanupTestCase, as the fixture pointer is empty outside
    // them.
    DbConnection& db() { return fx->db(); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // The server assigns KOD and RETURNING hands it back, so tests never choose product codes
    // themselves. HELY 'A' marks a product in use; the recycle-bin test expects 'B' after the
    // move.
    int addProduct(const QString& code) {
        return scalar("INSERT INTO ARU1 (ARUKOD, HELY) VALUES (?, 'A') RETURNING KOD", {code}).toInt();
    }
    // A ledger row; the date is a day of March 2026 with an optional time.
    int addLedgerRow(int product, const QString& code, double quantity, int source, int target,
                     const QString& when, int voided = 0) {
        // Returns SORSZAM, which AktRakkesz takes as its second argument. The date is bound as
        // text, hence the CAST. The values are bound by position, so their order must follow the
        // column list, with RONTOTT last.
        return scalar("INSERT INTO KONYV (AFAKOD, ARUKOD, MOZGASKOD, MENNYISEG, FORRAS, CEL, DATUM, RONTOTT) "
                      "VALUES ('1', ?, ?, ?, ?, ?, CAST(? AS timestamp), ?) RETURNING SORSZAM",
                      {product, code, quantity, source, target, when, voided})
            .toInt();
    }
    // The table name is spliced in because SQL cannot bind an identifier; only the code is a
    // parameter. Turning the whole row into JSON lets a test compare all columns without naming
    // them, so a column added later is covered too.
    QString rowJson(const QString& table, int code) {
        return scalar(
                   QStringLiteral("SELECT CAST(row_to_json(t) AS text) FROM %1 t WHERE KOD = ?").arg(table),
                   {code})
            .toString();
    }

private slots:
    void initTestCase() { fx = std::make_unique<SchemaFixture>(kSchema); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        db().beginTrans();
        // The movement classes the tests rely on, whatever the seed rows hold.
        db().exec("DELETE FROM MOZGASKOD");
        // The stock routines judge a movement by ERTEK, not by its code: the tests expect 'B' to
        // add, 'K' to subtract, 'A' to move between warehouses and 'N' to leave the stock alone.
        // The seed rows are deleted first so that no code has two classes, and the rollback in
        // cleanup brings them back.
        db().exec("INSERT INTO MOZGASKOD (MOZGAS, ERTEK) VALUES ('B','B'), ('Q','B'), ('V','B'), ('I','B'), "
                  "('A','A'), ('S','K'), ('Z','K'), ('K','K'), ('P','K'), ('D','N'), ('E','N'), ('Y','N')");
    }
    void cleanup() { db().rollbackTrans(); }

    // Expected values are text so that the scale is checked as well: the result carries six
    // decimals however many were asked for. With 7 decimals 0.12345678 becomes 0.1234568, which is
    // then shown as 0.123457. Negative decimals round to the left of the point, so -2 gives
    // hundreds. The 1.005 row needs rounding on the decimal value, since the nearest double lies
    // slightly below the half.
    void kerekit_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << 1234.5678 << 2 << "1234.570000";
        QTest::newRow("half up") << 2.5 << 0 << "3.000000";
        QTest::newRow("half away from zero") << -2.5 << 0 << "-3.000000";
        QTest::newRow("tens") << 1234.5678 << -2 << "1200.000000";
        QTest::newRow("six decimals kept") << 0.12345678 << 7 << "0.123457";
        QTest::newRow("decimal half") << 1.005 << 2 << "1.010000";
    }
    void kerekit() {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(scalar("SELECT CAST(Kerekit(?, ?) AS text)", {amount, decimals}).toString(), expected);
        // The same routine is called as a table source here, which fixes the name of its result
        // column, Ertek, besides its value.
        QCOMPARE(scalar("SELECT CAST(Ertek AS text) FROM Kerekit(?, ?)", {amount, decimals}).toString(),
                 expected);
    }

    // Receipts minus issues of the rows before the given one, by the class of their movement code.
    void aktRakkeszSumsTheRowsBefore() {
        const int p = addProduct("AKT");
        const int other = addProduct("MAS");
        const int first = addLedgerRow(p, "B", 10, 0, 1, "2026-03-01");
        addLedgerRow(p, "K", 3, 1, 0, "2026-03-01");
        const int sale = addLedgerRow(p, "S", 4, 1, 7, "2026-03-02");
        addLedgerRow(p, "Q", 5, 7, 1, "2026-03-02");
        addLedgerRow(p, "A", 2, 1, 2, "2026-03-02");
        addLedgerRow(p, "D", 7, 7, 1, "2026-03-02");
        addLedgerRow(p, "B", 100, 0, 1, "2026-03-02", 1);
        addLedgerRow(other, "B", 50, 0, 1, "2026-03-02");
        const int last = addLedgerRow(p, "K", 1, 1, 0, "2026-03-03");
        // The given row itself is not counted, so the first receipt sees 0 and the sale sees 10 -
        // 3 = 7.
        QCOMPARE(scalar("SELECT AktRakkesz(?, ?)", {p, first}).toDouble(), 0.0);
        QCOMPARE(scalar("SELECT AktRakkesz(?, ?)", {p, sale}).toDouble(), 7.0);
        // Before the last row stand 10 - 3 - 4 + 5 = 8. The transfer of 2, the class N row of 7,
        // the voided receipt of 100 and the other product's 50 must all leave the sum alone; each
        // has its own quantity, so a wrong total points to the row that slipped in.
        QCOMPARE(scalar("SELECT xrakkesz FROM AktRakkesz(?, ?)", {p, last}).toDouble(), 8.0);
        QCOMPARE(scalar("SELECT AktRakkesz()").toDouble(), 0.0);
    }

    // Warehouse stock at the end of a day: transfers count on both sides, a delivery-note reversal and
    // a receipt reversal (the copy of a till sale to customer 7) return into their source warehouse,
    // a receipt with a time of day belongs to its day.
    void kartonRakkeszGivesTheStockAtTheEndOfADay() {
        const int p = addProduct("KARTON");
        addLedgerRow(p, "B", 10, 0, 1, "2026-03-01");
        addLedgerRow(p, "A", 4, 1, 2, "2026-03-01");
        addLedgerRow(p, "K", 1, 1, 0, "2026-03-02");
        addLedgerRow(p, "P", 1, 1, 7, "2026-03-02 14:30:00");
        addLedgerRow(p, "I", 1, 1, 7, "2026-03-02 15:00:00");
        addLedgerRow(p, "V", 2, 2, 1, "2026-03-02");
        addLedgerRow(p, "K", 3, 1, 0, "2026-03-02", 1);
        addLedgerRow(p, "B", 5, 0, 1, "2026-03-03");
        const auto stock = [&](const QString& day, int warehouse) {
            return scalar("SELECT KartonRakkesz(?, CAST(? AS timestamp), ?)", {p, day, warehouse}).toDouble();
        };
        // Warehouse 1 received 10 and sent 4 to warehouse 2, which leaves 6.
        QCOMPARE(stock("2026-03-01", 1), 6.0);
        QCOMPARE(stock("2026-03-02", 1), 5.0);
        // The transfer brought 4 and the V row returns 2 into its source, warehouse 2, which makes
        // 6.
        QCOMPARE(stock("2026-03-02", 2), 6.0);
        QCOMPARE(stock("2026-03-02", 7), 0.0);
        QCOMPARE(stock("2026-03-03", 1), 10.0);
        QCOMPARE(stock("2026-02-28", 1), 0.0);
        QCOMPARE(scalar("SELECT KartonRakkesz(?)", {p}).toDouble(), 0.0);
    }

    // Into the recycle bin and back: every column, the later currency prices too, comes back.
    void aProductMovesIntoTheRecycleBinAndBack() {
        const int p = addProduct("KUKA");
        db().exec("INSERT INTO ARU2 (KOD, AFAKOD, MEE, NETTO1, BRUTTO1, MENNYISEG, KESZTERMEK, FIXARAS, "
                  "OPTMENNYISEG, "
                  "VALUTAKOD1, VNETTO1, FOKSZAMBE, EBEVET, MEGJEGYZES) "
                  "VALUES (?, '1', 'db', 100, 127, 3, 1, 1, 5, 2, 12.34567891234, '911', 'K1', 'hosszú "
                  "megjegyzés')",
                  {p});
        db().exec("INSERT INTO ARU3 (KOD, MEGNEVEZES, CIKKSZAM, MEGNEVEZES1, MEE1, SZARMAZASIORSZAG) "
                  "VALUES (?, 'Próba termék', 'C-1', 'Test product', 'pcs', 'HU')",
                  {p});
        // Taken before the move, as the reference for the comparison after the way back.
        const QString aru2 = rowJson("ARU2", p);
        const QString aru3 = rowJson("ARU3", p);

        // Both routines return 0 on success and 1 when they refuse the code. The ARU1 row stays
        // where it is and only its HELY changes, while the ARU2 and ARU3 rows move to ARU2P and
        // ARU3P.
        QCOMPARE(scalar("SELECT AruTorlese(?)", {p}).toInt(), 0);
        QCOMPARE(scalar("SELECT HELY FROM ARU1 WHERE KOD = ?", {p}).toString(), "B");
        QCOMPARE(scalar("SELECT count(*) FROM ARU2 WHERE KOD = ?", {p}).toInt(), 0);
        QCOMPARE(scalar("SELECT count(*) FROM ARU3 WHERE KOD = ?", {p}).toInt(), 0);
        QCOMPARE(scalar("SELECT VNETTO1 FROM ARU2P WHERE KOD = ?", {p}).toDouble(), 12.34567891234);
        QCOMPARE(scalar("SELECT MEGNEVEZES1 FROM ARU3P WHERE KOD = ?", {p}).toString(), "Test product");

        QCOMPARE(scalar("SELECT AruVisszatorlese(?)", {p}).toInt(), 0);
        QCOMPARE(scalar("SELECT HELY FROM ARU1 WHERE KOD = ?", {p}).toString(), "A");
        QCOMPARE(scalar("SELECT count(*) FROM ARU2P WHERE KOD = ?", {p}).toInt(), 0);
        QCOMPARE(scalar("SELECT count(*) FROM ARU3P WHERE KOD = ?", {p}).toInt(), 0);
        QCOMPARE(rowJson("ARU2", p), aru2);
        QCOMPARE(rowJson("ARU3", p), aru3);
    }

    void productCodeZeroIsRefused() {
        const int p = addProduct("NULLA");
        db().exec("INSERT INTO ARU2 (KOD, AFAKOD) VALUES (?, '1')", {p});
        QCOMPARE(scalar("SELECT AruTorlese(0)").toInt(), 1);
        // Called without an argument, the routine must refuse just as it does for code 0.
        QCOMPARE(scalar("SELECT AruVisszatorlese()").toInt(), 1);
        QCOMPARE(scalar("SELECT count(*) FROM ARU2P").toInt(), 0);
        QCOMPARE(scalar("SELECT count(*) FROM ARU2 WHERE KOD = ?", {p}).toInt(), 1);
    }

    // A product whose recycle-bin row is taken already is not half moved.
    void aFailedMoveChangesNothing() {
        const int p = addProduct("FELE");
        db().exec("INSERT INTO ARU2 (KOD, AFAKOD) VALUES (?, '1')", {p});
        db().exec("INSERT INTO ARU3 (KOD, MEGNEVEZES) VALUES (?, 'Fél')", {p});
        // This row occupies the product's place in ARU2P, so the move has to fail when it gets
        // there.
        db().exec("INSERT INTO ARU2P (KOD, AFAKOD) VALUES (?, '2')", {p});
        {
            // After an error PostgreSQL rejects every further statement until a rollback. Going
            // back to the savepoint makes the connection usable for the checks below and keeps the
            // rows inserted above, which a full rollback would lose.
            Savepoint sp(db());
            // Unprepared, so that no statement is left to free in the failed transaction.
            QVERIFY_THROWS_EXCEPTION(EDbError, db().exec(QStringLiteral("SELECT AruTorlese(%1)").arg(p)));
            sp.rollback();
        }
        QCOMPARE(scalar("SELECT count(*) FROM ARU3 WHERE KOD = ?", {p}).toInt(), 1);
        QCOMPARE(scalar("SELECT count(*) FROM ARU3P WHERE KOD = ?", {p}).toInt(), 0);
        QCOMPARE(scalar("SELECT HELY FROM ARU1 WHERE KOD = ?", {p}).toString(), "A");
    }

    // The number decides: without it the result is empty even if the other parts are filled. A
    // part of blanks counts as missing. The space before the area code is there even without a
    // country code, hence the leading space in " 30-555".
    void getUgyfelTelefonszam_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all parts") << QStringList{"36", "1", "2345678", "12"} << "(36) 1-2345678/12";
        QTest::newRow("no number") << QStringList{"36", "1", "", "12"} << "";
        QTest::newRow("number only") << QStringList{"", "", "555", ""} << "555";
        QTest::newRow("area and number") << QStringList{"", "30", "555", ""} << " 30-555";
        QTest::newRow("blank parts") << QStringList{" ", "", "555", " "} << "555";
    }
    void getUgyfelTelefonszam() {
        QFETCH(QStringList, parts);
        QFETCH(QString, expected);
        db().exec(
            "INSERT INTO CRM_UGYFEL (KOD, TELEFON_ORSZAG, TELEFON_KORZET, TELEFON_SZAM, TELEFON_MELLEK) "
            "VALUES (1, ?, ?, ?, ?)",
            {parts[0], parts[1], parts[2], parts[3]});
        QCOMPARE(scalar("SELECT GetUgyfelTelefonszam(1)").toString(), expected);
        // No customer 2 exists. QString compares a null and an empty string as equal, so this
        // accepts a NULL result as well as an empty one.
        QCOMPARE(scalar("SELECT GetUgyfelTelefonszam(2)").toString(), QString());
    }

    void theTriggerFillsAMissingGrossValue() {
        const int p = addProduct("BRUTTO");
        const int row = scalar("INSERT INTO KONYV (AFAKOD, ARUKOD, NETTO, AFAERTEK, KNETTO) "
                               "VALUES ('1', ?, 100.4, 27.1, 0) RETURNING SORSZAM",
                               {p})
                            .toInt();
        // NETTO and AFAERTEK add up to 127.5, and with KNETTO 0 the gross value is rounded to a
        // whole number, 128.
        QCOMPARE(scalar("SELECT BRUTTO FROM KONYV WHERE SORSZAM = ?", {row}).toDouble(), 128.0);
        // A gross value that is supplied must be kept, even though 99 does not match the other
        // amounts.
        const int given = scalar("INSERT INTO KONYV (AFAKOD, ARUKOD, NETTO, AFAERTEK, KNETTO, BRUTTO) "
                                 "VALUES ('1', ?, 10.005, 0, 2, 99) RETURNING SORSZAM",
                                 {p})
                              .toInt();
        QCOMPARE(scalar("SELECT BRUTTO FROM KONYV WHERE SORSZAM = ?", {given}).toDouble(), 99.0);
        // Clearing the value shows that the trigger works on updates too. With KNETTO 2 the sum of
        // 10.005 and 0 is rounded to two decimals, giving 10.01.
        db().exec("UPDATE KONYV SET BRUTTO = NULL WHERE SORSZAM = ?", {given});
        QCOMPARE(scalar("SELECT BRUTTO FROM KONYV WHERE SORSZAM = ?", {given}).toDouble(), 10.01);
    }

    void vwRakkeszJoinsTheReservations() {
        const int p = addProduct("RAKKESZ");
        db().exec(
            "INSERT INTO RAKTAR (KOD, MEGNEVEZES, MEGNEVEZES2) VALUES (91, 'Próba raktár', 'Test store'), "
            "(92, 'Másik', 'Other')");
        db().exec(
            "INSERT INTO RAKKESZ (RAKKOD, ARUKOD, MENNYISEG, KMENNYISEG) VALUES (91, ?, 5, 2), (92, ?, 1, 0)",
            {p, p});
        db().exec("INSERT INTO RAKKESZM (RAKKOD, ARUKOD, FOGLALT, BEERKEZO, MEGRENDELT, KMENNYISEG) "
                  "VALUES (91, ?, 2, 1, 3, 2)",
                  {p});
        // The checks read columns by position and rows in order, so the select list and ORDER BY
        // must stay in step with them.
        QSqlQuery q =
            db().exec("SELECT RAKKOD, MENNYISEG, FOGLALT, BEERKEZO, MEGRENDELT, KMENNYISEG, MEGNEVEZES, "
                      "MEGNEVEZES2, MEGNEVEZES6 FROM vwRakkesz WHERE ARUKOD = ? ORDER BY RAKKOD",
                      {p});
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toDouble(), 2.0);
        QCOMPARE(q.value(4).toDouble(), 3.0);
        QCOMPARE(q.value(7).toString(), "Test store");
        QVERIFY(q.next());
        // Warehouse 92 has stock but no RAKKESZM row. It must still appear, with NULL for the
        // reserved quantity.
        QVERIFY(q.value(2).isNull());
        QCOMPARE(q.value(6).toString(), "Másik");
        QVERIFY(!q.next());
    }

    void ugyfelviewHasOneRowPerCustomer() {
        const int withSheet =
            scalar("INSERT INTO UGYFEL1 (NEV, GLN) VALUES ('Első Kft', '5990000') RETURNING KOD").toInt();
        const int without = scalar("INSERT INTO UGYFEL1 (NEV) VALUES ('Második Bt') RETURNING KOD").toInt();
        db().exec(
            "INSERT INTO UGYFEL2 (KOD, ADOSZAM, FOKUGYFELKOD) VALUES (?, '12345678-2-41', 0), (?, NULL, ?)",
            {withSheet, without, withSheet});
        // Only the first customer gets a CRM row; the second must still be listed, with NULL in
        // the CRM columns.
        db().exec("INSERT INTO CRM_UGYFEL (KOD, LETSZAM, FAX_MELLEK) VALUES (?, 12, '9')", {withSheet});
        QSqlQuery q =
            db().exec("SELECT KOD, NEV, GLN, ADOSZAM, FOKUGYFELKOD, LETSZAM, FAX_MELLEK FROM UGYFELVIEW "
                      "WHERE KOD IN (?, ?) ORDER BY KOD",
                      {withSheet, without});
        QVERIFY(q.next());
        QCOMPARE(q.value(2).toString(), "5990000");
        QCOMPARE(q.value(5).toInt(), 12);
        QCOMPARE(q.value(6).toString(), "9");
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), "Második Bt");
        QCOMPARE(q.value(4).toInt(), withSheet);
        QVERIFY(q.value(5).isNull());
        QVERIFY(!q.next());
        // Pins the number of columns of the view, so adding or dropping one means changing 54
        // here. The name is in lower case because PostgreSQL stores unquoted names that way and
        // this is a text comparison.
        QCOMPARE(
            scalar("SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                   "AND table_name = 'ugyfelview'")
                .toInt(),
            54);
    }

    void customerGroupViewsSplitTheLevels() {
        // KOD 1 appears on levels 1 and 2, so a view that filtered by KOD instead of CSOPORT would
        // be caught.
        db().exec("INSERT INTO UCSOP (CSOPORT, KOD, MEGNEVEZES, SZIN) VALUES (1, 1, 'Nagyker', 255), "
                  "(2, 1, 'Budapest', 0), (2, 2, 'Vidék', 0), (3, 7, 'Egyéb', NULL)");
        QCOMPARE(scalar("SELECT count(*) FROM UCSOP1").toInt(), 1);
        QCOMPARE(scalar("SELECT SZIN FROM UCSOP1 WHERE KOD = 1").toInt(), 255);
        QCOMPARE(scalar("SELECT string_agg(MEGNEVEZES, ',' ORDER BY KOD) FROM UCSOP2").toString(),
                 "Budapest,Vidék");
        QCOMPARE(scalar("SELECT MEGNEVEZES FROM UCSOP3").toString(), "Egyéb");
    }

    void view1SumsTheValidInvoicesOfACustomer() {
        const int c =
            scalar("INSERT INTO UGYFEL1 (NEV, VAROS) VALUES ('Vevő Kft', 'Győr') RETURNING KOD").toInt();
        db().exec(
            "INSERT INTO KIMENO (SZAMLASZAM, UGYFELKOD, NETTO, BRUTTO, KIEGYENLITVE, GARANCIALIS, RONTOTT) "
            "VALUES ('1/2026', ?, 100, 127, 27, 10, 0), ('2/2026', ?, 200, 254, 0, NULL, 0), "
            "('3/2026', ?, 1000, 1270, 0, NULL, 1)",
            {c, c, c});
        QSqlQuery q =
            db().exec("SELECT NEV, VAROS, NETTO, AFA, BRUTTO, KIEGYENLITETT, GARANCIALIS_KEDVEZMENY "
                      "FROM view1 WHERE UGYFELKOD = ?",
                      {c});
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), "Győr");
        // The voided third invoice is left out: 100 + 200 = 300 net and 127 + 254 = 381 gross, so
        // the tax is 81. The warranty discount comes back negated, and the NULL of the second
        // invoice does not spoil its sum.
        QCOMPARE(q.value(2).toDouble(), 300.0);
        QCOMPARE(q.value(3).toDouble(), 81.0);
        QCOMPARE(q.value(4).toDouble(), 381.0);
        QCOMPARE(q.value(5).toDouble(), 27.0);
        QCOMPARE(q.value(6).toDouble(), -10.0);
    }

    // An older stock routine (without its version marker) is created again; a current one is left.
    void olderStockRoutinesAreReplaced() {
        // False means that nothing had to be replaced, which is the starting point needed here.
        QVERIFY(!CompanySchema::UpdateStockRoutines(db()));
        // The parameter types must match the real routine, otherwise PostgreSQL would add an
        // overload instead of replacing it. The constant -1 tells the stub apart from the real
        // one, which gives 0 for the default date. Function definitions are transactional, so
        // cleanup undoes this too.
        db().exec(
            "CREATE OR REPLACE FUNCTION KartonRakkesz(Arukod integer DEFAULT 0, datum timestamp(0) DEFAULT "
            "'1900-01-01', rakkod integer DEFAULT 1, OUT xrakkesz double precision) LANGUAGE sql "
            "AS $$ SELECT CAST(-1 AS double precision) $$");
        QCOMPARE(scalar("SELECT KartonRakkesz(1)").toDouble(), -1.0);
        QVERIFY(CompanySchema::UpdateStockRoutines(db()));
        QCOMPARE(scalar("SELECT KartonRakkesz(1)").toDouble(), 0.0);
    }

    // A routine called from a connection that works in another schema still reads its own company.
    void routinesKeepToTheirOwnSchema() {
        // Counts the routines of the schema that lack a fixed search_path. A routine without
        // settings has NULL in proconfig; without coalesce the condition would be NULL and that
        // routine would be missed.
        QCOMPARE(scalar("SELECT count(*) FROM pg_proc f JOIN pg_namespace n ON n.oid = f.pronamespace "
                        "WHERE n.nspname = current_schema() AND NOT coalesce(f.proconfig, '{}') @> ARRAY[?]",
                        {"search_path=" + kSchema})
                     .toInt(),
                 0);
        DbConnection& admin = TestEnv::Instance().Admin();
        admin.beginTrans();
        // Covers an exception in the statements below. The check for an open transaction keeps it
        // from rolling back again after the explicit rollback.
        const test::Finally rollback([&admin] {
            if (admin.inTransaction())
                admin.rollbackTrans();
        });
        admin.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(kSchema));
        admin.exec("INSERT INTO KONYV (AFAKOD, ARUKOD, MOZGASKOD, MENNYISEG, CEL, DATUM) "
                   "VALUES ('1', 777, 'B', 4, 1, '2026-03-01')");
        admin.exec("CREATE SCHEMA cv_szamla_masik_2026");
        // LIKE copies the structure but no rows, so the second schema holds only what is inserted
        // below.
        admin.exec("CREATE TABLE cv_szamla_masik_2026.konyv (LIKE konyv INCLUDING ALL)");
        admin.exec("CREATE TABLE cv_szamla_masik_2026.mozgaskod (LIKE mozgaskod)");
        // From here on unqualified names mean the second schema. SET LOCAL lasts only until the
        // end of the transaction, so the shared admin connection gets its old path back.
        admin.exec("SET LOCAL search_path TO cv_szamla_masik_2026");
        admin.exec("INSERT INTO konyv (AFAKOD, ARUKOD, MOZGASKOD, MENNYISEG, CEL, DATUM) "
                   "VALUES ('1', 777, 'B', 1000, 1, '2026-03-01')");
        admin.exec("INSERT INTO mozgaskod (MOZGAS, ERTEK) VALUES ('B', 'B')");
        const double karton =
            admin
                .scalar(QStringLiteral("SELECT %1.KartonRakkesz(777, CAST('2026-03-31' AS timestamp), 1)")
                            .arg(kSchema))
                .toDouble();
        // The largest 32-bit integer serves as the row number, so all ledger rows of the product
        // come before it.
        const double akt =
            admin.scalar(QStringLiteral("SELECT %1.AktRakkesz(777, 2147483647)").arg(kSchema)).toDouble();
        // Rolled back before the comparisons, since a failing QCOMPARE leaves the function at
        // once. Both schemas hold product 777, with 4 and 1000 pieces, so a routine that followed
        // the caller's path would not return 4.
        admin.rollbackTrans();
        QCOMPARE(karton, 4.0);
        QCOMPARE(akt, 4.0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
CV_TEST_MAIN(TestSchemaObjects)
#include "test_schemaobjects.moc"
