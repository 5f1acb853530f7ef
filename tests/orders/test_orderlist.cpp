// SPDX-License-Identifier: LicenseRef-Corvantis
// The order list: its statement (left joins, the VAT as gross less net, no activation for
// confirmations, criteria as bound values, any remark word), the totals from one aggregate, and the
// window in both modes: its caption, the first opening's filter, the kept state of each mode, the
// row colours and the voiding through the window's questions.
#include "BrowserChoice.h"
#include "OrderListFixture.h"

#include "orders/OrdersTargets.h"
#include "orders/orderlist/DeliveryNoteFromOrders.h"
#include "orders/orderlist/OrderListQuery.h"
#include "orders/orderlist/ProductOrderQuery.h"
#include "orders/orderlist/TAktivalasDateForm.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "orders/orderlist/TMegrendelesSzuresForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "orders/orderlist/TTermekenkentRendelForm.h"
#include "orders/orderlist/TTermekenkentRendelSzuresForm.h"
#include "orders/orderlist/TTermekenkentiRendelesekForm.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "products/editor/ProductOrdersHook.h"
#include "products/labels/ProductLabels.h"
#include "products/labels/TAruEtikettForm.h"
#include "stock/StockWindowHelpers.h"
#include "stock/documents/Tkeszletkonyvelesform.h"

#include "LastColumns.h"
#include "common/DataGrid.h"
#include "common/DataSetTableModel.h"
#include "common/DocumentActions.h"
#include "common/ListPrintRequest.h"
#include "common/SqlDataSet.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include "common/Language.h"
#include "common/SessionState.h"
#include "common/TAblakParamRoutines.h"
#include "common/WindowHelpers.h"
#include "platform/PrinterCatalog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>

using namespace cv;
using cv::test::ChooseInBrowser;
using cv::test::OrderListFixture;
using cv::test::ScriptedDialogs;
using cv::test::ShippedLayoutCapture;

// Tests the order list at two levels against one shared fixture: the statements that
// OrderListQuery and ProductOrderQuery build are run directly, and the windows are driven through
// their public widgets and actions. init() resets the fixture and seeds one product before a test
// adds its own orders. The window tests pick a mode, call InitList() and usually RunQuery(), then
// act and compare what the window or the database holds. Modal windows are answered by
// ScriptedDialogs, so their script has to stand before the action that opens them. Session rights,
// language, printers and installed handlers live outside the test object and have to be put back
// after a test.
class TestOrderList : public QObject {
    Q_OBJECT
    std::unique_ptr<OrderListFixture> fx;
    // The key of the product ALMA. init() seeds it anew before every test, so a test must read it
    // here and not assume a number.
    int alma = 0;

    // The codes the statement lists, in its order.
    QList<int> list(OrderListMode mode, const TMegrendelesSzuroadatok& criteria,
                    OrderListQuery::Sort sort = OrderListQuery::Sort::Code) {
        // Sql() receives this map to hold the values of the criteria while it builds the text, and
        // the same map is then bound to the statement. It starts empty for each call, so no value
        // of an earlier criterion can stay in it.
        QVariantMap params;
        QSqlQuery q =
            fx->db().execNamed(OrderListQuery::Sql(mode, criteria, sort, params).join('\n'), params);
        QList<int> result;
        // The code is read by position, so it has to stay the first column of the statement. The
        // rows are kept in the order they arrive, which lets a caller check a sort as well as a
        // selection.
        while (q.next())
            result << q.value(0).toInt();
        return result;
    }

    // The list in the kind's mode, and its view shown on the order.
    static TMegrendelesKivetitForm& shownView(TMegrendeleslekerdform& w, bool confirmation, int kod) {
        // The mode has to be set before InitList() and RunQuery(), as it decides which kind of
        // order they work on. The returned view belongs to the window passed in, so the reference
        // may be used only while that window lives.
        if (confirmation)
            w.SetConfirmationMode(true);
        else
            w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        // The view gets the list's own dataset below, so moving this dataset to the order is what
        // chooses the order shown. The result isn't checked: a caller must pass a code that exists
        // in the chosen mode.
        w.MEgrendelesLekerd->locate("KOD", {kod});
        TMegrendelesKivetitForm& view = *w.Kivetit;
        view.FejlecDS = w.MEgrendelesLekerd;
        // The view has mode flags of its own, apart from the list's. Both are set, as opposites,
        // before show(), so that a view doesn't open with the flags of the other kind.
        view.ConfirmationMode = confirmation;
        view.SupplierOrderMode = !confirmation;
        view.show();
        return view;
    }

private slots:
    // The fixture is built once for the whole class and only reset between tests.
    // cleanupTestCase() destroys it explicitly, while the application object still exists, instead
    // of leaving it to the destructor of the test object.
    void initTestCase() { fx = std::make_unique<OrderListFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        // QtTest calls init() before every test function and before every data row of it, so a row
        // can't see the orders of the row before. The reset has to come first, as the product is
        // inserted into the emptied fixture.
        fx->reset();
        alma = fx->stock().product("ALMA", "Alma");
    }
    // The rights a function gave the session and the printers it fixed go back, however it ended.
    void cleanup() {
        // A failing QCOMPARE returns from the test at once, so a line at the end of the test
        // wouldn't run. QtTest still calls cleanup() then, which keeps a right denied in one test
        // from reaching the next.
        Session().HasRight = nullptr;
        PrinterCatalog::SetFixedList(std::nullopt);
    }

    // The order's department and job stand by their names in the list's last two columns, in the
    // program's language (the Hungarian name where the language has none); an order without them
    // leaves the columns empty.
    void departmentAndJobStandByTheirNames_data() {
        // The cells are listed row by row: department and job of order 1, then the two cells of
        // order 2, which has neither and so expects two empty strings.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("Hungarian") << "LAN1" << QStringList{"Raktár részleg", "Leltár 2026", "", ""};
        QTest::newRow("English") << "LAN2" << QStringList{"Warehouse dept.", "Leltár 2026", "", ""};
    }
    void departmentAndJobStandByTheirNames() {
        QFETCH(QString, language);
        QFETCH(QStringList, cells);
        // Both tables are emptied first, so the keys 4 and 9 inserted below can't clash with rows
        // already there and are the only names the list can find.
        fx->db().exec("DELETE FROM reszleg");
        fx->db().exec("DELETE FROM munkaszam");
        fx->db().exec("INSERT INTO reszleg (reszkod, resznev, resznev2) VALUES (4, 'Raktár részleg', "
                      "'Warehouse dept.')");
        fx->db().exec("INSERT INTO munkaszam (munkod, munmegnev) VALUES (9, 'Leltár 2026')");
        // Order 1 carries both keys and order 2 carries none. Order 2 has to list all the same,
        // which shows that a lookup without a match leaves the cell empty and keeps the row.
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}}, {{"reszlegszam", 4}, {"munkaszam", 9}});
        fx->confirmation(2, "Vevő Kft.", {{alma, 1}});
        SetCurrentLanguage(language);
        // The language is a setting of the whole program, and the comparison below may leave the
        // function early. The guard returns to LAN1 on either way out, so later tests find the
        // Hungarian captions they expect.
        const auto hungarian = qScopeGuard([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(true);
        w.InitList();
        w.show();
        // The expected list begins with the two column titles, followed by the cells. The titles
        // are the same in both data rows: only the department's name changes with the language, as
        // the job was inserted with a single name.
        QCOMPARE(test::LastTwoColumns(*w.wwDBGrid1, *w.MEgrendelesLekerd, {1, 2}),
                 QStringList({"Részlegszám", "Munkaszám"}) + cells);
        w.close();
    }

    // An order whose warehouse or issuer profile is gone still lists; the VAT is gross less net and a
    // confirmation carries no activation date.
    void everyOrderListsWithItsVat() {
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}});
        // Warehouse 99 and issuer 42 are keys without a record behind them. If the statement
        // joined these tables with inner joins, order 2 would drop out and the list would be 1
        // alone.
        fx->confirmation(2, "Másik Kft.", {{alma, 1}}, {{"raktarkod", 99}, {"szallitokod", 42}});
        QCOMPARE(list(OrderListMode::Confirmations, {}), QList<int>({1, 2}));
        // list() gives back only the codes, so the statement is run once more here to read the
        // other columns of its first row.
        QVariantMap params;
        QSqlQuery q = fx->db().execNamed(
            OrderListQuery::Sql(OrderListMode::Confirmations, {}, OrderListQuery::Sort::Code, params)
                .join('\n'),
            params);
        QVERIFY(q.next());
        // One piece of ALMA makes an order of 1000 net and 1270 gross, so the VAT is 1270 - 1000 =
        // 270. The footer test relies on the same figures when it expects 2000 and 540 for two
        // such orders.
        QCOMPARE(q.value("afaertek").toDouble(), 270.0);
        QCOMPARE(q.value("ugyfel").toString(), QString("Vevő Kft."));
        QVERIFY(q.value("aktivalas").isNull());
    }

    // The states, the partner's name (an apostrophe in it), the identifier and a product's code as
    // criteria.
    void criteriaSelectTheOrders() {
        // The apostrophe in the name checks that the criterion travels as a bound value. Put into
        // the text of the statement as it is, it would end the string literal early and the query
        // would fail.
        fx->confirmation(1, "O'Brien Kft.", {{alma, 1}});
        fx->confirmation(2, "Vevő Kft.", {}, {{"szamlaszam", "SZ-1"}});
        fx->confirmation(3, "Vevő Kft.", {}, {{"rontott", 1}});
        // An order with an invoice number counts as closed, so order 2 drops out. Order 3 is
        // voided but not closed and stays, which shows that the two states are filtered apart from
        // each other.
        TMegrendelesSzuroadatok open;
        open.IncludeClosed = false;
        QCOMPARE(list(OrderListMode::Confirmations, open), QList<int>({1, 3}));
        TMegrendelesSzuroadatok live;
        live.IncludeVoided = false;
        QCOMPARE(list(OrderListMode::Confirmations, live), QList<int>({1, 2}));
        // With voided and live orders both left out, nothing can match. The list has to be empty
        // then, and not fall back to showing everything as if no state criterion were given.
        TMegrendelesSzuroadatok none;
        none.IncludeVoided = none.IncludeLive = false;
        QCOMPARE(list(OrderListMode::Confirmations, none), QList<int>());
        TMegrendelesSzuroadatok partner;
        // The text is in lower case and the stored name is O'Brien Kft., so the partner criterion
        // has to ignore case and accept a part of the name.
        partner.CustomerNameText = "o'b";
        QCOMPARE(list(OrderListMode::Confirmations, partner), QList<int>({1}));
        TMegrendelesSzuroadatok identifier;
        identifier.IdentifierText = "V-2/20";
        QCOMPARE(list(OrderListMode::Confirmations, identifier), QList<int>({2}));
        TMegrendelesSzuroadatok product;
        // The text alm finds the code ALMA. Only order 1 has items, and orders 2 and 3 have no
        // product that could match, so they must not slip through the join to the items.
        product.ProductCodeText = "alm";
        QCOMPARE(list(OrderListMode::Confirmations, product), QList<int>({1}));
    }

    // An order matches when one of its items' remarks holds any of the words.
    void anyRemarkWordMatches() {
        fx->supplierOrder(1, "A", {{alma, 1}});
        fx->supplierOrder(2, "B", {{alma, 1}});
        fx->supplierOrder(3, "C", {{alma, 1}});
        // The remark stands on the konyv2 row, while the order's code stands as text in
        // bizonylatszam of the konyv row with the same sorszam. The code alone is enough here
        // because the test creates a single kind of order, so no other document shares the number.
        fx->db().exec(
            "UPDATE konyv2 SET megjegyzes = 'sürgős' WHERE sorszam IN (SELECT sorszam FROM konyv WHERE "
            "bizonylatszam = '1')");
        fx->db().exec(
            "UPDATE konyv2 SET megjegyzes = 'kék doboz' WHERE sorszam IN (SELECT sorszam FROM konyv WHERE "
            "bizonylatszam = '2')");
        TMegrendelesSzuroadatok words;
        // SÜRGŐS has to find sürgős, so the comparison must fold accented capitals too, not just A
        // to Z. The second word finds kék doboz, where it isn't the first word. Order 3 gets
        // neither remark and stays out.
        words.RemarkWords = "SÜRGŐS doboz";
        QCOMPARE(list(OrderListMode::SupplierOrders, words), QList<int>({1, 2}));
        QStringList description;
        QVariantMap params;
        // The statement itself is not needed this time. The call is made for the description, an
        // optional last argument that Sql() fills with a readable account of the criteria.
        OrderListQuery::Sql(OrderListMode::SupplierOrders, words, OrderListQuery::Sort::Code, params,
                            &description);
        QVERIFY(description.join(' ').contains("doboz"));
    }

    // Active and inactive supplier orders; sorting by the VAT the list shows.
    void activeOrdersAndTheVatSort() {
        // The amounts are chosen so that the VAT runs against the code: order 1 has 200 - 100 =
        // 100 and order 2 has 110 - 100 = 10. Sorting by VAT therefore gives 2, 1, which can't be
        // mistaken for the default order by code.
        fx->supplierOrder(1, "A", {}, {{"netto", 100.0}, {"brutto", 200.0}});
        fx->supplierOrder(2, "B", {}, {{"netto", 100.0}, {"brutto", 110.0}, {"aktivalas", "2026-03-05"}});
        TMegrendelesSzuroadatok active;
        // An order is active when it has an activation date, so leaving the inactive ones out
        // keeps order 2 only.
        active.IncludeInactive = false;
        QCOMPARE(list(OrderListMode::SupplierOrders, active), QList<int>({2}));
        QCOMPARE(list(OrderListMode::SupplierOrders, {}, OrderListQuery::Sort::Vat), QList<int>({2, 1}));
        // The criteria are empty, so both orders are summed: net 100 + 100 = 200, VAT 100 + 10 =
        // 110 and gross 200 + 110 = 310. The VAT total therefore agrees with the VAT of the rows
        // added up.
        const OrderListQuery::Totals totals =
            OrderListQuery::ReadTotals(fx->db(), OrderListMode::SupplierOrders, {});
        QCOMPARE(totals.count, 2);
        QCOMPARE(totals.net, 200.0);
        QCOMPARE(totals.vat, 110.0);
        QCOMPARE(totals.gross, 310.0);
    }

    // The window lists the mode's orders with their count in the caption and the totals in the footer.
    void windowCaptionAndFooter() {
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}});
        fx->confirmation(2, "Másik Kft.", {{alma, 1}});
        fx->supplierOrder(3, "Szállító Bt.", {});
        TMegrendeleslekerdform w;
        // The mode comes first, then InitList(), then RunQuery(). Supplier order 3 is in the
        // database from the start, so a caption that counted both kinds would say 3 and not 2.
        w.SetConfirmationMode(true);
        w.InitList();
        w.RunQuery();
        QCOMPARE(w.windowTitle(), QString("Visszaigazolások lekérdezése - 2 tétel listázva"));
        // The thousands are separated by a no-break space (U+00A0). An ordinary space in the
        // expected text would look the same on the screen and still fail the comparison.
        QCOMPARE(w.NettoOsszesen->text(), QString::fromUtf8("2\u00a0000 Ft"));
        QCOMPARE(w.AfaOsszesen->text(), QString("540 Ft"));
        // Setting the criteria changes nothing that is shown yet. SetFiltered() makes them count
        // and RunQuery() reads the list again, which leaves order 2 alone and adds the note on the
        // filter to the caption.
        w.Szures->Criteria.CodeFrom = 2;
        w.SetFiltered(true);
        w.RunQuery();
        QCOMPARE(w.windowTitle(), QString("Visszaigazolások lekérdezése - 1 tétel listázva (Szűrt lista)"));
        w.SetSupplierOrderMode(true);
        // The lower limit of 2 and the filtered state were set for the confirmations. Resetting
        // the filter after the change of mode is what makes the caption lose its note on the
        // filter.
        w.ResetFilter();
        w.RunQuery();
        QCOMPARE(w.windowTitle(), QString("Szállítói megrendelések lekérdezése - 1 tétel listázva"));
        // This fails only if invoicing is visible while activation is hidden, which is how the
        // confirmations' set of actions would look in supplier order mode. The flags belong to the
        // actions, so the window doesn't have to be on the screen.
        QVERIFY(w.ActAktivalas->isVisible() || !w.ActSzamlazas->isVisible());
    }

    // Each mode keeps its criteria, sort and current order while the other one is shown.
    void modesKeepTheirState() {
        fx->confirmation(1, "Vevő Kft.", {});
        fx->confirmation(2, "Másik Kft.", {});
        fx->supplierOrder(3, "Szállító Bt.", {});
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(true);
        w.InitList();
        w.SetOrderBy("Megrendelő");
        // Sorted by partner, Másik Kft. (order 2) comes before Vevő Kft. (order 1). Standing on
        // order 1 means standing on the second row, so the check at the end can't pass merely
        // because the list opened on its first row.
        QVERIFY(w.MEgrendelesLekerd->locate("KOD", {1}));
        // The state has to be saved while the window is still in the mode it belongs to, so this
        // call comes before the change of mode.
        w.SaveListState();
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        QCOMPARE(w.CurrentCode(), 3);
        w.SaveListState();
        // The order of the three calls matters: the mode says whose state is wanted,
        // RestoreListState() brings back the criteria, sort and current order, and RunQuery()
        // reads the rows by them.
        w.SetConfirmationMode(true);
        w.RestoreListState();
        w.RunQuery();
        QCOMPARE(w.RendezettsegCombo->currentText(), QString("Megrendelő"));
        QCOMPARE(w.CurrentCode(), 1);
        // The partner sort uses the first line of the address text, cut at the carriage return. A
        // text such as Vevő Kft., line break, Fő utca 1. is sorted as Vevő Kft., and an empty
        // address as an empty string.
        QCOMPARE(w.OrderByExpression, QString("split_part(coalesce(m.egyedicim, ''), chr(13), 1)"));
    }

    // The order filter's browsers: the partner chosen is that partner (not every name beginning with
    // it), a product chosen by code that product (not every code beginning with it).
    void filterBrowsersChooseTheCriterion_data() {
        // box is the object name of the edit and also the stem of its button's name. column and
        // chosen tell the scripted browser where to look and which record to take.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("partner") << "UgyfelEdit"
                                 << "NEV"
                                 << "Vevő Kft.";
        QTest::newRow("product by code") << "TermekkodEdit"
                                         << "arukod"
                                         << "ALMA";
    }
    void filterBrowsersChooseTheCriterion() {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, chosen);
        // These are near matches on purpose: ALMABOR begins with ALMA and Vevő Kft. Zrt. begins
        // with Vevő Kft. A filter that went on comparing texts would list both orders, so the
        // expected count of 1 proves that the chosen record itself is the criterion.
        const int bor = fx->stock().product("ALMABOR", "Almabor");
        const int vevo = fx->shop().customer("Vevő Kft.");
        const int zrt = fx->shop().customer("Vevő Kft. Zrt.");
        // The customer's key is stored on the orders as well as the name. Choosing a partner
        // selects by the record, and that needs the key to tell these two customers apart.
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}}, {{"ugyfelkod", vevo}});
        fx->confirmation(2, "Vevő Kft. Zrt.", {{bor, 1}}, {{"ugyfelkod", zrt}});
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(true);
        w.InitList();
        w.RunQuery();
        ScriptedDialogs dialogs;
        // The handler runs while the modal filter is open. It presses the edit's browse button,
        // which opens a second modal window inside the first, and presses OK after that one has
        // closed. Both scripts have to be in place before ActSzuresExecute(), which returns only
        // when the filter is closed.
        dialogs.whenShown("MegrendelesSzuresForm", [&](QDialog& d) {
            d.findChild<QLineEdit*>(box)->findChild<QAction*>(box + "Button")->trigger();
            QCOMPARE(d.findChild<QLineEdit*>(box)->text(), chosen);
            w.Szures->OKBtn->click();
        });
        ChooseInBrowser(dialogs, column, chosen);
        w.ActSzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(w.windowTitle(), QString("Visszaigazolások lekérdezése - 1 tétel listázva (Szűrt lista)"));
        QCOMPARE(w.CurrentCode(), 1);
    }

    // Voided orders take the voided colours; inactive open supplier orders wait in the outstanding
    // colours, active ones in the open ones; closed ones keep the grid's.
    void rowColoursFollowTheState() {
        // The four orders cover voided, inactive, active and closed. The list is sorted by code,
        // so the row index used in the checks below is the code less one.
        fx->supplierOrder(1, "A", {}, {{"rontott", 1}});
        fx->supplierOrder(2, "B", {});
        fx->supplierOrder(3, "C", {}, {{"aktivalas", "2026-03-05"}});
        fx->supplierOrder(4, "D", {}, {{"lezart", 1}});
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.Colors = TMegrendeleslekerdform::ReadColors();
        w.RunQuery();
        const DataSet& ds = *w.MEgrendelesLekerd;
        // The voided colour is compared with a fixed value, and the outstanding and open ones with
        // the colours just read by ReadColors(), so those two may be changed without breaking the
        // test.
        QCOMPARE(w.RowColorsOf(ds, 0).background, QColor(0xFF, 0x80, 0x80));
        QCOMPARE(w.RowColorsOf(ds, 1).background, w.Colors.outstandingBack);
        QCOMPARE(w.RowColorsOf(ds, 2).background, w.Colors.openBack);
        // An invalid QColor is how RowColorsOf() says that it has no colour of its own for the
        // row, which leaves the grid's usual background in place.
        QVERIFY(!w.RowColorsOf(ds, 3).background.isValid());
    }

    // The void action asks, voids and refreshes: the row reads "Rontott megrendelés".
    void voidingThroughTheWindow() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 2}});
        Session().HasRight = [](const QString&) { return true; };
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        ScriptedDialogs dialogs;
        // The question has to name the order by its code, 7. The expectation is set before the
        // action because the question is modal and ActRontExecute() doesn't return until it is
        // answered.
        dialogs.expect(DialogKind::Confirmation, {})
            .saying("Biztosan rontja a 7. számú megrendelést?")
            .answer(mrYes);
        w.ActRontExecute();
        // The test doesn't run the query again, so the voiding itself has to refresh the row.
        QCOMPARE(w.MEgrendelesLekerd->fieldByName("CalcMegjegyzes").displayText(),
                 QString("Rontott megrendelés"));
        // The order asked for 2 pieces of ALMA. Voiding has to take them back from the ordered
        // quantity too, not just mark the header.
        QCOMPARE(fx->ordered(alma), 0.0);
        QVERIFY(!w.ActRont->isEnabled());
    }

    // The view names the document made from the order: a confirmation's delivery note by its
    // identifier and the supplier order made from it, a supplier order's incoming invoice by its key
    // with the supplier's invoice number, a supplier order closed without documents as closed.
    void viewNamesTheDocumentsMadeFromTheOrder_data() {
        // columns holds the header fields that tie the order to its documents, and document and
        // order are the texts the two labels should show. Supplier orders leave the last one empty
        // because their second label is hidden and isn't compared.
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("order");
        QTest::newRow("open confirmation") << true << QVariantMap{} << "<Nem készült>"
                                           << "<Nem készült>";
        // The stored numbers are keys here, not what the user should read: 31 leads to the
        // delivery note SZL-12 and 7 to the supplier order SZ-7/2026.
        QTest::newRow("delivered confirmation with a supplier order")
            << true << QVariantMap{{"bizonylatszam", 31}, {"megrendeles", 7}} << "SZL-12"
            << "SZ-7/2026";
        QTest::newRow("invoiced confirmation") << true << QVariantMap{{"szamlaszam", "12/2026"}} << "12/2026"
                                               << "<Nem készült>";
        // For a supplier order szamlaszam holds the key of an incoming invoice. The label shows
        // the key with the supplier's own number after it, so 5 becomes 5 (B-2026/77). A
        // confirmation's szamlaszam is shown as it stands.
        QTest::newRow("supplier order with an incoming invoice")
            << false << QVariantMap{{"szamlaszam", "5"}} << "5 (B-2026/77)" << QString();
        QTest::newRow("supplier order received")
            << false << QVariantMap{{"bizonylatszam", 44}} << "44" << QString();
        QTest::newRow("supplier order closed")
            << false << QVariantMap{{"lezart", 1}} << "Lezárt megrendelés" << QString();
    }
    void viewNamesTheDocumentsMadeFromTheOrder() {
        QFETCH(bool, confirmation);
        QFETCH(QVariantMap, columns);
        QFETCH(QString, document);
        QFETCH(QString, order);
        // The documents the data rows point to are created for each row, whether it uses them or
        // not: supplier order 7, delivery note 31 and incoming invoice 5. The order under test has
        // the code 1, so it doesn't collide with order 7.
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 1}});
        fx->shop().insert("kszallito", {{"sorszam", 31}, {"azonosito", "SZL-12"}});
        fx->db().exec("INSERT INTO bejovo (kod, szamlaszam, fizetesimod, csopkod, rontott, ugyfelkod, "
                      "ugyfelcimkod, valutanem, hazikod, fokonyv, naplofokonyv, netto, brutto, kiegyenlitve, "
                      "afanelkul, kegysegar, kmennyiseg, knetto) VALUES "
                      "(5, 'B-2026/77', 2, 0, 0, 0, 0, 'Ft', 0, 0, 0, 100, 127, 0, 0, 0, 0, 0)");
        if (confirmation)
            fx->confirmation(1, "Vevő Kft.", {{alma, 1}}, columns);
        else
            fx->supplierOrder(1, "Szállító Bt.", {{alma, 1}}, columns);
        Session().HasRight = [](const QString&) { return true; };
        TMegrendeleslekerdform w;
        TMegrendelesKivetitForm& view = shownView(w, confirmation, 1);
        QCOMPARE(view.BizonylatLabel->text(), document);
        // A widget counts as visible only when its window is shown, so this check depends on
        // shownView() having called show(). The text is compared only for a confirmation, where
        // the label has something to say.
        QCOMPARE(view.MegrendelesLabel->isVisible(), confirmation);
        if (confirmation)
            QCOMPARE(view.MegrendelesLabel->text(), order);
        view.close();
    }

    // F1 in the view opens the help of the kind of order shown.
    void viewHelpFollowsTheKindOfOrder_data() {
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<QString>("page");
        QTest::newRow("confirmation") << true << "lapok_v_megtekintes.htm";
        QTest::newRow("supplier order") << false << "lapok_m_megtekintes.htm";
    }
    void viewHelpFollowsTheKindOfOrder() {
        QFETCH(bool, confirmation);
        QFETCH(QString, page);
        // Both kinds get an order with the code 1, so only the mode can decide which help page
        // opens.
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}});
        fx->supplierOrder(1, "Szállító Bt.", {{alma, 1}});
        QStringList opened;
        SetHelpPageHandler([&opened](const QString& p) { opened << p; });
        // The handler writes into the local list by reference. The guard is declared after that
        // list and so runs before the list is destroyed, which leaves no handler pointing at a
        // dead object.
        const auto handler = qScopeGuard([] { SetHelpPageHandler({}); });
        TMegrendeleslekerdform w;
        TMegrendelesKivetitForm& view = shownView(w, confirmation, 1);
        // Qt delivers window shortcuts only in the active window, so the view is made active
        // before F1 is sent to it.
        QApplication::setActiveWindow(&view);
        QTest::keyClick(&view, Qt::Key_F1);
        QCOMPARE(opened, QStringList{page});
        view.close();
    }

    // The view keeps its size per kind of order, as the user left it.
    void viewKeepsItsSizePerKindOfOrder() {
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}});
        fx->supplierOrder(2, "Szállító Bt.", {{alma, 1}});
        Session().HasRight = [](const QString&) { return true; };
        // Each call builds a new list window and a new view, so a size that comes back can't have
        // survived in the widget and must have been stored. The size is taken before resizing,
        // which makes the returned value the one the view opened with.
        const auto shownSize = [this](bool confirmation, const QSize& resized) {
            TMegrendeleslekerdform w;
            TMegrendelesKivetitForm& view = shownView(w, confirmation, confirmation ? 1 : 2);
            const QSize shown = view.size();
            // A default QSize is invalid (-1, -1). Passing {} therefore means that the view is
            // only measured and closed as it is.
            if (resized.isValid())
                view.resize(resized);
            view.BezarBtn->click();
            return shown;
        };
        // Both sizes are stored before either is read back. If the two kinds shared one entry, the
        // second call would overwrite 731 by 580 with 690 by 560 and the first comparison would
        // fail.
        shownSize(true, QSize(731, 580));
        shownSize(false, QSize(690, 560));
        QCOMPARE(shownSize(true, {}), QSize(731, 580));
        QCOMPARE(shownSize(false, {}), QSize(690, 560));
        // The sizes are kept outside the windows, so they are removed at the end. Otherwise a view
        // opened by a later test would start with the size left here.
        AblakParamRoutines().ResetAll();
    }

    // The view shows the order; stepping on without a change writes nothing, a changed group and job
    // go to the header and the job to every item, with one order-changed event.
    void viewSavesRealChangesOnly() {
        fx->shop().insert("aamrcsop", {{"tipus", 2}, {"kod", 3}, {"megnevezes", "Import"}});
        fx->shop().insert("munkaszam", {{"munkod", 9}, {"munmegnev", "Raktárépítés"}});
        // Order 7 has two items and is closed, order 8 has one item and is open. The view opens on
        // 7, so the texts checked first belong to the closed order and stepping on moves to 8.
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 2}, {alma, 3}}, {{"lezart", 1}});
        fx->supplierOrder(8, "Szállító Bt.", {{alma, 1}});
        Session().HasRight = [](const QString&) { return true; };
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        TMegrendelesKivetitForm& view = *w.Kivetit;
        view.FejlecDS = w.MEgrendelesLekerd;
        view.ConfirmationMode = false;
        view.SupplierOrderMode = true;
        view.show();
        QCOMPARE(view.windowTitle(), QString("Szállítói megrendelés megtekintése"));
        QCOMPARE(view.AzonositoLabel->text(), QString("SZ-7/2026"));
        QCOMPARE(view.BizonylatLabel->text(), QString("Lezárt megrendelés"));
        QCOMPARE(view.TetelQuery->recordCount(), 2);
        // Order 7 is the first row of the list, so there is nothing to step back to.
        QVERIFY(!view.ElozoBtn->isEnabled());
        // The count is taken after show(), so the event of viewing order 7 is already in it and
        // only what the step adds is measured.
        const int before = int(fx->events().size());
        view.Step(true);
        QCOMPARE(view.AzonositoLabel->text(), QString("SZ-8/2026"));
        QCOMPARE(fx->events().size(), before + 1); // the viewing of order 8, no change of order 7
        // The entries are looked up by the key they carry (3 and 9), not by position, so other
        // entries in the two lists don't disturb the test.
        view.CsoportCombo->setCurrentIndex(view.CsoportCombo->findData(3));
        view.MunkaszamCombo->setCurrentIndex(view.MunkaszamCombo->findData(9));
        view.SaveChanges();
        QCOMPARE(fx->events().last().id, 11017);
        QCOMPARE(fx->value("SELECT csopkod FROM szmegrendeles WHERE kod = 8").toInt(), 3);
        // The job has to reach the item rows as well as the header. The order's items are found
        // through konyv by the order's code and the movement kind M, which keeps documents of
        // another kind with the number 8 out.
        QCOMPARE(fx->value("SELECT munkaszam FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE "
                           "bizonylatszam = '8' AND mozgaskod = 'M')")
                     .toInt(),
                 9);
        view.close();
    }

    // The view's items: an order in the base currency shows only the base-currency amounts; a foreign
    // one each currency amount right after its twin, its totals in that currency; the order's upper
    // and lower texts show as rich text.
    void viewShowsCurrencyColumnsAndTexts_data() {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("totals");
        // The first seven titles are common to both rows. The lists differ after them, where a
        // foreign order gets four additional columns, each right behind its base currency twin.
        const QString head =
            "Termékkód|Cikkszám|Árumegnevezés|VTSZ/SZJ|Gyáriszám|Mennyiség|Mennyiségi egység|";
        QTest::newRow("base currency")
            << false << QString(head + "Egységár|Nettó|Áfa|Áfaérték|Bruttó|Megjegyzés").split('|')
            << "Nettó: 200,00 Ft    ÁFA: 54,00 Ft    Bruttó: 254,00 Ft";
        // Two pieces at 0.25 EUR make 0.50 net. The VAT of 27 percent is 0.135, shown as 0.14, and
        // the gross is 0.64. The base currency row has 2 times 100 = 200, VAT 54 and gross 254.
        QTest::newRow("foreign currency")
            << true
            << QString(head + "Egységár|Valutás egységár|Nettó|Valutás nettó érték|Áfa|Áfaérték|Valutás "
                              "áfaérték|Bruttó|Valutás bruttó érték|Megjegyzés")
                   .split('|')
            << "Nettó: 0,50 EUR    ÁFA: 0,14 EUR    Bruttó: 0,64 EUR";
    }
    void viewShowsCurrencyColumnsAndTexts() {
        QFETCH(bool, foreign);
        QFETCH(QStringList, titles);
        QFETCH(QString, totals);
        // The row with key 2 is removed first so that the insert below can't meet a duplicate key.
        fx->db().exec("DELETE FROM valuta WHERE valutakod = 2");
        fx->shop().currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->confirmation(1, "Vevő Kft.", {{alma, 2}},
                         {{"felsoszoveg", "<p>Köszönjük a <b>megrendelést</b>!</p>"},
                          {"alsoszoveg", "<p>Szállítás <i>raktárról</i>.</p>"}});
        // The base currency amounts are the same for both data rows (200 net, 54 VAT). Only the
        // currency key, the unit price and the value in the currency differ, so the columns and
        // totals can change for no other reason. The movement kind R limits the update to the
        // confirmation's items.
        fx->db().exec("UPDATE konyv SET valutakod = ?, valutaegysegar = ?, valutaertek = ?, afakulcs = 27, "
                      "netto = 200, afaertek = 54, knetto = 2, kafa = 2, kbrutto = 2 WHERE mozgaskod = 'R'",
                      {foreign ? 2 : 1, foreign ? 0.25 : 100.0, foreign ? 0.5 : 200.0});
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(true);
        w.InitList();
        w.RunQuery();
        TMegrendelesKivetitForm& view = *w.Kivetit;
        view.FejlecDS = w.MEgrendelesLekerd;
        view.show();
        QStringList shown;
        // The titles are read from the grid's model from left to right, so the comparison checks
        // the order of the columns and not only which ones are there.
        auto* model = view.TetelGrid->gridModel();
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(shown, titles);
        QCOMPARE(view.OsszesenLabel->text(), totals);
        QCOMPARE(view.FelsoMemo->toPlainText(), QString("Köszönjük a megrendelést!"));
        // The plain text is the same whether or not the markup was understood as formatting, as
        // long as no tags show. Finding font-weight in the HTML proves that the bold word was kept
        // as rich text.
        QVERIFY(view.FelsoMemo->toHtml().contains("font-weight"));
        QCOMPARE(view.AlsoMemo->toPlainText(), QString("Szállítás raktárról."));
        view.close();
    }

    // Opened from the list, the view's side panel repeats the order's actions as links; a link runs
    // the list's action and the view shows the order as it became.
    void theViewsLinksRunTheListsActions() {
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 2}});
        Session().HasRight = [](const QString&) { return true; };
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        TMegrendelesKivetitForm& view = *w.Kivetit;
        view.FejlecDS = w.MEgrendelesLekerd;
        view.ConfirmationMode = false;
        view.SupplierOrderMode = true;
        // The opener and the callback for the links are set before show(), as the panel is filled
        // when the view appears. The callback captures the list window by reference, so it may be
        // called only while that window lives.
        view.Opener = "MegrendelesLekerdForm";
        view.ActionLinks = [&w] { return w.SingleOrderActions(); };
        view.show();
        QStringList captions;
        QLabel* voiding = nullptr;
        for (QLabel* link : view.Links) {
            // The text of a link label is HTML, so it is turned into plain text before it is
            // compared with a caption.
            captions << QTextDocumentFragment::fromHtml(link->text()).toPlainText();
            // A link's object name is the name of its action with Link added, which finds the
            // voiding link without depending on its caption or place.
            if (link->objectName() == "ActRontLink")
                voiding = link;
        }
        QVERIFY(captions.contains("Módosítás"));
        QVERIFY(captions.contains("Rontás"));
        QCOMPARE(captions.last(), QString("Szállítói megrendelés nyomtatása"));
        // This action works on the whole list. The panel belongs to a single order, so only the
        // actions returned by SingleOrderActions() may appear in it.
        QVERIFY(!captions.contains("Szállítói megrendelés készítése a listából"));
        QVERIFY(voiding && voiding->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying("Biztosan rontja a 7. számú megrendelést?")
            .answer(mrYes);
        // Emitting the signal does what a click on the link does. The voiding question comes up
        // inside this call, so its answer is scripted above, and the label checked next shows that
        // the view was refreshed without being reopened.
        emit voiding->linkActivated("#");
        QCOMPARE(view.MegjegyzesLabel->text(), QString("Rontott szállítói megrendelés"));
        view.close();
    }

    // The receipt of a whole list activates its inactive orders with one date, each within its own
    // range, and opens the stock receipt with the goods of every order.
    void receiptFromTheWholeList() {
        // Order 1 gets a later issue date than the one the dialog will be asked for, and it
        // becomes the lower limit of the common activation date.
        fx->supplierOrder(1, "Szállító Bt.", {{alma, 2}}, {{"kelt", "2026-03-04"}});
        fx->supplierOrder(2, "Szállító Bt.", {{alma, 3}});
        Session().HasRight = [](const QString&) { return true; };
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, {})
            .saying("A bevételezés előtt aktiválnia kell a lista inaktív megrendeléseit. Azonos dátummal "
                    "szeretné a "
                    "megrendeléseket aktiválni?")
            .answer(mrYes);
        dialogs.onWindow("AktivalasDateForm", [](QDialog& d) {
            auto& f = static_cast<TAktivalasDateForm&>(d);
            // The dialog keeps the date within the latest issue date and the earliest deadline.
            f.AktivalasPicker->setDate(QDate(2026, 3, 1));
            return int(QDialog::Accepted);
        });
        int lines = 0;
        dialogs.onWindow("keszletkonyvelesform", [&lines](QDialog& d) {
            // The lines are counted while the receipt window is open, as its draft belongs to it.
            // The window is then cancelled, so no receipt is posted, and the question about
            // closing it is allowed for below.
            lines = static_cast<Tkeszletkonyvelesform&>(d).Draft->SegedKonyv->recordCount();
            return int(mrCancel);
        });
        dialogs.allow("MSG_KESZLETKONYVELES_ABLAK_BEZARAS", mrYes);
        w.ActListabolBizonylatExecute();
        QCOMPARE(fx->value("SELECT CAST(aktivalas AS date) FROM szmegrendeles WHERE kod = 1").toDate(),
                 QDate(2026, 3, 4));
        QCOMPARE(fx->value("SELECT CAST(aktivalas AS date) FROM szmegrendeles WHERE kod = 2").toDate(),
                 QDate(2026, 3, 4));
        // Activation alone makes the goods count as incoming: 2 + 3 = 5. The cancelled receipt has
        // taken nothing off that quantity.
        QCOMPARE(fx->incoming(alma), 5.0);
        // Both orders ask for the same product, yet the receipt holds 2 lines, one for each
        // order's item, and doesn't merge them into a single line of 5.
        QCOMPARE(lines, 2);
    }

    // The list prints through the list printer with the mode's layout file, settings key and the
    // description of its filter.
    void listPrintFollowsTheMode() {
        fx->supplierOrder(7, "Szállító Bt.", {});
        Session().HasRight = [](const QString&) { return true; };
        ShippedLayoutCapture printer;
        {
            TMegrendeleslekerdform w;
            w.SetSupplierOrderMode(true);
            w.InitList();
            // Leaving the voided orders out gives the filter something to describe. The request is
            // later searched for the words élő tételek, which this criterion puts into the
            // description.
            w.Szures->Criteria.IncludeVoided = false;
            w.SetFiltered(true);
            w.RunQuery();
            w.ActListNyomt->trigger();
        }
        // value() returns a default request when the index is out of range. If nothing was
        // printed, the index is -1 and the comparisons below fail with a message instead of
        // reading past the list. The request is a copy, and only its plain values are used, as the
        // window is already gone.
        const ListPrintRequest printed = printer.requests.value(printer.requests.size() - 1);
        QVERIFY(printed.layoutFile.endsWith("megrendeleslek.ini"));
        QCOMPARE(printer.problems, QStringList());
        QCOMPARE(printed.registryKey, QString("Nyomtatás\\Megrendelés"));
        QCOMPARE(printed.dataSetName, QString("MEgrendelesLekerd"));
        QVERIFY(printed.filtered);
        QVERIFY(printed.filterDescription.join(' ').contains("élő tételek"));
    }

    // The confirmations print with their own shipped layout, whose columns are fields of the list.
    void confirmationListPrintsWithItsShippedLayout() {
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}});
        Session().HasRight = [](const QString&) { return true; };
        ShippedLayoutCapture printer;
        {
            TMegrendeleslekerdform w;
            // The mode is all that differs from the supplier order print, so it alone has to lead
            // to the other layout file. The capture's list of problems must stay empty for this
            // layout too.
            w.SetConfirmationMode(true);
            w.InitList();
            w.RunQuery();
            w.ActListNyomt->trigger();
        }
        const ListPrintRequest printed = printer.requests.value(printer.requests.size() - 1);
        QVERIFY(printed.layoutFile.endsWith("visszaigazolaslek.ini"));
        QCOMPARE(printer.problems, QStringList());
    }

    // The order print needs its right and a row; the EDI import is offered for confirmations only,
    // to a user who may issue invoices.
    void orderPrintAndEdiFollowTheRights() {
        fx->confirmation(8, "Vevő Kft.", {});
        fx->supplierOrder(9, "Szállító Bt.", {});
        // Only the supplier orders' print right is denied. The confirmations are printed under
        // another right, so the print action has to be enabled in the first mode and disabled in
        // the second.
        Session().HasRight = [](const QString& right) {
            return right != QLatin1String("MEGRENDELES_NYOMTATAS");
        };
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(true);
        w.InitList();
        w.RunQuery();
        QVERIFY(w.ActNyomt->isEnabled());
        QVERIFY(w.actEdiimport->isEnabled());
        QVERIFY(w.actEdiKotegelt->isEnabled());
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        QVERIFY(!w.ActNyomt->isEnabled());
        // The right to issue invoices is still granted here, so it is the mode and not the right
        // that disables the import.
        QVERIFY(!w.actEdiimport->isEnabled());
    }

    // The product labels of the listed orders of the mode: one label per whole unit, the orders the
    // filter leaves out and the other mode's items give none.
    void productLabelsOfTheListedOrders_data() {
        QTest::addColumn<bool>("confirmations");
        QTest::addColumn<QStringList>("labels");
        // Order 1 is left out by the filter. Of ALMA, order 2 has 2.6 pieces and order 3 has 1,
        // which gives 2 + 1 = 3 labels, and the 2 pieces of KORTE give 2. The supplier order's 7.9
        // pieces give 7, as a part of a unit gets no label.
        QTest::newRow("confirmations") << true << QStringList{"Alma", "Alma", "Alma", "Körte", "Körte"};
        QTest::newRow("supplier orders") << false << QStringList(7, "Alma");
    }
    void productLabelsOfTheListedOrders() {
        QFETCH(bool, confirmations);
        QFETCH(QStringList, labels);
        const int korte = fx->stock().product("KORTE", "Körte");
        fx->confirmation(1, "Kimaradó Kft.", {{alma, 5}});
        fx->confirmation(2, "Vevő Kft.", {{alma, 2.6}, {korte, 2}});
        fx->confirmation(3, "Másik Kft.", {{alma, 1}});
        fx->supplierOrder(4, "Szállító Bt.", {{alma, 7.9}});
        // A fixed list with one printer keeps the test independent of the printers installed on
        // the machine it runs on. cleanup() removes it.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{{"Irodai"}, "Irodai"});
        Session().HasRight = [](const QString&) { return true; };
        QStringList printed;
        ScriptedDialogs dialogs;
        // Nothing is printed. The handler takes the dataset handed to the label window, computes
        // the labels with the same functions from the products module and cancels. It has to do so
        // while the window is open, because the dataset is reached through it.
        dialogs.onWindow("AruEtikettForm", [&](QDialog& dialog) {
            DataSet& source = *static_cast<TAruEtikettForm&>(dialog).SourceDataset;
            const LabelSource labelSource = CollectLabelSource(source, 1);
            const QList<LabelProduct> products = ReadLabelProducts(labelSource.keys, 0, "megnevezes");
            for (int position : LabelPositions(products, labelSource, 1))
                printed << products[position].name;
            return int(mrCancel);
        });
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(confirmations);
        w.InitList();
        w.Szures->Criteria.CodeFrom = 2;
        w.SetFiltered(true);
        w.RunQuery();
        // Among the confirmations, order 3 is the last listed row and not the first. Collecting
        // the labels has to walk through all the listed orders, so finding the same current order
        // afterwards proves that the position was put back.
        w.MEgrendelesLekerd->locate("KOD", {confirmations ? 3 : 4});
        QVERIFY(w.ActTermekEtikett->isEnabled());
        w.ActTermekEtikett->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(printed, labels);
        QCOMPARE(w.CurrentCode(), confirmations ? 3 : 4);
    }

    // The labels go with the list print's right of the mode.
    void productLabelsNeedTheListPrintRight() {
        fx->confirmation(1, "Vevő Kft.", {{alma, 1}});
        fx->supplierOrder(2, "Szállító Bt.", {{alma, 1}});
        // Only the confirmations' list print right is denied. The same action is disabled in the
        // first mode and enabled in the second, so its state has to be worked out again when the
        // mode changes.
        Session().HasRight = [](const QString& right) {
            return right != QLatin1String("VISSZAIGAZOLAS_LISTANYOMTATAS");
        };
        TMegrendeleslekerdform w;
        w.SetConfirmationMode(true);
        w.InitList();
        w.RunQuery();
        QVERIFY(!w.ActTermekEtikett->isEnabled());
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        QVERIFY(w.ActTermekEtikett->isEnabled());
    }

    // The items per product: by the product's code, without voided orders; hidden component rows
    // stay out.
    void itemsPerProduct() {
        const int korte = fx->stock().product("KORTE", "Körte");
        fx->confirmation(1, "Vevő Kft.", {{alma, 2}, {korte, 1}});
        fx->confirmation(2, "Másik Kft.", {{alma, 5}}, {{"rontott", 1}});
        fx->db().exec(
            "UPDATE konyv2 SET rejtett = 1 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE arukod = ?)",
            {korte});
        // The code text selects ALMA, and leaving the voided orders out removes order 2 with its 5
        // pieces. One row remains: order 1 with 2 pieces. The last check makes sure that no second
        // row follows.
        ProductOrderCriteria criteria;
        criteria.ProductCodeText = "alm";
        criteria.IncludeVoided = false;
        QVariantMap params;
        QSqlQuery q = fx->db().execNamed(
            ProductOrderQuery::Sql(OrderListMode::Confirmations, criteria, params).join('\n'), params);
        QVERIFY(q.next());
        QCOMPARE(q.value("kod").toInt(), 1);
        QCOMPARE(q.value("mennyiseg").toDouble(), 2.0);
        QCOMPARE(q.value("ugyfel").toString(), QString("Vevő Kft."));
        QVERIFY(!q.next());
    }

    // The product editor's view: the supplier orders of one product only.
    void ordersOfOneProduct() {
        const int korte = fx->stock().product("KORTE", "Körte");
        fx->supplierOrder(1, "Szállító Bt.", {{alma, 2}});
        fx->supplierOrder(2, "Szállító Bt.", {{korte, 4}});
        fx->confirmation(3, "Vevő Kft.", {{korte, 1}});
        TTermekenkentRendelForm w;
        // The second argument asks for supplier orders. Order 1 has another product and order 3 is
        // of the other kind, so only order 2 fits both conditions.
        w.PrepareForProduct(korte, true);
        w.RunQuery();
        QCOMPARE(w.TermekenkentMegrendelQuery->recordCount(), 1);
        QCOMPARE(w.TermekenkentMegrendelQuery->fieldValue("KOD").toInt(), 2);
        // The page that isn't asked for has to stay without an open query, not merely be empty.
        QVERIFY(!w.TermekenkentVisszaigQuery->isActive());
    }

    // The product editor's buttons open the product's confirmations in a window of their own, with
    // the product in its caption.
    void theProductsConfirmationsInTheirOwnWindow() {
        const int korte = fx->stock().product("KORTE", "Körte");
        fx->confirmation(3, "Vevő Kft.", {{korte, 1}});
        fx->confirmation(4, "Vevő Kft.", {{alma, 1}});
        fx->supplierOrder(5, "Szállító Bt.", {{korte, 4}});
        // This registers the function that opens the window, and InstalledProductOrdersWindow()
        // returns it below. The product editor reaches the orders through this hook, and the test
        // takes the same way.
        RegisterOrdersTargets();
        ScriptedDialogs dialogs;
        QString caption;
        int kod = 0;
        // It starts as true, so the final check fails if the handler is never run. The values are
        // copied out in the handler because the window is modal and is finished with when the call
        // returns.
        bool supplierPage = true;
        dialogs.onWindow("TermekenkentiRendelesekForm", [&](QDialog& d) {
            auto& w = static_cast<TTermekenkentiRendelesekForm&>(d);
            caption = w.windowTitle();
            kod = w.DataSource1->activeDataSet()->fieldValue("KOD").toInt();
            supplierPage = w.Lista->Lapok->isTabVisible(1);
            return int(QDialog::Rejected);
        });
        InstalledProductOrdersWindow()({nullptr, korte, "Körte", false, "AruSzerkesztesForm"});
        QCOMPARE(caption, QString("Visszaigazolások: Körte"));
        QCOMPARE(kod, 3);
        QVERIFY(!supplierPage);
    }

    // The per-product window prints the current row's document into the preview, as the order list
    // does, each kind under its own print right.
    void theProductsOrdersPrintByKind_data() {
        QTest::addColumn<bool>("supplierOrders");
        QTest::addColumn<QString>("granted");
        QTest::addColumn<bool>("enabled");
        // Each kind is tried with its own right and with the right of the other kind. The crossed
        // rows would pass as enabled if the window asked for one right for both.
        QTest::newRow("confirmations, their right") << false << "VISSZAIGAZOLAS_NYOMTATAS" << true;
        QTest::newRow("confirmations, the orders' right") << false << "MEGRENDELES_NYOMTATAS" << false;
        QTest::newRow("supplier orders, their right") << true << "MEGRENDELES_NYOMTATAS" << true;
        QTest::newRow("supplier orders, the confirmations' right")
            << true << "VISSZAIGAZOLAS_NYOMTATAS" << false;
    }
    void theProductsOrdersPrintByKind() {
        QFETCH(bool, supplierOrders);
        QFETCH(QString, granted);
        QFETCH(bool, enabled);
        const int korte = fx->stock().product("KORTE", "Körte");
        if (supplierOrders)
            fx->supplierOrder(5, "Szállító Bt.", {{korte, 4}});
        else
            fx->confirmation(5, "Vevő Kft.", {{korte, 4}});
        // Only the named right is granted, so every other question about a right is answered with
        // no.
        Session().HasRight = [granted](const QString& right) { return right == granted; };
        TTermekenkentiRendelesekForm w;
        w.ShowProduct(korte, "Körte", supplierOrders);
        QCOMPARE(w.ActBizNyomt->isEnabled(), enabled);
        ScriptedDialogs dialogs;
        QString page;
        if (enabled)
            dialogs.onWindow("SPreviewForm1", [&](QDialog& d) {
                auto& preview = static_cast<TSPreviewForm1&>(d);
                // The report is generated inside the handler, while the preview and the document
                // it holds still exist. The text of the first page is copied out before the
                // preview is cancelled.
                page = GenerateReport(*preview.Document().report).pageText(0).join(' ');
                return int(mrCancel);
            });
        else
            dialogs.expect(DialogKind::Warning, {})
                .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                        "kapcsolatba a rendszergazdával!");
        // The method is called directly and not through the action, as a disabled action would
        // ignore a trigger. This shows that the method checks the right itself and warns the user.
        w.ActBizNyomtExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (enabled) {
            const QString title = supplierOrders ? "Megrendelés" : "Visszaigazolás";
            QVERIFY2(page.contains(title) && page.contains("KORTE"), qPrintable(page));
        }
    }

    // With "Számla" the per-product window lists the outgoing invoices' items of the products on a
    // page of their own, under the same state and date criteria; without it the page is gone.
    void perProductWindowListsInvoicesWithTheInvoiceBox_data() {
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<bool>("voided");
        QTest::addColumn<QDate>("issuedFrom");
        QTest::addColumn<QStringList>("listed");
        // An empty date means no lower limit. N2 is the voided invoice and N3 the only one issued
        // after March 10, so every data row leads to a different list.
        QTest::newRow("every invoice") << true << true << QDate() << QStringList{"N1", "N2", "N3"};
        QTest::newRow("voided ones left out") << true << false << QDate() << QStringList{"N1", "N3"};
        QTest::newRow("issued from March 10") << true << true << QDate(2026, 3, 10) << QStringList{"N3"};
        QTest::newRow("the box unticked") << false << true << QDate() << QStringList{};
    }
    void perProductWindowListsInvoicesWithTheInvoiceBox() {
        QFETCH(bool, invoices);
        QFETCH(bool, voided);
        QFETCH(QDate, issuedFrom);
        QFETCH(QStringList, listed);
        const struct {
            const char* number;
            const char* issued;
            int voided;
        } headers[] = {{"N1", "2026-03-02", 0}, {"N2", "2026-03-05", 1}, {"N3", "2026-03-12", 0}};
        for (const auto& h : headers) {
            fx->shop().insert("kimeno", {{"szamlaszam", h.number},
                                         {"kelt", h.issued},
                                         {"teljesites", h.issued},
                                         {"rontott", h.voided},
                                         {"egyedicim", "Vevő Kft.\r\nFő utca 1."}});
            fx->shop().ledger("S", alma, 2, 100, {{"bizonylatszam", h.number}});
        }
        // A supplier's receipt of the product is no invoice of it.
        fx->shop().ledger("B", alma, 5, 80, {{"bizonylatszam", "N1"}});
        fx->confirmation(1, "Vevő Kft.", {{alma, 2}});
        TTermekenkentRendelForm w;
        w.InitList();
        // The criteria are changed in place, without opening the filter. They take effect with
        // RunQuery(), which also decides whether the invoices page is shown.
        ProductOrderCriteria& c = w.Szures->Criteria;
        c.IncludeInvoices = invoices;
        c.IncludeVoided = voided;
        c.IssueDateFrom = issuedFrom;
        w.RunQuery();
        QCOMPARE(w.Lapok->isTabVisible(2), invoices);
        QCOMPARE(w.Lapok->tabText(2), QString("Számlák"));
        QStringList shown;
        SqlDataSet* q = w.TermekenkentSzamlaQuery;
        // With the invoice box unticked the query isn't opened at all, so the loop is skipped and
        // the expected list is empty.
        if (q->isActive())
            for (q->first(); !q->eof(); q->next())
                shown << q->fieldByName("AZONOSITO").displayText();
        QCOMPARE(shown, listed);
        // The confirmation was issued before March 10, so a lower date limit leaves it out as
        // well. This shows that the criteria common to the pages reach the confirmations and the
        // invoices alike.
        QCOMPARE(w.TermekenkentVisszaigQuery->recordCount(), issuedFrom.isValid() ? 0 : 1);
    }

    // The invoices page opens the current invoice in the invoice view through the invoice lists'
    // document actions, with the invoice's number and customer.
    void perProductInvoiceOpensInTheInvoiceView() {
        const int customer = fx->shop().customer("Vevő Kft.");
        fx->shop().insert("kimeno", {{"szamlaszam", "N7"}, {"kelt", "2026-03-02"}, {"ugyfelkod", customer}});
        fx->shop().ledger("S", alma, 1, 100, {{"bizonylatszam", "N7"}});
        // A handler that offers viewing only and keeps the row it was given. It takes the place of
        // the real invoice view, so the test sees exactly what would have been opened.
        struct Viewer : IDocumentKindHandler {
            DocumentRow seen;
            bool Offers(DocumentAction a) const override { return a == DocumentAction::View; }
            bool Run(DocumentAction, const DocumentRow& row, const DocumentActionContext&) override {
                seen = row;
                return true;
            }
        };
        // The test keeps its own share of the handler, so the recorded row can still be read
        // whatever happens to the registration.
        auto viewer = std::make_shared<Viewer>();
        DocumentActions().Register(DocumentKind::OutgoingInvoice, viewer);
        // The registry outlives the test. Taking the handler out on every way out of the function
        // keeps later tests from sending their invoices to it.
        const test::Finally viewing([] { DocumentActions().Unregister(DocumentKind::OutgoingInvoice); });
        Session().HasRight = [](const QString&) { return true; };
        TTermekenkentRendelForm w;
        w.InitList();
        w.RunQuery();
        // The view action works on the page in front, so the invoices page has to be chosen before
        // it is called.
        w.Lapok->setCurrentIndex(2);
        w.ActKivetitExecute();
        QCOMPARE(viewer->seen.number, QString("N7"));
        QCOMPARE(viewer->seen.customer, customer);
    }

    // The per-product filter's product browser: chosen by code the list shows that product's items
    // only, chosen by name both boxes are filled and the texts filter, and a key typed into the code
    // after a choice filters by the text again.
    void perProductFilterBrowsesTheProduct_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("typeAfter");
        QTest::addColumn<QStringList>("products");
        // Choosing by code fixes the product, so ALMABOR stays out. Choosing by name only fills in
        // the texts, and these match the beginning of Almabor too. In the third row a key typed
        // after a choice by code gives up the fixed product.
        QTest::newRow("by code") << "TermekKodCombo"
                                 << "arukod"
                                 << "ALMA" << false << QStringList{"Alma"};
        QTest::newRow("by name") << "TermekNevCombo"
                                 << "megnevezes"
                                 << "Alma" << false << QStringList{"Alma", "Almabor"};
        QTest::newRow("typed after the choice") << "TermekKodCombo"
                                                << "arukod"
                                                << "ALMA" << true << QStringList{"Alma", "Almabor"};
    }
    void perProductFilterBrowsesTheProduct() {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, chosen);
        QFETCH(bool, typeAfter);
        QFETCH(QStringList, products);
        const int bor = fx->stock().product("ALMABOR", "Almabor");
        fx->confirmation(1, "Vevő Kft.", {{alma, 2}});
        fx->confirmation(2, "Másik Kft.", {{bor, 1}});
        // The items carry their products' names, as the editor writes them.
        fx->db().exec("UPDATE konyv2 SET arumegnevezes = a3.megnevezes FROM konyv k JOIN aru3 a3 ON "
                      "a3.kod = k.arukod WHERE k.sorszam = konyv2.sorszam");
        TTermekenkentRendelForm w;
        w.InitList();
        ScriptedDialogs dialogs;
        QString code, name;
        dialogs.whenShown("TermekenkentRendelSzuresForm", [&](QDialog& d) {
            auto& f = static_cast<TTermekenkentRendelSzuresForm&>(d);
            // The box is looked up as a line edit under this name, although the name ends in
            // Combo, and its browse button is an action with the same name and Button added.
            f.findChild<QLineEdit*>(box)->findChild<QAction*>(box + "Button")->trigger();
            // Both texts are read before the key is pressed, so they show what the browser filled
            // in and are the same for all three data rows.
            code = f.TermekKodCombo->text();
            name = f.TermekNevCombo->text();
            if (typeAfter) {
                f.TermekKodCombo->setFocus();
                // Backspace turns ALMA into ALM. Both products begin with that, so the expected
                // two items can appear only if the text is used again instead of the chosen
                // product.
                QTest::keyClick(f.TermekKodCombo, Qt::Key_Backspace);
            }
            f.OkBtn->click();
        });
        ChooseInBrowser(dialogs, column, chosen);
        w.ActSzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(code, QString("ALMA"));
        QCOMPARE(name, QString("Alma"));
        QStringList listed;
        SqlDataSet* q = w.TermekenkentVisszaigQuery;
        for (q->first(); !q->eof(); q->next())
            listed << q->fieldValue("arumegnevezes").toString();
        // The test is about which products are listed and not about their order, so the names are
        // sorted before the comparison.
        listed.sort();
        QCOMPARE(listed, products);
    }

    // Alt+Down in the product boxes opens the browser as their buttons do: by code the chosen
    // product, by name its texts.
    void perProductFilterOpensTheBrowserWithAltDown() {
        fx->stock().product("ALMABOR", "Almabor");
        TTermekenkentRendelSzuresForm f;
        f.show();
        ScriptedDialogs dialogs;
        // The browser is modal and opens inside the key press, so its script has to be set before
        // the key is sent. The second choice needs a script of its own.
        ChooseInBrowser(dialogs, "megnevezes", "Almabor");
        f.TermekNevCombo->setFocus();
        QTest::keyClick(f.TermekNevCombo, Qt::Key_Down, Qt::AltModifier);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.TermekKodCombo->text(), QString("ALMABOR"));
        QCOMPARE(f.TermekNevCombo->text(), QString("Almabor"));
        ChooseInBrowser(dialogs, "arukod", "ALMA");
        QTest::keyClick(f.TermekKodCombo, Qt::Key_Down, Qt::AltModifier);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(f.TermekKodCombo->text(), QString("ALMA"));
        QCOMPARE(f.TermekNevCombo->text(), QString("Alma"));
        // StoreCriteria() carries the boxes over into Criteria. The last choice was made by code,
        // so the product's key is stored with it, and the earlier choice by name leaves no trace.
        f.StoreCriteria();
        QVERIFY(f.Criteria.ProductChosen);
        QCOMPARE(f.Criteria.ProductKod, alma);
    }

    // The period pick list of a date group (Alt+1 the issue date, Alt+2 the deadline) opens on the
    // month of the group's "from" date, today's month when it is empty, and fills the group's dates.
    void perProductFilterPeriodListFillsTheGroupsDates_data() {
        QTest::addColumn<bool>("deadline");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("opensOn");
        QTest::addColumn<QDate>("filledFrom");
        QTest::addColumn<QDate>("filledTo");
        static const char* const months[] = {"Január",     "Február", "Március",  "Április",
                                             "Május",      "Június",  "Július",   "Augusztus",
                                             "Szeptember", "Október", "November", "December"};
        const QDate today = QDate::currentDate();
        QTest::newRow("issue date, empty: a month of this year")
            << false << QDate() << 3 << QString::fromUtf8(months[today.month() - 1])
            << QDate(today.year(), 3, 1) << QDate(today.year(), 3, 31);
        // The position in the list is what selects the period: 3 is March, 14 is the second
        // quarter and 19 the whole year, while 0 clears both dates. A new entry put in between
        // would shift these numbers.
        QTest::newRow("deadline: a quarter of its year")
            << true << QDate(2024, 3, 15) << 14 << "Március" << QDate(2024, 4, 1) << QDate(2024, 6, 30);
        QTest::newRow("issue date: the whole year")
            << false << QDate(2024, 11, 2) << 19 << "November" << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("deadline: the empty entry clears")
            << true << QDate(2024, 3, 15) << 0 << "Március" << QDate() << QDate();
    }
    void perProductFilterPeriodListFillsTheGroupsDates() {
        QFETCH(bool, deadline);
        QFETCH(QDate, from);
        QFETCH(int, entry);
        QFETCH(QString, opensOn);
        QFETCH(QDate, filledFrom);
        QFETCH(QDate, filledTo);
        TTermekenkentRendelSzuresForm f;
        f.show();
        QToolButton* button = deadline ? f.SzallitasIdoszakBtn : f.KeltIdoszakBtn;
        QDateEdit* fromEdit = deadline ? f.SzallitastolPicker : f.KeltetolPicker;
        QDateEdit* toEdit = deadline ? f.SzallitasigPicker : f.KelteigPicker;
        QCOMPARE(button->shortcut(), QKeySequence(deadline ? "Alt+2" : "Alt+1"));
        // A QDateEdit holds a date at all times and has no empty state of its own. The helpers are
        // used for writing and reading so that an empty date can be set here and compared below.
        SetStockDate(fromEdit, from);
        QMenu* list = button->menu();
        // popup() shows the list and returns at once, where exec() would wait for a choice.
        // Opening the list is also the moment at which the month of the from date becomes the
        // active entry.
        list->popup(button->mapToGlobal(QPoint(0, button->height())));
        QVERIFY(list->activeAction());
        QCOMPARE(list->activeAction()->text(), opensOn);
        list->actions().at(entry)->trigger();
        // Triggering an entry from code doesn't close the list as a click would, so it is hidden
        // by hand.
        list->hide();
        QCOMPARE(StockDateOf(fromEdit), filledFrom);
        QCOMPARE(StockDateOf(toEdit), filledTo);
    }

    // "Visszaigazolás" and "Számla" cannot both be unticked; the invoice box is kept on OK.
    void perProductFilterKeepsOneKindTicked() {
        TTermekenkentRendelForm w;
        w.InitList();
        ScriptedDialogs dialogs;
        dialogs.whenShown("TermekenkentRendelSzuresForm", [](QDialog& d) {
            auto& f = static_cast<TTermekenkentRendelSzuresForm&>(d);
            QCOMPARE(f.SzamlaCB->text(), QString("Számla"));
            // The invoice box is unticked first, which leaves the confirmations as the last kind.
            // The click on them is then refused, and the box has to be ticked still when OK stores
            // the criteria.
            f.SzamlaCB->click();
            f.VisszaigCB->click();
            QVERIFY(f.VisszaigCB->isChecked());
            f.OkBtn->click();
        });
        w.ActSzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!w.Szures->Criteria.IncludeInvoices);
        QVERIFY(w.Szures->Criteria.IncludeConfirmations);
    }

    // OK in the per-product filter leaves the supplier orders out; "Normál" and "Rontott" cannot both
    // be unticked.
    void perProductFilter() {
        TTermekenkentRendelForm w;
        w.InitList();
        // This is the state before the filter has been used: supplier orders are included. The
        // same flag is false after OK, although the handler doesn't touch a box for it.
        QVERIFY(w.Szures->Criteria.IncludeSupplierOrders);
        ScriptedDialogs dialogs;
        dialogs.whenShown("TermekenkentRendelSzuresForm", [](QDialog& d) {
            auto& f = static_cast<TTermekenkentRendelSzuresForm&>(d);
            // The first click unticks the normal orders. The second would untick the voided ones
            // as well and leave no state at all, so it has no effect, and the criteria end up with
            // voided orders only.
            f.cbxNormal->click();
            f.cbxRontott->click();
            f.OkBtn->click();
        });
        w.ActSzuresExecute();
        QVERIFY(!w.Szures->Criteria.IncludeSupplierOrders);
        QVERIFY(!w.Szures->Criteria.IncludeNormal);
        QVERIFY(w.Szures->Criteria.IncludeVoided);
        QCOMPARE(w.windowTitle(), QString("Termékenkénti megrendelések és visszaigazolások (Szűrt lista)"));
    }

    // Each right of the list governs its own actions in its own mode: with one right taken away only
    // the actions under it are disabled on a live order, every other stays enabled.
    void eachActionFollowsItsOwnRight_data() {
        QTest::addColumn<bool>("supplierOrders");
        QTest::addColumn<QString>("denied");
        // No right has an empty name, so an empty entry denies nothing and the row expects every
        // action to be enabled. It is the control for the rows below, which take away one right at
        // a time.
        QTest::newRow("confirmations, every right") << false << "";
        for (const char* right :
             {"VISSZAIGAZOLAS_KIVETIT", "VISSZAIGAZOLAS_LISTANYOMTATAS", "VISSZAIGAZOLAS_RONTAS",
              "VISSZAIGAZOLAS_KIALLITAS", "VISSZAIGAZOLAS_NYOMTATAS", "SZAMLA_KIALLITAS",
              "VISSZAIGAZOLAS_SZAMLA_KIALLITAS", "SZALLITO_KIALLITAS", "VISSZAIGAZOLAS_MEGRENDELES",
              "VISSZAIGAZOLAS_LISTAS_MEGRENDELES"})
            QTest::addRow("confirmations, %s", right) << false << QString::fromLatin1(right);
        QTest::newRow("supplier orders, every right") << true << "";
        for (const char* right : {"MEGRENDELES_KIVETIT", "MEGRENDELES_LISTANYOMTATAS", "MEGRENDELES_RONTAS",
                                  "MEGRENDELES_KIALLITAS", "MEGRENDELES_NYOMTATAS", "MEGRENDELES_AKTIVALAS",
                                  "MEGRENDELES_BEVETELEZES", "MEGRENDELES_BEJOVOSZAMLA_KIALLITAS"})
            QTest::addRow("supplier orders, %s", right) << true << QString::fromLatin1(right);
    }
    void eachActionFollowsItsOwnRight() {
        QFETCH(bool, supplierOrders);
        QFETCH(QString, denied);
        if (supplierOrders)
            fx->supplierOrder(7, "Szállító Bt.", {{alma, 2}});
        else
            fx->confirmation(7, "Vevő Kft.", {{alma, 2}});
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const auto rights = qScopeGuard([] { Session().HasRight = nullptr; });
        // Handlers that do nothing are installed for the list printer and the delivery note
        // window, so both are present while the state of the actions is worked out. They are
        // removed again when the function ends.
        SetListPrinter([](const ListPrintRequest&) {});
        SetDeliveryNoteFromOrdersWindow([](const DeliveryNoteFromOrdersRequest&) {});
        const auto installed = qScopeGuard([] {
            SetListPrinter({});
            SetDeliveryNoteFromOrdersWindow({});
        });
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(supplierOrders);
        w.InitList();
        w.RunQuery();
        // The actions on a single order need a current row. This check makes sure there is one, so
        // a disabled action below can only come from the denied right.
        QCOMPARE(w.MEgrendelesLekerd->recordCount(), 1);
        const QString c = supplierOrders ? "MEGRENDELES_" : "VISSZAIGAZOLAS_";
        // One right may govern several actions, so the pairs repeat some names. A new action has
        // to be added here with its right, as the loop below checks only what is listed.
        QList<std::pair<QString, QAction*>> actions{{c + "KIVETIT", w.ActKivetit},
                                                    {c + "LISTANYOMTATAS", w.ActListNyomt},
                                                    {c + "LISTANYOMTATAS", w.ActTermekEtikett},
                                                    {c + "RONTAS", w.ActRont},
                                                    {c + "KIALLITAS", w.ActModositas},
                                                    {c + "KIALLITAS", w.ActMasolas},
                                                    {c + "NYOMTATAS", w.ActNyomt}};
        if (supplierOrders)
            actions += {{"MEGRENDELES_AKTIVALAS", w.ActAktivalas},
                        {"MEGRENDELES_BEVETELEZES", w.ActBizonylat},
                        {"MEGRENDELES_BEVETELEZES", w.ActListabolBizonylat},
                        {"MEGRENDELES_BEJOVOSZAMLA_KIALLITAS", w.ActBejovoszamla},
                        {"MEGRENDELES_BEJOVOSZAMLA_KIALLITAS", w.ActListabolBejovoSzamla}};
        else
            actions += {{"SZAMLA_KIALLITAS", w.actEdiimport},
                        {"SZAMLA_KIALLITAS", w.actEdiKotegelt},
                        {"VISSZAIGAZOLAS_SZAMLA_KIALLITAS", w.ActSzamlazas},
                        {"VISSZAIGAZOLAS_SZAMLA_KIALLITAS", w.ActListabolSzamla},
                        {"SZALLITO_KIALLITAS", w.ActSzallitozas},
                        {"SZALLITO_KIALLITAS", w.ActkotegeltSzallito},
                        {"VISSZAIGAZOLAS_MEGRENDELES", w.ActVisszaigbolMEgrendeles},
                        {"VISSZAIGAZOLAS_LISTAS_MEGRENDELES", w.ActListabolMegrendeles}};
        for (const auto& [right, action] : actions)
            QVERIFY2(action->isEnabled() == (right != denied),
                     qPrintable(QStringLiteral("%1 (%2)").arg(action->text(), right)));
    }

    // A voiding or an activation started without its right (a shortcut, a stale menu) says so in
    // the user's sentence and leaves the order as it was.
    void aStateChangeWithoutItsRightIsRefused_data() {
        QTest::addColumn<QString>("denied");
        QTest::newRow("voiding") << "MEGRENDELES_RONTAS";
        QTest::newRow("activation") << "MEGRENDELES_AKTIVALAS";
    }
    void aStateChangeWithoutItsRightIsRefused() {
        QFETCH(QString, denied);
        fx->supplierOrder(7, "Szállító Bt.", {{alma, 2}});
        Session().HasRight = [denied](const QString& right) { return right != denied; };
        const auto rights = qScopeGuard([] { Session().HasRight = nullptr; });
        TMegrendeleslekerdform w;
        w.SetSupplierOrderMode(true);
        w.InitList();
        w.RunQuery();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        // The methods are called directly because a disabled action ignores a trigger. The refusal
        // therefore has to come from the methods themselves, before any question is asked: the
        // only dialog expected is the warning.
        if (denied == "MEGRENDELES_RONTAS")
            w.ActRontExecute();
        else
            w.ActAktivalasExecute(w.ActAktivalas);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The columns are read from the database and not from the list, so a change that was
        // written but not yet shown would be noticed too. Both are checked for each data row.
        QCOMPARE(fx->value("SELECT rontott FROM szmegrendeles WHERE kod = 7").toInt(), 0);
        QVERIFY(fx->value("SELECT aktivalas FROM szmegrendeles WHERE kod = 7").isNull());
    }
};

// The test class is declared in this source file and not in a header, so the code that moc makes
// for its slots has to be included here, after the class.
CV_TEST_MAIN(TestOrderList)
#include "test_orderlist.moc"
