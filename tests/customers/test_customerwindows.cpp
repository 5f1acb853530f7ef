// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer windows as the user works them: the customer list with its actions by rights and
// rows, the filter, sorting and the quick search, inactive rows, further-address rows, a new customer
// and the discount given to every listed customer; the simplified customer list; the main window's
// customer actions.
#include "CustomersFixture.h"
#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataSetTableModel.h"
#include "common/ListPrintRequest.h"
#include "common/MainWindowServices.h"
#include "common/TGyorskeresesForm.h"
#include "common/TTallozForm.h"
#include "common/WindowHelpers.h"
#include "customers/CustomerTargets.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/list/TUgyfelForm.h"
#include "customers/list/TUgyfelSzerzodesSzures.h"
#include "customers/list/TUgyfelSzuresForm.h"
#include "customers/list/TfrmEgyszerusitettUgyfelLista.h"
#include "platform/Timer.h"
#include "support/ManualTimers.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <sstream>

using namespace cv;
using cv::test::ManualTimers;
using cv::test::ScriptedDialogs;
using cv::test::ShippedLayoutProblems;

namespace {

// The main window as far as the customer list asks it to run the actions it registered.
class ActionRecorder : public test::QuietMainWindowServices {
public:
    // Calls are noted in order by action name and the second argument is ignored. Nothing is run,
    // so a test can trigger a menu action and compare the names without the target window opening.
    QStringList executed;
    void ExecuteAction(const QString& actionName, QObject*) override { executed << actionName; }
};

} // namespace

// All tests share one database fixture, emptied by init() before each of them. A test first
// prepares rows, denied rights and hooks, then opens the list, because the window reads them when
// it opens. Modal windows are answered by handlers queued in ScriptedDialogs ahead of the call
// that opens them, since that call returns only after the window has closed.
// CV_VERIFY_DIALOGS_DONE then checks that the script was used up.
class TestCustomerWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CustomersFixture> fx;
    DbConnection& db() { return fx->db(); }
    QString lastText(const ScriptedDialogs& d) {
        // The empty case is needed because last() may not be called on an empty list; a missing
        // dialog then shows up as a failed text comparison.
        return d.shown().isEmpty() ? QString() : d.shown().last().text;
    }

    // The list window as the action opens it.
    std::unique_ptr<TUgyfelForm> openList() {
        // FormShow is called directly, so the list loads and the actions take their state without
        // the window being put on the screen. Rows, rights and hooks set after this call are not
        // part of that first load.
        auto form = std::make_unique<TUgyfelForm>();
        form->FormShow();
        return form;
    }

private slots:
    void initTestCase() {
        // The default locale applies to QLocale objects constructed afterwards, so it is set
        // before the fixture and the first window exist.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CustomersFixture>(QStringLiteral("cv_szamla_ugyfelablak_2026"));
    }
    // The fixture is released here, as the last step of the run, and not left to the destructor of
    // the test object.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls init() before every test function and before every data row. The rights tests
    // append to fx->denied and the contract tests reuse contract number 1, so both rely on this
    // clearing.
    void init() { fx->clear(); }

    void listOpensWithTheActiveCustomers() {
        // Béta is inserted before Alfa, so the order checked below can come only from the list's
        // sorting by name and not from the order of insertion.
        fx->customer(QStringLiteral("Béta"), {{"varos", QStringLiteral("Pécs")}});
        fx->customer(QStringLiteral("Alfa"), {{"varos", QStringLiteral("Szeged")}});
        fx->customer(QStringLiteral("Törölt"), {{"torolt", 1}});
        auto form = openList();
        // The space at the end belongs to the expected title: in a filtered list the text "(Szűrt
        // lista)" follows it.
        QCOMPARE(form->windowTitle(), QStringLiteral("Ügyfelek - 2 ügyfél listázva "));
        QCOMPARE(fx->listed(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Béta")}));
        QCOMPARE(fx->events.first().id, 16001);
        QVERIFY(form->UgyfelTorles->isEnabled());
        QVERIFY(form->Postmanes->isEnabled());
        // Going back to the full list is offered only while a filter narrows the list;
        // filterThenFullList checks the enabled state.
        QVERIFY(!form->TeljesLista->isEnabled());
        // The windows of later parts: the list printer, the batch invoicing, the CRM data sheet.
        QVERIFY(!form->NyomtatasLista->isEnabled());
        // The tooltip carries the reason for the disabled action and names the window that is not
        // there. No list printer is set in this test; listPrintsThroughTheShippedLayout sets one
        // and finds the same action enabled.
        QCOMPARE(
            form->NyomtatasLista->toolTip(),
            QStringLiteral(
                "Ez a funkció nem érhető el: a(z) TUgyfelListaNyomtForm ablak nem része ennek a kiadásnak."));
        QVERIFY(!form->KotegeltSzamla->isEnabled());
        // Modifying is disabled although rows are listed and no right is denied, because no
        // CustomerDataSheet hook is set. modifyCaptionFollowsTheRight sets one and the action
        // becomes enabled.
        QVERIFY(!form->UgyfelModositas->isEnabled());
        // The CRM rows of every customer are made.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM crm_ugyfel")).toInt(), 3);
    }

    // With the list printer installed the list prints through the layout file the installation ships,
    // whose columns are fields of the customer list in every language.
    void listPrintsThroughTheShippedLayout() {
        fx->customer(QStringLiteral("Alfa"), {{"varos", QStringLiteral("Szeged")}});
        QList<ListPrintRequest> printed;
        // The printer is a global hook that holds a reference to the local list, and it is set
        // before the window opens because the print action depends on it.
        SetListPrinter([&](const ListPrintRequest& r) { printed << r; });
        // The guard also runs when a check fails and returns early. Being declared after the list
        // of requests, it is destroyed before it, so the hook never outlives the list it refers
        // to.
        auto restore = qScopeGuard([] { SetListPrinter({}); });
        auto form = openList();
        QVERIFY(form->NyomtatasLista->isEnabled());
        form->NyomtatasLista->trigger();
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed[0].layoutFile.endsWith(QStringLiteral("ugyfellista.ini")));
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // the problems found in the layout.
        QCOMPARE(ShippedLayoutProblems(printed[0]), QStringList());
    }

    void emptyListKeepsOnlyWhatNeedsNoRow() {
        // No customer is added, so the list is empty. The first group below needs a row to work
        // on; the second group, a new customer, the filter and the refresh, must stay usable.
        fx->denied << QStringLiteral("UGYFEL_TORLES");
        auto form = openList();
        for (QAction* a : {form->UgyfelModositas, form->UgyfelTorles, form->Kereses, form->NyomtatasEtikett,
                           form->Postmanes, form->ActCsoportEngedmeny, form->KotegeltSzamla})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAction* a : {form->UjUgyfel, form->Szures, form->Frissites})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    void modifyCaptionFollowsTheRight() {
        fx->customer(QStringLiteral("Alfa"));
        fx->denied << QStringLiteral("UGYFEL_MODOSITAS");
        // The hook is assigned before the list opens, because the modify action is disabled
        // without it. The empty result is enough, as the sheet is never opened here.
        TUgyfelForm::CustomerDataSheet() = [](const CustomerSheetRequest&) { return CustomerSheetResult(); };
        // The hook is shared by all list windows, so it is reset even if a check fails; otherwise
        // listOpensWithTheActiveCustomers could no longer expect the action disabled without it.
        const test::Finally sheet([] { TUgyfelForm::CustomerDataSheet() = nullptr; });
        auto form = openList();
        // Without the right the action is not disabled: it stays enabled and its caption changes
        // to viewing the data.
        QCOMPARE(form->UgyfelModositas->text(), QStringLiteral("Adatok &megtekintése..."));
        QVERIFY(form->UgyfelModositas->isEnabled());
    }

    void filterThenFullList() {
        fx->customer(QStringLiteral("Alfa"));
        fx->customer(QStringLiteral("Béta"));
        auto form = openList();
        ScriptedDialogs dialogs;
        // The handler runs inside SzuresExecute, while the filter window is open, and its click on
        // OK is what lets that call return.
        dialogs.whenShown(QStringLiteral("UgyfelSzuresForm"), [&](QDialog&) {
            // "alf" matches "Alfa" by a part of the name and regardless of case, but not "Béta",
            // so the title goes from two customers to one.
            form->SzuresForm->NevEdit->setText(QStringLiteral("alf"));
            form->SzuresForm->OKBtn->click();
        });
        form->SzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->windowTitle(), QStringLiteral("Ügyfelek - 1 ügyfél listázva (Szűrt lista)"));
        QVERIFY(form->TeljesLista->isEnabled());
        QCOMPARE(form->FilterDescription.size(), 2);
        // The dialog's full list resets the criteria.
        dialogs.whenShown(QStringLiteral("UgyfelSzuresForm"),
                          [&](QDialog&) { form->SzuresForm->TeljesListaBtn->click(); });
        form->SzuresExecute();
        // The title is back to its unfiltered form with both customers, and the name criterion is
        // empty, so the next filter does not start from "alf".
        QCOMPARE(form->windowTitle(), QStringLiteral("Ügyfelek - 2 ügyfél listázva "));
        QVERIFY(form->Criteria.Name.isEmpty());
        // The list opened again keeps the window's column titles.
        QStringList titles;
        for (const GridColumn& c : form->wwDBGrid1->columns())
            titles << c.title;
        // mid(1, 3) compares the columns with index 1 to 3 and leaves out the one at index 0. The
        // customer's name is therefore in column 3, which inactiveRowsTakeTheirColours relies on.
        QCOMPARE(titles.mid(1, 3), (QStringList{QStringLiteral("Sorszám"), QStringLiteral("Ügyfélkód"),
                                                QStringLiteral("Név")}));
    }

    // The contract products of the filter: the browse's product is listed once, Escape keeps the list
    // stored before, "&Bezár" stores it, and the filter's OK lists the customers with a contract for it.
    void contractProductsNarrowTheCustomers() {
        const int alfa = fx->customer(QStringLiteral("Alfa"));
        fx->customer(QStringLiteral("Béta"));
        const int gep = fx->shop.product(QStringLiteral("GEP-1"), QStringLiteral("Fénymásoló"));
        fx->contract(1, alfa, QDate(2030, 1, 1), {{gep, QStringLiteral("Fénymásoló")}});
        auto form = openList();
        ScriptedDialogs dialogs;
        // Each call queues an answer for one opening of the browse window, so it must be repeated
        // before every click on UjBtn. The answer looks the product up by its key and accepts it.
        const auto chooseInBrowse = [&] {
            dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& b) {
                auto& browser = static_cast<TTallozForm&>(b);
                QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("KOD"), {gep}));
                browser.RendbenBtn->click();
            });
        };
        // The results are collected here and compared after the windows have closed. A failing
        // QCOMPARE returns from the function around it, which inside a handler would skip the
        // click that closes the window.
        QString caption, shownAfterEscape, shownAfterClose;
        int listedOnce = 0;
        dialogs.whenShown(QStringLiteral("UgyfelSzuresForm"), [&](QDialog&) {
            TUgyfelSzuresForm& filter = *form->SzuresForm;
            // This handler is queued from within the filter's handler, right before the click that
            // opens the products window, because the two windows are nested.
            dialogs.whenShown(QStringLiteral("UgyfelSzerzodesSzures"), [&](QDialog& d) {
                chooseInBrowse();
                static_cast<TUgyfelSzerzodesSzures&>(d).UjBtn->click();
                // QDialog treats Escape as reject(). One product has been added by now, yet the
                // filter must show none afterwards.
                d.reject();
            });
            filter.HozzaadBtn->click();
            shownAfterEscape = filter.HozzaadMegnevezesCombo->text();
            dialogs.whenShown(QStringLiteral("UgyfelSzerzodesSzures"), [&](QDialog& d) {
                auto& products = static_cast<TUgyfelSzerzodesSzures&>(d);
                caption = d.windowTitle();
                chooseInBrowse();
                products.UjBtn->click();
                // The same product is chosen a second time. Two additions must leave one line in
                // the list, which listedOnce records before the window closes.
                chooseInBrowse();
                products.UjBtn->click();
                listedOnce = products.ListView1->topLevelItemCount();
                products.BezarBtn->click();
            });
            filter.HozzaadBtn->click();
            shownAfterClose = filter.HozzaadMegnevezesCombo->text();
            filter.OKBtn->click();
        });
        form->SzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Szerződéssel rendelkezik a következő termékekre"));
        QCOMPARE(shownAfterEscape, QString());
        QCOMPARE(listedOnce, 1);
        QCOMPARE(shownAfterClose, QStringLiteral("Fénymásoló"));
        // Only Alfa has a contract containing the chosen product. Béta has no contract at all and
        // drops out.
        QCOMPARE(fx->listed(), QStringList{QStringLiteral("Alfa")});
    }

    // The products without contract, with "VAGY": a customer with a contract for any of them is left out.
    void productsWithoutContractLeaveTheirCustomersOut() {
        const int alfa = fx->customer(QStringLiteral("Alfa"));
        fx->customer(QStringLiteral("Béta"));
        const int gep = fx->shop.product(QStringLiteral("GEP-1"), QStringLiteral("Fénymásoló"));
        const int toner = fx->shop.product(QStringLiteral("TON-1"), QStringLiteral("Toner"));
        fx->contract(1, alfa, QDate(2030, 1, 1), {{gep, QStringLiteral("Fénymásoló")}});
        auto form = openList();
        ScriptedDialogs dialogs;
        QString caption;
        dialogs.whenShown(QStringLiteral("UgyfelSzuresForm"), [&](QDialog&) {
            TUgyfelSzuresForm& filter = *form->SzuresForm;
            dialogs.whenShown(QStringLiteral("UgyfelSzerzodesSzures"), [&](QDialog& d) {
                auto& products = static_cast<TUgyfelSzerzodesSzures&>(d);
                caption = d.windowTitle();
                // AddElem puts the products in directly, so the browse window needs no scripted
                // answer here. The toner goes in first, and its name is the one the filter's combo
                // shows later.
                products.AddElem({toner, QStringLiteral("TON-1"), QStringLiteral("Toner")});
                products.AddElem({gep, QStringLiteral("GEP-1"), QStringLiteral("Fénymásoló")});
                // Alfa has a contract for GEP-1 but none for TON-1. With "VAGY" one match is
                // enough to leave Alfa out, so only Béta stays listed.
                products.rbVAGY->setChecked(true);
                products.BezarBtn->click();
            });
            filter.KivonBtn->click();
            filter.OKBtn->click();
        });
        form->SzuresExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Nem rendelkezik szerződéssel a következő termékekre"));
        // The filter window is still there after it was closed, with the choice in it, so its
        // combo can be read after SzuresExecute returns.
        QCOMPARE(form->SzuresForm->KivonMegnevezesCombo->text(), QStringLiteral("Toner"));
        QCOMPARE(fx->listed(), QStringList{QStringLiteral("Béta")});
    }

    void inactiveRowsTakeTheirColours() {
        fx->customer(QStringLiteral("Aktív"));
        fx->customer(QStringLiteral("Inaktív"), {{"torolt", 1}});
        auto form = openList();
        // This value lists active and inactive customers together; the list opens without the
        // inactive ones. Setting the field changes nothing by itself, ApplyFilter loads the list
        // again.
        form->Criteria.Activity = 2;
        form->ApplyFilter();
        QCOMPARE(fx->listed(), (QStringList{QStringLiteral("Aktív"), QStringLiteral("Inaktív")}));
        const QAbstractItemModel* model = form->wwDBGrid1->model();
        // Model rows count from 0, so row 1 is the inactive customer, and column 3 is the name.
        // The active customer in row 0 must not have the same background.
        QCOMPARE(model->data(model->index(1, 3), Qt::BackgroundRole).value<QColor>(), WindowsColor(8421631));
        QVERIFY(model->data(model->index(0, 3), Qt::BackgroundRole).value<QColor>() != WindowsColor(8421631));
        // Its delete action reactivates.
        fx->dm().Ugyfel1.setRecNo(2);
        // The record was moved in the data set, not by a click in the grid, so the caption is
        // brought up to date explicitly. Record numbers count from 1: record 2 is model row 1.
        form->UpdateDeleteCaption();
        QCOMPARE(form->UgyfelTorles->text(), QStringLiteral("Aktivizálás"));
    }

    void typingInAColumnSortsByItAndSearches() {
        fx->customer(QStringLiteral("Alfa"), {{"varos", QStringLiteral("Szeged")}});
        fx->customer(QStringLiteral("Béta"), {{"varos", QStringLiteral("Eger")}});
        auto form = openList();
        QCOMPARE(form->SortField(), QStringLiteral("NEV"));
        // The selected column decides what a typed key sorts and searches by. Until now the list
        // is sorted by name.
        form->wwDBGrid1->setSelectedField(QStringLiteral("VAROS"));
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("GyorskeresesForm"), [&](QDialog&) {
            // The key that opened the quick search is not lost: it is already in the search field
            // when the window appears.
            QCOMPARE(GyorskeresesForm().wwIncrementalSearch1->text(), QStringLiteral("s"));
            GyorskeresesForm().CloseBtn->click();
        });
        // The key press opens a modal window, so its handler has to be queued beforehand and
        // keyClick returns only after CloseBtn was clicked.
        QTest::keyClick(form->wwDBGrid1, Qt::Key_S);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->SortField(), QStringLiteral("VAROS"));
        // By name Alfa from Szeged would come first. Eger ahead of Szeged shows that the rows
        // themselves were sorted again, not just the sort field changed.
        QCOMPARE(fx->listed(QStringLiteral("VAROS")),
                 (QStringList{QStringLiteral("Eger"), QStringLiteral("Szeged")}));
    }

    void furtherAddressRowsAreOnlyShown() {
        const int kod = fx->customer(QStringLiteral("Alfa"));
        fx->address(kod, 2, QStringLiteral("Alfa raktár"));
        auto form = openList();
        // With this criterion the further address becomes a row of its own under its customer:
        // Alfa is record 1 and "Alfa raktár" record 2.
        form->Criteria.ShowDelivery = true;
        form->ApplyFilter();
        fx->dm().Ugyfel1.setRecNo(2);
        QVERIFY(form->IsAddressRow());
        ScriptedDialogs dialogs;
        // One message is expected for each of the two refused actions. Their texts are left open
        // here and compared through lastText after each call, so a wrong text is tied to its
        // action.
        dialogs.expect(DialogKind::Information, QString());
        dialogs.expect(DialogKind::Information, QString());
        form->UgyfelModositasExecute();
        QCOMPARE(lastText(dialogs),
                 QStringLiteral("További címeket mutató, tájékoztató jellegű sor. Nem módosítható!"));
        form->UgyfelTorlesExecute();
        QCOMPARE(lastText(dialogs),
                 QStringLiteral("További címeket mutató, tájékoztató jellegű sor. Nem törölhető!"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void newCustomerFromTheListIsLocated() {
        fx->customer(QStringLiteral("Alfa"));
        auto form = openList();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [&](QDialog& d) {
            auto& editor = static_cast<TUgyfelSzerkesztesForm&>(d);
            // This field of the editor holds the customer's name: the text typed here is found
            // again in NEV below.
            editor.wwDBEdit5->setText(QStringLiteral("Zéta"));
            editor.OKBtn->click();
        });
        form->UjUgyfelExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->listed(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Zéta")}));
        // The new customer is the current record. Alfa comes first in the sorted list, so a list
        // that merely reloaded and stood on its first row would fail here.
        QCOMPARE(fx->dm().Ugyfel1.fieldValue(QStringLiteral("NEV")).toString(), QStringLiteral("Zéta"));
    }

    void periodDiscountForEveryListedCustomer() {
        fx->customer(QStringLiteral("Alfa"));
        fx->customer(QStringLiteral("Béta"));
        const int product = fx->shop.product(QStringLiteral("DK"), QStringLiteral("Diszkont"));
        auto form = openList();
        ScriptedDialogs dialogs;
        // The discount window is a shared instance, so this one reference serves both openings and
        // the handlers can use its fields without casting the dialog they receive.
        auto& dialog = SharedWindow<TFRMugyfelkedvezmeny>();
        dialogs.whenShown(QStringLiteral("FRMugyfelkedvezmeny"),
                          [&](QDialog&) { dialog.CancelBtn->click(); });
        form->ActCsoportEngedmenyExecute();
        // Cancelling must store nothing for any of the listed customers; this also gives the count
        // after OK a known start.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM egyedi_engedmenyek")).toInt(), 0);
        dialogs.whenShown(QStringLiteral("FRMugyfelkedvezmeny"), [&](QDialog&) {
            dialog.SetProduct(product);
            // The end of the period is counted from today, so it lies in the future whenever the
            // test runs.
            dialog.dtIg->setDate(QDate::currentDate().addDays(30));
            dialog.edKulcs->setText(QStringLiteral("15"));
            dialog.OKBtn->click();
        });
        form->ActCsoportEngedmenyExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // One row is stored per listed customer: two customers with 15 for the same product give
        // 2. Counting by product and discount also checks the values that were written.
        QCOMPARE(
            db().scalar(QStringLiteral(
                            "SELECT count(*) FROM egyedi_engedmenyek WHERE arukod = ? AND kedvezmeny = 15"),
                        {product})
                .toInt(),
            2);
    }

    void simplifiedListGroupsTheContracts() {
        const int a = fx->customer(QStringLiteral("Alfa"));
        const int b = fx->customer(QStringLiteral("Béta"));
        // The second product name is a null string, which the list shows as "<Nincs termék>". The
        // name in Béta's contract is empty but not null, and is shown as it is.
        fx->contract(1, a, QDate::currentDate(),
                     {{1, QStringLiteral("Számlázó")}, {1, QVariant(QMetaType(QMetaType::QString))}});
        fx->contract(2, a, QDate::currentDate().addYears(1), {{1, QStringLiteral("Raktár")}});
        fx->contract(3, b, QDate::currentDate().addYears(1), {{1, QStringLiteral("")}});
        // The manual timers are in place before the window is created, so the search delay runs
        // out when the test fires it and not after real time.
        ManualTimers timers;
        TfrmEgyszerusitettUgyfelLista list;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("frmEgyszerusitettUgyfelLista"), [&](QDialog&) {
            QTreeWidget* grid = list.cxGrid1;
            QCOMPARE(grid->topLevelItemCount(), 2);
            QTreeWidgetItem* alfa = grid->topLevelItem(0);
            QCOMPARE(alfa->text(0), QStringLiteral("Alfa"));
            // The products of all contracts of a customer stand directly under the customer: two
            // from contract 1 and one from contract 2 make three.
            QCOMPARE(alfa->childCount(), 3);
            QCOMPARE(alfa->child(0)->text(0), QStringLiteral("<Nincs termék>"));
            // A contract expiring today is red; an empty name stays empty.
            QCOMPARE(alfa->child(0)->foreground(0).color(), QColor(Qt::red));
            // Alfa's products in contract 1 both expire today, so the child at index 1 must be
            // "Raktár" from contract 2, which runs for another year. The children do not follow
            // the order of insertion.
            QVERIFY(alfa->child(1)->foreground(0).color() != QColor(Qt::red));
            QCOMPARE(grid->topLevelItem(1)->child(0)->text(0), QString());
            // The search waits for the pause after the last key.
            cv::test::TypeText(list.edKereses, QStringLiteral("bé"));
            // Two letters were typed and each one starts the timer again, hence at least two
            // starts.
            QVERIFY(list.Timer1->startCount() >= 2);
            QVERIFY(ManualTimers::Fire(&list, "Timer1"));
            // The search ignores case: "bé" finds "Béta" and makes it the current item.
            QCOMPARE(grid->currentItem()->text(0), QStringLiteral("Béta"));
            // The data sheet of a customer removed meanwhile.
            grid->setCurrentItem(alfa->child(1));
            // The row is removed from the table while the tree still shows it. The data sheet must
            // therefore check the customer in the database and warn, not trust the displayed item.
            db().exec(QStringLiteral("DELETE FROM ugyfel1 WHERE kod = ?"), {a});
            dialogs.expect(DialogKind::Warning, QString());
            list.AdatlapClick();
            QCOMPARE(lastText(dialogs),
                     QStringLiteral(
                         "A kiválasztott ügyfél nem található. Frissítse a listát, majd ismételje meg a "
                         "műveletet!"));
            list.btnBezar->click();
        });
        // Run returns only after the handler has clicked btnBezar, so all checks on the open
        // window have to be made in the handler queued before it.
        list.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The simplified list goes into an Excel workbook: one row per listed product under the column
    // titles; an existing file is overwritten only after the question.
    void simplifiedListIsExportedToAWorkbook() {
        const int a = fx->customer(QStringLiteral("Alfa"));
        fx->contract(1, a, QDate(2030, 5, 1),
                     {{1, QStringLiteral("Számlázó")}, {1, QStringLiteral("Raktár")}});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lista.xlsx"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is plain text and no workbook, so reading the file at the end can
        // succeed only if the export really replaced it.
        old.write("régi");
        old.close();
        TfrmEgyszerusitettUgyfelLista list;
        ScriptedDialogs dialogs;
        // One call answers one opening of the save dialog, so it is repeated before each export.
        // The handler returns the dialog's result itself and needs no button.
        const auto chooseFile = [&] {
            dialogs.onWindow(QStringLiteral("SaveDialog1"), [&](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(file);
                return int(QDialog::Accepted);
            });
        };
        dialogs.whenShown(QStringLiteral("frmEgyszerusitettUgyfelLista"), [&](QDialog&) {
            QVERIFY(list.btnExport->isEnabled());
            chooseFile();
            // Answering no ends the first export: no success message is scripted for it, and the
            // next click starts again with choosing the file.
            dialogs.expect(DialogKind::Confirmation, {})
                .saying(QStringLiteral("Ilyen néven már létezik fájl. Bizos, hogy felülírja"))
                .answer(mrNo);
            list.btnExport->click();
            chooseFile();
            // The scripted order is the order of the export: the file is chosen, overwriting is
            // confirmed, and the success message comes last.
            dialogs.expect(DialogKind::Confirmation, {}).answer(mrYes);
            dialogs.expect(DialogKind::Information, {})
                .saying(QStringLiteral("Az exportálás sikeresen fejeződött be"));
            list.btnExport->click();
            list.btnBezar->click();
        });
        list.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The document is given the largest size of an Excel sheet, 1048576 rows by 16384 columns,
        // so the workbook fits whatever range it declares.
        orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
        orcus::spreadsheet::import_factory factory{doc};
        orcus::orcus_xlsx reader(&factory);
        reader.read_file(QFile::encodeName(file).toStdString());
        std::ostringstream dump;
        // The dump has one line per cell in the form sheet/row/column:type:value, counted from 0,
        // with the name passed here in front. "lista/1/0" is the first cell under the titles.
        doc.get_sheet(0)->dump_check(dump, "lista");
        const QString cells = QString::fromStdString(dump.str());
        const QString expiry = QStringLiteral("2030.05.01.");
        // "Raktár" is expected in row 1 before "Számlázó" in row 2, although the contract lists
        // them the other way round. The expiry is expected as text in the form "2030.05.01.", not
        // as a date cell.
        for (const QString& expected :
             {QStringLiteral("lista/0/0:string:\"Ügyfél név\""),
              QStringLiteral("lista/0/1:string:\"Áru megnevezés\""),
              QStringLiteral("lista/0/2:string:\"Lejárat\""), QStringLiteral("lista/1/0:string:\"Alfa\""),
              QStringLiteral("lista/1/1:string:\"Raktár\""), QStringLiteral("lista/2/1:string:\"Számlázó\""),
              QStringLiteral("lista/2/2:string:\"%1\"").arg(expiry)})
            QVERIFY2(cells.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + cells));
    }

    // The licences, the support accrual and the simplified list, which no other window opens, stand
    // in the customer list's menu and run the main window's actions.
    void theCustomersMenuOpensTheWindowsNothingElseOpens() {
        // The recorder is not handed to anything: it takes the main window's place by existing, so
        // it must be created before the actions are triggered and live until the names are
        // compared.
        ActionRecorder main;
        auto form = openList();
        QStringList captions;
        for (QAction* a :
             {form->Licenszlekerdezes, form->SzupportElhatarolas, form->EgyszerusitettUgyfellista}) {
            QVERIFY(form->mnUgyfel->actions().contains(a));
            QVERIFY(a->isEnabled());
            captions << a->text();
            a->trigger();
        }
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Licenszek lekérdezése"), QStringLiteral("Szupport elhatárolás"),
                              QStringLiteral("Egyszerűsített ügyféllista")}));
        // The names are compared exactly, including the differing case of their first letters.
        // customerActionsAreRegistered looks up the same three names, so a renamed action has to
        // change in both tests.
        QCOMPARE(main.executed,
                 (QStringList{QStringLiteral("Actlicenszlekerd"), QStringLiteral("actSzupportElhatarolas"),
                              QStringLiteral("actEgyszerusitettUgyfellista")}));
    }

    void customerActionsAreRegistered() {
        RegisterCustomerTargets();
        for (const char* name : {"UgyfelMeghiv", "ActUjUgyfel", "EtikettAction", "Actlicenszlekerd",
                                 "actSzupportElhatarolas", "actEgyszerusitettUgyfellista"})
            QVERIFY2(ActionTargets().hasTarget(QString::fromLatin1(name)), name);
    }

    // Each right of the list governs its own actions: with one right taken away only the actions
    // under it are disabled, every other stays enabled.
    void eachActionFollowsItsOwnRight_data() {
        // The first row denies nothing and serves as the baseline: it shows that each action can
        // be enabled at all, so a disabled one in the other rows is due to the right.
        QTest::addColumn<QString>("denied");
        QTest::newRow("every right") << "";
        for (const char* right :
             {"UGYFEL_FELVITEL", "UGYFEL_TORLES", "UGYFEL_LISTANYOMTATAS", "UGYFEL_LISTAETIKETT"})
            QTest::newRow(right) << QString::fromLatin1(right);
    }
    void eachActionFollowsItsOwnRight() {
        QFETCH(QString, denied);
        fx->customer(QStringLiteral("Alfa"));
        if (!denied.isEmpty())
            fx->denied << denied;
        // Without a list printer NyomtatasLista would be disabled whatever the rights are, and
        // every row but its own would fail.
        SetListPrinter([](const ListPrintRequest&) {});
        auto restore = qScopeGuard([] { SetListPrinter({}); });
        auto form = openList();
        // UGYFEL_LISTAETIKETT appears three times because one right governs three label actions.
        const QList<std::pair<QString, QAction*>> actions{{"UGYFEL_FELVITEL", form->UjUgyfel},
                                                          {"UGYFEL_TORLES", form->UgyfelTorles},
                                                          {"UGYFEL_LISTANYOMTATAS", form->NyomtatasLista},
                                                          {"UGYFEL_LISTAETIKETT", form->NyomtatasEtikett},
                                                          {"UGYFEL_LISTAETIKETT", form->ActDymo},
                                                          {"UGYFEL_LISTAETIKETT", form->ActDymoList}};
        // With UGYFEL_LISTAETIKETT denied, the three label actions must be disabled and the other
        // three enabled. The empty text of the first row equals no right, so there all six must be
        // enabled.
        for (const auto& [right, action] : actions)
            QVERIFY2(action->isEnabled() == (right != denied),
                     qPrintable(QStringLiteral("%1 (%2)").arg(action->objectName(), right)));
    }

    // The e-mail and the group discount, started without their rights, say so and open nothing.
    void mailAndGroupDiscountWithoutTheirRightsAreRefused_data() {
        QTest::addColumn<QString>("denied");
        QTest::newRow("e-mail") << "UGYFEL_EMAIL";
        QTest::newRow("group discount") << "UGYFEL_MODOSITAS";
    }
    void mailAndGroupDiscountWithoutTheirRightsAreRefused() {
        QFETCH(QString, denied);
        fx->customer(QStringLiteral("Alfa"));
        fx->denied << denied;
        auto form = openList();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, {})
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        // The methods are called directly and not through their actions, so the refusal is checked
        // in the method itself, whatever the enabled state of the action.
        if (denied == "UGYFEL_EMAIL")
            form->PostmanesExecute();
        else
            form->ActCsoportEngedmenyExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The refusal must not leave the list window disabled; the user can go on working in it.
        QVERIFY(form->isEnabled());
    }
};

CV_TEST_MAIN(TestCustomerWindows)
#include "test_customerwindows.moc"
