// SPDX-License-Identifier: LicenseRef-Corvantis
#include "PrintingTestSupport.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "platform/PrinterCatalog.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextPrintCV.h"
#include "printing/textmode/TTextViewCV.h"
#include "support/CupsTestQueue.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::CupsTestQueue;
using cv::test::hex;
using cv::test::queueName;
using cv::test::ScriptedDialogs;

namespace {

// A short report: a 50 mm page (usable down to 45 mm), 10 mm top and 5 mm left margin, 5 mm for the
// footer and the bottom margin each; a header, one line per row, a footer and a summary line. Six rows
// fill a page, so fourteen rows make three pages.
struct Report {
    // tp holds pointers to lp and source, and the handlers capture this, so a Report must not be
    // copied or moved after construction.
    TLinePrinterCV lp;
    TTextPrintCV tp;
    MemDataSet rows{QStringLiteral("Rows")};
    DataSource source{QStringLiteral("RowsSource")};
    // Counts the calls of the detail handler, which lets a test see how far generation got. A test
    // that installs its own OnDetailGenerate has to count for itself.
    int details = 0;

    explicit Report(int rowCount, const QString& printer = {}) {
        rows.addField(QStringLiteral("NEV"), FieldType::String, 30);
        rows.open();
        for (int i = 1; i <= rowCount; ++i) {
            rows.append();
            rows.fieldByName(QStringLiteral("NEV")).setValue(QStringLiteral("Tétel %1").arg(i));
            rows.post();
        }
        source.setDataSet(&rows);
        lp.SetPrintertype(TPrinterType::FX_1050);
        lp.SetConvert(TCodepage::cp852);
        lp.DocTitle = QStringLiteral("Számla");
        lp.PrinterName = printer;
        tp.LinePrinter = &lp;
        tp.DataSource = &source;
        tp.UseDataSet = true;
        // The head stands at 8.4 mm after the top margin and at 12.6 mm after the header line, and
        // each row adds 4.2 mm. Five rows end at 33.6 mm and six at 37.8 mm, which is past the 35
        // mm left when the footer and form feed requests are taken from 45 mm.
        tp.Page.PageHeight = 50;
        tp.Page.MarginTop = 10;
        tp.Page.MarginLeft = 5;
        tp.Page.MarginBottom = 5;
        tp.SpaceRequests.RequestAtFormFeedHeight = 5;
        tp.SpaceRequests.RequestFooterHeight = 5;
        tp.SpaceRequests.RequestSummaryHeight = 10;
        // The page number is read when the handler runs, so the same handler gives each page its
        // own heading.
        tp.OnHeaderGenerate = [this] { tp.PrintString(QStringLiteral("Fej %1\r\n").arg(tp.PageNumber)); };
        tp.OnDetailGenerate = [this] {
            ++details;
            tp.PrintString(rows.fieldValue(QStringLiteral("NEV")).toString() + QStringLiteral("\r\n"));
        };
        // No line end follows the footer text, which is why the form feed comes directly after the
        // page number in the expected bytes.
        tp.OnFooterGenerate = [this] { tp.PrintString(QStringLiteral("Lap %1").arg(tp.PageNumber)); };
        tp.OnSummaryGenerate = [this] {
            tp.PrintString(QStringLiteral("Összesen: %1\r\n").arg(rows.recordCount()));
        };
        // Has to follow the printer type set above. A test that changes the type afterwards calls
        // InitTextPrinter again.
        tp.InitTextPrinter();
    }
};

// What the report's pages hold, written out: every carriage return brings the head back to the 5 mm
// margin with one space; the top margin is two line feeds.
const QByteArray kSent = hex("1B50 1B44 00 1B50 1B44 00"); // the normal pitch and no tab stops, twice
const QByteArray kTop = "\n\n\r ";
// Before the footer, the pitch, condensed, double height and double width are set back to normal,
// so that attributes left on by a row cannot reach it. The carriage return then brings the
// margin's space.
const QByteArray kFooterStart = hex("1B50 12 1B7700 1B5700") + "\r ";
const QByteArray kPageEnd = "\x0C\r ";

// The handlers send a carriage return and a line feed, but the margin is added right after the
// carriage return. The space therefore stands between the two bytes. 5 mm / 2.54 = 1.97 is cut to
// one space.
QByteArray line(const QByteArray& text) {
    return text + "\r \n";
}

QByteArray item(int n) {
    // A hex escape in a C++ literal runs on through every following hex digit. It ends here
    // because t is not one.
    return line("T\x82tel " + QByteArray::number(n)); // é in code page 852
}

// Builds the bytes of one page; firstRow and lastRow are both included. feedToFooter is the number
// of line feeds between the last printed line and the footer, 0 on a full page. The summary text
// is fixed to 14 rows, so other row counts need their own bytes.
QByteArray reportPage(int page, int firstRow, int lastRow, bool summary, int feedToFooter) {
    QByteArray bytes = kSent + kTop + line("Fej " + QByteArray::number(page));
    for (int n = firstRow; n <= lastRow; ++n)
        bytes += item(n);
    if (summary)
        bytes += line("\x99sszesen: 14");
    return bytes + kFooterStart + QByteArray(feedToFooter, '\n') + "Lap " + QByteArray::number(page) +
           kPageEnd;
}

// BeginPrint starts a new page buffer, so the result holds only what this text became after the
// engine's quality filter and margins.
QByteArray stored(TTextPrintCV& tp, const QByteArray& text) {
    tp.BeginPrint();
    tp.PrintBytes(text);
    return tp.PageBuffer();
}

} // namespace

// The tests have no members in common; each builds its own printer and engine. The fixed printer
// list in noPrinterBeforeAJobStarts reaches beyond a single test, which is why it is reset there.
class TestTextPrint : public QObject {
    Q_OBJECT

private slots:
    void interpreterFollowsTheHead() {
        TLinePrinterCV lp;
        TTextPrintCV tp;
        tp.LinePrinter = &lp;
        // Without automatic margins the head starts at 0, and a carriage return brings it back to
        // 0 and not to the margin.
        tp.AddMarginAuto = false;
        tp.UseExtraPrinterCodes = true;
        tp.InitTextPrinter();
        tp.BeginPrint();
        tp.PrintString(QStringLiteral("AB"));
        QCOMPARE(tp.CurrentX, 5.08);
        // Each step builds on the position the last one left. Two characters of 2.54 mm gave 5.08;
        // condensed printing then narrows the next one to 2.54 x 0.59, about 1.5 mm.
        tp.PrintBytes(hex("0F") + "A");
        QVERIFY(tp.Condensed());
        QVERIFY(qFuzzyCompare(tp.CurrentX, 5.08 + 2.54 * 0.59));
        // The first byte ends condensed printing before the pitch changes. The new width of
        // 2.116667 mm is 25.4 / 12, twelve characters to the inch.
        tp.PrintBytes(hex("12 1B4D") + "A");
        QVERIFY(qFuzzyCompare(tp.CurrentX, 5.08 + 2.54 * 0.59 + 2.116667));
        // The pitch goes back to 2.54 mm first and double width then makes it 5.08. Left at the
        // pitch before, it would be 4.23.
        tp.PrintBytes(hex("1B50 1B5701") + "A");
        QVERIFY(qFuzzyCompare(tp.CharWidth, 5.08));
        // Double height also doubles the line feed: 2 x 4.2 = 8.4 mm. Once it is switched off, the
        // next line feed adds 4.2 and gives 12.6.
        tp.PrintBytes(hex("1B5700 1B7701 0A"));
        QCOMPARE(tp.CurrentY, 8.4);
        tp.PrintBytes(hex("1B7700 0A"));
        QCOMPARE(tp.CurrentY, 12.6);
        // An absolute move: 1B 24 and the position in 1/60 inch.
        tp.PrintBytes(hex("1B24 76 00"));
        QVERIFY(qFuzzyCompare(tp.CurrentX, 118 * 0.4233332));
        tp.PrintBytes(hex("0D"));
        QCOMPARE(tp.CurrentX, 0.0);
        tp.PrintBytes(hex("0C"));
        QCOMPARE(tp.CurrentY, 0.0);
    }

    void qualityRemovesAttributes_data() {
        QTest::addColumn<int>("quality");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray bold = hex("1B45");
        const QByteArray strike = hex("1B47");
        const QByteArray condensed = hex("0F");
        const QByteArray wide = hex("1B5701");
        const QByteArray tall = hex("1B7701");
        // A removed code is replaced by one of the same length, never cut out. Two-byte codes
        // become the matching switch-off code, while condensed and the three-byte codes become
        // zero bytes.
        QTest::newRow("draft bold") << int(TPrintQuality::AlwaysDraft) << bold << hex("1B46");
        QTest::newRow("draft double strike") << int(TPrintQuality::AlwaysDraft) << strike << hex("1B48");
        QTest::newRow("draft condensed") << int(TPrintQuality::AlwaysDraft) << condensed << hex("00");
        QTest::newRow("draft double width") << int(TPrintQuality::AlwaysDraft) << wide << hex("000000");
        QTest::newRow("draft double height") << int(TPrintQuality::AlwaysDraft) << tall << hex("000000");
        QTest::newRow("compressed condensed")
            << int(TPrintQuality::DraftWithCompressed) << condensed << condensed;
        QTest::newRow("compressed bold") << int(TPrintQuality::DraftWithCompressed) << bold << hex("1B46");
        QTest::newRow("good bold") << int(TPrintQuality::Good) << bold << bold;
        QTest::newRow("good double strike") << int(TPrintQuality::Good) << strike << strike;
        // This level keeps bold and double strike but still drops double width. Only the next one
        // lets the double sizes through.
        QTest::newRow("good double width") << int(TPrintQuality::Good) << wide << hex("000000");
        QTest::newRow("best double width") << int(TPrintQuality::Best) << wide << wide;
        QTest::newRow("best double height") << int(TPrintQuality::Best) << tall << tall;
    }

    void qualityRemovesAttributes() {
        QFETCH(int, quality);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        TLinePrinterCV lp;
        TTextPrintCV tp;
        tp.LinePrinter = &lp;
        tp.AddMarginAuto = false;
        tp.Quality = TPrintQuality(quality);
        tp.InitTextPrinter();
        // The A behind the code shows that the filter removes exactly the code's bytes and leaves
        // the following character alone.
        QCOMPARE(stored(tp, text + "A"), expected + "A");
        // A removed attribute does not widen the characters either.
        QCOMPARE(tp.CharWidth, expected == text ? tp.CharWidth : 2.54);
    }

    void marginsAtTheStartOfALine() {
        TLinePrinterCV lp;
        TTextPrintCV tp;
        tp.LinePrinter = &lp;
        tp.InitTextPrinter();
        // Only whole lines are fed, so 10 mm give two line feeds, or 8.4 mm. The carriage return
        // after them is what later brings the left margin.
        QCOMPARE(tp.AddTopMargo(), hex("0A 0A 0D")); // 10 / 4.2 = 2.38
        tp.BeginPrint();
        QCOMPARE(tp.AddMargo(), QByteArray("   ")); // 10 / 2.54 = 3.9
        QCOMPARE(stored(tp, hex("0D")), hex("0D 20 20 20"));
        // The position follows the three spaces really printed, 7.62 mm, and not the 10 mm that
        // were asked for.
        QVERIFY(qFuzzyCompare(tp.CurrentX, 3 * 2.54));
        // 4 mm is less than one line of 4.2 mm, so there is nothing to feed and the carriage
        // return is left out as well.
        tp.Page.MarginTop = 4;
        QVERIFY(tp.AddTopMargo().isEmpty());
    }

    void headMoves() {
        TLinePrinterCV lp;
        TTextPrintCV tp;
        tp.LinePrinter = &lp;
        tp.UseExtraPrinterCodes = true;
        tp.InitTextPrinter();
        tp.BeginPrint();
        // 60 mm are 510.24 jumps of 1/216 inch.
        QCOMPARE(tp.PrinterHeadMovingY(60), hex("1B4A D8 1B4A D8 1B4A 4E"));
        // The bytes move by whole steps, 216 + 216 + 78 = 510, but the engine notes the requested
        // 60 mm. The lost fraction of a step therefore does not enter later calculations.
        QCOMPARE(tp.CurrentY, 60.0);
        QCOMPARE(tp.SetAbsoluteHeadXPos(50), hex("1B24 76 00")); // 118 units of 1/60 inch
        // The requested position is kept here too. Read back by the interpreter, the same code
        // gives 118 x 0.4233332, about 49.95 mm.
        QCOMPARE(tp.CurrentX, 50.0);
        QCOMPARE(TTextPrintCV::SetPrinterPageHeight(12), hex("1B43 00 0C"));

        // Without the extra codes the moves have to be made of line feeds and spaces.
        // InitTextPrinter is called again after the switch.
        tp.UseExtraPrinterCodes = false;
        tp.InitTextPrinter();
        // Attributes are reset first, so that each line feed is 4.2 mm and each space 2.54 mm.
        // Only then do the counts come out: 60 / 4.2 = 14.3 gives 14, and 50 / 2.54 = 19.7 gives
        // 20.
        const QByteArray reset = hex("12 1B48 1B50 1B5700 1B54");
        QCOMPARE(tp.PrinterHeadMovingY(60), reset + QByteArray(14, '\n') + "\r");
        QCOMPARE(tp.SetAbsoluteHeadXPos(50), reset + QByteArray(20, ' '));
    }

    void textPlacedForPrinting() {
        TLinePrinterCV lp;
        lp.SetConvert(TCodepage::cp852);
        TTextPrintCV tp;
        tp.LinePrinter = &lp;
        // This only stops the engine from adding the margin after a carriage return. The placed
        // text below still counts its 20 mm from the left margin.
        tp.AddMarginAuto = false;
        tp.UseExtraPrinterCodes = true;
        tp.InitTextPrinter();
        QByteArray result;
        // Right-aligned at 20 mm from the 10 mm margin: 30 - 7 x 2.54 = 12.22 mm, 29 units of 1/60 inch.
        tp.TextPrintStringX(20, QStringLiteral("Új ár 1"), result, 2.54, 2);
        tp.BeginPrint();
        tp.PrintBytes(result);
        // The letters are converted once, as they are stored: Ú is E9, á A0.
        QCOMPARE(tp.PageBuffer(), hex("1B24 1D 00") + "\xE9j \xA0r 1");
    }

    void filledStrings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left") << "abcd" << 6 << 0 << "abcd  ";
        QTest::newRow("left, cut") << "abcdefgh" << 4 << 0 << "abcd";
        QTest::newRow("centred") << "abc" << 7 << 1 << "  abc  ";
        // The cut starts at half the excess, counted from 1: (10 - 6) / 2 = 2, so the text begins
        // with the second character. One character is lost in front and three behind.
        QTest::newRow("centred, cut from the middle") << "abcdefghij" << 6 << 1 << "bcdefg";
        // With an excess of one, the half is 0 and the text starts at its first character, so only
        // the end is cut.
        QTest::newRow("centred, one too long") << "abcdefghij" << 9 << 1 << "abcdefghi";
        QTest::newRow("right") << "abc" << 6 << 2 << "   abc";
        // Text that is too long loses its end even when it is right-aligned; alignment decides
        // only where the padding goes.
        QTest::newRow("right, cut") << "abcdefgh" << 4 << 2 << "abcd";
        QTest::newRow("other alignment as left") << "ab" << 4 << 7 << "ab  ";
    }

    void filledStrings() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, alignment);
        QFETCH(QString, expected);
        // No printer is attached and nothing is initialised, since filling a string needs neither.
        TTextPrintCV tp;
        QCOMPARE(tp.PrintSpaceFilledString(text, width, alignment), expected);
    }

    void textAtAColumn() {
        QString line = QStringLiteral("xxxxxx");
        // Columns count from 1 and the text overwrites what stands there, so the line keeps its
        // six characters.
        TTextPrintCV::TextStringX(line, 2, 0, QStringLiteral("ab"));
        QCOMPARE(line, QStringLiteral("xabxxx"));
        line.clear();
        // With right alignment the column is where the text ends: three characters ending at
        // column 5 need two spaces in front.
        TTextPrintCV::TextStringX(line, 5, 2, QStringLiteral("abc"));
        QCOMPARE(line, QStringLiteral("  abc"));
        TTextPrintCV::TextStringX(line, 1, 1, QStringLiteral("abcd"));
        QCOMPARE(line, QStringLiteral("  abc")); // column -1: nothing

        TLinePrinterCV lp;
        TTextPrintCV tp;
        tp.LinePrinter = &lp;
        tp.AddMarginAuto = false;
        tp.InitTextPrinter();
        tp.BeginPrint();
        tp.PrintFilledString(QStringLiteral("Ft"), 2, 50); // ends at 50 mm: 17.7 characters of spaces
        QCOMPARE(tp.PageBuffer(), QByteArray(18, ' ') + "Ft");
        // Into the line at the fourth visible column; the escape sequence takes none.
        tp.BeginPrint();
        tp.PrintBytes(hex("0D 1B45") + "abcdef");
        // Unlike TextStringX, this inserts: the characters from the column onwards move to the
        // right and none is lost.
        tp.PrintStringBX(QStringLiteral("XY"), 4, 0);
        QCOMPARE(tp.PageBuffer(), hex("0D 1B45") + "abcXYdef");
        // The line has eight visible characters by now, so three spaces are added to bring the
        // text to column 12.
        tp.PrintStringBX(QStringLiteral("Z"), 12, 0);
        QCOMPARE(tp.PageBuffer(), hex("0D 1B45") + "abcXYdef   Z");
    }

    void threePageReportArrivesByteForByte() {
        CupsTestQueue queue(queueName("tp", "report"));
        ScriptedDialogs dialogs;
        Report r(14, queue.PrinterName());
        // 14 rows split into 6, 6 and 2. The last page reaches 25.2 mm with its summary line, and
        // two line feeds take it to 33.6 mm, just short of the footer's 35 mm.
        QVERIFY(r.tp.DoGenerateReport());
        // One job for the copy, its three pages as the engine laid them out.
        const QByteArray expected =
            reportPage(1, 1, 6, false, 0) + reportPage(2, 7, 12, false, 0) + reportPage(3, 13, 14, true, 2);
        QCOMPARE(queue.CompletedJobs(), QList<QByteArray>{expected});
        // The bytes that reached the device are compared only with a real print queue. The
        // completed jobs are checked in both cases.
        if (queue.Real())
            QCOMPARE(queue.DeviceOutput(), expected);
        QVERIFY(r.tp.SummaryPrinted);
        // The number has already moved on to the page after the last one, so three printed pages
        // leave 4.
        QCOMPARE(r.tp.PageNumber, 4);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void oneJobPerCopy() {
        CupsTestQueue queue(queueName("tp", "copies"));
        Report r(2, queue.PrinterName());
        QList<int> firstPages;
        // Runs once for each copy. Seeing 1 both times shows that page numbering starts again with
        // the second copy.
        r.tp.OnBeforeGenerate = [&] { firstPages << r.tp.PageNumber; };
        r.tp.Copies = 2;
        QVERIFY(r.tp.DoGenerateReport());
        QCOMPARE(firstPages, (QList<int>{1, 1}));
        const QByteArray copy = kSent + kTop + line("Fej 1") + item(1) + item(2) + line("\x99sszesen: 2") +
                                kFooterStart + "\n\nLap 1" + kPageEnd;
        // With a real queue each copy is a job of its own. Otherwise the bytes of both copies come
        // back joined as a single entry.
        if (queue.Real())
            QCOMPARE(queue.CompletedJobs(), (QList<QByteArray>{copy, copy}));
        else
            QCOMPARE(queue.CompletedJobs(), QList<QByteArray>{copy + copy});
        // Zero copies count as success without any generation: the hook is not called again and
        // the list stays at two entries.
        r.tp.Copies = 0;
        QVERIFY(r.tp.DoGenerateReport());
        QCOMPARE(firstPages.size(), 2);
    }

    void pageList_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("pages and a range") << "2,4-5" << QList<int>{2, 4, 5};
        QTest::newRow("a range of one page") << "3-3" << QList<int>{3};
        QTest::newRow("a range the other way round") << "5-4" << QList<int>{4, 5};
        // The result does not follow the order of the list. Pages come out ascending, and blanks
        // around the numbers are ignored.
        QTest::newRow("semicolons and blanks") << " 6 ; 1 " << QList<int>{1, 6};
        QTest::newRow("empty") << "" << QList<int>{1, 2, 3, 4, 5, 6};
    }

    void pageList() {
        QFETCH(QString, list);
        QFETCH(QList<int>, pages);
        TTextViewCV view;
        Report r(36);
        r.tp.DeviceType = TTPDeviceType::toScreen;
        r.tp.TextViewer = &view;
        // Page 6 is already full with 36 rows, so a summary would need a seventh page and spoil
        // the expected count.
        r.tp.OnSummaryGenerate = nullptr;
        r.tp.PageList = list;
        QVERIFY(r.tp.DoGenerateReport());
        // Every page is generated whatever the list says; the list only decides which of them
        // reach the viewer.
        QCOMPARE(r.tp.PageNumber, 7); // six pages were made
        QCOMPARE(view.PageCount(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            view.GoToPage(i + 1);
            QString heading;
            // Character 0 is the margin's space and the heading has five characters, so this
            // comparison works only for page numbers of one digit.
            for (int c = 1; c <= 5; ++c) // after the margin's space
                heading += view.DrawnChars().value(c).ch;
            QCOMPARE(heading, QStringLiteral("Fej %1").arg(pages[i]));
        }
    }

    void refusedBeforeAnythingIsSent_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters")
            << "abc" << 1 << "MSG_HIBAS_OLDALTARTOMANY"
            << "A(z) \"abc\" oldaltartomány nem értelmezhető. Adja meg az oldalszámokat és/vagy "
               "az oldaltartományokat vesszővel elválasztva. Például: 1,3,5-12";
        // One unreadable piece refuses the whole list, and the message quotes the list as entered
        // and not just that piece.
        QTest::newRow("one piece unreadable")
            << "1,x-3" << 1 << "MSG_HIBAS_OLDALTARTOMANY"
            << "A(z) \"1,x-3\" oldaltartomány nem értelmezhető. Adja meg az "
               "oldalszámokat és/vagy az oldaltartományokat vesszővel "
               "elválasztva. Például: 1,3,5-12";
        QTest::newRow("too many copies")
            << "" << 1000 << "MSG_HIBAS_PELDANYSZAM"
            << "A példányszám 1 és 999 között lehet, a(z) \"1000\" nem megfelelő.";
    }

    void refusedBeforeAnythingIsSent() {
        QFETCH(QString, list);
        QFETCH(int, copies);
        QFETCH(QString, key);
        QFETCH(QString, message);
        CupsTestQueue queue(queueName("tp", "refused"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, key);
        Report r(3, queue.PrinterName());
        r.tp.PageList = list;
        r.tp.Copies = copies;
        QVERIFY(!r.tp.DoGenerateReport());
        // The message is compared as shown, with the entered value filled in, while the key was
        // only matched when the dialog was announced.
        QCOMPARE(dialogs.last().text, message);
        QCOMPARE(r.details, 0);
        // value(0) gives an empty array when there is no job at all, so the check covers that case
        // as well as a job without content.
        QVERIFY(queue.CompletedJobs().value(0).isEmpty());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void noPrinterBeforeAJobStarts() {
        // An empty fixed list makes the catalogue report no printers, whatever the machine running
        // the test has installed.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_NINCS_NYOMTATO"));
        Report r(3, QStringLiteral("Alapértelmezett"));
        const bool printed = r.tp.DoGenerateReport();
        // The list is reset before the first check. A failing QVERIFY returns at once and would
        // otherwise leave the empty list to the following tests.
        PrinterCatalog::SetFixedList(std::nullopt);
        QVERIFY(!printed);
        QCOMPARE(dialogs.last().text, QStringLiteral("Nincs nyomtató telepítve!"));
        QCOMPARE(r.details, 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void printerThatCannotBeOpenedStopsAfterOneMessage() {
        CupsTestQueue queue(queueName("tp", "closed"));
        // The refusal has to come from a running print server, so without a real queue there is
        // nothing to test.
        if (!queue.Real())
            QSKIP("the print server refuses the job");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgHibaANyomtatoMegnyitasakor"));
        Report r(14, QStringLiteral("cv_nincs_ilyen_nyomtato"));
        // Two copies are asked for so that the single dialog also shows that the second copy was
        // not tried after the first had failed.
        r.tp.Copies = 2;
        bool after = false;
        r.tp.OnAfterGenerate = [&] { after = true; };
        QVERIFY(!r.tp.DoGenerateReport());
        QCOMPARE(dialogs.shown().size(), 1);
        // The first page could not be sent: the rest was not generated.
        QCOMPARE(r.details, 6);
        QVERIFY(!after);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void failingHandlerLeavesNothingPrinted() {
        CupsTestQueue queue(queueName("tp", "failing"));
        Report r(14, queue.PrinterName());
        r.tp.OnDetailGenerate = [&] {
            // The tenth row is the fourth one on page 2, so the first page with its six rows is
            // complete when the handler throws.
            if (++r.details == 10)
                throw std::runtime_error("the row could not be read");
            r.tp.PrintString(QStringLiteral("sor\r\n"));
        };
        // The exception has to come out of DoGenerateReport unchanged. The checks after it show
        // that the printer was closed on the way.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.tp.DoGenerateReport());
        QVERIFY(!r.lp.IsOpen());
        // The first page was sent into the job already; the job was withdrawn with it.
        QVERIFY(queue.CompletedJobs().value(0).isEmpty());
        QVERIFY(queue.DeviceOutput().isEmpty());
        if (queue.Real())
            QCOMPARE(queue.WithdrawnJobs(), 1);
    }

    void summaryThatDoesNotFitGetsAPageOfItsOwn() {
        TTextViewCV view;
        // Five rows end at 33.6 mm. With 10 mm for the summary and 5 mm each for the footer and
        // form feed that makes 53.6, more than the usable 45.
        Report r(5);
        r.tp.DeviceType = TTPDeviceType::toScreen;
        r.tp.TextViewer = &view;
        QVERIFY(r.tp.DoGenerateReport());
        // After five rows the summary's 10 mm do not fit above the footer.
        QCOMPARE(view.PageCount(), 2);
        QCOMPARE(r.tp.PageNumber, 3);
        // The summary page starts at the margins, with the header.
        TTextViewCV::DrawnChar first = {};
        view.GoToPage(2);
        // Index 1 skips the margin's space, so this is the first letter of the header.
        first = view.DrawnChars().value(1);
        QCOMPARE(first.ch, QChar(u'F'));
        QCOMPARE(first.y, 64); // two lines of top margin: 30 + 2 x 16.8
    }

    void detailRequestBreaksEarlier() {
        TTextViewCV view;
        Report r(14);
        r.tp.DeviceType = TTPDeviceType::toScreen;
        r.tp.TextViewer = &view;
        r.tp.OnSummaryGenerate = nullptr;
        // The page breaks once the head is past 45 - 5 - 5 - 8.4 = 26.6 mm. Three rows end at 25.2
        // mm and the fourth at 29.4 mm, so 14 rows need four pages.
        r.tp.SpaceRequests.RequestDetailHeight = 8.4; // room for two more lines after each row
        r.tp.PrintingType = 1;
        QVERIFY(r.tp.DoGenerateReport());
        // 45 < 5 + y + 5 + 8.4 after the fourth row of a page.
        QCOMPARE(view.PageCount(), 4);
        // Type 0 keeps room for the 10 mm summary below every row as well: a row a page.
        view.Clear();
        // The summary's 10 mm lower the limit to 16.6 mm, and the first row already ends at 16.8
        // mm. The room is kept although no summary handler is set.
        r.tp.PrintingType = 0;
        QVERIFY(r.tp.DoGenerateReport());
        QCOMPARE(view.PageCount(), 14);
    }

    void extraSummaryPage() {
        TTextViewCV view;
        Report r(2);
        r.tp.DeviceType = TTPDeviceType::toScreen;
        r.tp.TextViewer = &view;
        r.tp.ExtraSummary = TExtraSummary::WithHeader;
        QStringList footers;
        // This handler only records its calls. The single entry shows that the extra page gets no
        // footer, although it does get the header.
        r.tp.OnFooterGenerate = [&] { footers << QStringLiteral("Lap %1").arg(r.tp.PageNumber); };
        QVERIFY(r.tp.DoGenerateReport());
        // Two rows end at 21 mm and would leave room for the summary on the same page, so the
        // second page comes from ExtraSummary alone.
        QCOMPARE(view.PageCount(), 2);
        QCOMPARE(footers, QStringList{QStringLiteral("Lap 1")});
    }

    void pageBeyondTwentyThousandBytesIsKept() {
        CupsTestQueue queue(queueName("tp", "big"));
        Report r(1, queue.PrinterName());
        r.tp.OnSummaryGenerate = nullptr;
        // The row has no line end, so the head does not move down and all 30000 bytes belong to
        // one page.
        r.tp.OnDetailGenerate = [&] { r.tp.PrintBytes(QByteArray(30000, 'x')); };
        QVERIFY(r.tp.DoGenerateReport());
        const QByteArray job = queue.CompletedJobs().value(0);
        QCOMPARE(job.count('x'), 30000);
        // The footer behind the long row shows that the page was carried on to its end and not
        // merely filled up to some limit.
        QVERIFY(job.endsWith("Lap 1" + kPageEnd));
    }

    void screenGetsEachPageOfEachCopyWithItsEnginesCodes() {
        TTextViewCV starView;
        TTextViewCV epsonView;
        Report star(1);
        star.lp.SetPrintertype(TPrinterType::LC_15); // double width is 0E here
        // The constructor has already initialised the engine for another printer type, so it is
        // done again to load the codes of the new one.
        star.tp.InitTextPrinter();
        star.tp.DeviceType = TTPDeviceType::toScreen;
        star.tp.TextViewer = &starView;
        star.tp.Copies = 2;
        // The header uses 0E and 14 to switch double width on and off. The letters between them
        // appear wide only if the viewer reads the page with this printer's codes.
        star.tp.OnHeaderGenerate = [&] { star.tp.PrintBytes(hex("0E") + "AB" + hex("14") + "\r\n"); };
        Report epson(1);
        epson.tp.DeviceType = TTPDeviceType::toScreen;
        epson.tp.TextViewer = &epsonView;
        // The Epson engine sets its codes last; the Star pages are still read with the Star codes.
        epson.tp.InitTextPrinter();
        // Both engines are set up before either one generates, so codes kept in common between
        // them would be the wrong ones for the first report.
        QVERIFY(star.tp.DoGenerateReport());
        QVERIFY(epson.tp.DoGenerateReport());
        // One row makes one page, and each of the two copies reaches the viewer. The checks then
        // look at the second copy's page.
        QCOMPARE(starView.PageCount(), 2);
        starView.GoToPage(2);
        QCOMPARE(starView.DrawnChars().value(1).ch, QChar(u'A'));
        QCOMPARE(starView.DrawnChars().value(1).font, TTextViewCV::DoubleWidth);
        QCOMPARE(epsonView.PageCount(), 1);
    }
};

CV_TEST_MAIN(TestTextPrint)
#include "test_textprint.moc"
