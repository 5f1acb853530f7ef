// SPDX-License-Identifier: LicenseRef-Corvantis
// The product editor worked as a user works it: a new product with its prices and opening stock,
// the module choice and the component dialog, price-list prices, the product-fee dialog, the modes by
// right, the question on leaving a changed product, and the refusals that open the field's page.
#include "ProductsFixture.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/links/TfrmHiperlink.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruNyitoTetelForm.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/editor/TAruarlistaSzerkForm.h"
#include "products/editor/TArukezelesModulvalasztasForm.h"
#include "products/editor/TfrmAlkatresz.h"
#include "products/editor/TfrmAruKT_Osszetevo.h"
#include "support/ReadOnlyGridProbe.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;
using cv::test::TypeText;

// Drives the real forms through their modal loops and checks both the widgets and the rows they
// leave in the database. A test first queues in ScriptedDialogs what is to happen when a window
// appears, then calls Run(), which returns once the queued handler has closed the form. Handlers
// nest: what a click will open has to be queued before that click, because the click does not
// return until the inner window is closed. CV_VERIFY_DIALOGS_DONE after the run checks that the
// script was used up. The fixture is shared by all tests, so init() clears the products before
// each one.
class TestProductEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;

    // Chooses the row of the browser's dataset whose column holds the value.
    void chooseInBrowser(ScriptedDialogs& dialogs, const QString& column, const QVariant& value) {
        // This only queues the choice; the caller's next click opens the browser. Column and value
        // are captured by copy because this method has returned by then.
        dialogs.onWindow("TallozForm", [column, value](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            // A missing row is only reported: the accept click still follows, so that the browser
            // closes and the test does not hang in its modal loop.
            if (!browser.BrowseDataSet()->locate(column, {value}))
                qWarning("no row %s = %s", qPrintable(column), qPrintable(value.toString()));
            browser.RendbenBtnClick();
            // A handler given to onWindow returns the window's result code, whereas one given to
            // whenShown returns nothing and has to close the window itself.
            return int(mrOk);
        });
    }
    // Leaves an amount entry with the text typed into it.
    static void enter(AmountEdit* edit, const QString& text) {
        // setText alone does not count as the user finishing the field. leave() is the step that
        // makes the form take the amount and recalculate, so the dependent fields can be compared
        // right after this call.
        edit->setFocus();
        edit->setText(text);
        edit->leave();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ProductsFixture>();
        // The expected texts below rest on these decimals, for example "90,00 Ft" for a unit price
        // of 90. They are set once, as no test changes them.
        fx->setting("Egysegarnal tizedesek", "2");
        fx->setting("Netto erteknel tizedesek", "0");
        fx->setting("Mennyisegnel tizedesek", "2");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clearProducts();
        // Puts the switch that hides the message about an unreachable gross back to "0";
        // anUnreachableGrossWarnsAndCanBeRefused needs that message to appear twice.
        WriteRegistryString("Beállítások\\NoShow", "NeJelenjenMegRosszBrutto", "0");
    }

    void aNewProductWithItsPricesAndOpeningStock() {
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        // The handler may capture the locals by reference because it runs inside Run(), while the
        // editor and the script are still alive.
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Új termék felvitele"));
            QCOMPARE(editor.lblStatusz->text(), QStringLiteral("Önálló termék/Összetevő"));
            QVERIFY(!editor.PriorBtn->isEnabled());
            QVERIFY(editor.NyitoKeszletCb->isVisible());
            QCOMPARE(editor.ArGroup[1]->title(), QStringLiteral("Viszonteladói"));
            TypeText(editor.MegnevezesEdit, "Kőműveskalapács");
            TypeText(editor.ArukodEdit, "KK-1");
            enter(editor.NettoEdit[0], "1000");
            // 1000 at 27 % gives 1270. The thousands separator is a no-break space, so an ordinary
            // space in the expected text would not match.
            QCOMPARE(editor.BruttoEdit[0]->text(), QStringLiteral("1\u00A0270,00"));
            editor.FillBtn1Click();
            // The price arrays count from 0 and the columns from 1: NettoEdit[3] is saved as
            // netto4. The gross follows from the filled-in net, 700 * 1.27 = 889.
            QCOMPARE(editor.NettoEdit[3]->number(), 700.0);
            QCOMPARE(editor.BruttoEdit[3]->number(), 889.0);
            editor.NyitoKeszletCb->setChecked(true);
            // Queued before OKBtn is clicked, since that click opens the opening-stock dialog.
            // NyitoTetelForm is dereferenced only inside the handler, when the dialog is on
            // screen.
            dialogs.whenShown("AruNyitoTetelForm", [&](QDialog&) {
                TAruNyitoTetelForm& opening = *editor.NyitoTetelForm;
                QCOMPARE(opening.MegnevezesValue->text(), QStringLiteral("Kőműveskalapács"));
                enter(opening.DBEdit4, "10");
                enter(opening.DBEdit5, "10");
                // Quantity 10 at a unit price of 10 gives net 100, and 27 % on top gives gross
                // 127; neither amount is typed.
                QCOMPARE(opening.DBEdit6->number(), 100.0);
                QCOMPARE(opening.DBEdit7->number(), 127.0);
                opening.OKBtn->click();
            });
            editor.OKBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor.Saved);
        QCOMPARE(editor.OpeningQuantity, 10.0);
        const int id = editor.NewProductId;
        // The prices come from the editor's fields, but the stock of 10 was entered only in the
        // opening-stock dialog, so this row shows that both parts were saved for the same product.
        QCOMPARE(fx->rows("SELECT a1.arukod, a3.megnevezes, a2.netto1, a2.brutto1, a2.netto4, a2.mennyiseg "
                          "FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 ON a3.kod = a1.kod "
                          "WHERE a1.kod = ?",
                          {id}),
                 QStringList{"KK-1 | Kőműveskalapács | 1000 | 1270 | 700 | 10"});
        QCOMPARE(fx->count("SELECT count(*) FROM konyv WHERE arukod = ? AND mozgaskod = 'B'", {id}), 1);
        QCOMPARE(fx->events.size(), 2);
    }

    // A new product without price calculation keeps the margin "none": a later receipt at another
    // purchase price asks nothing and leaves the sale prices as they were typed.
    void aProductWithoutPriceCalculationKeepsItsPrices() {
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QVERIFY(!editor.HaszonkulcsCb->isChecked());
            QVERIFY(!editor.HaszonkulcsEdit->isEnabled());
            TypeText(editor.MegnevezesEdit, "Csavarhúzó");
            TypeText(editor.ArukodEdit, "CS-1");
            enter(editor.NettoEdit[0], "1000");
            editor.OKBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const int id = editor.NewProductId;
        // -1 is how "no margin" is stored in haszonkulcs.
        QCOMPARE(fx->rows("SELECT haszonkulcs, netto1 FROM aru2 WHERE kod = ?", {id}),
                 QStringList{"-1 | 1000"});
        // 800 is the new purchase price. No dialog is queued at this point, so the call has to
        // decide by itself and return false.
        QVERIFY(
            !ConfirmPricesFromMargin(MarginPriceSource::StockReceipt, id, QStringLiteral("Csavarhúzó"), 800));
        QCOMPARE(fx->rows("SELECT netto1 FROM aru2 WHERE kod = ?", {id}), QStringList{"1000"});
    }

    // The kept editor opens a new product on its base page with the name to type first, a name field
    // wide enough for a long name, and the margin field waiting for its check box.
    void aNewProductOpensOnItsBasePage() {
        TAruSzerkesztesForm editor;
        editor.OpenedForSingleProduct = true;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QVERIFY(editor.tsAlapadatok->isVisible());
            QCOMPARE(editor.focusWidget(), static_cast<QWidget*>(editor.MegnevezesEdit));
            const QFontMetrics fm(editor.MegnevezesEdit->font());
            // The needed width is measured in the field's own font, so the check holds whatever
            // font or scaling the machine uses. On failure the actual width is printed.
            QVERIFY2(editor.MegnevezesEdit->width() >
                         fm.horizontalAdvance(QStringLiteral("Kőműveskalapács nagy")),
                     qPrintable(QString::number(editor.MegnevezesEdit->width())));
            QVERIFY(!editor.HaszonkulcsEdit->isEnabled());
            editor.CancelBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The component grid keeps its titles in view: the name column is not as wide as the longest
    // name the table takes, so its title "Megnevezés", drawn in the middle of the column, ends
    // inside the grid.
    void theComponentGridKeepsItsTitlesInView() {
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        QString title;
        int right = 0, room = 0;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            // The component page has to be the current one, so that the grid is laid out and its
            // column positions and widths are the ones a user sees.
            editor.PageControl1->setCurrentWidget(editor.tsOsszetevok);
            DataGrid* grid = editor.dbgAlkatreszek;
            const int name = grid->gridModel()->columnOf(QStringLiteral("ALKATRESZMEGNEVEZES"));
            title = grid->model()->headerData(name, Qt::Horizontal).toString();
            // The title is centred, so its right end is the column's left edge plus half the
            // column plus half the text. With a left edge of 100, a width of 200 and a text of 80
            // that is 100 + 100 + 40 = 240.
            right = grid->columnViewportPosition(name) + grid->columnWidth(name) / 2 +
                    grid->horizontalHeader()->fontMetrics().horizontalAdvance(title) / 2;
            room = grid->viewport()->width();
            editor.CancelBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Compared only after Run(): a failed check inside the handler would return from it before
        // the click on Cancel, and the window would stay open.
        QCOMPARE(title, QStringLiteral("Megnevezés"));
        QVERIFY2(right <= room, qPrintable(QStringLiteral("%1 of %2").arg(right).arg(room)));
    }

    void aCancelledOpeningStockKeepsTheEditorOpen() {
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog& d) {
            TypeText(editor.MegnevezesEdit, "Véső");
            editor.NyitoKeszletCb->setChecked(true);
            dialogs.whenShown("AruNyitoTetelForm",
                              [&](QDialog&) { editor.NyitoTetelForm->CancelBtn->click(); });
            // The click comes back only after the opening-stock dialog has been cancelled. The
            // editor must still be open then and no product row written, which means the opening
            // stock is asked for before anything is saved.
            editor.OKBtn->click();
            QVERIFY(d.isVisible());
            QCOMPARE(editor.NyitoTetelForm->CloseResult, int(mrCancel));
            QCOMPARE(fx->count("SELECT count(*) FROM aru1"), 0);
            // Leaving asks now, even with nothing else changed only when the dialog was confirmed.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            // Answering No drops the typed name and closes the editor, so Run() ends with
            // mrCancel.
            editor.CancelBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A termék adatait megváltoztatta. Menti a változásokat?"));
    }

    void aMissingNameOpensItsPage() {
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog& d) {
            // Moves away from the base page first; otherwise the check that the refusal brings
            // tsAlapadatok back would pass without any change of page.
            editor.ShowPage(1);
            dialogs.expect(DialogKind::Warning, QString());
            editor.OKBtn->click();
            QVERIFY(d.isVisible());
            QCOMPARE(editor.PageControl1->currentWidget(), editor.tsAlapadatok);
            QCOMPARE(editor.focusWidget(), editor.MegnevezesEdit);
            // Nothing was typed, so reject() closes the editor without the question about saving.
            editor.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Nem töltötte ki a megnevezés mezőt."));
    }

    void theForeignNamesAreLabelledWithTheCompanysLanguageNames() {
        WriteCompanySetting("Nyelv1", "Angol");
        // The company setting outlives the test, so it is emptied again on every way out,
        // including the early return of a failed check.
        const test::Finally language([] { WriteCompanySetting("Nyelv1", ""); });
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            // The label is the language name in lower case with a colon. The second language has
            // no name set here and falls back to "nyelv2:".
            QCOMPARE(editor.NyelvLabel[0]->text(), QStringLiteral("angol:"));
            QCOMPARE(editor.NyelvLabel[1]->text(), QStringLiteral("nyelv2:"));
            editor.reject();
        });
        editor.Run();
    }

    void theLinksOfANewProductAreSavedUnderItsId() {
        // open() creates a real file on disk. It is declared before the editors and so outlives
        // them and the ChooseFile callbacks that refer to it.
        QTemporaryFile document;
        QVERIFY(document.open());
        // Adds one link the way a user would. The page is shown first and the panel checked before
        // it is used; ChooseFile takes the place of the file dialog, so no system window opens
        // during the test.
        auto addLink = [&](TAruSzerkesztesForm& editor) {
            editor.ShowPage(9);
            QVERIFY(editor.LinksPanel);
            QCOMPARE(editor.LinksPanel->LinkKind, QStringLiteral("Termek"));
            editor.LinksPanel->ChooseFile = [&](QWidget*, const QString&, const QString&) {
                return document.fileName();
            };
            editor.LinksPanel->btnUjClick();
        };
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            TypeText(editor.MegnevezesEdit, "Fúró");
            addLink(editor);
            // A new product has no id yet, so the panel has no owner while the link is added.
            // Saving has to supply the id, which the row in hiperlinkek confirms below.
            QCOMPARE(editor.LinksPanel->OwnerId, QString());
            editor.OKBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const int id = editor.NewProductId;
        QCOMPARE(fx->rows("SELECT tipus, azonosito FROM hiperlinkek"),
                 QStringList{QStringLiteral("Termek | %1").arg(id)});
        // Opened again, the product shows its link; a change to the links alone asks on leaving.
        TAruSzerkesztesForm again;
        // An id set before Run() makes the editor open that stored product; 0 means a new one.
        again.ProductId = id;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            again.ShowPage(9);
            QCOMPARE(again.LinksPanel->Links().size(), 1);
            // Checked before and after the new link, so that loading the stored link is not itself
            // taken for a change.
            QVERIFY(!again.IsModified());
            again.LinksPanel->ChooseFile = [&](QWidget*, const QString&, const QString&) {
                return document.fileName();
            };
            again.LinksPanel->btnUjClick();
            QVERIFY(again.IsModified());
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            again.CancelBtn->click();
        });
        again.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Still one row: the second link was only in the panel, and answering No discarded it.
        QCOMPARE(fx->count("SELECT count(*) FROM hiperlinkek"), 1);
    }

    // The product look-up of the component dialog, over the company's products and services with
    // their price columns, is for choosing only: no cell of any column opens an editor or a menu.
    void theComponentsProductLookupOpensNoEditorOnItsCells() {
        fx->product("CS", "Csavar");
        fx->product("SZ", "Szerelés", {{"szolgaltatas", 1}});
        TfrmAlkatresz dialog;
        ScriptedDialogs dialogs;
        QStringList opened;
        int columns = 0;
        dialogs.whenShown("TallozForm", [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            columns = browser.wwDBGrid1->model()->columnCount();
            // The probe returns the cells that opened something. The callback tells it whether the
            // browser's own popup menu is showing, so a menu counts as well as an editor.
            opened = test::ProbeReadOnlyCells(browser.wwDBGrid1, 0,
                                              [&browser] { return browser.RendezettsegPopup->isVisible(); });
            browser.MegsemBtnClick();
        });
        dialog.ChooseProduct(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Shows that the grid had its columns when it was probed; with no columns the list of
        // opened cells would be empty too and prove nothing.
        QVERIFY(columns > 3);
        QCOMPARE(opened, QStringList());
    }

    void theFirstComponentAsksForTheModule() {
        const int part = fx->product("CS", "Csavar");
        const int service = fx->product("SZ", "Szerelés", {{"szolgaltatas", 1}});
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            TypeText(editor.MegnevezesEdit, "Polc");
            // "Mégse" adds nothing and leaves the kind.
            dialogs.onWindow("ArukezelesModulvalasztasForm", [&](QDialog&) {
                editor.ModulvalasztasForm->MegseBtn->click();
                // Returns the result the form got from its own button, so the script passes on
                // what the click did instead of setting a result of its own.
                return editor.ModulvalasztasForm->result();
            });
            editor.BtnAlkUjClick();
            QVERIFY(editor.ALKATRESZEK->isEmpty());
            QVERIFY(editor.rbAru->isChecked());
            // "Receptúra modul", then a component from the browser.
            dialogs.onWindow("ArukezelesModulvalasztasForm", [&](QDialog&) {
                editor.ModulvalasztasForm->rbReceptura->setChecked(true);
                editor.ModulvalasztasForm->OKBtn->click();
                return editor.ModulvalasztasForm->result();
            });
            // Queued after the module choice because the windows come in that order: first the
            // choice of module, then the component dialog.
            dialogs.whenShown("frmAlkatresz", [&](QDialog&) {
                // The product and the warehouse look-ups both open a window named "TallozForm", so
                // each choice is queued just before the click that opens its browser.
                chooseInBrowser(dialogs, "kod", part);
                editor.frmAlkatresz->btnMegnevezes->click();
                QVERIFY(editor.frmAlkatresz->edtRaktar->isEnabled());
                enter(editor.frmAlkatresz->edtMennyiseg, "4");
                chooseInBrowser(dialogs, "KOD", 2);
                editor.frmAlkatresz->btnRaktar->click();
                QCOMPARE(editor.frmAlkatresz->edtRaktar->text(), QStringLiteral("R2"));
                editor.frmAlkatresz->OKBtn->click();
            });
            editor.BtnAlkUjClick();
            QCOMPARE(editor.ALKATRESZEK->recordCount(), 1);
            QCOMPARE(editor.lblStatusz->text(), QStringLiteral("Késztermék (receptúrás)"));
            // Choosing the recipe module changed the kind from goods to service, though nobody
            // touched the radio button. It is saved below as szolgaltatas 1, kesztermek 1 and
            // autogyart 0.
            QVERIFY(editor.rbSzolgaltatas->isChecked());
            // A second component that is a service has no warehouse; the first cannot come again.
            dialogs.whenShown("frmAlkatresz", [&](QDialog&) {
                chooseInBrowser(dialogs, "kod", part);
                editor.frmAlkatresz->btnTermekkod->click();
                enter(editor.frmAlkatresz->edtMennyiseg, "1");
                // The duplicate is refused when OK is clicked and the dialog stays open, so
                // another product can be chosen in it. The quantity of 1 typed before remains and
                // is saved with the service.
                dialogs.expect(DialogKind::Warning, QString());
                editor.frmAlkatresz->OKBtn->click();
                QCOMPARE(dialogs.last().text,
                         QStringLiteral("A választott összetevő már szerepel a listában!"));
                chooseInBrowser(dialogs, "kod", service);
                editor.frmAlkatresz->btnMegnevezes->click();
                // Choosing a service after goods has to close the warehouse field and set the
                // warehouse to 0, the value stored in alkatreszek.
                QVERIFY(!editor.frmAlkatresz->edtRaktar->isEnabled());
                QCOMPARE(editor.frmAlkatresz->Raktar, 0);
                editor.frmAlkatresz->OKBtn->click();
            });
            // No module choice is queued for this click: the product is already a recipe product,
            // so only the component dialog appears.
            editor.BtnAlkUjClick();
            QCOMPARE(editor.ALKATRESZEK->recordCount(), 2);
            editor.OKBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const int id = editor.NewProductId;
        QCOMPARE(fx->rows("SELECT szolgaltatas, kesztermek, autogyart FROM aru2 WHERE kod = ?", {id}),
                 QStringList{"1 | 1 | 0"});
        // The part is created before the service, so it comes first when sorted by code. The
        // parentheses around the expected list keep its commas from splitting the macro's
        // arguments.
        QCOMPARE(
            fx->rows("SELECT alkatreszkod, mennyiseg, raktar FROM alkatreszek WHERE kesztermekkod = ? "
                     "ORDER BY alkatreszkod",
                     {id}),
            (QStringList{QStringLiteral("%1 | 4 | 2").arg(part), QStringLiteral("%1 | 1 | 0").arg(service)}));
    }

    void aPostedServiceTakesNoComponent() {
        const int id = fx->product("SZ", "Szállítás", {{"szolgaltatas", 1}});
        // This ledger row makes the service count as posted. Without it the click below would lead
        // to the module choice instead of the warning.
        fx->ledger("S", id, 1, 100);
        TAruSzerkesztesForm editor;
        editor.ProductId = id;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            dialogs.expect(DialogKind::Warning, QString());
            editor.BtnAlkUjClick();
            editor.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A termékre már történt könyvelés, összetevők felvitele nem lehetséges!"));
    }

    void priceListPricesAreCheckedInTheirDialog() {
        // The two lists differ in currency: prices on list 1 are shown in Ft and those on list 2
        // in EUR.
        fx->insert("arlista", {{"kod", 1}, {"nev", "Viszonteladó"}, {"valutakod", 1}});
        fx->insert("arlista", {{"kod", 2}, {"nev", "Export"}, {"valutakod", 2}});
        const int id = fx->editable("AL", "Alma", {{"netto1", 100.0}, {"brutto1", 127.0}});
        fx->insert("aruarlista", {{"arukod", id}, {"arlistakod", 1}, {"egysegar", 90.0}});
        TAruSzerkesztesForm editor;
        editor.ProductId = id;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Alma adatainak módosítása"));
            QCOMPARE(editor.RxmArlista->fieldValue("NETTO").toString(), QStringLiteral("90,00 Ft"));
            // The table holds only the net price; the gross is worked out for display, 90 * 1.27 =
            // 114.30.
            QCOMPARE(editor.RxmArlista->fieldValue("BRUTTO").toString(), QStringLiteral("114,30 Ft"));
            dialogs.whenShown("AruarlistaSzerkForm", [&](QDialog& d) {
                TAruarlistaSzerkForm& list = *editor.AruarlistaSzerkForm;
                // List 1 already has a price for this product. The net of 10 is valid, so the
                // repeated list is the only reason for the refusal.
                list.cbArlista->setCurrentIndex(list.cbArlista->findData(1));
                enter(list.edtNetto, "10");
                dialogs.expect(DialogKind::Warning, QString());
                list.OKBtn->click();
                QCOMPARE(dialogs.last().text,
                         QStringLiteral("A választott árlista már szerepel a listában!"));
                list.cbArlista->setCurrentIndex(list.cbArlista->findData(2));
                // Now the list is free but the price is 0, which is refused like an empty field.
                // The dialog stays open after each refusal, so the same form is corrected step by
                // step.
                enter(list.edtNetto, "0");
                dialogs.expect(DialogKind::Warning, QString());
                list.OKBtn->click();
                QCOMPARE(dialogs.last().text,
                         QStringLiteral("Kérem töltse ki helyes értékekkel az összes mezőt!"));
                enter(list.edtNetto, "10");
                QCOMPARE(list.edtBrutto->text(), QStringLiteral("12,70 EUR"));
                QVERIFY(d.isVisible());
                list.OKBtn->click();
            });
            editor.BtnArlistaUjClick();
            QCOMPARE(editor.RxmArlista->recordCount(), 2);
            editor.OKBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The existing price of 90 is untouched, and the new row holds the net of 10, not the
        // gross of 12.70.
        QCOMPARE(fx->rows("SELECT arlistakod, egysegar FROM aruarlista WHERE arukod = ? ORDER BY arlistakod",
                          {id}),
                 (QStringList{"1 | 90", "2 | 10"}));
    }

    void anUnreachableGrossWarnsAndCanBeRefused() {
        TAruSzerkesztesForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            enter(editor.NettoEdit[1], "100");
            // Stands for the user entering the gross field, whose value at this moment is the one
            // a refusal brings back. The method counts the prices from 1, so 2 means the same
            // price as index 1.
            editor.edtNormalBruttoEnter(2);
            // No rounded net reaches a gross of 0.02 at 27 %: the user keeps the old gross.
            dialogs.onWindow("UzenetForm", [](QDialog&) { return int(mrCancel); });
            // A net of 0.01 gives 0.0127, rounded to 0.01, and a net of 0.02 gives 0.0254, rounded
            // to 0.03. The gross therefore jumps over 0.02.
            enter(editor.BruttoEdit[1], "0,02");
            QCOMPARE(editor.BruttoEdit[1]->number(), 127.0);
            QCOMPARE(editor.NettoEdit[1]->number(), 100.0);
            editor.edtNormalBruttoEnter(2);
            // This time the message is accepted with its button, so the nearest reachable pair is
            // taken.
            dialogs.onWindow("UzenetForm", [](QDialog& d) {
                d.findChild<QPushButton*>("Button1")->click();
                return int(mrOk);
            });
            enter(editor.BruttoEdit[1], "0,02");
            // 0.02 / 1.27 is about 0.0157, rounded to a net of 0.02, and the gross is then worked
            // out again from that net as 0.03.
            QCOMPARE(editor.NettoEdit[1]->number(), 0.02);
            QCOMPARE(editor.BruttoEdit[1]->number(), 0.03);
            editor.reject();
        });
        // For the reject() at the end of the handler: the prices have changed, so leaving asks,
        // and No lets the editor close.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // F1 opens the page on recording a new product, or on changing the one shown.
    void f1OpensThePageOfTheEditorsMode_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("page");
        QTest::newRow("new product") << false << "lapok_arurogzitese.htm";
        QTest::newRow("stored product") << true << "lapok_arumodositasa.htm";
    }
    void f1OpensThePageOfTheEditorsMode() {
        QFETCH(bool, existing);
        QFETCH(QString, page);
        QStringList opened;
        SetHelpPageHandler([&](const QString& p) { opened << p; });
        // The help handler is global and refers to the local list, so it is removed before the
        // list goes out of scope, also when a check fails.
        const auto forget = qScopeGuard([] { SetHelpPageHandler({}); });
        TAruSzerkesztesForm editor;
        editor.ProductId = existing ? fx->product("S1", "Súgós termék") : 0;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            // The key goes to the name field, not to the form, so the test also covers F1 finding
            // its way from a child widget to the editor's help page.
            QTest::keyClick(editor.MegnevezesEdit, Qt::Key_F1);
            editor.done(mrCancel);
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(opened, QStringList{page});
    }

    void withoutTheRightTheProductIsOnlyShown() {
        const int id = fx->product("N1", "Nézett termék");
        // The right is denied before Run(), so that the editor already opens in its view-only
        // mode.
        fx->denied << "ARU_MODOSITAS";
        TAruSzerkesztesForm editor;
        editor.ProductId = id;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Nézett termék adatainak megtekintése"));
            QVERIFY(!editor.OKBtn->isEnabled());
            QVERIFY(!editor.MegnevezesEdit->isEnabled());
            QVERIFY(!editor.NettoEdit[0]->isEnabled());
            QVERIFY(!editor.NyitoKeszletCb->isVisible());
            // Nothing changed: Cancel closes without a question.
            editor.CancelBtn->click();
        });
        QCOMPARE(editor.Run(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Showing a stored product is itself recorded, as event 16004 with the product's id.
        QCOMPARE(fx->events, QStringList{QStringLiteral("16004|%1|").arg(id)});
    }

    // Rights only take away: after a product shown without the right, the kept editor makes a new
    // product with its fields open again, and the margin still waits for its check box.
    void theKeptEditorOpensAgainAfterAProductItCouldOnlyShow() {
        const int id = fx->product("N2", "Csak nézett");
        fx->denied << "ARU_MODOSITAS";
        TAruSzerkesztesForm editor;
        editor.ProductId = id;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QVERIFY(!editor.NettoEdit[0]->isEnabled());
            editor.CancelBtn->click();
        });
        editor.Run();
        // Only the right and the product id change between the two runs; the editor object is the
        // same, so a field left disabled by the first run would show up here.
        fx->denied.clear();
        editor.ProductId = 0;
        dialogs.whenShown("AruSzerkesztesForm", [&](QDialog&) {
            QVERIFY(editor.OKBtn->isEnabled());
            QVERIFY(editor.MegnevezesEdit->isEnabled());
            QVERIFY(editor.NettoEdit[0]->isEnabled());
            QVERIFY(editor.HaszonkulcsCb->isEnabled());
            QVERIFY(!editor.HaszonkulcsEdit->isEnabled());
            editor.HaszonkulcsCb->setChecked(true);
            QVERIFY(editor.HaszonkulcsEdit->isEnabled());
            // The box is put back so that Cancel finds no change; no question is queued for it.
            editor.HaszonkulcsCb->setChecked(false);
            editor.CancelBtn->click();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void feeComponentsOfferOnlyTheCompleteAndTheUnattached() {
        fx->insert("kt_osszetevo", {{"kod", 901},
                                    {"kt1", "1101"},
                                    {"kt2", "00"},
                                    {"kt3", "11"},
                                    {"kt4", "01"},
                                    {"megnevezes", "Papír doboz"},
                                    {"tipus", "csomagolás"}});
        // Differs from 901 only in name and in kt3, 12 instead of 11, which matters for the used
        // identities below.
        fx->insert("kt_osszetevo", {{"kod", 902},
                                    {"kt1", "1101"},
                                    {"kt2", "00"},
                                    {"kt3", "12"},
                                    {"kt4", "01"},
                                    {"megnevezes", "Papír zacskó"},
                                    {"tipus", "csomagolás"}});
        // This component has no kt4, so its code is incomplete and it must not be offered.
        fx->insert("kt_osszetevo", {{"kod", 903},
                                    {"kt1", "1102"},
                                    {"kt2", "00"},
                                    {"kt3", "11"},
                                    {"megnevezes", "Hiányos"},
                                    {"tipus", "csomagolás"}});
        // Only 901 gets a rate. 902 is offered all the same, so having a rate is not a condition
        // of the offer.
        fx->insert("kt_osszetevo_dijtetel", {{"kod", 911},
                                             {"kt_osszetevokod", 901},
                                             {"tipus", 0},
                                             {"dijtetel", 19.0},
                                             {"dijtetel_tipus", 1}});
        // Three decimals for weights give the "0,000 kg" expected in the quantity field.
        Session().WeightDecimals = 3;
        TfrmAruKT_Osszetevo dialog;
        // Builds and runs the query anew on each call, so it follows the current UsedIdentities
        // and NewRow of the dialog.
        auto offered = [&] {
            QStringList codes;
            QSqlQuery q = fx->db().exec(dialog.OfferSql());
            while (q.next())
                codes << q.value("kod").toString();
            return codes;
        };
        QCOMPARE(offered(), (QStringList{"901", "902"}));
        // A component on the product bars the one that differs only in KT3, in a new row and a changed one.
        dialog.UsedIdentities = {"11010001"};
        // The identity joins kt1, kt2 and kt4 and leaves out kt3: 1101, 00 and 01 make "11010001".
        // Both 901 and 902 have it, so one used identity bars them both.
        QCOMPARE(offered(), QStringList{});
        dialog.NewRow = false;
        QCOMPARE(offered(), QStringList{});

        ScriptedDialogs dialogs;
        dialog.NewRow = true;
        dialog.UsedIdentities.clear();
        dialogs.whenShown("frmAruKT_Osszetevo", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Termékdíjas összetevő hozzáadása"));
            // The component is set directly instead of through a look-up; the rate pages are
            // arranged afterwards, once it is known.
            dialog.TakeComponent(901);
            dialog.ArrangeRatePages();
            QCOMPARE(dialog.edtMennyiseg->text(), QStringLiteral("0,000 kg"));
            // Each step breaks one rule. The quantity is corrected to 2 before the exemption is
            // tested, and the decimal comma is the one the Hungarian fields expect.
            const QList<std::tuple<const char*, const char*, const char*>> steps{
                {"0", "0", "Kérem, adja meg az összetevő mennyiségét."},
                {"-1", "0", "A mennyiség nem lehet negatív."},
                {"2", "100,5", "Érvénytelen mentesség adat. Kérem, adjon meg egy 0 és 100 közötti értéket!"}};
            for (const auto& [quantity, exemption, message] : steps) {
                enter(dialog.edtMennyiseg, QString::fromLatin1(quantity));
                enter(dialog.edtMentesseg, QString::fromLatin1(exemption));
                dialogs.expect(DialogKind::Warning, QString());
                dialog.btnOK->click();
                QCOMPARE(dialogs.last().text, QString::fromUtf8(message));
            }
            // 100 is accepted where 100,5 was refused, so the upper limit belongs to the range.
            // The quantity of 2 is still there from the last step.
            enter(dialog.edtMentesseg, "100");
            dialog.btnOK->click();
        });
        QCOMPARE(dialog.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialog.Row.componentId, 901);
        QCOMPARE(dialog.Row.quantity, 2.0);
        QCOMPARE(dialog.Row.general.exemption, 100.0);
    }

    void theOpeningStockDialogComputesItsAmounts() {
        TAruNyitoTetelForm dialog;
        // No editor opens the dialog here, so the VAT rate it calculates with is set by hand.
        dialog.AfaKulcs = 27;
        ScriptedDialogs dialogs;
        dialogs.whenShown("AruNyitoTetelForm", [&](QDialog& d) {
            enter(dialog.DBEdit4, "10");
            enter(dialog.DBEdit7, "127");
            // A typed gross is worked backwards: 127 / 1.27 = 100 net, and 100 / 10 pieces = 10
            // for the unit price.
            QCOMPARE(dialog.DBEdit6->number(), 100.0);
            QCOMPARE(dialog.DBEdit5->number(), 10.0);
            enter(dialog.DBEdit4, "0");
            enter(dialog.DBEdit6, "50");
            // With a quantity of 0 there is nothing to divide the net of 50 by, so the unit price
            // becomes 0.
            QCOMPARE(dialog.DBEdit5->number(), 0.0);
            dialogs.expect(DialogKind::Information, QString());
            dialog.OKBtn->click();
            QCOMPARE(dialogs.last().text, QStringLiteral("A nyitómennyiség nem lehet nulla!"));
            // A negative quantity is refused with its own message, after which the dialog is still
            // open.
            enter(dialog.DBEdit4, "-5");
            dialogs.expect(DialogKind::Information, QString());
            dialog.OKBtn->click();
            QCOMPARE(dialogs.last().text,
                     QStringLiteral("A raktárkészlet mínuszba menne, kérem adjon meg pozitív számot"));
            QVERIFY(d.isVisible());
            dialog.CancelBtn->click();
        });
        QCOMPARE(dialog.Run(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialog.CloseResult, int(mrCancel));
        // Cancelling gives back no quantity: the -5 still typed in the field does not reach
        // Values().
        QCOMPARE(dialog.Values().quantity, 0.0);
    }
};

CV_TEST_MAIN(TestProductEditor)
#include "test_producteditor.moc"
