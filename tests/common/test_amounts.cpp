// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/Amounts.h"
#include "common/SessionState.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

using namespace cv;

// Checks the amount routines against a real company schema: rounding on the server and in the
// program, net and gross arithmetic, cash rounding to five, number formatting and the loading of
// decimal places. One fixture serves the whole class, so settings written by one test stay for the
// next. The arithmetic reads its decimals from the global Session(), which a test therefore sets
// before it calculates. Formatting depends on the default locale, which is put back after each
// test.
class TestAmounts : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;

    // Sets these four only; quantity, weight, grand-total and base-currency decimals keep what an
    // earlier step left in the session.
    void decimals(int unit, int net, int vat, int gross) {
        SessionState& s = Session();
        s.UnitPriceDecimals = quint8(unit);
        s.NetDecimals = quint8(net);
        s.VatDecimals = quint8(vat);
        s.GrossDecimals = quint8(gross);
    }

private slots:
    // The decimals of the two currencies differ (unit price 2 against 4, the rest 0 against 2), so
    // a loaded value tells which row it came from. Payment mode 1 asks for rounding, mode 2 does
    // not, and no other mode exists.
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        fx->currency(1, "Ft", 2, 0, 0, 0, 0);
        fx->currency(2, "EUR", 4, 2, 2, 2, 2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"kerekit05", 1}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"kerekit05", 0}});
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt runs this after every test function and data row, even a failed one, so the locales set
    // in formatting() do not leak.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void roundsOnTheServer_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 0 << 2.5 << 3.0;
        QTest::newRow("negative half away from zero") << 0 << -2.5 << -3.0;
        QTest::newRow("two decimals") << 2 << 1.005 << 1.01;
        // 2.4999999 becomes 2.500000 at six decimals and only then 3; rounded in one step it would
        // be 2.
        QTest::newRow("six decimals first") << 0 << 2.4999999 << 3.0;
        QTest::newRow("below half") << 0 << 2.49 << 2.0;
        // Negative decimals round left of the point: 1250 is 12.5 hundreds, which goes to 13.
        QTest::newRow("negative decimals") << -2 << 1250.0 << 1300.0;
    }
    void roundsOnTheServer() {
        QFETCH(int, decimals);
        QFETCH(double, amount);
        QFETCH(double, expected);
        QCOMPARE(RoundOnServer(decimals, amount), expected);
        QCOMPARE(RoundAllOnServer(decimals, {amount, amount}), (QList<double>{expected, expected}));
        // Amounts each with its own decimals round alike, next to others.
        QCOMPARE(RoundEachOnServer(fx->db(), {{3, 0.0005}, {decimals, amount}, {0, 7.5}}),
                 (QList<double>{0.001, expected, 8.0}));
    }

    void lineArithmetic() {
        decimals(0, 0, 0, 0);
        QCOMPARE(CalcGrossFromNet(100, 27), 127.0);
        // 129 / 1.27 = 101.57, so 102; going back, 102 × 1.27 = 129.54 gives 130. No rounding
        // error is visible in either step alone, yet the round trip misses 129, which is why the
        // exact variant is tried with the same gross.
        QCOMPARE(CalcNetFromGross(129, 27), 102.0);
        QCOMPARE(CalcGrossFromNet(102, 27), 130.0);
        // The given gross is the smaller one: the exact net steps up by one whole unit.
        QCOMPARE(CalcNetFromGrossExact(129, 27), 103.0);
        // 127 / 1.27 is exactly 100 and leads back to 127, so no step up happens.
        QCOMPARE(CalcNetFromGrossExact(127, 27), 100.0);
        decimals(2, 2, 2, 2);
        // Not covered by decimals(); with one decimal the quantity 2.26 below counts as 2.3.
        Session().QuantityDecimals = 1;
        QCOMPARE(CalcNetValue(10.126, 2.26), 23.3); // 10.13 × 2.3 = 23.299
        // Both factors are rounded before multiplying: 10 × 3 = 30, where the raw product would be
        // 26.
        QCOMPARE(CalcNetValueWithDecimals(0, 0, 0, 10.4, 2.5), 30.0);
        QCOMPARE(SumNetAndVat(10.006, 2.704), 12.71);
        QCOMPARE(CalcGrossUnitPrice(10.0, 27), 12.7);
        QCOMPARE(CalcUnitPrice(10, 3), 3.33);
        // A quantity of zero gives a price of zero instead of a division by zero.
        QCOMPARE(CalcUnitPrice(10, 0), 0.0);
        // The net is the gross minus the rounded VAT, not rounded again.
        QCOMPARE(CalcNetFromGrossWithDecimals(2, 2, 100.0, 27), 78.74);
        // The VAT in 100 is 21.26. With 0 as second argument it becomes 21 and leaves 79; with 2
        // it stays 21.26 and leaves 78.74.
        QCOMPARE(CalcNetFromGrossWithDecimals(2, 0, 100.0, 27), 79.0);
    }

    void roundToFive_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("expected");
        // 2.5 and 7.5 lie midway between two multiples of five and go in opposite directions, to 0
        // and to 10. Negative amounts mirror the positive ones: -7 gives -5 and -8 gives -10.
        const QList<QPair<double, int>> cases{
            {0, 0},     {1, 0},  {2, 0},  {3, 5},   {4, 5},   {5, 5},   {7.5, 10}, {2.5, 0},    {12.4, 10},
            {12.6, 15}, {-1, 0}, {-2, 0}, {-3, -5}, {-4, -5}, {-7, -5}, {-8, -10}, {1248, 1250}};
        for (const auto& [amount, expected] : cases)
            QTest::addRow("%g", amount) << amount << expected;
    }
    void roundToFive() {
        QFETCH(double, amount);
        QFETCH(int, expected);
        QCOMPARE(RoundToFive(amount), expected);
        // The SQL form agrees except on amounts ending in exactly .5, which the server takes away
        // from zero.
        const double sql =
            fx->db().scalar("SELECT " + BuildRoundToFiveSql(QString::number(amount))).toDouble();
        // 2.5 is the amount that differs: the server makes it 3 and then 5, the local routine
        // gives 0.
        if (std::fabs(amount - std::trunc(amount)) != 0.5)
            QCOMPARE(sql, double(expected));
    }

    void cashRoundingSql() {
        const QString sql = BuildRoundToFiveSql("x");
        // The text is compared character by character, including the bare \r line ends. The
        // expression is repeated in every branch, so what is passed in must give the same value
        // each time it is evaluated.
        QVERIFY(sql.startsWith("case (cast(round(CAST(x AS numeric),0) as int) % 5)\r"
                               "  WHEN 1 THEN round(CAST(x AS numeric),0)-1\r"));
        QVERIFY(sql.endsWith("  ELSE round(CAST(x AS numeric),0)\rEND\r"));
        QCOMPARE(fx->db().scalar("SELECT " + BuildRoundToFiveSql("2.5")).toDouble(), 5.0);
        // A temporary table is visible only to the session that made it, so the query below has to
        // use the same connection.
        fx->db().exec("CREATE TEMP TABLE sz (kerekit05 int, brutto float8)");
        fx->db().exec("INSERT INTO sz VALUES (1, 1248), (0, 1248)");
        // Descending order brings the row with kerekit05 = 1 first: 1248 leaves 3 when divided by
        // 5 and goes up to 1250. The row with 0 keeps 1248.
        QSqlQuery q = fx->db().exec("SELECT " + BuildCashRoundingSql("a.kerekit05", "a.brutto") +
                                    " FROM sz a ORDER BY a.kerekit05 DESC");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 1250.0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 1248.0);
    }

    void cashRoundingApplies_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("paymentMode");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("expected");
        // This row and the next pin the boundary: 29 February 2008 is still without rounding, 1
        // March 2008 already has it.
        QTest::newRow("HUF before the day") << "HUF" << 1 << QDate(2008, 2, 29) << false;
        QTest::newRow("HUF from the day") << "HUF" << 1 << QDate(2008, 3, 1) << true;
        QTest::newRow("Ft in any case") << "Ft" << 1 << QDate(2024, 1, 1) << true;
        QTest::newRow("EUR") << "EUR" << 1 << QDate(2024, 1, 1) << false;
        QTest::newRow("transfer") << "HUF" << 2 << QDate(2024, 1, 1) << false;
        // Mode 9 has no fizmod row; that counts as no rounding, not as an error.
        QTest::newRow("unknown mode") << "HUF" << 9 << QDate(2024, 1, 1) << false;
    }
    void cashRoundingApplies() {
        QFETCH(QString, currency);
        QFETCH(int, paymentMode);
        QFETCH(QDate, date);
        QFETCH(bool, expected);
        QCOMPARE(NeedsCashRounding(currency, paymentMode, date), expected);
    }

    void localNumericRoutines() {
        QCOMPARE(RoundHalfAwayFromZero(-2.5L), qint64(-3));
        QCOMPARE(RoundHalfAwayFromZero(2.4L), qint64(2));
        QCOMPARE(RoundHalfAwayFromZero(2.5L), qint64(3));
        // Values far outside the range of qint64 come back as a fixed limit with their sign, not
        // as an overflowed cast.
        QCOMPARE(RoundHalfAwayFromZero(1e30L), qint64(900000000001));
        QCOMPARE(RoundHalfAwayFromZero(-1e30L), qint64(-900000000001));
        QVERIFY(CompareRoundedValues("=", 2, 1.004, 1.001));
        QVERIFY(CompareRoundedValues("<>", 2, 1.006, 1.001));
        QVERIFY(CompareRoundedValues(">=", 0, 2.5, 3));
        // "=>" is no operator the routine knows, so the answer is false although 1 equals 1.
        QVERIFY(!CompareRoundedValues("=>", 2, 1, 1));
        // In binary 0.1 + 0.2 is 0.30000000000000004, so a plain == would fail here.
        QVERIFY(SameFloatValue(0.1 + 0.2, 0.3));
        QVERIFY(!SameFloatValue(1, 1.001));
        QVERIFY(SameFloatValue(1, 1.001, 0.01));
        QCOMPARE(SignOf(-0.1), -1);
        QCOMPARE(SignOf(0), 0);
    }

    void formatting() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        const QString nbsp(QChar(0x00A0));
        // The Hungarian locale groups with no-break spaces; the plain form on the next line has
        // ordinary blanks.
        QCOMPARE(FormatAmount(2, 1234567.891), "1" + nbsp + "234" + nbsp + "567,89");
        QCOMPARE(FormatAmountPlain(2, 1234567.891), QString("1 234 567,89"));
        QCOMPARE(FormatAmount(0, 1234.4), "1" + nbsp + "234");
        // An amount that rounds to zero loses its minus sign.
        QCOMPARE(FormatAmountPlain(2, -0.001), QString("0,00"));
        QCOMPARE(ReplaceNbsp("a" + nbsp + "b"), QString("a b"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(FormatAmount(1, 1234.56), QString("1,234.6"));
    }

    void decimalsOfADocument() {
        // The numbers are chosen to show their source: 1 is an outgoing setting, 3 an incoming
        // ("Bejovo") one, and 0, 2 or 4 comes from a currency row. The steps below build on each
        // other through these settings and the session.
        fx->setting("Mennyisegnel tizedesek", "1");
        fx->setting("Bejovo mennyisegnel tizedesek", "3");
        fx->setting("Egysegarnal tizedesek", "1");
        fx->setting("Bejovo egysegarnal tizedesek", "3");
        fx->setting("Netto erteknel tizedesek", "1");
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        // Outgoing in forint: unit and net from the settings, VAT and gross from the forint's row.
        LoadDecimalPlaces(false, 1);
        QCOMPARE(int(s.QuantityDecimals), 1);
        QCOMPARE(int(s.WeightDecimals), 1); // defaults to the quantity decimals
        QCOMPARE(int(s.UnitPriceDecimals), 1);
        QCOMPARE(int(s.NetDecimals), 1);
        QCOMPARE(int(s.VatDecimals), 0);
        QCOMPARE(int(s.GrossDecimals), 0);
        QCOMPARE(s.DefaultUnitOfMeasure, QString("db"));
        // Incoming in forint: whole forints for net, VAT and gross.
        LoadDecimalPlaces(true, 1);
        QCOMPARE(int(s.QuantityDecimals), 3);
        QCOMPARE(int(s.UnitPriceDecimals), 3);
        QCOMPARE(int(s.NetDecimals) + s.VatDecimals + s.GrossDecimals, 0);
        // A foreign currency takes its own row.
        LoadDecimalPlaces(false, 2);
        QCOMPARE(int(s.UnitPriceDecimals), 4);
        QCOMPARE(int(s.NetDecimals), 2);
        QCOMPARE(int(s.VatDecimals), 2);
        // The base currency being euro: net, VAT and gross follow the unit price on incoming documents.
        s.BaseCurrencyCode = 2;
        // The 3 is the incoming unit-price setting; the euro row itself would give 2.
        LoadDecimalPlaces(true, 2);
        QCOMPARE(int(s.NetDecimals), 3);
        s.BaseCurrencyCode = 1;

        LoadRoundingPrecisions(false, 1);
        QCOMPARE(int(s.BaseUnitPriceDecimals), 1);
        QCOMPARE(int(s.BaseGrandTotalDecimals), 1);
        // Document and base decimals are kept apart: the forint row gives 0 here while the base
        // value above is 1.
        QCOMPARE(int(s.GrandTotalDecimals), 0);
        QCOMPARE(int(s.UnitPriceDecimals), 1);
        LoadRoundingPrecisions(true, 2);
        QCOMPARE(int(s.BaseNetDecimals), 3);
        QCOMPARE(int(s.GrandTotalDecimals), 2);
        QCOMPARE(int(s.UnitPriceDecimals), 4);
        // With the euro as base the sources change places: the document's unit price now comes
        // from the setting (1) and the base one from the euro row (4).
        s.BaseCurrencyCode = 2;
        LoadRoundingPrecisions(false, 2);
        QCOMPARE(int(s.UnitPriceDecimals), 1); // the settings value
        QCOMPARE(int(s.BaseUnitPriceDecimals), 4);
        QCOMPARE(int(s.NetDecimals), 2);
        s.BaseCurrencyCode = 1;

        // A currency without a row reads as 0 decimals; a setting that is no whole number raises.
        LoadDecimalPlaces(false, 77);
        QCOMPARE(int(s.UnitPriceDecimals) + s.NetDecimals + s.VatDecimals + s.GrossDecimals, 0);
        fx->setting("Sulynal tizedesek", "két");
        QVERIFY_THROWS_EXCEPTION(ECorvantis, LoadDecimalPlaces(false, 1));
        // Needed before the next load, which would otherwise raise again. From here the weight has
        // its own 2 and no longer follows the quantity's 1.
        fx->setting("Sulynal tizedesek", "2");
        LoadDecimalPlaces(false, 1);
        QCOMPARE(int(s.WeightDecimals), 2);
    }

    void serverErrorsReachTheCaller() {
        {
            // Taking the rounding function away makes the server refuse the call. The guard below
            // restores the name when the block ends, also when a failed check returns early; the
            // call after the block needs it back.
            fx->db().exec("ALTER FUNCTION kerekit(numeric, integer) RENAME TO kerekit_el");
            const test::Finally renamedBack(
                [this] { fx->db().exec("ALTER FUNCTION kerekit_el(numeric, integer) RENAME TO kerekit"); });
            QVERIFY_THROWS_EXCEPTION(EDbError, RoundOnServer(2, 1.0));
        }
        QCOMPARE(RoundOnServer(2, 1.0), 1.0);
    }
};

CV_TEST_MAIN(TestAmounts)
#include "test_amounts.moc"
