// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee rows of an invoice, from its stored lines and from a session table of the invoice
// window's lines, on a small invoice: a packaging component with "H", "Ú" and "k" lines on two items,
// a product component with its rate row, an item without lines, and a number with an apostrophe.
#include "ShopFixture.h"
#include "common/ProductFee.h"
#include "common/SqlDataSet.h"
#include "support/TestMain.h"

using namespace cv;

namespace {

// Seeds one database with ledger items and their fee lines, then compares the rows that the
// fee-query builders return with hand-computed strings. Setup runs once and stores every row the
// tests read, so the tests share its data and the ids kept in the class. Queries are opened with
// bound parameters, and each result row is flattened to one line of text, so one list comparison
// covers values, row order and row count. The summary built from a session table is checked
// against the one built from the stored lines instead of against literals.
const QString kInvoice = QStringLiteral("SZ-1'A");
// The code is the four parts kt1 to kt4 written together: 1501, 021, 00, 01 give 15010210001. The
// battery has no kt1, so 601, 10, 02 give 6011002.
const QString kPackagingCode = QStringLiteral("15010210001");
const QString kBatteryCode = QStringLiteral("6011002");
// The printable texts of transaction codes "00" and "10" as the seed holds them.
const QString kText00 = QStringLiteral(
    "A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.");
// Rows are matched against the whole text, so the bracketed placeholders must come back from the
// query unfilled.
const QString kText10 =
    QStringLiteral("A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben részesül, "
                   "összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.");

// Joins the four per-category columns of one quantity as H/Ú/k/other, for example 20/5/1.5/0.
// Twelve significant digits hide binary rounding, so a stored 91.2 prints as 91.2.
QString numbers(const DataSet& row, const char* column) {
    QStringList parts;
    for (const char* suffix : {"_h", "_u", "_k", "_egyeb"})
        parts << QString::number(row.fieldByName(QLatin1String(column) + QLatin1String(suffix)).asFloat(),
                                 'g', 12);
    return parts.join(QLatin1Char('/'));
}

} // namespace

// Holds the fixture and the ids that the seeding helpers need; the ids are 0 until initTestCase
// has run.
class TestProductFeeRows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int packaging = 0, battery = 0;
    // Indexed directly by fee category, FeeH to FeeK, so element 0 stays unused.
    int packagingRates[4] = {0, 0, 0, 0};
    int batteryRate = 0;
    // KONYV.SORSZAM of the items, by the item's place in the test's invoice ("1" to "4", "Q", "D").
    QHash<int, QString> itemOf;

    // Stores three lines for one item, one per category, each with quantity 1 and no discount. The
    // categories must be the consecutive values 1 to 3, because they index the four-element id
    // array directly and the three-element arrays less one. The fees are taken from the caller and
    // not computed: an item of 10 pieces passes 200, 50 and 15 for the rates 20, 5 and 1.5.
    void packagingLines(int itemRow, double fees[3]) {
        const double rates[3] = {20, 5, 1.5};
        for (int category = FeeH; category <= FeeK; ++category)
            line(itemRow, packaging, packagingRates[category], category, "1501", "021", "00", "01",
                 kPackagingCode, "Műanyag palack", 1, rates[category - 1], 0, fees[category - 1]);
    }
    // Stores a single line in the "other" category with a null kt1, quantity 2, rate 57 and a 20
    // percent discount. For 5 pieces the fee is 5 * 2 * 57 = 570, less 20 percent = 456; for one
    // piece it is 91.2.
    void batteryLine(int itemRow, double fee) {
        line(itemRow, battery, batteryRate, FeeOther, QVariant(), "601", "10", "02", kBatteryCode,
             "Akkumulátor", 2, 57, 20, fee);
    }
    // The item, component and rate rows must exist first, since their ids are written here. The
    // exemption is 0 on each line, which is why every expected row shows e0/0/0/0.
    void line(int itemRow, int componentId, int rateId, int category, const QVariant& kt1, const char* kt2,
              const char* kt3, const char* kt4, const QString& code, const char* name, double quantity,
              double value, double discount, double fee) {
        fx->insert("konyv_ktkod", {{"konyvsorszam", itemRow},
                                   {"kt_osszetevokod", componentId},
                                   {"kt_osszetevo_dijtetelkod", rateId},
                                   {"kt1", kt1},
                                   {"kt2", QString::fromUtf8(kt2)},
                                   {"kt3", QString::fromUtf8(kt3)},
                                   {"kt4", QString::fromUtf8(kt4)},
                                   {"ktkod", code},
                                   {"megnevezes", QString::fromUtf8(name)},
                                   {"mennyiseg", quantity},
                                   {"dijtetel", value},
                                   {"dijtetel_tipus", category},
                                   {"kedvezmenymertek", discount},
                                   {"mentessegmertek", 0.0},
                                   {"fizetendo_dij", fee}});
    }
    // Remembers the new ledger row's key under a readable place, so expected rows don't depend on
    // generated keys. Rows that the queries must leave out get the place "x", which no expected
    // row contains.
    int item(const QString& movement, int product, double quantity, const QString& document,
             const QString& place) {
        const int row = fx->ledger(movement, product, quantity, 100, {{"bizonylatszam", document}});
        itemOf.insert(row, place);
        return row;
    }

    // Parameters are set before opening. The caller owns the returned data set and must keep it
    // while reading rows.
    std::unique_ptr<SqlDataSet> open(const QStringList& sql, const QVariantMap& params) {
        auto q = std::make_unique<SqlDataSet>(QStringLiteral("q"), &fx->db());
        q->sql = sql;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q->setParam(it.key(), it.value());
        q->open();
        return q;
    }

    // "item #number code name mee q.. r.. d.. e.. f.. m<quantity> text", the text by its code.
    QStringList run(const QStringList& sql, const QVariantMap& params) {
        // The owner stays in a local variable because q only refers to the data set it holds.
        const auto result = open(sql, params);
        SqlDataSet& q = *result;
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            const QString text = q.fieldByName("szoveg").asString();
            // A dash needs both text columns to be null; any other unknown text becomes a question
            // mark and fails the comparison.
            const QString textCode = text == kText00   ? QStringLiteral("T00")
                                     : text == kText10 ? QStringLiteral("T10")
                                     : q.fieldByName("szoveg").isNull() && q.fieldByName("szoveg2").isNull()
                                         ? QStringLiteral("-")
                                         : QStringLiteral("?");
            // Summary rows carry ktid 0 because they belong to no single item. A key that was
            // never seeded prints as a question mark.
            const int ktid = q.fieldByName("ktid").asInteger();
            QString row = ktid == 0 ? QStringLiteral("0") : itemOf.value(ktid, QStringLiteral("?"));
            // The number is printed only if the result has the column, so a missing "#" in an
            // expected row also asserts that the column is absent.
            if (const Field* number = q.findField(QStringLiteral("sorszam")))
                row += QStringLiteral(" #") + number->asString();
            // All nine values go into one arg call, so a percent sign inside a value is not taken
            // for a placeholder. Empty code and name leave their separators behind, hence the
            // three spaces before "mee" in the row of item 2.
            row += QStringLiteral(" %1 %2 mee%3 q%4 r%5 d%6 e%7 f%8 m%9 ")
                       .arg(q.fieldByName("ktkod").asString(), q.fieldByName("megnevezes").asString(),
                            q.fieldByName("mee").asString(), numbers(q, "mennyiseg"), numbers(q, "dijtetel"),
                            numbers(q, "kedvezmenymertek"), numbers(q, "mentessegmertek"),
                            numbers(q, "fizetendo_dij"),
                            QString::number(q.fieldByName("mennyiseg").asFloat(), 'g', 12)) +
                   textCode + QLatin1Char(' ') + q.fieldByName("kt1").asString() + QLatin1Char('|') +
                   q.fieldByName("kt2").asString() + QLatin1Char('|') + q.fieldByName("kt3").asString() +
                   QLatin1Char('|') + q.fieldByName("kt4").asString();
            rows << row;
        }
        return rows;
    }

private slots:
    // Runs once before the tests. Components come before their rates and rates before the lines,
    // as each step uses ids from the previous one.
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        packaging = fx->productFeeComponent("1501", "021", "00", "01", "Műanyag palack");
        // The leading 0 lets the category index the rates directly.
        const double rates[4] = {0, 20, 5, 1.5};
        for (int category = FeeH; category <= FeeK; ++category)
            packagingRates[category] = fx->productFeeRate(packaging, category, rates[category], 2);
        battery = fx->productFeeComponent(QVariant(), "601", "10", "02", "Akkumulátor");
        batteryRate = fx->productFeeRate(battery, FeeOther, 57, 1, 20);
        const int water = fx->product("V", "Ásványvíz");
        const int screw = fx->product("C", "Csavar");
        const int accu = fx->product("A", "Akku");

        // The outgoing invoice: a row of another invoice stands between its items.
        double first[3] = {200, 50, 15}, third[3] = {80, 20, 6};
        // The order of the ledger rows matters: the item numbers and the order of the expected
        // rows follow it.
        packagingLines(item("S", water, 10, kInvoice, "1"), first);
        item("S", screw, 3, kInvoice, "2");
        double other[3] = {20, 5, 1.5};
        packagingLines(item("S", water, 1, "SZ-2", "x"), other);
        packagingLines(item("S", water, 4, kInvoice, "3"), third);
        batteryLine(item("S", accu, 5, kInvoice, "4"), 456);
        // An incoming invoice's rows under the same number are not the outgoing invoice's.
        packagingLines(item("Q", water, 7, kInvoice, "x"), other);
        // Incoming invoice 7: its receipt and its direct rows; an outgoing row under "7" is another's.
        double incoming[3] = {40, 10, 3};
        packagingLines(item("Q", water, 2, "7", "Q"), incoming);
        batteryLine(item("D", accu, 1, "7", "D"), 91.2);
        packagingLines(item("S", water, 9, "7", "x"), other);
    }
    void cleanupTestCase() { fx.reset(); }

    void rowsOfTheStoredLines_data() {
        QTest::addColumn<bool>("perItem");
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("itemNumbers");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("expected");
        const QString p1 =
            QStringLiteral("15010210001 Műanyag palack mee2 q1/1/1/0 r20/5/1.5/0 d0/0/0/0 e0/0/0/0 "
                           "f200/50/15/0 m10 T00 1501|021|00|01");
        const QString p3 =
            QStringLiteral("15010210001 Műanyag palack mee2 q1/1/1/0 r20/5/1.5/0 d0/0/0/0 e0/0/0/0 "
                           "f80/20/6/0 m4 T00 1501|021|00|01");
        const QString b4 = QStringLiteral("6011002 Akkumulátor mee1 q0/0/0/2 r0/0/0/57 d0/0/0/20 e0/0/0/0 "
                                          "f0/0/0/456 m10 T10 |601|10|02");
        // Item 2 has no fee lines and is left out, yet the next item keeps number 3: it is counted
        // although not listed. The row of SZ-2 standing in between is not counted.
        QTest::newRow("per item with numbers")
            << true << false << true << kInvoice
            << QStringList{QStringLiteral("1 #1 ") + p1, QStringLiteral("3 #3 ") + p3,
                           QStringLiteral("4 #4 ") + b4};
        // Without numbers, item 2 does appear, with zero amounts and no text. In the other rows m
        // is the line quantity times the item quantity: 1 * 10 for the first, 2 * 5 for the
        // battery.
        QTest::newRow("per item")
            << true << false << false << kInvoice
            << QStringList{QStringLiteral("1 ") + p1,
                           QStringLiteral("2   mee2 q0/0/0/0 r0/0/0/0 d0/0/0/0 e0/0/0/0 f0/0/0/0 m0 - |||"),
                           QStringLiteral("3 ") + p3, QStringLiteral("4 ") + b4};
        // The rate stays the rate: two items at 20 show 20, not 40.
        const QStringList summary{
            QStringLiteral("0 15010210001 Műanyag palack mee2 q2/2/2/0 r20/5/1.5/0 d0/0/0/0 e0/0/0/0 "
                           "f280/70/21/0 m14 T00 1501|021|00|01"),
            QStringLiteral("0 ") + b4};
        // Items 1 and 3 merge into one row: quantities 1 + 1 = 2, fees 200 + 80 = 280, 50 + 20 =
        // 70 and 15 + 6 = 21, total quantity 10 + 4 = 14.
        QTest::newRow("summary") << false << false << false << kInvoice << summary;
        // Asking for item numbers changes nothing in a summary; the column is not even present.
        QTest::newRow("summary, item numbers asked") << false << false << true << kInvoice << summary;
        // Both movement codes Q and D belong to the incoming invoice and are numbered together.
        QTest::newRow("incoming, per item with numbers")
            << true << true << true << QStringLiteral("7")
            << QStringList{
                   QStringLiteral("Q #1 15010210001 Műanyag palack mee2 q1/1/1/0 r20/5/1.5/0 d0/0/0/0 "
                                  "e0/0/0/0 f40/10/3/0 m2 T00 1501|021|00|01"),
                   QStringLiteral("D #2 6011002 Akkumulátor mee1 q0/0/0/2 r0/0/0/57 d0/0/0/20 e0/0/0/0 "
                                  "f0/0/0/91.2 m2 T10 |601|10|02")};
        // SZ-1 is the part of the seeded number before its apostrophe, so a match on a prefix or a
        // cut-off value would return rows here.
        QTest::newRow("unknown number") << true << false << false << QStringLiteral("SZ-1") << QStringList{};
    }
    void rowsOfTheStoredLines() {
        QFETCH(bool, perItem);
        QFETCH(bool, incoming);
        QFETCH(bool, itemNumbers);
        QFETCH(QString, number);
        QFETCH(QStringList, expected);
        // The builder appends to what the caller has.
        QStringList sql{QStringLiteral("-- product-fee rows")};
        const QVariantMap params = BuildProductFeeItemSql(perItem, incoming, itemNumbers, number, sql);
        QCOMPARE(sql.first(), QStringLiteral("-- product-fee rows"));
        // The invoice number must travel as a bound parameter and not appear in the SQL text.
        QVERIFY(!sql.join(QLatin1Char('\n')).contains(QStringLiteral("SZ-")));
        QCOMPARE(run(sql, params), expected);
    }

    // The default builder must give the same SQL as passing false for item numbers. Four rows
    // means that item 2, which has no lines, is included.
    void defaultHasNoItemNumbers() {
        QStringList numbered, plain;
        const QVariantMap params = BuildProductFeeItemSqlDefault(true, false, kInvoice, plain);
        (void)BuildProductFeeItemSql(true, false, false, kInvoice, numbered);
        QCOMPARE(plain, numbered);
        QCOMPARE(run(plain, params).size(), 4);
    }

    void summaryOfTheWindowLinesEqualsTheStoredOne() {
        // The invoice print copies the window's lines into a session table and sums them there.
        CreateProductFeeInfoTable(fx->db());
        // Copies seven rows: three for item 1, three for item 3 and one for item 4. The inner join
        // drops item 2, and the movement filter drops the incoming row with the same number. The
        // last column is the line quantity times the item quantity.
        fx->db().exec(
            QStringLiteral(
                "INSERT INTO kt_info_tmp (ktid, kt1, kt2, kt3, kt4, ktkod, mennyiseg, dijtetel, tipus, "
                "megnevezes, kedvezmenymertek, mentessegmertek, fizetendo_dij, tetelmennyiseg) "
                "SELECT k.sorszam, kk.kt1, kk.kt2, kk.kt3, kk.kt4, kk.ktkod, kk.mennyiseg, kk.dijtetel, "
                "kk.dijtetel_tipus, kk.megnevezes, kk.kedvezmenymertek, kk.mentessegmertek, "
                "kk.fizetendo_dij, kk.mennyiseg * k.mennyiseg "
                "FROM konyv k JOIN konyv_ktkod kk ON kk.konyvsorszam = k.sorszam "
                "WHERE k.bizonylatszam = ? AND k.mozgaskod = 'S'"),
            {kInvoice});
        QStringList fromTable, stored;
        // The schema-qualified, upper-case name must reach the same table that the INSERT filled
        // under its plain lower-case name.
        BuildProductFeeSummarySql(QStringLiteral("pg_temp.KT_INFO_TMP"), fromTable);
        const QVariantMap params = BuildProductFeeItemSql(false, false, false, kInvoice, stored);
        // Reads only the columns listed here, in result order, so both queries must also sort
        // their rows alike.
        auto rows = [this](const QStringList& sql, const QVariantMap& bound) {
            const auto opened = open(sql, bound);
            SqlDataSet& q = *opened;
            QStringList result;
            for (q.first(); !q.eof(); q.next()) {
                QStringList values;
                for (const char* name : {"kt1", "kt2", "kt3", "kt4", "ktkod", "megnevezes"})
                    values << q.fieldByName(QLatin1String(name)).asString();
                for (const char* name :
                     {"mennyiseg", "dijtetel", "kedvezmenymertek", "mentessegmertek", "fizetendo_dij"})
                    values << numbers(q, name);
                values << QString::number(q.fieldByName("mennyiseg").asFloat(), 'g', 12);
                result << values.join(QLatin1Char(' '));
            }
            return result;
        };
        const QStringList expected = rows(stored, params);
        // Without this check, two empty results would count as equal.
        QCOMPARE(expected.size(), 2);
        QCOMPARE(rows(fromTable, {}), expected);
    }

    // The names try an appended statement, three parts instead of two, and an empty part after the
    // dot. Each must throw before anything is appended; the same list is reused, so a leftover
    // from one name would also show at the next.
    void summaryRefusesATableNameThatIsNotAName() {
        QStringList sql{QStringLiteral("-- kept")};
        for (const QString& name : {QStringLiteral("kt_info_tmp t; DROP TABLE konyv; --"),
                                    QStringLiteral("a.b.c"), QStringLiteral("pg_temp.")}) {
            QVERIFY_THROWS_EXCEPTION(EDbError, BuildProductFeeSummarySql(name, sql));
            QCOMPARE(sql, QStringList{QStringLiteral("-- kept")});
        }
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
CV_TEST_MAIN(TestProductFeeRows)
#include "test_productfeerows.moc"
