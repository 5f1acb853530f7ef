// SPDX-License-Identifier: LicenseRef-Corvantis
#include "ShopFixture.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "common/TProgressBarForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QProgressBar>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// Presses the progress window's cancel button when the bar of the given pass reaches a step.
QMetaObject::Connection CancelAt(const QString& pass, int step) {
    // ProgressBarForm() hands out the same window that RecalculateRunningStock reports to, which
    // is how a handler attached here can reach a run started later.
    TProgressBarForm& form = ProgressBarForm();
    // The form is the context object, so the connection lasts as long as the form unless it is
    // disconnected. A test that attaches one has to disconnect it, or later recalculations in this
    // process would be cancelled too.
    return QObject::connect(form.ProgressBar1, &QProgressBar::valueChanged, &form,
                            [&form, pass, step](int value) {
                                // The title holds the pass, such as "1/2", so a handler for one
                                // pass stays quiet during the other. The Cancelled check keeps the
                                // button from being pressed again when the bar moves on after the
                                // first press.
                                if (form.windowTitle().contains(pass) && value >= step && !form.Cancelled)
                                    form.Button1Click();
                            });
}

} // namespace

// Tests of the stock routines against one database shared by all slots. Ledger, stock, order and
// setting rows are emptied before each slot, but products stay. Qt Test runs the slots in the
// order they are declared, and valuationOfTheWholeStock counts the valued products, so a slot that
// creates a product must come after it or its sizes have to change.
class TestStock : public QObject {
    Q_OBJECT
    std::unique_ptr<cv::test::ShopFixture> fx;
    // Product ids given by the database in initTestCase: an ordinary product, a service, a kit,
    // and a second ordinary product that serves as the kit's other component.
    int plain = 0, service = 0, kit = 0, part = 0;

    DbConnection& db() { return fx->db(); }
    double value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toDouble();
    }
    double reserved(int product, int warehouse) {
        return value("SELECT foglalt FROM rakkeszm WHERE arukod = ? AND rakkod = ?", {product, warehouse});
    }
    // Inserts an order header whose azonosito is the text of kod. Ledger rows refer to an order by
    // that same number in bizonylatszam, so the two must agree for the order routines to find the
    // lines.
    void order(const char* table, int kod, const QVariantMap& extra) {
        QVariantMap row{{"kod", kod},       {"azonosito", QString::number(kod)},
                        {"evszam", 2024},   {"netto", 0.0},
                        {"brutto", 0.0},    {"valutakod", 1},
                        {"szallitokod", 1}, {"raktarkod", 1}};
        // vmegrendeles carries two dates, bkelt and kkelt, where the other order table has the
        // single column kelt. Giving a table the wrong date column would make the insert fail.
        if (QLatin1String(table) == QLatin1String("vmegrendeles")) {
            row.insert("bkelt", "2024-01-10");
            row.insert("kkelt", "2024-01-10");
        } else {
            row.insert("kelt", "2024-01-10");
        }
        // The extras go in last because insert replaces an existing key. A test can therefore
        // override a default, such as kkelt, as well as add a column.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert(table, row);
    }
    // Lists the stored running stock of one product in ledger order, which is the order the
    // expected lists in the tests are written in. Rows of other products in between are left out.
    QList<double> running(int product) {
        QList<double> out;
        QSqlQuery q =
            db().exec("SELECT k2.aktmennyiseg FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                      "WHERE k.arukod = ? ORDER BY k.sorszam",
                      {product});
        while (q.next())
            out << (q.value(0).isNull() ? -999 : q.value(0).toDouble());
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<cv::test::ShopFixture>();
        fx->movementCodes();
        fx->warehouse(1);
        fx->warehouse(2);
        plain = fx->product("A", "Alma");
        service = fx->product("SZ", "Szállítás", {{"szolgaltatas", 1}});
        kit = fx->product("K", "Készlet", {{"kesztermek", 1}});
        part = fx->product("C", "Csavar");
        // One kit takes 2 of plain and 3 of part. The shortage and order tests multiply by these:
        // 4 kits need 8 and 12.
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", plain}, {"mennyiseg", 2.0}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", part}, {"mennyiseg", 3.0}});
        // These decimals decide the rounded figures expected below: 101.456 becomes 101.46 as a
        // unit price, and 123.456 becomes 123.5 with the single net decimal. Changing them here
        // changes the expected values in several slots.
        Session().QuantityDecimals = 2;
        Session().UnitPriceDecimals = 2;
        Session().NetDecimals = 1;
    }
    // Releases the fixture at the end of the run instead of leaving it to the destructor of the
    // test object.
    void cleanupTestCase() { fx.reset(); }
    void init() {
        // Clearing beallit drops settings made by an earlier slot, so each test starts without
        // them. aru2 is not in the list: quantities and prices stored on products survive, and the
        // valuation tests reset the quantities themselves.
        fx->clear({"konyv", "konyv2", "rakkesz", "rakkeszm", "vmegrendeles", "szmegrendeles", "beallit"});
    }

    void classification_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kind");
        // These codes are their own class and come back unchanged.
        for (const char* same : {"D", "E", "A", "Y", "V", "J", "M", "R"})
            QTest::newRow(same) << same << same;
        for (const char* in : {"B", "Q", "I"})
            QTest::newRow(in) << in << "B";
        // The codes here share the class K, so code that branches on the class treats an S row
        // like a K row.
        for (const char* out : {"K", "S", "P", "Z", "", "X"})
            QTest::newRow(out) << out << "K";
    }
    void classification() {
        QFETCH(QString, code);
        QFETCH(QString, kind);
        QCOMPARE(QString(ClassifyMovementCode(code)), kind);
    }

    // Free stock is the quantity on hand less the reserved quantity, with an optional addition.
    // The third argument set to true leaves the addition out. When it is false, the fourth picks
    // the incoming counter (true) or the ordered counter (false).
    void availability() {
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", plain}, {"mennyiseg", 10.0}, {"kmennyiseg", 2}});
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", plain}, {"mennyiseg", 5.0}, {"kmennyiseg", 2}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", service}, {"mennyiseg", 50.0}, {"kmennyiseg", 2}});
        // The three deltas are reserved, incoming and ordered, in that order. Here 3 are reserved,
        // 4 incoming and 6 ordered for plain in warehouse 1.
        AdjustOrderQuantities(plain, 1, 3, 4, 6);
        AdjustOrderQuantities(service, 1, 1, 0, 0);
        QCOMPARE(GetStockQuantity(plain, 1), 10.0);
        QCOMPARE(GetStockQuantity(plain, 2), 5.0);
        // Warehouse 3 has no stock row for the product, which reads as zero and not as an error.
        QCOMPARE(GetStockQuantity(plain, 3), 0.0);
        QCOMPARE(GetReservedQuantity(plain, 1), 3.0);
        QCOMPARE(GetIncomingOrOrderedQuantity(plain, 1, true), 4.0);
        QCOMPARE(GetIncomingOrOrderedQuantity(plain, 1, false), 6.0);
        // 10 on hand less 3 reserved is 7. The next two add the 4 incoming to give 11, or the 6
        // ordered to give 13.
        QCOMPARE(GetAvailableQuantity(plain, 1, true, true), 7.0);
        QCOMPARE(GetAvailableQuantity(plain, 1, false, true), 11.0);
        QCOMPARE(GetAvailableQuantity(plain, 1, false, false), 13.0);
        // Warehouse 2 has no counter row, so nothing is taken off or added and the 5 on hand come
        // back.
        QCOMPARE(GetAvailableQuantity(plain, 2, false, false), 5.0);
        // A service has no available stock, even with a stock row of 50 and counters of its own.
        QCOMPARE(GetAvailableQuantity(service, 1, true, true), 0.0);
        // Deltas add up on the one counter row, which carries the quantity decimals.
        AdjustOrderQuantities(plain, 1, -1, 0, 0.5);
        QCOMPARE(GetReservedQuantity(plain, 1), 2.0);
        QCOMPARE(GetIncomingOrOrderedQuantity(plain, 1, false), 6.5);
        QCOMPARE(value("SELECT count(*) FROM rakkeszm WHERE arukod = ?", {plain}), 1.0);
        // The row takes its kmennyiseg from the session's QuantityDecimals, set to 2 in
        // initTestCase.
        QCOMPARE(value("SELECT kmennyiseg FROM rakkeszm WHERE arukod = ? AND rakkod = 1", {plain}), 2.0);
    }

    void shortagesOfKitsAndPlainProducts() {
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", plain}, {"mennyiseg", 10.0}, {"kmennyiseg", 2}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", part}, {"mennyiseg", 9.0}, {"kmennyiseg", 2}});
        // Needing exactly what is on hand is no shortage; 10.01 against 10 is one.
        QVERIFY(FindStockShortages(plain, 1, 10).isEmpty());
        QCOMPARE(FindStockShortages(plain, 1, 10.01).size(), 1);
        QVERIFY(FindStockShortages(kit, 1, 3).isEmpty()); // 6 of A and 9 of C
        // Four kits need 8 of plain, covered by 10, and 12 of part, against only 9. The list names
        // the component that is missing and never the kit.
        const QList<StockShortage> short4 = FindStockShortages(kit, 1, 4);
        QCOMPARE(short4.size(), 1);
        QCOMPARE(short4[0].productId, part);
        QCOMPARE(short4[0].needed, 12.0);
        QCOMPARE(short4[0].onHand, 9.0);
        QCOMPARE(FindStockShortages(kit, 2, 1).size(), 2); // nothing in warehouse 2
        // No quantity of a service is short, as it holds no stock.
        QVERIFY(FindStockShortages(service, 1, 100).isEmpty());
        // With this setting on, negative stock is allowed and the check reports nothing, though
        // warehouse 2 is still empty.
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        QVERIFY(FindStockShortages(kit, 2, 1).isEmpty());
    }

    void reversingOrders() {
        // A customer order for 4 kits takes 8 and 12 off the components' reserved counters.
        order("vmegrendeles", 1, {});
        // The order's lines are found by bizonylatszam, which has to match the azonosito that
        // order() wrote for order 1.
        fx->ledger("R", kit, 4, 0, {{"bizonylatszam", "1"}, {"forras", 1}});
        fx->ledger("R", plain, 1, 0, {{"bizonylatszam", "1"}, {"forras", 1}});
        // The counters are set to just what the order reserves, so a correct reversal ends at
        // zero: 4 kits of 2 plus the single plain line make 9, and 4 kits of 3 make 12.
        AdjustOrderQuantities(plain, 1, 9, 0, 0);
        AdjustOrderQuantities(part, 1, 12, 0, 0);
        ReverseOrderStockFigures(true, "1");
        QCOMPARE(reserved(plain, 1), 0.0);
        QCOMPARE(reserved(part, 1), 0.0);
        // Reservations of a kit are kept on its components, so the kit itself must not get a
        // counter row.
        QCOMPARE(value("SELECT count(*) FROM rakkeszm WHERE arukod = ?", {kit}), 0.0);
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod = ? AND rakkod = 1", {part}), 1.0);

        // Supplier orders: an inactive one is taken off the ordered counter, an activated one off
        // the incoming counter.
        order("szmegrendeles", 2, {});
        order("szmegrendeles", 3, {{"aktivalas", "2024-02-01"}});
        fx->ledger("M", plain, 5, 0, {{"bizonylatszam", "2"}});
        fx->ledger("M", plain, 7, 0, {{"bizonylatszam", "3"}});
        // The 7 incoming belong to order 3, which has an aktivalas date, and the 5 ordered to
        // order 2, which has none. Mixing up the two counters would leave 2 and -2 instead of
        // zeros.
        AdjustOrderQuantities(plain, 1, 0, 7, 5);
        // Several orders are passed as one comma-separated text, and a space after the comma is
        // accepted.
        ReverseOrderStockFigures(false, "2, 3");
        QCOMPARE(GetIncomingOrOrderedQuantity(plain, 1, true), 0.0);
        QCOMPARE(GetIncomingOrOrderedQuantity(plain, 1, false), 0.0);
        // The id list is checked before it is used, and text that is not a list of numbers throws.
        // The count after it shows that the two R and two M rows of this test are still there.
        QVERIFY_THROWS_EXCEPTION(ECorvantis, ReverseOrderStockFigures(true, "1); DELETE FROM konyv; --"));
        QCOMPARE(value("SELECT count(*) FROM konyv"), 4.0);
    }

    // Only orders whose szamlaszam is the given invoice are counted again. Order 6 belongs to
    // INV-2, so its 9 stay out and the reserved figure is 2, not 11.
    void ordersOfAVoidedInvoiceReserveAgain() {
        order("vmegrendeles", 5, {{"szamlaszam", "INV-1"}});
        order("vmegrendeles", 6, {{"szamlaszam", "INV-2"}});
        fx->ledger("R", plain, 2, 0, {{"bizonylatszam", "5"}, {"forras", 1}});
        fx->ledger("R", part, 0, 0, {{"bizonylatszam", "5"}, {"forras", 1}});
        fx->ledger("R", plain, 9, 0, {{"bizonylatszam", "6"}, {"forras", 1}});
        UpdateOrderCountersForDocument("R", "INV-1");
        QCOMPARE(reserved(plain, 1), 2.0);
        // A line with quantity 0 changes nothing, and no counter row is created for it.
        QCOMPARE(value("SELECT count(*) FROM rakkeszm WHERE arukod = ?", {part}), 0.0);
    }

    // Orders 11 and 12 are open. Order 13 is voided and 14 already has an invoice, so neither may
    // appear although their kkelt is the earliest.
    void earlierOpenConfirmations() {
        order("vmegrendeles", 11, {{"kkelt", "2024-01-05"}, {"bkelt", "2024-01-03"}});
        order("vmegrendeles", 12, {{"kkelt", "2024-01-02"}, {"bkelt", "2024-01-04"}});
        order("vmegrendeles", 13, {{"kkelt", "2024-01-01"}, {"rontott", 1}});
        order("vmegrendeles", 14, {{"kkelt", "2024-01-01"}, {"szamlaszam", "X"}});
        for (int kod : {11, 12, 13, 14})
            fx->ledger("R", plain, 1, 0, {{"bizonylatszam", QString::number(kod)}, {"forras", 1}});
        ConfirmationDates current{QDate(2024, 1, 9), QDate(2024, 1, 6), QDate()};
        QList<EarlierConfirmation> found = OpenEarlierConfirmations(plain, 1, QString(), current);
        QCOMPARE(found.size(), 2);
        // Without a setting the ranking goes by kkelt, earliest first, so order 12 of 2 January
        // comes before order 11 of 5 January.
        QCOMPARE(found[0].id, 12);
        QCOMPARE(found[0].date, QDate(2024, 1, 2));
        // The third argument names an order to leave out, so that an order is not reported as
        // earlier than itself.
        QCOMPARE(OpenEarlierConfirmations(plain, 1, "12", current).first().id, 11);
        QVERIFY(OpenEarlierConfirmations(plain, 2, QString(), current).isEmpty());
        // This setting ranks by bkelt instead, which turns the order of 11 and 12 around.
        fx->setting("Visszaigazolas szamla rangsor", "Megrendelés beérkezésének dátuma");
        // Order 12 has a bkelt of 4 January, equal to the new issued date. It drops out, so the
        // comparison is strict and only order 11 of 3 January is left.
        current.issued = QDate(2024, 1, 4);
        found = OpenEarlierConfirmations(plain, 1, QString(), current);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].id, 11);
        QCOMPARE(GetCustomerOrderDate(11, "bkelt").toDate(), QDate(2024, 1, 3));
        // The column name is checked too and a text that is more than a name throws.
        QVERIFY_THROWS_EXCEPTION(ECorvantis, GetCustomerOrderDate(11, "bkelt FROM vmegrendeles; --"));
    }

    // The rows are mixed over two warehouses and two products on purpose: the running stock is
    // kept per product over all warehouses, in ledger order.
    void runningStock() {
        fx->setting("Aktmennyiseg", "1");
        const int r1 = fx->ledger("B", plain, 10, 100, {{"cel", 1}});
        fx->ledger("K", plain, 3, 0, {{"forras", 1}});
        fx->ledger("B", part, 4, 0, {{"cel", 1}});
        fx->ledger("A", plain, 5, 0, {{"forras", 1}, {"cel", 2}});
        const int voided = fx->ledger("B", plain, 2, 0, {{"cel", 2}, {"rontott", 1}});
        fx->ledger("S", plain, 1, 0, {{"forras", 2}});
        fx->ledger("Q", plain, 0.5, 0, {{"cel", 1}});
        // Computes the figure for one row without needing a stored value: nothing comes before the
        // first receipt, so its own 10 is the result.
        QCOMPARE(CalcRunningStock(r1, "B", plain, false, 10), 10.0);
        RecalculateRunningStock();
        // A transfer leaves the total unchanged; a voided row carries the stock before it.
        QCOMPARE(running(plain), (QList<double>{10, 7, 7, 7, 6, 6.5}));
        QCOMPARE(running(part), QList<double>{4});

        // Voiding a receipt clears the document's rows; the next run recomputes every later row.
        db().exec("UPDATE konyv SET rontott = 1 WHERE sorszam = ?", {r1});
        // Clearing goes by document number and code, not by product, so the receipt row of part,
        // which shares the number, loses its figure as well.
        ClearRunningStockOfDocument("1", "B");
        QCOMPARE(running(part), QList<double>{-999});
        RecalculateRunningStock();
        // Without the 10 each figure drops by 10, and negative results are stored as they are. The
        // issue rows were not cleared themselves; they change because they come after a cleared
        // row.
        QCOMPARE(running(plain), (QList<double>{0, -3, -3, -3, -4, -3.5}));
        QCOMPARE(running(part), QList<double>{4});
        Q_UNUSED(voided);

        // Without the setting nothing is recomputed.
        fx->setting("Aktmennyiseg", "0");
        // Sets every figure to null first, so a run that wrongly did some work would show up as
        // something other than -999.
        db().exec("UPDATE konyv2 SET aktmennyiseg = NULL");
        RecalculateRunningStock();
        QCOMPARE(running(part), QList<double>{-999});
    }

    // The recalculation has two passes, told apart by the window title. It is cancelled once in
    // each, then left to finish, then made to fail.
    void cancellingTheRecalculation() {
        fx->setting("Aktmennyiseg", "1");
        for (int i = 0; i < 3; ++i)
            fx->ledger("B", plain, 1, 0, {{"cel", 1}});
        fx->ledger("B", plain, 1, 0, {{"cel", 1}, {"rontott", 1}});
        QMetaObject::Connection cancel = CancelAt("1/2", 1);
        // The guard covers a failed check, which returns from the slot early. It captures the
        // handle by reference, so it releases whichever connection is stored there at the end;
        // disconnecting one that is already gone does no harm.
        const test::Finally disconnected([&cancel] { QObject::disconnect(cancel); });
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Information, "MSG_AKT_MENNYISEG_KISZAM_MEGSZAKITVA");
            RecalculateRunningStock();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        // Must happen before the next run, or this handler would cancel the first pass again and
        // the second would never start.
        QObject::disconnect(cancel);
        // Cancelled in the first pass: the second never ran, and the window is gone.
        QCOMPARE(ProgressBarForm().windowTitle(),
                 QString("Aktuális mennyiségek kiszámítása 1/2 folyamatban..."));
        QVERIFY(!ProgressBarForm().isVisible());
        QCOMPARE(running(plain), (QList<double>{-999, -999, -999, -999}));
        // This handler presses the button only if the form's Cancelled flag has been reset by the
        // new run, so it also shows that a cancelled run doesn't block the next.
        cancel = CancelAt("2/2", 1);
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Information, "MSG_AKT_MENNYISEG_KISZAM_MEGSZAKITVA");
            RecalculateRunningStock();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QObject::disconnect(cancel);
        // Cancelling in the second pass keeps what was written up to then: the first row has its 1
        // and the others are still null.
        QCOMPARE(running(plain), (QList<double>{1, -999, -999, -999}));
        // The next run picks up from the partial result. The voided fourth row repeats the 3
        // before it.
        RecalculateRunningStock();
        QCOMPARE(running(plain), (QList<double>{1, 2, 3, 3}));
        // A failure is reported with the server's text.
        db().exec("UPDATE konyv2 SET aktmennyiseg = NULL");
        // Renaming the column makes the server refuse the statements of the recalculation, which
        // is how the error path is reached.
        db().exec("ALTER TABLE konyv2 RENAME COLUMN aktmennyiseg TO aktm");
        // The table is shared with the slots that follow, so the name has to be put back even when
        // a check below fails and returns early.
        const test::Finally renamedBack(
            [this] { db().exec("ALTER TABLE konyv2 RENAME COLUMN aktm TO aktmennyiseg"); });
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Error, QString());
            RecalculateRunningStock();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            // Only the fixed start of the message is compared, because the server's own text
            // follows it.
            QVERIFY(dialogs.last().text.startsWith("Hiba történt az aktuális mennyiségek kiszámítása közben! "
                                                   "Eredeti hibaüzenet:\r\n"));
        }
    }

    void firstInFirstOut() {
        fx->ledger("B", plain, 10, 100, {{"cel", 1}});
        fx->ledger("K", plain, 4, 0, {{"forras", 1}});
        fx->ledger("B", plain, 99, 1, {{"cel", 1}, {"rontott", 1}});
        fx->ledger("Q", plain, 10, 120, {{"cel", 2}});
        TCostOfSale cost;
        // 15 on hand are the newest receipts: 10 at 120 and 5 of the 10 at 100. The 8 leaving take
        // the oldest of these first, 5 × 100 + 3 × 120 = 860, or 107.5 each, and 150 less that
        // leaves a margin of 42.5. The voided receipt at price 1 must not count.
        CalcFifoCost("K", plain, cost, 15, 150, 8);
        QCOMPARE(cost.TotalCost, 860.0);
        QCOMPARE(cost.UnitCost, 107.5);
        QCOMPARE(cost.Margin, 42.5);
        // A negative quantity on hand or leaving (storno rows are negative) counts by its size.
        for (const auto& [onHand, leaving] :
             {std::pair{-15.0, 8.0}, std::pair{15.0, -8.0}, std::pair{-15.0, -8.0}}) {
            // Starts from an empty result each time, so figures left from the previous round can't
            // make a check pass.
            cost = TCostOfSale{};
            CalcFifoCost("K", plain, cost, onHand, 150, leaving);
            QCOMPARE(cost.TotalCost, 860.0);
            QCOMPARE(cost.UnitCost, 107.5);
            QCOMPARE(cost.Margin, 42.5);
        }
        // Issuing more than the receipts hold: all receipts, priced by what was taken.
        CalcFifoCost("S", plain, cost, 25, 150, 25);
        QCOMPARE(cost.TotalCost, 2200.0);
        QCOMPARE(cost.UnitCost, 110.0);
        // Nothing on hand: the walk stays on the newest receipt.
        CalcFifoCost("K", plain, cost, 0, 150, 3);
        QCOMPARE(cost.TotalCost, 360.0);
        // A product without receipts costs nothing, so the margin is the whole price, rounded from
        // 80.555 to 80.56.
        CalcFifoCost("K", part, cost, 5, 80.555, 2);
        QCOMPARE(cost.TotalCost, 0.0);
        QCOMPARE(cost.UnitCost, 0.0);
        QCOMPARE(cost.Margin, 80.56);
        // For code B the cost is the given price, rounded, and the receipts are not walked.
        CalcFifoCost("B", plain, cost, 5, 99.999, 2);
        QCOMPARE(cost.UnitCost, 100.0);
        QCOMPARE(cost.TotalCost, 100.0);
        QCOMPARE(cost.Margin, 0.0);
        // Code V leaves the result as the caller passed it, so the 3 put in as TotalCost is still
        // there.
        cost = TCostOfSale{1, 2, 3};
        CalcFifoCost("V", plain, cost, 5, 150, 2);
        QCOMPARE(cost.TotalCost, 3.0);
    }

    void weightedAverage() {
        TCostOfSale cost;
        // The unit cost is the basis divided by the count, 1000 / 8 = 125, and the margin is 150
        // less 125.
        CalcAverageCost("K", cost, 1000, 8, 150);
        QCOMPARE(cost.UnitCost, 125.0);
        QCOMPARE(cost.TotalCost, 1000.0);
        QCOMPARE(cost.Margin, 25.0);
        CalcAverageCost("K", cost, 1000, 3, 150);
        QCOMPARE(cost.UnitCost, 333.33);
        // A count of 0 must not lead to a division. Both costs become 0 and the margin is the full
        // price.
        CalcAverageCost("K", cost, 1000, 0, 150);
        QCOMPARE(cost.UnitCost + cost.TotalCost, 0.0);
        QCOMPARE(cost.Margin, 150.0);
        // Code S takes the price as its cost here, leaving no margin, while CalcFifoCost works out
        // a cost for the same code.
        CalcAverageCost("S", cost, 1000, 8, 150);
        QCOMPARE(cost.UnitCost, 150.0);
        QCOMPARE(cost.Margin, 0.0);
    }

    // The valuation of the whole stock gives what the per-product routines give.
    void valuationOfTheWholeStock() {
        // Quantities on products outlive the slot that set them, so every product starts at 0
        // before the test sets its own.
        db().exec("UPDATE aru2 SET mennyiseg = 0");
        auto stock = [&](int product, double onHand) {
            db().exec("UPDATE aru2 SET mennyiseg = ? WHERE kod = ?", {onHand, product});
        };
        fx->ledger("B", plain, 10, 100, {{"cel", 1}});
        fx->ledger("B", plain, 10, 120, {{"cel", 2}});
        fx->ledger("K", plain, 5, 0, {{"forras", 1}});
        fx->ledger("B", plain, 5, 999, {{"cel", 1}, {"rontott", 1}});
        fx->ledger("B", part, 4, 110, {{"cel", 1}});
        fx->ledger("Q", part, 5, 100, {{"cel", 1}});
        fx->ledger("B", part, 8, 90.333, {{"cel", 2}});
        stock(plain, 15);
        stock(part, 30); // more than was ever received
        stock(kit, 2);   // no receipts
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", part}, {"mennyiseg", 10.0}, {"kmennyiseg", 2}});
        const QList<StockValue> fifo = ValueStockFifo(db(), 2);
        QCOMPARE(fifo.size(), 3); // services are not valued
        for (const StockValue& v : fifo) {
            TCostOfSale cost;
            // Passing the whole quantity both as on hand and as leaving makes the per-product
            // routine cost the entire stock, which is what the valuation returns for that product.
            // The price only affects the margin, so 0 will do.
            CalcFifoCost("K", v.productId, cost, v.quantity, 0, v.quantity);
            QCOMPARE(v.value, cost.TotalCost);
            QCOMPARE(v.unitCost, cost.UnitCost);
        }
        QCOMPARE(fifo[0].value, 1700.0); // 10 × 120 + 5 × 100
        // Warehouse 1 holds 10 of C: the newest receipts covering them are 8 @ 90.333 and 2 @ 100.
        const QList<StockValue> inOne = ValueStockFifo(db(), 2, {1});
        QCOMPARE(inOne[2].quantity, 10.0);
        QCOMPARE(inOne[2].value, 922.66);

        // Receipts far apart in the ledger, and a product with a returned (negative) receipt, which
        // the valuation walks row by row.
        const int spread = fx->product("SP", "Szétszórt");
        const int returned = fx->product("RV", "Visszáru");
        // Explicit sorszam values leave wide gaps, so a valuation that reads the ledger range by
        // range has to go through several ranges to gather one product's receipts.
        fx->ledger("B", spread, 3, 50, {{"sorszam", 200000}});
        fx->ledger("B", spread, 4, 60, {{"sorszam", 600000}});
        fx->ledger("B", spread, 5, 70, {{"sorszam", 900000}});
        fx->ledger("B", spread, 2, 80, {{"sorszam", 2000000}});
        fx->ledger("B", returned, 6, 10, {{"sorszam", 700000}});
        fx->ledger("B", returned, -2, 10, {{"sorszam", 800000}});
        fx->ledger("B", returned, 5, 12, {{"sorszam", 2100000}});
        stock(spread, 10);
        stock(returned, 7);
        const QList<StockValue> wide = ValueStockFifo(db(), 2);
        // The three products from before and the two created above. Results come in order of
        // creation, which the indexes used here depend on.
        QCOMPARE(wide.size(), 5);
        for (const StockValue& v : wide) {
            TCostOfSale cost;
            CalcFifoCost("K", v.productId, cost, v.quantity, 0, v.quantity);
            QCOMPARE(v.value, cost.TotalCost);
            QCOMPARE(v.unitCost, cost.UnitCost);
        }
        QCOMPARE(wide[3].value, 2 * 80.0 + 5 * 70 + 3 * 60); // the newest ten of "SP"
        // Once the server's vacuum has marked the ledger's pages all-visible the valuation reads the
        // receipts index instead of the table: the same figures.
        db().exec(QStringLiteral("VACUUM ANALYZE konyv"));
        const QList<StockValue> atRest = ValueStockFifo(db(), 2);
        QCOMPARE(atRest.size(), wide.size());
        for (qsizetype i = 0; i < wide.size(); ++i) {
            QCOMPARE(atRest[i].productId, wide[i].productId);
            QCOMPARE(atRest[i].value, wide[i].value);
            QCOMPARE(atRest[i].unitCost, wide[i].unitCost);
        }

        // The weighted average is the product's own MERLEGAR / MERLEGDB, whatever the ledger's receipts
        // say, as CalcAverageCost gives it.
        db().exec("UPDATE aru2 SET merlegar = 1000, merlegdb = 8 WHERE kod = ?", {plain});
        db().exec("UPDATE aru2 SET merlegar = 1000, merlegdb = 3 WHERE kod = ?", {part});
        db().exec("UPDATE aru2 SET merlegar = 500, merlegdb = 0 WHERE kod = ?", {kit});
        const QList<StockValue> average = ValueStockAverage(db(), 2);
        for (const StockValue& v : average) {
            const double basis =
                db().scalar("SELECT merlegar FROM aru2 WHERE kod = ?", {v.productId}).toDouble();
            const double count =
                db().scalar("SELECT merlegdb FROM aru2 WHERE kod = ?", {v.productId}).toDouble();
            TCostOfSale cost;
            CalcAverageCost("K", cost, basis, count, 0);
            QCOMPARE(v.unitCost, cost.UnitCost);
        }
        QCOMPARE(average[0].unitCost, 125.0);
        QCOMPARE(average[0].value, 1875.0); // 15 on hand
        QCOMPARE(average[2].unitCost, 333.33);
        // The quantity multiplies the unit cost already rounded, 30 × 333.33 = 9999.9. Multiplying
        // first would give 10000.
        QCOMPARE(average[2].value, 9999.9); // 30 on hand
        QCOMPARE(average[1].unitCost, 0.0); // MERLEGDB 0
        QCOMPARE(average[1].value, 0.0);
    }

    // A ledger long enough for the valuation to size its first range from a sample of its pages:
    // stock covered by the newest receipts, stock reaching back to the oldest receipts, and a
    // product sold out whose rows are read but not valued; the same figures as the per-product walk.
    void valuationOfALongLedger() {
        db().exec("UPDATE aru2 SET mennyiseg = 0");
        const int old = fx->product("RK", "Régi készlet");
        const int soldOut = fx->product("EF", "Elfogyott");
        // The position in this list matters: the insert below picks a product by position, and the
        // final count expects each of the four to be valued once.
        const QList<int> ids{plain, part, old, soldOut};
        // 200,000 rows, the four products in turn: receipts (a few voided) and issues.
        db().exec("INSERT INTO konyv (afakod, arukod, mennyiseg, mozgaskod, beszerzesiar, rontott, brutto) "
                  "SELECT '27', (CAST(? AS int[]))[1 + g % 4], 1 + (g * 7) % 10, "
                  "CASE WHEN g % 10 < 6 THEN 'B' ELSE 'K' END, 100 + (g * 13) % 50, "
                  "CASE WHEN g % 97 = 0 THEN 1 ELSE 0 END, 0 FROM generate_series(0, 199999) g",
                  {QStringLiteral("{%1,%2,%3,%4}").arg(plain).arg(part).arg(old).arg(soldOut)});
        // Refreshes the planner's statistics after the bulk insert.
        db().exec("ANALYZE konyv");
        db().exec("UPDATE aru2 SET mennyiseg = ? WHERE kod = ?", {1500.0, plain});
        db().exec("UPDATE aru2 SET mennyiseg = ? WHERE kod = ?", {777.5, part});
        // The stock is the sum of all valid receipts less 3, so the walk has to go back to the
        // oldest receipts to cover it. The product soldOut keeps the 0 set at the start.
        db().exec("UPDATE aru2 SET mennyiseg = (SELECT sum(mennyiseg) - 3 FROM konyv WHERE arukod = ? "
                  "AND rontott = 0 AND mozgaskod = 'B') WHERE kod = ?",
                  {old, old});
        const QList<StockValue> fifo = ValueStockFifo(db(), 2);
        int checked = 0;
        for (const StockValue& v : fifo) {
            // Products left by earlier slots are valued too and are skipped here.
            if (!ids.contains(v.productId))
                continue;
            TCostOfSale cost;
            CalcFifoCost("K", v.productId, cost, v.quantity, 0, v.quantity);
            QCOMPARE(v.value, cost.TotalCost);
            QCOMPARE(v.unitCost, cost.UnitCost);
            if (v.productId == soldOut)
                QCOMPARE(v.value, 0.0);
            else
                QVERIFY(v.value > 0);
            ++checked;
        }
        // Makes sure each product was met; without it a result lacking them would pass with no
        // comparison made.
        QCOMPARE(checked, 4);
    }

    void purchasePrices() {
        // kegysegar holds the row's own unit-price decimals, 3 here, so GetLastPurchaseUnitPrice
        // can return 101.456 unrounded.
        fx->ledger("B", plain, 1, 101.456,
                   {{"datum", "2024-01-05"}, {"bizonylatszam", "B1"}, {"kegysegar", 3}});
        fx->ledger("Q", plain, 1, 103, {{"datum", "2024-01-07"}, {"bizonylatszam", "Q1"}},
                   {{"engedmenyszazalek", 100.0}});
        fx->ledger("B", plain, 1, 999, {{"datum", "2024-01-08"}, {"rontott", 1}});
        // The newest usable row is the one of 5 January: the voided row is skipped, and so is Q1
        // with its engedmenyszazalek of 100. The session's two decimals give 101.46.
        QCOMPARE(GetLastPurchasePrice(plain), 101.46);
        QCOMPARE(GetLastPurchasePrice(0), 0.0);
        fx->ledger("Q", plain, 4, 100,
                   {{"datum", "2024-01-09"},
                    {"bizonylatszam", "Q2"},
                    {"arfolyam", 2.0},
                    {"egyebkoltseg", 10.0},
                    {"kegysegar", 1}});
        // The price is taken as entered; arfolyam and egyebkoltseg play no part, unlike in
        // GetLastPurchaseUnitPrice below.
        QCOMPARE(GetLastPurchasePrice(plain), 100.0);
        // Voiding the receipt Q2: no later receipt, the price goes back to the one before it.
        const int q2 = int(value("SELECT max(sorszam) FROM konyv"));
        QVERIFY(HasNoLaterReceipts(plain, "Q2", "Q", QDate(2024, 1, 9), q2));
        QCOMPARE(GetLastPurchaseUnitPrice(plain, "Q1", "Q", QDate(2024, 1, 9)), 202.5); // 100 × 2 + 10 / 4
        // The named document is left out, so the search goes on to Q1. This routine does accept
        // the row with the engedmenyszazalek of 100.
        QCOMPARE(GetLastPurchaseUnitPrice(plain, "Q2", "Q", QDate(2024, 1, 9)), 103.0);
        // Each row rounds to its own unit-price decimals.
        QCOMPARE(GetLastPurchaseUnitPrice(plain, "Q2", "Q", QDate(2024, 1, 6)), 101.456);
        // With no receipt up to the given date the answer is 0 and not an error.
        QCOMPARE(GetLastPurchaseUnitPrice(plain, "Q2", "Q", QDate(2023, 12, 1)), 0.0);
        fx->ledger("B", plain, 1, 50, {{"datum", "2024-01-10"}, {"bizonylatszam", "B9"}});
        QVERIFY(!HasNoLaterReceipts(plain, "Q2", "Q", QDate(2024, 1, 9), q2));
        SetProductPurchasePrice(plain, 123.456);
        QCOMPARE(value("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {plain}), 123.5);
        // For a product whose hely is B the price belongs in aru2p instead of aru2. The row is
        // created by hand because the test needs the id that RETURNING gives back.
        const int binned =
            db().scalar("INSERT INTO aru1 (arukod, hely) VALUES ('L', 'B') RETURNING kod").toInt();
        fx->insert("aru2p", {{"kod", binned}, {"afakod", "27"}});
        SetProductPurchasePrice(binned, 7);
        QCOMPARE(value("SELECT beszerzesiar FROM aru2p WHERE kod = ?", {binned}), 7.0);
    }

    void documentLines() {
        fx->ledger("S", plain, 1, 0, {{"bizonylatszam", "INV-9"}});
        fx->ledger("E", plain, 1, 0, {{"bizonylatszam", "INV-9"}});
        fx->ledger("S", plain, 1, 0, {{"bizonylatszam", "INV-8"}});
        // The codes are passed as a quoted SQL list. Both INV-9 rows match and INV-8 must stay as
        // it was, so the count is 2.
        SetStockLineValueByDocument("'S','E'", "INV-9", "reszlegszam", 4);
        QCOMPARE(value("SELECT count(*) FROM konyv2 WHERE reszlegszam = 4"), 2.0);
        // The column name becomes part of the statement, so it is checked and anything beyond a
        // plain name throws.
        QVERIFY_THROWS_EXCEPTION(ECorvantis,
                                 SetStockLineValueByDocument("'S'", "INV-9", "reszlegszam = 1; --", 4));
        fx->ledger("D", plain, 1, 0, {{"bizonylatszam", "77"}});
        fx->ledger("Q", plain, 1, 0, {{"bizonylatszam", "78"}});
        // A D row doesn't make a receiving document, a Q row does, and a number with no ledger
        // rows counts as not receiving.
        QVERIFY(!IsStockReceivingDocument(77));
        QVERIFY(IsStockReceivingDocument(78));
        QVERIFY(!IsStockReceivingDocument(79));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here
// after the class.
CV_TEST_MAIN(TestStock)
#include "test_stock.moc"
