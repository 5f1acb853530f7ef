// SPDX-License-Identifier: LicenseRef-Corvantis
// A stock receipt made from supplier orders: the order lines loaded, like lines merged, the orders
// closed with the receipt's number, the incoming figures lowered, and a difference order of what was
// not received, all inside the posting's transaction.
#include "StockFixture.h"
#include "common/Language.h"

#include "stock/documents/StockDocumentDraft.h"
#include "stock/documents/SupplierOrderReceipt.h"

#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

class TestStockFromOrders : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0, supplier = 0;

    DbConnection& db() { return fx->db(); }
    double value(const QString& sql, const QVariantList& p = {}) { return fx->column(sql, p); }
    void order(int kod, const QList<QPair<int, double>>& lines, double price = 100) {
        fx->supplierOrder(kod, supplier, lines, price);
    }
    // The draft of a receipt loaded from the orders, posted with the order side.
    int receive(SupplierOrderReceipt& receipt, StockDocumentDraft& draft,
                const std::function<void(StockDocumentDraft&)>& edit = {}) {
        draft.Prepare(StockKind::Receipt);
        receipt.LoadInto(draft);
        receipt.MergeLines(draft);
        if (edit)
            edit(draft);
        StockPostingRules rules;
        rules.insideTransaction = [&](int number) { receipt.PostInTransaction(number, draft); };
        return StockDocumentPosting(db()).Post(draft.Header(QString()), draft.Lines(), rules);
    }
    double incoming(int product) { return GetIncomingOrOrderedQuantity(product, 1, true); }

private slots:
    void initTestCase() { fx = std::make_unique<StockFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        korte = fx->product("KORTE", "Körte");
        supplier = fx->shop().customer("Szállító Bt.");
    }

    // The lines come with the order's supplier as source and its warehouse as target, priced at the
    // order's currency price, and count among the pending quantities.
    void linesAreLoadedFromTheOrder() {
        order(7, {{alma, 10}, {korte, 2}});
        SupplierOrderReceipt receipt;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7});
        StockDocumentDraft draft;
        draft.Prepare(StockKind::Receipt);
        QCOMPARE(receipt.LoadInto(draft), 2);
        QCOMPARE(draft.SourceName, QString("Szállító Bt."));
        QCOMPARE(draft.TargetName, QString("R1"));
        QCOMPARE(draft.SegedKonyv->recordCount(), 2);
        draft.SegedKonyv->first();
        QCOMPARE(draft.SegedKonyv->fieldValue("Netto").toDouble(), 1000.0);
        QCOMPARE(draft.SegedKonyv->fieldValue("OrderItemID").toInt(), 7);
        QCOMPARE(draft.PendingQuantity(1, alma), 10.0);
        QCOMPARE(receipt.RemarkLines(
                     "A bevételezési bizonylat a következő iktatószámú szállítói megrendelés(ek)ből "
                     "készült: %s.",
                     "(Azonosítószám(ok): %s)"),
                 QStringList({"A bevételezési bizonylat a következő iktatószámú szállítói megrendelés(ek)ből "
                              "készült: 7.",
                              "(Azonosítószám(ok): SZ-7)"}));
    }

    // The order's warehouse is named in the user's language, by its first name where that language
    // has none.
    void theWarehouseIsNamedInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German") << "LAN3"
                                << "Zentrallager";
        QTest::newRow("English, unnamed") << "LAN2"
                                          << "R1";
    }
    void theWarehouseIsNamedInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        db().exec("UPDATE raktar SET megnevezes2 = '', megnevezes3 = 'Zentrallager' WHERE kod = 1");
        order(7, {{alma, 10}});
        SupplierOrderReceipt receipt;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7});
        StockDocumentDraft draft;
        draft.Prepare(StockKind::Receipt);
        SetCurrentLanguage(language);
        receipt.LoadInto(draft);
        SetCurrentLanguage(QStringLiteral("LAN1"));
        db().exec("UPDATE raktar SET megnevezes3 = NULL WHERE kod = 1");
        QCOMPARE(draft.TargetName, shown);
    }

    // 10 ordered, 4 received: the order is closed with the receipt's number and keeps the 4, the
    // difference order SZ-7/1 holds 6, and the incoming figure is lowered by what came.
    void partReceiptMakesADifferenceOrder() {
        order(7, {{alma, 10}});
        SupplierOrderReceipt receipt;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7});
        StockDocumentDraft draft;
        const int number = receive(receipt, draft, [](StockDocumentDraft& d) {
            d.SegedKonyv->first();
            d.SegedKonyv->edit();
            d.QuantityEntered(4);
            QVERIFY(d.TetelMent());
        });
        QCOMPARE(value("SELECT bizonylatszam FROM szmegrendeles WHERE kod = 7"), double(number));
        QCOMPARE(value("SELECT lezart FROM szmegrendeles WHERE kod = 7"), 1.0);
        QCOMPARE(value("SELECT mennyiseg FROM konyv WHERE bizonylatszam = '7' AND mozgaskod = 'M'"), 4.0);
        QCOMPARE(db().scalar("SELECT azonosito FROM szmegrendeles WHERE kod = 8").toString(),
                 QString("SZ-7/1"));
        QCOMPARE(value("SELECT mennyiseg FROM konyv WHERE bizonylatszam = '8' AND mozgaskod = 'M'"), 6.0);
        QCOMPARE(incoming(alma), 6.0);
        QCOMPARE(fx->stockOf(1, alma), 4.0);
    }

    // Two orders of the same product at the same price merged into one line: both closed, no
    // difference order, and the merged line carries no order's key.
    void mergedLinesCloseTheOrdersWithoutDifference() {
        fx->shop().setting("Gongyoles megrendeles", "Rákérdez");
        order(7, {{alma, 3}});
        order(9, {{alma, 2}});
        SupplierOrderReceipt receipt;
        receipt.Several = true;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7, 9});
        StockDocumentDraft draft;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_GONGYOLES_KERDES").answer(mrYes);
        const int number = receive(receipt, draft);
        QCOMPARE(dialogs.last().text, QString("Szeretné, hogy az azonos tételeket göngyölje a program?\r\r"
                                              "GÖNGYÖLÉS ESETÉN NEM KÉSZÜL KÜLÖNBÖZETI BIZONYLAT!"));
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE mozgaskod = 'B'"), 1.0);
        QCOMPARE(value("SELECT k2.orderitemid FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                       "WHERE k.mozgaskod = 'B'"),
                 0.0);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles WHERE lezart = 1 AND bizonylatszam = ?", {number}),
                 2.0);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles"), 2.0);
        QCOMPARE(fx->stockOf(1, alma), 5.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Of several orders, one whose lines were all deleted stays open and gets no difference order.
    void orderWithoutLinesStaysOpen() {
        order(7, {{alma, 3}});
        order(9, {{korte, 2}});
        SupplierOrderReceipt receipt;
        receipt.Several = true;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7, 9});
        StockDocumentDraft draft;
        receive(receipt, draft, [](StockDocumentDraft& d) {
            QVERIFY(d.SegedKonyv->locate("OrderItemID", {9}));
            d.DeleteCurrentLine();
        });
        QCOMPARE(value("SELECT lezart FROM szmegrendeles WHERE kod = 7"), 1.0);
        QCOMPARE(value("SELECT lezart FROM szmegrendeles WHERE kod = 9"), 0.0);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles"), 2.0);
        QCOMPARE(incoming(korte), 2.0);
    }

    // Without difference orders the incoming figures lose the orders' whole quantities.
    void withoutDifferenceOrdersTheWholeQuantityGoes() {
        fx->shop().setting("Kulonbozeti megrendeles keszitese", "0");
        order(7, {{alma, 10}});
        SupplierOrderReceipt receipt;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7});
        StockDocumentDraft draft;
        receive(receipt, draft, [](StockDocumentDraft& d) {
            d.SegedKonyv->first();
            d.SegedKonyv->edit();
            d.QuantityEntered(4);
            QVERIFY(d.TetelMent());
        });
        QCOMPARE(incoming(alma), 0.0);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles"), 1.0);
    }

    // A failure of the order side rolls back the receipt with it.
    void orderSideFailureRollsBackTheReceipt() {
        order(7, {{alma, 10}});
        SupplierOrderReceipt receipt;
        receipt.Orders = SupplierOrderReceipt::ReadOrders({7});
        receipt.Orders.first().code = 7;
        StockDocumentDraft draft;
        draft.Prepare(StockKind::Receipt);
        receipt.LoadInto(draft);
        db().exec("ALTER TABLE szmegrendeles ADD CONSTRAINT cv_test_open CHECK (lezart = 0)");
        const test::Finally dropped(
            [this] { db().exec("ALTER TABLE szmegrendeles DROP CONSTRAINT cv_test_open"); });
        StockPostingRules rules;
        rules.insideTransaction = [&](int number) { receipt.PostInTransaction(number, draft); };
        QVERIFY_THROWS_EXCEPTION(
            EDbError, StockDocumentPosting(db()).Post(draft.Header(QString()), draft.Lines(), rules));
        QCOMPARE(value("SELECT count(*) FROM bizonylat"), 0.0);
        QCOMPARE(value("SELECT coalesce(sum(mennyiseg), 0) FROM rakkesz"), 0.0);
        QCOMPARE(incoming(alma), 10.0);
    }
};

CV_TEST_MAIN(TestStockFromOrders)
#include "test_stockfromorders.moc"
