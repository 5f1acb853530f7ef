// SPDX-License-Identifier: LicenseRef-Corvantis
// The inventory summary and its differences printed to PDF and read back with pdftotext, the column
// choosers of the inventory prints (what they offer, the defaults, the warning when the columns will
// not fit), and the four inventory prints written to a workbook and read back with liborcus.
#include "PdfTools.h"
#include "StockFixture.h"

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/CountSheetClosing.h"
#include "stock/inventory/CountSheetSummary.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_NyomtatasForm.h"
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"

#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>

#include <sstream>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

namespace {

// A workbook read back: its cells as liborcus dumps them, and the number code of one cell.
struct ReadBook {
    orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
    QString cells;
    explicit ReadBook(const QString& file) {
        orcus::spreadsheet::import_factory factory{doc};
        orcus::orcus_xlsx reader(&factory);
        reader.read_file(QFile::encodeName(file).toStdString());
        std::ostringstream dump;
        doc.get_sheet(0)->dump_check(dump, "S");
        cells = QString::fromStdString(dump.str());
    }
    QString numberCode(int row, int column) const {
        const auto& styles = doc.get_styles();
        const auto* format = styles.get_cell_format(doc.get_sheet(0)->get_cell_format(row, column));
        if (!format)
            return {};
        for (size_t i = 0; i < styles.get_number_format_count(); ++i)
            if (const auto* n = styles.get_number_format(i); n && n->identifier == format->number_format)
                return QString::fromUtf8(n->format_string.data(), qsizetype(n->format_string.size()));
        return {};
    }
};

} // namespace

class TestInventorySummaryPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    QTemporaryDir dir;
    int alma = 0, korte = 0;
    CountSheetHeader sheet;
    CountSheetSummaryHeader summary;

    DbConnection& db() { return fx->db(); }
    QString pdf(Report& report) {
        const QString file = dir.filePath(QStringLiteral("summary.pdf"));
        WriteReportPdf(GenerateReport(report), file);
        return test::Folded(test::PdfText(file));
    }
    // A closed sheet counted as given, summed into a stored summary.
    CountSheetSummaryHeader summaryOf(double almaCounted, double korteCounted,
                                      CountSheetHeader* counted = nullptr) {
        CountSheetHeader h;
        h.fordulonap = QDate(2026, 3, 31);
        h.kelt = QDate(2026, 3, 30);
        h.raktarkod = 1;
        h.raktarnev = "Főraktár";
        h.megjegyzes = "Éves leltár";
        QList<CountSheetItem> items = CountSheet::BookItems(db(), 1, {alma, korte}, 0);
        items[0].mennyisegTalalt = almaCounted;
        items[1].mennyisegTalalt = korteCounted;
        const CountSheetHeader saved = CountSheet::Save(db(), h, items, 2, 3);
        CountSheetClosing::Close(db(), saved.sorszam, saved.evszam, QDate(2026, 4, 2));
        if (counted)
            *counted = CountSheet::LoadHeader(db(), saved.sorszam, saved.evszam);
        CountSheetSummaryHeader header;
        QList<CountSheetSummaryItem> lines;
        CountSheetSummary::Build(db(), {{saved.sorszam, saved.evszam}}, header, lines, "Összesítve:");
        header.kelt = QDate(2026, 4, 3);
        return CountSheetSummary::Save(db(), header, lines, {{saved.sorszam, saved.evszam}}, 2, 3, 2);
    }
    void clearChoices() {
        for (const char* key :
             {"Leltárív", "LeltárKülönbség", "Leltárösszesítőív", "LeltárÖsszesítettKülönbség"})
            Registry::removeKey(
                Hive::CurrentUser,
                RegistrySettingsPath(QStringLiteral("Beállítások\\Nyomtatás\\") + QString::fromUtf8(key)));
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        Session().BaseCurrencyName = "Ft";
        fx->reset();
        for (const char* table : {"leltariv_osszesito", "leltarosszesito_tetel", "leltarosszesito_fejlec",
                                  "bizonylat_kapcsolat", "leltariv_tetel", "leltariv_fejlec"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        fx->shop().setting("Keszletertek szamitasa", "Elszámoló ár");
        // The sheets are of warehouse 1, which the prints name as the warehouse table does.
        db().exec("UPDATE raktar SET megnevezes = 'Főraktár' WHERE kod = 1");
        alma = fx->product("ALMA", "Alma", {{"netto1", 100.0}});
        korte = fx->product("KORTE", "Körte", {{"netto1", 50.0}});
        db().exec("UPDATE aru2 SET elszamoloar = 8");
        fx->post(StockKind::Receipt, 0, 1,
                 {StockFixture::line(alma, 3, 10), StockFixture::line(korte, 4, 10)});
        // Alma counted 5 of 3 (a surplus), körte 1 of 4 (a shortage).
        summary = summaryOf(5, 1, &sheet);
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        clearChoices();
        fx->shop().setting("Gyari szam kezelese", "0");
    }

    void summaryPrintsItsLines() {
        CountSheetPrintOptions o;
        o.columns = {"ARUKOD",          "MEGNEVEZES",      "EGYSEGAR",
                     "MENNYISEGRAKTAR", "MENNYISEGTALALT", "KESZLETERTEK"};
        TLeltarmodul_OINyomtatasForm print;
        const QString text = pdf(print.BuildSummary(
            CountSheetSummary::LoadHeader(db(), summary.sorszam, summary.evszam),
            TLeltarmodul_OINyomtatasForm::StoredRows(db(), summary.sorszam, summary.evszam), o));
        for (const QString& part :
             {QStringLiteral("LELTÁRI ÖSSZESÍTŐ ÍV"), QStringLiteral("Ív sorszáma: 1/2026"),
              QStringLiteral("Forduló nap: 2026.03.31."), QStringLiteral("Kelt: 2026.04.03."),
              QStringLiteral("Rögzített menny."),
              QStringLiteral("ALMA Alma 100,00 Ft 3,000 db 5,000 db 24,00 Ft"),
              QStringLiteral("KORTE Körte 50,00 Ft 4,000 db 1,000 db 32,00 Ft"),
              QStringLiteral("Összesítve: 1/2026"), QStringLiteral("1. oldal")})
            QVERIFY2(text.contains(part), qPrintable(part + " in " + text));
        QVERIFY(!text.contains("RONTOTT"));
    }

    void differencesPrintTheKindAsked_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("both") << int(TLeltarmodul_OINyomtatasForm::Differences::Both)
                              << QStringList{"ALMA Alma 3,000 db 2,000 db", "KORTE Körte 4,000 db -3,000 db"}
                              << QStringList{};
        QTest::newRow("shortages") << int(TLeltarmodul_OINyomtatasForm::Differences::Shortages)
                                   << QStringList{"KORTE Körte 4,000 db -3,000 db"} << QStringList{"Alma"};
        QTest::newRow("surpluses") << int(TLeltarmodul_OINyomtatasForm::Differences::Surpluses)
                                   << QStringList{"ALMA Alma 3,000 db 2,000 db"} << QStringList{"Körte"};
    }
    // A voided summary's differences, by the kind chosen, in the default columns.
    void differencesPrintTheKindAsked() {
        QFETCH(int, kind);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, left);
        CountSheetSummaryHeader voided = CountSheetSummary::LoadHeader(db(), summary.sorszam, summary.evszam);
        voided.rontott = true;
        TLeltarmodul_OINyomtatasForm print;
        const QString text = pdf(print.BuildDifferences(
            voided,
            TLeltarmodul_OINyomtatasForm::DifferenceRows(
                TLeltarmodul_OINyomtatasForm::StoredRows(db(), summary.sorszam, summary.evszam),
                TLeltarmodul_OINyomtatasForm::Differences(kind)),
            {}));
        QVERIFY2(text.contains("LELTÁR ÖSSZESÍTETT KÜLÖNBSÉGEK - RONTOTT"), qPrintable(text));
        QVERIFY(text.contains("Raktári menny."));
        for (const QString& part : printed)
            QVERIFY2(text.contains(part), qPrintable(part + " in " + text));
        for (const QString& part : left)
            QVERIFY2(!text.contains(part), qPrintable(part + " in " + text));
    }

    void summaryWithoutDifferencesSaysNoItems() {
        const CountSheetSummaryHeader even = summaryOf(fx->stockOf(1, alma), fx->stockOf(1, korte));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString()).saying("Nincs tétel.");
        fx->clearEvents();
        QVERIFY(!TLeltarmodul_OINyomtatasForm().PreviewDifferences(
            even.sorszam, even.evszam, TLeltarmodul_OINyomtatasForm::Differences::Both, {}));
        QVERIFY(fx->events().isEmpty());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The summary chooser offers its own columns (the serial number only while serial numbers are
    // kept); with every column unticked the print shows the default set.
    void summaryChooserOffersItsColumns() {
        fx->shop().setting("Gyari szam kezelese", "1");
        TLeltarmodul_oiLeltarivOszlopValasztForm chooser;
        chooser.Prepare();
        QStringList captions, ticked;
        for (int i = 0; i < chooser.lbOszlopok->count(); ++i) {
            captions << chooser.lbOszlopok->item(i)->text();
            if (chooser.lbOszlopok->item(i)->checkState() == Qt::Checked)
                ticked << chooser.lbOszlopok->item(i)->text();
        }
        QCOMPARE(captions,
                 (QStringList{"Termékkód", "Cikkszám", "Gyáriszám", "Megnevezés", "Egységár",
                              "Rögzített menny.", "Felleltározott menny.", "Készletérték", "Megjegyzés"}));
        QCOMPARE(ticked, (QStringList{"Termékkód", "Cikkszám", "Gyáriszám", "Megnevezés", "Rögzített menny.",
                                      "Felleltározott menny.", "Készletérték"}));
        for (int i = 0; i < chooser.lbOszlopok->count(); ++i)
            chooser.lbOszlopok->item(i)->setCheckState(Qt::Unchecked);
        ScriptedDialogs dialogs;
        chooser.OKExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        fx->shop().setting("Gyari szam kezelese", "0");
        TLeltarmodul_oiLeltarivOszlopValasztForm again;
        again.Prepare();
        QCOMPARE(again.lbOszlopok->count(), 8);
        const QString text = pdf(TLeltarmodul_OINyomtatasForm().BuildSummary(
            summary, TLeltarmodul_OINyomtatasForm::StoredRows(db(), summary.sorszam, summary.evszam),
            TLeltarmodul_LeltarivOszlopValasztForm::StoredOptions(InventoryPrintKind::Summary)));
        QVERIFY2(text.contains("ALMA Alma 5,000 db 24,00 Ft"), qPrintable(text));
        QVERIFY(!text.contains("100,00 Ft"));
    }

    void choosersWarnWhenColumnsDoNotFit_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("warned");
        QTest::newRow("count differences, portrait")
            << int(InventoryPrintKind::CountDifferences) << false << true;
        QTest::newRow("summary, portrait") << int(InventoryPrintKind::Summary) << false << true;
        QTest::newRow("summary differences, portrait")
            << int(InventoryPrintKind::SummaryDifferences) << false << true;
        QTest::newRow("summary, landscape") << int(InventoryPrintKind::Summary) << true << false;
    }
    // Every column ticked: on portrait A4 they run past the right edge, which OK says before the print.
    void choosersWarnWhenColumnsDoNotFit() {
        QFETCH(int, kind);
        QFETCH(bool, landscape);
        QFETCH(bool, warned);
        fx->shop().setting("Gyari szam kezelese", "1");
        TLeltarmodul_LeltarivOszlopValasztForm chooser(nullptr, InventoryPrintKind(kind));
        chooser.Prepare();
        for (int i = 0; i < chooser.lbOszlopok->count(); ++i)
            chooser.lbOszlopok->item(i)->setCheckState(Qt::Checked);
        (landscape ? chooser.rbFekvo : chooser.rbAllo)->setChecked(true);
        ScriptedDialogs dialogs;
        if (warned)
            dialogs.expect(DialogKind::Warning, QString()).saying("A megjelölt oszlopok nem fognak kiférni.");
        chooser.OKExecute();
        QCOMPARE(chooser.result(), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The count sheet's own chooser does not warn: its name column gives way.
    void countSheetChooserDoesNotWarn() {
        TLeltarmodul_LeltarivOszlopValasztForm chooser;
        chooser.Prepare();
        for (int i = 0; i < chooser.lbOszlopok->count(); ++i)
            chooser.lbOszlopok->item(i)->setCheckState(Qt::Checked);
        ScriptedDialogs dialogs;
        chooser.OKExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void reportsGoIntoTheWorkbook_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("numberRow");
        QTest::addColumn<int>("numberColumn");
        QTest::addColumn<QString>("code");
        QTest::newRow("count sheet") << int(InventoryPrintKind::CountSheet)
                                     << QStringList{"S/0/0:string:\"LELTÁRI KITÖLTŐ ÍV\"",
                                                    "S/0/0:merge-width:7",
                                                    "S/1/0:string:\"Ív sorszáma:\"",
                                                    "S/1/2:string:\"1/2026\"",
                                                    "S/1/4:string:\"Raktár:\"",
                                                    "S/1/5:string:\"Főraktár\"",
                                                    "S/2/0:string:\"Forduló nap:\"",
                                                    "S/2/2:string:\"2026.03.31.\"",
                                                    "S/4/0:string:\"Lezárva:\"",
                                                    "S/4/2:string:\"2026.04.02.\"",
                                                    "S/6/0:string:\"Termékkód\"",
                                                    "S/6/4:string:\"Raktári menny.\"",
                                                    "S/7/0:string:\"ALMA\"",
                                                    "S/7/3:numeric:100",
                                                    "S/7/5:numeric:5",
                                                    "S/8/2:string:\"Körte\"",
                                                    "S/10/0:string:\"Éves leltár\"",
                                                    "S/12/0:string:\"Rögzítette\""}
                                     << 7 << 4 << "#,##0.000\" db\"";
        QTest::newRow("count differences") << int(InventoryPrintKind::CountDifferences)
                                           << QStringList{"S/0/0:string:\"LELTÁR KÜLÖNBSÉGEK\"",
                                                          "S/0/0:merge-width:8",
                                                          "S/1/7:string:\"Raktár:\"",
                                                          "S/1/8:string:\"Főraktár\"",
                                                          "S/6/6:string:\"Különbség\"",
                                                          "S/7/6:numeric:2",
                                                          "S/8/6:numeric:-3",
                                                          "S/10/0:string:\"Éves leltár\""}
                                           << 7 << 3 << "#,##0.00\" Ft\"";
        QTest::newRow("summary") << int(InventoryPrintKind::Summary)
                                 << QStringList{"S/0/0:string:\"LELTÁRI ÖSSZESÍTŐ ÍV\"",
                                                "S/0/0:merge-width:8",
                                                "S/1/2:string:\"1/2026\"",
                                                "S/1/4:string:\"Forduló nap:\"",
                                                "S/1/6:string:\"2026.03.31.\"",
                                                "S/2/0:string:\"Kelt:\"",
                                                "S/2/2:string:\"2026.04.03.\"",
                                                "S/4/4:string:\"Rögzített menny.\"",
                                                "S/4/6:string:\"Készletérték\"",
                                                "S/5/0:string:\"ALMA\"",
                                                "S/5/6:numeric:24",
                                                "S/6/6:numeric:32",
                                                "S/8/0:string:\"Összesítve: 1/2026\""}
                                 << 5 << 6 << "#,##0.00\" Ft\"";
        QTest::newRow("summary differences") << int(InventoryPrintKind::SummaryDifferences)
                                             << QStringList{"S/0/0:string:\"LELTÁR ÖSSZESÍTETT KÜLÖNBSÉGEK\"",
                                                            "S/0/0:merge-width:10",
                                                            "S/1/7:string:\"Forduló nap:\"",
                                                            "S/1/9:string:\"2026.03.31.\"",
                                                            "S/4/6:string:\"Különbség\"",
                                                            "S/4/7:string:\"Különb. (Nettó)\"",
                                                            "S/4/8:string:\"Kül. (Készletért.)\"",
                                                            "S/5/6:numeric:2",
                                                            "S/5/7:numeric:200",
                                                            "S/5/8:numeric:16",
                                                            "S/6/8:numeric:-24"}
                                             << 6 << 5 << "#,##0.000\" db\"";
    }
    // Each of the four prints as its workbook: the title over the exported columns, the header data,
    // the captions, numbers with the row's decimals and unit or currency, the remark under the table.
    void reportsGoIntoTheWorkbook() {
        QFETCH(int, kind);
        QFETCH(QStringList, cells);
        QFETCH(int, numberRow);
        QFETCH(int, numberColumn);
        QFETCH(QString, code);
        const QString file = dir.filePath(QStringLiteral("leltar%1.xlsx").arg(kind));
        CountSheetPrintOptions o;
        o.columns = {"ARUKOD",          "CIKKSZAM",        "MEGNEVEZES",     "EGYSEGAR",
                     "MENNYISEGRAKTAR", "MENNYISEGTALALT", "KESZLETERTEK",   "MENNYISEGKULONBSEG",
                     "KULNETTOERTEK",   "KULKESZLETERTEK", "NETTOKULONBSEG", "MEGJEGYZES"};
        switch (InventoryPrintKind(kind)) {
        case InventoryPrintKind::CountSheet:
        case InventoryPrintKind::CountDifferences: {
            TLeltarmodul_NyomtatasForm print;
            const auto rows = TLeltarmodul_NyomtatasForm::StoredRows(db(), sheet.sorszam, sheet.evszam);
            if (kind == int(InventoryPrintKind::CountSheet))
                print.BuildSheet(sheet, rows, o);
            else
                print.BuildDifferences(sheet, rows, o);
            print.ExportWorkbook(file);
            break;
        }
        case InventoryPrintKind::Summary:
        case InventoryPrintKind::SummaryDifferences: {
            TLeltarmodul_OINyomtatasForm print;
            const auto header = CountSheetSummary::LoadHeader(db(), summary.sorszam, summary.evszam);
            const auto rows = TLeltarmodul_OINyomtatasForm::StoredRows(db(), summary.sorszam, summary.evszam);
            if (kind == int(InventoryPrintKind::Summary))
                print.BuildSummary(header, rows, o);
            else
                print.BuildDifferences(header, rows, o);
            print.ExportWorkbook(file);
            break;
        }
        }
        const ReadBook book(file);
        for (const QString& expected : cells)
            QVERIFY2(book.cells.contains(expected), qPrintable(expected + "\n" + book.cells));
        QCOMPARE(book.numberCode(numberRow, numberColumn), code);
    }

    // For counting by hand the counted quantities stay empty but keep their format with the unit.
    void manualCountLeavesCountedCellsEmpty() {
        CountSheetPrintOptions o;
        o.manualCount = true;
        o.columns = {"ARUKOD", "MEGNEVEZES", "MENNYISEGRAKTAR", "MENNYISEGTALALT"};
        TLeltarmodul_NyomtatasForm print;
        print.BuildSheet(sheet, TLeltarmodul_NyomtatasForm::StoredRows(db(), sheet.sorszam, sheet.evszam), o);
        const QString file = dir.filePath(QStringLiteral("kezi.xlsx"));
        print.ExportWorkbook(file);
        const ReadBook book(file);
        QVERIFY2(book.cells.contains("S/7/2:numeric:3"), qPrintable(book.cells));
        QVERIFY2(!book.cells.contains("S/7/3:"), qPrintable(book.cells));
        QCOMPARE(book.numberCode(7, 3), QStringLiteral("#,##0.000\" db\""));
    }

    // From the summary list the preview prints and offers the workbook (event 22106); a folder that
    // cannot be written says so and leaves no file.
    void listPreviewExportsTheSummary() {
        ScriptedDialogs dialogs;
        QString proposed;
        bool written = false, refused = true, printing = false;
        const QString file = dir.filePath(QStringLiteral("elokep.xlsx"));
        const QString missing = dir.filePath(QStringLiteral("nincs/elokep.xlsx"));
        dialogs.onWindow("SPreviewForm1", [&](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            proposed = preview.Document().spreadsheetName;
            printing = preview.Document().printEnabled;
            written = preview.Document().spreadsheetExport(file);
            refused = preview.Document().spreadsheetExport(missing);
            return mrCancel;
        });
        dialogs.expect(DialogKind::Error, QString());
        fx->clearEvents();
        TLeltarmodul_OINyomtatasForm().PreviewSummary(summary.sorszam, summary.evszam, {});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(proposed, QStringLiteral("Összesítő ív 1/2026"));
        QVERIFY(printing && written && !refused);
        QVERIFY(QFile::exists(file));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(fx->events().last().id, 22106);
    }
};

CV_TEST_MAIN(TestInventorySummaryPrint)
#include "test_inventorysummaryprint.moc"
