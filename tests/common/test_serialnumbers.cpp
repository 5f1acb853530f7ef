// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;

// Checks the serial number register: posting quantities in and out, the questions asked when too
// little is held, and the quantities a serial-numbered line may have. One shop fixture and one
// product are made before the first test and shared by the whole run. Before each test and each
// data row, init() empties the register and the settings and puts the quantity decimals back to 0.
// The posting tests look at the result through the getter and also by counting table rows, since a
// balance of zero must leave no row behind.
class TestSerialNumbers : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;
    // Key of the product made in initTestCase(). It stays good for the whole run because init()
    // clears the register and the settings, not the products.
    int product = 0;

    int rows() { return fx->db().scalar("SELECT count(*) FROM gyariszam").toInt(); }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        product = fx->product("GY", "Fúrógép");
        Session().QuantityDecimals = 0;
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        // The settings go too: two of the tests turn a setting on and must find it off at their
        // start.
        fx->clear({"gyariszam", "beallit"});
        // The session outlives a test, so decimals set by one data row would otherwise round the
        // postings of the next test.
        Session().QuantityDecimals = 0;
    }

    void register_() {
        PostSerialNumberQuantity(product, 1, "S1", 1, false);
        // The same serial number adds to its row: 1 + 1 gives one row holding 2, not two rows.
        PostSerialNumberQuantity(product, 1, "S1", 1, false);
        QCOMPARE(rows(), 1);
        QCOMPARE(GetSerialNumberQuantity(product, 1, "S1"), 2.0);
        // The second argument is part of the key: what is held under 1 does not show under 2.
        QCOMPARE(GetSerialNumberQuantity(product, 2, "S1"), 0.0);
        PostSerialNumberQuantity(product, 1, "S1", 1, true);
        PostSerialNumberQuantity(product, 1, "S1", 1, true);
        QCOMPARE(rows(), 0); // the last unit out removes the row
        // Taking out what never came in leaves a row at -1. The receipt that follows brings it to
        // 0, and that removes the row as well.
        PostSerialNumberQuantity(product, 1, "NEVER", 1, true);
        QCOMPARE(GetSerialNumberQuantity(product, 1, "NEVER"), -1.0);
        PostSerialNumberQuantity(product, 1, "NEVER", 1, false);
        QCOMPARE(rows(), 0);
        // A posting without a serial number makes no row.
        PostSerialNumberQuantity(product, 1, QString(), 1, false);
        QCOMPARE(rows(), 0);
        // Apostrophes and the like are stored and found unchanged; inside a transaction too.
        const QString odd = "O'B-1'; --";
        fx->db().beginTrans();
        PostSerialNumberQuantity(product, 2, odd, 3, false);
        fx->db().commitTrans();
        QCOMPARE(GetSerialNumberQuantity(product, 2, odd), 3.0);
        QCOMPARE(fx->db().scalar("SELECT gyariszam FROM gyariszam").toString(), odd);
        const int row = fx->ledger("B", product, 1, 0, {}, {{"gyariszam", odd}});
        QCOMPARE(GetItemSerialNumber(row), odd);
        // A ledger row that does not exist gives an empty string, not an error.
        QCOMPARE(GetItemSerialNumber(row + 100), QString());
    }

    // Quantities go into the register with the quantity decimals, so that what comes in and goes out
    // as the documents show it leaves nothing behind.
    void quantitiesAreRoundedWithTheQuantityDecimals_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("in");
        QTest::addColumn<int>("receipts");
        QTest::addColumn<double>("held"); // after the receipts
        QTest::addColumn<double>("out");
        QTest::newRow("half a unit is one, one out leaves none") << 0 << 0.5 << 1 << 1.0 << 1.0;
        QTest::newRow("0.333 is 0.33, 0.33 out leaves none") << 2 << 0.333 << 1 << 0.33 << 0.33;
        // In binary doubles 0.1 + 0.1 + 0.1 is 0.30000000000000004, so an issue of 0.3 could leave
        // a tiny remainder, and with it the row.
        QTest::newRow("three tenths in, three tenths out at once") << 1 << 0.1 << 3 << 0.3 << 0.3;
    }
    void quantitiesAreRoundedWithTheQuantityDecimals() {
        QFETCH(int, decimals);
        QFETCH(double, in);
        QFETCH(int, receipts);
        QFETCH(double, held);
        QFETCH(double, out);
        Session().QuantityDecimals = quint8(decimals);
        for (int i = 0; i < receipts; ++i)
            PostSerialNumberQuantity(product, 1, "K1", in, false);
        QVERIFY(qAbs(GetSerialNumberQuantity(product, 1, "K1") - held) < 1e-9);
        PostSerialNumberQuantity(product, 1, "K1", out, true);
        QCOMPARE(rows(), 0);
    }

    void availabilityQuestions() {
        PostSerialNumberQuantity(product, 1, "S2", 2, false);
        {
            // The warning off: never a question.
            ScriptedDialogs dialogs;
            QVERIFY(ConfirmSerialNumberAvailability(product, 1, "NONE", 5));
            QVERIFY(dialogs.shown().isEmpty());
        }
        // From here on a shortage asks; without this setting the call above returned true for 5
        // units of an unknown number.
        fx->setting("Gyari szam figyelmeztetes", "1");
        ScriptedDialogs dialogs;
        // Exactly what is held is enough: 2 wanted of 2 asks nothing.
        QVERIFY(ConfirmSerialNumberAvailability(product, 1, "S2", 2));
        QVERIFY(ConfirmSerialNumberAvailability(product, 1, "NONE", 0));
        QVERIFY(ConfirmSerialNumberAvailability(product, 1, "NONE", -1));
        dialogs.expect(DialogKind::Confirmation, "MSG_GYARISZAM_NINCSBEVETELEZVE").answer(mrNo);
        QVERIFY(!ConfirmSerialNumberAvailability(product, 1, "NONE", 1));
        QCOMPARE(dialogs.last().text,
                 QString("A megadott gyáriszám (NONE) jelenleg nincs bevételezve. Folytatja?"));
        // Some are held but too few, 3 wanted of 2, which is a different question from none at
        // all. The answer becomes the return value.
        dialogs.expect(DialogKind::Confirmation, "MSG_GYARISZAM_KEVESEBB").answer(mrYes);
        QVERIFY(ConfirmSerialNumberAvailability(product, 1, "S2", 3));
        QCOMPARE(dialogs.last().text,
                 QString("A megadott gyáriszámból (S2) jelenleg kevesebb (2) van bevételezve. Folytatja?"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void quantityOfASerialNumberedLine_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one") << 0 << 1.0 << true;
        QTest::newRow("minus one") << 0 << -1.0 << true;
        QTest::newRow("zero") << 0 << 0.0 << true;
        QTest::newRow("two") << 0 << 2.0 << false;
        QTest::newRow("half rounds to one") << 0 << 0.5 << true;
        // The quantity is rounded before it is judged: 0.5 is 1 with no decimals, but stays 0.5
        // with two and is refused.
        QTest::newRow("half with two decimals") << 2 << 0.5 << false;
    }
    void quantityOfASerialNumberedLine() {
        QFETCH(int, decimals);
        QFETCH(double, quantity);
        QFETCH(bool, valid);
        Session().QuantityDecimals = quint8(decimals);
        QCOMPARE(IsSerialItemQuantityValid(quantity), valid);
        // With this setting on, the rows refused above, 2 and 0.5, pass as well.
        fx->setting("Gyari szam egynel nagyobb mennyiseggel is", "1");
        QVERIFY(IsSerialItemQuantityValid(quantity));
    }
};

CV_TEST_MAIN(TestSerialNumbers)
#include "test_serialnumbers.moc"
