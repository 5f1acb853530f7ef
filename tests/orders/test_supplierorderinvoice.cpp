// SPDX-License-Identifier: LicenseRef-Corvantis
// The incoming invoice made from supplier orders: the order list's "Bejövő számla" opens the invoice
// window as an incoming invoice with the supplier, the order's lines and the note naming the order;
// the save gives the order the invoice's registration number and lowers what is still expected in;
// the refusals of unusable orders, and an order invoiced meanwhile.
#include "OrderListFixture.h"
#include "common/DataSet.h"
#include "common/DocumentActions.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/InvoiceFromOrders.h"
#include "orders/OrderDocumentActions.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace cv;
using cv::test::OrderListFixture;
using cv::test::ScriptedDialogs;

namespace {

// Takes supplier orders through to a stored incoming invoice and checks the window's data sets,
// the rows written and the warnings shown. Each test writes its orders with order(), then opens
// the invoice window by a direct call, the order list's action or the document action; the tests
// that store go on through save(). One fixture serves the whole run and is reset before each test.
// The open window is shared state as well, reached through Existing(), so it is closed before and
// after each test.
void closeEditor() {
    if (TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing()) {
        form->close();
        // QTRY_VERIFY keeps the event loop running while it waits, as the window may go after
        // close() has returned. A timeout returns from this helper, not from its caller, though
        // the failure is recorded.
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }
}

// The column that makes an order usable: order 22 in unusableOrdersAreRefused goes without it and
// is refused as inactive.
const QVariantMap kActive{{"aktivalas", "2026-03-03"}};

} // namespace

class TestSupplierOrderInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<OrderListFixture> fx;
    // Keys that init() fills afresh for each test; they are 0 until it has run.
    int supplier = 0, other = 0, alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // Writes an order, then prices its lines. The partner argument wins over an ugyfelkod in the
    // columns, because QVariantMap::insert replaces the value of an existing key.
    void order(int kod, int partner, const OrderListFixture::Lines& lines, const QVariantMap& columns) {
        QVariantMap all = columns;
        all.insert("ugyfelkod", partner);
        fx->supplierOrder(kod, value("SELECT nev FROM ugyfel1 WHERE kod = ?", {partner}).toString(), lines,
                          all);
        // Must follow supplierOrder, since it prices rows already there from their own quantity: 3
        // pieces at 100 give a netto of 300. The lines get valutakod 1 even for order 26, whose
        // columns say 2.
        db().exec("UPDATE konyv SET valutaeredetiegysegar = 100, valutaegysegar = 100, afakulcs = 27, "
                  "valutakod = 1, valutaertek = 100 * mennyiseg, netto = 100 * mennyiseg WHERE mozgaskod = "
                  "'M' AND bizonylatszam = ?",
                  {QString::number(kod)});
    }
    void save(TSzamlaKeszitesForm& form, ScriptedDialogs& dialogs) {
        form.KeziSzamlaSzam->setText(QStringLiteral("SZALL-55"));
        // Registered before OKBtnClick, because the confirmation appears during that call and
        // needs its click prepared.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                          [](QDialog& d) { static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click(); });
        form.OKBtnClick();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<OrderListFixture>();
        // Grants every right for the whole run, so that a refusal seen in a test comes from the
        // orders and not from the user's rights.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        // The window goes first, while the fixture and its database still stand. fx.reset() then
        // destroys the fixture, unlike fx->reset() in init(), which calls the fixture's own
        // method.
        closeEditor();
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        closeEditor();
        fx->reset();
        fx->shop().clear({"szmegrendeles", "bkiegy", "fizmod"});
        fx->shop().insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        supplier = fx->shop().customer("Szállító Kft.");
        other = fx->shop().customer("Másik Kft.");
        alma = fx->stock().product("ALMA", "Alma");
        korte = fx->stock().product("KORTE", "Körte");
        // This setting and the next are switched off because save() answers just the confirmation
        // and closeEditor() answers nothing: a print offer or a question on leaving would find no
        // reply.
        WriteRegistryString(QStringLiteral("Beállítások"),
                            QStringLiteral("Bejövő számla nyomtatás felajánlás"), QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanup() { closeEditor(); }

    // The window is an incoming invoice of the supplier with the order's lines and the note.
    void theSupplierOrdersLinesBecomeTheIncomingInvoice() {
        order(20, supplier, {{alma, 3}, {korte, 2}}, kActive);
        TSzamlaKeszitesForm* form = IncomingInvoiceFromSupplierOrders({20}, false);
        QVERIFY(form && form->IsIncomingInvoice() && form->Kind.FromOrders);
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), supplier);
        QCOMPARE(form->Tetelek->recordCount(), 2);
        form->Tetelek->first();
        // Despite its name, the field holds the number of the order, 20, not that of one of its
        // lines.
        QCOMPARE(form->Tetelek->fieldByName("OrderItemID").asInteger(), 20);
        // 3 pieces at 100. The other line would give 200, so this also shows that the first order
        // line comes first.
        QCOMPARE(form->Tetelek->fieldByName("Netto").asFloat(), 300.0);
        QCOMPARE(form->Editor1->toPlainText(),
                 QStringLiteral("A számla a következő iktatószámú megrendelés(ek)ből készült: 20.\n"
                                "(Azonosítószám(ok): SZ-20)"));
    }

    // The save gives the order the registration number of the incoming invoice and lowers the
    // quantities still expected in from the supplier.
    void theSaveTakesTheSupplierOrder() {
        order(20, supplier, {{alma, 3}}, kActive);
        // The starting point: without it, the 0 after the save could also mean that the order
        // never counted as expected.
        QCOMPARE(fx->incoming(alma), 3.0);
        TSzamlaKeszitesForm* form = IncomingInvoiceFromSupplierOrders({20}, false);
        QVERIFY(form);
        ScriptedDialogs dialogs;
        save(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Read without a WHERE, so it relies on this save's row being the one row in bejovo.
        const QString key = value("SELECT kod FROM bejovo").toString();
        // An empty key would equal an empty szamlaszam on the order, and the comparison below
        // would pass with no invoice stored.
        QVERIFY(!key.isEmpty());
        QCOMPARE(value("SELECT szamlaszam FROM bejovo").toString(), QStringLiteral("SZALL-55"));
        // The same column name holds different numbers: in bejovo the supplier's own one typed in
        // save(), on the order the key of the bejovo row.
        QCOMPARE(value("SELECT szamlaszam FROM szmegrendeles WHERE kod = 20").toString(), key);
        QCOMPARE(fx->incoming(alma), 0.0);
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // Another workstation took the order meanwhile: the save is refused and nothing is written.
    void anOrderInvoicedMeanwhileRefusesTheSave() {
        order(20, supplier, {{alma, 3}}, kActive);
        TSzamlaKeszitesForm* form = IncomingInvoiceFromSupplierOrders({20}, false);
        QVERIFY(form);
        // Changes the order behind the open window, which was made while the order was still free,
        // so the refusal has to come from a check at the save.
        db().exec("UPDATE szmegrendeles SET szamlaszam = '9' WHERE kod = 20");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_IDOKOZBEN_SZAMLAZOTT_MEGRENDELES");
        save(*form, dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A(z) 20. iktatószámú megrendelésből időközben bejövő számla készült vagy "
                                "rontották, ezért a számla nem került rögzítésre."));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM bejovo").toInt(), 0);
        QCOMPARE(fx->incoming(alma), 3.0);
    }

    // Orders 20, 21 and 22 are spoiled by being void, closed or inactive. Order 23 has no flaw,
    // and 24, 25 and 26 each differ from it in one thing: supplier, warehouse or currency. Putting
    // 23 first in the pairs shows that the check looks beyond the first order.
    void unusableOrdersAreRefused() {
        order(20, supplier, {{alma, 1}}, {{"aktivalas", "2026-03-03"}, {"rontott", 1}});
        order(21, supplier, {{alma, 1}}, {{"aktivalas", "2026-03-03"}, {"lezart", 1}});
        order(22, supplier, {{alma, 1}}, {});
        order(23, supplier, {{alma, 1}}, kActive);
        order(24, other, {{alma, 1}}, kActive);
        order(25, supplier, {{alma, 1}}, {{"aktivalas", "2026-03-03"}, {"raktarkod", 2}});
        order(26, supplier, {{alma, 1}}, {{"aktivalas", "2026-03-03"}, {"valutakod", 2}});
        const struct {
            QList<int> codes;
            QString sentence;
        } cases[] = {
            {{20}, "A lista nem tartalmazhat rontott megrendelést!"},
            {{21}, "A lista nem tartalmazhat lezárt megrendelést!"},
            {{23, 22}, "A lista nem tartalmazhat inaktív megrendelést!"},
            {{23, 24}, "A listában csak egy szállító megrendelései szerepelhetnek!"},
            {{23, 25}, "A listában csak egy raktár mozgásai szerepelhetnek!"},
            {{23, 26}, "A listát szűrje be egy valutanem szerint!"},
        };
        for (const auto& c : cases) {
            ScriptedDialogs dialogs;
            // The empty key leaves the sentence to tell the warnings apart, so a refusal for the
            // wrong reason fails the test.
            dialogs.expect(DialogKind::Warning, {}).saying(c.sentence);
            QVERIFY(!IncomingInvoiceFromSupplierOrders(c.codes, c.codes.size() > 1));
            QVERIFY(!TSzamlaKeszitesForm::Existing());
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
    }

    // The order list in supplier-order mode offers the incoming invoice on a live order.
    void theOrderListsIncomingInvoiceActionOpensTheWindow() {
        order(20, supplier, {{alma, 1}}, kActive);
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        // The actions depend on the current row, so the list must stand on the order before
        // UpdateActions works out what is enabled.
        QVERIFY(w.MEgrendelesLekerd->locate("KOD", {20}));
        w.UpdateActions();
        QVERIFY(w.ActBejovoszamla->isEnabled());
        QVERIFY(w.ActListabolBejovoSzamla->isEnabled());
        // QAction::trigger does nothing on a disabled action and returns no result, hence the
        // checks before it and the lookup through Existing() after it.
        w.ActBejovoszamla->trigger();
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->IsIncomingInvoice());
        QCOMPARE(form->Tetelek->fieldByName("OrderItemID").asInteger(), 20);
    }

    // The CRM customer sheet's document action opens the incoming invoice of its supplier order.
    void theCustomerSheetsActionOpensTheIncomingInvoice() {
        order(20, supplier, {{alma, 1}}, kActive);
        // Has to come before Offers and Run, which look for the actions registered here.
        RegisterOrderDocumentActions();
        DocumentRow row;
        row.kind = DocumentKind::SupplierOrder;
        row.code = 20;
        QVERIFY(
            DocumentActions().Offers(DocumentKind::SupplierOrder, DocumentAction::IncomingInvoiceFromOrder));
        QVERIFY(DocumentActions().Run(DocumentAction::IncomingInvoiceFromOrder, row, {}));
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->IsIncomingInvoice());
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), supplier);
    }
};

CV_TEST_MAIN(TestSupplierOrderInvoice)
#include "test_supplierorderinvoice.moc"
