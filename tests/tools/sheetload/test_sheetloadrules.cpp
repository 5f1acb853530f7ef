// SPDX-License-Identifier: LicenseRef-Corvantis
// The import's shared rules as tables of cases: the truth of a sheet text, rounding half away from
// zero, numbers and dates as sheets hold them; the mapping file's reading and its refusals, which
// name the line; the staging of a sheet's header and rows.
#include "tools/sheetload/ImportMapping.h"
#include "tools/sheetload/RowRules.h"
#include "tools/sheetload/SheetStaging.h"

#include "platform/XlsxWorkbook.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace cv;
using namespace cv::sheetload;

// Runs the import's rule functions on their own, without a database: texts, numbers and dates go
// straight in, mapping files are given as bytes, and sheets are written to a temporary folder and
// read back before they are staged. Most cases come as a table of inputs with a function that
// checks one row. Refusals are expected as ECorvantis exceptions with their full sentence.
class TestSheetloadRules : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    const ModeSpec& customers() { return ModeOf(ImportMode::Customers); }
    // Writes the grid as a real workbook and reads it back, so staging sees cells as the reader
    // delivers them. Each call takes a new file name from the counter, because all sheets share
    // one folder.
    SpreadsheetSheet sheet(const QList<QStringList>& rows) {
        const QString path = dir.filePath(QStringLiteral("s%1.xlsx").arg(++m_files));
        XlsxWorkbook book(path);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    book.writeText(r, c, rows[r][c]);
        // Closing must come before the read below, which opens the same file.
        book.close();
        return SpreadsheetReader::Read(path);
    }
    int m_files = 0;

private slots:
    void truthOfATextIsOneIOrY_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("truth");
        for (const char* t : {"1", "I", "Y"})
            QTest::newRow(t) << QString::fromLatin1(t) << true;
        // The test is by exact text: lower case, whole words and even a leading blank make it
        // false, so nothing is trimmed or folded.
        for (const char* t : {"i", "y", "igen", "TRUE", "", " 1", "0"})
            QTest::newRow(t) << QString::fromLatin1(t) << false;
    }
    void truthOfATextIsOneIOrY() {
        QFETCH(QString, text);
        QFETCH(bool, truth);
        QCOMPARE(IgazErtek(text), truth);
    }

    void roundingGoesHalfAwayFromZero_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
        // The negative case moves away from zero, to -0.13, and not upwards to -0.12.
        QTest::newRow("0.125") << 2 << 0.125 << 0.13;
        QTest::newRow("-0.125") << 2 << -0.125 << -0.13;
        QTest::newRow("2.5") << 0 << 2.5 << 3.0;
        QTest::newRow("-2.5") << 0 << -2.5 << -3.0;
        QTest::newRow("2.4") << 0 << 2.4 << 2.0;
        QTest::newRow("15.125") << 2 << 15.125 << 15.13;
        // The nearest double to 1.005 lies slightly below it, and times 100 it comes to just under
        // 100.5, so plain scaling and rounding would give 1.00. The decimal value as written has
        // to decide.
        QTest::newRow("1.005") << 2 << 1.005 << 1.01;
        // Another tie before an odd digit: half to even would stop at 14.
        QTest::newRow("14.5") << 0 << 14.5 << 15.0;
    }
    void roundingGoesHalfAwayFromZero() {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(Kerekit(decimals, value), rounded);
    }

    void numbersTakeACommaOrAPoint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("comma") << "12,5" << true << 12.5;
        // Blanks around a number are dropped, unlike in the truth test above.
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("word") << "tizenöt" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Qt's own text conversion takes "nan" and "inf" as numbers, so they need a refusal of
        // their own; otherwise they could reach a price or a quantity.
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        // A percent sign is neither dropped, giving 50, nor worked out as 0.5; the text is no
        // number.
        QTest::newRow("percent") << "50%" << false << 0.0;
    }
    void numbersTakeACommaOrAPoint() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> n = SheetNumber(text);
        QCOMPARE(n.has_value(), ok);
        // The 0.0 in the refused cases is only a filler, so the value is compared when a number is
        // expected.
        if (ok)
            QCOMPARE(*n, value);
    }

    void datesTakeBothForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("value");
        QTest::newRow("iso") << "2026-03-31" << QDateTime(QDate(2026, 3, 31), QTime(0, 0));
        QTest::newRow("dotted") << "2026.03.31." << QDateTime(QDate(2026, 3, 31), QTime(0, 0));
        // Month and day may have a single digit, and the closing point may be missing.
        QTest::newRow("dotted without last") << "2026.3.1" << QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        QTest::newRow("with time") << "2025-12-01 08:30:00" << QDateTime(QDate(2025, 12, 1), QTime(8, 30));
        QTest::newRow("dotted with time")
            << "2025.12.01. 8:30" << QDateTime(QDate(2025, 12, 1), QTime(8, 30));
        // The shape is right but the day does not exist; it must not roll over into March.
        QTest::newRow("no day") << "2026-02-30" << QDateTime();
        // The two forms may not be mixed within one date.
        QTest::newRow("mixed") << "2026-03.31" << QDateTime();
        QTest::newRow("hungarian words") << "2026. március 31." << QDateTime();
        // A bare number is not read as a spreadsheet day count when it arrives as text.
        QTest::newRow("serial number") << "46112" << QDateTime();
    }
    void datesTakeBothForms() {
        QFETCH(QString, text);
        QFETCH(QDateTime, value);
        const std::optional<QDateTime> d = SheetDate(text);
        // An invalid QDateTime in the table stands for a refusal, so its validity is compared with
        // whether a date came back at all.
        QCOMPARE(d.has_value(), value.isValid());
        if (d)
            QCOMPARE(*d, value);
    }

    void mappingReadsAsTheProfileRulesSay() {
        // The file packs several rules together: blanks around keys and values, a second
        // identifier line, an empty "[]" source, a key repeated in other case, a value with its
        // own equals sign, and a combined source.
        const QByteArray file =
            "[CIMSOR]\r\nCimsor=Ügyfélimportálás\r\n[AZONOSITO]\r\nUGYFELTERMEKKOD = Kód \r\n"
            "NEV=Név\r\n[MEZOK]\r\nUGYFEL1.NEV=Név\r\nUGYFEL2.TELEFON =  Telefon \r\n"
            "UGYFEL1.VAROS=[]\r\nugyfel1.nev=Másik\r\nUgyfel2.MEGJEGYZES=a=b\r\n"
            "UGYFEL1.UTCA=Utca+Házszám\r\n";
        const ImportMapping m = ImportMapping::Parse(customers(), file, QStringLiteral("ugyfellista.ini"));
        QCOMPARE(m.caption(), QStringLiteral("Ügyfélimportálás"));
        // Two identifier lines are given and the first one counts.
        QCOMPARE(m.idTarget(), QStringLiteral("UGYFELTERMEKKOD"));
        QCOMPARE(m.idSource(), QStringLiteral("Kód"));
        QCOMPARE(m.source(QStringLiteral("Ugyfel1.NEV")), QStringLiteral("Név"));
        // Keys are found whatever their case, and the first of two equal keys wins: "Másik" from
        // the later line is ignored.
        QCOMPARE(m.source(QStringLiteral("ugyfel1.nev")), QStringLiteral("Név"));
        QCOMPARE(m.source(QStringLiteral("Ugyfel2.TELEFON")), QStringLiteral("Telefon"));
        // "[]" names no column, and asking for that field gives this marker text instead of an
        // empty one.
        QCOMPARE(m.source(QStringLiteral("Ugyfel1.VAROS")), QStringLiteral("HIBA!!!"));
        // Only the first equals sign parts key from value; later ones belong to the source name.
        QCOMPARE(m.source(QStringLiteral("Ugyfel2.MEGJEGYZES")), QStringLiteral("a=b"));
        QCOMPARE(m.source(QStringLiteral("Ugyfel1.UTCA")), QStringLiteral("Utca+Házszám"));
        // Six field lines leave four entries: the repeated name and the "[]" line are not counted.
        QCOMPARE(m.entries().size(), 4);
        // Takes the column name without its table, in any case.
        QVERIFY(ImportMapping::isMandatory(customers(), QStringLiteral("nev")));
        QVERIFY(!ImportMapping::isMandatory(customers(), QStringLiteral("VAROS")));
        // The product list names a column no product table has; it counts for that name alone.
        QVERIFY(ImportMapping::isMandatory(ModeOf(ImportMode::Products), QStringLiteral("AFAKULCS")));
    }

    // Every mapping file the program ships reads for its mode.
    void shippedMappingsRead() {
        for (const ModeSpec& mode : ImportModes()) {
            const ImportMapping m = ImportMapping::Load(mode, QStringLiteral(CV_MAPPINGS));
            QVERIFY2(!m.entries().isEmpty(), qPrintable(mode.mappingFile));
            // The caption must equal the mode's text up to the first " (". A text without that
            // mark is compared whole. Changing either the mode's text or the file's caption means
            // changing the other.
            QCOMPARE(m.caption(), mode.text.section(QLatin1String(" ("), 0, 0));
        }
    }

    void mappingInCp1250ReadsItsAccents() {
        // The single byte E9 followed by "v" is not valid UTF-8, so the file can only be read
        // right as CP1250, where E9 is é. The identifier here has a target and an empty source,
        // which is accepted.
        const QByteArray file = "[AZONOSITO]\r\nUGYFELTERMEKKOD=\r\n[MEZOK]\r\nUGYFEL1.NEV=N\xe9v\r\n";
        const ImportMapping m = ImportMapping::Parse(customers(), file, QStringLiteral("ugyfellista.ini"));
        QCOMPARE(m.source(QStringLiteral("UGYFEL1.NEV")), QStringLiteral("Név"));
        QVERIFY(m.idSource().isEmpty());
    }

    // A value's text in the bulk load: UTF-8, the four characters the load reads specially escaped, a
    // missing value as \N, a lone half of a surrogate pair (no character) as the replacement character.
    void bulkLoadTextIsEscapedUtf8_data() {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("none") << std::optional<QString>() << QByteArray("\\N");
        // A null QString inside the optional is still a present value and gives an empty text;
        // only the missing optional gives \N. Mixing them up would turn empty texts into NULLs.
        QTest::newRow("empty") << std::optional<QString>(QString()) << QByteArray();
        QTest::newRow("accented") << std::optional<QString>(QStringLiteral("Árvíztűrő"))
                                  << QByteArray("\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91");
        QTest::newRow("escaped") << std::optional<QString>(QStringLiteral("a\tb\\c\nd\re"))
                                 << QByteArray("a\\tb\\\\c\\nd\\re");
        QTest::newRow("three bytes") << std::optional<QString>(QStringLiteral("100 €"))
                                     << QByteArray("100 \xE2\x82\xAC");
        // The character takes two UTF-16 units but must come out as one four-byte sequence, not as
        // two three-byte halves.
        QTest::newRow("outside the basic plane")
            << std::optional<QString>(QString::fromUcs4(U"x\U0001D538", 2))
            << QByteArray("x\xF0\x9D\x94\xB8");
        // The half pair is replaced on its own; the x after it must survive and not be swallowed
        // as the missing half.
        QTest::newRow("a lone surrogate") << std::optional<QString>(QString(QChar(0xD835)) + QLatin1Char('x'))
                                          << QByteArray("\xEF\xBF\xBDx");
    }
    void bulkLoadTextIsEscapedUtf8() {
        QFETCH(std::optional<QString>, value);
        QFETCH(QByteArray, text);
        QCOMPARE(CopyText(value), text);
        // The line already holds a first field and its tab. Appending must keep them and add no
        // separator, which is left to the caller.
        QByteArray line("1\t");
        AppendCopyText(line, value);
        QCOMPARE(line, "1\t" + text);
    }

    void faultyMappingIsRefusedNamingTheLine_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("sentence");
        const QByteArray id = "[AZONOSITO]\nUGYFELTERMEKKOD=Kód\n";
        QTest::newRow("no such column")
            << int(ImportMode::Customers) << id + "[MEZOK]\nUGYFEL1.NEV=Név\nUGYFEL1.SZIN=Szín\n"
            << "A(z) m.ini állomány 5. sora olyan mezőt ad meg, amelyet ez az importálás nem tölthet: "
               "UGYFEL1.SZIN";
        QTest::newRow("no such table") << int(ImportMode::Customers) << id + "[MEZOK]\nARU1.ARUKOD=Kód\n"
                                       << "A(z) m.ini állomány 4. sora olyan mezőt ad meg, amelyet ez az "
                                          "importálás nem tölthet: ARU1.ARUKOD";
        QTest::newRow("key without point")
            << int(ImportMode::Customers) << id + "[MEZOK]\nNEV=Név\n"
            << "A(z) m.ini állomány 4. sora olyan mezőt ad meg, amelyet ez az importálás nem tölthet: NEV";
        // UGYFEL1 is a table of this mode, but its KOD may not be filled by the import, and the
        // refusal reads the same as for an unknown column.
        QTest::newRow("identity column") << int(ImportMode::Customers) << id + "[MEZOK]\nUGYFEL1.KOD=Szám\n"
                                         << "A(z) m.ini állomány 4. sora olyan mezőt ad meg, amelyet ez az "
                                            "importálás nem tölthet: UGYFEL1.KOD";
        QTest::newRow("combined in products")
            << int(ImportMode::Products)
            << QByteArray("[AZONOSITO]\nARUKOD=Kód\n[MEZOK]\nARU3.MEGNEVEZES=A+B\n")
            << "A(z) m.ini állomány 4. sorában az összevont forrás (A+B) a(z) ARU3.MEGNEVEZES mezőhöz nem "
               "használható.";
        // Whether sources may be combined depends on the field as well as the mode: customers
        // accept "Utca+Házszám" for UGYFEL1.UTCA above, but not a combined source for
        // UGYFEL2.TELEFON.
        QTest::newRow("combined on a trade text")
            << int(ImportMode::Customers) << id + "[MEZOK]\nUGYFEL2.TELEFON=Körzet+Szám\n"
            << "A(z) m.ini állomány 4. sorában az összevont forrás (Körzet+Szám) a(z) UGYFEL2.TELEFON "
               "mezőhöz nem használható.";
        QTest::newRow("identifier no column")
            << int(ImportMode::Customers)
            << QByteArray("[AZONOSITO]\nKODSZAM=Kód\n[MEZOK]\nUGYFEL1.NEV=Név\n")
            << "A(z) m.ini állomány 2. sorában az azonosító mező (KODSZAM) nem oszlopa a(z) UGYFEL1 "
               "táblának.";
        // With no identifier line there is nothing to point at, so the sentence names the section
        // instead of a line number.
        QTest::newRow("no identifier")
            << int(ImportMode::Customers) << QByteArray("[MEZOK]\nUGYFEL1.NEV=Név\n")
            << "A(z) m.ini állomány AZONOSITO szakasza nem ad meg azonosító mezőt.";
    }
    void faultyMappingIsRefusedNamingTheLine() {
        QFETCH(int, mode);
        QFETCH(QByteArray, file);
        QFETCH(QString, sentence);
        try {
            ImportMapping::Parse(ModeOf(ImportMode(mode)), file, QStringLiteral("m.ini"));
            // Without this a faulty mapping that is accepted would let the test pass, since the
            // comparison sits in the catch block.
            QFAIL("accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), sentence);
        }
    }

    void stagingTakesTheHeaderAndItsRows() {
        // The header ends at the first empty cell (D1): E holds no column. The data end at the first
        // row whose cells A to Z are all empty: a text in E alone keeps its row, one in AA alone does not.
        QStringList beyondZ(26);
        // Twenty-six empty cells cover A to Z, which puts the next text in AA.
        beyondZ << QStringLiteral("AA-ban");
        const SheetStaging s =
            SheetStaging::FromSheet(sheet({{" Név ", "Kód", "Megjegyzés", "", "Egyéb"},
                                           {"Alma", "1", QString(250, QLatin1Char('x')), "", "e"},
                                           {"", "", "", "", "túl a fejlécen"},
                                           {"Körte", "2"},
                                           beyondZ,
                                           {"Szilva", "3"}}));
        QCOMPARE(s.columns(), (QStringList{"Név", "Kód", "Megjegyzés"}));
        // The rows kept are Alma, the one with text in E alone, and Körte. The AA row ends the
        // data, so Szilva below it is never reached.
        QCOMPARE(s.rowCount(), 3);
        QCOMPARE(s.rows()[0].sheetRow, 2);
        // A text of 250 characters is staged whole; a limit on length is not a matter for staging.
        QCOMPARE(s.rows()[0].cells[2].size(), 250);
        QCOMPARE(s.rows()[1].sheetRow, 3);
        // The text in E has no header, so it keeps the row alive but is not staged itself.
        QCOMPARE(s.rows()[1].cells, (QStringList{"", "", ""}));
        QCOMPARE(s.rows()[2].sheetRow, 4);
        // A short row is filled up with empty texts to the header's width, so each column index is
        // valid in each row.
        QCOMPARE(s.rows()[2].cells, (QStringList{"Körte", "2", ""}));
        // Look-up ignores case, accented letters included, and uses the trimmed header. A name
        // that was not staged gives -1, so callers must test for it before indexing.
        QCOMPARE(s.column(QStringLiteral("NÉV")), 0);
        QCOMPARE(s.column(QStringLiteral("Egyéb")), -1);
    }

    void stagingRefusesBadSheets_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("sentence");
        // An empty A1 ends the header before it begins, even though B1 has a text.
        QTest::newRow("no header")
            << QList<QStringList>{{"", "Név"}, {"Alma"}}
            << "A munkafüzet első sora üres: nincs fejléc, az importálás nem folytatható.";
        QTest::newRow("header only") << QList<QStringList>{{"Név", "Kód"}}
                                     << "A munkafüzet csak fejlécet tartalmaz, nincs importálható sor.";
        // Headers are compared without regard to case, as column look-up would otherwise be
        // ambiguous; the sentence quotes the later spelling.
        QTest::newRow("repeated header") << QList<QStringList>{{"Név", "Kód", "név"}, {"Alma"}}
                                         << "A táblázat ismétlődő oszlopokat tartalmaz: név";
    }
    void stagingRefusesBadSheets() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, sentence);
        try {
            // A sheet accepted by mistake reaches the QFAIL below, as no exception is thrown to be
            // compared.
            SheetStaging::FromSheet(sheet(rows));
            QFAIL("staged");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), sentence);
        }
    }
};

CV_TEST_MAIN(TestSheetloadRules)
#include "test_sheetloadrules.moc"
