// SPDX-License-Identifier: LicenseRef-Corvantis
// Workbooks read into the texts a user sees in their cells: an .xlsx written with libxlsxwriter (two
// sheets, the second active, formulas, dates, truth values), one written by openpyxl, one with inline
// strings, each also with its parts named by absolute paths, the .ods and .xls fixtures, and files that
// are no workbook, are encrypted, damaged, too large or unpack to too much, each refused with its
// reason and, where the fault lies in one cell, that cell.
#include "platform/BiffWorkbook.h"
#include "platform/SpreadsheetReader.h"
#include "platform/XlsxPackage.h"
#include "platform/XlsxWorkbook.h"
#include "support/TestMain.h"
#include "support/WorkbookFiles.h"
#include "support/XlsFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using namespace cv;

class TestSpreadsheetReader : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static QString fixture(const char* name) { return QStringLiteral(CV_FIXTURES "/") + QLatin1String(name); }
    QString write(const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Two sheets, the second marked active; its cells hold every kind of value.
    QString typedWorkbook() {
        const QString path = dir.filePath(QStringLiteral("typed.xlsx"));
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* first = workbook_add_worksheet(book, "Első");
        worksheet_write_string(first, 0, 0, "nem ez", nullptr);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Ügyfelek");
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "yyyy.mm.dd.");
        lxw_format* stamp = workbook_add_format(book);
        format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
        lxw_format* money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00 \"Ft\"");
        const char* header[] = {"Név", "Szám", "Dátum", "Képlet", "Igaz", "Pénz"};
        for (int c = 0; c < 6; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), header[c], nullptr);
        worksheet_write_string(sheet, 1, 0, "Árvíztűrő \"Kft.\"", nullptr);
        worksheet_write_number(sheet, 1, 1, 12.5, nullptr);
        lxw_datetime d{2026, 3, 31, 0, 0, 0};
        worksheet_write_datetime(sheet, 1, 2, &d, date);
        worksheet_write_formula_num(sheet, 1, 3, "=B2*2", nullptr, 0); // recalculated: 25
        worksheet_write_boolean(sheet, 1, 4, 1, nullptr);
        worksheet_write_number(sheet, 1, 5, 1234.5, money);
        worksheet_write_string(sheet, 2, 0, "007", nullptr);
        worksheet_write_number(sheet, 2, 1, 100000, nullptr);
        lxw_datetime t{2025, 12, 1, 8, 30, 0};
        worksheet_write_datetime(sheet, 2, 2, &t, stamp);
        worksheet_write_formula(sheet, 2, 3, "=A3&\"-x\"", nullptr);
        worksheet_write_boolean(sheet, 2, 4, 0, nullptr);
        worksheet_write_number(sheet, 2, 5, 1.0 / 3, nullptr);
        worksheet_activate(sheet);
        workbook_close(book);
        return path;
    }

    // The customers of the other writers' tests, as one writer of each kind wrote them: texts (shared
    // or inline, as the writer chose), numbers, a date, a date with a time, truth values and an error.
    QString openpyxlWorkbook(const char* name) {
        const QString path = dir.filePath(QLatin1String(name));
        const bool written = test::WriteWithOpenpyxl(
            path,
            {{"Név", "Szám", "Dátum", "Igaz", "Kód", "Hiba"},
             {"Árvíztűrő Kft.", 12.5, QDate(2026, 3, 31), true, "007", "#DIV/0!"},
             {"Béta Bt.", 100000, QDateTime(QDate(2025, 12, 1), QTime(8, 30)), false, "008", "#DIV/0!"}});
        return written ? path : QString();
    }
    // With `formulas` the error column is calculated (=1/0), else it holds the error's text.
    QString libxlsxwriterWorkbook(const char* name, bool formulas = true) {
        const QString path = dir.filePath(QLatin1String(name));
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Ügyfelek");
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "yyyy-mm-dd");
        lxw_format* stamp = workbook_add_format(book);
        format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
        const char* header[] = {"Név", "Szám", "Dátum", "Igaz", "Kód", "Hiba"};
        for (int c = 0; c < 6; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), header[c], nullptr);
        const lxw_datetime days[] = {{2026, 3, 31, 0, 0, 0}, {2025, 12, 1, 8, 30, 0}};
        const char* names[] = {"Árvíztűrő Kft.", "Béta Bt."};
        const char* codes[] = {"007", "008"};
        const double numbers[] = {12.5, 100000};
        for (int r = 0; r < 2; ++r) {
            worksheet_write_string(sheet, lxw_row_t(r + 1), 0, names[r], nullptr);
            worksheet_write_number(sheet, lxw_row_t(r + 1), 1, numbers[r], nullptr);
            lxw_datetime d = days[r];
            worksheet_write_datetime(sheet, lxw_row_t(r + 1), 2, &d, r == 0 ? date : stamp);
            worksheet_write_boolean(sheet, lxw_row_t(r + 1), 3, r == 0, nullptr);
            worksheet_write_string(sheet, lxw_row_t(r + 1), 4, codes[r], nullptr);
            if (formulas)
                worksheet_write_formula(sheet, lxw_row_t(r + 1), 5, "=1/0", nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r + 1), 5, "#DIV/0!", nullptr);
        }
        workbook_close(book);
        return path;
    }
    QString copyOfFixture(const char* name, const char* as) {
        const QString path = dir.filePath(QLatin1String(as));
        QFile::remove(path);
        return QFile::copy(fixture(name), path) ? path : QString();
    }
    // The refusal of reading `path`; a workbook that is read gives Unreadable, which no test expects.
    static ESpreadsheet refusal(const QString& path) {
        try {
            SpreadsheetReader::Read(path);
        } catch (const ESpreadsheet& e) {
            return e;
        }
        return ESpreadsheet(ESpreadsheet::Reason::Unreadable, QStringLiteral("the workbook was read"));
    }

    // A workbook openpyxl writes with a formula in C2 of "Ügyfelek" and no stored result (an array
    // formula when `array`): the sheet's texts written into their cells, beside a sheet "Kódok" the
    // formula may read.
    QString openpyxlFormula(const QString& formula, bool array) {
        const QString path = dir.filePath(QStringLiteral("openpyxl-keplet.xlsx"));
        QFile::remove(path);
        // A JSON string is a Python string literal.
        const QByteArray json = QJsonDocument(QJsonArray{formula}).toJson(QJsonDocument::Compact);
        const QString script =
            QStringLiteral("import sys\n"
                           "import openpyxl\n"
                           "book = openpyxl.Workbook()\n"
                           "sheet = book.active\n"
                           "sheet.title = 'Ügyfelek'\n"
                           "for ref, value in [('A1', 'Név'), ('B1', 'Kód'), ('A2', 'O01'), ('B2', 'alma'), "
                           "('A3', 'O02'),\n"
                           "                   ('B3', 'körte')]:\n"
                           "    sheet[ref] = value\n"
                           "codes = book.create_sheet('Kódok')\n"
                           "for ref, value in [('B2', 'első'), ('B3', 'Kódos név'), ('C2', 7), ('C3', 40)]:\n"
                           "    codes[ref] = value\n"
                           "sheet['C2'] = %1\n"
                           "%2"
                           "book.save(sys.argv[1])\n")
                .arg(QString::fromUtf8(json.mid(1, json.size() - 2)),
                     array ? QStringLiteral("sheet.formula_attributes['C2'] = {'t': 'array', 'ref': 'C2'}\n")
                           : QString());
        return test::RunPython(script, path) ? path : QString();
    }

    // An .xls whose formula cells store their results (a number, a date, a text in its own record, an
    // empty text, truth values, an error value), beside literal truth and error values and dates: each
    // formula reads as its stored result, a date as the day the workbook shows, before March 1900 too.
    QString xlsWithFormulas() {
        test::XlsBuilder book;
        const int sheet = book.addSheet(QStringLiteral("Képletek"));
        book.text(sheet, 0, 0, QStringLiteral("Név"));
        book.number(sheet, 1, 0, 12.5);
        book.formulaNumber(sheet, 1, 1, 25);
        book.formulaText(sheet, 1, 2, QStringLiteral("Árvíztűrő x"));
        book.formulaText(sheet, 1, 3, QString());
        book.formulaBoolean(sheet, 1, 4, true);
        book.formulaBoolean(sheet, 1, 5, false);
        book.formulaError(sheet, 1, 6, test::XlsBuilder::kDiv0);
        book.formulaNumber(sheet, 1, 7, 46112, true);
        book.formulaNumber(sheet, 1, 8, 46112.75, true);
        book.formulaNumber(sheet, 1, 9, 15, true);
        book.boolean(sheet, 2, 0, true);
        book.error(sheet, 2, 1, test::XlsBuilder::kNA);
        book.number(sheet, 2, 2, 46112, true);
        book.number(sheet, 2, 3, 15, true);
        book.number(sheet, 2, 4, 59, true);
        book.number(sheet, 2, 5, 61, true);
        book.formulaNumber(sheet, 2, 6, 0.1 + 0.2);
        // A sum of times that falls short of midnight by less than half a second.
        book.formulaNumber(sheet, 2, 7, 46112.9999999999, true);
        const QString path = dir.filePath(QStringLiteral("kepletek.xls"));
        return book.save(path) ? path : QString();
    }

private slots:
    void xlsxCellsReadAsTheirTexts() {
        const SpreadsheetSheet s = SpreadsheetReader::Read(typedWorkbook());
        QCOMPARE(s.name(), QStringLiteral("Ügyfelek"));
        QCOMPARE(s.rowCount(), 3);
        QCOMPARE(s.columnCount(), 6);
        QCOMPARE(s.row(1), (QStringList{"Árvíztűrő \"Kft.\"", "12.5", "2026-03-31", "25", "1", "1234.5"}));
        QCOMPARE(s.row(2),
                 (QStringList{"007", "100000", "2025-12-01 08:30:00", "007-x", "0", "0.3333333333333333"}));
        QCOMPARE(s.cell(7, 7), QString());
    }

    void numbersInTheirShortestForm_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100000.0 << "100000";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("small") << 0.0000001 << "0.0000001";
        QTest::newRow("large") << 1e21 << "1000000000000000000000";
        QTest::newRow("zero") << -0.0 << "0";
    }
    void numbersInTheirShortestForm() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SpreadsheetReader::NumberText(value), text);
    }

    // The same sheet in the two other kinds the import takes, named so that the name says nothing.
    void odsAndXlsRead_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("ods") << fixture("customers.ods")
                             << QStringList{"Árvíztűrő Kft.", "007", "12.5", "2026-03-31", "3", "25", "1"}
                             << QStringList{"Béta Bt.", "008", "0.1", "2025-12-01 08:30:00",
                                            "100000",   "0.2", "0"};
        QTest::newRow("xls") << fixture("customers.xls")
                             << QStringList{"Árvíztűrő Kft.", "007", "12.5", "2026-03-31", "3"}
                             << QStringList{"Béta Bt.", "008", "0.1", "2025-12-01", "100000"};
    }
    void odsAndXlsRead() {
        QFETCH(QString, file);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        const QString copy = dir.filePath(QFileInfo(file).suffix() + QStringLiteral("-as.dat"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(file, copy));
        const SpreadsheetSheet s = SpreadsheetReader::Read(copy);
        QCOMPARE(s.rowCount(), 3);
        QCOMPARE(s.row(0).value(0), QStringLiteral("Név"));
        QCOMPARE(s.row(1), first);
        QCOMPARE(s.row(2), second);
    }

    // Workbooks of two other writers, as they wrote them and with every part named by its absolute
    // path, read whole: numbers, shared and inline texts, dates, truth values, literal and calculated
    // errors; a sheet with formulas through the spreadsheet model, one without from the package.
    void otherWritersReadWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("openpyxl") << openpyxlWorkbook("openpyxl.xlsx") << true;
        QTest::newRow("libxlsxwriter") << libxlsxwriterWorkbook("libxlsxwriter.xlsx") << false;
        const QString absolute = libxlsxwriterWorkbook("libxlsxwriter-absolute.xlsx");
        QTest::newRow("libxlsxwriter, absolute targets")
            << (test::MakeTargetsAbsolute(absolute) ? absolute : QString()) << true;
        const QString plain = libxlsxwriterWorkbook("libxlsxwriter-plain.xlsx", false);
        QTest::newRow("libxlsxwriter without formulas, absolute targets")
            << (test::MakeTargetsAbsolute(plain) ? plain : QString()) << true;
    }
    void otherWritersReadWhole() {
        QFETCH(QString, file);
        QFETCH(bool, absolute);
        QVERIFY(!file.isEmpty());
        QCOMPARE(test::ReadPart(file, QStringLiteral("xl/_rels/workbook.xml.rels"))
                     .contains("Target=\"/xl/worksheets/sheet1.xml\""),
                 absolute);
        const SpreadsheetSheet s = SpreadsheetReader::Read(file);
        QCOMPARE(s.name(), QStringLiteral("Ügyfelek"));
        QCOMPARE(s.rowCount(), 3);
        QCOMPARE(s.row(0), (QStringList{"Név", "Szám", "Dátum", "Igaz", "Kód", "Hiba"}));
        QCOMPARE(s.row(1), (QStringList{"Árvíztűrő Kft.", "12.5", "2026-03-31", "1", "007", "#DIV/0!"}));
        QCOMPARE(s.row(2), (QStringList{"Béta Bt.", "100000", "2025-12-01 08:30:00", "0", "008", "#DIV/0!"}));
    }

    // Texts written into the cells themselves (inline strings) read as the shared ones do, runs joined
    // and the phonetic reading left out, on the active sheet whatever the order of the sheet parts and
    // however the relationships name them.
    void xlsxInlineStringsRead_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("relative") << fixture("inlinestrings.xlsx");
        const QString absolute = copyOfFixture("inlinestrings.xlsx", "inline-absolute.xlsx");
        QTest::newRow("absolute") << (test::MakeTargetsAbsolute(absolute) ? absolute : QString());
    }
    void xlsxInlineStringsRead() {
        QFETCH(QString, file);
        QVERIFY(!file.isEmpty());
        const SpreadsheetSheet s = SpreadsheetReader::Read(file);
        QCOMPARE(s.name(), QStringLiteral("Ügyfelek"));
        QCOMPARE(s.rowCount(), 4);
        QCOMPARE(s.row(0), (QStringList{"Név", "Szám", "Megosztott"}));
        QCOMPARE(s.row(1), (QStringList{"Árvíztűrő Kft.", "12.5", "  szóközzel "}));
        QCOMPARE(s.row(2), QStringList());
        QCOMPARE(s.row(3), (QStringList{"Béta Bt.", "3"}));
    }

    // The sheet the user left the workbook on is read, not the first one.
    void xlsReadsTheSheetItWasLeftOn() {
        const SpreadsheetSheet s = SpreadsheetReader::Read(fixture("activesheet.xls"));
        QCOMPARE(s.name(), QStringLiteral("Ügyfelek 2026"));
        QCOMPARE(s.rowCount(), 2);
        QCOMPARE(s.row(1), QStringList{"Gamma Kft."});
        // A workbook of one sheet reads that one.
        QCOMPARE(SpreadsheetReader::Read(fixture("customers.xls")).name(), QStringLiteral("Ügyfelek"));
    }

    // Formulas stored without a result are calculated from the cells as the reader reads them (texts
    // written into their cells, texts of another sheet) and give what a spreadsheet program shows; what
    // the calculation would get wrong or cannot do is refused, naming the sheet, the cell and the
    // function (the formula itself for an array formula or a failure of the calculation), never read
    // as an error value the workbook does not hold.
    void formulasWithoutResultsGiveTheProgramsValues_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("array");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("function"); // a refusal naming it, when not empty
        QTest::newRow("a text in its cell") << "=A3" << false << "O02"
                                            << "";
        QTest::newRow("joined to a text") << "=B2&\" x\"" << false << "alma x"
                                          << "";
        QTest::newRow("its length") << "=LEN(B2)" << false << "4"
                                    << "";
        QTest::newRow("another sheet's text") << "=Kódok!B3" << false << "Kódos név"
                                              << "";
        QTest::newRow("the header") << "=A1&\"x\"" << false << "Névx"
                                    << "";
        QTest::newRow("another sheet's range") << "=SUM(Kódok!C2:C3)" << false << "47"
                                               << "";
        QTest::newRow("a percent") << "=15%" << false << "0.15"
                                   << "";
        QTest::newRow("a percent of a product") << "=50*20%" << false << "10"
                                                << "";
        QTest::newRow("a division by zero") << "=1/0" << false << "#DIV/0!"
                                            << "";
        QTest::newRow("IFERROR") << "=IFERROR(1/0,5)" << false << ""
                                 << "IFERROR";
        QTest::newRow("MAX of another sheet") << "=MAX(Kódok!C2:C3)" << false << ""
                                              << "MAX";
        QTest::newRow("MIN of another sheet") << "=MIN(Kódok!C2:C3)" << false << ""
                                              << "MIN";
        QTest::newRow("VLOOKUP") << "=VLOOKUP(\"Kódos név\",Kódok!B2:C3,2,FALSE)" << false << ""
                                 << "VLOOKUP";
        QTest::newRow("a newer function") << "=_xlfn.CONCAT(\"a\",\"b\")" << false << ""
                                          << "CONCAT";
        QTest::newRow("an array formula") << "=SUM(Kódok!C2:C3*2)" << true << ""
                                          << "{=SUM(Kódok!C2:C3*2)}";
        QTest::newRow("a text added to a number") << "=\"a\"+1" << false << ""
                                                  << "=\"a\"+1";
    }
    void formulasWithoutResultsGiveTheProgramsValues() {
        QFETCH(QString, formula);
        QFETCH(bool, array);
        QFETCH(QString, value);
        QFETCH(QString, function);
        const QString path = openpyxlFormula(formula, array);
        QVERIFY(!path.isEmpty());
        QVERIFY(test::ReadPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v></v>"));
        if (function.isEmpty()) {
            const SpreadsheetSheet s = SpreadsheetReader::Read(path);
            QCOMPARE(s.cell(1, 2), value);
            QCOMPARE(s.isError(1, 2), value.startsWith(QLatin1Char('#')));
            return;
        }
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Formula);
        QCOMPARE(e.sheet(), QStringLiteral("Ügyfelek"));
        QCOMPARE(e.cell(), QStringLiteral("C2"));
        QCOMPARE(e.function(), function);
    }

    // Days before March 1900 read as the day the workbook shows, a stored date as a date a formula
    // without a result gives: the programs count 29 February 1900, which makes serial 61 the first of
    // March. The .ods counts its dates from their text, and its formulas from 1899-12-30.
    void datesBeforeMarch1900ReadAsShown_data() {
        QTest::addColumn<QDate>("day");
        QTest::newRow("1 January 1900") << QDate(1900, 1, 1);
        QTest::newRow("15 January 1900") << QDate(1900, 1, 15);
        QTest::newRow("28 February 1900") << QDate(1900, 2, 28);
        QTest::newRow("1 March 1900") << QDate(1900, 3, 1);
        QTest::newRow("31 March 2026") << QDate(2026, 3, 31);
    }
    void datesBeforeMarch1900ReadAsShown() {
        QFETCH(QDate, day);
        const QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
        const QString xlsx = dir.filePath(QStringLiteral("korai.xlsx"));
        QFile::remove(xlsx);
        QVERIFY(test::RunPython(QStringLiteral("import datetime, sys\n"
                                               "import openpyxl\n"
                                               "book = openpyxl.Workbook()\n"
                                               "sheet = book.active\n"
                                               "sheet['A1'] = datetime.date(%1, %2, %3)\n"
                                               "sheet['B1'] = '=A1'\n"
                                               "sheet['B1'].number_format = 'yyyy-mm-dd'\n"
                                               "book.save(sys.argv[1])\n")
                                    .arg(day.year())
                                    .arg(day.month())
                                    .arg(day.day()),
                                xlsx));
        QCOMPARE(SpreadsheetReader::Read(xlsx).row(0), (QStringList{text, text}));
        const QString ods = dir.filePath(QStringLiteral("korai.ods"));
        QFile::remove(ods);
        QVERIFY(test::WriteOds(ods, "<table:table-row><table:table-cell office:value-type=\"date\" "
                                    "office:date-value=\"" +
                                        text.toLatin1() + "\"><text:p>" + text.toLatin1() +
                                        "</text:p></table:table-cell></table:table-row>"));
        QCOMPARE(SpreadsheetReader::Read(ods).cell(0, 0), text);
    }

    void xlsFormulaCellsReadAsTheirStoredResults_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("error");
        QTest::newRow("a number") << 1 << 1 << "25" << false;
        QTest::newRow("a text") << 1 << 2 << "Árvíztűrő x" << false;
        QTest::newRow("an empty text") << 1 << 3 << "" << false;
        QTest::newRow("true") << 1 << 4 << "1" << false;
        QTest::newRow("false") << 1 << 5 << "0" << false;
        QTest::newRow("an error") << 1 << 6 << "#DIV/0!" << true;
        QTest::newRow("a date") << 1 << 7 << "2026-03-31" << false;
        QTest::newRow("a date and time") << 1 << 8 << "2026-03-31 18:00:00" << false;
        QTest::newRow("a date in January 1900") << 1 << 9 << "1900-01-15" << false;
        QTest::newRow("a number in its shortest form") << 2 << 6 << "0.30000000000000004" << false;
        QTest::newRow("a literal truth value") << 2 << 0 << "1" << false;
        QTest::newRow("a literal error") << 2 << 1 << "#N/A" << true;
        QTest::newRow("a date cell") << 2 << 2 << "2026-03-31" << false;
        QTest::newRow("a date cell in January 1900") << 2 << 3 << "1900-01-15" << false;
        QTest::newRow("a date cell in February 1900") << 2 << 4 << "1900-02-28" << false;
        QTest::newRow("a date cell in March 1900") << 2 << 5 << "1900-03-01" << false;
        QTest::newRow("a time rounding to midnight") << 2 << 7 << "2026-04-01" << false;
    }
    void xlsFormulaCellsReadAsTheirStoredResults() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, error);
        const QString path = xlsWithFormulas();
        QVERIFY(!path.isEmpty());
        const SpreadsheetSheet s = SpreadsheetReader::Read(path);
        QCOMPARE(s.name(), QStringLiteral("Képletek"));
        QCOMPARE(s.cell(row, column), text);
        QCOMPARE(s.isError(row, column), error);
    }

    // An .xls formula whose result comes from outside the workbook is refused whatever it stores, as
    // in the other kinds: the cell and what it calls or the file it reads are named.
    void xlsFormulaFromOutsideTheWorkbookIsRefused_data() {
        QTest::addColumn<int>("function"); // 0 for a reference into another file
        QTest::addColumn<QString>("named");
        QTest::newRow("HYPERLINK") << 359 << "HYPERLINK";
        QTest::newRow("INDIRECT") << 148 << "INDIRECT";
        QTest::newRow("another file") << 0 << "arak.xls";
    }
    void xlsFormulaFromOutsideTheWorkbookIsRefused() {
        QFETCH(int, function);
        QFETCH(QString, named);
        test::XlsBuilder book;
        const int sheet = book.addSheet(QStringLiteral("Termékek"));
        book.text(sheet, 0, 0, QStringLiteral("Név"));
        if (function == 0) {
            book.addExternalBook(QStringLiteral("arak.xls"));
            book.formulaFromExternal(sheet, 1, 1, 120);
        } else {
            book.formulaCalling(sheet, 1, 1, quint16(function), QStringLiteral("A1"),
                                QStringLiteral("tárolt"));
        }
        const QString path = dir.filePath(QStringLiteral("kulso.xls"));
        QVERIFY(book.save(path));
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Formula);
        QCOMPARE(e.sheet(), QStringLiteral("Termékek"));
        QCOMPARE(e.cell(), QStringLiteral("B2"));
        QCOMPARE(e.function(), named);
    }

    // An older .xls (a "Book" stream of BIFF5, as Excel 95 wrote) stores its formulas in tokens of
    // other sizes (a reference of three bytes): "=A1+530.62" is read with the result it stores, never
    // refused as calling a function its bytes do not hold.
    void olderXlsFormulaIsReadWithItsResult() {
        const auto rec = [](quint16 type, const QByteArray& data) {
            QByteArray out;
            out += char(type & 0xFF);
            out += char(type >> 8);
            out += char(data.size() & 0xFF);
            out += char(data.size() >> 8);
            return out + data;
        };
        const auto bof = [&](quint16 kind) {
            return rec(0x0809, QByteArray::fromHex("0005") + char(kind & 0xFF) + char(kind >> 8) +
                                   QByteArray::fromHex("bb0dcc07"));
        };
        const QByteArray name = QByteArrayLiteral("Munka1");
        const QByteArray eof = rec(0x000A, {});
        QByteArray globals = bof(0x0005);
        const qsizetype sheetAt = globals.size() + 4 + 7 + name.size() + eof.size();
        QByteArray bound;
        for (int i = 0; i < 4; ++i)
            bound += char((sheetAt >> (8 * i)) & 0xFF);
        bound += QByteArray::fromHex("0000") + char(name.size()) + name;
        globals += rec(0x0085, bound) + eof;
        // Row 0, column 1, cell format 15, the result 540.62, no options, then the tokens: a
        // reference to A1 (row with its relative flags, column), the number 530.62, the addition.
        double result = 540.62, constant = 530.62;
        QByteArray formula = QByteArray::fromHex("000001000f00");
        formula += QByteArray(reinterpret_cast<const char*>(&result), 8);
        formula += QByteArray::fromHex("000000000000");
        QByteArray tokens = QByteArray::fromHex("4400c0001f");
        tokens += QByteArray(reinterpret_cast<const char*>(&constant), 8);
        tokens += char(0x03);
        formula += char(tokens.size()) + QByteArray(1, '\0') + tokens;
        const QByteArray stream = globals + bof(0x0010) + rec(0x0006, formula) + eof;
        QHash<QPair<int, int>, spreadsheet::BiffWorkbook::Value> cells;
        try {
            cells = spreadsheet::BiffWorkbook(stream).cells(QStringLiteral("Munka1"),
                                                            SpreadsheetReader::Limits());
        } catch (const ESpreadsheet& e) {
            QFAIL(e.what());
        }
        QCOMPARE(cells.value({0, 1}).text, QStringLiteral("540.62"));
    }

    // A formula result in no form a program writes (an error code none has) is refused naming the
    // sheet and the cell, never read as an empty cell.
    void xlsFormulaResultOfNoKnownFormIsRefused() {
        test::XlsBuilder book;
        const int sheet = book.addSheet(QStringLiteral("Képletek"));
        book.text(sheet, 0, 0, QStringLiteral("Név"));
        book.formulaError(sheet, 3, 2, 0x63);
        const QString path = dir.filePath(QStringLiteral("ismeretlen.xls"));
        QVERIFY(book.save(path));
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Damaged);
        QCOMPARE(e.sheet(), QStringLiteral("Képletek"));
        QCOMPARE(e.cell(), QStringLiteral("C4"));
    }

    void refusedFilesSayWhy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("reason");
        QTest::newRow("missing") << dir.filePath("nincs.xlsx") << int(ESpreadsheet::Reason::Unreadable);
        QTest::newRow("text") << write("szoveg.xlsx", "Név;Kód\nAlma;1\n")
                              << int(ESpreadsheet::Reason::NotAWorkbook);
        QTest::newRow("empty") << write("ures.xlsx", "") << int(ESpreadsheet::Reason::NotAWorkbook);
        // A zip that holds no workbook.
        QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0');
        QTest::newRow("zip") << write("zip.xlsx", zip) << int(ESpreadsheet::Reason::Damaged);
        // An encrypted workbook is a compound file holding the encrypted package and no workbook
        // stream: the .xls fixture with its stream renamed so.
        QFile xls(fixture("customers.xls"));
        xls.open(QIODevice::ReadOnly);
        const QByteArray original = xls.readAll();
        QByteArray encrypted = original;
        const QByteArray workbook("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
        const qsizetype at = encrypted.indexOf(workbook);
        QVERIFY(at > 0);
        const QByteArray package("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0\0", 34);
        encrypted.replace(at, package.size(), package);
        encrypted[at + 64] = char(package.size());
        QTest::newRow("encrypted") << write("titkos.xlsx", encrypted) << int(ESpreadsheet::Reason::Encrypted);
        // A damaged .xls: its header cut off after the signature.
        QTest::newRow("cut xls") << write("csonka.xls", original.left(600))
                                 << int(ESpreadsheet::Reason::Damaged);
    }
    void refusedFilesSayWhy() {
        QFETCH(QString, file);
        QFETCH(int, reason);
        try {
            SpreadsheetReader::Read(file);
            QFAIL("read");
        } catch (const ESpreadsheet& e) {
            QCOMPARE(int(e.reason()), reason);
        }
    }

    void tooManyRowsOrColumnsAreRefused() {
        XlsxWorkbook wide(dir.filePath(QStringLiteral("wide.xlsx")));
        wide.writeText(0, 0, QStringLiteral("Név"));
        wide.writeText(0, 1600, QStringLiteral("túl"));
        wide.close();
        XlsxWorkbook tall(dir.filePath(QStringLiteral("tall.xlsx")));
        tall.writeText(0, 0, QStringLiteral("Név"));
        tall.writeText(1000000, 0, QStringLiteral("túl"));
        tall.close();
        for (const char* name : {"wide.xlsx", "tall.xlsx"}) {
            try {
                SpreadsheetReader::Read(dir.filePath(QLatin1String(name)));
                QFAIL(name);
            } catch (const ESpreadsheet& e) {
                QCOMPARE(e.reason(), ESpreadsheet::Reason::TooLarge);
            }
        }
        // Right at the limits the sheet is read.
        XlsxWorkbook edge(dir.filePath(QStringLiteral("edge.xlsx")));
        edge.writeText(0, 1599, QStringLiteral("utolsó"));
        edge.close();
        QCOMPARE(SpreadsheetReader::Read(dir.filePath(QStringLiteral("edge.xlsx"))).columnCount(), 1600);
    }

    // A part that unpacks to more than the reader takes is refused before it is inflated (1.6 GB of
    // one shared text from a file of about 1.5 MB); a text longer than a cell holds is refused naming
    // its cell.
    void oversizedTextsAreRefused_data() {
        QTest::addColumn<qint64>("characters");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("cell");
        QTest::newRow("1.6 GB shared text")
            << qint64(1'600'000'000) << int(ESpreadsheet::Reason::PartTooLarge) << QString();
        QTest::newRow("32,768 characters")
            << qint64(32'768) << int(ESpreadsheet::Reason::CellTooLong) << QStringLiteral("A2");
        QTest::newRow("3 MiB and one character")
            << qint64(3 << 20) + 1 << int(ESpreadsheet::Reason::CellTooLong) << QStringLiteral("A2");
    }
    void oversizedTextsAreRefused() {
        QFETCH(qint64, characters);
        QFETCH(int, reason);
        QFETCH(QString, cell);
        const QString path = dir.filePath(QStringLiteral("hosszu.xlsx"));
        test::WriteLongSharedString(path, characters);
        QVERIFY(QFileInfo(path).size() < 2'000'000);
        const ESpreadsheet e = refusal(path);
        QCOMPARE(int(e.reason()), reason);
        QCOMPARE(e.sheet(), cell.isEmpty() ? QString() : QStringLiteral("Ügyfelek"));
        QCOMPARE(e.cell(), cell);
        // The longest text a cell holds is read.
        test::WriteLongSharedString(path, 32'767);
        QCOMPARE(SpreadsheetReader::Read(path).cell(1, 0).size(), 32'767);
    }

    // Parts that each stay within the part bound but together pass the package bound are refused
    // before any of them is inflated: the first part, which says it unpacks to more than it holds,
    // is never read. Within a package bound that takes them all, that part is what is refused.
    void partsTogetherPastThePackageBoundAreRefusedUninflated() {
        QList<XlsxPackage::ZipEntry> entries{
            XlsxPackage::Stored(QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>"))};
        XlsxPackage::ZipEntry damaged = XlsxPackage::Stored(QStringLiteral("xl/a.xml"), QByteArray("<a/>"));
        damaged.size = 60'000;
        entries << damaged;
        for (const char* name : {"xl/b.xml", "xl/c.xml"})
            entries << XlsxPackage::Stored(QLatin1String(name), QByteArray(60'000, ' '));
        const QString path = write("osszesen.xlsx", XlsxPackage::ZipOf(entries));
        SpreadsheetReader::Limits limits;
        limits.maxPartBytes = 100'000;
        auto refused = [&](qint64 packageBytes) {
            limits.maxPackageBytes = packageBytes;
            try {
                SpreadsheetReader::Read(path, limits);
            } catch (const ESpreadsheet& e) {
                return std::pair(int(e.reason()), e.detail());
            }
            return std::pair(-1, QString());
        };
        QCOMPARE(refused(150'000),
                 std::pair(int(ESpreadsheet::Reason::PartTooLarge), QStringLiteral("180008 bytes unpacked")));
        QCOMPARE(refused(200'000), std::pair(int(ESpreadsheet::Reason::Damaged), QStringLiteral("xl/a.xml")));
    }

    // Two cells a million rows and 1,574 columns apart are read as the two cells they are.
    void farApartCellsRead() {
        const QString path = dir.filePath(QStringLiteral("tavoli.xlsx"));
        XlsxWorkbook book(path);
        book.writeText(0, 0, QStringLiteral("Név"));
        book.writeText(999'999, 1573, QStringLiteral("messze"));
        book.close();
        const SpreadsheetSheet s = SpreadsheetReader::Read(path);
        QCOMPARE(s.rowCount(), 1'000'000);
        QCOMPARE(s.columnCount(), 1574);
        QCOMPARE(s.row(0), QStringList{"Név"});
        QVERIFY(s.row(1).isEmpty());
        QCOMPARE(s.cell(999'999, 1573), QStringLiteral("messze"));
        QCOMPARE(XlsxWorkbook::ColumnName(1573), QStringLiteral("BHN"));
    }

    // A large sheet, which is scanned in pieces at once, reads as a whole: every row in its place, and
    // of two damaged cells the first is named, wherever the pieces are cut.
    void aLargeSheetReadsAsAWhole() {
        const QString path = dir.filePath(QStringLiteral("nagy.xlsx"));
        {
            XlsxWorkbook book(path, QStringLiteral("Ügyfelek"));
            book.writeText(0, 0, QStringLiteral("Név"));
            for (int r = 1; r <= 40000; ++r) {
                book.writeText(r, 0, QStringLiteral("Ügyfél %1").arg(r));
                book.writeNumber(r, 1, r);
                book.writeText(r, 2, QStringLiteral("Budapest"));
            }
            book.close();
        }
        QVERIFY(test::ReadPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).size() > (4 << 20));
        const SpreadsheetSheet s = SpreadsheetReader::Read(path);
        QCOMPARE(s.rowCount(), 40001);
        for (int r = 1; r <= 40000; ++r)
            QCOMPARE(s.row(r), (QStringList{QStringLiteral("Ügyfél %1").arg(r), QString::number(r),
                                            QStringLiteral("Budapest")}));
        QByteArray part = test::ReadPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        for (const char* cell : {"B39000", "B20000"}) {
            const QByteArray tag = QByteArray("<c r=\"") + cell + "\"";
            const qsizetype at = part.indexOf(tag);
            QVERIFY(at > 0);
            const qsizetype value = part.indexOf("<v>", at) + 3;
            part.insert(value, '\x01');
        }
        QVERIFY(test::ReplaceParts(path, {{QStringLiteral("xl/worksheets/sheet1.xml"), part}}));
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Damaged);
        QCOMPARE(e.cell(), QStringLiteral("B20000"));
    }

    // A raw control character in a cell's text makes the sheet's part no XML: the workbook is refused,
    // naming the sheet and the cell, instead of reading the later cells empty.
    void damagedCellIsNamed() {
        const QString path = copyOfFixture("inlinestrings.xlsx", "vezerlo.xlsx");
        QByteArray part = test::ReadPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(part.contains("tűrő Kft."));
        part.replace("tűrő Kft.", "tű\x01rő Kft.");
        QVERIFY(test::ReplaceParts(path, {{QStringLiteral("xl/worksheets/sheet1.xml"), part}}));
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Damaged);
        QCOMPARE(e.sheet(), QStringLiteral("Ügyfelek"));
        QCOMPARE(e.cell(), QStringLiteral("A2"));
    }

    // Bytes that only look like UTF-8 make the part no XML: an encoded surrogate, an overlong form of a
    // character, a code past U+10FFFF. The workbook is refused naming the cell, as for any other byte
    // that is no UTF-8.
    void bytesThatAreNoUtf8AreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("the first high surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("the last low surrogate") << QByteArray("\xED\xBF\xBF");
        QTest::newRow("an overlong slash in two bytes") << QByteArray("\xC0\xAF");
        QTest::newRow("an overlong character in two bytes") << QByteArray("\xC1\xBF");
        QTest::newRow("an overlong slash in three bytes") << QByteArray("\xE0\x80\xAF");
        QTest::newRow("an overlong character in three bytes") << QByteArray("\xE0\x9F\xBF");
        QTest::newRow("an overlong slash in four bytes") << QByteArray("\xF0\x80\x80\xAF");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    }
    void bytesThatAreNoUtf8AreRefused() {
        QFETCH(QByteArray, bytes);
        const QString path = copyOfFixture("inlinestrings.xlsx", "utf8.xlsx");
        QByteArray part = test::ReadPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(part.contains("szóközzel"));
        part.replace("szóközzel", "szó" + bytes + "közzel");
        QVERIFY(test::ReplaceParts(path, {{QStringLiteral("xl/worksheets/sheet1.xml"), part}}));
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Damaged);
        QCOMPARE(e.sheet(), QStringLiteral("Ügyfelek"));
        QCOMPARE(e.cell(), QStringLiteral("C2"));
    }

    // A formula whose function the reader cannot calculate names its sheet, cell and function, also on
    // a sheet other than the one read.
    void unsupportedFormulaIsNamed_data() {
        QTest::addColumn<int>("sheetOfFormula");
        QTest::newRow("the sheet read") << 1;
        QTest::newRow("another sheet") << 0;
    }
    void unsupportedFormulaIsNamed() {
        QFETCH(int, sheetOfFormula);
        const QString path = dir.filePath(QStringLiteral("keplet.xlsx"));
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheets[] = {workbook_add_worksheet(book, "Régi"),
                                   workbook_add_worksheet(book, "Termékek")};
        worksheet_write_string(sheets[1], 0, 0, "Név", nullptr);
        worksheet_write_string(sheets[1], 1, 0, "Alma", nullptr);
        worksheet_write_formula(sheets[1], 1, 1, "=B1*2", nullptr);
        worksheet_write_formula(sheets[sheetOfFormula], 2, 2, "=HYPERLINK(\"https://example.com\",\"itt\")",
                                nullptr);
        worksheet_activate(sheets[1]);
        workbook_close(book);
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Formula);
        QCOMPARE(e.sheet(), sheetOfFormula == 1 ? QStringLiteral("Termékek") : QStringLiteral("Régi"));
        QCOMPARE(e.cell(), QStringLiteral("C3"));
        QCOMPARE(e.function(), QStringLiteral("HYPERLINK"));
    }

    // An .ods row or cell repeated with a value makes as many rows and cells; a repeat that holds
    // nothing only moves on, and one at the table's end is no row.
    void odsRepeatedRowsAndCellsReadAsWhatTheyMake() {
        const QString path = dir.filePath(QStringLiteral("ismetelt.ods"));
        QVERIFY(test::WriteOds(
            path,
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Név</text:p>"
            "</table:table-cell></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
            "table:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"7\"><text:p>7"
            "</text:p></table:table-cell></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
            "table:number-columns-repeated=\"1024\"/></table:table-row>"
            "<table:table-row><table:table-cell table:number-columns-repeated=\"2\"/><table:table-cell "
            "office:value-type=\"string\"><text:p>utolsó</text:p></table:table-cell></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
            "table:number-columns-repeated=\"1024\"/></table:table-row>"));
        const SpreadsheetSheet s = SpreadsheetReader::Read(path);
        QCOMPARE(s.rowCount(), 1005);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(s.row(r), (QStringList{"7", "7"}));
        QCOMPARE(s.row(4), QStringList());
        QCOMPARE(s.row(1004), (QStringList{"", "", "utolsó"}));
    }

    // An .ods formula stored without a value is calculated; one with a value reads as its value, even
    // where the calculation would give another.
    // An .ods formula reaching into another document is refused though it stores a value.
    void odsFormulaIntoAnotherDocumentIsRefused() {
        const QString path = dir.filePath(QStringLiteral("kulso.ods"));
        QVERIFY(test::WriteOds(path,
                               "<table:table-row><table:table-cell table:formula=\"of:=['file:///arak.ods'#$"
                               "Lap1.B2]\" office:value-type=\"float\" office:value=\"5\"><text:p>5</text:p>"
                               "</table:table-cell></table:table-row>"));
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Formula);
        QCOMPARE(e.cell(), QStringLiteral("A1"));
        QCOMPARE(e.function(), QStringLiteral("'file:///arak.ods'#$Lap1.B2"));
    }

    void odsFormulaWithoutAValueIsCalculated() {
        const QString path = dir.filePath(QStringLiteral("keplet.ods"));
        QVERIFY(test::WriteOds(
            path,
            "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"21\"><text:p>21"
            "</text:p></table:table-cell><table:table-cell table:formula=\"of:=[.A1]*2\"/>"
            "<table:table-cell table:formula=\"of:=[.A1]*3\" office:value-type=\"float\" "
            "office:value=\"60\"><text:p>60</text:p></table:table-cell></table:table-row>"));
        QCOMPARE(SpreadsheetReader::Read(path).row(0), (QStringList{"21", "42", "60"}));
    }

    // An .ods is read within the bounds of an .xlsx: a part that unpacks to too much is refused before
    // it is inflated, a repeated row counts as the rows it makes, a text over a cell's length and a
    // byte that is no UTF-8 are refused naming their cell.
    void odsOutsideTheBoundsIsRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("cell");
        const QString bomb = dir.filePath(QStringLiteral("bomba.ods"));
        test::WriteLongOdsText(bomb, 1'600'000'000);
        QTest::newRow("1.6 GB text") << bomb << int(ESpreadsheet::Reason::PartTooLarge) << QString();
        const QByteArray header =
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Név"
            "</text:p></table:table-cell></table:table-row>";
        const QString tall = dir.filePath(QStringLiteral("magas.ods"));
        QVERIFY(test::WriteOds(tall, header +
                                         "<table:table-row table:number-rows-repeated=\"1048575\">"
                                         "<table:table-cell office:value-type=\"string\"><text:p>x</text:p>"
                                         "</table:table-cell></table:table-row>"));
        QTest::newRow("a row repeated past the last row")
            << tall << int(ESpreadsheet::Reason::TooLarge) << "A1000001";
        const QString longText = dir.filePath(QStringLiteral("hosszu.ods"));
        QVERIFY(test::WriteOds(
            longText, header +
                          "<table:table-row><table:table-cell office:value-type=\"string\">"
                          "<text:p>" +
                          QByteArray(40'000, 'x') + "</text:p></table:table-cell></table:table-row>"));
        QTest::newRow("a text over 32,767 characters")
            << longText << int(ESpreadsheet::Reason::CellTooLong) << "A2";
        const QString utf8 = dir.filePath(QStringLiteral("utf8.ods"));
        QVERIFY(test::WriteOds(utf8, header +
                                         "<table:table-row><table:table-cell/><table:table-cell "
                                         "office:value-type=\"string\"><text:p>Rossz\xC3\x28\xFFnév</text:p>"
                                         "</table:table-cell></table:table-row>"));
        QTest::newRow("invalid UTF-8") << utf8 << int(ESpreadsheet::Reason::Damaged) << "B2";
    }
    void odsOutsideTheBoundsIsRefused() {
        QFETCH(QString, file);
        QFETCH(int, reason);
        QFETCH(QString, cell);
        const ESpreadsheet e = refusal(file);
        QCOMPARE(int(e.reason()), reason);
        QCOMPARE(e.cell(), cell);
    }

    // A formula whose result comes from outside the workbook is refused though the workbook stores a
    // result with it, naming the cell and what it calls; a function only inside a text is no call.
    void formulaFromOutsideTheWorkbookIsRefused_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("called");
        QTest::newRow("HYPERLINK") << "=HYPERLINK(\"https://example.com\",\"itt\")"
                                   << "HYPERLINK";
        QTest::newRow("WEBSERVICE") << "=_xlfn.WEBSERVICE(\"https://example.com/ar\")"
                                    << "WEBSERVICE";
        QTest::newRow("INDIRECT") << "=indirect(\"A1\")"
                                  << "INDIRECT";
        QTest::newRow("another workbook") << "=[1]Árak!B2"
                                          << "[1]Árak!B2";
        QTest::newRow("a text naming a function") << "=\"INDIRECT(\"&A1" << QString();
    }
    void formulaFromOutsideTheWorkbookIsRefused() {
        QFETCH(QString, formula);
        QFETCH(QString, called);
        const QString path = dir.filePath(QStringLiteral("kulso.xlsx"));
        QFile::remove(path);
        lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Termékek");
        worksheet_write_string(sheet, 0, 0, "Név", nullptr);
        worksheet_write_formula_str(sheet, 1, 1, formula.toUtf8().constData(), nullptr, "tárolt");
        workbook_close(book);
        if (called.isEmpty()) {
            QCOMPARE(SpreadsheetReader::Read(path).cell(1, 1), QStringLiteral("tárolt"));
            return;
        }
        const ESpreadsheet e = refusal(path);
        QCOMPARE(e.reason(), ESpreadsheet::Reason::Formula);
        QCOMPARE(e.sheet(), QStringLiteral("Termékek"));
        QCOMPARE(e.cell(), QStringLiteral("B2"));
        QCOMPARE(e.function(), called);
    }

    // Damaged workbooks of each kind, made by changing, cutting and repeating bytes of good ones: each
    // reads or is refused with its reason, and nothing else happens.
    void mutatedWorkbooksAreReadOrRefused() {
        XlsxWorkbook book(dir.filePath(QStringLiteral("good.xlsx")));
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 5; ++c)
                book.writeText(r, c, QStringLiteral("Érték %1/%2").arg(r).arg(c));
        book.close();
        QRandomGenerator random(20261228);
        int read = 0, refused = 0;
        for (const QString& source : {dir.filePath(QStringLiteral("good.xlsx")), fixture("customers.ods"),
                                      fixture("customers.xls")}) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray good = f.readAll();
            for (int round = 0; round < 150; ++round) {
                QByteArray bad = good;
                switch (round % 3) {
                case 0: // a few bytes changed
                    for (int n = 0, changes = 1 + int(random.bounded(8)); n < changes; ++n)
                        bad[qsizetype(random.bounded(quint32(bad.size())))] = char(random.bounded(256));
                    break;
                case 1: // cut short
                    bad.truncate(qsizetype(random.bounded(quint32(bad.size()))));
                    break;
                default: // a piece repeated
                {
                    const qsizetype at = qsizetype(random.bounded(quint32(bad.size())));
                    bad.insert(at, bad.mid(at, 1 + qsizetype(random.bounded(64))));
                }
                }
                const QString path = write("mutated.bin", bad);
                try {
                    SpreadsheetReader::Read(path);
                    ++read;
                } catch (const ESpreadsheet&) {
                    ++refused;
                }
            }
        }
        QCOMPARE(read + refused, 450);
        QVERIFY(refused > 0);
    }
};

CV_TEST_MAIN(TestSpreadsheetReader)
#include "test_spreadsheetreader.moc"
