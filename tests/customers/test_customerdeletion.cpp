// SPDX-License-Identifier: LicenseRef-Corvantis
// The delete action of the customer list: which customers are deleted, made inactive or active
// again, the documents that block it, the row version checked inside the transaction, everything of
// a deleted customer going with it, and the events.
#include "CustomersFixture.h"
#include "common/Lookups.h"
#include "customers/list/CustomerDeletion.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;

// Runs CustomerDeletion against a real test database and checks three things after each run: the
// text of the dialog shown, the rows left in the tables and the events the fixture collected. One
// fixture is built in initTestCase() and shared by the tests; init() calls its clear() before
// every test function and every data row. A test creates its customers through the fixture,
// scripts the dialogs it expects, and only then calls Run(), because the answers have to be
// waiting when the question comes up. Where the row version matters, Execute() is called directly
// with a version read earlier.
class TestCustomerDeletion : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;

    DbConnection& db() { return fx->db(); }
    // The statement must hold exactly one placeholder, which gets the code. A null result reads as
    // 0, so a test that expects 0 should select count(*) and not a column.
    int count(const QString& sql, int code) { return db().scalar(sql, {code}).toInt(); }
    // The check for an empty list comes first because last() must not be called on an empty Qt
    // list. A dialog that never appeared therefore shows up as a failed text comparison and not as
    // a crash.
    QString lastText(const ScriptedDialogs& d) {
        return d.shown().isEmpty() ? QString() : d.shown().last().text;
    }
    // The key is fixed at 1, so a test can call this once; a second call would insert the same kod
    // again. Only ugyfelkod ties the offer to the customer.
    void offer(int customer) {
        fx->shop.insert(QStringLiteral("arajanlat"), {{"kod", 1},
                                                      {"azonosito", QStringLiteral("A-1")},
                                                      {"evszam", 2024},
                                                      {"ugyfelkod", customer},
                                                      {"netto", 0},
                                                      {"brutto", 0},
                                                      {"valutakod", 1},
                                                      {"szallitokod", 1}});
    }
    // Start, end and recording time are one and the same instant, and the uid is fixed. A fixed
    // date instead of the current time keeps the row the same on every run.
    void inquiry(int customer) {
        const QDateTime now(QDate(2024, 5, 2), QTime(10, 0));
        fx->shop.insert(QStringLiteral("crm_megkereses"),
                        {{"ugyfelkod", customer},
                         {"kezdoidopont", now},
                         {"zaroidopont", now},
                         {"tipus", 1},
                         {"kozeg", 1},
                         {"irany", 1},
                         {"projekt", 1},
                         {"statusz", 1},
                         {"ugyintezo", 1},
                         {"rogzites_idopontja", now},
                         {"uid", QStringLiteral("00000000-0000-0000-0000-000000000001")}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_ugyfeltorles_2026"));
    }
    // QTest calls this while the test run is still going on, so the fixture is gone before the
    // test object itself is destroyed.
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clear(); }

    // For each movement type only one side, or none, counts as a booking. In the rows below B, Q
    // and D count with the customer as source, S and K with the customer as target, and A on
    // neither side. So an S movement with the customer in cel expects true, and the same movement
    // with the customer in forras expects false.
    void bookingsDecideBetweenDeletionAndInactivation_data() {
        QTest::addColumn<QString>("movement");
        QTest::addColumn<bool>("asSource");
        QTest::addColumn<bool>("bookings");
        QTest::newRow("transfer target") << "A" << false << false;
        QTest::newRow("transfer source") << "A" << true << false;
        QTest::newRow("receipt source") << "B" << true << true;
        QTest::newRow("receipt target") << "B" << false << false;
        QTest::newRow("incoming invoice source") << "Q" << true << true;
        QTest::newRow("incoming invoice without stock") << "D" << true << true;
        QTest::newRow("outgoing invoice target") << "S" << false << true;
        QTest::newRow("outgoing invoice source") << "S" << true << false;
        QTest::newRow("stock issue target") << "K" << false << true;
    }
    void bookingsDecideBetweenDeletionAndInactivation() {
        QFETCH(QString, movement);
        QFETCH(bool, asSource);
        QFETCH(bool, bookings);
        const int code = fx->customer(QStringLiteral("Partner"));
        const int product = fx->shop.product(QStringLiteral("T1"), QStringLiteral("Termék"));
        // Declared before the ledger rows are written, so it clears up on every way out of the
        // function. A failing QCOMPARE returns at once, and the rows would otherwise reach the
        // next data row, which creates T1 again.
        const test::Finally products(
            [this] { db().exec(QStringLiteral("DELETE FROM aru1; DELETE FROM aru2; DELETE FROM aru3")); });
        // The opposite side gets code + 1000, a number other than the customer's, so only the side
        // under test refers to the customer. With asSource false and code 5, cel is 5 and forras
        // is 1005.
        fx->shop.ledger(movement, product, 1, 100,
                        {{asSource ? "forras" : "cel", code}, {asSource ? "cel" : "forras", code + 1000}});
        CustomerDeletion deletion(db());
        QCOMPARE(deletion.CustomerHasBookings(code), bookings);
        // The kind has to follow from the same answer as the line before: a customer with bookings
        // keeps its row and is made inactive, one without them is deleted.
        QCOMPARE(deletion.KindFor(code, false),
                 bookings ? CustomerDeletionKind::Inactivate : CustomerDeletionKind::Delete);
    }

    void pendingDocumentsBlockDeletionAndInactivation() {
        const int code = fx->customer(QStringLiteral("Ajánlatos"));
        offer(code);
        inquiry(code);
        ScriptedDialogs dialogs;
        // Only a warning is scripted and no confirmation, so the refusal has to come without the
        // user being asked anything.
        dialogs.expect(DialogKind::Warning, QString());
        CustomerDeletion deletion(db());
        QVERIFY(!deletion.Run(code, QStringLiteral("Ajánlatos")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(lastText(dialogs), QStringLiteral("A kiválasztott ügyfél nem inaktiválható, mert van "
                                                   "feldolgozásra váró bizonylata (árajánlat, megkeresés)"));
        // One count proves two things: the row still exists and it is still active. COALESCE lets
        // a torolt that was never set count as active too.
        QCOMPARE(
            count(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ? AND COALESCE(torolt, 0) = 0"),
                  code),
            1);
    }

    void inactiveCustomerWithPendingDocumentsIsReactivated() {
        const int code = fx->customer(QStringLiteral("Alvó"), {{"torolt", 1}, {"buildno", 4}});
        // The same kind of inquiry belongs to the refused customer in the test above; for a
        // customer already inactive it must not stand in the way.
        inquiry(code);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QVERIFY(CustomerDeletion(db()).Run(code, QStringLiteral("Alvó")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(lastText(dialogs),
                 QStringLiteral("Biztos benne, hogy aktívvá teszi a következő ügyfelet: Alvó?"));
        // Flag and version are read together as one text. torolt goes from 1 to 0 and buildno from
        // 4 to 5, which gives "0/5". A null in either column would make the whole text null and
        // fail the comparison.
        QCOMPARE(db().scalar(QStringLiteral("SELECT CAST(torolt AS text) || '/' || CAST(buildno AS text) "
                                            "FROM ugyfel1 WHERE kod = ?"),
                             {code})
                     .toString(),
                 QStringLiteral("0/5"));
        // Exactly one event is expected. Its remark stays empty here, while the deletion and
        // inactivation tests expect the mode in it, and its document is the customer's code as
        // text.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events.first().id, 12045);
        QCOMPARE(fx->events.first().remark, QString());
        QCOMPARE(fx->events.first().document, QString::number(code));
    }

    void customerWithBookingsIsMadeInactive() {
        // A flag never set (null) becomes set.
        const int code =
            fx->customer(QStringLiteral("Vevő"), {{"torolt", QVariant()}, {"buildno", QVariant()}});
        const int product = fx->shop.product(QStringLiteral("T2"), QStringLiteral("Termék"));
        const test::Finally products(
            [this] { db().exec(QStringLiteral("DELETE FROM aru1; DELETE FROM aru2; DELETE FROM aru3")); });
        // An S movement with the customer in cel is a booking according to the table of movements
        // above, which is what turns the deletion into an inactivation.
        fx->shop.ledger(QStringLiteral("S"), product, 1, 100, {{"cel", code}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QVERIFY(CustomerDeletion(db()).Run(code, QStringLiteral("Vevő")));
        QCOMPARE(
            lastText(dialogs),
            QStringLiteral("Az ügyfél kódjával történt könyvelés, ezért nem törölheti. Biztos benne, hogy "
                           "inaktívvá teszi a következő ügyfelet: Vevő?"));
        // A null buildno counts as 0 and is raised to 1, so the expected text is "1/1". Adding 1
        // to null in SQL would give null again.
        QCOMPARE(db().scalar(QStringLiteral("SELECT CAST(torolt AS text) || '/' || CAST(buildno AS text) "
                                            "FROM ugyfel1 WHERE kod = ?"),
                             {code})
                     .toString(),
                 QStringLiteral("1/1"));
        QCOMPARE(fx->events.first().id, 12029);
        QCOMPARE(fx->events.first().remark, QStringLiteral("Törlés módja: inaktiválva"));
    }

    void deletedCustomerTakesEverythingOfItsOwnAlong() {
        const int code = fx->customer(QStringLiteral("Múló"));
        // The second customer is the counter-check: a DELETE without its condition would pass the
        // zero counts below but take this row along.
        const int other = fx->customer(QStringLiteral("Marad"));
        fx->address(code, 2, QStringLiteral("Raktár"));
        fx->shop.insert(QStringLiteral("crm_ugyfel"), {{"kod", code}});
        fx->shop.insert(QStringLiteral("crm_ugyfel_struktura"),
                        {{"ugyfelkod", code}, {"nev", QStringLiteral("Kiss")}, {"alapertelmezett", 1}});
        fx->shop.insert(QStringLiteral("egyedi_engedmenyek"), {{"ugyfelkod", code},
                                                               {"idoponttol", QDate(2024, 1, 1)},
                                                               {"idopontig", QDate(2024, 1, 2)},
                                                               {"arukod", 1},
                                                               {"focsoport", 0},
                                                               {"csoportkod", 0},
                                                               {"csoport", 0}});
        // Both links carry the customer's code as azonosito and differ only in tipus. The product
        // link must survive, so the deletion has to filter by kind as well as by number.
        for (const char* kind : {"Ugyfel", "Termek"})
            fx->shop.insert(QStringLiteral("hiperlinkek"),
                            {{"tipus", QString::fromLatin1(kind)},
                             {"azonosito", QString::number(code)},
                             {"hiperlink", QStringLiteral("https://example.hu")}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        QVERIFY(CustomerDeletion(db()).Run(code, QStringLiteral("Múló")));
        QCOMPARE(lastText(dialogs), QStringLiteral("Biztos benne, hogy törli a következő ügyfelet: Múló?"));
        // Every statement keeps to the one placeholder that count() fills, although the column is
        // called kod, ugyfelkod or azonosito depending on the table.
        for (const char* sql :
             {"SELECT count(*) FROM ugyfel1 WHERE kod = ?", "SELECT count(*) FROM ugyfel2 WHERE kod = ?",
              "SELECT count(*) FROM ugyfel3 WHERE kod = ?", "SELECT count(*) FROM crm_ugyfel WHERE kod = ?",
              "SELECT count(*) FROM crm_ugyfel_struktura WHERE ugyfelkod = ?",
              "SELECT count(*) FROM egyedi_engedmenyek WHERE ugyfelkod = ?",
              "SELECT count(*) FROM hiperlinkek WHERE tipus = 'Ugyfel' AND azonosito = ?"})
            QCOMPARE(count(QString::fromLatin1(sql), code), 0);
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT count(*) FROM hiperlinkek WHERE tipus = 'Termek'")).toInt(),
            1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ?"), other), 1);
        QCOMPARE(fx->events.first().remark, QStringLiteral("Törlés módja: véglegesen törölve"));
    }

    void noAnswerChangesNothing() {
        const int code = fx->customer(QStringLiteral("Maradó"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        // Run() reports false for a declined question as it does for a refusal, so a caller cannot
        // tell the two apart by the result alone.
        QVERIFY(!CustomerDeletion(db()).Run(code, QStringLiteral("Maradó")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ?"), code), 1);
        QVERIFY(fx->events.isEmpty());
    }

    void changeOfAnotherWorkstationStopsTheChange() {
        const int code = fx->customer(QStringLiteral("Közös"), {{"buildno", 3}});
        CustomerDeletion deletion(db());
        // Read before the question; the other workstation raises the version meanwhile.
        ReadCustomerRowVersion(code);
        // Takes up what the read just before has left behind, so the two calls belong together.
        // The version is 3 here.
        const int version = LastRowVersion();
        db().exec(QStringLiteral("UPDATE ugyfel1 SET buildno = buildno + 1 WHERE kod = ?"), {code});
        // The row now stands at version 4 while Execute() is given 3, so it has to throw.
        // Execute() is called in place of Run() because the foreign update must fall between
        // reading the version and deleting.
        QVERIFY_THROWS_EXCEPTION(ECorvantis, deletion.Execute(code, version, CustomerDeletionKind::Delete));
        // An exception must not leave the transaction open, or the statements that follow on this
        // connection would run inside it.
        QVERIFY(!db().inTransaction());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ?"), code), 1);
        // A customer removed meanwhile is reported as such before anything is asked of the server.
        ScriptedDialogs dialogs;
        // The order of the script matters: first the question, answered with Yes, then the warning
        // about the missing row.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        dialogs.expect(DialogKind::Warning, QString());
        db().exec(QStringLiteral("DELETE FROM ugyfel1 WHERE kod = ?"), {code});
        QVERIFY(!deletion.Run(code, QStringLiteral("Közös")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(
            lastText(dialogs),
            QStringLiteral(
                "A kiválasztott ügyfél nem található. Frissítse a listát, majd ismételje meg a műveletet!"));
    }
};

CV_TEST_MAIN(TestCustomerDeletion)
#include "test_customerdeletion.moc"
