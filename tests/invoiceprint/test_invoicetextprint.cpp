// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice in text mode, printed on a raw queue of the private CUPS scheduler and read back as
// a dot-matrix printer would print it: the page header, the item columns in one or two lines at the
// pitch the quality allows, weights, remarks, the VAT summaries with their advances, the VAT currency
// and reverse charge, the payable total with its rounding and words, the corrective figures, the
// upper and lower texts, page breaks with their continuation notes in draft and condensed quality, one
// job per copy with its event and count, rule lines of blanks, golden jobs compared byte for byte, and
// the preview's text view.
#include "InvoicePrintFixture.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoiceprint/InvoiceTextPrint.h"
#include "printing/preview/ReportViewer.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextViewCV.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSlider>
#include <QToolButton>

using namespace cv;

namespace {

// The pages of a text job as the printer puts them on paper, code page 852: control sequences take no
// room, a carriage return goes back to the start of the line (what follows overprints, a blank leaves
// the letter under it), a line feed moves the paper one line on and a form feed starts the next page. Each
// page's lines lose their trailing blanks; empty lines at a page's end are dropped.
QList<QStringList> paper(const QByteArray& job) {
    // The list starts with one empty page because page points at the last entry from the first
    // byte on. An empty job therefore gives one empty page, which the trimming at the end removes,
    // and the caller gets an empty list.
    QList<QStringList> pages{{}};
    QStringList* page = &pages.last();
    int line = 0;
    int column = 0;
    // The letter goes to whichever page and position the variables hold at the moment of the call,
    // since all of them are captured by reference. Control codes change only these variables;
    // put() alone writes text.
    const auto put = [&](QChar c) {
        // Lines come into being when a letter lands on them. After five line feeds and one letter
        // the page gets six entries, the first five empty, so an index in the list is the line's
        // place on the paper.
        while (page->size() <= line)
            page->append(QString());
        QString& text = (*page)[line];
        // A line shorter than the print position is first filled with blanks: with "AB" and column
        // 5 the letter ends up at index 5 after three blanks. If the position already holds a
        // character, the new one replaces it unless it is a blank, as when a carriage return was
        // sent without a line feed.
        if (text.size() <= column)
            text = text.leftJustified(column, QLatin1Char(' ')) + c;
        else if (c != QLatin1Char(' '))
            text[column] = c;
        // A blank moves the position on as well, even where it leaves the letter under it
        // standing.
        ++column;
    };
    // Each escape branch moves i to the last byte of its sequence and the loop's own increment
    // steps past it. A branch that counted one byte too few would print a parameter as a letter;
    // one too many would swallow text.
    for (qsizetype i = 0; i < job.size(); ++i) {
        // Plain char may be signed, and then the accented letters above 0x7F would be negative and
        // fail the b >= 0x20 test below, so the byte is made unsigned first.
        const uchar b = uchar(job[i]);
        // The second byte decides how many parameters follow: one for W, w, x, k and J, two for $,
        // and for C one, or two when the first is zero. An escape byte at the very end of the job
        // has no code to read and is dropped, being below 0x20.
        if (b == 0x1B && i + 1 < job.size()) {
            const char code = job[i + 1];
            if (code == 'W' || code == 'w' || code == 'x' || code == 'k' || code == 'J')
                i += 2;
            else if (code == '$')
                i += 3;
            else if (code == 'C')
                i += (i + 2 < job.size() && job[i + 2] == 0) ? 3 : 2;
            else if (code == 'D') {
                // The tab stops of ESC D are a list of any length closed by a zero byte. The scan
                // stops on that zero, or at the job's end if it is absent, so stops with values
                // above 0x20 are not taken for letters.
                i += 2;
                while (i < job.size() && job[i] != 0)
                    ++i;
            } else {
                // The remaining codes are taken as two bytes long, such as ESC E and ESC M. A job
                // that starts using another code with parameters needs a branch of its own above,
                // or its parameters may show up in the text.
                i += 1;
            }
            // Without this the second byte of the sequence would go on to the tests below and
            // could be printed.
            continue;
        }
        // Other control bytes, for instance 0x0F for condensed print, match no branch and leave
        // both text and position alone. That is why the tests of pitch and emphasis search the raw
        // job instead of these lines.
        if (b == '\r') {
            column = 0;
        } else if (b == '\n') {
            // A line feed keeps the column, so text returns to the left edge only through a
            // carriage return. A job that left the carriage returns out would come out as a
            // staircase and fail the line comparisons.
            ++line;
        } else if (b == 0x0C) {
            // Appending may move the list's storage, so the pointer to the current page has to be
            // fetched again straight after it.
            pages.append(QStringList());
            page = &pages.last();
            line = 0;
            column = 0;
        } else if (b >= 0x20) {
            // The bytes are read as code page 852 whatever code page the job was made for. The
            // golden test also passes CWI jobs through here, but decodes both sides the same way,
            // so the lines can still be compared with each other.
            put(TLinePrinterCV::PrintedLetter(TCodepage::cp852, b));
        }
    }
    // The pages are changed in place, hence the references in both loops. Blanks go before empty
    // lines, because a line of blanks counts as empty only once they have been chopped off.
    for (QStringList& p : pages) {
        for (QString& l : p)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        while (!p.isEmpty() && p.last().isEmpty())
            p.removeLast();
    }
    // A form feed that closes the job opens a page nothing is printed on, and it must not count as
    // paper. Empty pages between printed ones stay, so the page numbers the tests use remain
    // right.
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// The lines with their blanks folded, for comparing the words of a line.
QStringList folded(const QStringList& lines) {
    // One entry comes out for each that goes in, empty lines included, so an index found in the
    // folded list also fits the unfolded page. simplified() turns a no-break space into a plain
    // one too, so 1 000 compares equal with either as its thousands separator.
    QStringList out;
    for (const QString& l : lines)
        out << l.simplified();
    return out;
}

// The whole line has to be equal, not just a part of it, and -1 means it is not there. Many
// callers test for > 0, which also refuses a match on the page's very first line.
int indexOf(const QStringList& lines, const QString& line, int from = 0) {
    for (int i = from; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return -1;
}

// Empty when the lines hold the expected lines in their order (from line `from` on); otherwise the
// first one missing and the lines after the last one found.
QString missingInOrder(const QStringList& lines, const QStringList& expected, int from = 0) {
    // Lines between the expected ones are allowed, so a test can name just those it cares about.
    // Where two lines must follow each other directly, the tests look at the next index
    // themselves.
    int at = from;
    for (const QString& line : expected) {
        const int found = indexOf(lines, line, at);
        // The line and the rest of the page go into the message in one arg() call, so a percent
        // sign with a digit inside the printed text is not taken for a placeholder.
        if (found < 0)
            return QStringLiteral("missing after line %1: %2\n%3")
                .arg(at)
                .arg(line, lines.mid(at).join(QLatin1Char('\n')));
        // The search goes on behind the match, so a caption listed three times has to be printed
        // three times, as the VAT caption is in the advance deduction test.
        at = found + 1;
    }
    return {};
}

} // namespace

// One fixture serves the whole run, and invoices made by earlier tests are not removed here. The
// tests stay apart because each invoice gets a number of its own and init() resets the printer,
// the events and the options before each test.
class TestInvoiceTextPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<test::InvoicePrintFixture> fx;
    // Raised before use, so the first invoice is SZ-501/2026. The golden jobs have fixed numbers
    // from 901 on, and the counter has to stay below those.
    int m_number = 500;

    // The value depends on how many tests ran before, so a test whose exact bytes are stored
    // cannot use it.
    QString number() { return QStringLiteral("SZ-%1/2026").arg(++m_number); }

    // The tests do not take back what they set here; they rely on init() for that.
    void setting(const QString& key, const QString& value) { fx->shop().setting(key, value); }

    // The pages of the one job a print from the list sent to the dot-matrix printer.
    QList<QStringList> printed(const QString& invoice) {
        // The second argument true prints at once, while false opens the preview, as the last test
        // does. A failed print gives no pages, and the callers read page 0 with value(0), so they
        // report a missing line instead of running off the list.
        if (!fx->printFromList(invoice, true))
            return {};
        const QList<QByteArray> jobs = fx->takeTextJobs();
        // Several jobs bring only a warning and the first is used. Tests in which the number of
        // jobs matters take the jobs themselves and compare the count.
        if (jobs.size() != 1)
            qWarning("%d text jobs", int(jobs.size()));
        return jobs.isEmpty() ? QList<QStringList>() : paper(jobs.first());
    }

private slots:
    void initTestCase() {
        // Set before the fixture exists, because a default QLocale takes its language when it is
        // constructed. The expected amounts and their grouping are Hungarian.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::InvoicePrintFixture>();
    }
    // The fixture ends here and does not wait for the destructor of the test object.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before each test function and again before each data row. Jobs are
    // fetched just to be thrown away: a test that failed halfway may have left some, and the next
    // one would count them as its own.
    void init() {
        fx->events.clear();
        fx->takeJobs();
        fx->takeTextJobs();
        fx->withoutPrinters(false);
        // Draft quality is the starting point; tests that need another call useTextScheme() again.
        // Without this line, a test after condensedFooterNotes would print in condensed layout and
        // find other lines and page breaks.
        fx->useTextScheme(0);
        fx->dm().LoggedInUserName = QStringLiteral("kovacs");
        fx->module().IsAdministrator = [] { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Befűzött lapok száma"),
                            QStringLiteral("0"));
        // ruleLinesOfBlanks sets this to 0 and leaves it so; the tests that look for the line
        // characters need it back at 1.
        WriteRegistryString(QStringLiteral("Nyomtatás"), QStringLiteral("SzövegesVonal"),
                            QStringLiteral("1"));
        // Some tests ask for two copies or for weights and leave the setting behind, while most
        // expect a single copy, so each test has to start without these values.
        fx->shop().clear({QStringLiteral("beallit")});
    }

    void oneInvoiceOnOnePage() {
        const QString n = number();
        fx->invoice(n);
        // An item is its name, quantity and net unit price, then VAT code and rate. With the last
        // two left out it is taxed at 27%: 4 x 250 = 1 000 net, 270 VAT, 1 270 gross.
        fx->item(n, {QStringLiteral("Csavar"), 4, 250});
        // The VAT here is 2.5 and prints as 3, giving 53 gross. The totals add the rounded
        // amounts: 1 050 net, 270 + 3 = 273 VAT, 1 323 gross.
        fx->item(n, {QStringLiteral("Alátét"), 10, 5, QStringLiteral("5"), 5});
        const QList<QStringList> pages = printed(n);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = folded(pages[0]);
        const QStringList expected{"Számla",
                                   "1. példány Sorszám: " + n,
                                   "Ez a számla összesen 1 példányban került kinyomtatásra.",
                                   "Szállító: Vevő:",
                                   "Eladó Bt. Vevő Kft.",
                                   "2000 Szentendre, Kert utca 2. 1111 Budapest, Fő utca 1.",
                                   "Fizetési mód Teljesítés időpontja Számla kelte Esedékesség",
                                   "Átutalás 2026.03.02. 2026.03.02. 2026.03.10.",
                                   "Megnevezés VTSZ/SZJ",
                                   "Mennyiség Mee Egységár Nettó ÁFA Áfaérték Bruttó",
                                   "Csavar",
                                   "4 db 250 1 000 27% 270 1 270",
                                   "Alátét",
                                   "10 db 5 50 5% 3 53",
                                   "Áfa % Nettó ÁFA Bruttó",
                                   "27% 1 000 Ft 270 Ft 1 270 Ft",
                                   "5% 50 Ft 3 Ft 53 Ft",
                                   "Összesen: 1 050 Ft 273 Ft 1 323 Ft",
                                   "Fizetendő végösszeg: 1 323 Ft,",
                                   "azaz Egyezer-háromszázhuszonhárom forint.",
                                   "Ez a számla a Corvantis Kft. rendszerével készült.",
                                   "www.corvantis.hu",
                                   "A számla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM",
                                   "rendeletnek megfelel."};
        const QString missing = missingInOrder(lines, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // The title is centred in the 80 columns after the 10 mm margin; rules are 80 line characters.
        QCOMPARE(pages[0][indexOf(lines, QStringLiteral("Számla"))],
                 QString(40, QLatin1Char(' ')) + "Számla");
        QVERIFY(pages[0].contains(QStringLiteral("   ") + QString(80, QChar(0x2500))));
        // The first print of an invoice is logged under 15001. A later print of the same invoice
        // gets 15002, which copiesAreJobsOfTheirOwn checks.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].id, 15001);
        QCOMPARE(fx->events[0].remark, QStringLiteral("Utólagos nyomtatás\r\nPéldányszám: 1"));
        QCOMPARE(fx->storedCopies(n), 1);
        // A text scheme prints nothing on the office printer.
        QVERIFY(fx->takeJobs().isEmpty());
    }

    void itemColumnsFollowTheQuality_data() {
        QTest::addColumn<int>("quality");
        QTest::addColumn<bool>("advance");
        // The printed lines of the one item, top to bottom. The number of entries tells whether
        // the item takes one line or two.
        QTest::addColumn<QStringList>("item");
        QTest::addColumn<bool>("elite");
        QTest::addColumn<bool>("condensed");
        // Draft: up to 80 characters one line at 10 cpi, up to 96 two lines, beyond that at 12 cpi.
        QTest::newRow("draft, the advance invoice's few columns")
            << 0 << true << QStringList{"Előleg 1 000 27% 270 1 270"} << false << false;
        QTest::newRow("draft, every column")
            << 0 << false << QStringList{"Előleg", "1 db 1 000 1 000 27% 270 1 270"} << true << false;
        // Any other quality prints the items condensed, one line up to 134 characters.
        QTest::newRow("good quality")
            << 2 << false << QStringList{"Előleg 1 db 1 000 1 000 27% 270 1 270"} << false << true;
    }
    void itemColumnsFollowTheQuality() {
        QFETCH(int, quality);
        QFETCH(bool, advance);
        QFETCH(QStringList, item);
        QFETCH(bool, elite);
        QFETCH(bool, condensed);
        fx->useTextScheme(quality);
        const QString n = number();
        // Type 4 is the advance invoice, which has no quantity, unit or unit price columns. That
        // alone makes the same item fit on one line at 10 cpi in draft quality.
        fx->invoice(n, {{"tipus", advance ? QStringLiteral("4") : QStringLiteral("1")}});
        fx->item(n, {QStringLiteral("Előleg"), 1, 1000});
        QVERIFY(fx->printFromList(n, true));
        const QList<QByteArray> jobs = fx->takeTextJobs();
        QCOMPARE(jobs.size(), 1);
        const QStringList lines = folded(paper(jobs[0]).value(0));
        const int first = indexOf(lines, item[0]);
        // The check must come before the loop, since the lines that follow are addressed relative
        // to first.
        QVERIFY2(first > 0, qPrintable(lines.join(QLatin1Char('\n'))));
        // The second line of an item has to stand directly under its name, so it is read by index
        // and not searched for.
        for (int i = 1; i < item.size(); ++i)
            QCOMPARE(lines.value(first + i), item[i]);
        // ESC M selects 12 cpi and 0x0F condensed print. Both are looked for in the raw bytes, as
        // paper() drops them.
        QCOMPARE(jobs[0].contains("\x1B\x4D"), elite);
        QCOMPARE(jobs[0].contains('\x0F'), condensed);
        // Good quality prints the title emphasized, draft quality never.
        QCOMPARE(jobs[0].contains("\x1B\x45"), quality == 2);
    }

    void advanceDeductionBlocks() {
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {QStringLiteral("Munkadíj"), 1, 10000});
        // The elolegszam value marks the item as the deduction of an advance. It is what splits
        // the VAT summary into three blocks: advances, other items and both together.
        fx->item(
            n,
            {QStringLiteral("Előleg levonása"), -1, 4000, QStringLiteral("27"), 27, {}, {{"elolegszam", 7}}});
        const QStringList lines = folded(printed(n).value(0));
        // The deduction prints no quantity, unit or unit price.
        const int deduction = indexOf(lines, QStringLiteral("Előleg levonása"));
        // The index also serves as the start of the search below, so it has to be valid.
        QVERIFY(deduction > 0);
        QCOMPARE(lines.value(deduction + 1), QStringLiteral("-4 000 27% -1 080 -5 080"));
        const QStringList expected{"Előlegek",
                                   "Áfa % Nettó ÁFA Bruttó",
                                   "27% -4 000 Ft -1 080 Ft -5 080 Ft",
                                   "Összesen: -4 000 Ft -1 080 Ft -5 080 Ft",
                                   "Egyéb tételek",
                                   "Áfa % Nettó ÁFA Bruttó",
                                   "27% 10 000 Ft 2 700 Ft 12 700 Ft",
                                   "Összesen: 10 000 Ft 2 700 Ft 12 700 Ft",
                                   "Összesen",
                                   "Áfa % Nettó ÁFA Bruttó",
                                   "27% 6 000 Ft 1 620 Ft 7 620 Ft",
                                   "Összesen: 6 000 Ft 1 620 Ft 7 620 Ft",
                                   "Fizetendő végösszeg: 7 620 Ft,"};
        // The search starts at the deduction's own line. The third block must be the sum of the
        // first two: 10 000 - 4 000 = 6 000 net, 2 700 - 1 080 = 1 620 VAT, 7 620 gross.
        const QString missing = missingInOrder(lines, expected, deduction);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void correctiveInvoiceGroups() {
        // The corrected invoice is made first, as the corrective one refers to it by number and
        // prints that number in its header.
        const QString corrected = number();
        fx->invoice(corrected);
        const QString n = number();
        fx->invoice(n, {{"helyesbito", 1}, {"helyesbitoszam", corrected}});
        // Two reversed and two new lines. The groups come to -12 700 and 10 160 gross, so -2 540
        // is to be paid back. The amount in words carries no sign; the caption tells the
        // direction.
        fx->correctiveLines(n, 2);
        const QStringList lines = folded(printed(n).value(0));
        // The reversed lines close with their own summary; the captions come again before the correct
        // lines.
        const QStringList expected{"Számlával egy tekintet alá eső okirat",
                                   "Az okirat a következő számlához tartozik: " + corrected,
                                   "Megnevezés VTSZ/SZJ",
                                   "Régi tétel 1",
                                   "Régi tétel 2",
                                   "27% -10 000 Ft -2 700 Ft -12 700 Ft",
                                   "Megnevezés VTSZ/SZJ",
                                   "Új tétel 1",
                                   "Új tétel 2",
                                   "27% 8 000 Ft 2 160 Ft 10 160 Ft",
                                   "Visszatérítendő végösszeg: -2 540 Ft,",
                                   "azaz Kettőezer-ötszáznegyven forint.",
                                   "Eredeti összeg Helyes összeg Különbség",
                                   "Nettó: 10 000 Ft 8 000 Ft -2 000 Ft",
                                   "Áfa: 2 700 Ft 2 160 Ft -540 Ft",
                                   "Bruttó: 12 700 Ft 10 160 Ft -2 540 Ft"};
        const QString missing = missingInOrder(lines, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void pagesWithContinuationNotes() {
        const QString n = number();
        fx->invoice(n);
        // 40 x 100 = 4 000 net and 1 080 VAT give the 5 080 looked for on the last page. In draft
        // an item takes two lines, so the forty fill exactly two pages.
        for (int i = 1; i <= 40; ++i)
            fx->item(n, {QStringLiteral("Tétel %1").arg(i), 1, 100});
        const QList<QStringList> pages = printed(n);
        // 20 items a page, the summary on a page of its own.
        QCOMPARE(pages.size(), 3);
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = folded(pages[p]);
            const QString page = QString::number(p + 1);
            // If the title is missing, the index is -1 and value() gives an empty string, so the
            // comparison fails without reading outside the list.
            QCOMPARE(lines.value(indexOf(lines, QStringLiteral("Számla"))), QStringLiteral("Számla"));
            const bool last = p == pages.size() - 1;
            // A page that holds only the summary prints no column captions.
            QCOMPARE(indexOf(lines, QStringLiteral("Megnevezés VTSZ/SZJ")) > 0, !last);
            // Lines are compared whole, so the last page passes only if its number stands without
            // a continuation note.
            if (!last)
                QVERIFY2(indexOf(lines, page + ". oldal (folytatás a(z) " + QString::number(p + 2) +
                                            ". oldalon)") > 0,
                         qPrintable(lines.join(QLatin1Char('\n'))));
            else
                QVERIFY(indexOf(lines, page + ". oldal") > 0);
            // p counts from 0, so it is also the printed number of the page before: the second
            // page says that it continues from page 1.
            if (p > 0)
                QVERIFY(indexOf(lines,
                                "Szállító: Vevő: (folytatás a(z) " + QString::number(p) + " oldalról)") > 0);
            // The payable total closes the last page only.
            QCOMPARE(indexOf(lines, QStringLiteral("Fizetendő végösszeg: 5 080 Ft,")) > 0, last);
        }
        // The last item is on the second page, which shows that the third holds no items at all.
        QVERIFY(folded(pages[1]).contains(QStringLiteral("Tétel 40")));
    }

    void condensedFooterNotes() {
        fx->useTextScheme(2);
        const QString n = number();
        fx->invoice(n);
        // 60 x 100 = 6 000 net and 1 620 VAT make 7 620. Sixty one-line items are too many for one
        // page and leave room for the summary on the second.
        for (int i = 1; i <= 60; ++i)
            fx->item(n, {QStringLiteral("Tétel %1").arg(i), 1, 100});
        // Condensed, one line an item: the items go on onto the second page, which closes with the summary.
        const QList<QStringList> pages = printed(n);
        // Both pages are addressed by index below, so the count has to be right first.
        QCOMPARE(pages.size(), 2);
        // The page number shares the maker's line, the continuation note the compliance statement's.
        const QStringList first = folded(pages[0]);
        // In this layout the notes share lines with the footer texts, so each pair is expected as
        // one line. The note reads "2 oldalon" here, without the point the draft layout puts after
        // the number.
        QString missing = missingInOrder(
            first, {"Ez a számla a Corvantis Kft. rendszerével készült. www.corvantis.hu 1. oldal",
                    "A számla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM rendeletnek "
                    "megfelel. (folytatás a(z) 2 oldalon)"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        missing = missingInOrder(
            folded(pages[1]), {"Szállító: Vevő: (folytatás a(z) 1 oldalról)",
                               "Tétel 60 1 db 100 100 27% 27 127", "Fizetendő végösszeg: 7 620 Ft,",
                               "Ez a számla a Corvantis Kft. rendszerével készült. www.corvantis.hu 2. oldal",
                               "A számla a 34/1999 (XII.26) PM rendelettel módosított 24/1995 (XI.22) PM "
                               "rendeletnek megfelel."});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void remarksOfTheVatCodesThatNeedThem() {
        // The remark settings are off: only the VAT code 14's remark prints, in lines of 64 characters
        // broken between words.
        const QString n = number();
        fx->invoice(n);
        // The first printed line is exactly 64 characters long, so the text sits on the limit: a
        // width of 63 would already push "adóról" to the next line.
        fx->item(n, {QStringLiteral("Bérlet"),
                     1,
                     1000,
                     QStringLiteral("14"),
                     0,
                     {},
                     {{"hosszumegjegyzes",
                       QStringLiteral("Tárgyi adómentes ingatlan bérbeadás az általános forgalmi adóról "
                                      "szóló törvény alapján")}}});
        // The second item has a remark too but an ordinary VAT code, so it shows that the code
        // decides and not the presence of a remark.
        fx->item(n, {QStringLiteral("Szék"),
                     1,
                     1000,
                     QStringLiteral("27"),
                     27,
                     {},
                     {{"hosszumegjegyzes", QStringLiteral("Csak belső megjegyzés")}}});
        const QStringList lines = folded(printed(n).value(0));
        const int first = indexOf(
            lines, QStringLiteral("Tárgyi adómentes ingatlan bérbeadás az általános forgalmi adóról"));
        QVERIFY2(first > 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.value(first + 1), QStringLiteral("szóló törvény alapján"));
        // The page is joined and searched for the text, because a comparison of whole lines would
        // miss the remark if it were printed beside something else.
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("Csak belső megjegyzés")));
    }

    void cashRoundingLine() {
        const QString n = number();
        // Rounding needs both the kerekit05 mark and this payment method in the test's data. 12
        // 342 goes to the nearest multiple of five, 12 340, and the difference of -2 gets a line
        // of its own. The words follow the rounded amount.
        fx->invoice(n, {{"kerekit05", 1}, {"fizetesimod", 2}});
        fx->item(n, {QStringLiteral("Kávé"), 1, 9718}); // 9 718 + 2 624 VAT = 12 342
        const QStringList lines = folded(printed(n).value(0));
        const QString missing = missingInOrder(
            lines, {"Összesen: 9 718 Ft 2 624 Ft 12 342 Ft", "Kerekítés: -2,00 Ft",
                    "Fizetendő végösszeg: 12 340 Ft,", "azaz Tizenkettőezer-háromszáznegyven forint."});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void upperTextOnTheFirstPageOnly() {
        const QString n = number();
        fx->invoice(n, {{"felsoszoveg", QStringLiteral("Szerződés szerinti teljesítés")},
                        {"alsoszoveg", QStringLiteral("Köszönjük a vásárlást!")}});
        for (int i = 1; i <= 30; ++i)
            fx->item(n, {QStringLiteral("Tétel %1").arg(i), 1, 100});
        const QList<QStringList> pages = printed(n);
        // The exact number of pages does not matter, but there must be two at least: on a single
        // page, first and last would be the same and the checks below would prove nothing.
        QVERIFY(pages.size() >= 2);
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = folded(pages[p]);
            QCOMPARE(lines.contains(QStringLiteral("Szerződés szerinti teljesítés")), p == 0);
            // The lower text follows the payable total on the last page.
            const int total = indexOf(lines, QStringLiteral("Fizetendő végösszeg: 3 810 Ft,"));
            // The total, 30 x 100 plus 27% = 3 810, has to be on the last page and on no other.
            // This also makes sure that the check of the lower text is really reached there.
            QCOMPARE(total > 0, p == pages.size() - 1);
            if (total > 0)
                QVERIFY(indexOf(lines, QStringLiteral("Köszönjük a vásárlást!"), total) > total);
        }
    }

    void copiesAreJobsOfTheirOwn() {
        // Set before the print, for the invoice's first printing. Later prints take their number
        // of copies from the other setting used below.
        setting(QStringLiteral("Szamla peldany"), QStringLiteral("2"));
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        QVERIFY(fx->printFromList(n, true));
        const QList<QByteArray> jobs = fx->takeTextJobs();
        // Each copy is a job with its own copy number, while the total of 2 is the same in both.
        QCOMPARE(jobs.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QStringList lines = folded(paper(jobs[i]).value(0));
            QVERIFY(indexOf(lines, QStringLiteral("%1. példány Sorszám: %2").arg(i + 1).arg(n)) > 0);
            QVERIFY(indexOf(lines,
                            QStringLiteral("Ez a számla összesen 2 példányban került kinyomtatásra.")) > 0);
        }
        // The two jobs are one print action: a single event, with the number of copies in its
        // remark.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].remark, QStringLiteral("Utólagos nyomtatás\r\nPéldányszám: 2"));
        QCOMPARE(fx->storedCopies(n), 2);
        // A reprint is a copy.
        setting(QStringLiteral("Utolagos szamla peldany"), QStringLiteral("1"));
        QVERIFY(fx->printFromList(n, true));
        const QList<QByteArray> reprint = fx->takeTextJobs();
        QCOMPARE(reprint.size(), 1);
        QVERIFY(indexOf(folded(paper(reprint[0]).value(0)), "Másolat Sorszám: " + n) > 0);
        QCOMPARE(fx->events.size(), 2);
        QCOMPARE(fx->events[1].id, 15002);
        // The count goes on from the first print: 2 + 1 = 3.
        QCOMPARE(fx->storedCopies(n), 3);
    }

    void ruleLinesOfBlanks() {
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {});
        const QList<QStringList> ruled = printed(n);
        WriteRegistryString(QStringLiteral("Nyomtatás"), QStringLiteral("SzövegesVonal"),
                            QStringLiteral("0"));
        // The same invoice is printed a second time, so this is a reprint. Its copy mark stands on
        // the same line as the copy number did, and so the two pages can be compared by their
        // number of lines.
        const QList<QStringList> blank = printed(n);
        QCOMPARE(blank.size(), 1);
        QVERIFY(ruled.value(0).join(QString()).contains(QChar(0x2500)));
        QVERIFY(!blank.value(0).join(QString()).contains(QChar(0x2500)));
        // The rules keep their lines, so the page keeps its line count.
        QCOMPARE(blank[0].size(), ruled.value(0).size());
    }

    void vatCurrencyAndReverseChargeLines() {
        const QString n = number();
        // The two rates differ on purpose, 400 for the invoice and 400.5 for its VAT, so that the
        // expected forint amount shows which one was used.
        fx->invoice(n, {{"valutanem", QStringLiteral("EUR")},
                        {"valutakod", 2},
                        {"arfolyam", 400.0},
                        {"afavalutanem", QStringLiteral("Ft")},
                        {"afaarfolyam", 400.5}});
        const QVariantMap euro{
            {"valutakod", 2}, {"arfolyam", 400.0}, {"knetto", 2}, {"kafa", 2}, {"kbrutto", 2}};
        // 27% of 100.25 is 27.0675, rounded to 27.07. Times 400.5 this is 10 841.5, printed as 10
        // 842. Converting the unrounded VAT would give 10 841, so the rounding has to come first.
        fx->item(n, {QStringLiteral("Szolgáltatás"), 1, 100.25, QStringLiteral("27"), 27, euro});
        // VAT code 16 makes this item reverse charge: the summary shows FAD in place of a rate,
        // and the gross equals the net.
        fx->item(n, {QStringLiteral("Fordított adózású"), 1, 50, QStringLiteral("16"), 0, euro});
        const QStringList lines = folded(printed(n).value(0));
        // The VAT in the VAT currency in whole forints (27,07 EUR at 400,5); reverse charge prints "- ".
        const QString missing = missingInOrder(lines, {"Áfa % Nettó ÁFA ÁFA (Ft) Bruttó",
                                                       "27% 100,25 EUR 27,07 EUR 10 842 Ft 127,32 EUR",
                                                       "FAD 50,00 EUR - EUR - Ft 50,00 EUR"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void weightsOfTheItemsAndTheInvoice() {
        setting(QStringLiteral("Suly"), QStringLiteral("1"));
        const QString n = number();
        fx->invoice(n);
        // The weight belongs to the whole line and is not multiplied by the quantity: the invoice
        // weighs 50 + 25 = 75 kg although there are two of this item.
        fx->item(n, {QStringLiteral("Cement"), 2, 1000, QStringLiteral("27"), 27, {{"suly", 50}}});
        fx->item(n, {QStringLiteral("Homok"), 1, 500, QStringLiteral("27"), 27, {{"suly", 25}}});
        const QStringList lines = folded(printed(n).value(0));
        // The weight and its unit follow the name on the item's first line; the VAT block opens with
        // the invoice's weight.
        const QString missing = missingInOrder(lines, {"Megnevezés VTSZ/SZJ Súly", "Cement 50 kg",
                                                       "2 db 1 000 2 000 27% 540 2 540", "Homok 25 kg",
                                                       "1 db 500 500 27% 135 635", "Súly összesen: 75 kg",
                                                       "Áfa % Nettó ÁFA Bruttó"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void simplifiedInvoiceShowsGrossPrices() {
        const QString n = number();
        fx->invoice(n, {{"egyszerusitett", 1}});
        fx->item(n, {QStringLiteral("Kenyér"), 4, 250});
        const QStringList lines = folded(printed(n).value(0));
        // The unit price is the gross one, 1 270 / 4, at the unit price's decimals (none).
        const QStringList expected{
            "Megnevezés VTSZ/SZJ", "Mennyiség Mee Egységár Bruttó",           "Kenyér",
            "4 db 318 1 270",      "Az áthárított adó százalékértéke Bruttó", "21,26 % (27%) 1 270 Ft"};
        // 1 270 / 4 = 317.5 prints as 318, yet the gross stays 1 270 and is not worked out again
        // as 4 x 318. The tax is shown as a share of the gross: 27 / 127 = 21.26%.
        const QString missing = missingInOrder(lines, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void vatFreeInvoicePrintsNoVatSummary() {
        const QString n = number();
        fx->invoice(n, {{"afanelkul", 1}});
        // 2 x 1 500 = 3 000 is both the item's price and the payable total. The net, VAT and gross
        // columns give way to a single one.
        fx->item(n, {QStringLiteral("Tankönyv"), 2, 1500, QStringLiteral("5"), 0});
        const QStringList lines = folded(printed(n).value(0));
        QVERIFY(indexOf(lines, QStringLiteral("Mennyiség Mee Egységár Ár")) > 0);
        QVERIFY(indexOf(lines, QStringLiteral("2 db 1 500 3 000")) > 0);
        // The summary's caption stands for the whole block; with an exact comparison, -1 means
        // that no such line was printed.
        QCOMPARE(indexOf(lines, QStringLiteral("Áfa % Nettó ÁFA Bruttó")), -1);
        QVERIFY(indexOf(lines, QStringLiteral("Fizetendő végösszeg: 3 000 Ft,")) > 0);
    }

    void languagesOfTheCaptions_data() {
        QTest::addColumn<bool>("residence");
        QTest::addColumn<QString>("language");
        // An entry that ends in a colon and a blank gets the invoice number added in the test, as
        // the number is not known yet when the rows are built.
        QTest::addColumn<QStringList>("expected");
        // Bilingual: Hungarian and the invoice language.
        QTest::newRow("bilingual") << true << "1"
                                   << QStringList{
                                          "Számla/Invoice",
                                          "1. példány/1. copy Sorszám/Invoice No.: ",
                                          "Szállító/Sold by: Vevő/Client:",
                                          "Fizetési mód Teljesítés időpontja Számla kelte Esedékesség",
                                          "Method of payment Date of fulfilment Date of invoice Due",
                                          "Átutalás 2026. 03. 02. 2026. 03. 02. 2026. 03. 10.",
                                          "Transfer",
                                          "Fizetendő végösszeg/Total: 1 270 Ft"};
        // One foreign language: its own captions and number notation throughout.
        QTest::newRow("German only") << false << "2"
                                     << QStringList{"Rechnung",
                                                    "1. Exemplar Rechnungsnummer: ", "Lieferant: Kunde:",
                                                    "Zahlweise Leistungstermin Rechnungsdatum Zahlungsfrist",
                                                    "Total: 1.270 Ft,"};
    }
    void languagesOfTheCaptions() {
        QFETCH(bool, residence);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // With residence on, the captions are Hungarian plus the invoice's language; with it off,
        // they are in the invoice's language alone.
        setting(QStringLiteral("Magyar illetoseg"), residence ? QStringLiteral("1") : QStringLiteral("0"));
        const QString n = number();
        fx->invoice(n, {{"nyelv", language}});
        fx->item(n, {QStringLiteral("Csavar"), 4, 250});
        const QStringList lines = folded(printed(n).value(0));
        // Only the entry with the trailing blank is extended. The line of seller and buyer ends in
        // a bare colon and stays as it is. This must happen before the comparison, which wants
        // whole lines.
        for (QString& line : expected)
            if (line.endsWith(QLatin1String(": ")))
                line += n;
        const QString missing = missingInOrder(lines, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // The bytes a job sends, compared with the reviewed golden file of its case: a corrective invoice
    // whose reversed group comes first, and an invoice that deducts an advance, in draft quality on
    // code page 852 and in the best quality on CWI. CV_WRITE_GOLDEN=1 writes the files anew for review.
    void goldenJobs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("codePage");
        // The numbers are fixed because they are printed: one from number() would change with the
        // tests run before it, and the bytes would no longer match the stored file.
        QTest::addColumn<QString>("number");
        QTest::newRow("corrective, draft, 852") << "corrective" << 0 << 0 << "SZ-901/2026";
        QTest::newRow("corrective, best, CWI") << "corrective" << 3 << 1 << "SZ-902/2026";
        QTest::newRow("advance deduction, draft, 852") << "advance" << 0 << 0 << "SZ-903/2026";
        QTest::newRow("advance deduction, best, CWI") << "advance" << 3 << 1 << "SZ-904/2026";
    }
    void goldenJobs() {
        QFETCH(QString, kind);
        QFETCH(int, quality);
        QFETCH(int, codePage);
        QFETCH(QString, number);
        fx->useTextScheme(quality, 0, codePage);
        if (kind == QLatin1String("corrective")) {
            const QString corrected = number + QStringLiteral("-E");
            fx->invoice(corrected);
            fx->invoice(number, {{"helyesbito", 1}, {"helyesbitoszam", corrected}});
            // The sablonszam value puts the item into the reversed group. -2 x 5 000 and 2 x 4 000
            // give the same totals as in correctiveInvoiceGroups, with one line in each group.
            fx->item(
                number,
                {QStringLiteral("Régi tétel"), -2, 5000, QStringLiteral("27"), 27, {}, {{"sablonszam", 1}}});
            fx->item(number, {QStringLiteral("Új tétel"), 2, 4000});
        } else {
            fx->invoice(number);
            fx->item(number, {QStringLiteral("Munkadíj"), 1, 10000});
            // A second VAT rate, so that the summaries have blocks with more than one line.
            fx->item(number, {QStringLiteral("Anyag"), 3, 1500, QStringLiteral("5"), 5});
            fx->item(number, {QStringLiteral("Előleg levonása"),
                              -1,
                              4000,
                              QStringLiteral("27"),
                              27,
                              {},
                              {{"elolegszam", 7}}});
        }
        QVERIFY(fx->printFromList(number, true));
        const QList<QByteArray> jobs = fx->takeTextJobs();
        QCOMPARE(jobs.size(), 1);
        // Each row needs a file of its own, but the name tells only draft from not draft and 852
        // from not 852. A new row with quality 2, for example, would use the same file as quality
        // 3.
        const QString file = QStringLiteral(CV_TEST_GOLDEN "/invoice-%1-%2-%3.prn")
                                 .arg(kind, quality == 0 ? QStringLiteral("draft") : QStringLiteral("best"),
                                      codePage == 0 ? QStringLiteral("852") : QStringLiteral("cwi"));
        QFile golden(file);
        // In this mode the file is overwritten and then read back below, so the comparison
        // succeeds; the result has to be judged by looking at the files.
        if (qEnvironmentVariableIntValue("CV_WRITE_GOLDEN") == 1) {
            QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(jobs[0]);
            // The file must be closed here, since QFile cannot open again while it is still open.
            golden.close();
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray expected = golden.readAll();
        if (jobs[0] != expected) {
            // The first difference, in the printed lines, for the message.
            const QStringList got = paper(jobs[0]).value(0);
            const QStringList want = paper(expected).value(0);
            // value() gives an empty line past the end of the shorter page, so extra or missing
            // lines are reported like changed ones.
            for (int i = 0; i < std::max(got.size(), want.size()); ++i)
                QVERIFY2(got.value(i) == want.value(i),
                         qPrintable(QStringLiteral("line %1: \"%2\" instead of \"%3\"")
                                        .arg(i + 1)
                                        .arg(got.value(i), want.value(i))));
            // Reached when the first pages read the same on paper, so the difference lies in
            // control codes or on a later page.
            QFAIL("the printer codes differ from the golden file");
        }
    }

    void previewShowsTheTextPages() {
        const QString n = number();
        fx->invoice(n);
        fx->item(n, {QStringLiteral("Csavar"), 4, 250});
        test::ScriptedDialogs dialogs;
        TSPreviewForm1& preview = SPreviewForm1();
        QList<bool> shown;
        QList<int> zooms;
        QString drawn;
        // The handler is set up before the print, because printFromList() shows the preview
        // itself. A failing QCOMPARE inside a lambda leaves only the lambda, so most values are
        // collected here and compared once the dialog is done.
        dialogs.whenShown(QStringLiteral("SPreviewForm1"), [&](QDialog&) {
            shown << preview.TextView1->isVisible() << preview.Viewer()->isVisible()
                  << preview.PDFNyomtBtn->isVisible() << preview.ToolButton1->isEnabled();
            QCOMPARE(preview.TextView1->PageCount(), 1);
            const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
            if (!shots.isEmpty()) {
                preview.resize(1000, 700);
                // The new size has to be laid out before the picture is taken.
                QCoreApplication::processEvents();
                preview.grab().save(shots + QStringLiteral("/preview-text.png"));
            }
            for (const TTextViewCV::DrawnChar& c : preview.TextView1->DrawnChars())
                drawn += c.ch;
            QTest::keyClick(&preview, Qt::Key_E);
            // The slider and the text view are read together after each key, so that the check
            // also shows that they stay in step: 44 after E and 98 after L.
            zooms << preview.TrackBar1->value() << preview.TextView1->Zoom();
            QTest::keyClick(&preview, Qt::Key_L);
            zooms << preview.TrackBar1->value() << preview.TextView1->Zoom();
            // The preview's print sends the text copy to the printer and counts it.
            QTest::keyClick(&preview, Qt::Key_N);
        });
        QVERIFY(fx->printFromList(n, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The order is that of the collecting lines: the text view is visible, the ordinary viewer
        // and the PDF button are hidden, and ToolButton1 is enabled.
        QCOMPARE(shown, (QList<bool>{true, false, false, true}));
        QCOMPARE(zooms, (QList<int>{44, 44, 98, 98}));
        QVERIFY2(drawn.contains(QStringLiteral("Sorszám:")), qPrintable(drawn.left(200)));
        const QList<QByteArray> jobs = fx->takeTextJobs();
        QCOMPARE(jobs.size(), 1);
        QVERIFY(indexOf(folded(paper(jobs[0]).value(0)), "1. példány Sorszám: " + n) > 0);
        // One event and one stored copy in all, so opening the preview counts for nothing and only
        // the print started from it does.
        QCOMPARE(fx->events.size(), 1);
        QCOMPARE(fx->events[0].remark, QStringLiteral("Utólagos nyomtatás\r\nPéldányszám: 1"));
        QCOMPARE(fx->storedCopies(n), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
CV_TEST_MAIN(TestInvoiceTextPrint)
#include "test_invoicetextprint.moc"
