// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice editor's working stock on real stock rows: lines booked against it, a second line that
// no longer fits, a changed line that gives its quantity back first, kits checked per component,
// negative stock, batch invoicing, incoming invoices, a product never received, the stock field.
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceDataSets.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInvoiceStockCache : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    std::unique_ptr<MemDataSet> stock;
    std::unique_ptr<InvoiceStockCache> cache;

    int product(const QString& code, double onHand, int warehouse = 1) {
        const int id = fx->product(code, code, {{"mennyiseg", onHand}});
        fx->insert("rakkesz", {{"rakkod", warehouse}, {"arukod", id}, {"mennyiseg", onHand}});
        return id;
    }
    // Stores a line of the quantity: loads the stock and books minus the quantity.
    bool store(int productId, double quantity) {
        cache->CheckComponentStock(1, productId);
        return cache->CheckStockAvailable(1, productId, true, -quantity, {quantity, false, {}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->warehouse(1);
        Session().QuantityDecimals = 0;
    }
    void cleanupTestCase() {
        cache.reset();
        stock.reset();
        fx.reset();
    }
    void init() {
        fx->clear({"rakkesz", "rakkeszm", "alkatreszek", "aru1", "aru2", "aru3"});
        stock = std::make_unique<MemDataSet>(QStringLiteral("SegedRakkesz"));
        DefineWorkingStockFields(*stock);
        stock->open();
        cache = std::make_unique<InvoiceStockCache>(*stock);
    }

    void aSecondLineBeyondTheStockIsRefused() {
        const int screws = product("CSAVAR", 5);
        ScriptedDialogs dialogs;
        QVERIFY(store(screws, 3));
        QCOMPARE(cache->ItemStockText(1, screws, false, "db"), QStringLiteral("2 db"));
        dialogs.expect(DialogKind::Warning, "MSG_KONYVELHETO_MENNYISEG");
        QVERIFY(!store(screws, 3));
        QCOMPARE(dialogs.last().text, QStringLiteral("Könyvelhető mennyiség: 2"));
        // The refused line booked nothing; the first line, opened for change, gives its 3 back.
        QVERIFY(cache->CheckStockAvailable(1, screws, false, 3, {3, false, {}}));
        QVERIFY(store(screws, 5));
        QCOMPARE(cache->ItemStockText(1, screws, false, "db"), QStringLiteral("0 db"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aKitIsCheckedPerComponent() {
        const int wheel = product("KEREK", 1);
        const int frame = product("VAZ", 10);
        const int bike = fx->product("BICIKLI", "Bicikli", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", wheel}, {"mennyiseg", 2}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", frame}, {"mennyiseg", 1}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_KONYVELHETO_OSSZETEVO");
        QVERIFY(!store(bike, 1));
        // The short wheel is named with its bookable quantity and the kits it still covers; the frame
        // is booked all the same.
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("A(z) \"KEREK\" összetevőből 1 könyvelhető, ez 0 darab késztermékhez elegendő."));
        QCOMPARE(cache->ItemStockText(1, frame, false, "db"), QStringLiteral("9 db"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A kit after a line of its own component: the component's remaining stock is named with the
    // number of kits it covers, not as a bare quantity of the kit.
    void aKitBeyondTheStockLeftByAnEarlierLineNamesItsComponent() {
        const int screws = product("T001", 10);
        const int kit = fx->product("K001", "Készlet", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", screws}, {"mennyiseg", 2}});
        ScriptedDialogs dialogs;
        QVERIFY(store(screws, 7));
        dialogs.expect(DialogKind::Warning, "MSG_KONYVELHETO_OSSZETEVO");
        QVERIFY(!store(kit, 2));
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("A(z) \"T001\" összetevőből 3 könyvelhető, ez 1 darab késztermékhez elegendő."));
        QVERIFY(store(kit, 1));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void negativeStockAllowedPassesAnything() {
        const int screws = product("CSAVAR", 1);
        cache->rules.negativeStockAllowed = true;
        QVERIFY(store(screws, 4));
        QCOMPARE(cache->ItemStockText(1, screws, false, "db"), QStringLiteral("-3 db"));
        QVERIFY(!cache->IsShortLine(1, screws, false));
        cache->rules.negativeStockAllowed = false;
        QVERIFY(cache->IsShortLine(1, screws, false));
    }

    void aBatchInvoiceNeedsTheStockForEveryCustomer() {
        const int screws = product("CSAVAR", 7);
        cache->rules.batchCustomers = 4;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_KONYVELHETO_MENNYISEG");
        QVERIFY(!store(screws, 2));
        QCOMPARE(dialogs.last().text, QStringLiteral("Könyvelhető mennyiség: 7"));
        fx->db().exec("UPDATE rakkesz SET mennyiseg = 8");
        stock->emptyTable();
        QVERIFY(store(screws, 2));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void anIncomingInvoiceIsNeverRefused() {
        const int screws = product("CSAVAR", 0);
        cache->rules.incoming = true;
        QVERIFY(store(screws, 100));
    }

    void aProductNeverReceivedIntoTheWarehouse() {
        const int glue = fx->product("RAGASZTO", "Ragasztó");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_NEM_LETT_BEVETELEZVE");
        QVERIFY(!store(glue, 1));
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Ebből a termékből még nem lett bevételezve a megadott raktárba!"));
        // A service needs no stock.
        QVERIFY(cache->CheckStockAvailable(1, glue, true, -1, {1, true, {}}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestInvoiceStockCache)
#include "test_invoicestockcache.moc"
