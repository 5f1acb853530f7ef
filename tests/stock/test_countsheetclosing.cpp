// SPDX-License-Identifier: LicenseRef-Corvantis
// Closing a count sheet posts its differences to stock (the shortages on an issue, the surpluses on
// a receipt, linked to the sheet); voiding a closed sheet voids those documents with it; the list's
// criteria narrow the sheets and describe themselves.
#include "StockFixture.h"

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/CountSheetClosing.h"
#include "stock/inventory/CountSheetListQuery.h"
#include "stock/inventory/CountSheetSummary.h"
#include "stock/inventory/TLeltarmodul_LeltarivLezarasForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"
#include "stock/inventory/TLeltarmodul_osszesitoivekListaForm.h"
#include "stock/voiding/TBizonylatRont.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "platform/Errors.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

// Runs each test against a database that init() brings back to one known state: warehouse 1 holds
// 3 alma and 4 körte, and no sheet or summary exists. sheet() saves a count, CountSheetClosing
// closes or voids it, and documents(), stockOf() and column() read back what reached the tables.
// The forms are driven through their actions and buttons, with ScriptedDialogs supplying the
// answers. Expected numbers such as 1/2026 hold only while a test starts from empty sheet tables.
class TestCountSheetClosing : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Product codes, given anew by init() before each test, so nothing may keep them from one test
    // to the next.
    int alma = 0, korte = 0;

    // Usable only between initTestCase() and cleanupTestCase(), as it goes through the fixture.
    DbConnection& db() { return fx->db(); }
    // A sheet of warehouse 1 with the counted quantities given per product code.
    CountSheetHeader sheet(const QHash<int, double>& counted, const QDate& cutOff = QDate(2026, 3, 31)) {
        // The year in the sheet's number follows the cut-off day: the default of 31 March 2026
        // gives evszam 2026, hence the 1/2026 the tests expect for the first sheet.
        CountSheetHeader h;
        h.fordulonap = cutOff;
        h.raktarkod = 1;
        h.raktarnev = "R1";
        // The book quantities are read at this moment and saved with the sheet. A sheet made after
        // another was closed would therefore start from the changed stock.
        QList<CountSheetItem> items = CountSheet::BookItems(db(), 1, {alma, korte}, 0);
        // A product missing from the hash counts as found exactly as booked, so it makes no
        // difference. sheet({{alma, 5}}) gives alma +2 and leaves körte at 4 of 4; a counted 0
        // must be given explicitly.
        for (CountSheetItem& i : items)
            i.mennyisegTalalt = counted.value(i.termekkod, i.mennyisegRaktar);
        // Returns the saved header, not the local one, because the callers need the sorszam and
        // evszam given on saving.
        return CountSheet::Save(db(), h, items, 2, 2);
    }
    // Gives the sentence Close() refuses with, or an empty text when the closing goes through, so
    // an unexpected success shows up as a mismatch with the expected sentence. An exception of
    // another type is not caught here and fails the test.
    QString closeRefusal(const CountSheetHeader& h, const QDate& date) {
        try {
            CountSheetClosing::Close(db(), h.sorszam, h.evszam, date);
        } catch (const ECorvantis& e) {
            return e.message();
        }
        return {};
    }
    // One line per stock document, in number order: movement kind, remark, whether it came from a
    // count sheet, whether it is voided. The receipt init() posts has no remark and therefore
    // reads "B  0 0", with two spaces, and it leads the list in each test.
    QStringList documents() {
        QStringList rows;
        QSqlQuery q =
            db().exec("SELECT mozgasnem, megjegyzes, leltarivbol, rontott FROM bizonylat ORDER BY sorszam");
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString());
        return rows;
    }

private slots:
    void initTestCase() {
        // One fixture serves the whole class; init() cleans it between tests.
        fx = std::make_unique<StockFixture>();
        // Each right is granted by default. A test that takes one away has to give it back, since
        // the session outlives the test.
        Session().HasRight = [](const QString&) { return true; };
        Session().QuantityDecimals = 2;
        Session().UnitPriceDecimals = 2;
        Session().NetDecimals = 2;
        Session().GrossDecimals = 2;
        Session().VatDecimals = 2;
    }
    // Here the pointer is reset, which destroys the fixture; fx->reset() in init() is the
    // fixture's own method and keeps it alive.
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        // These tables are emptied so that sheets and summaries are numbered from 1 again and the
        // row counts in the tests start at zero. Items are deleted before their headers.
        db().exec("DELETE FROM leltariv_tetel");
        db().exec("DELETE FROM leltariv_fejlec");
        db().exec("DELETE FROM bizonylat_kapcsolat");
        db().exec("DELETE FROM leltariv_osszesito");
        db().exec("DELETE FROM leltarosszesito_tetel");
        db().exec("DELETE FROM leltarosszesito_fejlec");
        // The selling prices 100 and 50 differ so that the values in the tests show which product
        // they came from. 3 and 4 pieces differ for the same reason, and one test finds körte's
        // stock row by its quantity of 4.
        alma = fx->product("ALMA", "Alma", {{"netto1", 100.0}});
        korte = fx->product("KORTE", "Körte", {{"netto1", 50.0}});
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 3, 10), StockFixture::line(korte, 4, 10)});
        // Drops the events of the set-up, so that events() holds only what the test itself caused.
        fx->clearEvents();
    }

    // Alma counted 5 of 3, körte 1 of 4: a receipt of 2 and an issue of 3, the stock follows.
    void closingPostsTheDifferences() {
        const CountSheetHeader h = sheet({{alma, 5}, {korte, 1}});
        // Alma 5 − 3 = +2 goes to the surplus receipt and körte 1 − 4 = −3 to the shortage issue.
        // The result carries the numbers of both documents, and 0 stands for one that was not
        // needed.
        const CountSheetClosingResult r =
            CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        QVERIFY(r.shortageDocument != 0 && r.surplusDocument != 0);
        QCOMPARE(fx->stockOf(1, alma), 5.0);
        QCOMPARE(fx->stockOf(1, korte), 1.0);
        // The issue is numbered before the receipt. Both carry the sheet's number in the remark
        // and 1 in the third place, while the set-up's receipt keeps 0.
        QCOMPARE(documents(),
                 (QStringList{"B  0 0", "K Leltár hiány (1/2026) 1 0", "B Leltár többlet (1/2026) 1 0"}));
        QCOMPARE(CountSheet::LoadHeader(db(), h.sorszam, h.evszam).lezarva, QDate(2026, 4, 2));
        // The issue is valued at the sheet's price: 3 × 100.
        QCOMPARE(fx->column("SELECT netto FROM bizonylat WHERE sorszam = ?", {r.shortageDocument}), 150.0);
        // The receipt holds 2 alma at the selling price of 100, so 200; the 3 körte of the issue
        // at 50 make 150.
        QCOMPARE(fx->column("SELECT netto FROM bizonylat WHERE sorszam = ?", {r.surplusDocument}), 200.0);
        // The document bears the day it is written, while the date passed to Close() goes to the
        // sheet's lezarva. The comparison is made in SQL, so the database's own calendar day
        // decides.
        QCOMPARE(fx->column("SELECT datum::date = current_date FROM bizonylat WHERE sorszam = ?",
                            {r.shortageDocument}),
                 1.0);
        QCOMPARE(fx->events().last().id, 22002);
    }

    // An empty hash leaves each product at its book quantity. The sheet is still closed and dated,
    // but both document numbers stay 0 and only the receipt of init() is in the table.
    void sheetWithoutDifferencesWritesNoDocument() {
        const CountSheetHeader h = sheet({});
        const CountSheetClosingResult r =
            CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        QCOMPARE(r.shortageDocument + r.surplusDocument, 0);
        QCOMPARE(documents().size(), 1);
        QVERIFY(CountSheet::LoadHeader(db(), h.sorszam, h.evszam).lezarva.isValid());
    }

    // Each row gives a statement that brings the saved sheet or the stock into the state to be
    // refused, the closing date, and the exact sentence. An empty statement changes nothing, so in
    // that row only the null date is the cause.
    void closingRefusalsWriteNothing_data() {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("closed") << "UPDATE leltariv_fejlec SET lezarva = current_date" << QDate(2026, 4, 2)
                                << "A leltárív már le van zárva.";
        QTest::newRow("voided") << "UPDATE leltariv_fejlec SET rontott = 1" << QDate(2026, 4, 2)
                                << "Rontott leltárívet nem lehet lezárni.";
        QTest::newRow("no date") << "" << QDate() << "Adja meg a lezárás dátumát!";
        // The book quantity was 4, but 3 left the warehouse meanwhile: 1 is all there is to take.
        QTest::newRow("too little stock")
            << "UPDATE rakkesz SET mennyiseg = 1 WHERE mennyiseg = 4" << QDate(2026, 4, 2)
            << "A(z) Körte raktárkészlete időközben megváltozott.\r\nKönyvelhető "
               "mennyiség: 1,00";
    }
    // Alma counted 5 would give a receipt of 2 and körte counted 0 an issue of 4. In the stock
    // case only the issue is impossible, yet alma must stay at 3: the half that could be posted
    // must not be left behind either.
    void closingRefusalsWriteNothing() {
        QFETCH(QString, prepare);
        QFETCH(QDate, date);
        QFETCH(QString, sentence);
        const CountSheetHeader h = sheet({{alma, 5}, {korte, 0}});
        if (!prepare.isEmpty())
            db().exec(prepare);
        // Read after the preparation, because the "closed" row has already set a date. The test
        // wants the date unchanged, not empty.
        const QDate closedBefore = CountSheet::LoadHeader(db(), h.sorszam, h.evszam).lezarva;
        QCOMPARE(closeRefusal(h, date), sentence);
        QCOMPARE(documents().size(), 1);
        QCOMPARE(fx->stockOf(1, alma), 3.0);
        QCOMPARE(CountSheet::LoadHeader(db(), h.sorszam, h.evszam).lezarva, closedBefore);
        QCOMPARE(fx->column("SELECT count(*) FROM bizonylat_kapcsolat"), 0.0);
    }

    // Voiding the closed sheet voids its two documents and takes the stock back.
    void voidingAClosedSheetVoidsItsDocuments() {
        // Closing brings the stock to 5 and 1. Voiding takes the 2 alma of the receipt out and
        // puts the 3 körte of the issue back, which gives 3 and 4 again.
        const CountSheetHeader h = sheet({{alma, 5}, {korte, 1}});
        CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        QVERIFY(CountSheetClosing::Void(db(), h.sorszam, h.evszam));
        QCOMPARE(fx->stockOf(1, alma), 3.0);
        QCOMPARE(fx->stockOf(1, korte), 4.0);
        // The documents stay in the table and only their last flag turns to 1. The receipt of
        // init() does not belong to the sheet and keeps its 0.
        QCOMPARE(documents(),
                 (QStringList{"B  0 0", "K Leltár hiány (1/2026) 1 1", "B Leltár többlet (1/2026) 1 1"}));
        QVERIFY(CountSheet::LoadHeader(db(), h.sorszam, h.evszam).rontott);
        QCOMPARE(fx->events().last().id, 22004);
    }

    // The stock-document list cannot void what a count sheet wrote: the sheet does it.
    void documentOfASheetIsVoidedOnlyWithIt() {
        // Only körte differs, by −3, so closing writes an issue and no receipt, and the shortage
        // number is the one to try.
        const CountSheetHeader h = sheet({{korte, 1}});
        const CountSheetClosingResult r =
            CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        // The caller kind is what makes this an attempt from the stock list. It is refused with a
        // warning and a false result, not an exception, and the stock must still show the closed
        // sheet's 1 körte.
        QVERIFY(!TBizonylatRont(VoidCaller::StockList)
                     .BizonylatrontasMuvelet(QString::number(r.shortageDocument)));
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("A bizonylat nem rontható, mert a '1/2026' leltárív hivatkozik rá!\r\nAz adott "
                           "leltárív rontásával a hozzá tartozó bizonylatok is lerontódnak."));
        QCOMPARE(fx->stockOf(1, korte), 1.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A sheet that was never closed has no documents, so voiding sets its flag and leaves the
    // stock documents alone. A second attempt is refused with an exception.
    void voidingAnOpenSheetOnlyMarksIt() {
        const CountSheetHeader h = sheet({{korte, 1}});
        QVERIFY(CountSheetClosing::Void(db(), h.sorszam, h.evszam));
        QVERIFY(CountSheet::LoadHeader(db(), h.sorszam, h.evszam).rontott);
        QCOMPARE(documents().size(), 1);
        // The event of voiding a closed sheet, 22004, must not appear. The list may be empty at
        // this point, and last() must not be called on an empty list, so that is tested first.
        QVERIFY(fx->events().isEmpty() || fx->events().last().id != 22004);
        QString refusal;
        try {
            CountSheetClosing::Void(db(), h.sorszam, h.evszam);
        } catch (const ECorvantis& e) {
            refusal = e.message();
        }
        QCOMPARE(refusal, QStringLiteral("A kijelölt leltári ív már rontott!"));
    }

    // When a document cannot be voided (its receipt's goods left since), the sheet stays as it was.
    void voidingIsAllOrNothing() {
        // Alma goes from 3 to 5 by a receipt of 2, and the issue below takes all 5. Voiding the
        // receipt would need 2 pieces from a stock of 0, which is what blocks it.
        const CountSheetHeader h = sheet({{alma, 5}});
        CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 5, 10)});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_NEM_LEHET_RONTANI")
            .saying("A raktárkészlet nem mehet mínuszba, ezért a művelet végrehajtása nem lehetséges.");
        // This refusal comes as a dialog and a false result, unlike the already voided sheet,
        // where Void() throws. A caller has to be ready for both.
        QVERIFY(!CountSheetClosing::Void(db(), h.sorszam, h.evszam));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!CountSheet::LoadHeader(db(), h.sorszam, h.evszam).rontott);
        QCOMPARE(fx->column("SELECT count(*) FROM bizonylat WHERE rontott <> 0"), 0.0);
    }

    // From the list: the closing dialog posts the differences, a closed sheet is refused a second
    // time, and voiding asks first.
    void listClosesAndVoidsTheCurrentSheet() {
        // The first sheet has a surplus of 2 alma, the second no difference. A change in alma's
        // stock therefore proves that the list acted on 1/2026, its current row.
        sheet({{alma, 5}});
        sheet({});
        TLeltarmodul_LeltarivekListaForm list;
        list.InitList();
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Leltári ívek - 2 tétel listázva"));
        // "Teljes lista" has nothing to undo while no filter is set.
        QVERIFY(!list.actTeljeslista->isEnabled());
        ScriptedDialogs dialogs;
        // Accepts the closing dialog with the date it opens with. The handler has to be in place
        // before the trigger, because the action returns only after the dialog is done.
        dialogs.whenShown("Leltarmodul_LeltarivLezarasForm",
                          [](QDialog& d) { d.findChild<QPushButton*>("btnOK")->click(); });
        list.actLezaras->trigger();
        QCOMPARE(fx->stockOf(1, alma), 5.0);
        // The list must still stand on the same sheet after closing, now showing its date; the
        // next two actions work on the current row and rely on that.
        QCOMPARE(list.addFejlecek->fieldValue("calcsorszam").toString(), QStringLiteral("1/2026"));
        QVERIFY(!list.addFejlecek->fieldValue("lezarva").isNull());
        dialogs.expect(DialogKind::Warning, QString()).saying("A leltárív már le van zárva.");
        list.actLezaras->trigger();
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_AZ_IVET")
            .answer(mrYes)
            .saying("Biztosan rontja a kijelölt ívet?");
        list.actRontas->trigger();
        QCOMPARE(fx->stockOf(1, alma), 3.0);
        QCOMPARE(list.addFejlecek->fieldValue("rontottszoveg").toString(), QStringLiteral("Igen"));
        dialogs.expect(DialogKind::Warning, QString()).saying("A kijelölt leltári ív már rontott!");
        list.actRontas->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Two closed sheets of one cut-off day: one line per product and price, summed, each valued at its
    // own book quantity; the save links both sheets.
    void summaryAddsUpClosedSheets() {
        // With this setting the stock value is reckoned from the settlement price, set to 8 for
        // each product below, so it cannot be mistaken for a value at the selling prices of 100
        // and 50.
        fx->shop().setting("Keszletertek szamitasa", "Elszámoló ár");
        db().exec("UPDATE aru2 SET elszamoloar = 8");
        const CountSheetHeader first = sheet({{alma, 2}, {korte, 5}});
        const CountSheetHeader second = sheet({{alma, 3}});
        // Closing starts only after both sheets are saved. Closing the first makes the stock 2 and
        // 5; had the second been saved after that, its book quantities would be 2 and 5 instead of
        // 3 and 4, and the sums below would differ.
        for (const CountSheetHeader& h : {first, second})
            CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        TLeltarmodul_OsszesitoivForm form;
        // Sheets are named by number and year together. A false result means that the form refused
        // them and has nothing to show.
        QVERIFY(form.BuildFromSheets({{first.sorszam, first.evszam}, {second.sorszam, second.evszam}}));
        QStringList lines;
        for (const CountSheetSummaryItem& i : form.Items)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(i.arukod)
                         .arg(i.mennyisegRaktar)
                         .arg(i.mennyisegTalalt)
                         .arg(i.keszletertek)
                         .arg(i.kulKeszletertek)
                         .arg(i.kulNettoertek);
        // Both sheets were counted before either closed: alma 3 + 3 in the book, 2 + 3 found; körte
        // 4 + 4 and 5 + 4. Settlement price 8, selling price 100 and 50.
        QCOMPARE(lines, (QStringList{"ALMA 6 5 48 -8 -100", "KORTE 8 9 64 8 50"}));
        // The remark is made by the form from the numbers of the sheets, in the order given.
        QCOMPARE(
            form.Header.megjegyzes,
            QStringLiteral("Az összesítő ív az alábbi sorszámú leltári ív(ek)ből készült: 1/2026, 2/2026"));
        ScriptedDialogs dialogs;
        // Saving closes the form with mrOk. It writes one link row per sheet, hence 2, and a
        // header whose stock value is the sum of the lines: 48 + 64 = 112.
        form.RogzitExecute();
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(fx->column("SELECT count(*) FROM leltariv_osszesito WHERE osszesitosorszam = 1"), 2.0);
        QCOMPARE(fx->column("SELECT keszletertek FROM leltarosszesito_fejlec"), 112.0);
        QCOMPARE(fx->events().last().id, 22101);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A summary of one closed sheet, shown: alma and körte, each counted one less than the book.
    std::unique_ptr<TLeltarmodul_OsszesitoivForm> shownSummary() {
        // The helper stands among the private slots but is not run as a test, since Qt Test calls
        // only slots that return void and take no arguments.
        const CountSheetHeader h = sheet({{alma, 2}, {korte, 3}});
        CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        auto form = std::make_unique<TLeltarmodul_OsszesitoivForm>();
        // QVERIFY cannot be used here, because it leaves the function with a bare return. A
        // refusal is passed on as a null pointer, which callers must check before using the form.
        if (!form->BuildFromSheets({{h.sorszam, h.evszam}}))
            return {};
        form->show();
        return form;
    }
    // Finds the column by its title, so the tests do not depend on the order of the columns. The
    // title must match exactly; -1 means there is no such column.
    int gridColumn(const TLeltarmodul_OsszesitoivForm& form, const QString& title) {
        const QAbstractItemModel* model = form.Grid->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    }
    // Types the text into the grid's cell as the user does, and leaves it with Enter.
    void typeIntoCell(TLeltarmodul_OsszesitoivForm& form, int row, int column, const QString& text) {
        // The qualified name below calls the base view's public edit() with a single index,
        // whichever overloads the grid class declares itself. The cell is made current first, as
        // it would be when a user edits it.
        const QModelIndex cell = form.Grid->model()->index(row, column);
        form.Grid->setCurrentIndex(cell);
        form.Grid->QAbstractItemView::edit(cell);
        // The editor exists only while the cell is being edited. If none opened, QVERIFY marks the
        // test as failed but leaves only this helper; the caller goes on.
        auto* editor = form.Grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the value after the key, once the events are handled.
        QCoreApplication::processEvents();
    }

    // The stock value and the two values of the difference take the amounts the user types (in the
    // user's notation), shown with the net decimals (none here) and stored as typed; the header's
    // totals follow them.
    void summaryValuesTakeTypedAmounts_data() {
        // Each row pairs a grid title with the database column behind it. The same column name is
        // used in the item table and in the header table, where it holds the total.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("column");
        QTest::newRow("stock value") << "Készletérték"
                                     << "keszletertek";
        QTest::newRow("difference at the stock value") << "Különbség értéke (készletérték)"
                                                       << "kulkeszletertek";
        QTest::newRow("difference at the selling price") << "Különbség értéke (eladási ár)"
                                                         << "kulnettoertek";
    }
    void summaryValuesTakeTypedAmounts() {
        QFETCH(QString, title);
        QFETCH(QString, column);
        auto form = shownSummary();
        QVERIFY(form);
        const int c = gridColumn(*form, title);
        QVERIFY(c >= 0);
        // A space between the thousands and a comma before the decimals. The cell then shows 1 235
        // Ft, rounded, while the table must hold 1234.5; storing the shown text would lose the
        // half.
        typeIntoCell(*form, 0, c, "1 234,5");
        // The thousands separator may be a no-break space, so it is turned into a plain one before
        // comparing.
        QCOMPARE(
            form->Grid->model()->data(form->Grid->model()->index(0, c)).toString().replace(QChar(0xA0), ' '),
            QString("1 235 Ft"));
        ScriptedDialogs dialogs;
        form->RogzitExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->result(), int(mrOk));
        // The items stand in the names' order: alma first.
        QCOMPARE(
            fx->column(QString("SELECT %1 FROM leltarosszesito_tetel WHERE arukod = 'ALMA'").arg(column)),
            1234.5);
        // The header must equal the typed 1234.5 plus körte's untouched value, which is read back
        // instead of being written out. A total left over from before the edit would fail here.
        // The column name is put into the text, as SQL cannot bind an identifier.
        QCOMPARE(fx->column(QString("SELECT %1 FROM leltarosszesito_fejlec").arg(column)),
                 1234.5 +
                     fx->column(
                         QString("SELECT %1 FROM leltarosszesito_tetel WHERE arukod = 'KORTE'").arg(column)));
    }

    // A value that is no number is refused with its sentence and the cell keeps what it held.
    void summaryRefusesAValueThatIsNoNumber() {
        // The cell's text is taken before the edit and compared afterwards, so the test does not
        // depend on the value itself. The warning must quote the text exactly as typed.
        auto form = shownSummary();
        QVERIFY(form);
        const int c = gridColumn(*form, "Készletérték");
        const QString before = form->Grid->model()->data(form->Grid->model()->index(0, c)).toString();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying("Érvénytelen számot (12a) írt be.");
        typeIntoCell(*form, 0, c, "12a");
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Grid->model()->data(form->Grid->model()->index(0, c)).toString(), before);
    }

    // A click on a column's title orders the items by it, a second click the other way; a character
    // typed on a column the user does not edit orders by that column and searches it; Ctrl+C copies
    // the cell.
    void summaryItemsSortSearchAndCopy() {
        auto form = shownSummary();
        QVERIFY(form);
        // Reads the product codes from the grid's column 1 in the order shown, which makes the
        // current sorting visible.
        const auto codes = [&form] {
            QStringList out;
            const QAbstractItemModel* m = form->Grid->model();
            for (int r = 0; r < m->rowCount(); ++r)
                out << m->data(m->index(r, 1)).toString();
            return out;
        };
        QCOMPARE(codes(), (QStringList{"ALMA", "KORTE"}));
        // Emits the grid's signal with the field name in place of a mouse click. The first one
        // sorts upwards and changes nothing visible, as the items already stand that way; only the
        // second shows the reversal.
        emit form->Grid->titleButtonClick("arukod");
        QCOMPARE(codes(), (QStringList{"ALMA", "KORTE"}));
        emit form->Grid->titleButtonClick("arukod");
        QCOMPARE(codes(), (QStringList{"KORTE", "ALMA"}));
        ScriptedDialogs dialogs;
        QString searched;
        // The handler stands in for the user in the search window. It notes the text the window
        // opened with, which must be the typed character, and runs the search before accepting.
        // The cast relies on the window name belonging to that form.
        dialogs.onWindow("GyorskeresesForm", [&](QDialog& d) {
            auto& search = static_cast<TGyorskeresesForm&>(d);
            searched = search.wwIncrementalSearch1->text();
            search.Search();
            return int(QDialog::Accepted);
        });
        const int name = gridColumn(*form, "Megnevezés");
        // The grid is still in descending order here. Typing K on the name column must both sort
        // it upwards by name and move the data set to Körte.
        form->Grid->setCurrentIndex(form->Grid->model()->index(0, name));
        QTest::keyClick(form->Grid, Qt::Key_K);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(searched, QString("k"));
        QCOMPARE(codes(), (QStringList{"ALMA", "KORTE"}));
        QCOMPARE(form->Tetelek->fieldValue("arukod").toString(), QString("KORTE"));
        // After the new sorting körte stands in row 1. The cell is chosen explicitly, so copying
        // is tested apart from where the search left the cursor.
        form->Grid->setCurrentIndex(form->Grid->model()->index(1, name));
        QTest::keyClick(form->Grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("Körte"));
    }

    // Mégse, Esc and the close box ask first while the workstation says so: No keeps the summary
    // open, Yes closes it with nothing stored; without the setting it closes at once.
    void summaryAsksBeforeClosing_data() {
        // Three ways of closing times two settings make six rows, so each way is tried both with
        // and without the question.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("setting");
        for (const char* way : {"Mégse", "Esc", "close box"})
            for (const char* setting : {"1", "0"})
                QTest::addRow("%s, setting %s", way, setting) << QString::fromUtf8(way) << setting;
    }
    void summaryAsksBeforeClosing() {
        QFETCH(QString, way);
        QFETCH(QString, setting);
        // Written before the form is made and closed, since it decides whether the question comes.
        // The guard below sets it to 1 again even if a failed check leaves the test early, so
        // later tests do not inherit a 0.
        WriteRegistryString("Beállítások\\", "Megerősítés leltárív kilépéskor", setting);
        const auto restore =
            qScopeGuard([] { WriteRegistryString("Beállítások\\", "Megerősítés leltárív kilépéskor", "1"); });
        auto form = shownSummary();
        QVERIFY(form);
        // The same closing action is used for both attempts, so the answer is the only thing that
        // differs between them.
        const auto closeBy = [&] {
            if (way == "Mégse")
                form->btnMegse->click();
            else if (way == "Esc")
                QTest::keyClick(form.get(), Qt::Key_Escape);
            else
                form->close();
        };
        ScriptedDialogs dialogs;
        const QString question = "Biztos benne, hogy elveti a tételeket és bezárja az ablakot?";
        // With the setting on, the first attempt is answered No and the form must stay visible.
        // The Yes prepared here is used up by the second attempt after the block, which is the
        // only one when the setting is off.
        if (setting == "1") {
            dialogs.expect(DialogKind::Confirmation, "MSG_KESZLETKONYVELES_ABLAK_BEZARAS")
                .saying(question)
                .answer(mrNo);
            closeBy();
            QVERIFY(form->isVisible());
            dialogs.expect(DialogKind::Confirmation, "MSG_KESZLETKONYVELES_ABLAK_BEZARAS")
                .saying(question)
                .answer(mrYes);
        }
        closeBy();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!form->isVisible());
        QCOMPARE(fx->column("SELECT count(*) FROM leltarosszesito_fejlec"), 0.0);
    }

    // The summary list opens a stored summary again and voids it only with the right, after the question.
    void summaryListVoidsWithTheRight() {
        // The stored summary has to exist before InitList(), because the list's title counts what
        // it finds: one item.
        const CountSheetHeader h = sheet({{korte, 1}});
        CountSheetClosing::Close(db(), h.sorszam, h.evszam, QDate(2026, 4, 2));
        TLeltarmodul_OsszesitoivForm form;
        QVERIFY(form.BuildFromSheets({{h.sorszam, h.evszam}}));
        form.RogzitExecute();
        TLeltarmodul_osszesitoivekListaForm list;
        list.InitList();
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Összesítő ívek - 1 tétel listázva"));
        ScriptedDialogs dialogs;
        // Takes away this one right and grants the others. The guard on the next line gives it
        // back even if a check fails in between, so the tests that follow do not run without it.
        Session().HasRight = [](const QString& right) { return right != "LELTAR_RONTAS"; };
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        dialogs.expect(DialogKind::Warning, QString());
        list.RontasExecute();
        Session().HasRight = [](const QString&) { return true; };
        // The refusal has to come with a warning and leave the stored flag at 0. Only then, with
        // the right restored, does the same call lead to the question.
        QCOMPARE(fx->column("SELECT rontott FROM leltarosszesito_fejlec"), 0.0);
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_AZ_IVET").answer(mrYes);
        list.RontasExecute();
        QCOMPARE(list.addFejlecek->fieldValue("rontottszoveg").toString(), QStringLiteral("Igen"));
        QCOMPARE(fx->events().last().id, 22103);
        // A further attempt must end at this warning without asking again.
        dialogs.expect(DialogKind::Warning, QString()).saying("A kijelölt összesítő ív már rontott!");
        list.RontasExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Each row breaks one condition only: the sheets of a summary must be closed, not voided, and
    // of the same cut-off day.
    void summaryRefusesSheetsItCannotSum_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("open") << "open"
                              << "A lista csak lezárt leltári íveket tartalmazhat!";
        QTest::newRow("voided") << "voided"
                                << "A lista nem tartalmazhat rontott leltári íveket!";
        QTest::newRow("two cut-off days")
            << "days"
            << "A lista nem tartalmazhat eltérő fordulónapra érvényes leltári íveket!";
    }
    void summaryRefusesSheetsItCannotSum() {
        QFETCH(QString, kind);
        QFETCH(QString, sentence);
        const CountSheetHeader first = sheet({});
        // The "days" row dates the second sheet 30 April 2026, the others 31 March like the first
        // sheet.
        const CountSheetHeader second =
            sheet({}, QDate(2026, kind == "days" ? 4 : 3, kind == "days" ? 30 : 31));
        CountSheetClosing::Close(db(), first.sorszam, first.evszam, QDate(2026, 4, 2));
        // In the "open" row the second sheet stays open. In the others it is closed, so that they
        // are not refused for being open.
        if (kind != "open")
            CountSheetClosing::Close(db(), second.sorszam, second.evszam, QDate(2026, 4, 2));
        // The flag is set straight in the table after closing, so the sheet is dated as closed and
        // voided at once, and the voided state is what is left to refuse.
        if (kind == "voided")
            db().exec("UPDATE leltariv_fejlec SET rontott = 1 WHERE sorszam = ?", {second.sorszam});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        TLeltarmodul_OsszesitoivForm form;
        QVERIFY(!form.BuildFromSheets({{first.sorszam, first.evszam}, {second.sorszam, second.evszam}}));
        QCOMPARE(fx->column("SELECT count(*) FROM leltarosszesito_fejlec"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The range runs over year and number together: 6/2007 and 1/2008 lie between 5/2007 and
    // 3/2008, though neither 6 nor 1 lies between the bare numbers. In the remark row the percent
    // sign must count as a character; as a wildcard, "50%" would also find "500 db".
    void listCriteriaNarrowAndDescribe_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("line");
        QTest::newRow("number range over years")
            << "range" << QStringList{"5/2007", "6/2007", "1/2008", "3/2008"}
            << "nyitósorszám: 5/2007 zárósorszám: 3/2008";
        QTest::newRow("remark with a percent sign") << "remark" << QStringList{"6/2007"} << "megjegyzés: 50%";
        QTest::newRow("open sheets") << "open"
                                     << QStringList{"5/2007", "6/2007", "1/2008", "3/2008", "4/2008"}
                                     << "nyitott ívek";
    }
    // The expected list is also the expected order, by year and then by number. Sorted as text,
    // 1/2008 would come before 5/2007.
    void listCriteriaNarrowAndDescribe() {
        QFETCH(QString, kind);
        QFETCH(QStringList, sheets);
        QFETCH(QString, line);
        const auto items = CountSheet::BookItems(db(), 1, {korte}, 0);
        for (const auto& [number, year, remark] : QList<std::tuple<int, int, QString>>{{4, 2007, "500 db"},
                                                                                       {5, 2007, ""},
                                                                                       {6, 2007, "50% kész"},
                                                                                       {1, 2008, ""},
                                                                                       {3, 2008, ""},
                                                                                       {4, 2008, ""}}) {
            // The cut-off day gives the sheet its year, and the number it gets on saving is then
            // replaced with the one wanted. The update names the year as well, because 4/2007 and
            // 4/2008 share a number.
            CountSheetHeader h;
            h.fordulonap = QDate(year, 6, 1);
            h.raktarkod = 1;
            h.raktarnev = "R1";
            h.megjegyzes = remark;
            const CountSheetHeader saved = CountSheet::Save(db(), h, items, 2, 2);
            db().exec("UPDATE leltariv_fejlec SET sorszam = ? WHERE sorszam = ? AND evszam = ?",
                      {number, saved.sorszam, year});
        }
        // Closes 4/2007 only, directly in the table and without posting anything. It is the one
        // sheet the "open" row must leave out.
        db().exec("UPDATE leltariv_fejlec SET lezarva = current_date WHERE sorszam = 4 AND evszam = 2007");
        TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok c;
        // Only the fields of the tested criterion are set; the rest keep their defaults and must
        // not narrow the list or add to its description.
        if (kind == "range") {
            c.SorszamNyito = 5;
            c.EvszamNyito = 2007;
            c.SorszamZaro = 3;
            c.EvszamZaro = 2008;
        } else if (kind == "remark") {
            c.Megjegyzes = "50%";
        } else {
            c.LezarvaState = 0;
        }
        const CountSheetListStatement st = CountSheetListQuery::Build(c, "calcsorszam", false);
        QCOMPARE(listedNumbers(st), sheets);
        QCOMPARE(st.criteriaLines.join(' '), line);
        // Marks that a criterion is in force, even where, as in the "open" row, only one of the
        // six sheets drops out.
        QVERIFY(st.filtered);
    }

private:
    // The sheets' or summaries' numbers ("<number>/<year>") the list statement selects, in its order.
    QStringList listedNumbers(const CountSheetListStatement& st) {
        // Runs the built statement with its own named parameters, so the test covers the SQL as
        // the database reads it and not just its text. It serves both builders, as each returns a
        // calcsorszam column.
        QSqlQuery q = db().execNamed(st.sql, st.params);
        QStringList listed;
        while (q.next())
            listed << q.value("calcsorszam").toString();
        return listed;
    }
    // Summaries 4/2007 … 4/2008 as stored, the remark and voided flag given.
    void storeSummaries() {
        // Written directly, without sheets or items, since only the headers are listed. Two of the
        // six, 4/2007 and 1/2008, are voided, which leaves four for the filter on summaries that
        // are not voided.
        for (const auto& [number, year, remark, voided] :
             QList<std::tuple<int, int, QString, int>>{{4, 2007, "500 db", 1},
                                                       {5, 2007, "", 0},
                                                       {6, 2007, "50% kész", 0},
                                                       {1, 2008, "", 1},
                                                       {3, 2008, "", 0},
                                                       {4, 2008, "", 0}})
            db().exec("INSERT INTO leltarosszesito_fejlec (sorszam, evszam, kelt, fordulonap, megjegyzes, "
                      "rontott, knetto) VALUES (?, ?, ?, ?, ?, ?, 2)",
                      {number, year, QDate(year, 6, 2), QDate(year, 6, 1), remark, voided});
    }

private slots:
    // The range row includes 1/2008, which is voided: a criterion left alone must not shut out
    // voided summaries.
    void summaryListCriteriaNarrowAndDescribe_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("summaries");
        QTest::addColumn<QString>("line");
        QTest::newRow("number range over years")
            << "range" << QStringList{"5/2007", "6/2007", "1/2008", "3/2008"}
            << "nyitósorszám: 5/2007 zárósorszám: 3/2008";
        QTest::newRow("remark with a percent sign") << "remark" << QStringList{"6/2007"} << "megjegyzés: 50%";
        QTest::newRow("voided") << "voided" << QStringList{"4/2007", "1/2008"} << "rontott ívek";
    }
    // Works like the test of the sheet list, with the numbers stored directly. RontottState 1
    // selects the voided summaries only.
    void summaryListCriteriaNarrowAndDescribe() {
        QFETCH(QString, kind);
        QFETCH(QStringList, summaries);
        QFETCH(QString, line);
        storeSummaries();
        TLeltarmodul_osszesitoivekListaSzuresFormSzuroAdatok c;
        if (kind == "range") {
            c.SorszamNyito = 5;
            c.EvszamNyito = 2007;
            c.SorszamZaro = 3;
            c.EvszamZaro = 2008;
        } else if (kind == "remark") {
            c.Megjegyzes = "50%";
        } else {
            c.RontottState = 1;
        }
        const CountSheetListStatement st = CountSheetListQuery::BuildSummaries(c, "calcsorszam", false);
        QCOMPARE(listedNumbers(st), summaries);
        QCOMPARE(st.criteriaLines.join(' '), line);
        QVERIFY(st.filtered);
    }

    // The summary list's "Szűrés" asks for the criteria (no warehouse, no closing) and lists the
    // summaries they select; "Teljes lista" lists every summary again.
    void summaryListFilters() {
        storeSummaries();
        TLeltarmodul_osszesitoivekListaForm list;
        list.InitList();
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Összesítő ívek - 6 tétel listázva"));
        QVERIFY(!list.actTeljeslista->isEnabled());
        ScriptedDialogs dialogs;
        // Starts as true, so the test also fails if the filter window never opens and the handler
        // does not run.
        bool warehouseShown = true;
        dialogs.onWindow("Leltarmodul_osszesitoivekListaSzuresForm", [&](QDialog& d) {
            auto& filter = static_cast<TLeltarmodul_osszesitoivekListaSzuresForm&>(d);
            // Visibility has to be read while the window is open, as a child of a hidden window
            // reports itself as not visible.
            warehouseShown = filter.cbRaktar->isVisible() || filter.chbLezarva->isVisible();
            // Unchecked asks for summaries that are not voided: 6 − 2 = 4. The result returned
            // below is the one the OK button has set.
            filter.chbRontott->setCheckState(Qt::Unchecked);
            filter.btnOK->click();
            return d.result();
        });
        list.actSzures->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!warehouseShown);
        QCOMPARE(list.windowTitle(), QStringLiteral("Összesítő ívek - 4 tétel listázva (Szűrt lista)"));
        // The list keeps the criteria as text and adds a mark to its title while filtered. "Teljes
        // lista" becomes available now and brings back the six rows and the plain title.
        QCOMPARE(list.CriteriaLines, QStringList{"nem-rontott ívek"});
        QVERIFY(list.actTeljeslista->isEnabled());
        list.actTeljeslista->trigger();
        QCOMPARE(list.windowTitle(), QStringLiteral("Összesítő ívek - 6 tétel listázva"));
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header; without it the class's meta-object code would be missing at link time.
CV_TEST_MAIN(TestCountSheetClosing)
#include "test_countsheetclosing.moc"
