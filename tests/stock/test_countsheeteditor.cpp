// SPDX-License-Identifier: LicenseRef-Corvantis
// The count-sheet editor on a real company: a sheet started from products, counted and saved; the
// fill-in, hiding and refresh of the book quantities, re-pricing, the refusals that keep the window
// open, and a closed sheet that changes only its department and job number.
#include "StockFixture.h"

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/CountSheetItemModel.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"

#include "common/ActionRegistry.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "support/BadEntries.h"
#include "support/GridFooterChecks.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

// Drives the real form through its public widgets, actions and handler methods, mostly without
// showing it, and compares what the grid displays, what the tables hold and which dialogs came up.
// One fixture lives for the whole run, while init() rebuilds the products, stock and settings
// before each test function and data row. The expected numbers below therefore rest on the
// quantities and prices set there. A ScriptedDialogs object has to exist before the action that
// raises a message, and the check at the end of a test proves that the expected ones were shown.
class TestCountSheetEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Product codes from the fixture, assigned again in init(), so a test must not keep one from
    // an earlier run. The four stand for two stocked goods, a service and a product without stock.
    int alma = 0, korte = 0, szolg = 0, ures = 0;
    // A sheet is identified by number and year, and a new one takes the current year, so the first
    // sheet of a test is expected as "1/" followed by this value.
    const int year = QDate::currentDate().year();

    // Valid only between initTestCase() and cleanupTestCase(), because the fixture owns the
    // connection.
    DbConnection& db() { return fx->db(); }
    // Types the counted quantity of the product's first item as the user would.
    static void count(TLeltarmodul_LeltarivForm& f, const QString& code, const QString& typed) {
        for (int row = 0; row < f.Items->rowCount(); ++row)
            if (f.Items->index(row, CountSheetItemModel::Arukod).data().toString() == code) {
                // A failed QVERIFY or QFAIL in this helper returns from the helper only. The
                // calling test is marked as failed but goes on with its next line, so later
                // mismatches may be mere consequences.
                QVERIFY(
                    f.Items->setData(f.Items->index(row, CountSheetItemModel::Fellelt), typed, Qt::EditRole));
                return;
            }
        QFAIL("no item of the product");
    }
    // Joins the displayed texts of code, book quantity, found quantity and unit price, e.g. "ALMA
    // 3,00 db 0,00 db 100,00 Ft". It reads the display role, so the decimals, the units and the
    // currency sign are checked together with the values.
    static QStringList rows(TLeltarmodul_LeltarivForm& f) {
        QStringList r;
        for (int row = 0; row < f.Items->rowCount(); ++row)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(f.Items->index(row, CountSheetItemModel::Arukod).data().toString(),
                          f.Items->index(row, CountSheetItemModel::Raktari).data().toString(),
                          f.Items->index(row, CountSheetItemModel::Fellelt).data().toString(),
                          f.Items->index(row, CountSheetItemModel::Egysegar).data().toString());
        return r;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        // The right check is a hook in the global session. It grants everything here, and a test
        // that narrows it has to put this answer back, since init() does not.
        Session().HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        // Two decimals for quantities and two for unit prices give the "3,00 db" and "100,00 Ft"
        // forms that the tests compare literally.
        fx->shop().setting("Mennyisegnel tizedesek", "2");
        fx->shop().setting("Egysegarnal tizedesek", "2");
        // Items go before their headers. With both tables empty the next sheet is number 1, which
        // the tests count on when they load or name it.
        db().exec("DELETE FROM leltariv_tetel");
        db().exec("DELETE FROM leltariv_fejlec");
        // The two net prices differ for both goods, so a test can tell from the displayed price
        // which level was used: 100 or 120 for the apple, 50 or 60 for the pear.
        alma = fx->product("ALMA", "Alma", {{"netto1", 100.0}, {"netto2", 120.0}});
        korte = fx->product("KORTE", "Körte", {{"netto1", 50.0}, {"netto2", 60.0}});
        szolg = fx->product("SZOLG", "Szállítás", {{"szolgaltatas", 1}});
        ures = fx->product("URES", "Üres");
        // Puts 3 apples and 4 pears into warehouse 1. The service and the last product get no
        // line, so they have no stock to show.
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 3, 10), StockFixture::line(korte, 4, 10)});
        // Switches the question on closing back on before each test, because
        // cancelAsksBeforeDiscarding() leaves it at "0" in the settings.
        WriteRegistryString(QStringLiteral("Beállítások\\"),
                            QStringLiteral("Megerősítés leltárív kilépéskor"), QStringLiteral("1"));
        // Comes after the posting, so that events().last() in a test finds an event of the test's
        // own steps and not one from this preparation.
        fx->clearEvents();
    }

    // Services and products without stock stay off; the counted quantities are saved with the book ones.
    void sheetIsCountedAndSaved() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma, korte, szolg, ures}, false);
        f.show();
        QCOMPARE(f.lblSorszam->text(), QStringLiteral("1/%1").arg(year));
        // Two of the four products remain. The found quantities start at 0 and the prices are
        // those of the first level.
        QCOMPARE(rows(f), (QStringList{"ALMA 3,00 db 0,00 db 100,00 Ft", "KORTE 4,00 db 0,00 db 50,00 Ft"}));
        count(f, "ALMA", "2");
        count(f, "KORTE", "4,5");
        // Differences are found minus book and are summed with their signs: 2 - 3 = -1 for the
        // apple and 4,5 - 4 = 0,5 for the pear, together -0,50.
        QCOMPARE(f.lblKulonbsegOsszesen->text(), QStringLiteral("-0,50"));
        // Nothing is scripted, so a successful save is expected to finish without any message.
        ScriptedDialogs dialogs;
        f.RogzitExecute();
        QCOMPARE(f.result(), int(mrOk));
        QStringList stored;
        // Reads the items back from the database instead of the form, as numbers without display
        // formatting, hence "4.5" with a point where the user typed a comma.
        for (const CountSheetItem& i : CountSheet::LoadItems(db(), 1, year))
            stored << QStringLiteral("%1 %2 %3").arg(i.arukod).arg(i.mennyisegRaktar).arg(i.mennyisegTalalt);
        QCOMPARE(stored, (QStringList{"ALMA 3 2", "KORTE 4 4.5"}));
        QCOMPARE(CountSheet::LoadHeader(db(), 1, year).raktarnev, QStringLiteral("R1"));
        QCOMPARE(fx->events().last().id, 22001);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Another workstation took the proposed number: the user is told the new one.
    void takenNumberIsReported() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        // The form has already proposed number 1 when this second sheet is saved straight to the
        // database. That save takes 1, so the form's own save has to move on to 2 and tell the
        // user.
        CountSheetHeader other;
        other.fordulonap = QDate::currentDate();
        other.raktarkod = 1;
        other.raktarnev = "R1";
        CountSheet::Save(db(), other, CountSheet::BookItems(db(), 1, {korte}, 0), 2, 2);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Information, "MSG_BIZONYLAT_UJ_SORSZAM")
            .containing(QStringLiteral("A régi sorszám: 1/%1, az új sorszám: 2/%1.").arg(year));
        f.RogzitExecute();
        QCOMPARE(f.result(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Nothing to save, a hidden warehouse, an amount out of range: the window stays, nothing stored.
    void refusalsKeepTheWindowOpen_data() {
        // The kind column only selects how the test prepares the form. The sentence is the exact
        // warning expected for it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no items") << "empty"
                                  << "Nincs tétel.";
        QTest::newRow("hidden warehouse")
            << "hidden"
            << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat kiállítása nem lehetséges.";
    }
    void refusalsKeepTheWindowOpen() {
        QFETCH(QString, kind);
        QFETCH(QString, sentence);
        TLeltarmodul_LeltarivForm f;
        f.NewSheet(kind == "empty" ? QList<int>{} : QList<int>{alma}, false);
        // The flag is changed after NewSheet(), so the sheet was started while the warehouse could
        // still be used. Only a check made at saving time can notice it.
        if (kind == "hidden")
            db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        f.RogzitExecute();
        // A result of 0 means that the dialog has not been finished with mrOk. Together with the
        // empty header table it shows that the refusal came before anything was written.
        QCOMPARE(f.result(), 0);
        QCOMPARE(fx->column("SELECT count(*) FROM leltariv_fejlec"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void countedQuantityOutOfRangeIsRefused() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying("A mennyiségek és az egységárak 0 és 99 999 999 között lehetnek.");
        // 100000000 is one more than the upper limit of 99 999 999 named in the message. setData()
        // has to return false and leave the item's found quantity at 0.
        QVERIFY(
            !f.Items->setData(f.Items->index(0, CountSheetItemModel::Fellelt), "100000000", Qt::EditRole));
        QCOMPARE(f.Work.items[0].mennyisegTalalt, 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A counted quantity that is no number is refused with the sentence of a typed number.
    void countedQuantityThatIsNoNumberIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence");
        // The rows come from the shared list of bad typings, so an entry added there is tested
        // here as well. Each one brings its own sentence.
        for (const test::BadTyping& b : test::BadTypings())
            QTest::newRow(b.tag) << b.typed << b.sentence;
    }
    void countedQuantityThatIsNoNumberIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        // This goes through the model directly, without a cell editor. The typed-cell test below
        // covers the way through the keyboard.
        QVERIFY(!f.Items->setData(f.Items->index(0, CountSheetItemModel::Fellelt), typed, Qt::EditRole));
        QCOMPARE(f.Work.items[0].mennyisegTalalt, 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A quantity and a unit price typed into their cells are read in the program's notation; a cell
    // typed with what is no number says so and keeps the item as it was.
    void typedCellsAreReadInTheProgramsNotation_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("sentence");
        // The blank groups the thousands and the comma starts the decimals, so "1 234,5" must be
        // stored as 1234.5. The refused row expects 0, the found quantity a new item starts with.
        QTest::newRow("quantity with a group blank")
            << int(CountSheetItemModel::Fellelt) << "1 234,5" << 1234.5 << QString();
        QTest::newRow("unit price") << int(CountSheetItemModel::Egysegar) << "2 500,25" << 2500.25
                                    << QString();
        QTest::newRow("quantity that is no number")
            << int(CountSheetItemModel::Fellelt) << "x3" << 0.0 << "Érvénytelen számot (x3) írt be.";
    }
    void typedCellsAreReadInTheProgramsNotation() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, sentence);
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        f.show();
        // The cell editor is found through the application's focus widget further down, which
        // needs a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Kept because a refused price would have to stay at its old value, which is not 0 as it
        // is for the found quantity.
        const double before = f.Work.items[0].egysegar;
        ScriptedDialogs dialogs;
        if (!sentence.isEmpty())
            dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        const QModelIndex cell = f.Items->index(0, column);
        // Entering the cell opens its editor.
        f.Grid->setFocus();
        // Making the cell current is enough to open the editor, so the focus is expected in a line
        // edit right after this.
        f.Grid->setCurrentIndex(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting the old content makes the typed text replace it instead of being added to it.
        editor->selectAll();
        test::TypeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the editor's text once the key is handled.
        QTRY_VERIFY(!f.Grid->viewport()->findChild<QLineEdit*>() || dialogs.allAnswered());
        QCoreApplication::processEvents();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        if (column == CountSheetItemModel::Fellelt)
            QCOMPARE(f.Work.items[0].mennyisegTalalt, stored);
        else
            QCOMPARE(f.Work.items[0].egysegar, sentence.isEmpty() ? stored : before);
        // Added after the check above, since the question on closing is not part of what is
        // tested. The form is closed while the scripted dialogs still exist; they are declared
        // later than the form and so are destroyed before it.
        dialogs.allow(QStringLiteral("MSG_KESZLETKONYVELES_ABLAK_BEZARAS"), mrYes);
        f.close();
    }

    // "Kitölt" copies the book quantities; a negative one gives 0.
    void fillInCopiesTheBookQuantities() {
        // Forces a negative book quantity for the pear in warehouse 1, replacing the 4 received in
        // init().
        fx->stock(1, korte, -2);
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma, korte}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString())
            .answer(mrYes)
            .saying(
                "Figyelem! A fellelt mennyiség jelenlegi értékeit a program felülírja a raktári mennyiség "
                "oszlop értékeivel. Biztosan folytatja?");
        f.KitoltExecute();
        QCOMPARE(rows(f), (QStringList{"ALMA 3,00 db 3,00 db 100,00 Ft", "KORTE -2,00 db 0,00 db 50,00 Ft"}));
        // The apple's difference becomes 3 - 3 = 0. The pear's found quantity is held at 0 against
        // a book quantity of -2, which gives 0 - (-2) = 2.
        QCOMPARE(f.lblKulonbsegOsszesen->text(), QStringLiteral("2,00"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The total of the differences stands in the grid's footer under the difference column.
    void theDifferenceTotalStandsUnderItsColumn() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        f.resize(1200, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Nothing has been counted yet, so the single item gives 0 - 3 = -3.
        QCOMPARE(f.lblKulonbsegOsszesen->text(), QStringLiteral("-3,00"));
        const QString title =
            f.Grid->model()->headerData(CountSheetItemModel::Kulonbseg, Qt::Horizontal).toString();
        // The helper returns an empty string when the label stands under the column with this
        // title, and a description otherwise. The comparison is repeated for a while because the
        // layout may settle only after the window appears.
        QTRY_COMPARE(test::FooterCellPlacement(f.Grid, f.lblKulonbsegOsszesen, title), QString());
        ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("MSG_KESZLETKONYVELES_ABLAK_BEZARAS"), mrYes);
        f.close();
    }

    // Hidden items without stock come back with the refresh, which reads the stock again.
    void refreshShowsHiddenItemsAgain() {
        TLeltarmodul_LeltarivForm f;
        // With true as second argument the product without stock is kept, where the false in the
        // other tests leaves it off.
        f.NewSheet({alma, ures}, true);
        QCOMPARE(f.Items->rowCount(), 2);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString())
            .answer(mrYes)
            .saying("Biztosan törli a raktárkészlettel nem rendelkező tételeket?");
        f.NullRakkeszTorolExecute();
        QCOMPARE(f.Items->rowCount(), 1);
        // Changed between hiding and refreshing, so the 7 below proves that the refresh reads the
        // stock anew and does not just unhide the rows. The found quantities are not touched by
        // it.
        fx->stock(1, alma, 7);
        dialogs.expect(DialogKind::Confirmation, QString())
            .answer(mrYes)
            .saying("Kívánja frissíteni a raktári mennyiségeket?");
        f.RakkeszFrissitExecute();
        QCOMPARE(rows(f), (QStringList{"ALMA 7,00 db 0,00 db 100,00 Ft", "URES 0,00 db 0,00 db 0,00 Ft"}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The second price level, then a price list the pear is missing from.
    void priceKindRepricesEveryItem() {
        db().exec("DELETE FROM arszorzo");
        db().exec("INSERT INTO arszorzo (nev, szazalek) VALUES ('Kisker', 0), ('Viszonteladói', 0)");
        db().exec("INSERT INTO arlista (kod, nev) VALUES (3, 'Nagyker')");
        db().exec("INSERT INTO aruarlista (arukod, arlistakod, egysegar) VALUES (?, 3, 90)", {alma});
        // Runs on leaving the test, also when a failed comparison returns early, so the price list
        // does not leak into later tests. It is declared before the form and therefore runs after
        // the form is gone.
        const test::Finally lists([this] {
            db().exec("DELETE FROM aruarlista");
            db().exec("DELETE FROM arlista");
        });
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma, korte}, false);
        // Entries are looked up by data or text, not by position. The price level is found by its
        // data, 1, and the list by its name; the check below stops the test if either is missing.
        const int level2 = f.cbHasznalandoAr->findData(1);
        const int list = f.cbHasznalandoAr->findText("Nagyker");
        QVERIFY(level2 >= 0 && list >= 0);
        f.PriceKindChosen(level2);
        QCOMPARE(rows(f), (QStringList{"ALMA 3,00 db 0,00 db 120,00 Ft", "KORTE 4,00 db 0,00 db 60,00 Ft"}));
        f.PriceKindChosen(list);
        // The apple takes the 90 from the list. The pear has no row there and drops to 0,00
        // instead of keeping the 60 of the previous choice.
        QCOMPARE(rows(f), (QStringList{"ALMA 3,00 db 0,00 db 90,00 Ft", "KORTE 4,00 db 0,00 db 0,00 Ft"}));
        // The header holds the choice as one number. The list with code 3 is kept as 13, so it
        // cannot be confused with the data 1 of the second price level.
        QCOMPARE(f.Work.header.hasznalandoar, 13);
    }

    void addingAProductTwiceIsRefused() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying("Ezt a terméket már hozzáadta!");
        f.AddProduct(alma);
        dialogs.expect(DialogKind::Warning, QString()).saying("Nem adhat meg szolgáltatást!");
        f.AddProduct(szolg);
        // A product without stock may be added by hand although NewSheet() would leave it off
        // here. The sheet ends with two rows, the apple and this one, so neither refused product
        // got in.
        f.AddProduct(ures);
        QCOMPARE(f.Items->rowCount(), 2);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // "Új termék" records a product through the products' own action (a target standing in here that
    // records the fixture's new product), and the product goes onto the sheet; without the right
    // nothing is recorded and the user is told.
    void newProductGoesOntoTheSheet() {
        const int fresh = fx->product("UJ", "Új áru", {{"netto1", 10.0}});
        int runs = 0;
        ActionTarget target;
        target.windowName = QStringLiteral("TAruSzerkesztesForm");
        // The code is captured by value and the counter by reference. The counter is declared
        // before the guard that unregisters the target, so it outlives the registration.
        target.run = [fresh, &runs](const ActionUse&) {
            ++runs;
            // The form learns of the product from this notification, which is what puts it onto
            // the sheet. The product itself already exists in the fixture.
            Notifications().publish(note::ProductCreated{fresh, false, false, 0});
            return true;
        };
        ActionTargets().registerTarget(QStringLiteral("ActUjtermek"), std::move(target));
        const test::Finally targets([] { ActionTargets().unregisterTarget(QStringLiteral("ActUjtermek")); });
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        f.show();
        QVERIFY(f.actUjTermek->isEnabled());
        ScriptedDialogs dialogs;
        // Denies a single right and grants the others, so the warning can only come from the right
        // to record products.
        Session().HasRight = [](const QString& right) { return right != "ARU_FELVITEL"; };
        // Puts the full rights back even if a comparison below fails and leaves the test early.
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        dialogs.expect(DialogKind::Warning, QString())
            .saying("A kiválasztott művelethez nincs engedélye. További információért, kérem lépjen "
                    "kapcsolatba a rendszergazdával!");
        f.actUjTermek->trigger();
        Session().HasRight = [](const QString&) { return true; };
        // The refused trigger must not have reached the target at all. The second trigger, with
        // the right restored, raises the counter to 1.
        QCOMPARE(runs, 0);
        f.actUjTermek->trigger();
        ActionTargets().unregisterTarget(QStringLiteral("ActUjtermek"));
        QCOMPARE(runs, 1);
        // The new product has no stock, so it appears last with 0,00 and its first-level price of
        // 10.
        QCOMPARE(rows(f).last(), QStringLiteral("UJ 0,00 db 0,00 db 10,00 Ft"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A stored sheet's cut-off day stays in its year.
    void storedCutOffDayKeepsItsYear() {
        CountSheetHeader h;
        h.fordulonap = QDate(2026, 3, 31);
        h.raktarkod = 1;
        h.raktarnev = "R1";
        const CountSheetHeader saved =
            CountSheet::Save(db(), h, CountSheet::BookItems(db(), 1, {alma}, 0), 2, 2);
        TLeltarmodul_LeltarivForm f;
        // Opens the sheet by the number and year that Save() returned, not by assumed values.
        f.LoadSheet(saved.sorszam, saved.evszam, false);
        QCOMPARE(fx->events().last().id, 22005);
        // Setting the date in the widget does not run the check by itself here; the test calls
        // CutOffDayEdited() as the end of the user's editing.
        f.dtpFordulonap->setDate(QDate(2027, 1, 5));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying("A fordulónap évszáma utólagosan nem módosítható!");
        f.CutOffDayEdited();
        // The refused 2027 date is replaced by the stored day. A different day within 2026 is then
        // accepted and reaches the header without a further warning.
        QCOMPARE(f.dtpFordulonap->date(), QDate(2026, 3, 31));
        f.dtpFordulonap->setDate(QDate(2026, 6, 30));
        f.CutOffDayEdited();
        QCOMPARE(f.Work.header.fordulonap, QDate(2026, 6, 30));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A closed sheet: nothing but the department and the job number can change.
    void closedSheetStoresOnlyDepartmentAndJob() {
        db().exec("DELETE FROM munkaszam");
        db().exec("INSERT INTO munkaszam (munkod, munmegnev) VALUES (4, 'Raktárrendezés')");
        const test::Finally jobs([this] { db().exec("DELETE FROM munkaszam"); });
        CountSheetHeader h;
        h.fordulonap = QDate(2026, 3, 31);
        h.raktarkod = 1;
        h.raktarnev = "R1";
        const CountSheetHeader saved =
            CountSheet::Save(db(), h, CountSheet::BookItems(db(), 1, {alma}, 0), 2, 2);
        // Closes the sheet directly in the table. No WHERE is needed because init() emptied it and
        // only one sheet was saved. It must come before LoadSheet(), so that the form opens the
        // sheet as closed.
        db().exec("UPDATE leltariv_fejlec SET lezarva = CAST('2026-04-01' AS date)");
        TLeltarmodul_LeltarivForm f;
        f.LoadSheet(saved.sorszam, saved.evszam, false);
        f.show();
        QVERIFY(!f.btnKitolt->isEnabled());
        QVERIFY(!(f.Items->flags(f.Items->index(0, CountSheetItemModel::Fellelt)) & Qt::ItemIsEditable));
        // The job number is the one thing altered, and it is picked by its code 4, which was
        // inserted above.
        f.cbMunkaszam->setCurrentIndex(f.cbMunkaszam->findData(4));
        ScriptedDialogs dialogs;
        f.RogzitExecute();
        QCOMPARE(f.result(), int(mrOk));
        QCOMPARE(CountSheet::LoadHeader(db(), saved.sorszam, saved.evszam).munkaszam, 4);
        // Saving must leave the closing day as it was, so the sheet is still closed afterwards.
        QCOMPARE(CountSheet::LoadHeader(db(), saved.sorszam, saved.evszam).lezarva, QDate(2026, 4, 1));
        // Closing it asks nothing.
        f.reject();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void cancelAsksBeforeDiscarding() {
        TLeltarmodul_LeltarivForm f;
        f.NewSheet({alma}, false);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString())
            .answer(mrNo)
            .saying("Biztos benne, hogy elveti a tételeket és bezárja az ablakot?");
        f.reject();
        // Answering no leaves the form open, with its result still 0. Only a reject that goes
        // through sets mrCancel.
        QCOMPARE(f.result(), 0);
        // The form already exists when the setting changes, so the second reject shows that it is
        // read at closing time. No second question is scripted.
        WriteRegistryString(QStringLiteral("Beállítások\\"),
                            QStringLiteral("Megerősítés leltárív kilépéskor"), QStringLiteral("0"));
        f.reject();
        QCOMPARE(f.result(), int(mrCancel));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output is included below; without
// it the meta-object code would be missing at link time.
CV_TEST_MAIN(TestCountSheetEditor)
#include "test_countsheeteditor.moc"
