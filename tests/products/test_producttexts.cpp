// SPDX-License-Identifier: LicenseRef-Corvantis
// Every product window opens offscreen and shows its texts in English and German from the language
// source (lang/products): each component that carries a text or a hint has its row, the message rows
// name constants that take their texts, and a window shown in a language shows the row's text. With
// CV_SCREENSHOT_DIR set, the windows (every page of them) are also saved as pictures per language.
#include "ProductsFixture.h"
#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "products/codelists/TSzamlaTukorImportForm.h"
#include "products/codelists/TTimedProgressForm.h"
#include "products/codelists/TTorzsForm.h"
#include "products/codelists/TTorzsSzerkForm.h"
#include "products/codelists/TTorzsSzuresForm.h"
#include "products/editor/TAruNyitoTetelForm.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/editor/TAruarlistaSzerkForm.h"
#include "products/editor/TArukezelesModulvalasztasForm.h"
#include "products/editor/TfrmAlkatresz.h"
#include "products/editor/TfrmAruKT_Osszetevo.h"
#include "products/labels/TAruEtikettForm.h"
#include "products/list/TArlistaNyomtForm.h"
#include "products/list/TAruForm.h"
#include "products/list/TAruParkoloForm.h"
#include "products/list/TAruSzuresForm.h"
#include "products/list/TArugyartasszimForm.h"
#include "products/list/TAtarazForm.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "support/WindowTextChecks.h"
#include <QScopeGuard>

#include <QAction>
#include <QDir>
#include <QStackedWidget>
#include <QTabWidget>

using namespace cv;
using namespace cv::products;

namespace {

// The components whose captions the windows set at run time, from messages or 'D' rows.
const QStringList kCaptionedByCode{
    // The editor: its caption, kind, service choice; the company's titles of the tariff number, the
    // groups and the currency prices (here and in the filter).
    QStringLiteral("AruSzerkesztesForm"), QStringLiteral("lblStatusz"), QStringLiteral("rbAru"),
    QStringLiteral("rbSzolgaltatas"), QStringLiteral("lblBesorolas"), QStringLiteral("VtszLabel"),
    QStringLiteral("VamtarifaLabel"), QStringLiteral("Csoport1Label"), QStringLiteral("Csoport2Label"),
    QStringLiteral("Csoport3Label"), QStringLiteral("Csoport1Group"), QStringLiteral("Csoport2Group"),
    QStringLiteral("Csoport3Group"), QStringLiteral("ValutaGroup1"), QStringLiteral("ValutaGroup2"),
    QStringLiteral("ValutaGroup3"), QStringLiteral("ValutaGroup4"),
    // The lists: their captions with the row count, the data action by the right.
    QStringLiteral("AruForm"), QStringLiteral("ActAdatok"), QStringLiteral("ArlistaNyomtForm"),
    QStringLiteral("AruParkoloForm"), QStringLiteral("TorzsForm"), QStringLiteral("TorzsSzerkForm"),
    QStringLiteral("SzamlaTukorImportForm")};

} // namespace

// Opens the product windows on one shared fixture, reads what they show and compares it with the
// language source. initTestCase reads the rows into m_rows, fills LANGUAGE and records the
// products that the slots find by code. The slots that need a language switch it with UseLanguage
// and go back to LAN1 when they finish, because the language outlives a window. look collects
// mismatches in m_wrong and counts windows in m_windowsShown; windowsShowTheirTextsInEachLanguage
// sets m_language and clears both before its first window, and checks them after its last.
class TestProductTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ProductsFixture> fx;
    // Holds the rows of lang/products alone, read once in initTestCase. The LANGUAGE table is
    // filled from the whole source instead, so a text from another folder can show in a window
    // without having a row here.
    QList<test::LanguageRow> m_rows;
    // Counts from 0: 0 is Hungarian, 1 English, 2 German. look passes it to the text check, so it
    // has to agree with the language last given to UseLanguage, or every window would be compared
    // with the wrong texts.
    int m_language = 0;
    QStringList m_wrong;
    // Tells whether the scripted windows were really looked at. A handler that does not run adds
    // nothing to m_wrong, so without this count a window that did not open could pass for a
    // correct one.
    int m_windowsShown = 0;

    // What a window shows: its texts in the language, and with CV_SCREENSHOT_DIR its pictures.
    void look(QWidget* w) {
        // The texts are read after the show and the queued events, so captions that a window sets
        // while it is showing are in place by then.
        w->show();
        QCoreApplication::processEvents();
        ++m_windowsShown;
        // Mismatches are appended and not asserted here: a QVERIFY would leave just this helper
        // and say nothing about the windows that follow. The slot reports the whole list in one
        // failure.
        m_wrong << test::UntranslatedComponents(w, m_rows, m_language, kCaptionedByCode);
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        if (shots.isEmpty())
            return;
        // The language is part of the name, so the pictures of one window in three languages do
        // not overwrite each other. The extension is still missing because a page number may come
        // before it.
        const QString base = QDir(shots).filePath(w->objectName() + QLatin1Char('_') + CurrentLanguage());
        // A negative page gives the plain name, base.png; page 2 gives base_2.png. The events are
        // processed first so that a page just switched to is laid out before it is grabbed.
        auto save = [&](int page) {
            QCoreApplication::processEvents();
            w->grab().save(page < 0 ? base + QStringLiteral(".png")
                                    : QStringLiteral("%1_%2.png").arg(base).arg(page));
        };
        // This picture stands for the page the window opens on, which is why the loops below begin
        // at page 1.
        save(-1);
        // The first tab widget found at any depth is used. The else belongs to this if, whose body
        // is the for loop, so a page stack is looked for just in windows without tabs, and then by
        // the name PageControl1.
        if (auto* tabs = w->findChild<QTabWidget*>())
            for (int page = 1; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                save(page);
            }
        else if (auto* pages = w->findChild<QStackedWidget*>(QStringLiteral("PageControl1")))
            for (int page = 1; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                save(page);
            }
    }
    // A modal window: looked at when it shows, then closed.
    void lookWhenShown(test::ScriptedDialogs& dialogs, const char* name) {
        // The handler has to be registered before the call that opens the window, because that
        // call blocks while the modal window is up. The reject at the end of the handler is what
        // lets it return.
        dialogs.whenShown(name, [this](QDialog& d) {
            look(&d);
            d.reject();
        });
    }

    // The product list prepared and shown; closed, and the language Hungarian again, when the guard
    // goes.
    [[nodiscard]] static auto showing(TAruForm& list) {
        list.InitList();
        list.show();
        // The guard refers to the list, so callers declare it after the list: locals are destroyed
        // in reverse order, and FormClose then runs on a window that still exists. A caller that
        // dropped the result would close the list at once.
        return test::Finally([&list] {
            list.FormClose();
            test::UseLanguage(QStringLiteral("LAN1"));
        });
    }

private slots:
    void initTestCase() {
        // The fixture comes first because cleanupTestCase uses it, and Qt Test runs the cleanup
        // even when a check in this function fails. No slot clears the products recorded here, so
        // a product added to this function appears in every list the class opens.
        fx = std::make_unique<test::ProductsFixture>(QStringLiteral("cv_szamla_termekszoveg_2026"));
        m_rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/products")});
        // A folder that yields too few rows stops the class here, since Qt Test runs no slot after
        // a failed initTestCase. The bound is a floor, so texts can be added without touching it.
        QVERIFY(m_rows.size() > 300);
        // LANGUAGE holds the whole source, as in an installation: the windows also show texts that
        // other folders translate (the customers' column titles).
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
        // The gross price is the net price with 27 percent added: 90 × 1.27 = 114.3. Product A is
        // also the one the simulation window opens on, found by this code.
        fx->product("A", "Alma",
                    {{"netto2", 90.0}, {"brutto2", 114.3}, {"mennyiseg", 2.0}, {"kesztermek", 1}});
        fx->product("S", "Szerviz", {{"szolgaltatas", 1}, {"mennyiseg", 0.0}});
        fx->product("B", "Barack", {{"netto2", 90.0}, {"brutto2", 114.3}, {"mennyiseg", 1.0}});
        // Gives the window that LomtarExecute opens a row to show.
        fx->recycled("R", "Régi");
        // The VAT rate's names and B's units in the other languages, read by the list.
        fx->db().exec("UPDATE afakulcs SET megnevezes = '27%-os ÁFA', megnevezes2 = '27% VAT', "
                      "megnevezes3 = '27% MwSt.' WHERE kod = '27'");
        // The two tables number their languages differently: megnevezes2 holds the English name of
        // the rate, while mee1 holds the English unit. The Hungarian unit that the list test
        // expects, db, is not set by this statement.
        fx->db().exec("UPDATE aru3 SET mee1 = 'pcs', mee2 = 'Stk.' WHERE kod = "
                      "(SELECT kod FROM aru1 WHERE arukod = 'B')");
    }
    // Puts the language back also after a slot that failed halfway, since a failed check returns
    // before the slot's own last lines. The document kind texts are loaded again after the switch
    // and before the fixture goes, because the data module belongs to it.
    void cleanupTestCase() {
        test::UseLanguage(QStringLiteral("LAN1"));
        fx->dm().LoadDocumentKindTexts();
        fx.reset();
    }

    void everyTextOfEveryWindowHasItsRows() {
        // The vector owns the windows until the slot ends; QWidget's virtual destructor makes
        // deleting them through the base pointer correct. They are built but not shown or filled
        // here, so the check sees the components as the constructors leave them. A new product
        // window has to be added to this list to be covered.
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.push_back(std::make_unique<TAruSzerkesztesForm>());
        windows.push_back(std::make_unique<TfrmAlkatresz>());
        windows.push_back(std::make_unique<TAruarlistaSzerkForm>());
        windows.push_back(std::make_unique<TArukezelesModulvalasztasForm>());
        windows.push_back(std::make_unique<TfrmAruKT_Osszetevo>());
        windows.push_back(std::make_unique<TAruNyitoTetelForm>());
        windows.push_back(std::make_unique<TAruForm>());
        windows.push_back(std::make_unique<TAruSzuresForm>());
        windows.push_back(std::make_unique<TAruParkoloForm>());
        windows.push_back(std::make_unique<TAtarazForm>());
        windows.push_back(std::make_unique<TArugyartasszimForm>());
        windows.push_back(std::make_unique<TArlistaNyomtForm>());
        windows.push_back(std::make_unique<TTorzsSzerkForm>());
        windows.push_back(std::make_unique<TTorzsForm>());
        windows.push_back(std::make_unique<TTorzsSzuresForm>());
        windows.push_back(std::make_unique<TSzamlaTukorImportForm>());
        windows.push_back(std::make_unique<TTimedProgressForm>());
        windows.push_back(std::make_unique<TAruEtikettForm>());
        QStringList missing;
        for (const auto& w : windows)
            missing << test::MissingLanguageRows(w.get(), m_rows);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The message rows name constants of the catalogue, which take their texts once loaded.
    void messageRowsTranslateTheirConstants() {
        // The helper reports through this pointer how many message rows it looked at. The count is
        // checked last, since an empty list of faults proves nothing when hardly any rows were
        // read.
        int rows = 0;
        const QStringList wrong = test::UntranslatedMessageRows(m_rows, &rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(rows > 250);
    }

    // The component dialog's product browser reads in the language: its foreign-currency prices are
    // titled in it, it opens on the product's code and name, and the net and gross prices of a
    // product carry the same decimals.
    void theComponentBrowserSpeaksTheLanguage_data() {
        // The prices are those of product B, stored as 90.0 and 114.3. Both must come out with two
        // decimals, with a decimal comma in Hungarian and German and a point in English.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("currencyPrice");
        QTest::addColumn<QString>("prices");
        QTest::newRow("Hungarian") << 0 << "Valutás nettó ár 1"
                                   << "90,00 | 114,30";
        QTest::newRow("English") << 1 << "Net foreign-currency price 1"
                                 << "90.00 | 114.30";
        QTest::newRow("German") << 2 << "Netto-Fremdwährungspreis 1"
                                << "90,00 | 114,30";
    }
    void theComponentBrowserSpeaksTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, currencyPrice);
        QFETCH(QString, prices);
        // The language is set before the dialog is built, so this slot covers windows created in a
        // language, not windows that live through a switch.
        test::UseLanguage(language);
        TfrmAlkatresz component;
        test::ScriptedDialogs dialogs;
        // The handler below returns an int, so the QVERIFY macros, which expand to a plain return,
        // do not fit into it. It fills these variables instead, and the checks follow once the
        // browser is closed.
        QStringList titles;
        QString shownPrices;
        bool codeAndNameInView = false;
        QString where; // where the code and the name stand, for the failure's message
        dialogs.onWindow("TallozForm", [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            DataGrid* grid = browser.wwDBGrid1;
            for (const GridColumn& c : grid->columns())
                titles << c.title;
            // Starts as true and is combined with each field's result, so one column out of view
            // is enough to fail.
            codeAndNameInView = true;
            for (const char* field : {"Arukod", "Megnevezes"}) {
                const int column = grid->gridModel()->columnOf(QLatin1String(field));
                // A missing column gives -1, as does nothing inside the view, so both fail the x
                // >= 0 test. The position is the column's left edge: in a viewport 600 wide, 599
                // still passes and 600 does not.
                const int x = column < 0 ? -1 : grid->columnViewportPosition(column);
                codeAndNameInView = codeAndNameInView && x >= 0 && x < grid->viewport()->width();
                where += QStringLiteral("%1 at %2 of %3; ")
                             .arg(QLatin1String(field))
                             .arg(x)
                             .arg(grid->viewport()->width());
            }
            // If B is not found, shownPrices stays empty and the last comparison fails. The data
            // set's current row also serves as the grid model's row, so the text read is the
            // formatted one that the user sees.
            if (browser.BrowseDataSet()->locate(QStringLiteral("Arukod"), {QStringLiteral("B")})) {
                const int row = browser.BrowseDataSet()->currentRow();
                QStringList cells;
                for (const char* field : {"NETTO2", "BRUTTO2"})
                    cells << grid->model()
                                 ->index(row, grid->gridModel()->columnOf(QLatin1String(field)))
                                 .data()
                                 .toString();
                shownPrices = cells.join(QStringLiteral(" | "));
            }
            // With onWindow the handler hands back the dialog's result, whereas a whenShown
            // handler closes the dialog itself. Cancel leaves the component dialog without a
            // chosen product.
            return int(mrCancel);
        });
        // The click returns after the browser has closed, so the variables are filled from here
        // on. The language goes back before the first check, since a failed check leaves the slot
        // at once.
        component.btnMegnevezes->click();
        test::UseLanguage(QStringLiteral("LAN1"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY2(titles.contains(currencyPrice), qPrintable(titles.join(QStringLiteral(" | "))));
        // An empty string among the titles would mean a column that has no text in this language.
        QVERIFY2(!titles.contains(QString()), qPrintable(titles.join(QStringLiteral(" | "))));
        QVERIFY2(codeAndNameInView, qPrintable(where + titles.join(QStringLiteral(" | "))));
        QCOMPARE(shownPrices, prices);
    }

    // The product list's stock grid, shown again after a language switch, titles its columns in the
    // new language at once, as the list above it does.
    void theStockGridFollowsALanguageSwitch() {
        test::UseLanguage(QStringLiteral("LAN1"));
        TAruForm list;
        list.InitList();
        list.show();
        // Opens the stock detail, whose grid is the one under test.
        list.RakkeszG->setChecked(true);
        const auto titles = [&list] {
            QStringList out;
            for (const GridColumn& c : list.dbgRakkesz->columns())
                out << c.title;
            // Two titles are enough to see which language the grid is in, and they keep the
            // expected lists short.
            return out.mid(0, 2);
        };
        QCOMPARE(titles(), QStringList({"Raktárkód", "Raktár"}));
        const char* const expected[][2] = {{"Warehouse code", "Warehouse"}, {"Lagercode", "Lager"}};
        for (int i = 0; i < 2; ++i) {
            list.hide();
            // By name the languages count from 1, by number from 0: LAN2 here is the language that
            // UseLanguage(1) selects elsewhere, and i = 0 stands for English.
            test::UseLanguage(i == 0 ? QStringLiteral("LAN2") : QStringLiteral("LAN3"));
            // The titles are compared straight after this call with no turn of the event loop
            // between, so the grid has to take its new titles while it is being shown.
            list.show();
            QCOMPARE(titles(),
                     QStringList({QString::fromUtf8(expected[i][0]), QString::fromUtf8(expected[i][1])}));
        }
        list.FormClose();
        test::UseLanguage(QStringLiteral("LAN1"));
    }

    // The list names a product's VAT rate and unit in the interface language, as the invoice does:
    // the rate's name of that language, the product's own unit of that language.
    void theListNamesTheVatRateAndTheUnitInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("unit");
        QTest::newRow("Hungarian") << 0 << QStringLiteral("27%-os ÁFA") << QStringLiteral("db");
        QTest::newRow("English") << 1 << QStringLiteral("27% VAT") << QStringLiteral("pcs");
        QTest::newRow("German") << 2 << QStringLiteral("27% MwSt.") << QStringLiteral("Stk.");
    }
    void theListNamesTheVatRateAndTheUnitInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, vat);
        QFETCH(QString, unit);
        test::UseLanguage(language);
        TAruForm list;
        const auto guard = showing(list);
        QVERIFY(list.AruLekQuery->locate(QStringLiteral("Arukod"), {QStringLiteral("B")}));
        const int row = list.AruLekQuery->currentRow();
        // Reads through the grid's model and not from the data set, so the test sees the text as
        // displayed. Both the rate and the unit are looked up on the row where the query now
        // stands.
        const auto cell = [&list, row](const char* field) {
            return list.dbgAru->model()
                ->index(row, list.dbgAru->gridModel()->columnOf(QLatin1String(field)))
                .data()
                .toString();
        };
        QCOMPARE(cell("AfaSzoveg"), vat);
        QCOMPARE(cell("Mee"), unit);
    }

    // The list titles its currency price columns in the language while the company left their names
    // at the program's Hungarian default, and by the company's own name where it gave one.
    void theCurrencyPriceColumnsAreTitledInTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("Hungarian") << 0
                                   << QStringList{"Valutás eladási ár 1", "Valutás eladási ár 2",
                                                  "Export ár"};
        QTest::newRow("English") << 1
                                 << QStringList{"Currency selling price 1", "Currency selling price 2",
                                                "Export ár"};
        QTest::newRow("German") << 2
                                << QStringList{"Fremdwährungsverkaufspreis 1", "Fremdwährungsverkaufspreis 2",
                                               "Export ár"};
    }
    void theCurrencyPriceColumnsAreTitledInTheLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, titles);
        // The three price names cover three cases: the first is not written, the second is stored
        // with the Hungarian default text and still has to be translated, and the third is a name
        // of the company's own that stays as it is in each language.
        WriteCompanySetting(QStringLiteral("Valutas eladasi ar 2"), QStringLiteral("Valutás eladási ár 2"));
        WriteCompanySetting(QStringLiteral("Valutas eladasi ar 3"), QStringLiteral("Export ár"));
        // Declared before the list, so the names are emptied after the list has closed, and also
        // when a check fails.
        const test::Finally names([] {
            for (int slot : {2, 3})
                WriteCompanySetting(QStringLiteral("Valutas eladasi ar %1").arg(slot), QString());
        });
        test::UseLanguage(language);
        TAruForm list;
        const auto guard = showing(list);
        QStringList shown;
        // Keeps vnetto1 to vnetto3 in the order of the grid; the fourth is left out because the
        // data rows expect three titles.
        for (const GridColumn& c : list.dbgAru->columns())
            if (c.fieldName.startsWith(QLatin1String("vnetto")) && !c.fieldName.endsWith(QLatin1Char('4')))
                shown << c.title;
        QCOMPARE(shown, titles);
    }

    // The list's rows, shown again after a language switch, name the VAT rate and the product's kind
    // in the new language at once, and the kind's column shows its name whole.
    void theRowsFollowALanguageSwitch() {
        test::UseLanguage(QStringLiteral("LAN1"));
        TAruForm list;
        const auto guard = showing(list);
        // Looks B up afresh on each call, because the row may have moved when the list was shown
        // again. A missing product gives an empty list, which fails the comparison with a readable
        // difference.
        const auto cells = [&list] {
            QStringList out;
            if (!list.AruLekQuery->locate(QStringLiteral("Arukod"), {QStringLiteral("B")}))
                return out;
            const int row = list.AruLekQuery->currentRow();
            for (const char* field : {"AfaSzoveg", "SzolgaltatasCalc"}) {
                const int column = list.dbgAru->gridModel()->columnOf(QLatin1String(field));
                const QString text = list.dbgAru->model()->index(row, column).data().toString();
                out << text;
                // A column too narrow adds an extra entry, so the width is checked by the same
                // comparison: Termék in a cut column would give 27%-os ÁFA, Termék, cut.
                if (list.dbgAru->columnWidth(column) < list.dbgAru->fontMetrics().horizontalAdvance(text))
                    out << QStringLiteral("cut");
            }
            return out;
        };
        QCOMPARE(cells(), QStringList({"27%-os ÁFA", "Termék"}));
        const QStringList expected[] = {{"27% VAT", "Product"}, {"27% MwSt.", "Produkt"}};
        for (int i = 0; i < 2; ++i) {
            list.hide();
            test::UseLanguage(i == 0 ? QStringLiteral("LAN2") : QStringLiteral("LAN3"));
            list.show();
            QCOMPARE(cells(), expected[i]);
        }
        // A second case: lists created in the language, not switched to it. The column has to fit
        // the name of finished products as well, whichever kind the rows happen to show. The outer
        // guard brings Hungarian back at the end.
        for (const char* language : {"LAN2", "LAN3"}) {
            test::UseLanguage(QLatin1String(language));
            TAruForm fresh;
            fresh.InitList();
            fresh.show();
            int column = fresh.dbgAru->gridModel()->columnOf(QStringLiteral("SzolgaltatasCalc"));
            const QString finished = Msg::msgKesztermek.text();
            QVERIFY2(fresh.dbgAru->columnWidth(column) >=
                         fresh.dbgAru->fontMetrics().horizontalAdvance(finished),
                     qPrintable(finished));
            fresh.FormClose();
        }
    }

    // Supplies the rows with the language column that the slot fetches.
    void windowsShowTheirTextsInEachLanguage_data() { test::AddLanguageRows(); }
    void windowsShowTheirTextsInEachLanguage() {
        QFETCH(int, language);
        // look reads these members, so all three are set before the first window opens; without
        // the reset, the faults and the count of the previous language would carry over.
        m_language = language;
        m_wrong.clear();
        m_windowsShown = 0;
        // As after the login: the messages, then the data module's own texts.
        test::UseLanguage(language);
        fx->dm().LoadDocumentKindTexts();
        test::ScriptedDialogs dialogs;
        {
            // Each block destroys its window before the next one opens. The fixed size keeps the
            // pictures comparable between languages.
            TAruForm list;
            list.InitList();
            list.resize(1200, 700);
            look(&list);
            // The pattern repeats below: register the handler, then make the call that opens the
            // window and waits until the handler has rejected it.
            lookWhenShown(dialogs, "AruSzuresForm");
            list.SzuresExecute();
            lookWhenShown(dialogs, "AruParkoloForm");
            list.LomtarExecute();
            lookWhenShown(dialogs, "AtarazForm");
            list.AtarazasExecute();
            list.FormClose();
        }
        {
            TArugyartasszimForm simulation;
            simulation.ProductId = fx->scalar("SELECT kod FROM aru1 WHERE arukod = 'A'").toInt();
            simulation.ProductName = QStringLiteral("Alma");
            lookWhenShown(dialogs, "ArugyartasszimForm");
            simulation.Run();
        }
        {
            TAruSzerkesztesForm editor;
            lookWhenShown(dialogs, "AruSzerkesztesForm");
            editor.Run();
        }
        std::vector<std::unique_ptr<QDialog>> dialogsOfTheEditor;
        dialogsOfTheEditor.push_back(std::make_unique<TfrmAlkatresz>());
        dialogsOfTheEditor.push_back(std::make_unique<TAruarlistaSzerkForm>());
        dialogsOfTheEditor.push_back(std::make_unique<TArukezelesModulvalasztasForm>());
        dialogsOfTheEditor.push_back(std::make_unique<TfrmAruKT_Osszetevo>());
        dialogsOfTheEditor.push_back(std::make_unique<TAruNyitoTetelForm>());
        // These dialogs are shown without running them modally, so look can be called directly and
        // no scripted handler is needed.
        for (const auto& d : dialogsOfTheEditor) {
            look(d.get());
            d->close();
        }
        {
            TTimedProgressForm progress;
            progress.Start(3);
            look(&progress);
            progress.Stop();
        }
        {
            TAruSzuresForm& filter = ProductFilter();
            filter.CallerId = QStringLiteral("ArlistaNyomt");
            filter.Configure(true, false, false, true, true);
            // The product filter is one shared object, so criteria from an earlier language run
            // could still be in it. The reset comes before the price columns are chosen, and the
            // query runs after them.
            filter.ResetFilter();
            filter.SzuroAdatok.ArlistaOszlopok = {2, 1, 0, 0};
            TArlistaNyomtForm prices;
            prices.SetFiltered(true);
            prices.InitList();
            prices.RunQuery();
            prices.resize(1000, 600);
            look(&prices);
            prices.close();
        }
        {
            TTorzsForm accounts;
            accounts.SetKeyColumn(QStringLiteral("FOKSZAM"));
            accounts.SetTableName(QStringLiteral("SZAMLATUKOR"));
            // The handler runs while the accounts window is open, which is what lets the filter
            // and the record editor open on top of it. Each of them gets its own handler just
            // before it is opened.
            dialogs.whenShown("TorzsForm", [&](QDialog& d) {
                look(&d);
                const char* const titles[] = {"Főkönyvi szám", "Ledger account number", "Sachkontonummer"};
                QCOMPARE(accounts.DBGrid1->columns().first().title, QString::fromUtf8(titles[language]));
                lookWhenShown(dialogs, "TorzsSzuresForm");
                accounts.actSzures->trigger();
                lookWhenShown(dialogs, "TorzsSzerkForm");
                accounts.ActUjExecute(false);
                d.reject();
            });
            accounts.Run();
        }
        {
            TSzamlaTukorImportForm import;
            import.SetupSourceKind();
            look(&import);
            import.close();
        }
        {
            TAruEtikettForm labels;
            look(&labels);
            const char* const pages[] = {"Lapetikett", "Label sheets", "Etikettenbögen"};
            QCOMPARE(labels.PageControl1->tabText(0), QString::fromUtf8(pages[language]));
            labels.close();
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // One for the list and three it opens, the simulation, the editor, five editor dialogs,
        // the progress window, the price list, three for the accounts, the import and the labels:
        // 1 + 3 + 1 + 1 + 5 + 1 + 1 + 3 + 1 + 1 = 18. A window added above raises the number.
        QCOMPARE(m_windowsShown, 18);
        QVERIFY2(m_wrong.isEmpty(), qPrintable(m_wrong.join(QLatin1Char('\n'))));
        test::UseLanguage(QStringLiteral("LAN1"));
        fx->dm().LoadDocumentKindTexts();
    }
};

// The moc file is included below because the Q_OBJECT class stands in a .cpp file and its
// generated code needs the full class definition.
CV_TEST_MAIN(TestProductTexts)
#include "test_producttexts.moc"
