// SPDX-License-Identifier: LicenseRef-Corvantis
// Workbooks read into the texts a user sees in their cells: an .xlsx written with libxlsxwriter (two
// sheets, the second active, formulas, dates, truth values), one with inline strings, the .ods and .xls
// fixtures, and files that are no workbook, are encrypted or are too large, each refused with its reason.
#include "platform/SpreadsheetReader.h"
#include "platform/XlsxWorkbook.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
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

    // Texts written into the cells themselves (inline strings) read as the shared ones do, runs joined
    // and the phonetic reading left out, on the active sheet whatever the order of the sheet parts.
    void xlsxInlineStringsRead() {
        const SpreadsheetSheet s = SpreadsheetReader::Read(fixture("inlinestrings.xlsx"));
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
