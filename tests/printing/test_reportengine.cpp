// SPDX-License-Identifier: LicenseRef-Corvantis
// The band report engine on small layouts: page bands and the page count of the second pass, groups
// kept together, long bands broken between lines, stretching memos and the elements that follow them,
// sub-reports linked by key, rich and plain texts, a page header that runs over, the layout file's
// errors, the PDF written through a temporary file, and page lists. PDFs are read back with poppler.
#include "PdfTools.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportLayout.h"
#include "printing/report/ReportOutput.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <algorithm>

using namespace cv;
using cv::test::Folded;

namespace {

// Records with the fields "nev", "ertek", "csoport" and "kulcs".
struct Rows {
    // The pipeline's count lambda reads this member on each call, so changing it after
    // construction changes how many records a report sees.
    int count = 0;
    int groupSize = 10;
    FunctionPipeline pipeline;
    explicit Rows(int n, int perGroup = 10)
        : count(n)
        , groupSize(perGroup) {
        // Both lambdas capture this, so a Rows object must stay where it was built and outlive the
        // report that uses its pipeline. A copy would carry lambdas that still read the first
        // object.
        pipeline.count = [this] { return count; };
        pipeline.read = [this](int i, const QString& f) -> QVariant {
            if (f == QLatin1String("nev"))
                return QStringLiteral("Tétel %1").arg(i + 1);
            // Linear in the record number, so the printed values can be worked out by hand: record
            // 1 gives 1.5 and record 120 gives 180.
            if (f == QLatin1String("ertek"))
                return (i + 1) * 1.5;
            // Integer division numbers the groups from 1. With groupSize 12 the indexes 0 to 11
            // give 1, index 12 gives 2, and index 99 gives 9. A groupSize of 0 would divide by
            // zero.
            if (f == QLatin1String("csoport"))
                return i / groupSize + 1;
            if (f == QLatin1String("kulcs"))
                return i + 1;
            // An unknown field name yields an invalid QVariant and no failure, so a misspelt field
            // in a layout shows up only in the printed text.
            return {};
        };
    }
};

} // namespace

// The tests share only the temporary folder. Each one builds its own Report, sets pipelines and
// hooks on it, and then calls GenerateReport. Tests that write straight into the folder use
// different file names, so that no test reads back another's PDF.
class TestReportEngine : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A layout of tests/printing/layouts.
    static std::unique_ptr<Report> layout(const char* name) {
        // CV_TEST_LAYOUTS has to be a string literal, because it is joined to the rest of the path
        // at compile time.
        QFile file(QStringLiteral(CV_TEST_LAYOUTS "/%1.layout").arg(QLatin1String(name)));
        // qFatal ends the whole run and not just one test, since a missing layout means the test
        // data is not set up.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing layout %s", name);
        return make(QString::fromUtf8(file.readAll()));
    }
    // Parses the text into a fresh report under the fixed name teszt.layout. A layout error leaves
    // here as an ECorvantis exception, so callers never get a half-read report.
    static std::unique_ptr<Report> make(const QString& layout) {
        auto r = std::make_unique<Report>(QStringLiteral("r"));
        ParseReportLayout(*r, layout, QStringLiteral("teszt.layout"));
        return r;
    }
    // Returns the path only after the PDF was written. A failed write throws, so the caller cannot
    // go on to read a file that is not there.
    QString pdf(const ReportDocument& doc, const QString& name) {
        const QString path = dir.filePath(name);
        WriteReportPdf(doc, path);
        return path;
    }

private slots:
    void initTestCase() {
        // The expected texts use a decimal comma, as in 1,50, so the locale has to be set before
        // the first report is generated.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // A failure in initTestCase makes Qt Test skip the other tests, so none of them runs
        // without a folder to write to.
        QVERIFY(dir.isValid());
    }

    void fontsAreRealFonts() {
        // Without fonts the PDFs would hold empty boxes and every text check below would be void.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        // QFontInfo describes the font that was really matched, not the one asked for. The check
        // therefore holds when Tahoma is replaced by another family, and fails only if nothing is
        // found.
        const QFontInfo info(ReportFont::Parse(QStringLiteral("Tahoma/8")).toQFont());
        QVERIFY(!info.family().isEmpty());
    }

    // Runs a two-pass report and checks the result twice: in the document in memory and in the
    // PDF's text page by page.
    void everyPageKnowsThePageCount() {
        Rows rows(120);
        auto r = layout("lista");
        r->setPipeline(QStringLiteral("Rows"), &rows.pipeline);
        // Both hooks append here, so the later comparison shows that each pass started exactly
        // once and in which order.
        QList<int> passesSeen;
        r->startFirstPass = [&] { passesSeen << 1; };
        r->startSecondPass = [&] { passesSeen << 2; };
        ReportBand& footer = r->band(QStringLiteral("lablec"));
        footer.beforeGenerate = [&] {
            // While the page count is still 0 the element stays hidden. Once the total is known,
            // it becomes visible only for the footer whose page number equals it.
            r->element(QStringLiteral("utolso")).visible =
                r->pageCount() > 0 && r->pageNumber() == r->pageCount();
        };
        const ReportDocument doc = GenerateReport(*r);
        QCOMPARE(passesSeen, (QList<int>{1, 2}));
        // At least three pages are needed so that there is a first page, a last page and one in
        // between.
        QVERIFY(doc.pageCount() >= 3);
        const QString file = pdf(doc, QStringLiteral("lista.pdf"));
        QCOMPARE(cv::test::PdfPageCount(file), doc.pageCount());
        QCOMPARE(cv::test::PdfTitle(file), QStringLiteral("Lista"));
        const QStringList pages = cv::test::PdfPageTexts(file);
        QCOMPARE(pages.size(), doc.pageCount());
        for (int p = 0; p < pages.size(); ++p) {
            const QString text = Folded(pages[p]);
            QVERIFY2(text.startsWith(QStringLiteral("Tételek listája")), qPrintable(text.left(60)));
            // The total must be right on the first page too, which needs the count from a finished
            // pass. With three pages the texts are 1 / 3, 2 / 3 and 3 / 3.
            QVERIFY2(text.contains(QStringLiteral("%1 / %2").arg(p + 1).arg(pages.size())), qPrintable(text));
            // Compares two booleans, so the text must be on the last page and must also be absent
            // from the others.
            QCOMPARE(text.contains(QStringLiteral("Utolsó oldal")), p == pages.size() - 1);
        }
        const QString all = cv::test::PdfText(file);
        QVERIFY(all.contains(QStringLiteral("Tétel 1 1,50")));
        QVERIFY(all.contains(QStringLiteral("Tétel 120 180,00")));
        QVERIFY(Folded(pages.last()).contains(QStringLiteral("Összesen: 120 tétel")));
        // Every record printed once, in order.
        int last = 0;
        // Only lines that begin with the word and a blank count as records, which keeps the title
        // line out. Section 1 of a line such as "Tétel 7 10,50" is the 7, and it has to be one
        // more than the number before.
        for (const QString& page : pages)
            for (const QString& line : page.split(QLatin1Char('\n')))
                if (const QString t = line.trimmed(); t.startsWith(QStringLiteral("Tétel "))) {
                    const int n = t.section(QLatin1Char(' '), 1, 1).toInt();
                    QCOMPARE(n, last + 1);
                    last = n;
                }
        // Without this check, pages with no record lines at all would pass the loop above.
        QCOMPARE(last, 120);
    }

    void groupKeptTogetherMovesToTheNextPage() {
        // 45 rows of 5 mm fit on a page; groups of 12 rows with header and footer never break.
        Rows rows(100, 12);
        auto r = layout("csoportok");
        r->setPipeline(QStringLiteral("Rows"), &rows.pipeline);
        QStringList footerRecords;
        // The hook runs just before the footer band is generated, so the caption is set in time
        // for the same footer. recordNumber() counts from 0, which is why the recorded number is
        // one higher.
        r->band(QStringLiteral("lab")).beforeGenerate = [&] {
            r->element(QStringLiteral("vege"))
                .setCaption(
                    QStringLiteral("%1. csoport vége")
                        .arg(rows.pipeline.value(r->recordNumber(), QStringLiteral("csoport")).toInt()));
            footerRecords << QString::number(r->recordNumber() + 1);
        };
        // 100 rows in groups of 12 make eight full groups and a ninth with rows 97 to 100. The
        // list of footers would also show a footer that was generated twice, or one that had
        // already moved on to the next group's first record.
        const ReportDocument doc = GenerateReport(*r);
        // Each group's footer sees the last record of its group.
        QCOMPARE(footerRecords.join(QLatin1Char(',')), QStringLiteral("12,24,36,48,60,72,84,96,100"));
        QVERIFY(doc.pageCount() >= 3);
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList lines = doc.pageText(p);
            // A page starts with a group's header and ends with a group's footer.
            QVERIFY2(lines.first().endsWith(QStringLiteral(". csoport")), qPrintable(lines.first()));
            QVERIFY2(lines.last().endsWith(QStringLiteral(". csoport vége")), qPrintable(lines.last()));
        }
    }

    void reprintedGroupHeaderStartsEveryPageOfItsRows() {
        // Groups of 100 rows (55 fit on a page) without keeping together: a group's header starts each
        // page its rows run on to, and never stands alone at the foot of a page.
        Rows rows(200, 100);
        auto r = layout("csoportok");
        r->setPipeline(QStringLiteral("Rows"), &rows.pipeline);
        // The test starts from the layout of the previous one and changes the parsed group before
        // generating, so only these two settings differ.
        ReportGroup* group = r->groups.first();
        group->keepTogether = false;
        group->reprintHeader = true;
        const ReportDocument doc = GenerateReport(*r);
        QVERIFY(doc.pageCount() >= 4);
        int headers = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList lines = doc.pageText(p);
            const bool rowsOnPage = std::any_of(lines.begin(), lines.end(), [](const QString& l) {
                return l.startsWith(QStringLiteral("Tétel "));
            });
            // Only pages with rows are held to this rule, because a page that carries nothing but
            // the group's footer need not begin with a header.
            if (rowsOnPage)
                QVERIFY2(lines.first().endsWith(QStringLiteral(". csoport")), qPrintable(lines.join('|')));
            // Header and footer captions share their beginning. endsWith tells them apart, because
            // the footer's text goes on after the word.
            QVERIFY2(!lines.last().endsWith(QStringLiteral(". csoport")), qPrintable(lines.join('|')));
            headers += int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
                return l.endsWith(QStringLiteral(". csoport"));
            }));
        }
        // Once per page with rows of a group, not once per group only.
        QVERIFY2(headers >= doc.pageCount(), qPrintable(QString::number(headers)));
    }

    void longMemoBreaksBetweenItsLines() {
        auto r = layout("memo");
        QStringList lines;
        for (int i = 1; i <= 90; ++i)
            lines << QStringLiteral("%1. sor").arg(i);
        // Lines set from code take the place of the memo's content before generation. Each is
        // numbered, so a lost, doubled or swapped line at a page break can be seen.
        r->element(QStringLiteral("szoveg")).setLines(lines);
        const ReportDocument doc = GenerateReport(*r);
        QVERIFY(doc.pageCount() >= 3);
        QStringList printed;
        for (int p = 0; p < doc.pageCount(); ++p)
            printed << doc.pageText(p);
        QCOMPARE(printed.first(), QStringLiteral("Hosszú szöveg"));
        // The 90 lines sit between one heading and one closing line. An extra or missing line
        // would shift this slice and the comparison would fail.
        QCOMPARE(printed.mid(1, 90), lines);
        QCOMPARE(printed.last(), QStringLiteral("A szöveg vége."));
        // No line lies beyond the bottom margin.
        for (const ReportPage& page : doc.pages)
            for (const ReportPageItem& item : page.items)
                QVERIFY(item.rect.bottom() <= MmToDots(148 - 10) + 1);
    }

    void stretchedAndHiddenElementsMoveWhatFollows() {
        auto r = layout("tolas");
        // Looks on the first page only, for an item whose first line is the given text. When there
        // is none it returns a null rectangle, which is how the test recognises a hidden label.
        auto itemOf = [](const ReportDocument& d, const QString& text) -> QRectF {
            for (const ReportPageItem& item : d.pages[0].items)
                if (item.lines.value(0) == text)
                    return item.rect;
            return {};
        };
        r->element(QStringLiteral("megj")).setLines({QStringLiteral("egy")});
        const ReportDocument one = GenerateReport(*r);
        // The same report is generated a second time with longer content, so nothing from the
        // first run may remain in the element positions.
        r->element(QStringLiteral("megj"))
            .setLines({QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három"),
                       QStringLiteral("négy")});
        const ReportDocument four = GenerateReport(*r);
        const double lineHeight =
            itemOf(four, QStringLiteral("kettő")).top() - itemOf(four, QStringLiteral("egy")).top();
        // A text that was not found has a top of 0, which would make the difference zero or
        // negative. This check stops the test before such a value is used.
        QVERIFY(lineHeight > 0);
        // The label keeps its 2 mm distance under the memo's last line.
        QCOMPARE(
            qRound(itemOf(four, QStringLiteral("utána")).top() - itemOf(one, QStringLiteral("utána")).top()),
            qRound(3 * lineHeight));
        // The gap is measured from the bottom of the one-line memo to the top of the label, and
        // converted from dots back to millimetres.
        QCOMPARE(qRound(DotsToMm(itemOf(one, QStringLiteral("utána")).top() -
                                 itemOf(one, QStringLiteral("egy")).bottom())),
                 2);
        // A label that follows a hidden one takes its place.
        QCOMPARE(itemOf(one, QStringLiteral("rejtett")), QRectF());
        QCOMPARE(qRound(DotsToMm(itemOf(one, QStringLiteral("helyette")).top())), 10 + 20);
    }

    void subReportPrintsTheRowsOfItsRecord() {
        Rows masters(3);
        FunctionPipeline details;
        // Two detail rows for record 1, none for 2, one for 3.
        const QList<QPair<int, QString>> rows{
            {1, QStringLiteral("a")}, {3, QStringLiteral("c")}, {1, QStringLiteral("b")}};
        // The lambdas refer to the local list, so it has to live until GenerateReport returns.
        details.count = [&] { return int(rows.size()); };
        details.read = [&](int i, const QString& f) -> QVariant {
            // Any field other than the key yields the row's text, so the detail source has in
            // effect just two fields.
            return f == QLatin1String("kulcs") ? QVariant(rows[i].first) : QVariant(rows[i].second);
        };
        auto r = layout("reszlet");
        r->setPipeline(QStringLiteral("Rows"), &masters.pipeline);
        r->setPipeline(QStringLiteral("Resz"), &details);
        const ReportDocument doc = GenerateReport(*r);
        // The rows with key 1 are not next to each other in the source, yet both come under record
        // 1 and keep their order, a before b. Record 2 has no details and prints only its own
        // line.
        QCOMPARE(doc.pageText(0),
                 (QStringList{QStringLiteral("Tétel 1"), QStringLiteral("a"), QStringLiteral("b"),
                              QStringLiteral("Tétel 2"), QStringLiteral("Tétel 3"), QStringLiteral("c")}));
    }

    void richTextKeepsItsFormatAndPlainTextStaysPlain() {
        FunctionPipeline header;
        QString upper;
        header.count = [] { return 1; };
        // The lambda returns the current value of upper, so assigning a new text before each
        // GenerateReport changes the content without a new pipeline.
        header.read = [&](int, const QString&) -> QVariant { return upper; };
        auto r = layout("rich");
        r->setPipeline(QStringLiteral("Fej"), &header);
        upper = QStringLiteral("<p>Köszönjük a <b>vásárlást</b>!</p><p>Második bekezdés</p>");
        QString text = cv::test::PdfText(pdf(GenerateReport(*r), QStringLiteral("rich.pdf")));
        QCOMPARE(text, QStringLiteral("Köszönjük a vásárlást! Második bekezdés"));
        // The text contains a tag in angle brackets, a lone less-than sign and an ampersand, yet
        // is not meant as rich text. If it were read as HTML, the tag would vanish from the
        // output.
        upper = QStringLiteral("Ár < 5 & a <b> címke marad");
        text = cv::test::PdfText(pdf(GenerateReport(*r), QStringLiteral("plain.pdf")));
        QCOMPARE(text, QStringLiteral("Ár < 5 & a <b> címke marad"));
    }

    void pageHeaderThatDoesNotFitRunsOnToTheNextPage() {
        auto r = layout("fejlec");
        QStringList lines;
        for (int i = 1; i <= 50; ++i)
            lines << QStringLiteral("Fejléc %1").arg(i);
        r->element(QStringLiteral("hosszu")).setLines(lines);
        QList<bool> overflow;
        // Records the flag each time the band is generated. One entry with false means that the
        // second page was filled from the first generation and the hook was not called again.
        r->band(QStringLiteral("ph")).beforeGenerate = [&] { overflow << r->headerOverflow(); };
        const ReportDocument doc = GenerateReport(*r);
        QCOMPARE(doc.pageCount(), 2);
        const QStringList all = doc.pageText(0) + doc.pageText(1);
        // The rest of the header has to come before the body on page 2, otherwise the first 50
        // lines of both pages together would not be the header's.
        QCOMPARE(all.mid(0, 50), lines);
        QCOMPARE(all.last(), QStringLiteral("Törzs"));
        // The header was generated once; the second page continues it.
        QCOMPARE(overflow, QList<bool>{false});
    }

    void layoutErrorsNameTheFileAndLine_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("message");
        QTest::newRow("no report line")
            << "band Detail d height=5\nend"
            << "A nyomtatási kép nem olvasható: teszt.layout:1: the layout must start "
               "with a report line";
        QTest::newRow("unknown line")
            << "report r\nband Detail d\n  lable x at=0,0\nend"
            << "A nyomtatási kép nem olvasható: teszt.layout:3: unknown line: lable";
        QTest::newRow("bad number") << "report r\nband Detail d height=öt\nend"
                                    << "A nyomtatási kép nem olvasható: teszt.layout:2: not a number: öt";
        // The text simply stops, so the error carries the number of its last line, 3, and the name
        // of the band left open.
        QTest::newRow("missing end") << "report r\nband Detail d\n  label x at=0,0"
                                     << "A nyomtatási kép nem olvasható: teszt.layout:3: missing end of d";
        QTest::newRow("element outside a band")
            << "report r\nlabel x at=0,0"
            << "A nyomtatási kép nem olvasható: teszt.layout:2: an element "
               "belongs in a band or region";
        QTest::newRow("open quote") << "report r\nband Title t\n  label x text=\"nyitva\nend"
                                    << "A nyomtatási kép nem olvasható: teszt.layout:3: unterminated quote";
    }
    void layoutErrorsNameTheFileAndLine() {
        QFETCH(QString, layout);
        QFETCH(QString, message);
        Report r(QStringLiteral("r"));
        // QFAIL leaves the test function, so an accepted layout cannot slip through. Only
        // ECorvantis is caught, because the parser has to report its errors with that type.
        try {
            ParseReportLayout(r, layout, QStringLiteral("teszt.layout"));
            QFAIL("the layout was accepted");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void pdfIsWrittenWholeOrNotAtAll() {
        auto r = make(QStringLiteral(
            "report p passes=1\nband Title t height=10\n  label x at=0,0 size=50x5 text=\"Egy\"\nend"));
        const ReportDocument doc = GenerateReport(*r);
        // A folder of its own keeps the PDFs of the other tests out of the listing at the end.
        QDir folder(dir.filePath(QStringLiteral("pdf")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString target = folder.filePath(QStringLiteral("egy.pdf"));
        WriteReportPdf(doc, target);
        QCOMPARE(cv::test::PdfText(target), QStringLiteral("Egy"));
        // A folder that does not exist: the error names the file and nothing is left behind.
        const QString missing = folder.filePath(QStringLiteral("nincs/ketto.pdf"));
        try {
            WriteReportPdf(doc, missing);
            QFAIL("a PDF was written into a missing folder");
        } catch (const ECorvantis& e) {
            // Only the beginning is compared, since whatever follows the file name in the message
            // is not fixed here.
            QVERIFY2(e.message().startsWith(QStringLiteral("A fájl nem írható (%1)").arg(missing)),
                     qPrintable(e.message()));
        }
        // Hidden files are listed as well, so a leftover temporary file whose name begins with a
        // dot would count too.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("egy.pdf")});
    }

    // A PDF holds the document's business data: only its owner reads it, also when it replaces a file
    // others could read.
    void aPdfIsReadableByItsOwnerOnly() {
        auto r = make(QStringLiteral(
            "report p passes=1\nband Title t height=10\n  label x at=0,0 size=50x5 text=\"Egy\"\nend"));
        const ReportDocument doc = GenerateReport(*r);
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther |
                                                QFileDevice::ExeGroup | QFileDevice::ExeOther;
        const QString fresh = dir.filePath(QStringLiteral("sajat.pdf"));
        WriteReportPdf(doc, fresh);
        QCOMPARE(QFile::permissions(fresh) & others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(fresh) & owner, owner);
        const QString replaced = dir.filePath(QStringLiteral("regi.pdf"));
        {
            // The inner block closes the old file before its permissions are changed and it is
            // replaced.
            QFile old(replaced);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("regi");
        }
        // The permissions are set explicitly, because the process's umask may already have
        // withheld the read rights that this case needs.
        QVERIFY(QFile::setPermissions(replaced, owner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        WriteReportPdf(doc, replaced);
        QCOMPARE(cv::test::PdfText(replaced), QStringLiteral("Egy"));
        // The readable file's permissions must not carry over to the new one, although the name
        // stays the same.
        QCOMPARE(QFile::permissions(replaced) & others, QFileDevice::Permissions());
    }
};

// The class is declared in a source file, so the moc output has to be included below for its
// meta-object to be compiled.
CV_TEST_MAIN(TestReportEngine)
#include "test_reportengine.moc"
