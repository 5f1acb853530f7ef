// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee components of an invoice item, on the invoice window's lines of two items loaded
// from the products' components: one row per component, the transaction code chosen in the browse
// with the master's rates for it, OK writing the item's lines, Cancel and bad input changing nothing.
#include "ShopFixture.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/ProductFee.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// The scripts find a window by these names, so they have to match the object names of the two
// forms.
const QString kDialog = QStringLiteral("frmSzamlaKTOsszetevok");
const QString kBrowser = QStringLiteral("TallozForm");
// These are the KTID values that lines() produces. They follow from its order of loading: the
// water first, then the screws.
constexpr int kItemA = 1, kItemB = 2;

// Every line of the item as text, field by field; the dialog's work flag FRISSITVE when asked.
QStringList snapshot(DataSet& lines, int ktid, bool workFlag = true) {
    // Rows are read by index, so the dataset's current row stays where it was. Each value carries
    // its field name, so a value that moved to another field shows up as a difference.
    QStringList rows;
    const Field& key = lines.fieldByName(QStringLiteral("KTID"));
    for (int row = 0; row < lines.recordCount(); ++row) {
        if (lines.valueAt(row, key).toInt() != ktid)
            continue;
        QStringList values;
        for (const Field* f : lines.fields())
            if (workFlag || f->fieldName() != QLatin1String("FRISSITVE"))
                values << f->fieldName() + QLatin1Char('=') + lines.valueAt(row, *f).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The button's name is the name of the code edit with "Button" added. For a row that was not made
// the result is null.
QToolButton* browseButton(TfrmSzamlaKTOsszetevok& dialog, int row) {
    return dialog.findChild<QToolButton*>(QStringLiteral("edtUgyletkod%1Button").arg(row));
}

QStringList codesOffered(TTallozForm& browser) {
    QStringList codes;
    DataSet& list = *browser.BrowseDataSet();
    for (int row = 0; row < list.recordCount(); ++row)
        codes << list.valueAt(row, list.fieldByName(QStringLiteral("UGYLETKOD"))).toString();
    return codes;
}

// The browse picks the code.
void pick(ScriptedDialogs& dialogs, const QString& code) {
    // Has to be called before the browse button is clicked, because that click returns only after
    // the browser has closed. locate() makes the row with the code current, and the OK button then
    // takes the current row.
    dialogs.whenShown(kBrowser, [code](QDialog& d) {
        auto& browser = static_cast<TTallozForm&>(d);
        QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("UGYLETKOD"), {code}));
        browser.RendbenBtn->click();
    });
}

} // namespace

// The master data is made once and no slot changes it, while each slot works on a fresh dataset
// and a new dialog. The checks and clicks sit in a function that runs while the dialog is open, so
// it must end by pressing OK or Cancel, otherwise Run() does not return. The language slot comes
// last because it fills the language table and switches the language.
class TestProductFeeDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int water = 0, screws = 0;

    // Returns the key of the rate, which uses() needs to tie a product to it. Where the key is
    // dropped, no product uses that rate and it can only be reached by choosing a transaction
    // code.
    int rate(int componentId, int category, double value, double discount, double exemption) {
        return fx->productFeeRate(componentId, category, value, category == FeeOther ? 1 : 2, discount,
                                  exemption);
    }
    // One call ties the product to one rate, so the bottle with its three categories takes three
    // calls and later gives three invoice lines.
    void uses(int product, int componentId, int rateId, double quantity, double value, double discount = 0) {
        fx->insert("aru2_kt_osszetevo", {{"arukod", product},
                                         {"kt_osszetevokod", componentId},
                                         {"kt_osszetevo_dijtetelkod", rateId},
                                         {"mennyiseg", quantity},
                                         {"dijtetel", value},
                                         {"kedvezmenymertek", discount}});
    }

    // The invoice window's lines: item A (the water: its battery, then the bottle's "H", "Ú" and "k"
    // lines) and item B (the screws in the same bottle).
    std::unique_ptr<MemDataSet> lines() {
        auto mem = std::make_unique<MemDataSet>(QStringLiteral("memKTOsszetevok"));
        // The fields are defined before the dataset is opened, so that the rows added below find
        // them in place.
        AddProductFeeLineFields(*mem);
        mem->open();
        DbQuery q(QStringLiteral("Query"), &fx->db());
        for (int product : {water, screws}) {
            // Each product needs a list of its own, since loading adds to the list it is given.
            // Every such list starts with KTID 1, and appending to the dataset renumbers it, so
            // the screws get 2.
            ProductFeeComponents components;
            LoadProductFeeComponents(components, q, QString::number(product));
            AppendProductFeeComponentRows(*mem, components);
        }
        return mem;
    }

    // Runs the dialog on the lines for the item; `whileShown` works it.
    int runDialog(TfrmSzamlaKTOsszetevok& dialog, ScriptedDialogs& dialogs, DataSet* items, int ktid,
                  std::function<void()> whileShown) {
        // The order matters: the item number and the lines are handed over before ProcessAll(),
        // and the handler is registered before Run(), which blocks until the dialog is closed.
        // When items is null, SetItems() is not called at all.
        dialog.ItemKtid = ktid;
        if (items)
            dialog.SetItems(*items);
        dialog.ProcessAll();
        dialogs.whenShown(kDialog, [&](QDialog&) { whileShown(); });
        return dialog.Run();
    }

    // Reads from the current row, so the caller has to move the dataset to the line it wants
    // first.
    static QString field(DataSet& lines, const char* name) {
        return lines.fieldByName(QLatin1String(name)).asString();
    }

private slots:
    void initTestCase() {
        // The expected texts have a decimal comma, as in "0,500 " and "1,5", so they depend on
        // this default locale.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        // The two settings differ on purpose of the check: the quantity edits show three decimals
        // and thus follow the weight setting, where the other one would give "0,5".
        Session().WeightDecimals = 3;
        Session().QuantityDecimals = 1;
        // The bottle under transaction codes "00" and "30"; the battery has no waste code.
        const int bottle = fx->productFeeComponent("1501", "021", "00", "01", "Műanyag palack");
        // This one differs from the bottle above only in its transaction code. Choosing "30" for
        // the bottle therefore leads to this component and its rates.
        const int exemptBottle = fx->productFeeComponent("1501", "021", "30", "01", "Műanyag palack");
        const int battery = fx->productFeeComponent(QVariant(), "601", "10", "02", "Akkumulátor");
        // The three rates differ from each other and from the 22, 6 and 2 under code "30". A
        // written line thus shows which category and which code its rate was taken from.
        const int h = rate(bottle, FeeH, 20, 0, 0), u = rate(bottle, FeeU, 5, 0, 0),
                  k = rate(bottle, FeeK, 1.5, 0, 0);
        // Each category also has its own exemption, 50, 40 and 30, so a mix-up between the
        // categories shows there too.
        rate(exemptBottle, FeeH, 22, 0, 50);
        rate(exemptBottle, FeeU, 6, 0, 40);
        rate(exemptBottle, FeeK, 2, 0, 30);
        const int b = rate(battery, FeeOther, 57, 20, 0);
        // The battery has a counterpart under "30" as well, with other values for rate, discount
        // and exemption than the 57, 20 and 0 it starts with.
        rate(fx->productFeeComponent(QVariant(), "601", "30", "02", "Akkumulátor"), FeeOther, 60, 10, 50);
        water = fx->product("V", "Ásványvíz");
        screws = fx->product("C", "Csavar");
        uses(water, battery, b, 0.5, 57, 20);
        for (int product : {water, screws}) {
            // The same bottle is used once for the water and twice for the screws, so the lines of
            // the two items differ in quantity.
            const double per = product == water ? 1 : 2;
            uses(product, bottle, h, per, 20);
            uses(product, bottle, u, per, 5);
            uses(product, bottle, k, per, 1.5);
        }
    }
    void cleanupTestCase() {
        // The language slot can stop halfway on a failed check and leave another language set.
        SetCurrentLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }

    void oneRowPerComponentOfTheItem() {
        auto items = lines();
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        runDialog(dialog, dialogs, items.get(), kItemA, [&] {
            // Item A has four lines but only two components: the battery with one line and the
            // bottle with three.
            QCOMPARE(dialog.Rows().size(), 2);
            QCOMPARE(dialog.lblKTKodMegnev1->text(), QStringLiteral("Akkumulátor"));
            // The battery has no waste code, and the null shows as an empty text.
            QCOMPARE(dialog.edtHulladek1->text(), QString());
            QCOMPARE(dialog.edtAnyagazonosito1->text(), QStringLiteral("601"));
            QCOMPARE(dialog.edtUgyletkod1->text(), QStringLiteral("10"));
            // The space at the end is part of the text that the edit shows, so it belongs in the
            // comparison.
            QCOMPARE(dialog.edtMennyiseg1->text(), QStringLiteral("0,500 "));
            // The bottle's three lines share the second row, made in the scroll box.
            auto* panel = dialog.sbxTetelek->findChild<QFrame*>(QStringLiteral("panInfo2"));
            QVERIFY(panel);
            // The panel has to sit on the widget inside the scroll box, because only that widget
            // moves when the user scrolls.
            QCOMPARE(panel->parentWidget(), dialog.sbxTetelek->widget());
            QVERIFY(panel->geometry().top() >= dialog.panInfo1->geometry().bottom());
            // The first row's controls are members of the dialog, while those of later rows are
            // made at run time and can only be found by name, with the row number at the end.
            auto edit = [&](const char* name) { return panel->findChild<QLineEdit*>(QLatin1String(name)); };
            QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblKTKodMegnev2"))->text(),
                     QStringLiteral("Műanyag palack"));
            QCOMPARE(edit("edtHulladek2")->text(), QStringLiteral("1501"));
            QCOMPARE(edit("edtUgyletkod2")->text(), QStringLiteral("00"));
            QCOMPARE(edit("edtSzarmazas2")->text(), QStringLiteral("01"));
            QCOMPARE(edit("edtMennyiseg2")->text(), QStringLiteral("1,000 "));
            QCOMPARE(edit("edtFizetendo2")->text(), QStringLiteral("0,00"));
            // None of the edits takes typed text. The code changes through the browse button
            // alone.
            for (const char* name : {"edtHulladek2", "edtAnyagazonosito2", "edtUgyletkod2", "edtSzarmazas2",
                                     "edtMennyiseg2", "edtFizetendo2"})
                QVERIFY2(edit(name)->isReadOnly(), name);
            auto* apply = panel->findChild<QCheckBox*>(QStringLiteral("chkKTOsszAlk2"));
            QCOMPARE(apply->text(), QStringLiteral("Alkalmazás"));
            QVERIFY(apply->isChecked());
            QVERIFY(browseButton(dialog, 2));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Termék termékdíjköteles termékei"));
            dialog.btnCancel->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void chosenCodeWritesTheItemsPackagingLines() {
        auto items = lines();
        // The battery's line is kept without FRISSITVE, since only its other fields have to stay
        // the same. The lines of item B are compared with the flag, because the dialog has no
        // business with them at all.
        const QString battery = snapshot(*items, kItemA, false).first();
        const QStringList itemB = snapshot(*items, kItemB);
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        const int result = runDialog(dialog, dialogs, items.get(), kItemA, [&] {
            // The choice is scripted before the click that opens the browser.
            pick(dialogs, QStringLiteral("30"));
            browseButton(dialog, 2)->click();
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("edtUgyletkod2"))->text(),
                     QStringLiteral("30"));
            // Clearing this box is what puts False into HASZNALATBAN on all three lines of the
            // bottle.
            dialog.findChild<QCheckBox*>(QStringLiteral("chkKTOsszAlk2"))->setChecked(false);
            dialog.btnOK->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Each bottle line of item A has the new code and its own category's rates under it.
        QStringList written;
        // The loop moves the current row, because field() reads from it. Filtering on KT1 leaves
        // the battery's line out.
        for (items->first(); !items->eof(); items->next())
            if (items->fieldByName(QStringLiteral("KTID")).asInteger() == kItemA &&
                field(*items, "KT1") == QLatin1String("1501"))
                written << QStringList{field(*items, "DIJTETEL_TIPUS"),
                                       field(*items, "KT3"),
                                       field(*items, "KTKOD"),
                                       field(*items, "HASZNALATBAN"),
                                       field(*items, "MENNYISEG"),
                                       field(*items, "DIJTETEL"),
                                       field(*items, "KEDVEZMENYMERTEK"),
                                       field(*items, "MENTESSEGMERTEK")}
                               .join(QLatin1Char(' '));
        // Sorting makes the comparison independent of the order of the lines. Each text begins
        // with its category, so the result is ordered 1, 2, 3.
        written.sort();
        // The new code takes the third place in KTKOD, so 1501, 021, 00 and 01 become 15010213001.
        // The quantity stays 1, while rate and exemption come from the component under "30", for
        // example 22 and 50 where category 1 had 20 and 0.
        QCOMPARE(written, (QStringList{QStringLiteral("1 30 15010213001 False 1 22 0 50"),
                                       QStringLiteral("2 30 15010213001 False 1 6 0 40"),
                                       QStringLiteral("3 30 15010213001 False 1 2 0 30")}));
        QCOMPARE(snapshot(*items, kItemA, false).first(), battery);
        QCOMPARE(snapshot(*items, kItemB), itemB);
    }

    // Qt Test runs the slot of the same name once for each row added here. In the first row the
    // battery moves to its counterpart under "30", so 57, 20 and 0 become 60, 10 and 50. Its code
    // is just 601, 30 and 02 joined, because the missing waste code adds nothing.
    void chosenCodeTakesTheMastersRatesWhereItHasThem_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");
        // Category, code, rate, discount, exemption of the item's lines of that component.
        QTest::newRow("a component without waste code")
            << 1 << "30" << QStringList{QStringLiteral("0 6013002 60 10 50")};
        // The code itself is written even when no component has it, so KTKOD changes to
        // 15010212001. The rates 20, 5 and 1.5 stay as they were, since there is nothing to
        // replace them with.
        QTest::newRow("a code the master does not hold")
            << 2 << "20"
            << QStringList{QStringLiteral("1 15010212001 20 0 0"), QStringLiteral("2 15010212001 5 0 0"),
                           QStringLiteral("3 15010212001 1,5 0 0")};
    }
    void chosenCodeTakesTheMastersRatesWhereItHasThem() {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        auto items = lines();
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        runDialog(dialog, dialogs, items.get(), kItemA, [&] {
            pick(dialogs, code);
            browseButton(dialog, row)->click();
            dialog.btnOK->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QStringList written;
        // The lines can be picked by the new code, because before the dialog ran item A had only
        // "00" and "10" in KT3. A line that was not written would be missing from the result.
        for (items->first(); !items->eof(); items->next())
            if (items->fieldByName(QStringLiteral("KTID")).asInteger() == kItemA &&
                field(*items, "KT3") == code)
                written << QStringList{field(*items, "DIJTETEL_TIPUS"), field(*items, "KTKOD"),
                                       field(*items, "DIJTETEL"), field(*items, "KEDVEZMENYMERTEK"),
                                       field(*items, "MENTESSEGMERTEK")}
                               .join(QLatin1Char(' '));
        written.sort();
        QCOMPARE(written, expected);
    }

    // The battery's line has category 0 and the bottle's lines have 1 to 3, and the browser offers
    // each row a different list of codes. Both lists are collected while the browser is open and
    // compared after both clicks.
    void categoryZeroOffersItsCodesOnly() {
        auto items = lines();
        const QStringList before = snapshot(*items, kItemA, false);
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        runDialog(dialog, dialogs, items.get(), kItemA, [&] {
            QStringList otherCodes, packagingCodes;
            // Each handler is registered just before its own click, so the first browser is for
            // the battery and the second for the bottle.
            dialogs.whenShown(kBrowser, [&](QDialog& d) {
                auto& browser = static_cast<TTallozForm&>(d);
                otherCodes = codesOffered(browser);
                QCOMPARE(browser.windowTitle(), QStringLiteral("Keresés - Ügyletkódok"));
                const QAbstractItemModel* model = browser.wwDBGrid1->model();
                QCOMPARE(model->columnCount(), 2);
                QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ügyletkód"));
                QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Megnevezés"));
                // The browser is closed with Cancel, so that looking at the list changes nothing
                // in the row.
                browser.MegsemBtn->click();
            });
            browseButton(dialog, 1)->click();
            dialogs.whenShown(kBrowser, [&](QDialog& d) {
                packagingCodes = codesOffered(static_cast<TTallozForm&>(d));
                static_cast<TTallozForm&>(d).MegsemBtn->click();
            });
            browseButton(dialog, 2)->click();
            QCOMPARE(otherCodes, (QStringList{"00", "10", "20", "30", "40", "51", "52", "53", "54", "55",
                                              "56", "60", "61", "62", "63", "64", "66", "90"}));
            // The bottle is offered 40 codes against 18 for the battery, and "59" is one that the
            // battery's list does not have.
            QCOMPARE(packagingCodes.size(), 40);
            QVERIFY(packagingCodes.contains(QStringLiteral("59")));
            // A cancelled browse keeps the code and the rates.
            QCOMPARE(dialog.edtUgyletkod1->text(), QStringLiteral("10"));
            // OK is pressed although both browses were cancelled. Writing the lines back must then
            // give the same values as before.
            dialog.btnOK->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(snapshot(*items, kItemA, false), before);
    }

    void cancelLeavesEveryLine() {
        auto items = lines();
        // The snapshots include the work flag here, as Cancel must not leave even that changed.
        const QStringList a = snapshot(*items, kItemA), b = snapshot(*items, kItemB);
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        const int result = runDialog(dialog, dialogs, items.get(), kItemA, [&] {
            pick(dialogs, QStringLiteral("30"));
            browseButton(dialog, 2)->click();
            // Both rows are changed before Cancel, one through its code and one through its check
            // box, so both kinds of change have to be dropped.
            dialog.chkKTOsszAlk1->setChecked(false);
            dialog.btnCancel->click();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(snapshot(*items, kItemA), a);
        QCOMPARE(snapshot(*items, kItemB), b);
    }

    void typingIntoTheCodeEditDoesNothing() {
        auto items = lines();
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        runDialog(dialog, dialogs, items.get(), kItemA, [&] {
            auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("edtUgyletkod2"));
            code->setFocus();
            // The keys cover digits, a sign and an accented letter, and then the two keys that
            // delete. The edit still holds "00", which is neither longer nor shorter.
            test::TypeText(code, QStringLiteral("12(ő"));
            QTest::keyClick(code, Qt::Key_Backspace);
            QTest::keyClick(code, Qt::Key_Delete);
            QCOMPARE(code->text(), QStringLiteral("00"));
            dialog.btnCancel->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void withoutLinesOkChangesNothing() {
        auto items = lines();
        const QStringList all = snapshot(*items, kItemA) + snapshot(*items, kItemB);
        ScriptedDialogs dialogs;
        // A dataset never handed over, and an item without product-fee lines.
        for (DataSet* handed : {static_cast<DataSet*>(nullptr), static_cast<DataSet*>(items.get())}) {
            TfrmSzamlaKTOsszetevok dialog;
            // No line has KTID 7, so the dialog finds nothing to show. With a null dataset it gets
            // no lines in the first place, and both cases must look and end the same.
            const int result = runDialog(dialog, dialogs, handed, 7, [&] {
                QCOMPARE(dialog.Rows().size(), 0);
                QCOMPARE(dialog.lblKTKodMegnev1->text(), QString());
                QCOMPARE(dialog.edtHulladek1->text(), QString());
                // The controls of the first row exist even without a component. All checked edits
                // are empty except this one, which shows "00".
                QCOMPARE(dialog.edtUgyletkod1->text(), QStringLiteral("00"));
                QCOMPARE(dialog.edtMennyiseg1->text(), QString());
                QVERIFY(!browseButton(dialog, 1)->isEnabled());
                QVERIFY(!dialog.findChild<QFrame*>(QStringLiteral("panInfo2")));
                // A click on a disabled button does nothing in Qt. No browser is scripted here, so
                // none may open.
                browseButton(dialog, 1)->click();
                dialog.btnOK->click();
            });
            QCOMPARE(result, int(QDialog::Accepted));
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(snapshot(*items, kItemA) + snapshot(*items, kItemB), all);
    }

    void wheelMovesOneRowPerNotch() {
        // Five components of one item: more rows than the scroll box shows.
        MemDataSet items(QStringLiteral("memKTOsszetevok"));
        AddProductFeeLineFields(items);
        items.open();
        // Each line gets a code of its own, 101 to 105, so they are five components and make five
        // rows. The fields that are not set here stay empty.
        for (int i = 1; i <= 5; ++i) {
            items.append();
            items.fieldByName(QStringLiteral("KTID")).setValue(3);
            items.fieldByName(QStringLiteral("KT2")).setValue(QString::number(100 + i));
            items.fieldByName(QStringLiteral("KTKOD")).setValue(QString::number(100 + i));
            QVERIFY(items.post());
        }
        ScriptedDialogs dialogs;
        TfrmSzamlaKTOsszetevok dialog;
        runDialog(dialog, dialogs, &items, 3, [&] {
            QCOMPARE(dialog.Rows().size(), 5);
            QScrollBar* bar = dialog.sbxTetelek->verticalScrollBar();
            QWidget* viewport = dialog.sbxTetelek->viewport();
            // The angle is given in Qt's usual unit of 120 for one notch, negative for turning
            // down. The pixel distance is left empty, as with an ordinary mouse wheel.
            auto wheel = [&](int delta) {
                QWheelEvent event(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                                  QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                // A real wheel over a row's edit reaches the scroll box's viewport; a sent one stays
                // where it is sent.
                QCoreApplication::sendEvent(viewport, &event);
            };
            // One notch moves the bar by 84, the step for one row.
            wheel(-120);
            QCOMPARE(bar->value(), 84);
            // Two more notches would lead to 84 + 168 = 252, and the bar has to stop at its
            // maximum.
            wheel(-240);
            QCOMPARE(bar->value(), bar->maximum());
            // One notch back from the end moves by exactly one row again, so nothing of the
            // movement beyond the end was remembered.
            wheel(120);
            QCOMPARE(bar->value(), bar->maximum() - 84);
            dialog.btnCancel->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Last: the rows of the language source, in English and German.
    void speaksEnglishAndGerman() {
        // The translations are read from the language table of this connection, so the rows of
        // both forms are inserted here first.
        DbConnection& system = fx->dm().RendszerConnection;
        for (const char* file : {"/common/TfrmSzamlaKTOsszetevok.tsv", "/common/TallozForm.tsv"}) {
            QFile tsv(QStringLiteral(CV_LANG_DIR) + QLatin1String(file));
            QVERIFY(tsv.open(QIODevice::ReadOnly | QIODevice::Text));
            // The header is checked before any row is read, because the cells are used by position
            // below.
            QCOMPARE(QString::fromUtf8(tsv.readLine()).trimmed(),
                     QStringLiteral("o_type\tfrm\tstr_key\thu\ten\tde"));
            while (!tsv.atEnd()) {
                // Only the line break is cut off. Trimming would also remove tabs at the end, and
                // a row with an empty last cell would then split into fewer than six.
                const QStringList cells =
                    QString::fromUtf8(tsv.readLine()).chopped(1).split(QLatin1Char('\t'));
                QCOMPARE(cells.size(), 6);
                // lan1, lan2 and lan3 take the cells for hu, en and de, which is why LAN2 below is
                // English and LAN3 is German.
                system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
            }
        }
        // Earlier slots may have opened the language queries before these rows existed. Closing
        // them makes the next lookup read the table again.
        CloseLanguageQueries();
        // The texts are UTF-8 with accented letters, so the comparisons convert them with
        // fromUtf8. The language code is plain ASCII and needs no such care.
        struct Expected {
            const char* code;
            const char* caption;
            const char* quantity;
            const char* apply;
            const char* cancel;
            const char* hint;
            const char* browseTitle;
            const char* codeColumn;
        };
        // Hungarian comes last, so the slot leaves the language as it found it when all checks
        // pass.
        const Expected languages[] = {
            {"LAN2", "Product-fee items of the product", "Quantity", "Apply", "Cancel",
             "Choose the transaction code with the button or the F4 key.", "Search - Transaction codes",
             "Transaction code"},
            {"LAN3", "Produktgebührpflichtige Bestandteile des Produkts", "Menge", "Anwenden", "Abbrechen",
             "Wählen Sie den Vorgangscode mit der Schaltfläche oder der Taste F4.", "Suche - Vorgangscodes",
             "Vorgangscode"},
            {"LAN1", "Termék termékdíjköteles termékei", "Mennyiség", "Alkalmazás", "Mégse",
             "Az ügyletkódot a gombbal vagy az F4 billentyűvel választhatja ki.", "Keresés - Ügyletkódok",
             "Ügyletkód"},
        };
        for (const Expected& language : languages) {
            // The language is set before the dialog is constructed, and each language gets a new
            // dialog, so no text of the previous one can remain.
            SetCurrentLanguage(QLatin1String(language.code));
            auto items = lines();
            ScriptedDialogs dialogs;
            TfrmSzamlaKTOsszetevok dialog;
            runDialog(dialog, dialogs, items.get(), kItemA, [&] {
                QCOMPARE(dialog.windowTitle(), QString::fromUtf8(language.caption));
                QCOMPARE(dialog.lblMennyiseg->text(), QString::fromUtf8(language.quantity));
                QCOMPARE(dialog.btnCancel->text(), QString::fromUtf8(language.cancel));
                // The second row was made before the window was translated.
                QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("chkKTOsszAlk2"))->text(),
                         QString::fromUtf8(language.apply));
                QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("edtUgyletkod2"))->toolTip(),
                         QString::fromUtf8(language.hint));
                // Pictures of the windows are saved only when this variable is set. Otherwise the
                // text is empty and both saves are skipped.
                const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
                // The browser is checked while the dialog is still open beneath it, so this
                // handler has to be in place before the click on the browse button.
                dialogs.whenShown(kBrowser, [&](QDialog& d) {
                    auto& browser = static_cast<TTallozForm&>(d);
                    QCOMPARE(browser.windowTitle(), QString::fromUtf8(language.browseTitle));
                    QCOMPARE(browser.wwDBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
                             QString::fromUtf8(language.codeColumn));
                    if (!shots.isEmpty())
                        browser.grab().save(
                            shots + QStringLiteral("/codes-%1.png").arg(QLatin1String(language.code)));
                    // Cancel leaves the row's code alone, so the picture of the dialog taken
                    // afterwards shows the item as it was loaded.
                    browser.MegsemBtn->click();
                });
                browseButton(dialog, 2)->click();
                if (!shots.isEmpty())
                    dialog.grab().save(
                        shots + QStringLiteral("/productfee-%1.png").arg(QLatin1String(language.code)));
                dialog.btnCancel->click();
            });
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
    }
};

CV_TEST_MAIN(TestProductFeeDialog)
#include "test_productfeedialog.moc"
