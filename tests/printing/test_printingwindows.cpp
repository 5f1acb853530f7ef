// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/Registry.h"
#include "printing/schemes/PrinterSchemes.h"
#include "printing/schemes/TPrinterSchemeEdit.h"
#include "printing/schemes/TPrinterSemaCV.h"
#include "printing/schemes/TPrinterSemaDBGrid.h"
#include "printing/schemes/TPrinterSemaDialogForm.h"
#include "printing/setup/TSPrinterSetupForm.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::TypeText;

namespace {

// Schemes are stored under this program name, and it has to match the registry key that init()
// removes; with another name the schemes of one test would still be there in the next.
const QString kProgram = QStringLiteral("Szamlazo");

// Writes a scheme straight to the store, so a test can prepare the list without driving the
// editor. Fields not set here keep the defaults of TNyomtatoSema. Paper codes seen in these tests:
// 2 is leporello, 3 is wide, 5 is a custom size.
QString store(const QString& name, bool graphic = true, int paper = 0) {
    TNyomtatoSema s;
    s.Neve = name;
    s.Grafikus = graphic;
    s.Laptipus = paper;
    return StorePrinterScheme(kProgram, s, QString());
}

// The program's English and German texts of these windows, from the language source.
void loadLanguageSource(DbConnection& system) {
    QDir folder(QStringLiteral(CV_LANG_DIR));
    for (const QString& file : folder.entryList({QStringLiteral("*.tsv")})) {
        QFile f(folder.filePath(file));
        // QVERIFY and QCOMPARE return only from this helper, but the failure is recorded; as it
        // runs inside initTestCase, Qt then skips the test functions.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("o_type\tfrm\tstr_key\thu\ten\tde"));
        for (const QString& line : lines.mid(1)) {
            // Empty cells are kept here, unlike empty lines above, so a missing translation still
            // leaves six cells and the columns do not shift.
            QStringList cells = line.split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 6);
            // A real tab or line break would end a cell or a row, so the source writes them as
            // backslash sequences. They are turned back only after the split; done earlier, they
            // would cut the text apart.
            for (QString& cell : cells)
                cell.replace(QLatin1String("\\n"), QLatin1String("\n"))
                    .replace(QLatin1String("\\t"), QLatin1String("\t"));
            // The cells go in by the order checked in the heading: hu to lan1, en to lan2, de to
            // lan3. That is why the tests use LAN1 for Hungarian, LAN2 for English and LAN3 for
            // German.
            system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
        }
    }
}

// The order matters: the new code is set first, the queries of the previous language are closed,
// and only then are the messages loaded again, so that they come in the new language.
void useLanguage(const QString& code) {
    SetCurrentLanguage(code);
    CloseLanguageQueries();
    LoadTranslatedMessages();
}

// Reads the displayed text from the grid's model, top to bottom, so both the wording and the row
// order can be compared. Column 0 holds the scheme name, 1 the printer, 2 the graphic or text
// mode.
QStringList gridColumn(const TPrinterSemaCV& panel, int column) {
    QStringList values;
    const QAbstractItemModel* m = panel.SemaGrid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        values << m->index(r, column).data().toString();
    return values;
}

// Does for a bare panel what its host window would do: program name and editing right first, then
// the refresh, which fills the list for that program.
void openPanel(TPrinterSemaCV& panel, bool editable) {
    panel.SetProgramAzonosit(kProgram);
    panel.SetEnabledSemaLista(editable);
    panel.RefreshSchemes();
}

// Keyboard focus in Qt belongs to the active window. Tests that move the focus or send keys
// depending on it call this first; otherwise setFocus() would not give the child widget the focus.
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
}

} // namespace

// Drives the scheme list, the scheme editor and the printer setup window through their real
// widgets, then checks the stored schemes or the report data. Modal windows block the call that
// opens them, so each test first registers a script with ScriptedDialogs, then clicks or calls
// Run(), and at the end verifies that the scripts were used. The fixture with the language table
// is shared by all tests, while init() resets language and stored schemes before each one.
class TestPrintingWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CompanyFixture> fx;

private slots:
    // The fixture supplies the database connection, so it has to exist before the language table
    // is created and filled. It is built once, since the texts do not change between tests.
    void initTestCase() {
        fx = std::make_unique<test::CompanyFixture>();
        fx->CreateLanguageTable();
        loadLanguageSource(fx->dm().RendszerConnection);
    }

    // The language and the right check are global state and are put back first. The fixture goes
    // last, because reloading the messages still needs its language table.
    void cleanupTestCase() {
        useLanguage(QStringLiteral("LAN1"));
        Session().HasRight = nullptr;
        fx.reset();
    }

    // Qt calls this before each data row too, not just before each test function. Checks such as
    // two or three names in the list, or PrinterSéma1 as the first identifier, rely on starting
    // with no stored schemes.
    void init() {
        useLanguage(QStringLiteral("LAN1"));
        Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Szamlazo"));
    }

    void newSchemeThroughTheEditor() {
        TPrinterSemaCV panel;
        openPanel(panel, true);
        ScriptedDialogs dialogs;
        // The script must be registered before the click on UjButton: that click opens the modal
        // editor and returns only after it has closed.
        dialogs.whenShown(QStringLiteral("PrinterSchemeEdit"), [&](QDialog& d) {
            auto& editor = static_cast<TPrinterSchemeEdit&>(d);
            QCOMPARE(editor.windowTitle(), QStringLiteral("Új séma felvitele"));
            QCOMPARE(editor.PrinterCombo->currentText(), QStringLiteral("Alapértelmezett"));
            TypeText(editor.SemaNevEdit, QStringLiteral("Mátrix nyomtató"));
            // Text mode comes before the quality and compatibility settings, because those boxes
            // are disabled in graphic mode.
            editor.SzovegesRb->click();
            editor.RbLeporello->click();
            editor.MinosegCombo->setCurrentIndex(3);
            editor.KodlapCombo->setCurrentIndex(1);
            editor.KompatibilisCombo->setCurrentIndex(9);
            // A new scheme starts with margins of 10, so three steps down give the 7 expected in
            // BalMargo, while JobbMargo, left alone, stays 10.
            editor.UpDownB->stepBy(-3);
            editor.OKButton->click();
        });
        panel.UjButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The name is first resolved to the scheme's identifier, and the scheme is read by that.
        // In an empty store the first identifier given is PrinterSéma1.
        const TNyomtatoSema s =
            ReadPrinterScheme(kProgram, ReadPrinterSchemeName(kProgram, QStringLiteral("Mátrix nyomtató")));
        QCOMPARE(s.Azonosito, QStringLiteral("PrinterSéma1"));
        QVERIFY(!s.Grafikus);
        QCOMPARE(s.Laptipus, 2);
        QCOMPARE(s.Minoseg, 3);
        QCOMPARE(s.Kodlap, 1);
        QCOMPARE(s.Kompatibilis, 9);
        QCOMPARE(s.BalMargo, 7);
        QCOMPARE(s.JobbMargo, 10);
        QCOMPARE(gridColumn(panel, 0), QStringList{QStringLiteral("Mátrix nyomtató")});
        QCOMPARE(gridColumn(panel, 2), QStringList{QStringLiteral("Szöveges")});
        // Saving also moves the list's cursor to the new scheme, so a following edit or delete
        // would act on it.
        QCOMPARE(panel.SemaMemData->fieldValue(QStringLiteral("AZONOSITO")).toString(), s.Azonosito);
    }

    // An empty "edited" means a new scheme, otherwise it names the scheme being changed. An empty
    // "warning" means that the typed name is accepted. Each row runs against a store holding Alap
    // and Második.
    void nameChecks_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        const QString empty = QStringLiteral("Nem adott meg érvényes sémanevet!");
        const QString taken = QStringLiteral("Létező sémanevet adott meg!");
        QTest::newRow("blank") << ""
                               << "   " << empty;
        // Names that differ only in case count as the same: ALAP collides with the stored Alap.
        QTest::newRow("new, taken in another case") << ""
                                                    << "ALAP" << taken;
        QTest::newRow("new") << ""
                             << "Harmadik"
                             << "";
        QTest::newRow("edited, unchanged") << "Alap"
                                           << "Alap"
                                           << "";
        // Blanks at both ends are cut before the comparison, so the typed text becomes Alap, the
        // scheme's own name, and passes.
        QTest::newRow("edited, blanks around its name") << "Alap"
                                                        << "  Alap "
                                                        << "";
        // The scheme's own name is exempt only when it is spelled exactly as stored. ALAP is no
        // exact match, and the check that ignores case then finds Alap itself.
        QTest::newRow("edited into its name in another case") << "Alap"
                                                              << "ALAP" << taken;
        QTest::newRow("edited into another scheme's name") << "Alap"
                                                           << "második" << taken;
        QTest::newRow("edited into a new name") << "Alap"
                                                << "Irodai"
                                                << "";
    }

    void nameChecks() {
        QFETCH(QString, edited);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        store(QStringLiteral("Alap"));
        store(QStringLiteral("Második"));
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(edited);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("PrinterSchemeEdit"), [&](QDialog&) {
            editor.SemaNevEdit->setText(typed);
            // The warning has to be announced before the click, because it opens and is answered
            // while click() is still running.
            if (!warning.isEmpty())
                dialogs.expect(DialogKind::Warning, QString());
            editor.OKButton->click();
            if (!warning.isEmpty()) {
                QCOMPARE(dialogs.last().text, warning);
                QVERIFY(editor.isVisible()); // the input stays for another try
            }
        });
        // After a refused name the script ends with the editor still open, and Run() then gives
        // mrCancel. An accepted name closes it with mrOk from inside the script.
        const int result = editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QStringList names;
        ListPrinterSchemeNames(kProgram, names);
        if (warning.isEmpty()) {
            QCOMPARE(result, int(mrOk));
            QVERIFY(PrinterSchemeNameExists(kProgram, typed.trimmed()));
            // A new scheme adds a name to the two stored ones, giving three. An edit replaces the
            // old name: Alap renamed to Irodai leaves Irodai and Második, still two.
            QCOMPARE(names.size(), edited.isEmpty() ? 3 : 2);
        } else {
            QCOMPARE(result, int(mrCancel));
            QCOMPARE(names.size(), 2);
        }
    }

    // The limit works while typing: of sixty characters fifty stay in the box, with no click on OK
    // needed.
    void longNameIsCutAtFiftyCharacters() {
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(QString());
        TypeText(editor.SemaNevEdit, QString(60, QLatin1Char('x')));
        QCOMPARE(editor.SemaNevEdit->text().size(), 50);
    }

    void paperAndModeRules() {
        // Paper code 3 in text mode selects the wide paper; the second scheme is a graphic one
        // with paper code 1.
        store(QStringLiteral("Széles"), false, 3);
        store(QStringLiteral("Kicsi"), true, 1);
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(QStringLiteral("Széles"));
        QVERIFY(editor.RbSzeles->isChecked());
        QVERIFY(editor.KompatibilisCombo->isEnabled());
        // The editor is never shown in this test, so isVisible() would be false for each child.
        // isVisibleTo() tells whether the picture would show once the editor does.
        QVERIFY(editor.Image4->isVisibleTo(&editor));
        editor.GrafikusRb->click();
        // Graphic output has no wide paper and no text settings.
        QVERIFY(editor.RbA4->isChecked());
        QVERIFY(!editor.RbSzeles->isEnabled());
        QVERIFY(!editor.RbHarmadolt->isEnabled());
        QVERIFY(!editor.KompatibilisCombo->isEnabled());
        QVERIFY(!editor.MinosegCombo->isEnabled());
        QVERIFY(!editor.EgyediEdit->isEnabled());

        // Lapmeretek limits the paper sizes offered and is set before PrepareEdit(), which applies
        // it. The size stored for Kicsi is not among the two, so A4 is checked instead. Leporello
        // stays enabled although this scheme is graphic.
        editor.Lapmeretek = {TLapmeretOption::lmA4, TLapmeretOption::lmLeporello};
        editor.PrepareEdit(QStringLiteral("Kicsi"));
        QVERIFY(editor.RbA4->isChecked());
        QVERIFY(!editor.RbA5->isEnabled());
        QVERIFY(!editor.RbEgyedi->isEnabled());
        QVERIFY(editor.RbLeporello->isEnabled());
    }

    // The box holds 12 before the typing. A value above the limit is lowered to 15, letters bring
    // back the previous 12, and an empty box becomes 10, not the previous value.
    void boxesOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("within") << "5"
                                << "5";
        QTest::newRow("too large") << "20"
                                   << "15";
        QTest::newRow("letters") << "ab"
                                 << "12";
        QTest::newRow("empty") << ""
                               << "10";
    }

    void boxesOnLeaving() {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(QString());
        activate(editor);
        // Two steps up from the starting 10 give 12. The previous value must differ from 10, or
        // the rows for letters and for an empty box could not be told apart.
        editor.UpDownB->stepBy(2); // 12
        editor.BalEdit->setFocus();
        editor.BalEdit->clear();
        TypeText(editor.BalEdit, typed);
        // The typed text is corrected when the box loses the focus, so the focus is moved to the
        // next box. QTRY_COMPARE keeps processing events until the text matches or the time runs
        // out.
        editor.JobbEdit->setFocus();
        QTRY_COMPARE(editor.BalEdit->text(), left);
        // The text box and its up-down control hold the value separately and must agree after the
        // correction; for a typed 20 both have to say 15.
        QCOMPARE(editor.UpDownB->value(), left.toInt());
        editor.hide();
    }

    void deleteKeyOnlyInTheNameBox() {
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(QString());
        activate(editor);
        editor.SemaNevEdit->setText(QStringLiteral("Alap"));
        editor.SemaNevEdit->setFocus();
        editor.SemaNevEdit->setCursorPosition(0);
        QTest::keyClick(editor.SemaNevEdit, Qt::Key_Delete);
        QCOMPARE(editor.SemaNevEdit->text(), QStringLiteral("lap"));
        editor.FelsoEdit->setFocus();
        // The cursor stands before the first digit, so a working Delete key would turn 10 into 0.
        // The unchanged 10 shows that the margin box ignores the key.
        editor.FelsoEdit->setCursorPosition(0);
        QTest::keyClick(editor.FelsoEdit, Qt::Key_Delete);
        QCOMPARE(editor.FelsoEdit->text(), QStringLiteral("10"));
        editor.hide();
    }

    void customPaperSize() {
        ScriptedDialogs dialogs;
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(QString());
        dialogs.whenShown(QStringLiteral("PrinterSchemeEdit"), [&](QDialog&) {
            activate(editor);
            TypeText(editor.SemaNevEdit, QStringLiteral("Boríték"));
            // Text mode is needed first: the custom size box is disabled in graphic mode.
            editor.SzovegesRb->click();
            editor.RbEgyedi->click();
            // The same button opens and closes the size panel. Closing it this way takes over the
            // values and brings them into range: the width 300 stays, the height 950 becomes 900.
            editor.EgyediBtn->click();
            QVERIFY(editor.CustomSizePanelOpen());
            editor.WidthEdit->setText(QStringLiteral("300"));
            editor.HeightEdit->setText(QStringLiteral("950"));
            editor.EgyediBtn->click();
            QCOMPARE(editor.EgyediEdit->text(), QStringLiteral("300x900"));
            // Esc closes the panel and gives back the size it showed when it opened.
            editor.EgyediBtn->click();
            editor.WidthEdit->setText(QStringLiteral("500"));
            QTest::keyClick(editor.WidthEdit, Qt::Key_Escape);
            QVERIFY(!editor.CustomSizePanelOpen());
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.EgyediEdit->text(), QStringLiteral("300x900"));
            // Enter closes the open panel and keeps the values; then it is OK.
            editor.EgyediBtn->click();
            // A height of 5 is below the smallest allowed and is raised to 10 when Enter closes
            // the panel. The editor must stay open at that point, since this Enter belongs to the
            // panel.
            editor.HeightEdit->setText(QStringLiteral("5"));
            QTest::keyClick(editor.HeightEdit, Qt::Key_Return);
            QCOMPARE(editor.EgyediEdit->text(), QStringLiteral("300x10"));
            QVERIFY(editor.isVisible());
            // With the panel closed, Enter acts as OK, which ends Run() with mrOk.
            QTest::keyClick(editor.SemaNevEdit, Qt::Key_Return);
        });
        QCOMPARE(editor.Run(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const TNyomtatoSema s = ReadPrinterScheme(kProgram, QStringLiteral("PrinterSéma1"));
        // Code 5 marks the custom size. The stored height is the corrected 10, not the typed 5.
        QCOMPARE(s.Laptipus, 5);
        QCOMPARE(s.LapSzelesseg, 300);
        QCOMPARE(s.LapMagassag, 10);
    }

    void noMoreThan101Schemes() {
        // Fills the list of names directly in the registry, each name pointing to its scheme's
        // identifier. The numbers are padded to three digits, S001 to S101. No scheme settings are
        // written, as the limit and the list need only the names.
        for (int i = 1; i <= MaxPrinterSchemes; ++i)
            Registry::write(Hive::LocalMachine,
                            QStringLiteral("Software\\Corvantis\\Szamlazo\\Beállítások\\PrinterSémaNevek"),
                            QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')),
                            QStringLiteral("PrinterSéma%1").arg(i));
        TPrinterSemaCV panel;
        openPanel(panel, true);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("PrinterSchemeEdit"), [&](QDialog& d) {
            auto& editor = static_cast<TPrinterSchemeEdit&>(d);
            TypeText(editor.SemaNevEdit, QStringLiteral("Egy több"));
            dialogs.expect(DialogKind::Warning, QString());
            editor.OKButton->click();
            QCOMPARE(dialogs.last().text, QStringLiteral("Nem készíthet több sémát!"));
        });
        // The Insert key in the grid opens the same editor as the button for a new scheme. The
        // limit shows only on OK, after a name has been typed.
        QTest::keyClick(panel.SemaGrid, Qt::Key_Insert);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!PrinterSchemeNameExists(kProgram, QStringLiteral("Egy több")));
        QCOMPARE(panel.SemaMemData->recordCount(), 101);
    }

    void listWithoutTheRightOnlyRefreshes() {
        store(QStringLiteral("Alap"));
        TPrinterSemaCV panel;
        openPanel(panel, false);
        QVERIFY(!panel.UjButton->isEnabled());
        QVERIFY(!panel.ModositButton->isEnabled());
        QVERIFY(!panel.TorolButton->isEnabled());
        // The grid itself stays enabled without the right, because otherwise it would get no keys
        // and F5 could not refresh the list.
        QVERIFY(panel.SemaGrid->isEnabled());
        // No editor opens (an unexpected window fails the test) and nothing is deleted.
        ScriptedDialogs dialogs;
        QTest::keyClick(panel.SemaGrid, Qt::Key_Insert);
        QTest::keyClick(panel.SemaGrid, Qt::Key_Return);
        QTest::keyClick(panel.SemaGrid, Qt::Key_Delete);
        // The signal is emitted directly, which reaches the panel's handler without working out
        // the mouse position of a row.
        emit panel.SemaGrid->doubleClicked(panel.SemaGrid->model()->index(0, 0));
        // This scheme is stored without the panel knowing of it, so it can appear in the grid only
        // if F5 reads the list again.
        store(QStringLiteral("Második"));
        QTest::keyClick(panel.SemaGrid, Qt::Key_F5);
        QCOMPARE(gridColumn(panel, 0), (QStringList{QStringLiteral("Alap"), QStringLiteral("Második")}));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void deletingAsksAndMovesTheCursor() {
        // Stored out of order on purpose: the grid has to show them sorted by name, and the cursor
        // checks below depend on that order.
        store(QStringLiteral("C"));
        store(QStringLiteral("A"));
        store(QStringLiteral("B"));
        TPrinterSemaCV panel;
        openPanel(panel, true);
        QCOMPARE(gridColumn(panel, 0),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        panel.SemaMemData->locate(QStringLiteral("NEVE"), {QStringLiteral("B")});
        ScriptedDialogs dialogs;
        // The answer No must leave all three schemes in place; the same question is then answered
        // with Yes through the button.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
        QTest::keyClick(panel.SemaGrid, Qt::Key_Delete);
        QCOMPARE(dialogs.last().text, QStringLiteral("Valóban szeretné a(z) B nevű sémát kitörölni?"));
        QCOMPARE(dialogs.last().buttons, quint16(MsgButton::Yes | MsgButton::No));
        QCOMPARE(panel.SemaMemData->recordCount(), 3);
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        panel.TorolButton->click();
        QCOMPARE(gridColumn(panel, 0), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        // With B gone from the middle of the list, the cursor stands on the row that followed it,
        // C.
        QCOMPARE(panel.SemaMemData->fieldValue(QStringLiteral("NEVE")).toString(), QStringLiteral("C"));
        // The last row deleted: the cursor stands on the one before it.
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        panel.TorolButton->click();
        QCOMPARE(panel.SemaMemData->fieldValue(QStringLiteral("NEVE")).toString(), QStringLiteral("A"));
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        panel.DeleteCurrentScheme();
        QCOMPARE(panel.SemaMemData->recordCount(), 0);
        // An empty list: nothing to edit or delete.
        panel.EditCurrentScheme();
        panel.DeleteSelectedScheme();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void enterStaysWithTheGrid() {
        store(QStringLiteral("Alap"));
        QDialog host;
        host.setObjectName(QStringLiteral("Host"));
        // Panel, button and layout have the host as parent and are destroyed with it, so they need
        // no delete.
        auto* panel = new TPrinterSemaCV(&host);
        auto* ok = new QPushButton(QStringLiteral("OK"), &host);
        // In a QDialog Enter normally presses the default button. If the grid let the key through,
        // OK would close the host instead of opening the editor for the current scheme.
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(panel);
        layout->addWidget(ok);
        openPanel(*panel, true);
        activate(host);
        panel->SemaGrid->setFocus();
        ScriptedDialogs dialogs;
        QString shown;
        dialogs.whenShown(QStringLiteral("PrinterSchemeEdit"),
                          [&](QDialog& d) { shown = static_cast<TPrinterSchemeEdit&>(d).windowTitle(); });
        QTest::keyClick(panel->SemaGrid, Qt::Key_Return);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringLiteral("Séma módosítása"));
        QVERIFY(host.isVisible());
        // A result of 0 and a host still visible show that Enter neither accepted nor closed the
        // surrounding dialog.
        QCOMPARE(host.result(), 0);
        host.hide();
    }

    void schemeWindowFollowsTheRight() {
        store(QStringLiteral("Alap"));
        TPrinterSemaDialogForm form;
        form.PrinterSema1->SetProgramAzonosit(kProgram);
        ScriptedDialogs dialogs;
        // Starts as true, the opposite of what is expected, so the check below cannot pass if the
        // script did not run.
        bool editable = true;
        dialogs.whenShown(QStringLiteral("PrinterSemaDialogForm"),
                          [&](QDialog&) { editable = form.PrinterSema1->UjButton->isEnabled(); });
        // With no right check set, the window opens the list as read-only.
        Session().HasRight = nullptr;
        // A failing QVERIFY or QCOMPARE returns from the test at once. This object clears the
        // global right check even then, so later tests do not inherit it.
        const test::Finally rights([] { Session().HasRight = nullptr; });
        form.Run();
        QVERIFY(!editable);
        // Grants this one right and no other. The same form is run again, which shows that the
        // right is looked up at each Run() and not just when the form is created.
        Session().HasRight = [](const QString& right) {
            return right == QLatin1String("BEALLITAS_GEPFUGGO");
        };
        dialogs.whenShown(QStringLiteral("PrinterSemaDialogForm"), [&](QDialog&) {
            editable = form.PrinterSema1->UjButton->isEnabled();
            QCOMPARE(gridColumn(*form.PrinterSema1, 0), QStringList{QStringLiteral("Alap")});
            // The grid does not keep Escape for itself: the key reaches the window and closes it
            // with mrCancel.
            QTest::keyClick(form.PrinterSema1->SemaGrid, Qt::Key_Escape);
        });
        QCOMPARE(form.Run(), int(mrCancel));
        QVERIFY(editable);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void printerSetupRemembersThePrinter() {
        TPrinterSetupData report;
        // The box shows Default under its translated name and leaves Screen out, so positions in
        // the box differ from those in this list: Mátrix is 2 here but 1 in the box.
        report.PrinterNames = {QStringLiteral("Default"), QStringLiteral("Screen"), QStringLiteral("Mátrix"),
                               QStringLiteral("Lézer")};
        // Zero copies in the report are shown as 1 in the box.
        report.Copies = 0;
        TSPrinterSetupForm form;
        form.Report = &report;
        form.ShowCopies = true;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            QStringList items;
            for (int i = 0; i < form.cbxPrinters->count(); ++i)
                items << form.cbxPrinters->itemText(i);
            QCOMPARE(items, (QStringList{QStringLiteral("Alapértelmezett"), QStringLiteral("Mátrix"),
                                         QStringLiteral("Lézer")}));
            // No printer has been chosen with this form yet, so nothing is selected, not even the
            // default one.
            QCOMPARE(form.cbxPrinters->currentIndex(), -1);
            QCOMPARE(form.edtCopies->text(), QStringLiteral("1"));
            form.cbxPrinters->setCurrentIndex(1);
            form.edtCopies->setText(QStringLiteral("3"));
            form.btnOK->click();
        });
        QCOMPARE(form.Run(), int(mrOk));
        QCOMPARE(form.SelectedPrinter, QStringLiteral("Mátrix"));
        QCOMPARE(report.Copies, 3);
        // The second run of the same form starts with the printer accepted in the first. Choosing
        // Lézer and then cancelling must leave SelectedPrinter at Mátrix.
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            QCOMPARE(form.cbxPrinters->currentText(), QStringLiteral("Mátrix"));
            form.cbxPrinters->setCurrentIndex(2);
            form.btnCancel->click();
        });
        QCOMPARE(form.Run(), int(mrCancel));
        QCOMPARE(form.SelectedPrinter, QStringLiteral("Mátrix"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void printerSetupPageChoice() {
        TPrinterSetupData report;
        report.PrinterNames = {QStringLiteral("Default")};
        TSPrinterSetupForm form;
        form.Report = &report;
        form.show();
        // The blank and the letter are refused while typing, so only the digits, commas and hyphen
        // remain. Typing here also switches the choice from the whole document to pages.
        TypeText(form.edtPageRange, QStringLiteral("1,3,5-12 a"));
        QCOMPARE(form.edtPageRange->text(), QStringLiteral("1,3,5-12"));
        QVERIFY(form.rdbPages->isChecked());
        // ShowCopies was not set for this form, so the label for the copies stays hidden even
        // while the form is shown.
        QVERIFY(!form.lblNumberOfCopies->isVisible());
        form.hide();
        // Set while the form is hidden, because it takes effect at the next show(): the choice
        // goes back to the whole document although pages was selected before.
        form.WholeDocumentOnly = true;
        form.show();
        QVERIFY(form.rdbAll->isChecked());
        QVERIFY(!form.rdbPages->isEnabled());
        QVERIFY(!form.edtPageRange->isEnabled());
        form.hide();
    }

    void printerSetupRefusesWrongInput_data() {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no copies") << "0"
                                   << ""
                                   << "A példányszám 1 és 999 között lehet, a(z) \"0\" nem megfelelő.";
        QTest::newRow("letters as copies")
            << "x"
            << ""
            << "A példányszám 1 és 999 között lehet, a(z) \"x\" nem megfelelő.";
        // The number of copies is valid in this row, so the check gets as far as the pages. A
        // range with a start but no end is refused, and the message quotes the text as typed.
        QTest::newRow("a range without its end")
            << "2"
            << "5-"
            << "A(z) \"5-\" oldaltartomány nem értelmezhető. Adja meg az "
               "oldalszámokat és/vagy az oldaltartományokat vesszővel "
               "elválasztva. Például: 1,3,5-12";
    }

    void printerSetupRefusesWrongInput() {
        QFETCH(QString, copies);
        QFETCH(QString, pages);
        QFETCH(QString, warning);
        TPrinterSetupData report;
        report.PrinterNames = {QStringLiteral("Default")};
        TSPrinterSetupForm form;
        form.Report = &report;
        form.ShowCopies = true;
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            form.edtCopies->setText(copies);
            if (!pages.isEmpty()) {
                // The pages choice is made explicitly so that the typed range counts. Rows without
                // pages leave the choice as the form sets it.
                form.rdbPages->setChecked(true);
                form.edtPageRange->setText(pages);
            }
            dialogs.expect(DialogKind::Warning, QString());
            form.btnOK->click();
            QCOMPARE(dialogs.last().text, warning);
            QVERIFY(form.isVisible());
        });
        QCOMPARE(form.Run(), int(mrCancel));
        // Nothing reaches the report unless the whole input is accepted: in the row with the wrong
        // range even the valid 2 is not taken over, and Copies keeps its 1.
        QCOMPARE(report.Copies, 1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The test picks the texts by position, so their order must not change: 0 to 3 belong to the
    // scheme window, 4 to 7 to the editor, 8, 9 and 11 to the printer setup, and 10 is the default
    // printer's name in all three.
    void windowsInEnglishAndGerman_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "LAN2"
                                 << QStringList{"Print schemes",
                                                "New",
                                                "Scheme name",
                                                "Graphic",
                                                "New scheme",
                                                "Scheme name:",
                                                "Paper size",
                                                "Draft",
                                                "Printer settings",
                                                "All",
                                                "Default",
                                                "The number of copies must be between 1 and 999; \"0\" "
                                                "is not valid."};
        QTest::newRow("German") << "LAN3"
                                << QStringList{"Druckschemata",
                                               "Neu",
                                               "Schemaname",
                                               "Grafisch",
                                               "Neues Schema",
                                               "Schemaname:",
                                               "Papierformat",
                                               "Entwurf",
                                               "Druckereinstellungen",
                                               "Alle",
                                               "Standard",
                                               "Die Anzahl der Exemplare muss zwischen 1 und "
                                               "999 liegen, \"0\" ist ungültig."};
    }

    void windowsInEnglishAndGerman() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        store(QStringLiteral("Alap"));
        // The language is switched before any window is created, and before the message below is
        // replaced, because the switch loads the messages again.
        useLanguage(language);
        // The default-printer word belongs to the shared texts; here it is given for the test.
        Msg::rsAlapertelmezett.setText(texts[10]);
        // The message is global; it is reset even when a check fails and leaves the test early.
        const test::Finally shipped([] { Msg::rsAlapertelmezett.reset(); });
        TPrinterSemaDialogForm form;
        form.PrinterSema1->SetProgramAzonosit(kProgram);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("PrinterSemaDialogForm"), [&](QDialog&) {
            QCOMPARE(form.windowTitle(), texts[0]);
            QCOMPARE(form.PrinterSema1->UjButton->text(), texts[1]);
            QCOMPARE(form.PrinterSema1->SemaGrid->model()->headerData(0, Qt::Horizontal).toString(),
                     texts[2]);
            // Every column title shows whole.
            QHeaderView* header = form.PrinterSema1->SemaGrid->horizontalHeader();
            // A column narrower than its size hint would cut off its title, which can happen when
            // a translation is longer than the Hungarian text.
            for (int c = 0; c < header->count(); ++c)
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                         qPrintable(header->model()->headerData(c, Qt::Horizontal).toString()));
            QCOMPARE(gridColumn(*form.PrinterSema1, 2), QStringList{texts[3]});
            // The default printer, stored in Hungarian, is shown in the user's language.
            QCOMPARE(gridColumn(*form.PrinterSema1, 1), QStringList{texts[10]});
        });
        form.Run();
        TPrinterSchemeEdit editor;
        editor.ProgramAzonosito = kProgram;
        editor.PrepareEdit(QString());
        dialogs.whenShown(QStringLiteral("PrinterSchemeEdit"), [&](QDialog&) {
            QCOMPARE(editor.windowTitle(), texts[4]);
            QCOMPARE(editor.SemaNevLabel->text(), texts[5]);
            QCOMPARE(editor.LapmeretGroup->title(), texts[6]);
            QCOMPARE(editor.MinosegCombo->itemText(0), texts[7]);
            QCOMPARE(editor.PrinterCombo->itemText(0), texts[10]);
        });
        editor.Run();
        TPrinterSetupData report;
        report.PrinterNames = {QStringLiteral("Default")};
        TSPrinterSetupForm setup;
        setup.Report = &report;
        setup.ShowCopies = true;
        dialogs.whenShown(QStringLiteral("SPrinterSetupForm"), [&](QDialog&) {
            QCOMPARE(setup.windowTitle(), texts[8]);
            QCOMPARE(setup.rdbAll->text(), texts[9]);
            QCOMPARE(setup.cbxPrinters->itemText(0), texts[10]);
            setup.edtCopies->setText(QStringLiteral("0"));
            // The message is expected by its key, which does not depend on the language; the
            // translated wording is compared after the click.
            dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HIBAS_PELDANYSZAM"));
            setup.btnOK->click();
            QCOMPARE(dialogs.last().text, texts[11]);
        });
        setup.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The test class with Q_OBJECT is defined in a source file and not in a header, so the moc output
// has to be included at the end of this same source.
CV_TEST_MAIN(TestPrintingWindows)
#include "test_printingwindows.moc"
