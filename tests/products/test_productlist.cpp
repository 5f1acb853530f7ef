// SPDX-License-Identifier: LicenseRef-Corvantis
// The product list's statement: the filter's criteria against the products they list (a code
// beginning, the wildcards, the goods and services with the finished products' inner and outer
// parts, the components), the price-list join, the description, the order, the totals of the
// whole list from one aggregate, and the list dataset reading a page at a time.
#include "ProductsFixture.h"

#include "core/datamodule/TCegesDM.h"
#include "products/list/ProductListQuery.h"
#include "support/TestMain.h"

#include <functional>

using namespace cv;
using namespace cv::products;

// One fixture serves every test, and Qt runs the slots in the order they stand, so earlier slots
// must not see what later ones change. The totals test reprices all products and the page test
// adds 450 more, which the exact lists in theCriteriaChooseTheProducts would then contain.
class TestProductList : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;
    int ab = 0, component = 0;

    // Runs the built statement itself and returns the codes in the server's row order. Without a
    // sort argument that order means nothing, so a caller must sort the result or pass a sort
    // before comparing.
    QStringList listed(const TAruSzuroAdatok& c, const QString& sort = {}) {
        const ProductListStatement s = BuildProductListStatement(c, sort, 0);
        QStringList codes;
        QSqlQuery q = fx->db().exec(s.sql.join('\n'));
        while (q.next())
            codes << q.value(QStringLiteral("arukod")).toString();
        return codes;
    }
    static TAruSzuroAdatok defaults() {
        TAruSzuroAdatok c;
        ResetProductCriteria(c);
        return c;
    }

private slots:
    // Each product differs from the others in the property that some criterion tests, so a new
    // product or a changed value here can alter several expected lists below.
    void initTestCase() {
        fx = std::make_unique<test::ProductsFixture>();
        ab = fx->product("AB", "Alma", {{"mennyiseg", 5.0}, {"megjegyzes", "piros nagy"}, {"acsop1", 3}});
        fx->product("ABC", "Barack", {{"mennyiseg", 0.0}, {"vtsz", "8201"}});
        // A plain service: it has no finished-product flag, which separates it from RECEPT when
        // services and recipes are filtered.
        fx->product("AB-1", "Szerelés", {{"szolgaltatas", 1}, {"mee", "óra"}});
        // The code holds AB but does not begin with it, the name needs its apostrophe escaped in
        // the SQL, and the negative stock shows that "not zero" does not mean "above zero".
        fx->product("XAB", "O'Neil kés", {{"mennyiseg", -2.0}, {"afakod", "5"}});
        // RECEPT is a service and a finished product, GYART below is goods made by production.
        // These are the two kinds of finished product that the goods and service filters treat
        // differently.
        const int recipe = fx->product("RECEPT", "Gyümölcstál", {{"szolgaltatas", 1}, {"kesztermek", 1}});
        fx->product("GYART", "Lekvár", {{"autogyart", 1}, {"mennyiseg", 3.0}});
        component = ab;
        // AB becomes the single component in the data, used by RECEPT, which gives the component
        // criteria exactly one hit in each direction.
        fx->insert("alkatreszek", {{"kesztermekkod", recipe}, {"alkatreszkod", ab}, {"mennyiseg", 2.0}});
        // A product in the recycle bin; no expected list contains it, not even the one for the
        // defaults.
        fx->recycled("LOMTAR", "Régi alma");
        fx->insert("arlista", {{"kod", 7}, {"nev", "Nagyker"}, {"valutakod", 1}});
        fx->insert("aruarlista", {{"arukod", ab}, {"arlistakod", 7}, {"egysegar", 100.0}});
    }
    void cleanupTestCase() { fx.reset(); }

    // Every case changes the default criteria in one respect and compares the whole set of codes,
    // so a product too many fails as surely as a missing one.
    void theCriteriaChooseTheProducts() {
        struct Case {
            const char* name;
            std::function<void(TAruSzuroAdatok&)> set;
            QStringList expected;
        };
        // The expected codes stand in string order because the result is sorted before the
        // comparison. A code filter stays open at its end: "AB?" asks for one more character, so
        // AB drops out while AB-1, with two more, still matches. For remarks one matching word is
        // enough: "kék  PIROS" finds "piros nagy" although kék is absent.
        const QList<Case> cases = {
            {"defaults", [](TAruSzuroAdatok&) {}, {"AB", "AB-1", "ABC", "GYART", "RECEPT", "XAB"}},
            {"code AB", [](TAruSzuroAdatok& c) { c.Arukod = "AB"; }, {"AB", "AB-1", "ABC"}},
            {"code *AB", [](TAruSzuroAdatok& c) { c.Arukod = "*AB"; }, {"AB", "AB-1", "ABC", "XAB"}},
            {"code in lower case", [](TAruSzuroAdatok& c) { c.Arukod = "ab-"; }, {"AB-1"}},
            {"one character", [](TAruSzuroAdatok& c) { c.Arukod = "AB?"; }, {"AB-1", "ABC"}},
            {"name with an apostrophe", [](TAruSzuroAdatok& c) { c.Megnevezes = "o'ne"; }, {"XAB"}},
            {"not zero stock",
             [](TAruSzuroAdatok& c) { c.NullasKeszlet = false; },
             {"AB", "AB-1", "GYART", "RECEPT", "XAB"}},
            {"goods keep the finished products",
             [](TAruSzuroAdatok& c) { c.Szolgaltatas = "False"; },
             {"AB", "ABC", "GYART", "RECEPT", "XAB"}},
            {"goods without recipes",
             [](TAruSzuroAdatok& c) {
                 c.Szolgaltatas = "False";
                 // With recipes off RECEPT disappears, while GYART stays because it is
                 // manufactured goods.
                 c.Receptura = false;
             },
             {"AB", "ABC", "GYART", "XAB"}},
            {"services without manufactured",
             [](TAruSzuroAdatok& c) {
                 c.Aru = false;
                 // Switching off goods alone would leave GYART listed as a finished product; this
                 // flag removes it too.
                 c.Gyartas = false;
             },
             {"AB-1", "RECEPT"}},
            {"neither: the finished products",
             [](TAruSzuroAdatok& c) {
                 c.Aru = false;
                 // With goods and services both refused, the finished products of either kind
                 // remain, as their own flags are still on.
                 c.Szolgaltatas = "False";
             },
             {"GYART", "RECEPT"}},
            {"only components", [](TAruSzuroAdatok& c) { c.Osszetevo = "Csak"; }, {"AB"}},
            {"no components",
             [](TAruSzuroAdatok& c) { c.Osszetevo = "False"; },
             {"AB-1", "ABC", "GYART", "RECEPT", "XAB"}},
            {"contains the component",
             [this](TAruSzuroAdatok& c) { c.OsszetevoKod = QString::number(component); },
             {"RECEPT"}},
            {"VAT code", [](TAruSzuroAdatok& c) { c.Afa = "5"; }, {"XAB"}},
            {"unit", [](TAruSzuroAdatok& c) { c.Mee = "ÓR"; }, {"AB-1"}},
            {"tariff number", [](TAruSzuroAdatok& c) { c.Vamtarifa = "82"; }, {"ABC"}},
            {"remark words", [](TAruSzuroAdatok& c) { c.Megjegyzes = "kék  PIROS"; }, {"AB"}},
            {"groups",
             [](TAruSzuroAdatok& c) {
                 // AB carries 3 in acsop1, the first group column, which element 0 of the array
                 // filters; no product has group 4.
                 c.Csoportok[0] = {TSzuresCsoport{3, "Gyümölcs", true}, TSzuresCsoport{4, "Zöldség", false}};
             },
             {"AB"}},
            {"price list", [](TAruSzuroAdatok& c) { c.ArlistaKod = "7"; }, {"AB"}},
        };
        for (const Case& t : cases) {
            // Fresh defaults for each case keep one case's criteria from narrowing the next.
            TAruSzuroAdatok c = defaults();
            t.set(c);
            QStringList got = listed(c);
            got.sort();
            if (got != t.expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(t.name), got.join(','))));
        }
    }

    void thePriceListAddsItsPricesAndLine() {
        TAruSzuroAdatok c = defaults();
        c.ArlistaKod = "7";
        c.ArlistaNev = "Nagyker";
        c.Arukod = "AB";
        c.Szolgaltatas = "False";
        const ProductListStatement s = BuildProductListStatement(c, {}, 0);
        QVERIFY(s.withPriceList);
        // The statement is wrapped as a subquery to pick three columns. The fixture stores just
        // the net 100 for the price list, so the gross 127 is worked out by the query with 27 %
        // VAT.
        QCOMPARE(fx->rows(QStringLiteral("SELECT arukod, arlistaar, arlistaarbrutto FROM (%1) l")
                              .arg(ProductListSelect(s.sql))),
                 QStringList{"AB | 100 | 127"});
        QCOMPARE(s.description.size(), 4);
        QCOMPARE(s.description[0], QStringLiteral("Termékkód: \"AB\" betűkkel kezdődik,"));
        QCOMPARE(s.description[1], QStringLiteral("tartalmaz árat következő árlistához: Nagyker,"));
        QCOMPARE(s.description[2], QStringLiteral("minden áru,"));
        QVERIFY(s.description[3] == QStringLiteral("valamint késztermékek és összetevők.") ||
                s.description[3] == QStringLiteral("továbbá késztermékek és összetevők."));
    }

    void theOrderRunsOnTheServer() {
        TAruSzuroAdatok c = defaults();
        // Stock sorts from the largest down: AB has 5, GYART has 3. The rows after them are not
        // compared. The name order below runs upwards, from Alma to Szerelés.
        QCOMPARE(listed(c, "Mennyiseg").mid(0, 2), (QStringList{"AB", "GYART"}));
        QCOMPARE(listed(c, "Megnevezes"), (QStringList{"AB", "ABC", "RECEPT", "GYART", "XAB", "AB-1"}));
        QCOMPARE(listed(c, "Arukod").first(), QStringLiteral("AB"));
    }

    void theTotalsComeFromOneAggregate() {
        fx->db().exec("UPDATE aru2 SET netto1 = 10, netto2 = 9");
        TAruSzuroAdatok c = defaults();
        // The aggregate takes the same SQL as the list, so the filter decides what is summed.
        // Stock adds up to 6 pieces, the negative one included: 6 × 10 is 60 for the first price
        // and 6 × 9 is 54 for the second.
        const std::array<double, 4> totals =
            ProductListStockValueTotals(BuildProductListStatement(c, {}, 0).sql);
        // 5 + 0 + 0 - 2 + 0 + 3 pieces.
        QCOMPARE(totals[0], 60.0);
        QCOMPARE(totals[1], 54.0);
    }

    void theListDatasetReadsAPageAtATime() {
        // The numbers are padded to three digits so that the text order of the codes equals their
        // numeric order, from P000 to P449.
        for (int i = 0; i < 450; ++i)
            fx->product(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("Tétel %1").arg(i));
        TCegesDM& dm = fx->dm();
        TAruSzuroAdatok c = defaults();
        c.Arukod = "P";
        dm.AruLekQuery.close();
        dm.AruLekQuery.sql = BuildProductListStatement(c, "Arukod", 0).sql;
        // The counter is cleared before opening, so the checks below count the rows read for this
        // statement alone.
        dm.AruLekQuery.resetFetchStats();
        dm.AruLekQuery.open();
        // The full count must be known although fewer rows have been read.
        QCOMPARE(dm.AruLekQuery.recordCount(), 450);
        QVERIFY(dm.AruLekQuery.rowsFetched() < 450);
        QCOMPARE(dm.AruLekQuery.fieldValue("arukod").toString(), QStringLiteral("P000"));
        // P420 lies far down the list; finding it must position the dataset there without bringing
        // the total read up to all 450 rows.
        QVERIFY(dm.AruLekQuery.locate("Kod", {fx->scalar("SELECT kod FROM aru1 WHERE arukod = 'P420'")}));
        QCOMPARE(dm.AruLekQuery.fieldValue("Megnevezes").toString(), QStringLiteral("Tétel 420"));
        QVERIFY(dm.AruLekQuery.rowsFetched() < 450);
        dm.AruLekQuery.close();
    }
};

CV_TEST_MAIN(TestProductList)
#include "test_productlist.moc"
