// SPDX-License-Identifier: LicenseRef-Corvantis
// The count sheet and its differences printed to PDF and read back with pdftotext: the title by the
// sheet's state, its data, the items with their own decimals, the manual-count dots and the
// difference values; a difference print without differences says so.
#include "PdfTools.h"
#include "StockFixture.h"

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"

#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include "common/Language.h"
#include "common/SessionState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

// Stores one counted sheet in initTestCase() and lets the tests print it in different ways,
// turning each report into a PDF and searching its text. There is no init() between tests, so they
// share that sheet and must leave it unchanged; a test needing another state alters a copy of the
// header.
class TestCountSheetPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Holds the printed file and is removed together with the test object.
    QTemporaryDir dir;
    int alma = 0, korte = 0;
    // The header as returned by Save(), with the number and year the tests use to read the rows
    // back.
    CountSheetHeader stored;

    DbConnection& db() { return fx->db(); }
    // Uses one file name for all prints, so a new print overwrites the previous one and its
    // content has to be read before the next call.
    QString pdfFile(Report& report) {
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        WriteReportPdf(GenerateReport(report), file);
        return file;
    }
    // Takes a non-const reference, so BuildSheet() and BuildDifferences() have to hand out a
    // report that lives on elsewhere. Where the form is a temporary, it survives until the end of
    // the full expression, which is long enough for the file to be written and read.
    QString pdf(Report& report) { return test::Folded(test::PdfText(pdfFile(report))); }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        Session().BaseCurrencyName = "Ft";
        fx->reset();
        db().exec("DELETE FROM leltariv_tetel");
        db().exec("DELETE FROM leltariv_fejlec");
        alma = fx->product("ALMA", "Alma", {{"netto1", 100.0}});
        korte = fx->product("KORTE", "Körte", {{"netto1", 50.0}});
        // Gives the warehouse a different name in each of two languages, so a print shows which
        // one was used.
        db().exec("UPDATE raktar SET megnevezes = 'Főraktár', megnevezes2 = 'Main store' WHERE kod = 1");
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 3, 10), StockFixture::line(korte, 4, 10)});
        CountSheetHeader h;
        h.fordulonap = QDate(2026, 3, 31);
        h.kelt = QDate(2026, 3, 30);
        h.raktarkod = 1;
        h.raktarnev = "Főraktár";
        h.megjegyzes = "Éves leltár";
        QList<CountSheetItem> items = CountSheet::BookItems(db(), 1, {alma, korte}, 0);
        // The apple is found as 5 against a book quantity of 3, a surplus of 2, and the pear as 4
        // against 4. The sheet thus has one surplus, no shortage and one item without difference,
        // which the difference tests rely on.
        items[0].mennyisegTalalt = 5;
        items[1].mennyisegTalalt = 4;
        // The last two arguments are the sheet's own decimals and return in the prints: two in the
        // price 100,00 and three in the quantity 3,000.
        stored = CountSheet::Save(db(), h, items, 2, 3);
    }
    void cleanupTestCase() { fx.reset(); }

    void sheetPrintsItsItems() {
        TLeltarmodul_NyomtatasForm print;
        CountSheetPrintOptions o;
        o.columns = {"ARUKOD", "MEGNEVEZES", "EGYSEGAR", "MENNYISEGRAKTAR", "MENNYISEGTALALT"};
        const QString text = pdf(print.BuildSheet(
            stored, TLeltarmodul_NyomtatasForm::StoredRows(db(), stored.sorszam, stored.evszam), o));
        for (const QString& part :
             {QStringLiteral("LELTÁRI KITÖLTŐ ÍV"), QStringLiteral("Ív sorszáma: 1/2026"),
              QStringLiteral("Forduló nap: 2026.03.31."), QStringLiteral("Raktár: Főraktár"),
              QStringLiteral("ALMA Alma 100,00 Ft 3,000 db 5,000 db"),
              QStringLiteral("KORTE Körte 50,00 Ft 4,000 db 4,000 db"), QStringLiteral("Éves leltár"),
              QStringLiteral("Rögzítette"), QStringLiteral("1. oldal")})
            QVERIFY2(text.contains(part), qPrintable(part + " in " + text));
        // The title carries this word only for a voided sheet, as the manual-count test shows.
        QVERIFY(!text.contains("RONTOTT"));
    }

    // The warehouse is printed by its name in the language of the print, as the window names it.
    void theWarehouseIsNamedInThePrintsLanguage() {
        TLeltarmodul_NyomtatasForm print;
        CountSheetPrintOptions o;
        o.columns = {"ARUKOD", "MEGNEVEZES"};
        SetCurrentLanguage(QStringLiteral("LAN2"));
        const QString text = pdf(print.BuildSheet(
            stored, TLeltarmodul_NyomtatasForm::StoredRows(db(), stored.sorszam, stored.evszam), o));
        // The language is global. It is set back before the checks, because a failed check returns
        // at once and would leave the later tests printing in the second language.
        SetCurrentLanguage(QStringLiteral("LAN1"));
        QVERIFY2(text.contains(QStringLiteral(": Main store")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Főraktár")), qPrintable(text));
    }

    // For counting by hand the found quantities are left as dots.
    // Titles wider than their columns ("Raktári menny.", "Felleltározott menny.") go on two lines:
    // no word of the page runs into another.
    void headingsStandApart() {
        CountSheetPrintOptions o;
        o.columns = {"ARUKOD", "CIKKSZAM", "MEGNEVEZES", "EGYSEGAR", "MENNYISEGRAKTAR", "MENNYISEGTALALT"};
        const QList<test::PdfWord> words =
            test::PdfFirstPageWords(pdfFile(TLeltarmodul_NyomtatasForm().BuildSheet(
                stored, TLeltarmodul_NyomtatasForm::StoredRows(db(), stored.sorszam, stored.evszam), o)));
        // Guards the loops below, which would pass without comparing anything if no words were
        // read.
        QVERIFY(words.size() > 20);
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const test::PdfWord &a = words[i], &b = words[j];
                // Two words collide when their boxes overlap both sideways and in height by more
                // than half a unit. With a spanning 10 to 50, a neighbour starting at 49.6 is
                // still accepted, since 49.6 is not below 49.5; one starting at 49 counts as an
                // overlap.
                const bool across = a.left < b.right - 0.5 && b.left < a.right - 0.5;
                const bool down = a.top < b.top + b.height - 0.5 && b.top < a.top + a.height - 0.5;
                QVERIFY2(!(across && down), qPrintable(a.text + QStringLiteral(" runs into ") + b.text));
            }
    }

    void manualCountLeavesDots() {
        TLeltarmodul_NyomtatasForm print;
        CountSheetPrintOptions o;
        o.manualCount = true;
        o.dotLine = false;
        // Only the copy is marked as voided. The rows still come from the stored sheet, so the
        // title depends on the header that is passed in.
        CountSheetHeader voided = stored;
        voided.rontott = true;
        const QString text = pdf(print.BuildSheet(
            voided, TLeltarmodul_NyomtatasForm::StoredRows(db(), stored.sorszam, stored.evszam), o));
        QVERIFY(text.contains("LELTÁRI KITÖLTŐ ÍV - RONTOTT"));
        QVERIFY2(text.contains("Alma 3,000 db ....................."), qPrintable(text));
        // 5 is the apple's found quantity and occurs nowhere else, so its absence shows that the
        // dots replaced it. The pear's 4 would prove nothing, being its book quantity too.
        QVERIFY(!text.contains("5,000 db"));
    }

    void differencesPrintOnlyTheDifferences() {
        TLeltarmodul_NyomtatasForm print;
        CountSheetPrintOptions o;
        o.columns = {"ARUKOD", "MEGNEVEZES", "MENNYISEGRAKTAR", "MENNYISEGKULONBSEG", "NETTOKULONBSEG"};
        // Both keeps shortages and surpluses and drops items whose found and book quantities
        // agree, which is why the pear is absent from the print.
        const auto rows = TLeltarmodul_NyomtatasForm::DifferenceRows(
            TLeltarmodul_NyomtatasForm::StoredRows(db(), stored.sorszam, stored.evszam),
            TLeltarmodul_NyomtatasForm::Differences::Both);
        const QString text = pdf(print.BuildDifferences(stored, rows, o));
        QVERIFY(text.contains("LELTÁR KÜLÖNBSÉGEK"));
        // The quantity difference is 5 - 3 = 2, while its value is printed with the opposite sign:
        // a surplus of 2 at 100,00 gives -200,00.
        QVERIFY2(text.contains("ALMA Alma 3,000 db 2,000 db -200,00 Ft"), qPrintable(text));
        QVERIFY(!text.contains("Körte"));
    }

    // The columns chosen are kept for the next print; a closed sheet is not counted by hand.
    void chosenColumnsAreKept() {
        TLeltarmodul_LeltarivOszlopValasztForm chooser;
        chooser.Prepare();
        QStringList captions;
        for (int i = 0; i < chooser.lbOszlopok->count(); ++i)
            captions << chooser.lbOszlopok->item(i)->text();
        QCOMPARE(captions, (QStringList{"Termékkód", "Cikkszám", "Megnevezés", "Egységár", "Raktári menny.",
                                        "Felleltározott menny.", "Megjegyzés"}));
        QVERIFY(chooser.cbKeziLeltar->isChecked());
        // The positions follow the captions compared above: 1 is the article number, 3 the unit
        // price and 5 the found quantity.
        chooser.lbOszlopok->item(1)->setCheckState(Qt::Unchecked);
        chooser.lbOszlopok->item(3)->setCheckState(Qt::Checked);
        chooser.lbOszlopok->item(5)->setCheckState(Qt::Unchecked);
        // Without the found-quantity column there is no place for the dots, so the manual count
        // can no longer be chosen.
        QVERIFY(!chooser.cbKeziLeltar->isEnabled());
        chooser.OKExecute();
        // The remark column is missing although the test never touched it, so it starts unticked.
        // The columns keep the order of the list.
        QCOMPARE(TLeltarmodul_LeltarivOszlopValasztForm::StoredOptions(false).columns,
                 (QStringList{"ARUKOD", "MEGNEVEZES", "EGYSEGAR", "MENNYISEGRAKTAR"}));
        TLeltarmodul_LeltarivOszlopValasztForm closed;
        closed.SheetClosed = true;
        closed.lbOszlopok->clear();
        closed.Prepare();
        QVERIFY(!closed.cbKeziLeltar->isEnabled());
        // Prints with the options read back from the store, so the choice is followed from the
        // window to the paper.
        const QString text = pdf(TLeltarmodul_NyomtatasForm().BuildSheet(
            stored, TLeltarmodul_NyomtatasForm::StoredRows(db(), stored.sorszam, stored.evszam),
            TLeltarmodul_LeltarivOszlopValasztForm::StoredOptions(false)));
        QVERIFY2(text.contains("ALMA Alma 100,00 Ft 3,000 db"), qPrintable(text));
    }

    // One of shortage and surplus stays ticked.
    void differenceChooserKeepsOneKind() {
        TLeltarmodul_LeltarKulonbsegOszlopValasztForm chooser;
        chooser.Prepare();
        // Both kinds start ticked, so this click removes the shortages and leaves only surpluses.
        // The next click would remove the last one, and the box has to stay ticked instead.
        chooser.cbHiany->click();
        QCOMPARE(chooser.Kind(), TLeltarmodul_NyomtatasForm::Differences::Surpluses);
        chooser.cbTobblet->click();
        QVERIFY(chooser.cbTobblet->isChecked());
    }

    void noDifferencesSayNoItems() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying("Nincs tétel.");
        TLeltarmodul_NyomtatasForm print;
        // The stored sheet has a surplus but no shortage, so the filtered list is empty. The
        // preview must warn and return false rather than open an empty report.
        QVERIFY(!print.PreviewDifferences(stored.sorszam, stored.evszam,
                                          TLeltarmodul_NyomtatasForm::Differences::Shortages, {}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// As the test class is declared in this .cpp, its moc output has to be included after it.
CV_TEST_MAIN(TestCountSheetPrint)
#include "test_countsheetprint.moc"
