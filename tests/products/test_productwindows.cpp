// SPDX-License-Identifier: LicenseRef-Corvantis
// The product list and the windows it opens, worked as a user works them: the caption with the
// count and the filtered mark, the filter's saved criteria per caller, the component kept by its id,
// the price-list columns, deletion and the recycle bin, repricing, the production simulation and the
// price list.
#include "ProductsFixture.h"
#include "common/DataSource.h"

#include "common/DataGrid.h"
#include "common/IListTabHost.h"
#include "common/ListPrintRequest.h"
#include "common/NotificationHub.h"
#include "common/RibbonHelpers.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/Registry.h"
#include "products/ProductWidgets.h"
#include "products/codelists/TTorzsForm.h"
#include "products/list/ListColumns.h"
#include "products/list/TArlistaNyomtForm.h"
#include "products/list/TAruForm.h"
#include "products/list/TAruParkoloForm.h"
#include "products/list/TAruSzuresForm.h"
#include "products/list/TArugyartasszimForm.h"
#include "products/list/TAtarazForm.h"
#include "shell/TabHost.h"
#include "support/GridFooterChecks.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace cv;
using cv::test::ShippedLayoutProblems;
using namespace cv::products;
using cv::test::ScriptedDialogs;

// Works the product list and its windows against one fixture database and compares exact captions,
// codes, columns and counts. init clears the products before every slot and every data row, so a
// slot records what it needs itself. Modal windows are driven by ScriptedDialogs handlers
// registered before the call that opens them, and CV_VERIFY_DIALOGS_DONE afterwards confirms that
// they ran. The layout store, list printer, help handler and tab host are set for the whole
// process, so the slots that set them take them back with scope guards.
class TestProductWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    // Gives the codes in the order of the list, so a comparison covers the sorting as well as the
    // content. Rows are read by number, which leaves the current row alone for the checks that
    // follow.
    QStringList listedCodes(TAruForm& list) {
        QStringList codes;
        DataSet& ds = *list.AruLekQuery;
        for (int i = 0; i < ds.recordCount(); ++i)
            codes << ds.valueAt(i, *ds.findField("Arukod")).toString();
        return codes;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ProductsFixture>();
        // Both settings ask for two decimals; the expected texts below, such as 3,00 for the
        // buildable quantity and 90,00 Ft for a price, are written to match. They are stored once,
        // before any list is opened.
        fx->setting("Mennyisegnel tizedesek", "2");
        fx->setting("Egysegarnal tizedesek", "2");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->clearProducts(); }

    void theListOpensWithItsCaptionAndFilters() {
        fx->product("A1", "Alma", {{"mennyiseg", 3.0}, {"netto1", 10.0}});
        fx->product("B1", "Barack", {{"mennyiseg", 0.0}, {"netto1", 20.0}});
        fx->insert("arlista", {{"kod", 4}, {"nev", "Nagyker"}, {"valutakod", 1}});
        // Ties A1 to price list 4 and leaves B1 without a price there. That difference is what
        // makes the filtered list below hold one product.
        fx->insert("aruarlista", {{"arukod", fx->scalar("SELECT kod FROM aru1 WHERE arukod = 'A1'")},
                                  {"arlistakod", 4},
                                  {"egysegar", 8.0}});
        TAruForm list;
        list.InitList();
        // The unfiltered caption ends in a space, after which the filtered mark is put; the space
        // is part of the expected text.
        QCOMPARE(list.windowTitle(), QStringLiteral("Termékek - 2 termék listázva "));
        QCOMPARE(fx->events, QStringList{"16003||"});
        // There is no filter yet, so the action that goes back to the full list has nothing to do.
        // It is checked again as enabled once the filter is on.
        QVERIFY(!list.ActTeljesLista->isEnabled());
        // The prints and stock movements wait for their windows and say which.
        QVERIFY(!list.ActListaNyomtatas->isEnabled());
        QCOMPARE(
            list.ActBevet->toolTip(),
            QStringLiteral(
                "Ez a funkció nem érhető el: a(z) Tkeszletkonyvelesform ablak nem része ennek a kiadásnak."));

        ScriptedDialogs dialogs;
        // The handler runs inside SzuresExecute, when the dialog is up. Clicking OK both accepts
        // the criteria and lets that call return.
        dialogs.whenShown("AruSzuresForm", [](QDialog& d) {
            auto& filter = static_cast<TAruSzuresForm&>(d);
            QCOMPARE(filter.windowTitle(), QStringLiteral("Termékek lekérdezése - szűrés"));
            filter.ArlistaCombo->setCurrentIndex(filter.ArlistaCombo->findText("Nagyker"));
            filter.OKBtn->click();
        });
        list.SzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(list.windowTitle(), QStringLiteral("Termékek - 1 termék listázva (Szűrt lista)"));
        QVERIFY(list.ActTeljesLista->isEnabled());
        const QList<GridColumn> columns = list.dbgAru->columns();
        // Choosing a price list adds its two columns at the end of the grid: the price in
        // arlistaar, then the gross price titled with the name of the price list.
        QCOMPARE(columns.last().title, QStringLiteral("Nagyker bruttó"));
        QCOMPARE(columns[columns.size() - 2].fieldName, QStringLiteral("arlistaar"));

        list.ShowFullList();
        QCOMPARE(listedCodes(list), (QStringList{"A1", "B1"}));
        list.SetSortOrder("Mennyiseg");
        QCOMPARE(listedCodes(list), (QStringList{"A1", "B1"}));
        list.FormClose();
    }

    // A product the editor saved from another window (the main window, a document) shows in the
    // open list at once, the list standing on it.
    void aProductSavedElsewhereShowsInTheOpenList() {
        fx->product("A1", "Alma");
        TAruForm list;
        list.InitList();
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Termékek - 1 termék listázva "));
        // The row goes into the database without the list taking part. The list still holds one
        // product here and learns of the second from the notification alone.
        const int created = fx->product("C1", "Cseresznye");
        // The checks follow with no turn of the event loop, so the list has to reread its rows and
        // move to the new product before publish returns.
        Notifications().publish(note::ProductCreated{created, false, false, 0});
        QCOMPARE(listedCodes(list), (QStringList{"A1", "C1"}));
        QCOMPARE(list.AruLekQuery->fieldValue("Arukod").toString(), QStringLiteral("C1"));
        list.FormClose();
    }

    // The stock rows of the current product keep their titles when the next product's rows are read.
    void theStockRowsKeepTheirTitlesFromProductToProduct() {
        const int apple = fx->product("A1", "Alma");
        const int pear = fx->product("B1", "Barack");
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", apple}, {"mennyiseg", 3.0}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", pear}, {"mennyiseg", 5.0}});
        TAruForm list;
        list.InitList();
        list.show();
        list.RakkeszG->setChecked(true);
        const QStringList titles{
            "Raktárkód",      "Raktár",           "Mennyiség",         "Mennyiségi egység",
            "Cikkszám",       "Termékkód",        "Megnevezés",        "Foglalt készlet",
            "Szabad készlet", "Beérkező készlet", "Megrendelt készlet"};
        // Each locate moves the list to another product and has the stock rows read again. Going
        // back to the first product also covers a second read of rows already seen.
        for (int product : {apple, pear, apple}) {
            QVERIFY(list.AruLekQuery->locate("Kod", {product}));
            QStringList shown;
            for (const GridColumn& c : list.dbgRakkesz->columns())
                shown << c.title;
            QCOMPARE(shown, titles);
        }
        list.FormClose();
    }

    // The current product's whole stock stands in the stock grid's footer under the quantities.
    void theStockTotalStandsUnderTheQuantities() {
        const int apple = fx->product("A1", "Alma", {{"mennyiseg", 3.0}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", apple}, {"mennyiseg", 3.0}});
        TAruForm list;
        list.InitList();
        list.resize(1200, 700);
        list.show();
        // The placement check below compares positions on the screen, so the window has to be
        // exposed and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.RakkeszG->setChecked(true);
        QVERIFY(list.AruLekQuery->locate("Kod", {apple}));
        // The total may arrive with a later event, so both checks are repeated until they hold or
        // time out. FooterCellPlacement describes what is out of place, and an empty text means
        // the label stands under its column.
        QTRY_VERIFY(list.lblRakkeszOsszesen->text().startsWith(QLatin1Char('3')));
        QTRY_COMPARE(test::FooterCellPlacement(list.dbgRakkesz, list.lblRakkeszOsszesen, "Mennyiség"),
                     QString());
        list.FormClose();
    }

    // The stock rows name the product they belong to: its unit, article number, code and name.
    void theStockRowsNameTheirProduct() {
        const int apple = fx->product("A1", "Alma", {{"mee", "kg"}});
        // The article number is written straight into aru3. The stock row added next has just a
        // warehouse, a product and a quantity, so the four values read below have to come from the
        // product.
        fx->db().exec("UPDATE aru3 SET cikkszam = 'CS-1' WHERE kod = ?", {apple});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", apple}, {"mennyiseg", 3.0}});
        TAruForm list;
        list.InitList();
        list.show();
        list.RakkeszG->setChecked(true);
        QStringList shown;
        for (const char* field : {"Mee", "Cikkszam", "Termekkod", "Termekneve"})
            shown << list.qryRakkesz->fieldValue(QString::fromLatin1(field)).toString();
        QCOMPARE(shown, (QStringList{"kg", "CS-1", "A1", "Alma"}));
        list.FormClose();
    }

    // The list opens its stock detail as it was left: shown or not, the list grid's height, the
    // stock grid's columns in their order; the line the upgrade presets opens it shown. Without the
    // right to see the stock it stays off.
    void theStockDetailOpensAsItWasLeft_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("titles");
        const QStringList preset{"Raktárkód",          "Raktár",          "Mennyiség",
                                 "Mennyiségi egység",  "Cikkszám",        "Termékkód",
                                 "Megnevezés",         "Foglalt készlet", "Szabad készlet",
                                 "Megrendelt készlet", "Beérkező készlet"};
        // Five numbers come first, then pairs of a field name and a number. This line and the one
        // of the last data row differ in their fifth number: 1 where the detail opens shown, 0
        // where it is switched off. Twelve fields are named and eleven titles expected, since
        // ARUKOD gets no column of its own.
        const QString presetLine =
            "112 98 585 256 1 ARUKOD 8 RAKKOD 8 RaktarSzoveg 30 MENNYISEG 14 Mee 5 "
            "Cikkszam 14 Termekkod 14 Termekneve 32 FOGLALTKESZLET 10 SZABADKESZLET 10 "
            "MEGRENDELTKESZLET 10 BEERKEZOKESZLET 10";
        QTest::newRow("the upgrade's line") << presetLine << true << true << preset;
        // Uses the same stored line as the row before. The missing right hides the detail, but the
        // columns are still arranged as stored.
        QTest::newRow("without the right") << presetLine << false << false << preset;
        // A line of a user who moved the warehouse name first: the columns it does not name follow.
        QStringList moved{"Raktár",         "Mennyiség",        "Raktárkód",         "Mennyiségi egység",
                          "Cikkszám",       "Termékkód",        "Megnevezés",        "Foglalt készlet",
                          "Szabad készlet", "Beérkező készlet", "Megrendelt készlet"};
        // The line names two fields, the warehouse name and the quantity. They lead, and the other
        // nine columns follow in the order in which the program lists them by itself.
        QTest::newRow("switched off")
            << "10 10 600 300 0 RaktarSzoveg 20 MENNYISEG 12" << true << false << moved;
    }
    void theStockDetailOpensAsItWasLeft() {
        QFETCH(QString, stored);
        QFETCH(bool, right);
        QFETCH(bool, shown);
        QFETCH(QStringList, titles);
        const int apple = fx->product("A1", "Alma");
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", apple}, {"mennyiseg", 3.0}});
        // The store has a name of its own, so the test's value lies under a separate key. The line
        // is written to the registry before Load, which otherwise would not find it.
        TAblakParamRoutines store(QStringLiteral("cvTermekRaktarTeszt"));
        Registry::write(Hive::CurrentUser, store.KeyPath(), QStringLiteral("ÁruRakkesz"), stored);
        store.Load();
        SetAblakParamRoutines(&store);
        if (!right)
            fx->denied.insert("RAKTARKESZLET_BELEPES");
        // Declared after the store and before the list. The list is therefore gone when the guard
        // unhooks the store, and the store still exists for its key path. Removing the value lets
        // the next data row start from its own line.
        const auto restore = qScopeGuard([this, &store] {
            SetAblakParamRoutines(nullptr);
            fx->denied.clear();
            Registry::removeValue(Hive::CurrentUser, store.KeyPath(), QStringLiteral("ÁruRakkesz"));
        });
        TAruForm list;
        // The window gets its size before InitList, so a stored height is applied to a list that
        // has room for it.
        list.resize(900, 700);
        list.InitList();
        list.show();
        QCOMPARE(list.RakkeszG->isChecked(), shown);
        QCOMPARE(list.dbgRakkesz->isVisible(), shown);
        QStringList shownTitles;
        for (const GridColumn& c : list.dbgRakkesz->columns())
            shownTitles << c.title;
        // The columns are compared also where the detail is hidden, because their order has to be
        // right when the user switches it on.
        QCOMPARE(shownTitles, titles);
        list.FormClose();
    }

    // Closing the list keeps the stock detail's state, the list grid's height and the stock grid's
    // columns for the next opening.
    void closingTheListKeepsTheStockDetail() {
        const int apple = fx->product("A1", "Alma");
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", apple}, {"mennyiseg", 3.0}});
        TAblakParamRoutines store(QStringLiteral("cvTermekRaktarZaras"));
        SetAblakParamRoutines(&store);
        const auto restore = qScopeGuard([] { SetAblakParamRoutines(nullptr); });
        int listHeight = 0;
        {
            TAruForm list;
            list.resize(900, 700);
            list.InitList();
            list.show();
            QVERIFY(!list.RakkeszG->isChecked());
            list.RakkeszG->setChecked(true);
            list.Splitter1->setSizes({400, 200});
            // The splitter fits the requested 400 and 200 to the room it has, so the height is
            // read back here and the later list is compared with what was really set.
            listHeight = list.Splitter1->sizes()[0];
            QList<GridColumn> columns = list.dbgRakkesz->columns();
            // The quantity is the third column by default, index 2; at the front it shows at a
            // glance whether the order was kept.
            columns.move(2, 0); // the quantity first
            list.dbgRakkesz->setColumns(columns);
            list.FormClose();
        }
        TAruForm next;
        // Has to be the same size as the first list, otherwise the splitter could not give the
        // same height.
        next.resize(900, 700);
        next.InitList();
        next.show();
        QVERIFY(next.RakkeszG->isChecked());
        QCOMPARE(next.dbgRakkesz->columns().first().title, QStringLiteral("Mennyiség"));
        QCOMPARE(next.Splitter1->sizes()[0], listHeight);
        // The opposite direction: a detail switched off has to be stored too, and not just one
        // switched on. The third list checks it.
        next.RakkeszG->setChecked(false);
        next.FormClose();
        TAruForm third;
        third.InitList();
        QVERIFY(!third.RakkeszG->isChecked());
        third.FormClose();
    }

    void anEmptyListDisablesItsRowActions() {
        // No product is recorded after init, so there is no current row; the actions that work on
        // one, and the search, have to be off.
        TAruForm list;
        list.InitList();
        QCOMPARE(list.windowTitle(), QStringLiteral("Termékek - 0 termék listázva "));
        QVERIFY(!list.ActAdatok->isEnabled());
        QVERIFY(!list.Ugyfelszerk->isEnabled());
        QVERIFY(!list.Kereses->isEnabled());
        list.FormClose();
    }

    // F1 in the filter opens the page of the list that shows it: the product pairs and the price
    // list have their own, every other caller the page it set.
    void theFilterHelpsWithItsCallersPage_data() {
        // The set column is the page the caller asks for, and page is the one that has to open.
        // They differ for the price list and the product pairs, where the filter's own choice
        // overrides the caller's.
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("page");
        QTest::newRow("product list") << "Arulista"
                                      << "lapok_aruszurese.htm"
                                      << "lapok_aruszurese.htm";
        QTest::newRow("stock by warehouse") << "Raktarkeszletform"
                                            << "lapok_raktarkeszletlekerdezese.htm"
                                            << "lapok_raktarkeszletlekerdezese.htm";
        QTest::newRow("price list") << "ArlistaNyomt"
                                    << "lapok_aruszurese.htm"
                                    << "lapok_arlista_nyomtatas.htm";
        QTest::newRow("product pairs") << "TermekPar"
                                       << "lapok_aruszurese.htm"
                                       << "lapok_szerzodeslekerdezes.htm";
    }
    void theFilterHelpsWithItsCallersPage() {
        QFETCH(QString, caller);
        QFETCH(QString, set);
        QFETCH(QString, page);
        QStringList opened;
        // The handler writes into a local list, so the guard declared after that list removes the
        // handler before the list is destroyed.
        SetHelpPageHandler([&](const QString& p) { opened << p; });
        const auto forget = qScopeGuard([] { SetHelpPageHandler({}); });
        TAruSzuresForm filter;
        filter.CallerId = caller;
        filter.HelpPage = set;
        filter.Configure(true, false, false, true, true);
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzuresForm", [&](QDialog&) {
            // The key goes to an edit inside the dialog, so the test also covers F1 finding its
            // way from a field to the window's help.
            QTest::keyClick(filter.ArukodEdit, Qt::Key_F1);
            filter.CancelBtn->click();
        });
        filter.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Compares the whole list, so a second page opened by the same key press would fail as
        // well.
        QCOMPARE(opened, QStringList{page});
    }

    void theFilterKeepsCriteriaPerCaller() {
        // One filter object serves all runs below. Just CallerId changes between them, so what
        // each run finds in the edit shows under which caller the criteria were stored.
        TAruSzuresForm filter;
        filter.CallerId = "Keszletertek";
        filter.Configure(false, true, false, true, true);
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzuresForm", [&](QDialog&) {
            // The checks stand inside the handler because isVisible gives false for a child as
            // long as its window is not shown.
            QCOMPARE(filter.windowTitle(), QStringLiteral("Készletérték számítás lekérdezése - szűrés"));
            QVERIFY(!filter.SzolgaltatasCb->isVisible());
            QVERIFY(filter.GroupBoxRaktar->isVisible());
            filter.ArukodEdit->setText("K-");
            filter.OKBtn->click();
        });
        // OK stores K- under Keszletertek. The run after this one enters M- under Minkeszlet and
        // cancels, and the last run has to find that edit empty again.
        QCOMPARE(filter.Run(), int(mrOk));
        // Another caller does not see it; Cancel stores nothing.
        filter.CallerId = "Minkeszlet";
        dialogs.whenShown("AruSzuresForm", [&](QDialog&) {
            QCOMPARE(filter.windowTitle(), QStringLiteral("Minimális mennyiség lekérdezése - szűrés"));
            QCOMPARE(filter.ArukodEdit->text(), QString());
            filter.ArukodEdit->setText("M-");
            filter.CancelBtn->click();
        });
        QCOMPARE(filter.Run(), int(mrCancel));
        filter.CallerId = "keszletertek"; // the caption ignores case, the records do not
        QCOMPARE(TAruSzuresForm::CaptionFor(filter.CallerId),
                 QStringLiteral("Készletérték számítás lekérdezése - szűrés"));
        filter.CallerId = "Keszletertek";
        dialogs.whenShown("AruSzuresForm", [&](QDialog&) {
            QCOMPARE(filter.ArukodEdit->text(), QStringLiteral("K-"));
            filter.TeljesBtn->click();
        });
        // The button for the full list ends the dialog with a result of its own, so a caller can
        // tell it from OK and Cancel.
        QCOMPARE(filter.Run(), int(TAruSzuresForm::mrTeljesLista));
        filter.CallerId = "Minkeszlet";
        dialogs.whenShown("AruSzuresForm", [&](QDialog&) {
            QCOMPARE(filter.ArukodEdit->text(), QString());
            filter.CancelBtn->click();
        });
        filter.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A caller added to the filter changes this number.
        QCOMPARE(TAruSzuresForm::CallerIds().size(), 7);
    }

    void theComponentIsKeptByItsId() {
        // Both products have the same name, so the name shown in the edit cannot tell which one
        // was chosen. The second is picked so that a lookup by name, which could stop at the
        // first, would be noticed.
        fx->product("E1", "Egyforma");
        const int second = fx->product("E2", "Egyforma");
        TAruSzuresForm filter;
        filter.CallerId = "Arulista";
        filter.Configure(true, false, false, true, true);
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzuresForm", [&](QDialog&) {
            // Registered from inside the running handler, just before the click that opens the
            // browser over the filter. Here the handler confirms the browser itself and returns
            // the matching result.
            dialogs.onWindow("TallozForm", [second](QDialog& d) {
                auto& browser = static_cast<TTallozForm&>(d);
                browser.BrowseDataSet()->locate("kod", {second});
                browser.RendbenBtnClick();
                return int(mrOk);
            });
            filter.OsszetevoBtn->click();
            QCOMPARE(filter.OsszetevoEdit->text(), QStringLiteral("Egyforma"));
            // Choosing a component ticks the finished products box without a click on it.
            QVERIFY(filter.CBKesztermek->isChecked());
            // A typed price list that names none is not taken.
            filter.ArlistaCombo->setEditText("Nincs ilyen");
            filter.OKBtn->click();
        });
        filter.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The filter keeps the id as text, so the number is converted before the comparison.
        QCOMPARE(filter.SzuroAdatok.OsszetevoKod, QString::number(second));
        QCOMPARE(filter.SzuroAdatok.ArlistaKod, QString());
    }

    void aUsedProductGoesToTheBinAndComesBack() {
        const int id = fx->product("L1", "Lomtáras", {{"mennyiseg", 0.0}});
        // The ledger entry makes the product a used one, and its deletion then moves it to the
        // bin, where it is found below. L2 is there so that the list is not empty afterwards.
        fx->ledger("S", id, 0, 10);
        fx->product("L2", "Marad");
        TAruForm list;
        list.InitList();
        QVERIFY(list.AruLekQuery->locate("Kod", {id}));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        list.Ugyfelszer();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(listedCodes(list), QStringList{"L2"});
        QCOMPARE(list.windowTitle(), QStringLiteral("Termékek - 1 termék listázva "));

        dialogs.whenShown("AruParkoloForm", [&](QDialog& d) {
            auto& bin = static_cast<TAruParkoloForm&>(d);
            QCOMPARE(bin.windowTitle(), QStringLiteral("Termék lomtár - 1 termék listázva"));
            bin.ActHelyreallit->trigger();
            // Restoring has to take the row out of the bin and count again while the window is
            // still open.
            QCOMPARE(bin.windowTitle(), QStringLiteral("Termék lomtár - 0 termék listázva"));
            bin.done(mrCancel);
        });
        list.LomtarExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The bin was closed with Cancel, yet the list shows the restored product: it is read
        // again after the window closes whatever the result. The next check adds that the list
        // stands on that product.
        QCOMPARE(listedCodes(list), (QStringList{"L1", "L2"}));
        QCOMPARE(list.CurrentRowProduct(), id);
        // Skips the event from opening the list. The two that remain belong to the move into the
        // bin and to the restoring, in this order, each with the product's code.
        QCOMPARE(fx->events.mid(1), (QStringList{"12030|L1|", "12046|L1|"}));
        list.FormClose();
    }

    void repricingNeedsAMarkAndRepricesTheList() {
        fx->product("R1", "Olló", {{"netto1", 1000.0}});
        // Whole unit prices for this test; the new price, 1100, is a whole number in any case.
        Session().UnitPriceDecimals = 0;
        TAruForm list;
        list.InitList();
        ScriptedDialogs dialogs;
        dialogs.whenShown("AtarazForm", [&](QDialog& d) {
            auto& form = static_cast<TAtarazForm&>(d);
            // The button depends on a marked price level alone; entering a percentage without a
            // mark does not enable it.
            QVERIFY(!form.Button1->isEnabled());
            form.ceSZ[0]->setValue(10.0);
            form.ceERTEK[0]->setValue(5.0);
            // Setting a value from code does not count as leaving the field, so leave is called to
            // run the rule. The amount of 5 has to become 0, as the percentage of 10 takes its
            // place.
            form.ceSZ[0]->leave(); // a percentage above zero clears the amount
            QCOMPARE(form.ceERTEK[0]->number(), 0.0);
            form.CheckBox[0]->setChecked(true);
            QVERIFY(form.Button1->isEnabled());
            // Has to be registered before the click, since the question opens over the dialog
            // while the click is still being handled.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
            form.Button1->click();
        });
        list.AtarazasExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Biztosan le akarja futtatni az átárazást ?"));
        // 1000 raised by 10 percent is 1100. The next check reads the same price from the list,
        // which shows that it was queried again after the repricing.
        QCOMPARE(fx->scalar("SELECT netto1 FROM aru2").toDouble(), 1100.0);
        QCOMPARE(list.AruLekQuery->fieldValue("Netto1").toDouble(), 1100.0);
        list.FormClose();
    }

    void theSimulationShowsTheBuildableQuantity() {
        const int product = fx->product("P", "Asztal", {{"autogyart", 1}});
        const int a = fx->product("A", "Lap");
        const int b = fx->product("B", "Láb");
        // One table takes two of A and one of B. With 7 of A there is enough for three tables, as
        // 7 / 2 is cut to 3, and with 5 of B for five. The smaller number counts, so the result is
        // 3,00.
        fx->insert("alkatreszek", {{"kesztermekkod", product}, {"alkatreszkod", a}, {"mennyiseg", 2.0}});
        fx->insert("alkatreszek", {{"kesztermekkod", product}, {"alkatreszkod", b}, {"mennyiseg", 1.0}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", a}, {"mennyiseg", 7.0}});
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", b}, {"mennyiseg", 5.0}});
        TArugyartasszimForm form;
        form.ProductId = product;
        form.ProductName = "Asztal";
        ScriptedDialogs dialogs;
        dialogs.whenShown("ArugyartasszimForm", [&](QDialog&) {
            QCOMPARE(form.lbRaktarak->count(), 2);
            // Calculates with both warehouses, which are ticked when the window opens. A stands in
            // the first and B in the second, so both are needed.
            form.OKBtn->click();
            QVERIFY(form.pnlEredmeny->isVisible());
            QCOMPARE(form.edtEredmeny->text(), QStringLiteral("3,00"));
            // Without warehouse 2 the legs are missing.
            form.lbRaktarak->item(1)->setCheckState(Qt::Unchecked);
            dialogs.expect(DialogKind::Information, QString());
            form.OKBtn->click();
            // With the second box already cleared, no warehouse is chosen now. This case gives a
            // warning, while missing components give an information message.
            form.lbRaktarak->item(0)->setCheckState(Qt::Unchecked);
            dialogs.expect(DialogKind::Warning, QString());
            form.OKBtn->click();
            form.MegseBtn->click();
        });
        form.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The texts are kept in the order the dialogs appeared, so index 0 is the missing
        // components and index 1 the missing warehouse.
        QCOMPARE(dialogs.shown()[0].text,
                 QStringLiteral("A kiválasztott raktrár(ak)ban az adott késztermék egy vagy több összetevője "
                                "hiányzik, vagy nincs elegendő a készletben."));
        QCOMPARE(dialogs.shown()[1].text, QStringLiteral("Nem adott meg raktárat!"));
    }

    void thePriceListShowsTheChosenPairs() {
        fx->product("A", "Alma", {{"netto2", 90.0}, {"brutto2", 114.3}, {"mennyiseg", 2.0}});
        fx->product("S", "Szerviz", {{"szolgaltatas", 1}, {"mennyiseg", 0.0}});
        TAruSzuresForm& filter = ProductFilter();
        filter.CallerId = "ArlistaNyomt";
        filter.Configure(true, false, false, true, true);
        filter.ResetFilter();
        // Each entry other than 0 chooses a price kind. The filter is shared between windows, so
        // it is reset first and the choice made after that; in the other order the reset could
        // undo it.
        filter.SzuroAdatok.ArlistaOszlopok = {2, 0, 0, 0};
        filter.SzuroAdatok.NullasKeszlet = false;
        TArlistaNyomtForm form;
        form.SetFiltered(true);
        form.InitList();
        form.RunQuery();
        // Two items are counted although NullasKeszlet is off and the service S has a quantity of
        // 0: services stay in the list.
        QCOMPARE(form.windowTitle(), QStringLiteral("Árlista nyomtatása - 2 tétel listázva (Szűrt lista)"));
        const QList<GridColumn> columns = form.dbgArLista->columns();
        // Nine product columns and a pair for the one chosen price kind make 11, so the pair
        // begins at index 9.
        QCOMPARE(columns.size(), 11);
        QCOMPARE(columns[9].title, QStringLiteral("Viszonteladói nettó"));
        // The first chosen kind is 2, so nar1 carries netto2 of the apple, 90 with two decimals
        // and the currency.
        QCOMPARE(form.qryArLista->fieldByName("nar1").displayText(), QStringLiteral("90,00 Ft"));
        QCOMPARE(form.qryArLista->fieldByName("TIPUS").displayText(), QStringLiteral("Termék"));
        // With no price kinds only the product columns stay.
        filter.SzuroAdatok.ArlistaOszlopok = {0, 0, 0, 0};
        form.RunQuery();
        QCOMPARE(form.dbgArLista->columns().size(), 9);
    }

    void theSavedLayoutKeepsItsWidthsAndTheTitles() {
        fx->product("A1", "Alma");
        // Gives an empty column when the field is not in the grid, so an empty fieldName means
        // that the column is absent. The check on the totals further down uses this.
        auto column = [](const TAruForm& list, const QString& field) {
            for (const GridColumn& c : list.dbgAru->columns())
                if (c.fieldName == field)
                    return c;
            return GridColumn{};
        };
        int width = 0;
        {
            TAruForm list;
            list.InitList();
            list.OsszesensorGb->setChecked(true);
            list.dbgAru->setColumnWidthPixels(2, 400);
            // Reads the width back in the grid's own unit; it is this value, not the 400 pixels,
            // that the layout has to bring back.
            width = column(list, "Megnevezes").width;
            // Closing the list is what saves the layout, so this call has to come before the
            // second list is opened.
            list.FormClose();
        }
        TAruForm list;
        list.InitList();
        // The layout's columns keep their widths and show their titles, not the field names.
        QCOMPARE(column(list, "Megnevezes").width, width);
        QCOMPARE(column(list, "Megnevezes").title, QStringLiteral("Megnevezés"));
        QCOMPARE(column(list, "Arukod").title, QStringLiteral("Termékkód"));
        // The totals column is back without ticking anything in this list: the saved layout
        // brought it.
        QCOMPARE(column(list, "ossznetto1").fieldName, QStringLiteral("ossznetto1"));
        // The totals off remove their columns; a query keeps the rest as they are.
        list.OsszesensorGb->setChecked(false);
        QCOMPARE(column(list, "ossznetto1").fieldName, QString());
        list.RunQuery();
        QCOMPARE(column(list, "Megnevezes").width, width);
        list.FormClose();
    }

    // Docked as a tab, the list's status line counts its products, also with the stock rows of the
    // current product shown and after a refresh.
    void theStatusLineCountsTheProductsWithTheStockRowsShown() {
        const int apple = fx->product("A1", "Alma");
        fx->product("B1", "Barack");
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", apple}, {"mennyiseg", 3.0}});
        // The pages are declared before the list, so the list is destroyed first. A widget that
        // goes before its parent takes itself out of it, and the pages do not delete it a second
        // time.
        QTabWidget pages;
        // Another page comes first, so the list is not the first tab and its count has to be put
        // into the status line when it is shown.
        pages.addTab(new QWidget, QStringLiteral("Start"));
        TabHost tabs(&pages, nullptr);
        QString status;
        tabs.setStatus = [&status](const QString&, const QString& count) { status = count; };
        SetListTabHost(&tabs);
        const auto unset = qScopeGuard([] { SetListTabHost(nullptr); });
        TAruForm list;
        list.InitList();
        QAction opener(QStringLiteral("Termékek listája"));
        ShowFormInTab(&list, tabs, &opener);
        pages.show();
        QTRY_COMPARE(status, QStringLiteral("2 tétel listázva"));
        list.RakkeszG->setChecked(true);
        // Waits a fixed time instead of retrying: the right text is already there, and a retrying
        // check would pass at once. The pause gives a late update with the number of stock rows,
        // here 1, the time to arrive.
        QTest::qWait(50);
        QCOMPARE(status, QStringLiteral("2 tétel listázva"));
        list.Frissites->trigger();
        QTest::qWait(50);
        QCOMPARE(status, QStringLiteral("2 tétel listázva"));
        list.FormClose();
    }

    // The stock-value sums under the list each name their price level: three apples at 100 and 90.
    void theStockValueSumsNameTheirPriceLevels() {
        // Each sum is quantity times price: 3 × 100 = 300 and 3 × 90 = 270. The other two levels
        // have no price for the apple and show 0.
        fx->product("A1", "Alma", {{"mennyiseg", 3.0}, {"netto1", 100.0}, {"netto2", 90.0}});
        TAruForm list;
        list.InitList();
        list.OsszesensorGb->setChecked(true);
        QStringList shown;
        for (const QLabel* sum : list.lblOsszertek)
            shown << sum->text();
        QCOMPARE(shown, (QStringList{"Normál összérték: 300 Ft", "Viszonteladói összérték: 270 Ft",
                                     "Nagyker összérték: 0 Ft", "Akciós összérték: 0 Ft"}));
        list.FormClose();
    }

    void aNewColumnIsAsWideAsItsTitle() {
        MemDataSet ds("memTeszt");
        ds.addField("A", FieldType::String, 5);
        ds.addField("B", FieldType::String, 5);
        ds.open();
        DataSource source("dsTeszt");
        source.setDataSet(&ds);
        DataGrid grid("dbgTeszt");
        // The grid takes its columns from SetListColumns and not from the fields of the data set.
        grid.setUseFields(false);
        grid.setDataSource(&source);
        SetListColumns(&grid, ds, {{"A", 3, "Hosszú cím"}, {"B", 2, "B"}});
        // The title has ten characters and the width asked for is 3. The column becomes 11 wide,
        // so the title decides where it is longer than the given width.
        QCOMPARE(grid.columns().first().width, 11);
        QCOMPARE(ds.findField("A")->displayLabel, QStringLiteral("Hosszú cím"));
        // A column the user widened keeps its width; a new one goes in at its place.
        grid.setColumnWidthPixels(0, grid.width() + 300);
        const int wide = grid.columns().first().width;
        // Leaving B out of the list removes its column, which makes it a new one in the next call.
        // There it goes in front of A, its place in that list, while A keeps the user's width and
        // takes the new title.
        SetListColumns(&grid, ds, {{"A", 3, "Cím"}});
        QCOMPARE(grid.columns().size(), 1);
        SetListColumns(&grid, ds, {{"B", 2, "B"}, {"A", 3, "Cím"}});
        QCOMPARE(grid.columns().size(), 2);
        QCOMPARE(grid.columns()[0].fieldName, QStringLiteral("B"));
        QCOMPARE(grid.columns()[1].title, QStringLiteral("Cím"));
        QCOMPARE(grid.columns()[1].width, wide);
        // The grid's order stays whatever the order of the list.
        SetListColumns(&grid, ds, {{"A", 3, "Cím"}, {"B", 2, "B"}});
        QCOMPARE(grid.columns()[0].fieldName, QStringLiteral("B"));
    }

    // Without a saved layout the list shows its columns in its own order, each as wide as its
    // title, also when the shared list dataset was open before.
    void withoutALayoutTheListKeepsItsOwnColumns() {
        fx->product("A1", "Alma");
        TAblakParamRoutines noLayouts(QStringLiteral("cvTermekOszlopTeszt"));
        SetAblakParamRoutines(&noLayouts);
        const auto restore = qScopeGuard([] { SetAblakParamRoutines(nullptr); });
        {
            // Opened and destroyed without FormClose, so the data set that the lists share is
            // already open when the next list starts.
            TAruForm earlier;
            earlier.InitList();
        }
        TAruForm list;
        list.InitList();
        QStringList fields;
        // The first ten columns are enough to show the order; the price columns that follow are
        // looked at one by one below.
        for (const GridColumn& c : list.dbgAru->columns().mid(0, 10))
            fields << c.fieldName;
        QCOMPARE(fields, (QStringList{"Kod", "Arukod", "Megnevezes", "Cikkszam", "Mennyiseg", "Mee", "VTSZ",
                                      "AfaSzoveg", "suly", "Csoport1"}));
        for (const GridColumn& c : list.dbgAru->columns())
            if (c.fieldName == QLatin1String("vnetto1")) {
                QCOMPARE(c.title, QStringLiteral("Valutás eladási ár 1"));
                // Compared with the number of characters in the title; on failure the message
                // gives the actual width.
                QVERIFY2(c.width > int(c.title.size()), qPrintable(QString::number(c.width)));
            }
        list.FormClose();
    }

    // The components of the current product print for a recipe or a manufactured product only, and
    // with the right to print the list.
    void theComponentPrintFollowsTheCurrentProduct_data() {
        QTest::addColumn<QVariantMap>("kind");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("enabled");
        // A recipe product is marked both as finished and as a service. The service row above has
        // the second mark alone and must not enable the print.
        const QVariantMap recipe{{"kesztermek", 1}, {"szolgaltatas", 1}};
        QTest::newRow("goods") << QVariantMap() << true << false;
        QTest::newRow("service") << QVariantMap{{"szolgaltatas", 1}} << true << false;
        QTest::newRow("recipe product") << recipe << true << true;
        QTest::newRow("manufactured product") << QVariantMap{{"autogyart", 1}} << true << true;
        QTest::newRow("without the right") << recipe << false << false;
    }
    void theComponentPrintFollowsTheCurrentProduct() {
        QFETCH(QVariantMap, kind);
        QFETCH(bool, right);
        QFETCH(bool, enabled);
        const int product = fx->product("T", "Asztal", kind);
        // A printer that does nothing is enough: without any printer the print actions stay off,
        // and the rows that expect an enabled action would fail for that reason.
        SetListPrinter([](const ListPrintRequest&) {});
        if (!right)
            fx->denied.insert(QStringLiteral("ARU_LISTANYOMTATAS"));
        auto reset = qScopeGuard([this] {
            SetListPrinter({});
            fx->denied.clear();
        });
        TAruForm list;
        list.InitList();
        // The action depends on the current row, so the list has to stand on the product before it
        // is checked.
        QVERIFY(list.AruLekQuery->locate(QStringLiteral("Kod"), {product}));
        QCOMPARE(list.ActOsszetevoTermek->isEnabled(), enabled);
        list.FormClose();
    }

    void thePrintsGoToTheListPrinter() {
        const int table = fx->product("T", "Asztal", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        const int leg = fx->product("L", "Láb");
        // A recipe product whose components are not recorded yet.
        const int chair = fx->product("C", "Szék", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", table}, {"alkatreszkod", leg}, {"mennyiseg", 4.0}});
        QList<ListPrintRequest> printed;
        // Set before the list is created. Requests are collected and not printed, and the size of
        // the list shows after each step whether a print went out.
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        auto reset = qScopeGuard([] { SetListPrinter({}); });
        TAruForm list;
        list.InitList();
        QVERIFY(list.ActListaNyomtatas->isEnabled());
        // Without a printer the tooltip names the window it waits for; with one set, that name
        // must be gone.
        QVERIFY(!list.ActListaNyomtatas->toolTip().contains(QStringLiteral("TUgyfelListaNyomtForm")));
        list.ActListaNyomtatas->trigger();
        QCOMPARE(printed.size(), 1);
        // The printer finds the data set by name within its owner, and the owners differ: the
        // product query belongs to the data module, while the component query further down belongs
        // to the list.
        QCOMPARE(printed[0].dataOwner, static_cast<QObject*>(&TCegesDM::Instance()));
        QCOMPARE(printed[0].dataSetName, QStringLiteral("AruLekQuery"));
        QCOMPARE(printed[0].caption, QStringLiteral("Termék lista nyomtatása"));
        QCOMPARE(printed[0].registryKey, QStringLiteral("Nyomtatás\\Árulista"));
        QCOMPARE(printed[0].helpPage, QStringLiteral("lapok_arunyomtatasa.htm"));
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("arulista.ini")));
        QCOMPARE(ShippedLayoutProblems(printed[0]), QStringList());
        // The components of every finished product of the list, the warehouse named where none is.
        list.ActOsszetevoLista->trigger();
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[1].dataOwner, static_cast<QObject*>(&list));
        QCOMPARE(printed[1].dataSetName, QStringLiteral("OsszetevoQ"));
        QCOMPARE(printed[1].caption, QStringLiteral("Összetevőlista nyomtatása"));
        QCOMPARE(ShippedLayoutProblems(printed[1]), QStringList());
        QStringList rows;
        // The table needs four legs and gives the single row. The chair is a recipe product too,
        // but without recorded components it adds none.
        DataSet& components = *list.OsszetevoQ;
        for (int r = 0; r < components.recordCount(); ++r) {
            QStringList cells;
            for (const char* f : {"KESZTERMEKTERMEKKOD", "KESZTERMEKMEGNEVEZES", "ALKATRESZTERMEKKOD",
                                  "ALKATRESZMEGNEVEZES", "MENNYISEG", "RAKTAR"})
                cells << components.valueAt(r, *components.findField(QString::fromLatin1(f))).toString();
            rows << cells.join(QStringLiteral(" | "));
        }
        QCOMPARE(rows, QStringList{QStringLiteral("T | Asztal | L | Láb | 4 | <nincs megadva>")});
        // The current recipe product without components has nothing to print.
        QVERIFY(list.AruLekQuery->locate(QStringLiteral("Kod"), {chair}));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, QString());
        list.ActOsszetevoTermek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Nincs nyomtatandó tétel!"));
        // The message replaces the print, so the number of requests has to stay at two.
        QCOMPARE(printed.size(), 2);
        // Without the right the prints are off.
        fx->denied.insert(QStringLiteral("ARU_LISTANYOMTATAS"));
        // The rights are looked at when the actions are updated, so a right taken away while the
        // list is open shows after this call.
        list.UpdateActionsAndCaption();
        QVERIFY(!list.ActListaNyomtatas->isEnabled());
        fx->denied.clear();
        list.FormClose();

        // The price list and the chart of accounts print the same way.
        TAruSzuresForm& filter = ProductFilter();
        // Another window may have left criteria in the shared filter, so it is set up and emptied
        // for the price list before the query runs.
        filter.CallerId = "ArlistaNyomt";
        filter.Configure(true, false, false, true, true);
        filter.ResetFilter();
        TArlistaNyomtForm prices;
        prices.InitList();
        prices.RunQuery();
        QVERIFY(prices.ActListaNyomtatas->isEnabled());
        prices.ActListaNyomtatas->trigger();
        QCOMPARE(printed.size(), 3);
        QCOMPARE(printed[2].dataOwner, static_cast<QObject*>(&prices));
        QCOMPARE(printed[2].dataSetName, QStringLiteral("qryArLista"));
        QCOMPARE(printed[2].caption, QStringLiteral("Árlista nyomtatása"));
        QCOMPARE(printed[2].registryKey, QStringLiteral("Nyomtatás\\Arlista"));
        QCOMPARE(ShippedLayoutProblems(printed[2]), QStringList());
        TTorzsForm accounts;
        accounts.SetKeyColumn("FOKSZAM");
        accounts.SetTableName("SZAMLATUKOR");
        dialogs.whenShown("TorzsForm", [&](QDialog& d) {
            // The print is triggered while the window is running modally; the reject then lets Run
            // return, after which the request is checked.
            accounts.actNyomtatas->trigger();
            d.reject();
        });
        accounts.Run();
        QCOMPARE(printed.size(), 4);
        QCOMPARE(printed[3].dataSetName, QStringLiteral("aqTorzs"));
        QCOMPARE(printed[3].caption, QStringLiteral("Lista nyomtatása"));
        // For code tables the registry key and the layout file both follow the table name, so a
        // table set with SetTableName needs a layout file of that name to print.
        QCOMPARE(printed[3].registryKey, QStringLiteral("Nyomtatás\\SZAMLATUKOR"));
        QVERIFY(printed[3].layoutFile.endsWith(QStringLiteral("SZAMLATUKOR.ini")));
        QCOMPARE(ShippedLayoutProblems(printed[3]), QStringList());
    }
};

// The class is declared in this .cpp file, so its generated moc code is included after it, where
// the class is complete.
CV_TEST_MAIN(TestProductWindows)
#include "test_productwindows.moc"
