// SPDX-License-Identifier: LicenseRef-Corvantis
// Repricing the listed products in one statement (percentages, amounts, the gross of every marked
// level computed again, currency decimals, all or nothing), the production simulation, the stock
// value of a recipe product, and the price pairs of the price list computed on the server.
#include "ProductsFixture.h"

#include "common/SessionState.h"
#include "products/editor/FinishedProductValue.h"
#include "products/list/PriceListQuery.h"
#include "products/list/ProductListQuery.h"
#include "products/list/ProductionSimulation.h"
#include "products/list/Repricing.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Each test inserts the rows it needs into a shared test database, calls the product list code
// under test, and checks the returned value or reads the tables back. Repricing is handed a SELECT
// built from filter criteria, so the criteria decide which products change. The fixture lives from
// initTestCase() to cleanupTestCase(), while init() empties the products and sets the unit price
// decimals back to 0 before every test and every data row.
class TestRepricing : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    static TAruSzuroAdatok all() {
        TAruSzuroAdatok c;
        ResetProductCriteria(c);
        return c;
    }
    static QString listOf(const TAruSzuroAdatok& c) {
        return ProductListSelect(BuildProductListStatement(c, {}, 0).sql);
    }
    // A gross of 5 does not fit a net of 1000, so a gross that still reads 5 shows that its level
    // was left alone. Entries in `more` replace the defaults of the same name, because inserting
    // an existing key into a QVariantMap overwrites it.
    int priced(const QString& code, const QVariantMap& more = {}) {
        QVariantMap columns{{"netto1", 1000.0}, {"netto2", 1000.0}, {"netto3", 1000.0}, {"netto4", 1000.0},
                            {"brutto1", 5.0},   {"brutto2", 5.0},   {"brutto3", 5.0},   {"brutto4", 5.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        return fx->product(code, code, columns);
    }

private slots:
    void initTestCase() { fx = std::make_unique<test::ProductsFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearProducts();
        // The session outlives a single test, and the price list test raises this to 2; without
        // the reset, later tests would round to the wrong decimals.
        Session().UnitPriceDecimals = 0;
    }

    void theMarkedLevelsOfTheListedProductsChange() {
        const int a = priced("A", {{"valutakod1", 2}, {"vnetto1", 10.0}, {"vnetto2", 3.0}});
        const int b = priced("B", {{"afakod", "5"}});
        const int other = priced("X", {{"szolgaltatas", 1}});
        RepriceRequest r;
        r.captions = {"Normál", "Viszonteladói", "Nagyker", "Akciós", "EUR ár", "USD ár", "", ""};
        // A group holds the mark, a percentage and an amount. Groups 0 to 3 change netto1 to
        // netto4, and groups 4 and 5 change vnetto1 and vnetto2.
        r.groups[0] = {true, 10, 0};
        r.groups[1] = {true, -10, 0};
        r.groups[2] = {true, 0, -50};
        // Marked, but with no change: the net stays 1000, yet the gross is still computed again,
        // from 5 to 1270.
        r.groups[3] = {true, 0, 0};
        // 10 * 1.03333 = 10.3333, kept as 10.33 with the two decimals of currency 2. The next
        // group gives 3 + 0.4 = 3.4, stored as 3 since vnetto2 has no currency here.
        r.groups[4] = {true, 3.333, 0};
        r.groups[5] = {true, 0, 0.4};
        TAruSzuroAdatok c = all();
        c.Szolgaltatas = "False"; // the goods: A and B
        const RepriceResult result = RepriceProducts(listOf(c), r);
        QVERIFY(result.done);
        QVERIFY(result.repriced);
        QCOMPARE(
            fx->rows("SELECT netto1, brutto1, netto2, netto3, netto4, brutto4 FROM aru2 WHERE kod = ?", {a}),
            QStringList{"1100 | 1397 | 900 | 950 | 1000 | 1270"});
        // The gross follows the product's own VAT code: 1100 * 1.05 = 1155 and 1000 * 1.05 = 1050,
        // where A has 1100 * 1.27 = 1397.
        QCOMPARE(fx->rows("SELECT brutto1, brutto4 FROM aru2 WHERE kod = ?", {b}),
                 QStringList{"1155 | 1050"});
        // The currency price keeps its currency's decimals; a price without a currency has none.
        QCOMPARE(fx->rows("SELECT vnetto1, vnetto2 FROM aru2 WHERE kod = ?", {a}), QStringList{"10.33 | 3"});
        QCOMPARE(fx->rows("SELECT netto1, brutto1 FROM aru2 WHERE kod = ?", {other}),
                 QStringList{"1000 | 5"});
        // Percentages carry a sign and "%", amounts only a sign, and the decimal separator is a
        // comma. A marked group without a change leaves just its caption, and the unmarked last
        // two are not named.
        const QString description = "Normál eladási árak*\rNormál: +10%\rViszonteladói: -10%\rNagyker: -50\r"
                                    "Akciós: \r\r\rValutás eladási árak*\rEUR ár: +3,333%\rUSD ár: +0,4\r";
        QCOMPARE(result.description, description);
        QCOMPARE(fx->events, QStringList{"20001||" + description});
    }

    void anEmptyListChangesNothing() {
        const int a = priced("A");
        RepriceRequest r;
        r.groups[0] = {true, 10, 0};
        TAruSzuroAdatok c = all();
        c.Arukod = "NINCS";
        const RepriceResult result = RepriceProducts(listOf(c), r);
        // An empty list counts as done but not as repriced, and the event is still written, with
        // an empty description.
        QVERIFY(result.done);
        QVERIFY(!result.repriced);
        QCOMPARE(fx->scalar("SELECT netto1 FROM aru2 WHERE kod = ?", {a}).toDouble(), 1000.0);
        QCOMPARE(fx->events, QStringList{"20001||"});
    }

    void aFailureRepricesNothing() {
        const int a = priced("A");
        // 99000 * 1.1 = 108900 breaks the constraint added below, while A's 1100 would satisfy it.
        // A must still read 1000 afterwards, so one failing row undoes the others too.
        priced("B", {{"netto1", 99000.0}});
        fx->db().exec("ALTER TABLE aru2 ADD CONSTRAINT cv_teszt_ar CHECK (netto1 < 100000)");
        // A failing QVERIFY returns from the test at once, so the constraint is dropped by a
        // destructor; left in place, it would reach the tests that follow.
        const test::Finally dropped(
            [this] { fx->db().exec("ALTER TABLE aru2 DROP CONSTRAINT cv_teszt_ar"); });
        RepriceRequest r;
        r.groups[0] = {true, 10, 0};
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        const RepriceResult result = RepriceProducts(listOf(all()), r);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!result.done);
        QCOMPARE(dialogs.last().text, QStringLiteral("Hiba történt az átárazás közben!"));
        QCOMPARE(fx->scalar("SELECT netto1 FROM aru2 WHERE kod = ?", {a}).toDouble(), 1000.0);
        QVERIFY(fx->events.isEmpty());
    }

    void theSimulationFindsTheBuildableQuantity_data() {
        QTest::addColumn<double>("perPieceA");
        QTest::addColumn<double>("freeA");
        QTest::addColumn<bool>("serviceB");
        QTest::addColumn<double>("result");
        // The component that runs out first sets the result: A allows 7 / 2 = 3.5 and B allows 5 /
        // 1 = 5. Fractions are kept, unlike in the stock value of a recipe product.
        QTest::newRow("A 2 of 7, B 1 of 5") << 2.0 << 7.0 << false << 3.5;
        QTest::newRow("a component of quantity 0") << 0.0 << 7.0 << false << 0.0;
        // Free stock below zero is not cut off at 0: -3 / 1 gives -3.
        QTest::newRow("negative free stock") << 1.0 << -3.0 << false << -3.0;
        QTest::newRow("services are skipped") << 2.0 << 7.0 << true << 3.5;
    }
    void theSimulationFindsTheBuildableQuantity() {
        QFETCH(double, perPieceA);
        QFETCH(double, freeA);
        QFETCH(bool, serviceB);
        QFETCH(double, result);
        const int product = fx->product("P", "Asztal", {{"autogyart", 1}});
        const int a = fx->product("A", "Lap");
        const int b = fx->product("B", "Láb", {{"szolgaltatas", serviceB ? 1 : 0}});
        fx->insert("alkatreszek",
                   {{"kesztermekkod", product}, {"alkatreszkod", a}, {"mennyiseg", perPieceA}});
        fx->insert("alkatreszek", {{"kesztermekkod", product}, {"alkatreszkod", b}, {"mennyiseg", 1.0}});
        // Stock of A in two warehouses, one of them reserved in part; B in the first.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", a}, {"mennyiseg", freeA + 1}});
        // The reserved 1 is taken off the stock of freeA + 1, which leaves freeA. The incoming 9
        // must not count: in the first row it would raise A to 16 / 2 = 8, and the result would
        // become B's 5.
        fx->insert("rakkeszm",
                   {{"rakkod", 1}, {"arukod", a}, {"foglalt", 1.0}, {"beerkezo", 9.0}, {"kmennyiseg", 2}});
        const test::Finally reserved([this] { fx->db().exec("DELETE FROM rakkeszm"); });
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", b}, {"mennyiseg", 5.0}});
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", b}, {"mennyiseg", 50.0}});
        const BuildableQuantity q = ComputeBuildableQuantity(product, {1});
        QVERIFY(!q.servicesOnly);
        QCOMPARE(q.quantity, result);
    }

    void aProductOfServicesIsUnlimited() {
        const int product = fx->product("P", "Tanácsadás", {{"szolgaltatas", 1}, {"kesztermek", 1}});
        const int s = fx->product("S", "Óradíj", {{"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", product}, {"alkatreszkod", s}, {"mennyiseg", 2.0}});
        // With no stock-keeping component there is nothing to limit the quantity, so the flag
        // carries the answer, not a number.
        QVERIFY(ComputeBuildableQuantity(product, {1, 2}).servicesOnly);
    }

    void aRecipeWithoutStockIsWorthItsUnitValue() {
        fx->setting("Keszletertek szamitasa", "Elszámoló ár");
        const int a = fx->product("A", "Alma", {{"elszamoloar", 40.0}});
        const int b = fx->product("B", "Körte", {{"elszamoloar", 25.0}});
        const QList<ProductComponent> components{{a, "A", "Alma", 3, 1, "db"}, {b, "B", "Körte", 2, 1, "db"}};
        FinishedProductValue v = ComputeFinishedProductValue(components, 27);
        QCOMPARE(v.caption, QStringLiteral("Késztermék készletértéke elszámoló ár alapján"));
        QCOMPARE(v.net, 0.0);
        QCOMPARE(v.gross, 0.0);
        // One unit is worth 3 * 40 + 2 * 25 = 170 net, and 170 * 1.27 = 215.9 gross. These unit
        // values are filled in even when the stock value is 0.
        QCOMPARE(v.averageNet, 170.0);
        QCOMPARE(v.averageGross, 215.9);
        // With stock for two units the whole quantity is valued.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", a}, {"mennyiseg", 7.0}});
        // The stock covers 7 / 3 = 2.33 and 4.5 / 2 = 2.25 units, so two whole units are valued: 2
        // * 170 = 340. The two components lie in different warehouses, and both count.
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", b}, {"mennyiseg", 4.5}});
        v = ComputeFinishedProductValue(components, 27);
        QCOMPARE(v.net, 340.0);
    }

    void thePricePairsAreComputedOnTheServer() {
        Session().UnitPriceDecimals = 2;
        const int a = fx->product(
            "A", "Alma", {{"netto2", 90.004}, {"brutto2", 114.3}, {"valutakod3", 2}, {"vnetto3", 10.0}});
        fx->product("B", "Barack");
        fx->insert("valuta", {{"valutakod", 3},
                              {"valutanem", "USD"},
                              {"arfolyam", 1.0},
                              {"leiras", "USD"},
                              {"kegysegar", 3},
                              {"knetto", 2},
                              {"kafa", 2},
                              {"kbrutto", 2},
                              {"kvbrutto", 2},
                              {"afanelkul", 0},
                              {"nyelv", 0}});
        fx->insert("arlista", {{"kod", 5}, {"nev", "Dollár"}, {"valutakod", 3}});
        fx->insert("aruarlista", {{"arukod", a}, {"arlistakod", 5}, {"egysegar", 1.5}});
        std::array<PriceColumnChoice, 4> pairs;
        pairs[0] = {2, 0, "Viszonteladói"};
        // Choice 9 takes its prices from price list 5 and its currency from that list. 1.5 * 1.27
        // = 1.905 keeps three decimals because the currency's kegysegar is 3.
        pairs[1] = {9, 5, "Dollár"};
        pairs[2] = {7, 0, "Valutás eladási ár 3"};
        TAruSzuroAdatok c = all();
        QStringList description;
        const QStringList sql = BuildPriceListSql(c, pairs, "ARUKOD", description);
        // B has no row in aruarlista and no third currency: its prices come out as 0, not as a
        // missing row, the list's currency stays USD, and cur3 is NULL. The fourth pair, left
        // unset, gives 0 for both products.
        QCOMPARE(fx->rows(QStringLiteral(
                              "SELECT arukod, nar1, bar1, cur1, nar2, bar2, cur2, dec2, nar3, bar3, cur3, "
                              "nar4, bar4 FROM (%1) l")
                              .arg(sql.join('\n'))),
                 (QStringList{"A | 90 | 114.3 | Ft | 1.5 | 1.905 | USD | 3 | 10 | 12.7 | EUR | 0 | 0",
                              "B | 0 | 0 | Ft | 0 | 0 | USD | 3 | 0 | 0 | NULL | 0 | 0"}));
    }
};

CV_TEST_MAIN(TestRepricing)
#include "test_repricing.moc"
