// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee components against a company schema: the layout and transaction codes follow the
// material code, the checks as a table, a packaging component saved with its three rates, a used
// component's locked code and the carry of changed rates to its products (asked before anything is
// written), a layout switch refused while rates are in use, and the page's delete.
#include "SettingsFixture.h"
#include "common/SqlDataSet.h"
#include "settings/codelists/TSTorzs.h"
#include "settings/productfee/ProductFeeComponents.h"
#include "settings/productfee/TfrmKT_Osszetevok.h"
#include "support/BadEntries.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::SettingsFixture;

// One fixture serves the whole class, and init empties the fee tables before each test, so no test
// sees rows from another. The tests work at three levels: they call the check function directly,
// drive an editor they build themselves, or open the settings window with scripted dialogs. The
// outcome of a save or a delete is then read back from the tables by SQL, not from the window.
class TestFeeComponents : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsFixture> fx;

    void exec(const QString& sql) { fx->db().exec(sql); }
    // A component 1 of the material code, "00" and "1" with its other rate 25 Ft/kg as rate row 11,
    // used by product 1.
    void usedProductComponent(const QString& material = QStringLiteral("701")) {
        // The rows go in parents first: component, rate, product, then the link that names all
        // three. Keys 1 and 11 are written out because tests open component 1 by its key and the
        // link must name rate row 11. The link carries its own copy of the rate, 25, beside the
        // quantity 2; a carry of changed rates shows up in that copy.
        exec(QStringLiteral(
                 "INSERT INTO kt_osszetevo (kod, kt2, kt3, kt4, megnevezes, tipus) VALUES (1, '%1', "
                 "'00', '1', 'Papír', 'Cskt.');"
                 " INSERT INTO kt_osszetevo_dijtetel (kod, kt_osszetevokod, tipus, dijtetel, "
                 "dijtetel_tipus) VALUES (11, 1, 0, 25, 1);"
                 " INSERT INTO aru1 (kod, arukod) VALUES (1, 'P1');"
                 " INSERT INTO aru2_kt_osszetevo (arukod, kt_osszetevokod, kt_osszetevo_dijtetelkod, "
                 "mennyiseg, dijtetel) VALUES (1, 1, 11, 2, 25)")
                 .arg(material));
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<SettingsFixture>(QStringLiteral("cv_szamla_termekdij_2026"));
    }
    void cleanupTestCase() { fx.reset(); }
    // Rows that point at others are deleted before the rows they point at: links, then rates, then
    // components. Product 1 is the one product these tests insert, so it alone is removed from
    // aru1.
    void init() {
        exec(QStringLiteral(
            "DELETE FROM konyv_ktkod; DELETE FROM aru2_kt_osszetevo; DELETE FROM "
            "kt_osszetevo_dijtetel; DELETE FROM kt_osszetevo; DELETE FROM aru1 WHERE kod = 1"));
        fx->Reset();
    }

    // A letter as the material code's second character gives the packaging rates and their transaction
    // codes; an all-digit code the single rate; one character keeps the layout.
    void layoutFollowsTheMaterialCode() {
        // Key 0 opens the editor for a new component; a positive key loads that row.
        TfrmKT_Osszetevok editor(fx->db(), 0);
        QCOMPARE(editor.pcDijtetel->currentWidget(), editor.shtEgyeb);
        QCOMPARE(editor.cmbKT3->findData(QStringLiteral("02")), -1);
        // setText does not emit editingFinished, so the test calls the exit handler itself after
        // each change of the code. In "4A1" the second character is the letter A, which selects
        // the packaging page.
        editor.edtKT2->setText(QStringLiteral("4A1"));
        editor.edtKT2Exit();
        QCOMPARE(editor.pcDijtetel->currentWidget(), editor.shtKerCskt);
        QVERIFY(editor.cmbKT3->findData(QStringLiteral("02")) >= 0);
        // The packaging page is showing when "7" is entered, so staying there is distinct from
        // falling back to the starting page. "701" then has the digit 0 in second place and brings
        // the single rate back.
        editor.edtKT2->setText(QStringLiteral("7"));
        editor.edtKT2Exit();
        QCOMPARE(editor.pcDijtetel->currentWidget(), editor.shtKerCskt);
        editor.edtKT2->setText(QStringLiteral("701"));
        editor.edtKT2Exit();
        QCOMPARE(editor.pcDijtetel->currentWidget(), editor.shtEgyeb);
    }

    // The transaction code's box explains the chosen code in its hint, whichever code is chosen.
    void theTransactionCodeExplainsItself() {
        usedProductComponent();
        const QString explanation00 =
            fx->db()
                .scalar(QStringLiteral("SELECT magyarazat FROM kt_ugyletkodok WHERE ugyletkod = '00'"))
                .toString();
        const QString explanation10 =
            fx->db()
                .scalar(QStringLiteral("SELECT magyarazat FROM kt_ugyletkodok WHERE ugyletkod = '10'"))
                .toString();
        // Guards the comparisons below: with empty or equal explanations, a hint that never
        // changed would pass as well.
        QVERIFY(!explanation00.isEmpty() && explanation00 != explanation10);
        TfrmKT_Osszetevok editor(fx->db(), 1);
        QCOMPARE(editor.cmbKT3->currentData().toString(), QStringLiteral("00"));
        QCOMPARE(editor.cmbKT3->toolTip(), explanation00);
        // Changing the index in code still emits the combo box's change signal, so the hint has to
        // follow without a click from the user.
        editor.cmbKT3->setCurrentIndex(editor.cmbKT3->findData(QStringLiteral("10")));
        QCOMPARE(editor.cmbKT3->toolTip(), explanation10);
    }

    // An empty warning means the component is accepted. Key 0 stands for a component not yet
    // saved, key 1 for the one that usedProductComponent inserts.
    void checks_data() {
        QTest::addColumn<bool>("waste");
        QTest::addColumn<QString>("wasteRest");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("warning");
        QTest::newRow("waste digits too short")
            << true << "12"
            << "701"
            << "Papír" << 0 << "A hulladék mező kitöltése nem megfelelő Szükséges hossz 3 karakter!";
        QTest::newRow("no material code") << false << ""
                                          << ""
                                          << "Papír" << 0 << "A anyagazonosító mező kitöltése kötelező!";
        // The name is a single blank, so a name of blanks counts as missing. Material 702 is not
        // taken, which keeps the duplicate check out of this row.
        QTest::newRow("no name") << false << ""
                                 << "702"
                                 << " " << 0 << "A megnevezés mező kitöltése kötelező!";
        QTest::newRow("code of another component")
            << false << ""
            << "701"
            << "Papír" << 0 << "A termékdíj-köteles termék KT-kód már létezik!";
        // Differs from the row above in the key alone: component 1 may keep the code it already
        // has, so the duplicate check has to leave out the component's own row.
        QTest::newRow("its own code") << false << ""
                                      << "701"
                                      << "Papír" << 1 << "";
    }
    void checks() {
        QFETCH(bool, waste);
        QFETCH(QString, wasteRest);
        QFETCH(QString, material);
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, warning);
        usedProductComponent();
        // NewFeeComponent supplies the fields the table does not set, among them the transaction
        // code; the duplicate row needs it to match the "00" of the inserted component.
        FeeComponent c = NewFeeComponent();
        c.key = key;
        c.waste = waste;
        c.wasteFirst = QStringLiteral("1");
        c.wasteRest = wasteRest;
        c.material = material;
        c.origin = QStringLiteral("1");
        c.name = name;
        // No refusal is turned into an empty text, so one comparison covers accepted and refused
        // rows.
        std::optional<FeeRefusal> refusal = CheckFeeComponent(fx->db(), c, true);
        QCOMPARE(refusal ? refusal->message.text() : QString(), warning);
    }

    // A new packaging component is written with its "H", "Ú" and "k" rates and no other rate.
    void newPackagingComponentWithItsRates() {
        ScriptedDialogs dialogs;
        // The handler must be registered before Run, because the click that opens the editor does
        // not return until the editor closes. The cast relies on the window name belonging to this
        // editor class. A failing QCOMPARE in here leaves just the lambda, so OK would then not be
        // pressed.
        dialogs.whenShown(QStringLiteral("frmKT_Osszetevok"), [](QDialog& d) {
            auto& editor = static_cast<TfrmKT_Osszetevok&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Termékdíj-köteles termék (összetevő) hozzáadása"));
            // Typed in lower case on purpose: the list and the query below expect "4A1".
            editor.edtKT2->setText(QStringLiteral("4a1"));
            editor.edtKT2Exit();
            editor.edtKT4->setText(QStringLiteral("1"));
            editor.edtMegnevezes->setText(QStringLiteral("Doboz"));
            // The index of a rate box is the tipus of its row: box 1 is saved as tipus 1, and so
            // on. Box 0 is the single rate of the other layout.
            editor.Dijtetel[1]->setValue(19);
            editor.Dijtetel[2]->setValue(57);
            editor.Dijtetel[3]->setValue(3);
            editor.btnOK->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("KT_OSSZETEVOK")));
            form.pgTorzs->fcShapeBtn4->click();
            // Read while the settings window is still open, so the list must already show the new
            // row and stand on it. The code is "4A1", the untouched transaction code "00" and the
            // origin "1" put together.
            QCOMPARE(form.pgTorzs->List().fieldValue(QStringLiteral("KTKOD")).toString(),
                     QStringLiteral("4A1001"));
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Each tipus is paired with its own value, so two rates stored the wrong way round would
        // lower the count below 3.
        QCOMPARE(fx->Count(QStringLiteral(
                     "SELECT count(*) FROM kt_osszetevo_dijtetel d JOIN kt_osszetevo o ON o.kod = "
                     "d.kt_osszetevokod WHERE o.kt2 = '4A1' AND ((d.tipus = 1 AND d.dijtetel = 19) "
                     "OR (d.tipus = 2 AND d.dijtetel = 57) OR (d.tipus = 3 AND d.dijtetel = 3))")),
                 3);
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM kt_osszetevo_dijtetel WHERE tipus = 0")), 0);
    }

    // A rate typed into its box is read in the program's notation; a text that is no number is told
    // and nothing is saved.
    void typedRatesAreReadInTheProgramsNotation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("a group blank and a decimal comma") << "1 234,5"
                                                           << "1234.5" << QString();
        QTest::newRow("a plain number") << "57"
                                        << "57" << QString();
        // This row and the next sit on both sides of the limit: 900 000 000 000 is stored, one
        // more is refused.
        QTest::newRow("the largest rate") << "900 000 000 000"
                                          << "900000000000" << QString();
        QTest::newRow("above the largest rate")
            << "900 000 000 001" << QString() << QString::fromUtf8("Túl nagy számot adott meg!");
        // The shared bad entries become further refusal rows, each with its own sentence.
        for (const test::BadTyping& b : test::BadTypings())
            QTest::newRow(b.tag) << b.typed << QString() << b.sentence;
    }
    void typedRatesAreReadInTheProgramsNotation() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, sentence);
        TfrmKT_Osszetevok editor(fx->db(), 0);
        // Keyboard focus needs a visible, active window, so the editor is shown and waited for
        // before anything is typed.
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.edtKT2->setText(QStringLiteral("701"));
        editor.edtKT2Exit();
        editor.edtKT4->setText(QStringLiteral("1"));
        editor.edtMegnevezes->setText(QStringLiteral("Papír"));
        QDoubleSpinBox* rate = editor.Dijtetel[0];
        // The keys go to whichever widget has the focus. The wait makes sure that is the rate box,
        // and selecting its content lets the typed text replace the old value instead of joining
        // it. The later click() on OK does not move the focus, so the text is still unfinished in
        // the box when saving starts.
        rate->setFocus();
        QTRY_VERIFY(rate->hasFocus());
        rate->selectAll();
        test::TypeText(QApplication::focusWidget(), typed);
        ScriptedDialogs dialogs;
        if (!sentence.isEmpty())
            dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        // Enter presses OK with the focus in the box.
        editor.btnOK->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A refused rate must keep the component out as well, not just its rate row.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM kt_osszetevo")), stored.isEmpty() ? 0 : 1);
        // Both sides are compared as numbers, so trailing zeros in the database's text, such as
        // 1234.50 for 1234.5, make no difference.
        if (!stored.isEmpty())
            QCOMPARE(fx->db()
                         .scalar(QStringLiteral("SELECT dijtetel::text FROM kt_osszetevo_dijtetel"))
                         .toDouble(),
                     stored.toDouble());
    }

    // A used component keeps its code; a changed rate is carried to its products after Yes, asked before
    // anything is written; a change of the name only asks nothing.
    void usedComponentCarriesItsRates() {
        usedProductComponent();
        ScriptedDialogs dialogs;
        // Noted inside the dialog and checked after the run, when the editor is gone.
        bool locked = false;
        dialogs.whenShown(QStringLiteral("frmKT_Osszetevok"), [&](QDialog& d) {
            auto& editor = static_cast<TfrmKT_Osszetevok&>(d);
            locked = !editor.edtKT2->isEnabled() && !editor.cmbKT3->isEnabled();
            editor.Dijtetel[0]->setValue(30);
            editor.btnOK->click();
        });
        // Scripted between the two openings because the question comes up while the first OK is
        // being handled, when the rate goes from 25 to 30.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgKTAtvezetes")).answer(mrYes);
        // The second opening changes the name alone, and no question is scripted for it.
        dialogs.whenShown(QStringLiteral("frmKT_Osszetevok"), [&](QDialog& d) {
            auto& editor = static_cast<TfrmKT_Osszetevok&>(d);
            editor.edtMegnevezes->setText(QStringLiteral("Papír és karton"));
            editor.btnOK->click();
        });
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("KT_OSSZETEVOK")));
            form.pgTorzs->fcShapeBtn5->click();
            form.pgTorzs->fcShapeBtn5->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(locked);
        // One message for two saves: the change of the name asked nothing. The editor windows are
        // not counted here.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Az összetevő adatai megváltoztak. Szeretné, a változásokat "
                                "átvezetni a terméktörzsbe?"));
        // The product's copy of the rate has followed from 25 to 30.
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM aru2_kt_osszetevo WHERE dijtetel = 30")), 1);
        QCOMPARE(fx->Count(QStringLiteral(
                     "SELECT count(*) FROM kt_osszetevo WHERE megnevezes = 'Papír és karton'")),
                 1);
    }

    // Switching a component to the packaging layout while products use its rate is refused and writes
    // nothing; the window stays open.
    void layoutSwitchKeepsRatesInUse() {
        // The two-character code "70" leaves the code box open although a product uses the
        // component; with "701" the box would be locked and the layout could not be switched at
        // all.
        usedProductComponent(QStringLiteral("70"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgKTDijtetelHasznalatban"));
        TfrmKT_Osszetevok editor(fx->db(), 1);
        QVERIFY(editor.edtKT2->isEnabled());
        // The exit handler is not called here, so btnOKClick has to notice the change of layout by
        // itself.
        editor.edtKT2->setText(QStringLiteral("4A1"));
        editor.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Az összetevő díjtételeit termékek vagy számlatételek használják, "
                                "ezért a díjtételek fajtája nem változtatható!"));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM kt_osszetevo WHERE kt2 = '70'")), 1);
    }

    // The page's delete: a component a product uses stays with the warning; a free one goes with its
    // rates after the question.
    void deleteFromThePage() {
        usedProductComponent();
        // Component 2 has a rate but no product link, so it is free to be deleted. Its rate row
        // gets its key from the database.
        exec(QStringLiteral(
            "INSERT INTO kt_osszetevo (kod, kt2, kt3, kt4, megnevezes, tipus) VALUES (2, '702', '00', "
            "'1', 'Fólia', 'Cskt.');"
            " INSERT INTO kt_osszetevo_dijtetel (kt_osszetevokod, tipus, dijtetel, dijtetel_tipus) "
            "VALUES (2, 0, 40, 1)"));
        ScriptedDialogs dialogs;
        // The order of the two expectations follows the two clicks below: the used component
        // first, then the free one.
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NEM_LEHET_TOROLNI"));
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("KERDES_CONFIRMDELETE")).answer(mrYes);
        fx->Run(dialogs, [&](TBeallitform& form) {
            QVERIFY(form.SelectPage(QStringLiteral("KT_OSSZETEVOK")));
            SqlDataSet& list = form.pgTorzs->List();
            // Makes sure the list stands on the used component before the first delete.
            QCOMPARE(list.fieldValue(QStringLiteral("KTKOD")).toString(), QStringLiteral("701001"));
            form.pgTorzs->fcShapeBtn6->click();
            // Record numbers start at 1. The refused delete left component 1 in place, so
            // component 2 is still the second row.
            list.setRecNo(2);
            form.pgTorzs->fcShapeBtn6->click();
            form.Button2->click();
        });
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("Ezt a tételt nem lehet törölni!"));
        QCOMPARE(fx->Count(QStringLiteral("SELECT count(*) FROM kt_osszetevo")), 1);
        // The rates must go with their component, or rows would remain that point at nothing.
        QCOMPARE(
            fx->Count(QStringLiteral("SELECT count(*) FROM kt_osszetevo_dijtetel WHERE kt_osszetevokod = 2")),
            0);
    }
};

CV_TEST_MAIN(TestFeeComponents)
#include "test_feecomponents.moc"
