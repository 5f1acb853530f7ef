// SPDX-License-Identifier: LicenseRef-Corvantis
// The production editor offscreen: a new document's number, caption and warehouse, the finished
// product by its code with its recipe, the header quantity (refused at 0, reloading or scaling the
// lines), the save through the confirmation with its remark and the number taken meanwhile, and a
// stored document in view mode; the windows' texts in English and German.
#include "ProductsFixture.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/TAblakParamRoutines.h"
#include "products/ProductWidgets.h"
#include "products/production/TGyartasiBizoForm.h"
#include "products/production/TGyartasiBizonylatLekerdForm.h"
#include "products/production/TGyartasiBizonylatSzuresForm.h"
#include "products/production/TGyartasibizoconfirmForm.h"
#include "support/LanguageSource.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTextChecks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace cv;
using namespace cv::products;
using cv::test::ScriptedDialogs;

namespace {

// The components whose texts the windows set at run time.
const QStringList kCaptionedByCode{QStringLiteral("GyartasiBizoForm"),
                                   QStringLiteral("lblCelRaktar"),
                                   QStringLiteral("lblForrasraktar"),
                                   QStringLiteral("MegsemBtn"),
                                   QStringLiteral("GyartasiBizonylatLekerdForm"),
                                   QStringLiteral("GyartasiBizonylatSzuresForm")};

} // namespace

// Drives the production windows through ScriptedDialogs. A test registers a handler for a window
// by name and then calls Run, which returns once the handler has closed the window, so the checks
// sit in the handler and whatever is needed later is carried out in locals. CV_VERIFY_DIALOGS_DONE
// then checks the script against the windows that came. The fixture and its database are shared by
// the whole class; init empties the products and the production tables and builds the same
// one-line recipe before each test, so numbering starts at 1 again.
class TestProductionWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;
    // Key of the finished product ASZTAL. init creates the product anew, so the value holds for
    // the running test only.
    int m_table = 0;
    QString m_year;

    // Types a text and leaves the box as a user would. setText does not raise editingFinished,
    // which Qt sends on Return or on losing focus, so the signal is emitted by hand; without it
    // the window would not look up the code.
    void leave(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        emit edit->editingFinished();
    }
    // The same for an amount box, which takes its value over in leave() and not on a signal.
    void leaveAmount(AmountEdit* edit, const QString& text) {
        edit->setText(text);
        edit->leave();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ProductsFixture>(QStringLiteral("cv_szamla_gyartasablak_2026"));
        m_year = QString::number(QDate::currentDate().year());
    }
    // The language test leaves another language selected, so LAN1 and its messages are put back
    // while the fixture still exists.
    void cleanupTestCase() {
        SetCurrentLanguage(QStringLiteral("LAN1"));
        LoadTranslatedMessages();
        fx.reset();
    }
    // No test here enters any stock. The "Raktar felajanlas" value 2 goes with the warehouse R2
    // that a new document proposes and with the celraktar 2 of the saved row.
    void init() {
        fx->clearProducts();
        fx->clear({"gyartas_fejlec", "gyartas_tetel"});
        fx->setting("Raktar felajanlas", "2");
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        fx->setting("Mennyisegnel tizedesek", "0");
        m_table = fx->product("ASZTAL", "Asztal", {{"autogyart", 1}});
        const int leg = fx->product("LAB", "Láb", {{"beszerzesiar", 10.0}});
        // One table takes 4 legs at 10 each. The amounts in the tests follow from this: 40 Ft for
        // one table, 120 Ft for three.
        fx->insert("alkatreszek", {{"kesztermekkod", m_table}, {"alkatreszkod", leg}, {"mennyiseg", 4.0}});
    }

    // With number 4 of this year already stored, the new document proposes 5. The caption of
    // lblCelRaktar depends on the kind: a dismantling reads "Forrás raktár:", where the default
    // kind reads "Cél raktár:".
    void aNewDismantlingProposesNumberAndWarehouse() {
        fx->insert("gyartas_fejlec", {{"iktatoszam", 4},
                                      {"ev", m_year.toInt()},
                                      {"celraktar", 1},
                                      {"kesztermek", m_table},
                                      {"mennyiseg", 1.0},
                                      {"tipus", "2"},
                                      {"kmennyiseg", 0}});
        TGyartasiBizoForm editor;
        // The kind is set before Run, because the number, the title and the warehouse caption are
        // already checked when the window appears.
        editor.Kind = ProductionKind::Dismantling;
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            QCOMPARE(editor.DiszCaption1->text(), "5/" + m_year);
            QCOMPARE(d.windowTitle(), "5/" + m_year + " szétszerelési bizonylat kiállítása");
            QCOMPARE(editor.ComboCelRaktar->text(), QStringLiteral("R2"));
            QCOMPARE(editor.lblCelRaktar->text(), QStringLiteral("Forrás raktár:"));
            QVERIFY(!editor.ElozoButton->isVisible());
            QVERIFY(editor.RendbenBtn->isVisible());
            d.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Follows one recipe line through three header quantities. At 1 the code brings 4 legs, 0 is
    // refused and leaves 1 in place, and 3 answered with No gives 4 * 3 / 1 = 12 legs.
    void theHeaderQuantityReloadsOrScalesTheRecipe() {
        TGyartasiBizoForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            leave(editor.Fotermekkod, QStringLiteral("ASZTAL"));
            QCOMPARE(editor.ComboKesztermek->text(), QStringLiteral("Asztal"));
            QCOMPARE(editor.Document().lines.size(), 1);
            QCOMPARE(editor.Document().lines[0].mennyiseg, 4.0);
            // Lines divide by the header quantity: 0 is refused and the old quantity stays.
            dialogs.expect(DialogKind::Warning, QString());
            // The warning opens inside this call, so its expectation has to be registered before
            // it; the same goes for the question below.
            leaveAmount(editor.mennyiseg, QStringLiteral("0"));
            QCOMPARE(dialogs.last().text, QStringLiteral("Nem töltötte ki a  Mennyiség mezőt."));
            QCOMPARE(editor.Document().header.quantity, 1.0);
            // No: the lines follow the new quantity.
            dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
            // Setting the text does not move the focus into the box, so the step that runs on
            // entering it is called directly, before the new quantity is typed.
            editor.mennyisegEnter();
            leaveAmount(editor.mennyiseg, QStringLiteral("3"));
            QCOMPARE(dialogs.last().text, QStringLiteral("Kívánja frissíteni a termék összetevőit?"));
            QCOMPARE(editor.Document().lines[0].mennyiseg, 12.0);
            // The grid reads the data set and not the document, so both have to show the scaled
            // quantity.
            QCOMPARE(editor.Tetelek->fieldValue("mennyiseg").toDouble(), 12.0);
            // 12 legs at 10 each.
            QCOMPARE(editor.OsszOnkoltseg->text(), QStringLiteral("120 Ft"));
            d.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The editor proposes number 1 on opening, but the number is settled only at the save. A row
    // inserted in between takes 1, so the document is stored as 2, the warning names both numbers,
    // and the editor stays open with 3 proposed.
    void okSavesWithTheRemarkAndTellsOfATakenNumber() {
        TGyartasiBizoForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            QCOMPARE(editor.ShownNumber(), "1/" + m_year);
            leave(editor.Fotermekkod, QStringLiteral("ASZTAL"));
            // Another workstation takes number 1 meanwhile.
            fx->insert("gyartas_fejlec", {{"iktatoszam", 1},
                                          {"ev", m_year.toInt()},
                                          {"celraktar", 1},
                                          {"kesztermek", m_table},
                                          {"mennyiseg", 1.0},
                                          {"tipus", "1"},
                                          {"kmennyiseg", 0}});
            // The confirmation opens within RendbenBtnClick, so its handler is registered from
            // inside the editor's handler, before the click.
            dialogs.whenShown("GyartasibizoconfirmForm", [&](QDialog& c) {
                // The handler receives a plain QDialog; the cast relies on the window name it was
                // registered under.
                auto& confirm = static_cast<TGyartasibizoconfirmForm&>(c);
                // One table: 4 legs at 10 each.
                QCOMPARE(confirm.BruttoLabel->text(), QStringLiteral("40 Ft"));
                confirm.EditBMegjegyzes->setText(QStringLiteral("Sürgős"));
                confirm.OKBtn->click();
            });
            dialogs.expect(DialogKind::Warning, QString());
            // The print box of the confirmation shows the saved document in the preview.
            dialogs.onWindow("SPreviewForm1", [](QDialog&) { return int(mrCancel); });
            // Returns after the confirmation, the warning and the preview have all closed, so the
            // checks below see the finished save.
            editor.RendbenBtnClick();
            QCOMPARE(dialogs.last().text,
                     "A bizonylat az előre jelzetthez képest más sorszámmal lett kiállítva.\r\n\r\n"
                     "A régi sorszám: 1/" +
                         m_year + ", az új sorszám: 2/" + m_year + ".");
            // The next document starts.
            QCOMPARE(editor.ShownNumber(), "3/" + m_year);
            // The finished product's lines must not carry over into the next document.
            QVERIFY(editor.Document().lines.isEmpty());
            d.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The row inserted as the other workstation's has no megjegyzes, so the condition leaves
        // just the document saved by the editor.
        QCOMPARE(
            fx->rows(
                "SELECT iktatoszam, megjegyzes, celraktar FROM gyartas_fejlec WHERE megjegyzes IS NOT NULL"),
            QStringList{"2 | Sürgős | 2"});
    }

    void cancellingTheConfirmationSavesNothing() {
        TGyartasiBizoForm editor;
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            leave(editor.Fotermekkod, QStringLiteral("ASZTAL"));
            // The value an onWindow handler returns becomes the window's result, whereas a
            // whenShown handler has to close its window itself.
            dialogs.onWindow("GyartasibizoconfirmForm", [](QDialog&) { return int(mrCancel); });
            editor.RendbenBtnClick();
            d.reject();
        });
        editor.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->count("SELECT count(*) FROM gyartas_fejlec"), 0);
        QCOMPARE(fx->count("SELECT count(*) FROM bizonylat"), 0);
    }

    // The window keeps its bounds and the line grid's columns under its layout key: a column widened
    // before closing is as wide in the next document. The side panel offers "Új termék" for a new
    // document.
    void theWindowKeepsItsLayout() {
        TAblakParamRoutines store(QStringLiteral("cvGyartasAblakTeszt"));
        SetAblakParamRoutines(&store);
        // The store is a local installed by pointer, so it is taken out again before it dies.
        // Locals are destroyed in reverse order: the second editor goes first, then this guard,
        // then the store.
        const auto restore = qScopeGuard([] { SetAblakParamRoutines(nullptr); });
        {
            // The inner block ends the first editor before the store is read and the second editor
            // is built, so the width can reach the second one only through the store.
            TGyartasiBizoForm editor;
            ScriptedDialogs dialogs;
            dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
                QVERIFY(editor.lblUjTermek->isVisible());
                QCOMPARE(editor.lblUjTermek->text(), QStringLiteral("Új termék"));
                QVERIFY(!editor.Kep->pixmap().isNull());
                // Section 3 is the Mennyiség column, which the title check at the end confirms; a
                // change in the column order shows there and not as a puzzling width.
                editor.dbgTetelek->horizontalHeader()->resizeSection(3, editor.dbgTetelek->charsToPixels(30));
                d.reject();
            });
            editor.Run();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        // Exactly one line may begin with the layout key; a second line for the same window would
        // fail here.
        QVERIFY(store.Lines().filter(QRegularExpression(QStringLiteral("^Gyártásibizonylat "))).size() == 1);
        TGyartasiBizoForm next;
        int width = 0;
        QString title;
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            width = next.dbgTetelek->horizontalHeader()->sectionSize(3);
            title = next.dbgTetelek->model()->headerData(3, Qt::Horizontal).toString();
            d.reject();
        });
        next.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(width, next.dbgTetelek->charsToPixels(30));
        QCOMPARE(title, QStringLiteral("Mennyiség"));
    }

    void aStoredDocumentIsShownReadOnlyAndWalksTheList() {
        // Each pass saves one document in an editor of its own, which gives the numbers 1 and 2
        // that the viewer walks through.
        for (int i = 0; i < 2; ++i) {
            TGyartasiBizoForm editor;
            ScriptedDialogs dialogs;
            dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
                leave(editor.Fotermekkod, QStringLiteral("ASZTAL"));
                dialogs.onWindow("GyartasibizoconfirmForm", [](QDialog&) { return int(mrOk); });
                dialogs.onWindow("SPreviewForm1", [](QDialog&) { return int(mrCancel); });
                editor.RendbenBtnClick();
                d.reject();
            });
            editor.Run();
        }
        TGyartasiBizonylatLekerdForm list;
        list.LoadList();
        TGyartasiBizoForm viewer;
        // The list is declared before the viewer and so outlives it, as the Browse callbacks hold
        // it by reference.
        viewer.ViewId = list.CurrentId();
        // recNo counts from 1. With two documents, a step back is refused on record 1 and a step
        // forward on record 2.
        viewer.Browse.canMove = [&](int step) {
            return step < 0 ? list.GyartasiBizonylatokQ->recNo() > 1
                            : list.GyartasiBizonylatokQ->recNo() < list.GyartasiBizonylatokQ->recordCount();
        };
        // Moves the list's own cursor and hands back the id and kind of the row reached, so the
        // list stands on the document the viewer shows.
        viewer.Browse.move = [&](int step) {
            list.GyartasiBizonylatokQ->moveBy(step);
            return std::make_pair(list.CurrentId(), list.CurrentKind());
        };
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Gyártási bizonylat megtekintése"));
            QCOMPARE(viewer.DiszCaption1->text(), "1/" + m_year);
            QCOMPARE(viewer.MegsemBtn->text(), QStringLiteral("Kilép"));
            QVERIFY(!viewer.RendbenBtn->isVisible());
            QVERIFY(!viewer.lblUjTermek->isVisible());
            QVERIFY(!viewer.Fotermekkod->isEnabled());
            QVERIFY(!viewer.ElozoButton->isEnabled());
            QVERIFY(viewer.KovButton->isEnabled());
            // Moving from record 1 to 2 reverses the two buttons: back becomes possible and
            // forward ends.
            viewer.KovButton->click();
            QCOMPARE(viewer.DiszCaption1->text(), "2/" + m_year);
            QVERIFY(viewer.ElozoButton->isEnabled());
            QVERIFY(!viewer.KovButton->isEnabled());
            QCOMPARE(viewer.Document().lines.size(), 1);
            d.reject();
        });
        viewer.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A stored document's group may be changed only with its right, its department and job only with
    // theirs; each right leaves the other boxes as they are.
    void aStoredDocumentsClassificationFollowsItsRights_data() {
        // The key of the right to take away, followed by the enabled state expected for the group
        // box and for the other two. Department and job share a column because they hang on the
        // same right.
        QTest::addColumn<QString>("denied");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("departmentAndJob");
        QTest::newRow("every right") << "" << true << true;
        QTest::newRow("no group change") << "GYARTAS_CSOPORTMODOSITAS" << false << true;
        QTest::newRow("no department and job") << "RESZLEGSZAM_MUNKASZAM" << true << false;
    }
    void aStoredDocumentsClassificationFollowsItsRights() {
        QFETCH(QString, denied);
        QFETCH(bool, group);
        QFETCH(bool, departmentAndJob);
        {
            // The document is saved while every right is still there; the denial comes afterwards,
            // so it can affect the viewer alone.
            TGyartasiBizoForm editor;
            ScriptedDialogs dialogs;
            dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
                leave(editor.Fotermekkod, QStringLiteral("ASZTAL"));
                dialogs.onWindow("GyartasibizoconfirmForm", [](QDialog&) { return int(mrOk); });
                dialogs.onWindow("SPreviewForm1", [](QDialog&) { return int(mrCancel); });
                editor.RendbenBtnClick();
                d.reject();
            });
            editor.Run();
        }
        // The fixture is shared and init does not reset its denied rights. The guard clears them
        // even when a failed check returns early, so the next row starts with all rights.
        const auto rights = qScopeGuard([this] { fx->denied.clear(); });
        if (!denied.isEmpty())
            fx->denied << denied;
        TGyartasiBizonylatLekerdForm list;
        list.LoadList();
        TGyartasiBizoForm viewer;
        viewer.ViewId = list.CurrentId();
        ScriptedDialogs dialogs;
        dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
            QCOMPARE(viewer.CsoportCombo->isEnabled(), group);
            QCOMPARE(viewer.reszlegcombo->isEnabled(), departmentAndJob);
            QCOMPARE(viewer.munkacombo->isEnabled(), departmentAndJob);
            d.reject();
        });
        viewer.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Alt+1 in the filter opens the period list on the month of the period's start; a chosen quarter
    // fills both dates.
    void altOneOpensThePeriodListOnTheStartMonth() {
        TGyartasiBizonylatSzuresForm filter;
        ScriptedDialogs dialogs;
        QString shown;
        QString dates;
        dialogs.whenShown("GyartasiBizonylatSzuresForm", [&](QDialog& d) {
            // The start date lies in May, so the list has to open on "Május".
            filter.DatumTol->setDate(QDate(2026, 5, 10));
            QCOMPARE(filter.IdoszakAct1->shortcut().toString(QKeySequence::NativeText),
                     QStringLiteral("Alt+1"));
            // The action is triggered directly, not by a key press; the key itself is covered by
            // the text comparison above.
            filter.IdoszakAct1->trigger();
            shown = filter.HonapokCOmbo->currentText();
            QVERIFY(filter.HonapokCOmbo->view()->isVisible());
            filter.HonapokCOmbo->hidePopup();
            const int quarter = filter.HonapokCOmbo->findText(QStringLiteral("2. negyedév"));
            filter.HonapokCOmbo->setCurrentIndex(quarter);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so it is sent by hand for the dates to be filled. The second quarter then
            // gives 1 April to 30 June.
            emit filter.HonapokCOmbo->activated(quarter);
            dates = filter.DatumTol->text() + QStringLiteral(" - ") + filter.DatumIg->text();
            d.reject();
        });
        filter.Run();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringLiteral("Május"));
        QCOMPARE(dates, QStringLiteral("2026.04.01. - 2026.06.30."));
    }

    void theWindowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    // language indexes the text arrays below: 0 Hungarian, 1 English, 2 German. The rows are
    // loaded into the database before the language is switched, and each window is built after
    // that.
    void theWindowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        const QList<test::LanguageRow> rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)});
        test::LoadLanguageRows(fx->dm().RendszerConnection, rows);
        test::UseLanguage(language);
        // The faults of all four windows are gathered here and checked at the end, so one run
        // names every missing or untranslated text instead of stopping at the first.
        QStringList wrong;
        QStringList missing;
        ScriptedDialogs dialogs;
        // Shows the window and lets pending events run before its texts are compared. Components
        // in kCaptionedByCode are handed over as exceptions, which is why the warehouse caption
        // and the list's title have checks of their own below.
        auto look = [&](QWidget* w) {
            w->show();
            QCoreApplication::processEvents();
            missing << test::MissingLanguageRows(w, rows);
            wrong << test::UntranslatedComponents(w, rows, language, kCaptionedByCode);
            test::SavePictures(w, CurrentLanguage());
        };
        {
            TGyartasiBizoForm editor;
            dialogs.whenShown("GyartasiBizoForm", [&](QDialog& d) {
                look(&d);
                const char* const target[] = {"Cél raktár:", "Target warehouse:", "Ziellager:"};
                QCOMPARE(editor.lblCelRaktar->text(), QString::fromUtf8(target[language]));
                d.reject();
            });
            editor.Run();
        }
        {
            TGyartasibizoconfirmForm confirm;
            dialogs.whenShown("GyartasibizoconfirmForm", [&](QDialog& d) {
                look(&d);
                d.reject();
            });
            confirm.Run(QStringLiteral("0 Ft"));
        }
        {
            TGyartasiBizonylatLekerdForm list;
            list.InitList();
            // The list is not started with Run, so no handler is needed: look shows it, and close
            // ends it after the filter has been examined.
            look(&list);
            // init has emptied the production tables, hence 0 documents. Just the beginning of the
            // title is compared.
            const char* const captions[] = {"Gyártási bizonylatok lekérdezése - 0 bizonylat listázva",
                                            "Production documents - 0 documents listed",
                                            "Fertigungsbelege - 0 Belege aufgelistet"};
            QVERIFY2(list.windowTitle().startsWith(QString::fromUtf8(captions[language])),
                     qPrintable(list.windowTitle()));
            dialogs.whenShown("GyartasiBizonylatSzuresForm", [&](QDialog& d) {
                look(&d);
                d.reject();
            });
            // Opens the filter window from the list, so its handler has to be in place by now.
            list.SzuresExecute();
            list.close();
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

CV_TEST_MAIN(TestProductionWindows)
#include "test_productionwindows.moc"
