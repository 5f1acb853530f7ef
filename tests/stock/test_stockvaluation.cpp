// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock valuation on a real ledger: each method's unit cost and value, the warehouse choice, the
// products without stock, and the window's caption and footer.
#include "StockFixture.h"

#include "stock/valuation/StockValuation.h"
#include "stock/valuation/Tkeszletertekszamitasform.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/ListPrintRequest.h"
#include "common/SessionState.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QScopeGuard>

using namespace cv;
using cv::test::ShippedLayoutProblems;
using cv::test::StockFixture;

// All slots read the ledger set up once in initTestCase: 20 pieces of ALMA received and 15 in
// stock, KORTE with neither. The expected sums, row counts and captions rest on exactly these two
// products, so a slot that adds a product or a receipt must remove it again.
class TestStockValuation : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Ids of the two products, given by the fixture.
    int alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }
    // Writes a receipt as a ledger row with its net amount, 10 at 120 giving 1200, and the item's
    // name row under the same sorszam. The quantity in stock is not given here but set on its own
    // with fx->stock. The order of the calls matters: FIFO takes the later receipt as the newer
    // one.
    void receipt(int product, double quantity, double price, int warehouse = 1) {
        QSqlQuery q =
            db().exec("INSERT INTO konyv (afakod, afakulcs, arukod, cel, mennyiseg, mozgaskod, "
                      "beszerzesiar, rontott, netto) VALUES ('27', 27, ?, ?, ?, 'B', ?, 0, ?) RETURNING "
                      "sorszam",
                      {product, warehouse, quantity, price, quantity * price});
        // The query stands before its first row until next() is called; only then can the returned
        // sorszam be read for the second insert.
        q.next();
        db().exec("INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES (?, 'tétel')", {q.value(0)});
    }
    // Reads the valuation of the whole stock and picks ALMA from it. An empty warehouse list means
    // all warehouses, and the true asks for products without stock too, so ALMA is not dropped for
    // its quantity.
    ValuedProduct valued(ValuationMethod method, const QList<int>& warehouses = {}) {
        for (const ValuedProduct& p : StockValuation::Read(db(), method, warehouses, true, "Arukod", 2))
            if (p.id == alma)
                return p;
        return {};
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        // With every right granted, a disabled action in the window tests has a cause other than a
        // missing right.
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        // The product's own weighted average: 1000 over 8 pieces.
        alma = fx->product("ALMA", "Alma", {{"elszamoloar", 50.0}, {"merlegar", 1000.0}, {"merlegdb", 8.0}});
        // KORTE gets no receipt and no stock. It is the row that appears only when products
        // without stock are asked for.
        korte = fx->product("KORTE", "Körte");
        receipt(alma, 10, 100);
        receipt(alma, 10, 120, 2);
        // The stock is 5 + 10 = 15 of the 20 received, so FIFO has to reach past the newer receipt
        // into the older one: 10 * 120 + 5 * 100 = 1700.
        fx->stock(1, alma, 5);
        fx->stock(2, alma, 10);
    }
    void cleanupTestCase() { fx.reset(); }

    void eachMethodValuesTheStock_data() {
        // The method travels as an int, a type Qt Test can already store in a column, and is cast
        // back in the test.
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("value");
        // FIFO: the newest 10 at 120 and 5 of the older receipt at 100.
        QTest::newRow("FIFO") << int(ValuationMethod::Fifo) << 113.33 << 1700.0;
        // The weighted average is MERLEGAR / MERLEGDB, not the average of the receipts (110).
        QTest::newRow("average") << int(ValuationMethod::Average) << 125.0 << 1875.0;
        // The product's elszamoloar of 50 for each of the 15 pieces, whatever the receipts cost.
        QTest::newRow("settlement") << int(ValuationMethod::Settlement) << 50.0 << 750.0;
        QTest::newRow("none") << int(ValuationMethod::None) << 0.0 << 0.0;
    }
    void eachMethodValuesTheStock() {
        QFETCH(int, method);
        QFETCH(double, unitCost);
        QFETCH(double, value);
        const ValuedProduct p = valued(ValuationMethod(method));
        QCOMPARE(p.quantity, 15.0);
        QCOMPARE(p.unitCost, unitCost);
        // The value is not the shown unit cost times the quantity: 1700 / 15 is shown as 113.33,
        // and 15 * 113.33 would give 1699.95.
        QCOMPARE(p.net, value);
        // The gross value adds 27% VAT, so 1700 becomes 2159. QCOMPARE allows doubles a small
        // relative difference, and the row without a method compares two exact zeros.
        QCOMPARE(p.gross, value * 1.27);
    }

    // The chosen warehouses give the quantity; FIFO values it at the newest receipts covering it (5
    // of the 120 ones) but shows the unit cost of the whole stock.
    void chosenWarehousesGiveTheirStock_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("value");
        // The 120 receipt went into warehouse 2, yet it values the 5 pieces of warehouse 1 at 600.
        // The choice of warehouses limits the quantity, not the receipts that FIFO looks at.
        QTest::newRow("FIFO") << int(ValuationMethod::Fifo) << 113.33 << 600.0;
        // The other methods have one unit cost for the product, so only the quantity changes: 5 *
        // 125 = 625, and 5 * 50 = 250 in the row below.
        QTest::newRow("average") << int(ValuationMethod::Average) << 125.0 << 625.0;
        QTest::newRow("settlement") << int(ValuationMethod::Settlement) << 50.0 << 250.0;
    }
    void chosenWarehousesGiveTheirStock() {
        QFETCH(int, method);
        QFETCH(double, unitCost);
        QFETCH(double, value);
        const ValuedProduct p = valued(ValuationMethod(method), {1});
        QCOMPARE(p.quantity, 5.0);
        QCOMPARE(p.unitCost, unitCost);
        QCOMPARE(p.net, value);
    }

    // The weighted average of a product follows its own figures: 1000 over 8 values 4 pieces at 125,
    // whatever its receipts cost (10 at 100 and 10 at 200 would average 150); without a count it is 0.
    void theWeightedAverageIsTheProductsOwn_data() {
        QTest::addColumn<double>("merlegar");
        QTest::addColumn<double>("merlegdb");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("value");
        QTest::newRow("1000 over 8") << 1000.0 << 8.0 << 125.0 << 500.0;
        QTest::newRow("no count") << 1000.0 << 0.0 << 0.0 << 0.0;
    }
    void theWeightedAverageIsTheProductsOwn() {
        QFETCH(double, merlegar);
        QFETCH(double, merlegdb);
        QFETCH(double, unitCost);
        QFETCH(double, value);
        // Made anew for each data row under the same code, which is one reason why the cleanup has
        // to run after every row.
        const int pear = fx->product("ATLAG", "Átlagáras", {{"merlegar", merlegar}, {"merlegdb", merlegdb}});
        receipt(pear, 10, 100);
        receipt(pear, 10, 200);
        fx->stock(1, pear, 4);
        // Runs when the slot is left, also after a failed comparison. A product left behind would
        // turn up in the later slots, which expect exactly ALMA and KORTE.
        const test::Finally cleanup([&] {
            // The name rows go first, because they are found through the ledger rows, which the
            // next statement deletes.
            db().exec("DELETE FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE arukod = ?)",
                      {pear});
            db().exec("DELETE FROM konyv WHERE arukod = ?", {pear});
            db().exec("DELETE FROM rakkesz WHERE arukod = ?", {pear});
            db().exec("DELETE FROM aru1 WHERE kod = ?", {pear});
            db().exec("DELETE FROM aru2 WHERE kod = ?", {pear});
            db().exec("DELETE FROM aru3 WHERE kod = ?", {pear});
        });
        // valued() looks for ALMA only, so the product is searched for here by its own id.
        ValuedProduct p;
        for (const ValuedProduct& row :
             StockValuation::Read(db(), ValuationMethod::Average, {}, true, "Arukod", 2))
            if (row.id == pear)
                p = row;
        QCOMPARE(p.quantity, 4.0);
        QCOMPARE(p.unitCost, unitCost);
        QCOMPARE(p.net, value);
        QCOMPARE(p.gross, value * 1.27);
    }

    void productsWithoutStockOnlyWhenAsked() {
        // Returns the product codes in the order they are read. The list is sorted by Arukod, so
        // the order can be compared as well.
        const auto codes = [&](bool zero) {
            QStringList out;
            for (const ValuedProduct& p :
                 StockValuation::Read(db(), ValuationMethod::Fifo, {}, zero, "Arukod", 2))
                out << p.code;
            return out;
        };
        // The parentheses are needed: the macro would take the comma between the braces for the
        // end of its argument.
        QCOMPARE(codes(true), (QStringList{"ALMA", "KORTE"}));
        QCOMPARE(codes(false), (QStringList{"ALMA"}));
    }

    void windowShowsTheMethodAndTheTotals() {
        Tkeszletertekszamitasform w;
        w.Method = ValuationMethod::Fifo;
        w.InitList();
        w.show();
        // KORTE counts too, since the unfiltered list holds products without stock. The space at
        // the end stays when there is no filter note after it.
        QCOMPARE(w.windowTitle(), "Készletérték számítás FIFO szerint - 2 termék listázva ");
        // The amount is written with non-breaking spaces, which are turned into plain ones for the
        // comparison.
        QCOMPARE(ReplaceNbsp(w.NettoOsszesen->text()), "1 700 Ft");
        // No list printer is installed in this slot. The print test below installs one and finds
        // the same action enabled.
        QVERIFY(!w.ActNyomt->isEnabled());
        QVERIFY(w.ActSzukit->isEnabled());
        QVERIFY(!w.TeljesLista->isEnabled());
        w.close();
    }

    // The two stock values stand in the grid's footer under their columns.
    void theTotalsStandUnderTheirColumns() {
        Tkeszletertekszamitasform w;
        w.Method = ValuationMethod::Fifo;
        w.InitList();
        // The footer cells are compared by their place on the screen, so the window gets a fixed
        // size and must be exposed first.
        w.resize(1000, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(ReplaceNbsp(w.NettoOsszesen->text()), "1 700 Ft");
        // An empty string means that the cell stands where it should. The comparison is repeated
        // until it holds or times out, as the layout may still be settling.
        QTRY_COMPARE(test::FooterCellPlacement(w.wwDBGrid1, w.NettoOsszesen, "Készletérték nettó"),
                     QString());
        QTRY_COMPARE(test::FooterCellPlacement(w.wwDBGrid1, w.BruttoOsszesen, "Készletérték bruttó"),
                     QString());
        w.close();
    }

    // The product filter's criteria narrow the list: a code, a ticked warehouse, products with stock.
    void productCriteriaNarrowTheList() {
        Tkeszletertekszamitasform w;
        w.Method = ValuationMethod::Fifo;
        w.InitList();
        w.show();
        // The star stands for the rest of the code, so ALMA matches and KORTE does not.
        w.Criteria.Arukod = "AL*";
        w.Criteria.Raktarak = {{1, "R1", true}, {2, "R2", false}};
        w.Criteria.NullasKeszlet = false;
        // The criteria, this flag and ApplyCriteria all come before RunQuery, and the caption and
        // the total are read only after it.
        w.FSzurt = true;
        w.ApplyCriteria();
        w.RunQuery();
        QCOMPARE(w.windowTitle(), "Készletérték számítás FIFO szerint - 1 termék listázva (Szűrt lista)");
        // Warehouse 1 alone has 5 pieces, valued at the newest receipt: 5 * 120 = 600.
        QCOMPARE(ReplaceNbsp(w.NettoOsszesen->text()), "600 Ft");
        // What the print tells of the filter: the code, the warehouses, the products with stock only.
        QVERIFY2(w.FilterLines.join(' ').contains("R1"), qPrintable(w.FilterLines.join(" | ")));
        QCOMPARE(w.FilterLines.last(), "0-től eltérő raktárkészlettel rendelkező termékek");
        QVERIFY(w.TeljesLista->isEnabled());
        // Leaving the filter runs the list again by itself, and the caption is back to two
        // products without the note.
        w.TeljesLista->trigger();
        QCOMPARE(w.windowTitle(), "Készletérték számítás FIFO szerint - 2 termék listázva ");
        w.close();
    }

    // With the list printer installed, "Nyomtatás" hands it the valued products, the whole list,
    // with the valuation's own layout file.
    void printHandsTheValuedProductsToTheListPrinter() {
        QList<ListPrintRequest> printed;
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        // The printer is a global that holds a reference to the local list above. Declared after
        // that list, the guard takes the printer out before the list is destroyed, also when a
        // check fails.
        auto reset = qScopeGuard([] { SetListPrinter({}); });
        Tkeszletertekszamitasform w;
        w.Method = ValuationMethod::Fifo;
        w.InitList();
        w.show();
        QVERIFY(w.ActNyomt->isEnabled());
        w.ActNyomt->trigger();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].dataSetName, QStringLiteral("KeszletErtekQuery"));
        QCOMPARE(printed[0].caption, "Készletérték számítás FIFO szerint - 2 termék listázva ");
        QVERIFY(!printed[0].filtered);
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("keszletertek.ini")));
        // An empty list means that the helper found nothing wrong between the request and the
        // shipped layout.
        QCOMPARE(ShippedLayoutProblems(printed[0]), QStringList());
        QCOMPARE(printed[0].registryKey, QStringLiteral("Nyomtatás\\Készletérték"));
        w.close();
    }
};

CV_TEST_MAIN(TestStockValuation)
#include "test_stockvaluation.moc"
