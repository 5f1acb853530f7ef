// SPDX-License-Identifier: LicenseRef-Corvantis
// The register of customers' programs (the support fee of a row, the filter, the club card) and the
// support-fee accrual (the division of each fee at the cutoff, the rows it lists, the filter and the
// required cutoff).
#include "CustomersFixture.h"
#include "customers/programs/LicenseQuery.h"
#include "customers/programs/SupportAccrual.h"
#include "customers/programs/SupportFee.h"
#include "customers/programs/TfrmSzupportElhatSzures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDateEdit>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the query builders and lookup functions against a database that the fixture opens once
// for the whole run. Test functions seed rows through the small helpers, then run the built SQL
// and compare its rows as text. Since init() empties the tables before each test function, a test
// may count on finding only what it inserted itself. The fee calculation and the filter window are
// checked without seeded rows.
class TestCustomerPrograms : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    // Valid only between initTestCase() and cleanupTestCase(), because it dereferences fx.
    DbConnection& db() { return fx->db(); }

    // Runs a composed query as a subselect and returns one string per row, its cells joined by " |
    // ". The wrapping lets a caller pick columns, round them or ask for count(*) without touching
    // the query under test. A null cell reads as an empty string.
    QStringList rows(const ComposedQuery& q, const QString& columns) {
        QVariantMap params = q.params;
        // The two-argument arg() fills %1 and %2 in a single pass, so a percent sign followed by a
        // digit inside the inserted SQL is not taken for another placeholder.
        QSqlQuery r = db().execNamed(
            QStringLiteral("SELECT %1 FROM (%2) cv_t").arg(columns, q.sql.join(QLatin1Char('\n'))),
            CustomerListQuery::ParamsFor(q.sql.join(QLatin1Char('\n')), params));
        QStringList out;
        while (r.next()) {
            QStringList cells;
            for (int c = 0; c < r.record().count(); ++c)
                cells << r.value(c).toString();
            out << cells.join(QStringLiteral(" | "));
        }
        return out;
    }

    // Creates the product first, since the program row stores its number in arukod. Only the first
    // 14 characters of the name go in as the product's first argument, so longer names with the
    // same beginning pass the same value there.
    int program(const QString& name, int type, double price, bool support = false) {
        const int product = fx->shop.product(name.left(14), name);
        fx->shop.insert(QStringLiteral("programok"), {{"prgnev", name},
                                                      {"programtipus", type},
                                                      {"egysegar", price},
                                                      {"arukod", product},
                                                      {"support", support ? 1 : 0}});
        return product;
    }
    // Ties the customer to a program by the program's name, not by a number, so the name has to be
    // spelled as in program(). The machine count is fixed at 1.
    void uses(int customer, const QString& name, const QString& version, const QString& variant,
              const QDate& expiry) {
        fx->shop.insert(QStringLiteral("ugyfelprg"), {{"ukod", customer},
                                                      {"prgnev", name},
                                                      {"prgver", version},
                                                      {"valtozat", variant},
                                                      {"gepekszama", 1},
                                                      {"lejar", expiry}});
    }
    // Adds one ledger item carrying a service period and returns what ledger() gives back. The net
    // amount goes in twice, as the ledger's own argument and as the netto column.
    int supportItem(const QString& invoice, int customer, const QString& customerName, double net,
                    const QDate& from, const QDate& to,
                    const QString& product = QStringLiteral("Support díj"), int voided = 0) {
        // The invoice header is inserted only when the number is not there yet, so several items
        // can be put on one invoice without a second header.
        if (db().scalar(QStringLiteral("SELECT count(*) FROM kimeno WHERE szamlaszam = ?"), {invoice})
                .toInt() == 0)
            fx->shop.insert(QStringLiteral("kimeno"), {{"szamlaszam", invoice},
                                                       {"kelt", QDate(2007, 6, 15)},
                                                       {"teljesites", QDate(2007, 6, 15)},
                                                       {"esedekesseg", QDate(2007, 6, 30)}});
        return fx->shop.ledger(QStringLiteral("S"), 1, 1, net,
                               {{"bizonylatszam", invoice},
                                {"cel", customer},
                                {"celnev", customerName},
                                {"netto", net},
                                {"rontott", voided}},
                               {{"arumegnevezes", product}, {"idoszaktol", from}, {"idoszakig", to}});
    }

private slots:
    void initTestCase() {
        // Set before the fixture is built, so that text formatted through the default locale does
        // not depend on the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_programok_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before every test function and also before every data row of supportFee.
    void init() {
        fx->clear();
        db().exec(QStringLiteral("DELETE FROM kimeno; DELETE FROM aru1; DELETE FROM aru2; DELETE FROM aru3"));
    }

    // The expected fees start from 10000 × 0.48 = 4800 and multiply by a factor for the variant,
    // then for the machines, the length of the version and the discount. For type 1 each further
    // company adds 0.7, so three companies give 4800 × 2.4 = 11520.
    void supportFee_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("machines");
        QTest::addColumn<QString>("version");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QString>("remark");
        // Unit price 10000 in every row: the base fee is 4800.
        QTest::newRow("per company, three companies") << 1 << "3" << 1 << "1év" << 0.0 << 11520.0 << "";
        // The 20 companies split into 1 + 14 + 5: the first is in the base fee, the next 14 add 8%
        // each and the last 5 add 1% each, which makes 4800 × 2.17 = 10416.
        QTest::newRow("multi-company, twenty")
            << 0 << "20" << 1 << "1év" << 0.0 << 4800 * (1 + 0.08 * 14 + 0.01 * 5) << "";
        // 130 persons split into 25 + 75 + 30: 25 are in the base fee, the next 75 add 1.2% each
        // and the last 30 add 0.6% each, so 4800 × 2.08 = 9984. 130 is no multiple of 25, which
        // brings the remark but still yields a fee.
        QTest::newRow("payroll of 130 persons")
            << 2 << "130" << 1 << "1év" << 0.0 << 4800 * (1 + 0.012 * 75 + 0.006 * 30)
            << "A bér program létszáma nem osztható 25-el, ";
        QTest::newRow("payroll of 50 persons") << 2 << "50" << 1 << "1év" << 0.0 << 4800 * 1.3 << "";
        QTest::newRow("two machines") << 1 << "1" << 2 << "1év" << 0.0 << 5760.0 << "";
        // The second machine adds 20%: 4800 × 1.2 = 5760. A quarter of that is 1440, and 10% off
        // leaves 1296.
        QTest::newRow("quarterly after the machines, before the discount")
            << 1 << "1" << 2 << "negyedév" << 10.0 << 1296.0 << "";
        QTest::newRow("half-yearly") << 1 << "1" << 1 << "félév" << 0.0 << 2400.0 << "";
        // The word gives the same fee as the number 1, yet the remark is still set because the
        // field is not numeric.
        QTest::newRow("one company in words")
            << 1 << "EGYCÉGES" << 1 << "1év" << 0.0 << 4800.0 << "A változat mező nem szám, ";
        // 1440 is 4800 × 0.3, which is the per-company factor with the variant counted as 0: 1 +
        // 0.7 × (0 − 1).
        QTest::newRow("variant not a number")
            << 1 << "sok" << 1 << "1év" << 0.0 << 1440.0 << "A változat mező nem szám, ";
    }
    void supportFee() {
        QFETCH(int, type);
        QFETCH(QString, variant);
        QFETCH(int, machines);
        QFETCH(QString, version);
        QFETCH(double, discount);
        QFETCH(double, fee);
        QFETCH(QString, remark);
        // The members are filled by position, in an order that differs from the data columns:
        // price, variant, machines, type, version, discount.
        const SupportFee r = CalcSupportFee({10000, variant, machines, type, version, discount});
        // The fees are products of binary fractions, so they are compared within a tolerance
        // instead of exactly.
        QVERIFY2(qAbs(r.fee - fee) < 1e-6, qPrintable(QString::number(r.fee, 'f', 6)));
        QCOMPARE(r.remark, remark);
        // The error flag has to be set exactly when there is a remark.
        QCOMPARE(r.error, !remark.isEmpty());
    }

    // Five uses are seeded and two are listed. The Demo variant, the support program and the
    // customer whose second group is 0 drop out, each of them for a single reason.
    void registerListsTheProgramsByTheFilter() {
        fx->shop.insert(QStringLiteral("ucsop"),
                        {{"csoport", 1}, {"kod", 1}, {"megnevezes", QStringLiteral("Ipar")}});
        fx->shop.insert(QStringLiteral("ucsop"),
                        {{"csoport", 2}, {"kod", 1}, {"megnevezes", QStringLiteral("Kereskedelem")}});
        const int a =
            fx->customer(QStringLiteral("Alfa"), {}, {{"ucsop1", 1}, {"ucsop2", 1}, {"arszazalek", 90}});
        const int b = fx->customer(QStringLiteral("O'Neil"), {}, {{"ucsop1", 1}, {"ucsop2", 1}});
        const int noGroup =
            fx->customer(QStringLiteral("Csoport nélkül"), {}, {{"ucsop1", 1}, {"ucsop2", 0}});
        program(QStringLiteral("Szamla"), 1, 10000);
        program(QStringLiteral("Ber"), 2, 20000);
        program(QStringLiteral("Szamla sup."), 1, 1000, true);
        const QDate valid(2030, 12, 31);
        uses(a, QStringLiteral("Szamla"), QStringLiteral("2024"), QStringLiteral("3 céges"), valid);
        uses(b, QStringLiteral("Ber"), QStringLiteral("2023"), QStringLiteral("50"), QDate(2031, 6, 30));
        uses(b, QStringLiteral("Szamla"), QStringLiteral("2024"), QStringLiteral("Demo"), valid);
        uses(b, QStringLiteral("Szamla sup."), QStringLiteral("2024"), QStringLiteral("1"), valid);
        uses(noGroup, QStringLiteral("Szamla"), QStringLiteral("2024"), QStringLiteral("1"), valid);
        LicenseFilter f;
        // The variant "3 céges" comes out as the bare number 3, and a price percentage of 90 as a
        // discount of 10. O'Neil has no percentage set and shows 0.
        QCOMPARE(
            rows(BuildLicenseQuery(f, QStringLiteral("NEV")),
                 QStringLiteral("nev, prgnev, valtozat, kedvezmeny")),
            (QStringList{QStringLiteral("Alfa | Szamla | 3 | 10"), QStringLiteral("O'Neil | Ber | 50 | 0")}));
        f.Versions = ValidProgramVersions(db());
        QCOMPARE(f.Versions.size(), 2);
        // A marked entry is an excluded one. With 2023 gone, O'Neil has no row left, since the
        // 2024 uses of that customer are the demo and the support program.
        f.Versions[0].Kijelolt = true; // 2023 left out
        QCOMPARE(rows(BuildLicenseQuery(f, QStringLiteral("NEV")), QStringLiteral("nev")),
                 QStringList{QStringLiteral("Alfa")});
        // Also drops the version marks; otherwise the 2023 row expected below would stay hidden.
        f.Reset();
        // The pattern is matched against the program name, not the customer: it finds "Ber", used
        // by O'Neil. The expiry of 2031.06.30 meets the other condition.
        f.NamePattern = QStringLiteral("B%");
        f.ExpiryFrom = QDate(2031, 1, 1);
        const ComposedQuery q = BuildLicenseQuery(f, QStringLiteral("KOD"));
        QCOMPARE(rows(q, QStringLiteral("nev")), QStringList{QStringLiteral("O'Neil")});
        QCOMPARE(q.description, (QStringList{QStringLiteral("Lejárat: 2031.01.01. dátumtól"),
                                             QStringLiteral("A termék neve hasonló, mint:B%")}));
        // The filter's program list leaves the support products out.
        QStringList names;
        for (const TSzuresCsoport& e : ValidProgramNames(db()))
            names << e.Megnevezes;
        // "Szamla" appears once although three customers use it.
        QCOMPARE(names, (QStringList{QStringLiteral("Ber"), QStringLiteral("Szamla")}));
    }

    // The three answers are reached by adding rows for the same customer, so the order of the
    // steps matters: no card, then a card not yet used, then a ledger item whose invoice number is
    // quoted in the text.
    void clubCard() {
        const int customer = fx->customer(QStringLiteral("Klubtag"));
        QCOMPARE(ClubCardText(db(), customer),
                 QStringLiteral("Nem jogosult, nem rendelkezik klubkártyával a listakészítés napján"));
        // The expiry lies far ahead because entitlement is judged on the day the list is made.
        uses(customer, QStringLiteral("Klubkártya"), QStringLiteral("1év"), QStringLiteral("1"),
             QDate(2035, 1, 1));
        QCOMPARE(ClubCardText(db(), customer), QStringLiteral("Jogosult, de nem vette még igénybe"));
        fx->shop.ledger(QStringLiteral("S"), 1195, 1, 100,
                        {{"cel", customer}, {"bizonylatszam", QStringLiteral("SZ-9/2024")}});
        QCOMPARE(ClubCardText(db(), customer), QStringLiteral("Már igénybe vette: SZ-9/2024"));
    }

    // Days are the plain difference of two dates, and the daily fee is the net amount divided by
    // them. For 1/2007 that is 36500 / 365 = 100 a day; 183 days run to the cutoff, so 18300 falls
    // before it and 18200 after.
    void accrualDividesEachFeeAtTheCutoff() {
        const int c = fx->customer(QStringLiteral("O'Neil"));
        supportItem(QStringLiteral("1/2007"), c, QStringLiteral("O'Neil"), 36500, QDate(2007, 7, 1),
                    QDate(2008, 6, 30));
        supportItem(QStringLiteral("2/2007"), c, QStringLiteral("O'Neil"), 18000, QDate(2007, 1, 1),
                    QDate(2007, 6, 30));
        supportItem(QStringLiteral("3/2007"), c, QStringLiteral("O'Neil"), 9000, QDate(2008, 2, 1),
                    QDate(2008, 5, 1));
        supportItem(QStringLiteral("4/2007"), c, QStringLiteral("O'Neil"), 100, QDate(2007, 12, 30),
                    QDate(2008, 1, 2));
        // Expected to be missing from the list. Ending before the cutoff is not enough to explain
        // that, since 2/2007 does so too and is listed.
        supportItem(QStringLiteral("5/2007"), c, QStringLiteral("O'Neil"), 500, QDate(2007, 12, 1),
                    QDate(2007, 12, 20));
        // Same period as 1/2007 but another product name, so it is not listed as support.
        supportItem(QStringLiteral("6/2007"), c, QStringLiteral("O'Neil"), 700, QDate(2007, 7, 1),
                    QDate(2008, 6, 30), QStringLiteral("Licensz"));
        // Carries the voided mark and is not listed.
        supportItem(QStringLiteral("7/2007"), c, QStringLiteral("O'Neil"), 800, QDate(2007, 7, 1),
                    QDate(2008, 6, 30), QStringLiteral("supPORT"), 1);
        AccrualFilter f;
        f.Reset();
        // Replaces the default that Reset() sets from the current year, so the expected day counts
        // hold in any year.
        f.Cutoff = QDate(2007, 12, 31);
        const ComposedQuery q = BuildAccrualQuery(f, QStringLiteral("bizonylatszam"));
        // Rounding to four digits makes 100 / 3 comparable as text. The fee of 4/2007 covers 3
        // days, 1 of them up to the cutoff.
        QCOMPARE(
            rows(q, QStringLiteral(
                        "bizonylatszam, szolg_idoszak, napok_forduloig, round(CAST(napi AS numeric), 4), "
                        "round(CAST(idoszak1 AS numeric), 4), round(CAST(idoszak2 AS numeric), 4)")),
            (QStringList{QStringLiteral("1/2007 | 365 | 183 | 100 | 18300 | 18200"),
                         // The period ended before the cutoff: all of it up to the cutoff.
                         QStringLiteral("2/2007 | 180 | 180 | 100 | 18000 | 0"),
                         // The cutoff before the start: nothing before it, all after it.
                         QStringLiteral("3/2007 | 90 | 0 | 100 | 0 | 9000"),
                         // The two parts add up to the net amount.
                         QStringLiteral("4/2007 | 3 | 1 | 33.3333 | 33.3333 | 66.6667")}));
        QCOMPARE(q.description.last(), QStringLiteral("Fordulónap: 2007.12.31."));
        // A lower-case fragment has to find "O'Neil", and its apostrophe must not break the SQL.
        // All four rows belong to that customer, so the count stays 4.
        f.CustomerText = QStringLiteral("o'ne");
        f.Filtered = true;
        QCOMPARE(rows(BuildAccrualQuery(f, QStringLiteral("kelt")), QStringLiteral("count(*)")),
                 QStringList{QStringLiteral("4")});
        // With no match the count query still returns one row, holding 0.
        f.CustomerText = QStringLiteral("Alfa");
        QCOMPARE(rows(BuildAccrualQuery(f, QStringLiteral("kelt")), QStringLiteral("count(*)")),
                 QStringList{QStringLiteral("0")});
    }

    void resetFilterCutsOffAtTheEndOfJune() {
        AccrualFilter f;
        f.Reset();
        QCOMPARE(f.Cutoff, QDate(QDate::currentDate().year(), 6, 30));
        QVERIFY(!f.Filtered);
    }

    // The window is built on f and writes the accepted date back into it, which the last
    // comparison relies on.
    void accrualFilterRequiresTheCutoff() {
        AccrualFilter f;
        f.Reset();
        TfrmSzupportElhatSzures filter(f);
        filter.FillLists();
        ScriptedDialogs dialogs;
        // Registered before Run(), because the steps are carried out while Run() is still showing
        // the window.
        dialogs.whenShown(QStringLiteral("frmSzupportElhatSzures"), [&](QDialog&) {
            QCOMPARE(filter.windowTitle(), QStringLiteral("Szupport elhatárolás lekérdezés - szűrés"));
            // The minimum date stands for an empty field: OK then has to warn and leave the window
            // open.
            filter.dtFordulonap->setDate(filter.dtFordulonap->minimumDate());
            // Announced before the click, since the warning comes up during the click itself.
            dialogs.expect(DialogKind::Warning, QString());
            filter.OKBtn->click();
            QCOMPARE(dialogs.last().text, QStringLiteral("Fordulónap megadása kötelező."));
            QVERIFY(filter.isVisible());
            filter.dtFordulonap->setDate(QDate(2024, 12, 31));
            // With a real date, the same button now closes the window and Run() returns mrOk.
            filter.OKBtn->click();
        });
        QCOMPARE(filter.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.Cutoff, QDate(2024, 12, 31));
    }
};

// The .moc file has to be included after the class, because a class with Q_OBJECT declared in a
// .cpp file has no header from which its meta-object code could be built separately.
CV_TEST_MAIN(TestCustomerPrograms)
#include "test_customerprograms.moc"
