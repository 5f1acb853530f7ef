// SPDX-License-Identifier: LicenseRef-Corvantis
// The list printer: layout files (open, load, save with rename, delete, names), the report's columns,
// a filtered list printed to PDF and read back with pdftotext, the xlsx export read back with liborcus
// and the text export's bytes.
#include "PdfTools.h"
#include "common/DataSet.h"
#include "common/Field.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "common/MessageLoader.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "common/Translation.h"
#include "platform/Cp1250.h"
#include "platform/Errors.h"
#include "platform/PrinterCatalog.h"
#include "platform/XlsxWorkbook.h"
#include "printing/PdfExport.h"
#include "printing/list/ListExports.h"
#include "printing/list/ListLayouts.h"
#include "printing/list/ListReport.h"
#include "printing/list/TUgyfelListaNyomtForm.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"
#include "support/LanguageSource.h"
#include "support/PdfSaveScript.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedLayouts.h"
#include "support/TestMain.h"
#include "support/WorkbookFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/shared_strings.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <sstream>

using namespace cv;

namespace {

// Runs the list printing code from a layout file to the finished output and reads that output back
// with independent tools. A test writes an INI layout, fills an in-memory data set, and then
// either builds the report or export input itself or hands a ListPrintRequest to the print window,
// which takes its columns from the layout. The results are compared as text, as words with
// positions, as cells or as raw bytes. The tests share one temporary folder, one shop fixture and
// the global session, locale and printer list, so the order of the slots matters and the language
// test has to stay last.
const char* const kLayout =
    "[Táblák]\r\n"
    "Vevok=\r\n"
    "[Sémák]\r\n"
    "Rövid=\r\n"
    "Alap=\r\n"
    "[Adatok]\r\n"
    "Nev=Vevok.NEV\r\nVaros=Vevok.VAROS\r\nEgyenleg=Vevok.EGYENLEG\r\nKod=Vevok.KOD\r\n"
    "[Megnevezés]\r\n"
    "Nev=Név\r\nVaros=Város\r\nEgyenleg=Egyenleg\r\nKod=Kód\r\n"
    "[Cm]\r\n"
    "Nev=3\r\nVaros=2.5\r\nEgyenleg=4\r\nKod=1.5\r\n"
    "[Igazítás]\r\n"
    "Nev=bal\r\nVaros=bal\r\nEgyenleg=jobb\r\nKod=jobb\r\n"
    "[Összesen]\r\n"
    "Nev=\r\nVaros=\r\nEgyenleg=I\r\nKod=\r\n"
    "[Alap]\r\n"
    "ColLines=1\r\nDocumentName=Vevők\r\nMarginLeft=10\r\nMarginRight=10\r\n"
    "[Alap Adatok]\r\n"
    "Adat1=Vevok.NEV\r\nAdat2=Vevok.VAROS\r\nAdat3=Vevok.EGYENLEG\r\n"
    "[Alap Megnevezés]\r\n"
    "Megnevezés1=Név\r\nMegnevezés2=Város\r\nMegnevezés3=Egyenleg\r\n"
    "[Alap Cm]\r\n"
    "Poz1=3\r\nPoz2=2.5\r\nPoz3=4\r\n"
    "[Alap Igazítás]\r\n"
    "Ig1=bal\r\nIg2=közép\r\nIg3=jobb\r\n"
    "[Alap Összesen]\r\n"
    "Összesen1=\r\nÖsszesen2=\r\nÖsszesen3=I\r\n";

// The customers of the list: a name, a city, a balance in forints and a code.
struct Customers : QObject {
    // Child of this object, so it is deleted with it. Its name must match the "Vevok." prefix in
    // kLayout and the dataSetName given in the print requests, since the columns refer to the data
    // set by that name.
    MemDataSet* set = new MemDataSet(QStringLiteral("Vevok"), this);
    Customers() {
        set->addField(QStringLiteral("NEV"), FieldType::String, 40);
        set->addField(QStringLiteral("VAROS"), FieldType::String, 40);
        set->addField(QStringLiteral("EGYENLEG"), FieldType::Float).displayFormat =
            QStringLiteral("###,###0.00");
        set->addField(QStringLiteral("KOD"), FieldType::Integer);
        set->open();
    }
    // Goes through the append, set and post cycle of a data set; the row is complete only after
    // post. The code is stored too, although the layout "Alap" does not show it.
    void add(const QString& name, const QString& city, double balance, int code) {
        set->append();
        set->fieldByName(QStringLiteral("NEV")).setValue(name);
        set->fieldByName(QStringLiteral("VAROS")).setValue(city);
        set->fieldByName(QStringLiteral("EGYENLEG")).setValue(balance);
        set->fieldByName(QStringLiteral("KOD")).setValue(code);
        set->post();
    }
};

// Reduces columns to their captions in list order, so that one comparison checks both the choice
// and the order.
QStringList captions(const QList<ListColumn>& columns) {
    QStringList out;
    for (const ListColumn& c : columns)
        out << c.caption;
    return out;
}

} // namespace

// Qt Test runs the slots in the order they are declared and keeps this object for the whole run,
// so the folder and the fixture are common to them. Tests that save or delete layouts change
// ugyfellista.ini in that folder; the others are unaffected because each writes its layout afresh
// through writeLayout.
class TestListPrinter : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<test::ShopFixture> fx; // the company whose settings the report reads

    // Truncates and rewrites the file, so a repeated name starts from the given text again. The
    // QFile closes when the function returns, which flushes the bytes before the caller opens the
    // path. The name counts as much as the text: several lists choose their cell rules by the name
    // of the layout file.
    QString writeLayout(const QByteArray& text = kLayout,
                        const QString& name = QStringLiteral("ugyfellista.ini")) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }
    // Opens without text mode, so the "\r\n" line ends reach the caller unchanged;
    // savingARenamedLayoutMovesItsSections looks for them.
    static QString fileText(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // Prints the window's list to the PDF file, answering the save dialog and the two questions.
    static void printToPdf(TUgyfelListaNyomtForm& window, const QString& target) {
        // Entry 4 of the target list is the PDF file; entry 3, the text file, is the one whose
        // caption the language test reads.
        window.SetTargetIndex(4);
        test::ScriptedDialogs dialogs;
        // The answers have to be in place before NyomtatClick, because the dialogs open and are
        // answered while that call is still running.
        test::SaveNextPdfAs(dialogs, target);
        window.NyomtatClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
    // The list written as a workbook and read back by openpyxl: what `script` prints of `book`.
    QString writtenWorkbook(const ListExportInput& in, const QString& name, const char* script) {
        // The path reaches Python as sys.argv[1]. The caller's script is appended to the two
        // prologue lines, so it can use `book` directly, and what it prints comes back with a line
        // end after each print.
        const QString file = dir.filePath(name);
        WriteListXlsx(in, file);
        return test::PythonOutput(QStringLiteral("import sys, openpyxl\n"
                                                 "book = openpyxl.load_workbook(sys.argv[1])\n") +
                                      QString::fromUtf8(script),
                                  file);
    }
    // Builds the export input from the layout "Alap" with no window involved. Callers adjust the
    // returned copy, for instance its title, filter lines or webShop flag, before they export.
    ListExportInput exportInput(Customers& customers, const QString& file) {
        ListLayoutFile layouts = ListLayoutFile::Open(file);
        ListExportInput in;
        in.title = QStringLiteral("Vevők");
        in.settings = layouts.settings(QStringLiteral("Alap"));
        in.columns = layouts.chosenColumns(QStringLiteral("Alap"));
        // Without the company block the rows have known places: the title in row 3, the captions
        // in row 6 and the first record in row 7, as the workbook tests address them. Filter lines
        // push the captions further down.
        in.printCompany = false;
        // Holds the customers by reference, so they must outlive the returned input. A name other
        // than "Vevok" yields a null data set.
        in.dataSet = [&customers](const QString& name) {
            return name == QLatin1String("Vevok") ? customers.set : nullptr;
        };
        return in;
    }

private slots:
    // The expected texts use Hungarian number forms, such as "1 250,50" with a decimal comma, so
    // the default locale is set before anything is formatted.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
    }
    // Many tests put in an empty printer list and leave it there, because the next ones want the
    // same. It is taken back once, here, before the fixture goes.
    void cleanupTestCase() {
        PrinterCatalog::SetFixedList(std::nullopt);
        fx.reset();
    }

    // Each text lacks one of the two required sections, and the message must name that section.
    // The %1 stays in the expected text until the test knows the path.
    void missingFileOrSectionIsRefused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no Táblák") << QByteArray("[Sémák]\r\nAlap=\r\n")
                                   << QStringLiteral(
                                          "Hiba történt az ini fájl olvasása közben!\r\nA \"Táblák\" "
                                          "szekció hiányzik az ini fájlból!\r\n%1");
        QTest::newRow("no Sémák") << QByteArray("[Táblák]\r\nVevok=\r\n")
                                  << QStringLiteral(
                                         "Hiba történt az ini fájl olvasása közben!\r\nA \"Sémák\" "
                                         "szekció hiányzik az ini fájlból!\r\n%1");
    }
    // Opening must throw in both parts: first for a file that exists but lacks a section, then for
    // a path where nothing was written. QFAIL inside the try is reached only if no exception came,
    // and it ends the test.
    void missingFileOrSectionIsRefused() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const QString path = writeLayout(text, QStringLiteral("hibas.ini"));
        try {
            ListLayoutFile::Open(path);
            QFAIL("the layout file was accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), message.arg(path));
        }
        const QString missing = dir.filePath(QStringLiteral("nincs.ini"));
        try {
            ListLayoutFile::Open(missing);
            QFAIL("a missing layout file was accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("Az ini fájl nem található!\r\n%1").arg(missing));
        }
    }

    // A module plugin's list reads its layout by the module rules: Arial without a detail font, and an
    // alignment word taken only exactly as stored; the other lists read it in any case.
    void moduleListReadsExactAlignmentWords_data() {
        // Each word has two expected results. "Jobb" is right-aligned for an ordinary list but
        // falls back to left under the module rules, and so does "jobb " with its trailing blank,
        // which the ordinary reading ignores.
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("ordinary");
        QTest::newRow("jobb") << "jobb" << int(ColumnAlign::Right) << int(ColumnAlign::Right);
        QTest::newRow("közép") << "közép" << int(ColumnAlign::Center) << int(ColumnAlign::Center);
        QTest::newRow("Jobb") << "Jobb" << int(ColumnAlign::Left) << int(ColumnAlign::Right);
        QTest::newRow("KÖZÉP") << "KÖZÉP" << int(ColumnAlign::Left) << int(ColumnAlign::Center);
        QTest::newRow("jobb with a blank") << "jobb " << int(ColumnAlign::Left) << int(ColumnAlign::Right);
    }
    void moduleListReadsExactAlignmentWords() {
        QFETCH(QString, word);
        QFETCH(int, module);
        QFETCH(int, ordinary);
        QByteArray text = kLayout;
        // Changes the alignment of the second column only, which is why the checks look at index 1
        // of the chosen columns.
        text.replace(QByteArray("Ig2=közép"), "Ig2=" + word.toUtf8());
        const QString path = writeLayout(text, QStringLiteral("modul.ini"));
        ListLayoutFile f = ListLayoutFile::Open(path);
        QCOMPARE(int(f.chosenColumns(QStringLiteral("Alap"))[1].align), ordinary);
        QCOMPARE(f.settings(QStringLiteral("Alap")).detailFontName, QStringLiteral("Tahoma"));
        // The flag is switched on the object that has already been read, and the same two calls
        // now answer differently. The values are therefore worked out at each call, and the flag
        // has to be set before the columns and settings are fetched.
        f.moduleRules = true;
        QCOMPARE(int(f.chosenColumns(QStringLiteral("Alap"))[1].align), module);
        QCOMPARE(f.settings(QStringLiteral("Alap")).detailFontName, QStringLiteral("Arial"));
    }

    // Reads one file in three ways: the settings with their defaults, the chosen columns of
    // "Alap", and the catalogue. "Rövid", which has no sections, shows what a layout gets when
    // nothing is stored for it.
    void layoutLoadsSettingsAndColumns() {
        // The second argument takes the place of the first name under [Táblák]. The file says
        // "Vevok", but both the table names and the columns report "UgyfelLista".
        const ListLayoutFile f = ListLayoutFile::Open(writeLayout(), QStringLiteral("UgyfelLista"));
        // Sorted, not in file order: the file lists "Rövid" before "Alap".
        QCOMPARE(f.layoutNames(), (QStringList{QStringLiteral("Alap"), QStringLiteral("Rövid")}));
        QCOMPARE(f.tableNames(), QStringList{QStringLiteral("UgyfelLista")});
        const ListLayoutSettings s = f.settings(QStringLiteral("Alap"));
        QVERIFY(s.colLines);
        // The layout stores ColLines=1 and no row-line key, so a missing flag reads as false. The
        // font, size, paper width and device checked below are likewise absent from the file and
        // come from the defaults.
        QVERIFY(!s.rowLines);
        QCOMPARE(s.documentName, QStringLiteral("Vevők"));
        QCOMPARE(s.detailFontName, QStringLiteral("Tahoma"));
        QCOMPARE(s.detailFontSize, 9);
        QCOMPARE(s.paperWidth, 210);
        QCOMPARE(s.deviceType, QStringLiteral("Screen"));
        const QList<ListColumn> chosen = f.chosenColumns(QStringLiteral("Alap"));
        QCOMPARE(captions(chosen),
                 (QStringList{QStringLiteral("Név"), QStringLiteral("Város"), QStringLiteral("Egyenleg")}));
        // The first dataset stands for the caller's; the catalogue offers only what is not chosen.
        QCOMPARE(chosen[0].dataSet, QStringLiteral("UgyfelLista"));
        QCOMPARE(chosen[1].align, ColumnAlign::Center);
        QVERIFY(chosen[2].summed);
        // Passing the chosen columns takes them out of the catalogue. Of its four entries only
        // "Kód" is left; with an empty list, as further down, all four come back ordered by
        // caption.
        QCOMPARE(captions(f.availableColumns(chosen)), QStringList{QStringLiteral("Kód")});
        // A layout without sections: every default, no column chosen, the whole catalogue sorted.
        QVERIFY(f.chosenColumns(QStringLiteral("Rövid")).isEmpty());
        QCOMPARE(captions(f.availableColumns({})),
                 (QStringList{QStringLiteral("Egyenleg"), QStringLiteral("Kód"), QStringLiteral("Név"),
                              QStringLiteral("Város")}));
        QCOMPARE(f.settings(QStringLiteral("Rövid")).marginTop, 10);
    }

    // Saves under a new name and checks the file's text as well as what a second reading makes of
    // it. The sections of the old name must go, because a remainder such as "[Alap Cm]" would
    // belong to no layout.
    void savingARenamedLayoutMovesItsSections() {
        const QString path = writeLayout();
        ListLayoutFile f = ListLayoutFile::Open(path, QStringLiteral("UgyfelLista"));
        QList<ListColumn> columns = f.chosenColumns(QStringLiteral("Alap"));
        // One change in a column and one in the settings, to show that the edited values are
        // written and not those read from the file.
        columns[0].align = ColumnAlign::Right;
        ListLayoutSettings s = f.settings(QStringLiteral("Alap"));
        s.detailHeight = 4.5;
        f.saveLayout(QStringLiteral("Alap"), QStringLiteral("Fő"), s, columns);
        const QString text = fileText(path);
        QVERIFY2(!text.contains(QStringLiteral("[Alap")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("[Fő Adatok]\r\nAdat1=Vevok.NEV\r\n")));
        QVERIFY(text.contains(QStringLiteral("[Fő Igazítás]\r\nIg1=jobb\r\nIg2=közép\r\nIg3=jobb\r\n")));
        // Numbers are stored with a decimal point even though the default locale is Hungarian and
        // would write "4,5".
        QVERIFY(text.contains(QStringLiteral("DetailHeight=4.5\r\n")));
        QVERIFY(text.contains(QStringLiteral("[Fő Cm]\r\nPoz1=3\r\nPoz2=2.5\r\nPoz3=4\r\n")));
        // Opened anew from the disk, so these checks depend on what was saved and not on the state
        // held by f.
        const ListLayoutFile again = ListLayoutFile::Open(path);
        QCOMPARE(again.layoutNames(), (QStringList{QStringLiteral("Fő"), QStringLiteral("Rövid")}));
        QCOMPARE(again.settings(QStringLiteral("Fő")).detailHeight, 4.5);
        // value(0) gives a default column if none was read, so a lost column list shows as a
        // failed comparison instead of an index outside the list.
        QCOMPARE(again.chosenColumns(QStringLiteral("Fő")).value(0).align, ColumnAlign::Right);
    }

    // A bracket or an equals sign gets the same refusal as a blank name, since those characters
    // delimit sections and keys in an INI file. "ALAP" collides with the stored "Alap" because
    // case does not count, and an empty refusal means the name is accepted.
    void layoutNamesAreChecked_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString blank = QStringLiteral("Nem adta meg a séma nevét!");
        const QString used = QStringLiteral("Már létező séma nevét adta meg!");
        QTest::newRow("blank") << QStringLiteral("  ") << blank;
        QTest::newRow("bracket") << QStringLiteral("Fő[1]") << blank;
        QTest::newRow("equals") << QStringLiteral("a=b") << blank;
        QTest::newRow("used in another case") << QStringLiteral("ALAP") << used;
        QTest::newRow("new") << QStringLiteral("Új") << QString();
    }
    // The refusal comes back as text rather than as an exception, so the caller can show it and
    // let the user try again.
    void layoutNamesAreChecked() {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        const ListLayoutFile f = ListLayoutFile::Open(writeLayout());
        QCOMPARE(f.refusedLayoutName(name), refusal);
    }

    // The first deletion must reach the file at once and remove every section whose name starts
    // with "Alap". The second must throw, since a layout file has to keep at least one layout, and
    // must leave "Rövid" in the file.
    void lastLayoutCannotBeDeleted() {
        const QString path = writeLayout();
        ListLayoutFile f = ListLayoutFile::Open(path);
        f.deleteLayout(QStringLiteral("Alap"));
        QVERIFY(!fileText(path).contains(QStringLiteral("[Alap")));
        try {
            f.deleteLayout(QStringLiteral("Rövid"));
            QFAIL("the last layout was deleted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("Az utolsó séma nem törölhető!"));
        }
        // Reads the file again to show that the refused deletion changed nothing on disk.
        QCOMPARE(ListLayoutFile::Open(path).layoutNames(), QStringList{QStringLiteral("Rövid")});
    }

    // Widths come in centimetres and the positions are in millimetres from a left edge of 1.
    // Columns of 3, 2.5 and 4 cm therefore start at 1, 1 + 30 = 31 and 31 + 25 = 56. No rows are
    // needed, because the elements are laid out when the report is constructed.
    void reportColumnsTakeTheirWidths() {
        Customers customers;
        const ListLayoutFile f = ListLayoutFile::Open(writeLayout());
        ListReportInput in;
        in.columns = f.chosenColumns(QStringLiteral("Alap"));
        in.settings = f.settings(QStringLiteral("Alap"));
        in.dataSet = [&](const QString&) { return customers.set; };
        ListReport list(in);
        QCOMPARE(list.columnLefts(), (QList<double>{1, 31, 56}));
        // An element is 2 mm narrower than its column: 30 - 2 = 28 here, then 25 - 2 = 23 for the
        // caption and 40 - 2 = 38 for the sum.
        QCOMPARE(list.report().element(QStringLiteral("QRNEV")).width, 28.0);
        QCOMPARE(list.report().element(QStringLiteral("DinLabelVAROS")).width, 23.0);
        QCOMPARE(list.report().element(QStringLiteral("DinDBCalcEGYENLEG")).width, 38.0);
        // "Oszlopok" alone: lines between the columns, none after the last.
        QVERIFY(list.report().findElement(QStringLiteral("DinLineNEV")));
        QVERIFY(!list.report().findElement(QStringLiteral("DinLineEGYENLEG")));
    }

    // The lists that write their cells their own way: the invoice and order lists put the row's
    // currency after their currency amounts (a missing guarantee stays empty), the product list names
    // the currency of a foreign price; any other list prints the field's own text.
    void listsWriteTheirCurrencies_data() {
        // Every row prints the same record; only the name of the layout file differs. The expected
        // text shows which rule that name selects: the amount followed by "EUR", the currency code
        // 2 replaced by "euró", or the plain field text.
        QTest::addColumn<QString>("layoutFile");
        QTest::addColumn<QString>("row");
        QTest::newRow("invoices") << "szamlalek.ini"
                                  << "SZ-1 1 250,50 EUR 2";
        QTest::newRow("incoming invoices") << "Bszamlalek.ini"
                                           << "SZ-1 1 250,50 EUR 2";
        QTest::newRow("orders") << "megrendeleslek.ini"
                                << "SZ-1 1 250,50 EUR 2";
        QTest::newRow("products") << "arulista.ini"
                                  << "SZ-1 1 250,50 euró";
        QTest::newRow("customers") << "ugyfellista.ini"
                                   << "SZ-1 1 250,50 2";
    }
    void listsWriteTheirCurrencies() {
        QFETCH(QString, layoutFile);
        QFETCH(QString, row);
        // Replaces currency 2, so that the name looked up for the code is known whatever the
        // fixture holds.
        fx->db().exec(QStringLiteral("DELETE FROM valuta WHERE valutakod = 2"));
        fx->currency(2, QStringLiteral("euró"), 2, 2, 2, 2, 2);
        QObject owner;
        auto* set = new MemDataSet(QStringLiteral("Lista"), &owner);
        set->addField(QStringLiteral("SZAMLASZAM"), FieldType::String, 20);
        set->addField(QStringLiteral("VALUTANETTO"), FieldType::Float).displayFormat =
            QStringLiteral("###,###0.00");
        set->addField(QStringLiteral("GARANCIALIS"), FieldType::Float).displayFormat =
            QStringLiteral("###,###0.00");
        set->addField(QStringLiteral("VALUTAKOD1"), FieldType::Integer);
        set->addField(QStringLiteral("VALUTANEM"), FieldType::String, 4);
        set->open();
        set->append();
        set->fieldByName(QStringLiteral("SZAMLASZAM")).setValue(QStringLiteral("SZ-1"));
        set->fieldByName(QStringLiteral("VALUTANETTO")).setValue(1250.5);
        // GARANCIALIS is left unset on purpose-free ground: it stays null, and in the invoice
        // lists no lone "EUR" may appear between the amount and the code.
        set->fieldByName(QStringLiteral("VALUTAKOD1")).setValue(2);
        set->fieldByName(QStringLiteral("VALUTANEM")).setValue(QStringLiteral("EUR"));
        set->post();
        ListReportInput in;
        in.printCompany = false;
        in.printDate = false;
        // Only the path is given and the test writes no such file, so the name in it is what can
        // steer the cells.
        in.layoutFile = dir.filePath(layoutFile);
        // VALUTANEM is not among the printed columns. The "EUR" after the amount has to be taken
        // from the record itself, not from a neighbouring cell.
        for (const char* field : {"SZAMLASZAM", "VALUTANETTO", "GARANCIALIS", "VALUTAKOD1"}) {
            ListColumn c;
            c.dataSet = set->objectName();
            c.field = QString::fromLatin1(field);
            c.caption = c.field;
            c.widthCm = 3;
            in.columns << c;
        }
        in.dataSet = [set](const QString&) { return set; };
        ListReport list(in);
        const QString file = dir.filePath(QStringLiteral("penznemek.pdf"));
        WriteReportPdf(GenerateReport(list.report()), file);
        // The text read from the PDF is folded before the search, so the expected record can be
        // written as one line with its cells separated by blanks.
        const QString text = test::Folded(test::PdfText(file));
        QVERIFY2(text.contains(row), qPrintable(text));
    }

    // The VAT-breakdown list captions its VAT columns by its query's labels, other lists by the layout.
    void vatBreakdownCaptionsComeFromTheQuery_data() {
        // Both rows use the same data set and columns. Only AFA27 differs between the results: the
        // breakdown list shows the field's label "27% ÁFA", the invoice list the layout's "AFA27".
        QTest::addColumn<QString>("layoutFile");
        QTest::addColumn<QString>("captions");
        QTest::newRow("VAT breakdown") << "kbontlek.ini"
                                       << "Szám 27% ÁFA AFAOSSZESEN";
        QTest::newRow("invoices") << "szamlalek.ini"
                                  << "Szám AFA27 AFAOSSZESEN";
    }
    void vatBreakdownCaptionsComeFromTheQuery() {
        QFETCH(QString, layoutFile);
        QFETCH(QString, captions);
        QObject owner;
        auto* set = new MemDataSet(QStringLiteral("KbontQ"), &owner);
        set->addField(QStringLiteral("SZAMLASZAM"), FieldType::String, 20).displayLabel =
            QStringLiteral("Szám");
        set->addField(QStringLiteral("AFA27"), FieldType::Float).displayLabel = QStringLiteral("27% ÁFA");
        // This field has a label as well, but both lists are expected to print the caption
        // AFAOSSZESEN. A column is not relabelled merely because its field carries a label.
        set->addField(QStringLiteral("AFAOSSZESEN"), FieldType::Float).displayLabel =
            QStringLiteral("Összesen");
        // The set is opened without a record; the caption line is printed all the same, and it is
        // all this test needs.
        set->open();
        ListReportInput in;
        in.printCompany = false;
        in.printDate = false;
        in.layoutFile = dir.filePath(layoutFile);
        for (const char* field : {"SZAMLASZAM", "AFA27", "AFAOSSZESEN"}) {
            ListColumn c;
            c.dataSet = set->objectName();
            c.field = QString::fromLatin1(field);
            // "Szám" is both the caption and the label of the first column, so that column reads
            // the same under either rule.
            c.caption = QString::fromUtf8(field == QByteArray("SZAMLASZAM") ? "Szám" : field);
            c.widthCm = 4;
            in.columns << c;
        }
        in.dataSet = [set](const QString&) { return set; };
        ListReport list(in);
        const QString file = dir.filePath(QStringLiteral("kbont.pdf"));
        WriteReportPdf(GenerateReport(list.report()), file);
        const QString text = test::Folded(test::PdfText(file));
        QVERIFY2(text.contains(captions), qPrintable(text));
    }

    // A field whose text names another field of its row (the price list's prices with their own
    // currency) prints each row with that row's value, wherever the list's cursor stands.
    void cellTextReadsItsOwnRow() {
        // The price text depends on another field, so it must be made while the data set stands on
        // the row being printed. If the texts were made later, both lines would carry the currency
        // of whatever row the cursor had reached.
        QObject owner;
        auto* set = new MemDataSet(QStringLiteral("Arlista"), &owner);
        set->addField(QStringLiteral("NEV"), FieldType::String, 20);
        // The reference is kept beyond the next addField and is used both to set the handler and
        // to fill the rows.
        Field& price = set->addField(QStringLiteral("NAR1"), FieldType::Float);
        set->addField(QStringLiteral("CUR1"), FieldType::String, 4);
        // Reads CUR1 through the field's data set, that is from its current row, and formats the
        // number with the default locale: 10 becomes "10,00" and, on the first row, "10,00 EUR".
        price.onGetText = [](const Field& field, const QVariant& v) {
            return QLocale().toString(v.toDouble(), 'f', 2) + QLatin1Char(' ') +
                   field.dataSet().fieldValue(QStringLiteral("CUR1")).toString();
        };
        set->open();
        const QList<std::tuple<QString, double, QString>> rows = {
            {QStringLiteral("Alma"), 10, QStringLiteral("EUR")},
            {QStringLiteral("Körte"), 20, QStringLiteral("USD")}};
        for (const auto& [name, value, currency] : rows) {
            set->append();
            set->fieldByName(QStringLiteral("NEV")).setValue(name);
            price.setValue(value);
            set->fieldByName(QStringLiteral("CUR1")).setValue(currency);
            set->post();
        }
        // Filling leaves the cursor on the last record, so it is put back to the first before the
        // report is built.
        set->first();
        ListReportInput in;
        in.printCompany = false;
        in.printDate = false;
        for (const char* field : {"NEV", "NAR1"}) {
            ListColumn c;
            c.dataSet = set->objectName();
            c.field = QString::fromLatin1(field);
            c.caption = c.field;
            c.widthCm = 4;
            in.columns << c;
        }
        in.dataSet = [set](const QString&) { return set; };
        ListReport list(in);
        const QString file = dir.filePath(QStringLiteral("arlista.pdf"));
        WriteReportPdf(GenerateReport(list.report()), file);
        const QString text = test::Folded(test::PdfText(file));
        QVERIFY2(text.contains(QStringLiteral("Alma 10,00 EUR Körte 20,00 USD")), qPrintable(text));
    }

    // The invoice list adds up a currency column only over rows of one foreign currency.
    void invoiceCurrencySums_data() {
        // The records hold 100 and 200, so a permitted sum is 300,00. An empty expectation means
        // that no sum may be printed, whether because the currencies differ or because the one
        // currency is the base currency.
        QTest::addColumn<QStringList>("currencies");
        QTest::addColumn<QString>("sum");
        QTest::newRow("one foreign currency") << QStringList{"EUR", "EUR"} << "300,00 EUR";
        QTest::newRow("two currencies") << QStringList{"EUR", "USD"} << "";
        QTest::newRow("the base currency") << QStringList{"Ft", "Ft"} << "";
    }
    void invoiceCurrencySums() {
        QFETCH(QStringList, currencies);
        QFETCH(QString, sum);
        // "Ft" is made the base currency in the global session, which is what sets the third data
        // row apart from the first. The value stays in the session after the test.
        Session().BaseCurrencyName = QStringLiteral("Ft");
        QObject owner;
        auto* set = new MemDataSet(QStringLiteral("SzamlaLekQuery"), &owner);
        set->addField(QStringLiteral("SZAMLASZAM"), FieldType::String, 20);
        set->addField(QStringLiteral("VALUTABRUTTO"), FieldType::Float).displayFormat =
            QStringLiteral("###,###0.00");
        set->addField(QStringLiteral("VALUTANEM"), FieldType::String, 4);
        set->open();
        for (int i = 0; i < currencies.size(); ++i) {
            set->append();
            set->fieldByName(QStringLiteral("SZAMLASZAM")).setValue(QStringLiteral("SZ-%1").arg(i + 1));
            set->fieldByName(QStringLiteral("VALUTABRUTTO")).setValue(100.0 * (i + 1));
            set->fieldByName(QStringLiteral("VALUTANEM")).setValue(currencies[i]);
            set->post();
        }
        ListReportInput in;
        in.printCompany = false;
        in.printDate = false;
        in.layoutFile = dir.filePath(QStringLiteral("szamlalek.ini"));
        for (const char* field : {"SZAMLASZAM", "VALUTABRUTTO"}) {
            ListColumn c;
            c.dataSet = set->objectName();
            c.field = QString::fromLatin1(field);
            c.caption = c.field;
            c.widthCm = 4;
            // Only the amount asks for a sum. In two of the three cases that request is made and
            // must still be turned down.
            c.summed = c.field == QLatin1String("VALUTABRUTTO");
            in.columns << c;
        }
        in.dataSet = [set](const QString&) { return set; };
        ListReport list(in);
        const QString file = dir.filePath(QStringLiteral("szamlaosszeg.pdf"));
        WriteReportPdf(GenerateReport(list.report()), file);
        const QString text = test::Folded(test::PdfText(file));
        // The single rows have to be printed with their own currencies in each case, for instance
        // "SZ-1 100,00 EUR SZ-2 200,00 USD", even where the sum is left out.
        const QString rows =
            QStringLiteral("SZ-1 100,00 %1 SZ-2 200,00 %2").arg(currencies[0], currencies[1]);
        QVERIFY2(text.contains(rows), qPrintable(text));
        // Without a sum, 300,00 must not occur anywhere in the text. With one, it must follow
        // directly after the last record.
        if (sum.isEmpty())
            QVERIFY2(!text.contains(QStringLiteral("300,00")), qPrintable(text));
        else
            QVERIFY2(text.contains(rows + QLatin1Char(' ') + sum), qPrintable(text));
    }

    // Numbers print in each list's own form: the data module's currency amounts with two decimals and
    // the currency, weights with the company's unit of weight, the product list's foreign prices with
    // the most decimals any currency has, the inventory summary sheets' stock value with the unit-price
    // decimals, the invoice lists' currency sums with the net decimals and the currency, the price-list
    // print's prices only where the price list has them.
    void listsPrintTheirNumberForms_data() {
        // The rows mostly come in pairs that differ in one condition: the data module flag, the
        // layout file's name or the caller's object name. The amounts 1250.5 and 2000 make the
        // number of decimals visible, since one has a fraction and the other has none.
        QTest::addColumn<QString>("layoutFile");
        QTest::addColumn<bool>("centralData");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("summed");
        QTest::addColumn<QString>("expected");
        // Field types travel through the data table as integers, because its column is declared as
        // int; the test turns them back into FieldType.
        const int real = int(FieldType::Float);
        QTest::newRow("invoice amount of the data module")
            << "szamlalek.ini" << true << ""
            << "VALUTANETTO" << real << "" << true << "Alma 1 250,50 EUR Körte 2 000,00 EUR 3 250,50 EUR";
        // Without the data module the cells keep the plain number, "1 250,5 EUR" and "2 000 EUR",
        // but the sum still has the two net decimals: "3 250,50 EUR".
        QTest::newRow("invoice amount of the list window")
            << "szamlalek.ini" << false << ""
            << "VALUTANETTO" << real << "" << true << "Alma 1 250,5 EUR Körte 2 000 EUR 3 250,50 EUR";
        QTest::newRow("incoming invoice VAT in currency")
            << "Bszamlalek.ini" << true << ""
            << "VALUTAAFAERTEK" << real << "" << true << "Alma 1 250,50 EUR Körte 2 000,00 EUR 3 250,50 EUR";
        QTest::newRow("weight of the data module")
            << "arulista.ini" << true << ""
            << "SULY" << real << "###,###0.0" << false << "Alma 1 250,5 t Körte 2 000,0 t";
        QTest::newRow("weight of the list window")
            << "arulista.ini" << false << ""
            << "SULY" << real << "###,###0.0" << false << "Alma 1 250,5 Körte 2 000,0";
        // The field's own format asks for two decimals, yet four are printed. The JPY record set
        // up in the test has 4 as its highest value, and the product list follows the currency
        // with the most decimals.
        QTest::newRow("foreign price of the product list")
            << "arulista.ini" << true << ""
            << "VNETTO1" << real << "###,###0.00" << false << "Alma 1 250,5000 Körte 2 000,0000";
        QTest::newRow("foreign price of another list")
            << "ugyfellista.ini" << true << ""
            << "VNETTO1" << real << "###,###0.00" << false << "Alma 1 250,50 Körte 2 000,00";
        // The object name of the calling window selects this form: three unit-price decimals in
        // the cells and in the sum. The next row has the same layout file and another caller, and
        // gets the plain numbers.
        QTest::newRow("stock value of the summary sheets")
            << "osszesitoivek.ini" << false << "LeltarModul_OsszesitoIvekListaForm"
            << "KESZLETERTEK" << real << "" << true << "Alma 1 250,500 Körte 2 000,000 3 250,500";
        QTest::newRow("stock value of another list")
            << "osszesitoivek.ini" << false << "TKeszletErtekForm"
            << "KESZLETERTEK" << real << "" << true << "Alma 1 250,5 Körte 2 000 3 250,5";
        QTest::newRow("price of the price list")
            << "arlista.ini" << false << ""
            << "NAR1" << real << "###,###0.00" << false << "Alma 1 250,50 Körte 2 000,00";
        // "Alma" is followed directly by "Körte", so both price cells are empty although the
        // records hold values.
        QTest::newRow("price level the price list lacks")
            << "arlista.ini" << false << ""
            << "NAR2" << int(FieldType::Integer) << "" << false << "Név Ár Alma Körte 1";
    }
    // Prints two records through the print window, with the layout, the data set and the session
    // made to fit the data row. Unlike the tests that construct ListReport directly, this covers
    // the choices the window makes from the request.
    void listsPrintTheirNumberForms() {
        QFETCH(QString, layoutFile);
        QFETCH(bool, centralData);
        QFETCH(QString, caller);
        QFETCH(QString, field);
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(bool, summed);
        QFETCH(QString, expected);
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        // All currencies are removed first, so that the two added here alone decide the highest
        // number of decimals. A currency left by the fixture or an earlier test could change it.
        fx->db().exec(QStringLiteral("DELETE FROM valuta"));
        fx->currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
        fx->currency(9, QStringLiteral("JPY"), 4, 0, 0, 0, 0);
        fx->setting(QStringLiteral("SulyMee"), QStringLiteral("t"));
        Session().BaseCurrencyName = QStringLiteral("Ft");
        // The two settings differ, 2 and 3, so the printed sums reveal which one was used: 3
        // 250,50 or 3 250,500.
        Session().NetDecimals = 2;
        Session().UnitPriceDecimals = 3;
        QObject owner;
        auto* set = new MemDataSet(QStringLiteral("Lista"), &owner);
        set->addField(QStringLiteral("NEV"), FieldType::String, 20);
        set->addField(field, FieldType(type)).displayFormat = format;
        set->addField(QStringLiteral("VALUTANEM"), FieldType::String, 4);
        set->open();
        const QList<QPair<QString, double>> rows = {{QStringLiteral("Alma"), 1250.5},
                                                    {QStringLiteral("Körte"), 2000}};
        for (const auto& [name, value] : rows) {
            set->append();
            set->fieldByName(QStringLiteral("NEV")).setValue(name);
            set->fieldByName(field).setValue(value);
            set->fieldByName(QStringLiteral("VALUTANEM")).setValue(QStringLiteral("EUR"));
            set->post();
        }
        // The tested field's name is spliced into the layout, both as a catalogue key and as the
        // source "Lista.<field>" of the second column. Keys and sources must agree with the fields
        // added to the set above.
        const QByteArray f = field.toLatin1();
        const QByteArray layout = "[Táblák]\r\nLista=\r\n[Sémák]\r\nAlap=\r\n"
                                  "[Adatok]\r\nNev=Lista.NEV\r\n" +
                                  f + "=Lista." + f +
                                  "\r\n"
                                  "[Megnevezés]\r\nNev=Név\r\n" +
                                  f +
                                  "=Ár\r\n"
                                  "[Cm]\r\nNev=3\r\n" +
                                  f +
                                  "=4\r\n"
                                  "[Igazítás]\r\nNev=bal\r\n" +
                                  f +
                                  "=jobb\r\n"
                                  "[Összesen]\r\nNev=\r\n" +
                                  f +
                                  "=\r\n"
                                  "[Alap]\r\nDocumentName=Lista\r\n"
                                  "[Alap Adatok]\r\nAdat1=Lista.NEV\r\nAdat2=Lista." +
                                  f +
                                  "\r\n"
                                  "[Alap Megnevezés]\r\nMegnevezés1=Név\r\nMegnevezés2=Ár\r\n"
                                  "[Alap Cm]\r\nPoz1=3\r\nPoz2=4\r\n"
                                  "[Alap Igazítás]\r\nIg1=bal\r\nIg2=jobb\r\n"
                                  "[Alap Összesen]\r\nÖsszesen1=\r\nÖsszesen2=" +
                                  QByteArray(summed ? "I" : "") + "\r\n";
        // Exists to carry the caller's object name. It is declared before the print window and so
        // is destroyed after it, which keeps r.owner valid for as long as the window lives.
        QWidget callerWindow;
        callerWindow.setObjectName(caller);
        ListPrintRequest r;
        r.owner = &callerWindow;
        r.dataOwner = &owner;
        r.centralData = centralData;
        r.dataSetName = set->objectName();
        r.caption = QStringLiteral("Lista");
        // Written under the name from the data row, since that name selects the list's number
        // rules. The file may already exist from an earlier row and is replaced.
        r.layoutFile = writeLayout(layout, layoutFile);
        r.registryKey = QStringLiteral("Nyomtatás\\Számformák");
        TUgyfelListaNyomtForm window;
        QVERIFY(window.Prepare(r));
        const QString target = dir.filePath(QStringLiteral("szamformak.pdf"));
        printToPdf(window, target);
        const QString text = test::Folded(test::PdfText(target));
        QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // Follows one job through the window: the request is prepared, the layout "Alap" is current,
    // the PDF is written and one log entry describes it. The sum line is 250,50 + 499,25 = 749,75.
    void filteredListPrintsToPdfAndIsLogged() {
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        Customers customers;
        customers.add(QStringLiteral("Kovács Éva"), QStringLiteral("Budapest"), 250.5, 1);
        customers.add(QStringLiteral("Szabó Péter"), QStringLiteral("Budapest"), 499.25, 2);
        QList<QPair<int, QString>> logged;
        // Collects the identifier and the remark of each event; the other two arguments are not
        // looked at. The list is captured by reference, so the handler must not outlive this test.
        Session().LogEvent = [&](int id, int, const QString& remark, const QString&) {
            logged.append({id, remark});
        };
        // Removes the handler on the way out, also after a failed check. The guard is declared
        // after `logged` and so runs before that list is destroyed.
        auto reset = qScopeGuard([] { Session().LogEvent = {}; });
        ListPrintRequest r;
        r.dataOwner = &customers;
        r.dataSetName = QStringLiteral("Vevok");
        r.caption = QStringLiteral("Ügyféllista nyomtatása");
        r.filtered = true;
        r.filterDescription = {QStringLiteral("Város: Budapest")};
        r.layoutFile = writeLayout();
        r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista");
        TUgyfelListaNyomtForm window;
        QVERIFY(window.Prepare(r));
        // "Alap" is current although the file names "Rövid" first, in line with the sorted order
        // of the layout names.
        QCOMPARE(window.CurrentLayoutName(), QStringLiteral("Alap"));
        const QString target = dir.filePath(QStringLiteral("vevok.pdf"));
        printToPdf(window, target);
        const QString text = test::Folded(test::PdfText(target));
        QVERIFY2(text.contains(QStringLiteral("Vevők (Szűrt lista) Szűrő feltételek: Város: Budapest")),
                 qPrintable(text));
        QVERIFY2(
            text.contains(QStringLiteral("Név Város Egyenleg Kovács Éva Budapest 250,50 Szabó Péter Budapest "
                                         "499,25 749,75")),
            qPrintable(text));
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged[0].first, 17001);
        // The remark lists the captions in printing order together with the target and the full
        // file name, so the expected text is completed with the path chosen in the dialog.
        QCOMPARE(logged[0].second,
                 QStringLiteral("Lista neve: Vevők\r\nNyomtatás helye: PDF fájlba\r\nFájlnév: %1\r\n"
                                "Kiválasztott oszlopok: Név, Város, Egyenleg")
                     .arg(target));
    }

    // However many lines the filter description takes, the column captions start below its last one.
    void captionsStartBelowALongFilterDescription() {
        // No real printer is needed for the PDF target. The empty list also keeps the result
        // independent of the printers installed on the machine.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        Customers customers;
        customers.add(QStringLiteral("Kovács Éva"), QStringLiteral("Budapest"), 250.5, 1);
        ListPrintRequest r;
        r.dataOwner = &customers;
        r.dataSetName = QStringLiteral("Vevok");
        r.caption = QStringLiteral("Ügyféllista nyomtatása");
        r.filtered = true;
        // Five conditions make the description several lines long. "Utolsó" occurs only in the
        // last of them and marks its end in the PDF.
        r.filterDescription = {QStringLiteral("Név: Tábla"), QStringLiteral("Város: Budapest vagy Győr"),
                               QStringLiteral("Egyenleg: 100 és 1000 között"),
                               QStringLiteral("Megjegyzés: nem üres"), QStringLiteral("Kód: Utolsó")};
        r.layoutFile = writeLayout();
        r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista");
        TUgyfelListaNyomtForm window;
        QVERIFY(window.Prepare(r));
        const QString target = dir.filePath(QStringLiteral("hosszu-szuro.pdf"));
        printToPdf(window, target);
        // Positions are needed here, not just text, so the words of the first page are read with
        // their boxes. Their tops grow downwards: a larger top lies lower on the page.
        const QList<test::PdfWord> words = test::PdfFirstPageWords(target);
        double filterBottom = 0;
        // -1 stands for "not found". If the caption is missing, the final comparison fails, as a
        // negative top cannot exceed the filter's bottom.
        double captionTop = -1;
        for (const test::PdfWord& word : words) {
            if (word.text == QStringLiteral("Utolsó"))
                filterBottom = word.top + word.height;
            // The filter also contains the word, but with a colon, as "Egyenleg:", which the exact
            // comparison passes over. The limit on the left side picks the caption of the third
            // column, and the test on captionTop keeps the first match.
            if (word.text == QLatin1String("Egyenleg") && captionTop < 0 && word.top > 0 && word.left > 100)
                captionTop = word.top;
        }
        // Checked separately, because with a bottom of 0 the next comparison would pass even if
        // the filter's last line were not on the page.
        QVERIFY2(filterBottom > 0, "the filter's last line is not printed");
        QVERIFY2(
            captionTop > filterBottom,
            qPrintable(
                QStringLiteral("captions at %1, the filter ends at %2").arg(captionTop).arg(filterBottom)));
    }

    // A list that keeps its own totals (the stock ledger, over all its pages) prints them instead of
    // adding up the printed rows.
    void listsOwnTotalsReplaceTheSums() {
        // The one record has 250,50, so a sum made from the rows would repeat that number. "1 000
        // Ft" after it can come only from the request's own total.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        Customers customers;
        customers.add(QStringLiteral("Kovács Éva"), QStringLiteral("Budapest"), 250.5, 1);
        ListPrintRequest r;
        r.dataOwner = &customers;
        r.dataSetName = QStringLiteral("Vevok");
        r.caption = QStringLiteral("Ügyféllista nyomtatása");
        r.layoutFile = writeLayout();
        r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista");
        // Returns the finished text, currency included, which is printed as given. Columns without
        // a total of their own get an empty text.
        r.columnTotal = [](const QString& field) {
            return field == QLatin1String("EGYENLEG") ? QStringLiteral("1 000 Ft") : QString();
        };
        TUgyfelListaNyomtForm window;
        QVERIFY(window.Prepare(r));
        const QString target = dir.filePath(QStringLiteral("osszesen.pdf"));
        printToPdf(window, target);
        const QString text = test::Folded(test::PdfText(target));
        QVERIFY2(text.contains(QStringLiteral("Kovács Éva Budapest 250,50 1 000 Ft")), qPrintable(text));
    }

    // The customer layout the installation ships prints its base layout's columns, in the language
    // folder of each language.
    void shippedCustomerLayoutPrints_data() {
        // The language number selects the folder of the layout. The layout's name and the captions
        // change with the language, while the record's values stay the same.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Hungarian") << 1 << QStringLiteral("Alap")
                                   << QStringLiteral("Kód Név Irányítószám Város Utca Telefon 7 Kovács Éva "
                                                     "1011 Budapest Fő utca 1. 123-4567");
        QTest::newRow("English") << 2 << QStringLiteral("Basic")
                                 << QStringLiteral("Code Name Postcode City Street Phone 7 Kovács Éva 1011 "
                                                   "Budapest Fő utca 1. 123-4567");
        QTest::newRow("German") << 3 << QStringLiteral("Einfach")
                                << QStringLiteral("Nummer Name PLZ Ort Straße Telefon 7 Kovács Éva 1011 "
                                                  "Budapest Fő utca 1. 123-4567");
    }
    void shippedCustomerLayoutPrints() {
        QFETCH(int, language);
        QFETCH(QString, layout);
        QFETCH(QString, expected);
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        QObject owner;
        auto* list = new MemDataSet(QStringLiteral("UgyfelLekQuery"), &owner);
        // The order of the fields must match the order of the values below, because those are
        // assigned by position. The names are lower case, unlike those in the other tests, and the
        // shipped layout has to find them.
        for (const char* field : {"kod", "nev", "irszam", "varos", "utca", "telefon_szam"})
            list->addField(QString::fromLatin1(field), FieldType::String, 60);
        list->open();
        list->append();
        const QStringList values{QStringLiteral("7"),          QStringLiteral("Kovács Éva"),
                                 QStringLiteral("1011"),       QStringLiteral("Budapest"),
                                 QStringLiteral("Fő utca 1."), QStringLiteral("123-4567")};
        for (int i = 0; i < values.size(); ++i)
            list->fields()[i]->setValue(values[i]);
        list->post();
        ListPrintRequest r;
        r.dataOwner = &owner;
        r.dataSetName = list->objectName();
        r.caption = QStringLiteral("Ügyféllista nyomtatása");
        r.layoutFile = test::ShippedLayout(QStringLiteral("\\ugyfellista.ini"), language);
        r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista %1").arg(language);
        // The shipped file stays as it is: the window writes the layout it prints.
        const QString copy = dir.filePath(QStringLiteral("ugyfellista-%1.ini").arg(language));
        // QFile::copy refuses to overwrite, so a copy left from an earlier run of this row is
        // removed first. The copy takes over the permissions of its source, which may be
        // read-only, hence the explicit write permission after it.
        QFile::remove(copy);
        QVERIFY(QFile::copy(r.layoutFile, copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        r.layoutFile = copy;
        TUgyfelListaNyomtForm window;
        QVERIFY(window.Prepare(r));
        QCOMPARE(window.CurrentLayoutName(), layout);
        const QString target = dir.filePath(QStringLiteral("ugyfelek-%1.pdf").arg(language));
        // Printing goes through the copy in the temporary folder, and the PDF has the language
        // number in its name, so the three rows do not overwrite one another's output.
        printToPdf(window, target);
        const QString text = test::Folded(test::PdfText(target));
        QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // Prepare fills the chosen columns from the layout, so they have to be removed after it. The
    // click must then end in the warning alone: no save dialog is scripted.
    void noChosenColumnIsRefused() {
        Customers customers;
        ListPrintRequest r;
        r.dataOwner = &customers;
        r.layoutFile = writeLayout();
        r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista");
        TUgyfelListaNyomtForm window;
        QVERIFY(window.Prepare(r));
        window.RemoveAllBtnClick();
        test::ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("Nem adott meg oszlopokat!"))
            .answer(mrOk);
        window.NyomtatClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Reads the workbook with orcus, an implementation other than the one that wrote it. With a
    // filter line present the captions move to row 8, the records take rows 9 and 10 and the sum
    // row 11, which the dump counts as 10.
    void xlsxCarriesCaptionsFormatsAndSums() {
        Customers customers;
        // The name begins with "=" and must still be a string cell. Unlike the text export, the
        // workbook needs no apostrophe for that, as the cell's type already says it is text.
        customers.add(QStringLiteral("=Kovács"), QStringLiteral("Győr"), 250.5, 1);
        customers.add(QStringLiteral("Szabó"), QStringLiteral("Pécs"), 499.5, 2);
        ListExportInput in = exportInput(customers, writeLayout());
        // The filter line holds a line break. It is expected in a single cell with the break
        // dropped, "Város:Győr vagy Pécs", without a blank in its place.
        in.filterLines = {QStringLiteral("Város:\r\nGyőr vagy Pécs")};
        const QString file = dir.filePath(QStringLiteral("vevok.xlsx"));
        WriteListXlsx(in, file);

        // The document needs its size in advance; these are the rows and columns an xlsx sheet can
        // have.
        orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
        orcus::spreadsheet::import_factory factory{doc};
        orcus::orcus_xlsx reader(&factory);
        reader.read_file(QFile::encodeName(file).toStdString());
        const orcus::spreadsheet::sheet* sheet = doc.get_sheet(0);
        std::ostringstream dump;
        // The name given here becomes the first part of each line of the dump, which is why the
        // expected entries start with "Vevők/".
        sheet->dump_check(dump, "Vevők");
        const QString cells = QString::fromStdString(dump.str());
        // Title block, the filter line without its break, captions at row 8, "=" kept as text, the sum.
        // (rows and columns from 0 in the dump)
        for (const char* expected :
             {"Vevők/2/0:string:\"Vevők\"", "Vevők/2/0:merge-width:3",
              "Vevők/4/0:string:\"Szűrő feltételek:\"", "Vevők/5/0:string:\"Város:Győr vagy Pécs\"",
              "Vevők/7/0:string:\"Név\"", "Vevők/7/2:string:\"Egyenleg\"", "Vevők/8/0:string:\"=Kovács\"",
              "Vevők/8/2:numeric:250.5", "Vevők/10/2:formula:SUM(C9:C10):750"})
            QVERIFY2(cells.contains(QString::fromUtf8(expected)),
                     qPrintable(expected + QStringLiteral("\n") + cells));
        const auto& styles = doc.get_styles();
        // Row 8, column 2 counted from 0 is cell C9, the balance of the first record.
        const auto* format = styles.get_cell_format(sheet->get_cell_format(8, 2));
        QVERIFY(format);
        // The cell's number format is known by its identifier in the workbook.
        QString code;
        // The identifier of a number format is not its position in the list, so the formats are
        // searched for it. The text is taken with its length, since a string view need not end in
        // a zero character.
        for (size_t i = 0; i < styles.get_number_format_count(); ++i)
            if (const auto* n = styles.get_number_format(i); n && n->identifier == format->number_format)
                code = QString::fromUtf8(n->format_string.data(), qsizetype(n->format_string.size()));
        QCOMPARE(code, QStringLiteral("#,##0.00\" Ft\""));
        // Cell A8, the first caption, which must be set in bold. The pointers for the cell format
        // and the font are checked before use, because the lookup may return null.
        const auto* caption = styles.get_cell_format(sheet->get_cell_format(7, 0));
        QVERIFY(caption);
        const auto* font = styles.get_font(caption->font);
        QVERIFY(font);
        QVERIFY(font->bold);
    }

    // The folder "nincs" is never created. The export must say that the folder is missing, name
    // the full path and leave no file there.
    void failedXlsxLeavesNoFile() {
        Customers customers;
        const QString missing = dir.filePath(QStringLiteral("nincs/vevok.xlsx"));
        try {
            WriteListXlsx(exportInput(customers, writeLayout()), missing);
            QFAIL("a workbook was written into a folder that does not exist");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A fájl nem írható (%1): a mappa nem létezik").arg(missing));
        }
        QVERIFY(!QFileInfo::exists(missing));
        // Columns count from 0, so 25 is "Z" and 26 the first name with two letters. An error in
        // that step would put wrong column names into the formulas of wide lists.
        QCOMPARE(XlsxWorkbook::ColumnName(26), QStringLiteral("AA"));
    }

    // A list's name becomes the sheet's name: one Excel refuses is made one it accepts, and the title
    // above the list keeps the name as it stands.
    void xlsxSheetNamesAreOnesExcelAccepts_data() {
        // Brackets become parentheses, other forbidden signs a hyphen, and apostrophes go only at
        // the two ends: "'Régi' felszólítások" keeps its inner one. The cut is at 31 UTF-16 units.
        // In the cut-apostrophe row the apostrophe is the 31st, so the ends have to be cleaned
        // after the cut too, leaving 30. The emoji would take units 31 and 32 and is dropped whole
        // instead of being split.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("brackets") << QStringLiteral("Fizetési felszólítások [2026]")
                                  << QStringLiteral("Fizetési felszólítások (2026)");
        QTest::newRow("apostrophes at the ends")
            << QStringLiteral("'Régi' felszólítások") << QStringLiteral("Régi' felszólítások");
        QTest::newRow("apostrophe at the end") << QStringLiteral("Vevők'") << QStringLiteral("Vevők");
        QTest::newRow("forbidden signs")
            << QStringLiteral("Számlák 12/2026: A*B? C\\D") << QStringLiteral("Számlák 12-2026- A-B- C-D");
        QTest::newRow("longer than 31") << QStringLiteral("Kintlévőségek ügyfelenként és hónaponként 2026")
                                        << QStringLiteral("Kintlévőségek ügyfelenként és h");
        QTest::newRow("apostrophe where it is cut")
            << QStringLiteral("Ügyfelek listája régi rendszer' szerint")
            << QStringLiteral("Ügyfelek listája régi rendszer");
        QTest::newRow("nothing left") << QStringLiteral("''") << QStringLiteral("Sheet1");
        QTest::newRow("the spreadsheet's own name")
            << QStringLiteral("History") << QStringLiteral("History 1");
        QTest::newRow("emoji at the limit") << QStringLiteral("Ügyfelek listája régi rendszer\U0001F600")
                                            << QStringLiteral("Ügyfelek listája régi rendszer");
    }
    void xlsxSheetNamesAreOnesExcelAccepts() {
        QFETCH(QString, title);
        QFETCH(QString, sheet);
        Customers customers;
        customers.add(QStringLiteral("Kovács"), QStringLiteral("Győr"), 1, 1);
        ListExportInput in = exportInput(customers, writeLayout());
        in.title = title;
        // Reads back the sheet's name, the title in A3 and the first record in A7. The title must
        // be the original text, since only the sheet's name is bound by the limits.
        const QString read = writtenWorkbook(in, QStringLiteral("lapnev.xlsx"),
                                             "print(book.sheetnames[0])\n"
                                             "print(book.active['A3'].value)\n"
                                             "print(book.active['A7'].value)\n");
        QCOMPARE(read, sheet + QLatin1Char('\n') + title + QStringLiteral("\nKovács\n"));
    }

    // A text longer than an Excel cell holds is written cut to the cell's limit; the rest of the
    // workbook is whole, and the closing message names the rows cut.
    void xlsxCutsTextsPastTheCellLimitAndNamesTheRows() {
        // Remarks are memo fields without a length of their own.
        MemDataSet set(QStringLiteral("Szamlak"));
        // The memo type has no length, so the data set itself does not shorten the long values
        // before the export sees them.
        set.addField(QStringLiteral("TARGY"), FieldType::Memo);
        set.addField(QStringLiteral("MEGJEGYZES"), FieldType::Memo);
        set.addField(QStringLiteral("KOD"), FieldType::Integer);
        set.open();
        // The lengths sit around the limit of 32767. Record 2 has 40000 and record 3 has 32768, so
        // both are cut; record 4 has exactly 32767 and must be neither cut nor named in the
        // message.
        const QList<std::pair<QString, QString>> rows = {
            {QStringLiteral("1/2026"), QStringLiteral("Rövid")},
            {QString(40000, QLatin1Char('x')), QStringLiteral("Pécs")},
            {QStringLiteral("3/2026"), QString(32767, QLatin1Char('y')) + QStringLiteral("z")},
            {QStringLiteral("4/2026"), QString(32767, QLatin1Char('w'))}};
        for (int i = 0; i < rows.size(); ++i) {
            set.append();
            set.fieldByName(QStringLiteral("TARGY")).setValue(rows[i].first);
            set.fieldByName(QStringLiteral("MEGJEGYZES")).setValue(rows[i].second);
            set.fieldByName(QStringLiteral("KOD")).setValue(i + 1);
            set.post();
        }
        ListExportInput in;
        in.title = QStringLiteral("Bejövő számlák");
        in.printCompany = false;
        for (const char* field : {"TARGY", "MEGJEGYZES", "KOD"})
            in.columns << ListColumn{QString(), QStringLiteral("Szamlak"), QString::fromLatin1(field),
                                     QString::fromLatin1(field), 3};
        in.dataSet = [&set](const QString&) { return &set; };
        const QString file = dir.filePath(QStringLiteral("hosszu.xlsx"));
        test::ScriptedDialogs dialogs;
        // Answers the save dialog by its object name: the handler selects the file and accepts, as
        // the user would. It has to be registered before ExportListToExcel, which returns only
        // after its dialogs are closed.
        dialogs.onWindow(QString::fromLatin1(kExcelSaveDialogName), [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(file);
            return int(QDialog::Accepted);
        });
        // The question whether to show the workbook is answered with no, so the test does not go
        // on to open it. The closing message comes after this and names records 2 and 3, counted
        // from 1 without the caption line.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_XLS_MEGJELENITESE")).answer(mrNo);
        dialogs.expect(DialogKind::Information, QString())
            .saying(QStringLiteral("Az Excel-fájl elkészítése befejeződött.\n\n"
                                   "Néhány szöveg hosszabb, mint amennyit egy Excel-cella befogad (32 767 "
                                   "karakter): a cellában az eleje áll. Érintett sorok: 2, 3"))
            .answer(mrOk);
        QCOMPARE(ExportListToExcel(in, nullptr), std::optional<QString>(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Prints the text lengths of the two columns and the code for rows 7 to 10. "6 32767 3"
        // means that the long remark was cut and the cells around it are still in place.
        const QString read = test::PythonOutput(
            QStringLiteral("import sys, openpyxl\n"
                           "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                           "for row in sheet.iter_rows(min_row=7, max_row=10, max_col=3):\n"
                           "    print(len(row[0].value), len(row[1].value), row[2].value)\n"),
            file);
        QCOMPARE(read, QStringLiteral("6 5 1\n32767 4 2\n6 32767 3\n6 32767 4\n"));
        // 32766 letters and an emoji make 32768 units. A plain cut at 32767 would keep half of the
        // surrogate pair, so the pair is dropped and 32766 remain.
        QCOMPARE(XlsxWorkbook::FitText(QString(32766, QLatin1Char('a')) + QStringLiteral("\U0001F600")),
                 QString(32766, QLatin1Char('a')));
    }

    void textFileIsCp1250WithASeparatorAfterEveryCell() {
        // The expected bytes are code page 1250 written with hex escapes. Some literals are split
        // after an escape, as in "P\xe9" "cs", because the compiler would otherwise take the
        // letter c as a further hex digit.
        Customers customers;
        // The first name holds the separator and two quotes. As a quoted cell it gets quotes
        // around it and each inner quote doubled; in the web-shop kind each of these characters
        // becomes a blank.
        customers.add(QStringLiteral("Kő; és \"Társa\""), QStringLiteral("Győr"), 250.5, 1);
        customers.add(QStringLiteral("Szabó"), QStringLiteral("Pécs"), 499.25, 2);
        ListExportInput in = exportInput(customers, writeLayout());
        // A value holding the separator or a quote is quoted; the sums carry the column's decimals.
        QCOMPARE(ListTextBytes(in, ListTextKind::Semicolon),
                 QByteArray("N\xe9v;V\xe1ros;Egyenleg;\r\n"
                            "\"K\xf5; \xe9s \"\"T\xe1rsa\"\"\";Gy\xf5r;250,50;\r\n"
                            "Szab\xf3;P\xe9"
                            "cs;499,25;\r\n"
                            ";;749,75;\r\n"));
        // The web-shop kind of a read-only layout: whole numbers, no quoting, the separator and the
        // quote a blank and no sums line.
        in.webShop = true;
        // 250.5 is written as 251 and 499.25 as 499. The semicolon after "Kő" turns into a blank
        // beside the one already there, hence two blanks in a row, and the quote at the end leaves
        // one trailing blank.
        QCOMPARE(ListTextBytes(in, ListTextKind::WebShop),
                 QByteArray("N\xe9v;V\xe1ros;Egyenleg;\r\n"
                            "K\xf5  \xe9s  T\xe1rsa ;Gy\xf5r;251;\r\n"
                            "Szab\xf3;P\xe9"
                            "cs;499;\r\n"));
        // Writing replaces the file whole.
        const QString file = dir.filePath(QStringLiteral("vevok.txt"));
        // The tab kind is checked through the file writer rather than through ListTextBytes, so
        // the writing itself is covered. The separator after the last caption is there as well.
        WriteListText(in, file, ListTextKind::Tab);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("N\xe9v\tV\xe1ros\tEgyenleg\t\r\n"));
    }

    // The rows of a text file as Python's csv module reads them in code page 1250 with ";".
    static QList<QStringList> csvRows(const QString& file) {
        // newline='' hands the line ends to the csv module untouched, so a break inside a quoted
        // cell would be kept. json.dumps writes non-ASCII letters as escapes, which makes the
        // output independent of the console's encoding.
        const QString out =
            test::PythonOutput(QStringLiteral("import csv, json, sys\n"
                                              "with open(sys.argv[1], encoding='cp1250', newline='') as f:\n"
                                              "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                               file);
        QList<QStringList> rows;
        // Turns the JSON array of arrays into lists of strings. Output that is not valid JSON
        // gives an empty result, which then fails in the caller's comparison.
        for (const QJsonValue& row : QJsonDocument::fromJson(out.toUtf8()).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows << cells;
        }
        return rows;
    }

    // Exports the list as a text file of the save dialog's filter `filterIndex` (from 0), expecting
    // the closing message `told`.
    static void exportText(const ListExportInput& in, const QString& file, int filterIndex,
                           const QString& told) {
        test::ScriptedDialogs dialogs;
        dialogs.onWindow(QString::fromLatin1(kTextSaveDialogName), [&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            // The name filter decides the kind of text file. In these tests index 2 gives the
            // quoted ";" file that csvRows reads, and index 0 is used for the web shop.
            dialog.selectNameFilter(dialog.nameFilters().value(filterIndex));
            dialog.selectFile(file);
            return int(QDialog::Accepted);
        });
        // The whole closing message is expected, so an unexpected note about replaced letters
        // fails as surely as a missing one.
        dialogs.expect(DialogKind::Information, QString()).saying(told).answer(mrOk);
        // A failed check leaves only this helper. The calling test continues and may report
        // further failures from its own reading of the file.
        QCOMPARE(ExportListToText(in, nullptr), std::optional<QString>(file));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Letters code page 1250 lacks are written as the nearest ones, and the closing message says so,
    // naming the rows.
    void textExportWritesTheNearestLettersAndNamesTheRows() {
        Customers customers;
        customers.add(QStringLiteral("Kovács Kft."), QStringLiteral("Győr"), 1, 1);
        // "Ș", "ș" and "Ț" with a comma below are not in code page 1250, but "â" is. The record
        // becomes "Stefan Brasov SRL" and "Tara Bârsei": only the missing letters are changed.
        customers.add(QStringLiteral("Ștefan Brașov SRL"), QStringLiteral("Țara Bârsei"), 2, 2);
        customers.add(QStringLiteral("Ñandú"), QStringLiteral("São Paulo"), 3, 3);
        customers.add(QStringLiteral("Szabó"), QStringLiteral("Pécs"), 4, 4);
        const ListExportInput in = exportInput(customers, writeLayout());
        const QString file = dir.filePath(QStringLiteral("kozeli.txt"));
        exportText(in, file, 2,
                   QStringLiteral("A szöveges fájl elkészítése sikeresen befejeződött!\n\n"
                                  "Néhány betű nem írható a fájl kódlapjával (1250): helyette a legközelebbi "
                                  "betű, vagy ahol ilyen nincs, \"?\" áll. Érintett sorok: 2, 3"));
        const QList<QStringList> rows = csvRows(file);
        // Six lines: the captions, four records and the sums. Index 0 of the rows is the caption
        // line, so rows[2] is record 2 of the message.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[1].mid(0, 2), QStringList({QStringLiteral("Kovács Kft."), QStringLiteral("Győr")}));
        QCOMPARE(rows[2].mid(0, 2),
                 QStringList({QStringLiteral("Stefan Brasov SRL"), QStringLiteral("Tara Bârsei")}));
        QCOMPARE(rows[3].mid(0, 2), QStringList({QStringLiteral("Nandú"), QStringLiteral("Sao Paulo")}));
        // Without a letter to stand for it a character is "?"; an export without such a character
        // closes with the message alone.
        QCOMPARE(EncodeCp1250Nearest(QStringLiteral("中 €")), QByteArray("? \x80"));
        // A full-width sign never turns into the separator, a quote or a command of the file.
        QCOMPARE(EncodeCp1250Nearest(QStringLiteral("Ａ；＂＾ﬁ")), QByteArray("A???fi"));
        Customers plain;
        plain.add(QStringLiteral("Kovács Kft."), QStringLiteral("Győr"), 1, 1);
        // Writes to the same path with a record that needs no replacement. The message must then
        // be the short one, with no note carried over from the export before it.
        exportText(exportInput(plain, writeLayout()), file, 2,
                   QStringLiteral("A szöveges fájl elkészítése sikeresen befejeződött!"));
    }

    // Accents typed as combining marks are composed before the code page is asked, and a character
    // outside the basic plane is one "?"; only a row that really lost a letter is named.
    void nearestLettersComposeFirstAndWriteOneSignPerCharacter_data() {
        // `replaced` tells whether a letter was really lost. Composing o and U+030B into "ő" loses
        // nothing, so the flag stays false; "x" with an acute accent has no composed form, loses
        // the accent and is reported. An emoji is two UTF-16 units but must give one "?".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("decomposed") << QStringLiteral("Ko\u030Bmu\u030Bves") << QByteArray("K\xf5m\xfbves")
                                    << false;
        QTest::newRow("decomposed capital") << QStringLiteral("A\u0301rvi\u0301ztu\u030Bro\u0308")
                                            << QByteArray("\xc1rv\xedzt\xfbr\xf6") << false;
        QTest::newRow("emoji") << QStringLiteral("Kft. \U0001F600!") << QByteArray("Kft. ?!") << true;
        QTest::newRow("two emoji") << QStringLiteral("\U0001F600\U0001F4A9") << QByteArray("??") << true;
        QTest::newRow("mathematical letter") << QStringLiteral("\U0001D400b") << QByteArray("Ab") << true;
        QTest::newRow("accent without a composed form")
            << QStringLiteral("x\u0301y") << QByteArray("xy") << true;
    }
    void nearestLettersComposeFirstAndWriteOneSignPerCharacter() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(bool, replaced);
        // Starts with the opposite of the expected value, so the comparison passes only if the
        // encoder sets the flag in both cases and does not leave it alone when nothing was
        // replaced.
        bool nearest = !replaced;
        QCOMPARE(EncodeCp1250Nearest(typed, &nearest), written);
        QCOMPARE(nearest, replaced);
        Customers customers;
        customers.add(typed, QStringLiteral("Győr"), 1, 1);
        const QString file = dir.filePath(QStringLiteral("komponalt.txt"));
        exportText(exportInput(customers, writeLayout()), file, 2,
                   replaced ? QStringLiteral(
                                  "A szöveges fájl elkészítése sikeresen befejeződött!\n\n"
                                  "Néhány betű nem írható a fájl kódlapjával (1250): helyette a "
                                  "legközelebbi betű, vagy ahol ilyen nincs, \"?\" áll. Érintett sorok: 1")
                            : QStringLiteral("A szöveges fájl elkészítése sikeresen befejeződött!"));
        // Takes the first record's name from the exported file and compares it with the same bytes
        // decoded, so the export must agree with the encoder called directly.
        QCOMPARE(csvRows(file).value(1).value(0), DecodeCp1250(written));
    }

    // A web shop reads one product per line and one field per ";": a name holding either, or
    // beginning with a quote, stays one field of one record, and no sums line is written.
    void webShopExportKeepsOneProductPerRecord() {
        Customers customers;
        customers.add(QStringLiteral("Tábla; fehér"), QStringLiteral("Győr"), 1200.4, 1);
        // The line breaks and separators in this name would otherwise start a second record with
        // invented fields. Each such character becomes one blank, so "\r\n" and ";\n" both leave
        // two, as in "Tábla  Hamis Budapest 1  Másik".
        customers.add(QStringLiteral("Tábla\r\nHamis;Budapest;1;\nMásik"), QStringLiteral("Pécs"), 99.6, 2);
        // A quote at the start of a field would make a csv reader take the following separators as
        // text. Written as a blank, it leaves the field's borders where they are.
        customers.add(QStringLiteral("\"Nyitott idézőjel; Bt."), QStringLiteral("Eger \"Vár\""), 5, 3);
        customers.add(QStringLiteral("Utolsó"), QStringLiteral("Vác"), 7, 4);
        ListExportInput in = exportInput(customers, writeLayout());
        // Set on the finished input, since the layout "Alap" does not ask for it. Together with
        // filter index 0 it selects the web-shop form.
        in.webShop = true;
        const QString file = dir.filePath(QStringLiteral("webaruhaz.txt"));
        exportText(in, file, 0, QStringLiteral("A szöveges fájl elkészítése sikeresen befejeződött!"));
        const QList<QStringList> rows = csvRows(file);
        // The empty last cell of each line comes from the separator written after the third one.
        // Amounts are rounded to whole numbers, 1200.4 to 1200 and 99.6 to 100, and the list ends
        // with the fourth record because there is no sums line.
        const QList<QStringList> expected = {
            {QStringLiteral("Név"), QStringLiteral("Város"), QStringLiteral("Egyenleg"), QString()},
            {QStringLiteral("Tábla  fehér"), QStringLiteral("Győr"), QStringLiteral("1200"), QString()},
            {QStringLiteral("Tábla  Hamis Budapest 1  Másik"), QStringLiteral("Pécs"), QStringLiteral("100"),
             QString()},
            {QStringLiteral(" Nyitott idézőjel  Bt."), QStringLiteral("Eger  Vár "), QStringLiteral("5"),
             QString()},
            {QStringLiteral("Utolsó"), QStringLiteral("Vác"), QStringLiteral("7"), QString()}};
        QCOMPARE(rows, expected);
    }

    // Date fields are date cells in the list's notation, as a spreadsheet reader finds them.
    void xlsxWritesDatesAsDateCells() {
        // The numbers "12/2026" and "13/2026" look like dates to a spreadsheet. They must stay
        // text cells with the format "@", while the QDate values beside them become real dates.
        MemDataSet set(QStringLiteral("Szamlak"));
        set.addField(QStringLiteral("SZAMLASZAM"), FieldType::String, 20);
        set.addField(QStringLiteral("DATUM"), FieldType::Date);
        set.open();
        for (const auto& [number, date] :
             {std::pair{"12/2026", QDate(2026, 3, 2)}, {"13/2026", QDate(2026, 12, 17)}}) {
            set.append();
            set.fieldByName(QStringLiteral("SZAMLASZAM")).setValue(QString::fromLatin1(number));
            set.fieldByName(QStringLiteral("DATUM")).setValue(date);
            set.post();
        }
        ListExportInput in;
        in.title = QStringLiteral("Számlák");
        in.printCompany = false;
        in.columns = {ListColumn{QString(), QStringLiteral("Szamlak"), QStringLiteral("SZAMLASZAM"),
                                 QStringLiteral("Számlaszám"), 3},
                      ListColumn{QString(), QStringLiteral("Szamlak"), QStringLiteral("DATUM"),
                                 QStringLiteral("Kelt"), 3}};
        in.dataSet = [&set](const QString&) { return &set; };
        // Prints the place, Python type, value and number format of the cells from the caption row
        // on. The type is the point: a date written as text would come back as str and not as
        // datetime.
        const QString cells = writtenWorkbook(
            in, QStringLiteral("szamlak.xlsx"),
            "for row in book.active.iter_rows(min_row=6):\n"
            "    for c in row:\n"
            "        print(c.coordinate, type(c.value).__name__, c.value, c.number_format)\n");
        for (const char* expected : {"A7 str 12/2026 @", "B7 datetime 2026-03-02 00:00:00 yyyy.mm.dd.",
                                     "B8 datetime 2026-12-17 00:00:00 yyyy.mm.dd."})
            QVERIFY2(cells.contains(QString::fromLatin1(expected)), qPrintable(cells));
    }

    // A date-and-time field is a date cell that keeps its time of day, shown in the field's own
    // display format (its "nn" the minutes) or in the language's notation.
    void xlsxWritesDateTimesWithTheirTime_data() {
        // Each expected line holds the cell, its type, its value and its number format. "nn" in
        // the field's format becomes "mm" in the workbook, also when the time stands first, and an
        // empty format falls back to the notation of the language.
        QTest::addColumn<QString>("displayFormat");
        QTest::addColumn<QString>("cell");
        QTest::newRow("the field's format")
            << QStringLiteral("yyyy.mm.dd. hh:nn")
            << QStringLiteral("A7 datetime 2026-03-02 14:35:00 yyyy.mm.dd. hh:mm");
        QTest::newRow("the field's format, time first")
            << QStringLiteral("hh:nn yyyy.mm.dd.")
            << QStringLiteral("A7 datetime 2026-03-02 14:35:00 hh:mm yyyy.mm.dd.");
        QTest::newRow("the language's notation")
            << QString() << QStringLiteral("A7 datetime 2026-03-02 14:35:00 yyyy.mm.dd. hh:mm");
    }
    void xlsxWritesDateTimesWithTheirTime() {
        QFETCH(QString, displayFormat);
        QFETCH(QString, cell);
        MemDataSet set(QStringLiteral("Naplo"));
        set.addField(QStringLiteral("IDOPONT"), FieldType::DateTime).displayFormat = displayFormat;
        set.open();
        set.append();
        // 14:35 has to survive in the value itself. If only the date were written, the cell would
        // read back as 00:00:00 whatever its format shows.
        set.fieldByName(QStringLiteral("IDOPONT")).setValue(QDateTime(QDate(2026, 3, 2), QTime(14, 35)));
        set.post();
        ListExportInput in;
        in.title = QStringLiteral("Napló");
        in.printCompany = false;
        in.columns = {ListColumn{QString(), QStringLiteral("Naplo"), QStringLiteral("IDOPONT"),
                                 QStringLiteral("Időpont"), 3}};
        in.dataSet = [&set](const QString&) { return &set; };
        const QString cells =
            writtenWorkbook(in, QStringLiteral("naplo.xlsx"),
                            "c = book.active['A7']\n"
                            "print(c.coordinate, type(c.value).__name__, c.value, c.number_format)\n");
        QCOMPARE(cells, cell + QLatin1Char('\n'));
    }

    // A text beginning like a formula is written with an apostrophe before it, so that no spreadsheet
    // runs it; numbers (a negative balance among them) are written as they are.
    void textCellsThatLookLikeFormulasAreDefused() {
        // The records cover the four starting characters "=", "+", "-" and "@" in text fields, a
        // negative number, and "Szabó=Társa", where the sign stands inside and nothing is added.
        Customers customers;
        customers.add(QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"), QStringLiteral("+36 1"), -250.5, 1);
        customers.add(QStringLiteral("-Kovács"), QStringLiteral("@Győr"), 10, 2);
        customers.add(QStringLiteral("Szabó=Társa"), QStringLiteral("Pécs"), 0, 3);
        const ListExportInput in = exportInput(customers, writeLayout());
        // The apostrophe is put in first and the quoting is applied to the result, so the first
        // cell starts with a quote and then the apostrophe. The amounts stay bare: -250,50, and in
        // the sums line -250.5 + 10 + 0 = -240,50.
        QCOMPARE(ListTextBytes(in, ListTextKind::Tab),
                 QByteArray("N\xe9v\tV\xe1ros\tEgyenleg\t\r\n"
                            "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"\t'+36 1\t-250,50\t\r\n"
                            "'-Kov\xe1"
                            "cs\t'@Gy\xf5r\t10,00\t\r\n"
                            "Szab\xf3=T\xe1rsa\tP\xe9"
                            "cs\t0,00\t\r\n"
                            "\t\t-240,50\t\r\n"));
    }

    // A tab or a carriage return before a formula is passed over by spreadsheets: such a text gets
    // the apostrophe too, in every kind of text export.
    void aFormulaAfterATabOrACarriageReturnIsDefused() {
        // Looking at the first character alone would miss these two texts. In the output both have
        // the apostrophe in front; the one with the carriage return is also quoted, while a tab
        // needs no quotes in a ";" file.
        Customers customers;
        customers.add(QStringLiteral("\t=1+1"), QStringLiteral("\r=2+2"), 0, 1);
        const ListExportInput in = exportInput(customers, writeLayout());
        QCOMPARE(ListTextBytes(in, ListTextKind::Semicolon), QByteArray("N\xe9v;V\xe1ros;Egyenleg;\r\n"
                                                                        "'\t=1+1;\"'\r=2+2\";0,00;\r\n"
                                                                        ";;0,00;\r\n"));
    }

    // Last: the window in English and German from the language source.
    void speaksEnglishAndGerman() {
        // Reads the language rows from the source folder and loads them into the fixture's
        // database, where the translated texts are then looked up. The same rows serve later to
        // find texts of the window that have no entry.
        const QList<test::LanguageRow> rows = test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)});
        test::LoadLanguageRows(fx->dm().RendszerConnection, rows);
        // Goes back to LAN1 however the test ends. The three steps are the same as in the loop and
        // keep their order: choose the language, close the queries that were open for the previous
        // one, then load the messages.
        const test::Finally reset([] {
            SetCurrentLanguage(QStringLiteral("LAN1"));
            CloseLanguageQueries();
            LoadTranslatedMessages();
        });
        Customers customers;
        ListPrintRequest r;
        r.dataOwner = &customers;
        r.caption = QStringLiteral("Ügyféllista");
        r.layoutFile = writeLayout();
        r.registryKey = QStringLiteral("Nyomtatás\\Ügyféllista");
        // The expected texts of one language: the first tab, the print button, entry 3 of the
        // target list, the notes on replaced letters and cut cells, and the message for a missing
        // folder with %1 for the path.
        struct Expected {
            const char* code;
            const char* settings;
            const char* print;
            const char* target;
            const char* nearestLetters;
            const char* cutCells;
            const char* noFolder;
        };
        // The Hungarian entry comes last, so it also shows that the texts return after two other
        // languages have been loaded.
        const Expected languages[] = {
            {"LAN2", "Settings", "&Print", "To a text file",
             "Some letters cannot be written in the file's code page (1250): the nearest letter stands in "
             "their place, or \"?\" where there is none. Rows concerned: 2, 3, 5, 8, 13 …",
             "Some texts are longer than an Excel cell holds (32,767 characters): the cell holds their "
             "beginning. Rows concerned: 4",
             "The file cannot be written (%1): the folder does not exist"},
            {"LAN3", "Einstellungen", "&Drucken", "In eine Textdatei",
             "Einige Buchstaben sind in der Codepage der Datei (1250) nicht darstellbar: an ihrer Stelle "
             "steht "
             "der nächste Buchstabe oder, wo es keinen gibt, „?“. Betroffene Zeilen: 2, 3, 5, 8, 13 …",
             "Einige Texte sind länger, als eine Excel-Zelle aufnimmt (32.767 Zeichen): die Zelle enthält "
             "ihren Anfang. Betroffene Zeilen: 4",
             "Die Datei kann nicht geschrieben werden (%1): der Ordner existiert nicht"},
            {"LAN1", "Beállítások", "&Nyomtat", "Szöveges fájlba",
             "Néhány betű nem írható a fájl kódlapjával (1250): helyette a legközelebbi betű, vagy ahol "
             "ilyen "
             "nincs, \"?\" áll. Érintett sorok: 2, 3, 5, 8, 13 …",
             "Néhány szöveg hosszabb, mint amennyit egy Excel-cella befogad (32 767 karakter): a cellában az "
             "eleje áll. Érintett sorok: 4",
             "A fájl nem írható (%1): a mappa nem létezik"}};
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        for (const Expected& language : languages) {
            SetCurrentLanguage(QLatin1String(language.code));
            CloseLanguageQueries();
            LoadTranslatedMessages();
            // A new window is made for each language, after the messages are loaded, so that its
            // texts are filled in under the current language.
            TUgyfelListaNyomtForm window;
            QVERIFY(window.Prepare(r));
            QCOMPARE(window.PageControl1->tabText(0), QString::fromUtf8(language.settings));
            QCOMPARE(window.btnNyomtat->text(), QString::fromUtf8(language.print));
            QCOMPARE(window.NyomtHelyeCombo->itemText(3), QString::fromUtf8(language.target));
            // Six rows are given and five are printed, followed by "…", so a long export does not
            // produce an endless message. The cut-cell note with a single row has no ellipsis.
            QCOMPARE(ReplacedRowsNote({2, 3, 5, 8, 13, 21}), QString::fromUtf8(language.nearestLetters));
            QCOMPARE(CutCellsNote({4}), QString::fromUtf8(language.cutCells));
            const QString missingFolder = dir.filePath(QStringLiteral("nincs/vevok.xlsx"));
            try {
                // The customers have no records here and need none, because the export fails on
                // the folder. This checks that the text of an exception is translated as well as
                // the texts of the window.
                WriteListXlsx(exportInput(customers, writeLayout()), missingFolder);
                QFAIL("a workbook was written into a folder that does not exist");
            } catch (const ECorvantis& e) {
                QCOMPARE(e.message(), QString::fromUtf8(language.noFolder).arg(missingFolder));
            }
            // Collects the window's texts that the language rows do not cover. The joined list
            // becomes the failure message, so it names what has to be added.
            const QStringList missing = test::MissingLanguageRows(&window, rows);
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
            // Pictures are taken only when CV_SCREENSHOT_DIR is set; an ordinary run never shows
            // the window.
            if (!shots.isEmpty()) {
                window.show();
                for (int page = 0; page < 2; ++page) {
                    window.PageControl1->setCurrentIndex(page);
                    // Lets the page change and its layout take effect before the window is
                    // grabbed.
                    QCoreApplication::processEvents();
                    window.grab().save(
                        shots +
                        QStringLiteral("/listprinter-%1-%2.png").arg(QLatin1String(language.code)).arg(page));
                }
            }
        }
    }
};

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT macro is
// included after it; without that include the slots would have no meta-object and the program
// would not link.
CV_TEST_MAIN(TestListPrinter)
#include "test_listprinter.moc"
