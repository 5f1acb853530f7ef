// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/textmode/TTextPrintCV.h"

#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "printing/textmode/CodePages.h"
#include "printing/textmode/TLinePrinterCV.h"
#include "printing/textmode/TTextViewCV.h"

#include <cmath>

namespace cv {

namespace {

constexpr char kLineFeed = 0x0A;
constexpr char kFormFeed = 0x0C;
constexpr char kReturn = 0x0D;
constexpr char kEscape = 0x1B;

// Tests whether the known code begins with the bytes read so far, not the reverse. An empty code
// matches nothing once a byte has been read.
bool startsWithCode(const QByteArray& sequence, const QByteArray& code) {
    return code.size() >= sequence.size() && code.startsWith(sequence);
}

// Keeps the flag true for the length of a DoGenerateReport call and clears it on return and on
// exceptions alike. PrintTextArray reads it to choose between stopping the report and closing the
// job itself. The referenced flag must outlive this object.
struct GeneratingFlag {
    explicit GeneratingFlag(bool& flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~GeneratingFlag() { m_flag = false; }
    bool& m_flag;
};

} // namespace

void TTpPage::SetLaptipus(TLaptipus type) {
    // Type and size change together. The sizes are in millimetres, so the margins, positions and
    // space requests compared with them have to be in millimetres too. A5 lies on its side, wider
    // than high.
    m_laptipus = type;
    switch (type) {
    case TLaptipus::A4:
        PageWidth = 210, PageHeight = 297;
        break;
    case TLaptipus::Leporello:
        PageWidth = 210, PageHeight = 305;
        break;
    case TLaptipus::A5:
        PageWidth = 210, PageHeight = 149;
        break;
    case TLaptipus::HarmadoltLeporello:
        PageWidth = 210, PageHeight = 102;
        break;
    case TLaptipus::SzelesLeporello:
        PageWidth = 400, PageHeight = 305;
        break;
    }
}

TTextPrintCV::TTextPrintCV(QObject* parent)
    : QObject(parent) {}

TTextPrintCV::~TTextPrintCV() = default;

void TTextPrintCV::InitTextPrinter() {
    // Takes a copy of the current model's sequences, so it has to run again after the printer type
    // or UseExtraPrinterCodes changes, or PipeByte would compare with the old ones. Without a line
    // printer the sequences stay as they are, and the double-height ones are not set here at all.
    if (LinePrinter) {
        const TLinePrinterCV& lp = *LinePrinter;
        m_codes.CondensedOn = lp.GetCode(1);
        m_codes.CondensedOff = lp.GetCode(2);
        m_codes.NormalPitch = lp.GetCode(15);
        m_codes.ElitePitch = lp.GetCode(16);
        m_codes.BoldOn = lp.GetCode(3);
        m_codes.BoldOff = lp.GetCode(4);
        m_codes.DoubleStrikeOn = lp.GetCode(6);
        m_codes.DoubleStrikeOff = lp.GetCode(7);
        m_codes.DoubleWidthOn = lp.GetCode(20);
        m_codes.DoubleWidthOff = lp.GetCode(21);
    }
    // Two zero bytes switch a prefix off: the sequences PipeByte collects begin with ESC, so they
    // cannot match. An empty prefix would match each of them in the startsWith test of state 3.
    const QByteArray none(2, char(0));
    m_codes.AbsoluteMovePrefix = UseExtraPrinterCodes ? QByteArray("\x1B\x24", 2) : none;
    m_codes.VerticalJumpPrefix = UseExtraPrinterCodes ? QByteArray("\x1B\x4A", 2) : none;
}

void TTextPrintCV::BeginPrint() {
    // Empties the page buffer, so the finished page must have gone through endPage before. The
    // attribute flags and the pitch are left alone and carry over to the next page.
    CurrentY = Printer.HeadTopStart;
    CurrentX = Printer.HeadLeftStart;
    m_page.clear();
    m_lineStart = 0;
}

void TTextPrintCV::recalcCharWidth() {
    // With a base width of 2.5, condensed text is 1.475 wide, and 2.95 when double width is on as
    // well. It has to follow each change of the base width or of these two flags.
    CharWidth = BaseCharWidth * (m_condensed ? 0.59 : 1.0) * (m_doubleWidth ? 2.0 : 1.0);
}

// Follows the print position and attributes as a state machine: m_escape is 0 in plain text, 2 for
// the byte after ESC, 3 for the third byte and 4 for the last byte of an absolute move. The result
// is the byte to store, which may differ from the input. It runs before that byte is appended, so
// m_page still ends with the previous one.
uchar TTextPrintCV::PipeByte(uchar byte, bool convert) {
    const char b = char(byte);
    switch (m_escape) {
    case 2: {
        m_sequence.append(b);
        if (m_sequence == m_codes.NormalPitch)
            BaseCharWidth = NormalCharWidth;
        else if (m_sequence == m_codes.ElitePitch)
            BaseCharWidth = EliteCharWidth;
        uchar result = byte;
        const bool draft =
            Quality == TPrintQuality::AlwaysDraft || Quality == TPrintQuality::DraftWithCompressed;
        // Where the quality forbids an attribute, its "on" sequence is turned into its "off" sequence.
        auto switchOff = [&](bool& flag, const QByteArray& off) {
            flag = false;
            if (off.size() >= 2 && !m_page.isEmpty()) {
                // ESC is already in the page, so it is overwritten here and the second byte is
                // replaced through the result: with 1B 45 as "on" and 1B 46 as "off", the page
                // receives 1B 46.
                m_page[m_page.size() - 1] = off[0];
                m_sequence = off.left(2);
                result = uchar(off[1]);
            }
        };
        if (m_sequence == m_codes.BoldOn) {
            m_bold = true;
            if (draft)
                switchOff(m_bold, m_codes.BoldOff);
        } else if (m_sequence == m_codes.BoldOff) {
            m_bold = false;
        } else if (m_sequence == m_codes.DoubleStrikeOn) {
            m_doubleStrike = true;
            if (draft)
                switchOff(m_doubleStrike, m_codes.DoubleStrikeOff);
        } else if (m_sequence == m_codes.DoubleStrikeOff) {
            m_doubleStrike = false;
        }
        recalcCharWidth();
        // A third byte is awaited only where the code has one: 1B 57 begins 1B 57 01, so the state
        // becomes 3. Waiting after a complete two-byte sequence would swallow the next letter of
        // the text.
        const bool longer =
            (m_codes.DoubleWidthOn.size() >= 3 && startsWithCode(m_sequence, m_codes.DoubleWidthOn)) ||
            (m_codes.DoubleWidthOff.size() >= 3 && startsWithCode(m_sequence, m_codes.DoubleWidthOff)) ||
            startsWithCode(m_sequence, m_codes.DoubleHeightOn) ||
            startsWithCode(m_sequence, m_codes.DoubleHeightOff) || m_sequence == m_codes.AbsoluteMovePrefix ||
            m_sequence == m_codes.VerticalJumpPrefix;
        m_escape = longer ? 3 : 0;
        return result;
    }
    case 3: {
        m_sequence.append(b);
        uchar result = byte;
        // Removes the sequence without changing the page length: the two bytes already stored and
        // the third one become zero, so 1B 57 01 is stored as 00 00 00. Zero bytes take no column
        // in visibleColumnOffset.
        auto dropSequence = [&](bool& flag) {
            flag = false;
            for (qsizetype i = std::max<qsizetype>(0, m_page.size() - 2); i < m_page.size(); ++i)
                m_page[i] = 0;
            result = 0;
        };
        if (m_sequence == m_codes.DoubleWidthOn) {
            m_doubleWidth = true;
            if (Quality != TPrintQuality::Best)
                dropSequence(m_doubleWidth);
        } else if (m_sequence == m_codes.DoubleWidthOff) {
            m_doubleWidth = false;
        } else if (m_sequence == m_codes.DoubleHeightOn) {
            m_doubleHeight = true;
            if (Quality != TPrintQuality::Best)
                dropSequence(m_doubleHeight);
        } else if (m_sequence == m_codes.DoubleHeightOff) {
            m_doubleHeight = false;
        }
        recalcCharWidth();
        // Only the absolute move has a fourth byte. A vertical jump ends here with CurrentY
        // untouched, because PrinterHeadMovingY has already added the distance.
        m_escape = m_sequence.startsWith(m_codes.AbsoluteMovePrefix) ? 4 : 0;
        return result;
    }
    case 4:
        m_sequence.append(b);
        // The position comes low byte first: 2C 01 means 44 + 256 = 300 steps of MinimalMoving.
        CurrentX = (uchar(m_sequence[2]) + 256 * int(byte)) * Printer.MinimalMoving;
        m_escape = 0;
        return byte;
    default:
        break;
    }
    // Bytes of an escape sequence have returned above, so letter conversion cannot damage their
    // parameters.
    if (byte >= 0x20) {
        recalcCharWidth();
        CurrentX += CharWidth;
        return convert && LinePrinter ? LinePrinter->ConvertChar(byte) : byte;
    }
    switch (b) {
    case kLineFeed:
        CurrentY += m_doubleHeight ? 2 * LineHeight : LineHeight;
        return byte;
    case kFormFeed:
        // Only the vertical position is reset; endPage sends a carriage return after the form feed
        // to bring CurrentX back too.
        CurrentY = Printer.HeadTopStart;
        return byte;
    case kReturn:
        CurrentX = Printer.HeadLeftStart;
        // The line begins after the carriage return about to be stored.
        m_lineStart = m_page.size() + 1;
        return byte;
    case kEscape:
        m_escape = 2;
        m_sequence = QByteArray(1, kEscape);
        return byte;
    default:
        break;
    }
    // Condensed print is recognised by the first byte of its code. Under AlwaysDraft the flag
    // stays off and a zero byte is stored in place of the control byte.
    if (!m_codes.CondensedOn.isEmpty() && b == m_codes.CondensedOn[0]) {
        m_condensed = Quality != TPrintQuality::AlwaysDraft;
        recalcCharWidth();
        return m_condensed ? byte : 0;
    }
    if (!m_codes.CondensedOff.isEmpty() && b == m_codes.CondensedOff[0]) {
        m_condensed = false;
        recalcCharWidth();
    }
    return byte;
}

void TTextPrintCV::store(uchar byte, bool convert) {
    // Tested before PipeByte changes the state: a 0D inside an escape sequence is a parameter and
    // starts no new line.
    const bool carriageReturn = m_escape == 0 && byte == uchar(kReturn);
    m_page.append(char(PipeByte(byte, convert)));
    // The margin passes through this method again so that CurrentX counts it. It holds spaces
    // only, so the recursion is one level deep.
    if (carriageReturn && AddMarginAuto) {
        // The head stands at the left margin after a carriage return.
        for (const char space : AddMargo())
            store(uchar(space), convert);
    }
}

void TTextPrintCV::PrintBytes(const QByteArray& bytes) {
    for (const char b : bytes)
        store(uchar(b), true);
}

void TTextPrintCV::PrintString(const QString& text) {
    // PipeByte turns the letters into the printer's code page later, so text converted beforehand
    // would be converted twice.
    PrintBytes(ToWindowsText(text));
}

bool TTextPrintCV::pageFull() const {
    // With a page height of 297, a bottom margin of 10, a footer of 20 and no form-feed space, the
    // page is full once CurrentY exceeds 267; exactly 267 still counts as room.
    return Page.PageHeight - SpaceRequests.RequestAtFormFeedHeight <
           Page.MarginBottom + CurrentY + SpaceRequests.RequestFooterHeight;
}

void TTextPrintCV::PrintMemoString(const QString& text) {
    // The check follows the text, so text that crosses the limit stays on this page and the new
    // page starts after it.
    PrintString(text);
    if (pageFull())
        newPage();
}

QByteArray TTextPrintCV::AddTopMargo() const {
    // Only whole lines count: a distance of 10 with a line height of 4.2 gives 2 line feeds. A
    // margin above the head's start gives none.
    const int n = int((Page.MarginTop - Printer.HeadTopStart) / LineHeight);
    if (n <= 0)
        return {};
    return QByteArray(n, kLineFeed) + kReturn;
}

QByteArray TTextPrintCV::AddMargo() const {
    // Guards the division below.
    if (CharWidth <= 0)
        return {};
    // Uses the current width, so narrower letters need more spaces: a distance of 10 takes 4
    // spaces at 2.5 and 6 at 1.475.
    const int m = int((Page.MarginLeft - Printer.HeadLeftStart) / CharWidth);
    return m > 0 ? QByteArray(m, ' ') : QByteArray();
}

void TTextPrintCV::printMargins() {
    // The carriage return of the top margin brings the left margin with it.
    const QByteArray top = AddTopMargo();
    // The left margin is printed directly only when there are no top lines, otherwise it would
    // appear twice.
    PrintBytes(top.isEmpty() ? AddMargo() : top);
}

void TTextPrintCV::BeforeFooterPrint() {
    // Attributes end before the distance is measured: with double height still on, PipeByte would
    // count each line feed as two lines and the footer would sit too low.
    PrintBytes(m_codes.NormalPitch + m_codes.CondensedOff + m_codes.DoubleHeightOff + m_codes.DoubleWidthOff +
               kReturn);
    // Fills the page down to the footer with whole lines: 297 high, CurrentY 200, bottom margin
    // 10, footer 20 and line height 4 leave 67, so 16 line feeds.
    const int k = int((Page.PageHeight - SpaceRequests.RequestAtFormFeedHeight - CurrentY -
                       Page.MarginBottom - SpaceRequests.RequestFooterHeight) /
                      LineHeight);
    if (k > 0)
        PrintBytes(QByteArray(k, kLineFeed));
}

void TTextPrintCV::printFooter() {
    if (!OnFooterGenerate)
        return;
    BeforeFooterPrint();
    OnFooterGenerate();
}

void TTextPrintCV::printSummary() {
    // The handler is called without a test, so callers must make sure that it is set. InSummary is
    // true only while it runs.
    InSummary = true;
    OnSummaryGenerate();
    InSummary = false;
    SummaryPrinted = true;
}

void TTextPrintCV::endPage() {
    // The number goes up before the page is sent, which is why PrintTextArray tests PageNumber -
    // 1. The footer has run by then and still saw the old number. The buffer stays full until
    // BeginPrint.
    ++PageNumber;
    PrintBytes(QByteArray(1, kFormFeed) + kReturn);
    PrintTextArray();
}

void TTextPrintCV::newPage() {
    printFooter();
    // The debug handler takes over the rest of the page change: the page is neither sent nor
    // emptied here.
    if (DebugMode && OnDebugNewPageRequest) {
        OnDebugNewPageRequest();
        return;
    }
    // The page must be sent before BeginPrint clears the buffer, and the margins must come before
    // the header so that it starts below them.
    endPage();
    BeginPrint();
    if (AddMarginAuto)
        printMargins();
    if (OnHeaderGenerate)
        OnHeaderGenerate();
}

bool TTextPrintCV::AnalyzePrintPageList() {
    // An unreadable list leaves a default selection behind, and the false result stops
    // DoGenerateReport before a page is produced.
    const std::optional<PageSelection> pages = ParsePageList(PageList);
    m_pages = pages ? *pages : PageSelection{};
    return pages.has_value();
}

bool TTextPrintCV::PrintTextArray() {
    // A page outside the selection is generated all the same and only not sent, so the pages after
    // it keep their numbers.
    if (m_page.isEmpty() || !m_pages.contains(PageNumber - 1))
        return true;
    if (DeviceType == TTPDeviceType::toScreen) {
        if (TextViewer) {
            TextViewer->SetPrinterCodes(m_codes, LinePrinter ? LinePrinter->Convert() : TCodepage::none);
            TextViewer->SetPageWidth(Page.PageWidth);
            TextViewer->SetPageHeight(Page.PageHeight);
            TextViewer->AddPage(m_page, int(m_page.size()));
        }
        return true;
    }
    if (!LinePrinter)
        return true;
    // The job opens with the first page that is really sent, so a copy without a selected page
    // opens none.
    if (!LinePrinter->IsOpen())
        LinePrinter->Open();
    // The empty text sends the normal pitch and clears the tab stops before the page.
    const bool sent = LinePrinter->IsOpen() && LinePrinter->Write({}) && LinePrinter->Write(m_page);
    // Open and Write show their own failures. During a report the exception leaves generateCopy at
    // once, so no pages are produced after a lost one.
    if (!sent) {
        if (m_generating)
            throw StopGeneration{};
        return true;
    }
    // Outside DoGenerateReport no closeCopyJob follows, so the page becomes a job of its own.
    if (!m_generating)
        LinePrinter->Close();
    return true;
}

bool TTextPrintCV::generateCopy() {
    // Reset for each copy, so the page numbers restart at 1 and the page list selects the same
    // pages in every copy.
    SummaryPrinted = false;
    InSummary = false;
    PageNumber = 1;
    if (DebugMode && OnDebugGenerateReport) {
        OnDebugGenerateReport();
        return true;
    }
    BeginPrint();
    // The header waits for the next detail instead of following the page break, so a break after
    // the last row leaves no page with a header alone.
    bool headerPending = true;
    bool summaryPending = false;
    Finished = false;
    int rows = 0;
    if (OnBeforeGenerate)
        OnBeforeGenerate();
    // The length is given because the manual variant ends in a zero byte, which would otherwise be
    // cut off.
    if (FormFeedType == TFormFeed::Auto)
        PrintBytes(QByteArray("\x1B\x35\x01", 3));
    else if (FormFeedType == TFormFeed::Manual)
        PrintBytes(QByteArray("\x1B\x35\x00", 3));
    if (OnTitleGenerate)
        OnTitleGenerate();
    if (AddMarginAuto)
        printMargins();
    DataSet* rowsSet = DataSource ? DataSource->activeDataSet() : nullptr;
    // Each copy reads the rows from the beginning again.
    if (UseDataSet && rowsSet)
        rowsSet->first();
    const double usable = Page.PageHeight - SpaceRequests.RequestAtFormFeedHeight;
    while (!Finished) {
        if (headerPending) {
            headerPending = false;
            if (OnHeaderGenerate)
                OnHeaderGenerate();
        }
        if (OnDetailGenerate)
            OnDetailGenerate();
        // With this handler set, the row movement and page breaks below are skipped, so the
        // handlers must change pages themselves and set Finished to end the loop.
        if (OnAfterDetail) {
            OnAfterDetail();
            continue;
        }
        const double below = Page.MarginBottom + CurrentY + SpaceRequests.RequestFooterHeight;
        // Looks ahead to the next detail, and for PrintingType 0 to the summary too. With 297
        // usable, 270 taken, a detail of 5 and a summary of 30, the sum 305 forces a break now. A
        // detail height of 0 switches this off.
        bool overflow = false;
        if (SpaceRequests.RequestDetailHeight > 0)
            overflow = usable < below + SpaceRequests.RequestDetailHeight +
                                    (PrintingType == 0 ? SpaceRequests.RequestSummaryHeight : 0);
        bool breakPending = usable < below || overflow;
        // The detail has already run when eof is asked, so it runs once even for an empty data
        // set. Without a data set, one detail ends the loop. Rows are counted only while
        // DataSetMoving is on.
        if (DataSetMoving) {
            ++rows;
            if (rowsSet) {
                rowsSet->next();
                Finished = rowsSet->eof();
            } else {
                Finished = true;
            }
        }
        if (MaxDataSetCount > 0 && rows >= MaxDataSetCount)
            Finished = true;
        // No detail follows the last row, so the room is measured again for the summary alone. If
        // it does not fit, summaryPending stays true and the block after the loop prints it on a
        // page of its own.
        if (Finished && OnSummaryGenerate) {
            breakPending = true;
            summaryPending = true;
            overflow = usable < Page.MarginBottom + CurrentY + SpaceRequests.RequestFooterHeight +
                                    SpaceRequests.RequestSummaryHeight;
        }
        if (!breakPending)
            continue;
        if (summaryPending && !overflow) {
            printSummary();
            summaryPending = false;
        }
        printFooter();
        if (DebugMode && OnDebugNewPageRequest) {
            OnDebugNewPageRequest();
            continue;
        }
        endPage();
        headerPending = true;
        BeginPrint();
        // After the last row the margins must stay out: they would fill m_page, and the test below
        // the loop would send an otherwise empty page.
        if (AddMarginAuto && !Finished)
            printMargins();
    }
    // A summary printed inside the loop leaves an empty buffer and nothing pending, so no further
    // page follows it here.
    if (!m_page.isEmpty() || summaryPending) {
        if (summaryPending) {
            // The summary's own page starts at the margins like every other page.
            if (m_page.isEmpty() && AddMarginAuto)
                printMargins();
            if (PrintHeaderIFLastPageRequested && OnHeaderGenerate)
                OnHeaderGenerate();
            printSummary();
        }
        printFooter();
        endPage();
    }
    // Adds one more page with the summary: WithFooter leaves out the header, WithHeader leaves out
    // the footer, and another value prints both.
    if (ExtraSummary != TExtraSummary::None) {
        BeginPrint();
        if (AddMarginAuto)
            printMargins();
        if (ExtraSummary != TExtraSummary::WithFooter && OnHeaderGenerate)
            OnHeaderGenerate();
        if (OnSummaryGenerate)
            printSummary();
        if (ExtraSummary != TExtraSummary::WithHeader)
            printFooter();
        endPage();
    }
    if (OnAfterGenerate)
        OnAfterGenerate();
    return true;
}

bool TTextPrintCV::closeCopyJob() {
    // Without an open job nothing was sent to the printer, for instance because the list selected
    // no page, and that counts as success.
    if (DeviceType != TTPDeviceType::toPrinter || !LinePrinter || !LinePrinter->IsOpen())
        return true;
    return LinePrinter->Close();
}

bool TTextPrintCV::DoGenerateReport() {
    if (Copies < 0 || Copies > MaxCopies) {
        ShowWarning(Msg::MSG_HIBAS_PELDANYSZAM.arg(QString::number(Copies)));
        return false;
    }
    if (!AnalyzePrintPageList()) {
        ShowWarning(Msg::MSG_HIBAS_OLDALTARTOMANY.arg(PageList));
        return false;
    }
    // Zero copies succeed without output, but only after the page list has been checked.
    if (Copies == 0)
        return true;
    // Asked before generation, so a missing printer is reported before the report's handlers run
    // rather than at the first page.
    if (DeviceType == TTPDeviceType::toPrinter && LinePrinter &&
        (LinePrinter->ResolvedPrinterName().isEmpty() || !LinePrinter->HasPrinter())) {
        ShowError(Msg::MSG_NINCS_NYOMTATO);
        return false;
    }
    GeneratingFlag generating(m_generating);
    try {
        // One job per copy: the copy's pages go out together or not at all.
        for (int copy = 1; copy <= Copies; ++copy) {
            // If a copy fails, the remaining ones are not produced; the copies before it have
            // already been closed as jobs of their own.
            generateCopy();
            if (!closeCopyJob())
                return false;
        }
    } catch (const StopGeneration&) {
        // The pointer needs no test: PrintTextArray throws this only after its own test of
        // LinePrinter.
        LinePrinter->Abort();
        return false;
    } catch (...) {
        // An exception from a handler must not leave half a copy in an open job, so the job is
        // withdrawn before the exception goes on.
        if (LinePrinter)
            LinePrinter->Abort();
        throw;
    }
    return true;
}

QString TTextPrintCV::PrintSpaceFilledString(const QString& text, int width, int alignment) const {
    if (width <= 0)
        return {};
    QString field(width, QLatin1Char(' '));
    const qsizetype length = text.size();
    // An unknown alignment is treated as left.
    if (alignment < 0 || alignment > 2)
        alignment = 0;
    if (alignment == 0) {
        const QString part = text.left(width);
        field.replace(0, part.size(), part);
    } else if (alignment == 1) {
        if (width >= length) {
            // Five letters in a field of 10 start at 5 - 2 = 3, with three spaces before and two
            // after.
            field.replace(width / 2 - length / 2, length, text);
        } else {
            // Text that is too long keeps its middle: 10 letters in a field of 4 give from = 3,
            // the third to sixth letter. If it is one letter too long, the last letter is dropped.
            const qsizetype from = length - width < 2 ? 1 : (length - width) / 2;
            field = text.mid(from - 1, width).leftJustified(width, QLatin1Char(' '));
        }
    } else {
        // Right alignment also keeps the beginning of a text that is too long, not its end.
        if (width >= length)
            field.replace(width - length, length, text);
        else
            field = text.left(width);
    }
    return field;
}

void TTextPrintCV::PrintFilledString(const QString& text, int alignment, double x) {
    const qsizetype length = text.size();
    // x is the left edge, middle or right edge of the text, depending on the alignment; zero or
    // less prints at the current position. With x 50, right alignment, 4 letters of 2.5 and
    // CurrentX 10, the start is 40, so 12 spaces go first.
    if (x > 0) {
        if (alignment == 1)
            x -= CharWidth * double(length / 2);
        else if (alignment == 2)
            x -= double(length) * CharWidth;
        if (x > 0) {
            const int spaces = int(std::lround((x - CurrentX) / CharWidth));
            // The head cannot go back this way: a start left of CurrentX adds no spaces and the
            // text follows directly.
            if (spaces > 0)
                PrintBytes(QByteArray(spaces, ' '));
        }
    }
    PrintString(text);
}

QByteArray TTextPrintCV::resetCodes() const {
    // Ends condensed, double strike and double width and returns to the normal pitch, so spaces
    // counted with NormalCharWidth come out at that width.
    if (LinePrinter)
        return LinePrinter->GetCode(2) + LinePrinter->GetCode(7) + LinePrinter->GetCode(15) +
               LinePrinter->GetCode(21) + LinePrinter->GetCode(9);
    return m_codes.CondensedOff + m_codes.DoubleStrikeOff + m_codes.NormalPitch + m_codes.DoubleWidthOff +
           QByteArray("\x1B\x54", 2);
}

QByteArray TTextPrintCV::SetAbsoluteHeadXPos(double x) {
    if (UseExtraPrinterCodes) {
        // Written low byte first, the way PipeByte reads it back: x 100 with steps of 0.25 is 400,
        // sent as 90 01.
        const long n = std::max(0L, std::lround(x / Printer.MinimalMoving));
        // The position is taken over before the bytes are printed, so the caller has to print the
        // returned sequence.
        CurrentX = x;
        return m_codes.AbsoluteMovePrefix + char(n % 256) + char(n / 256);
    }
    // Here CurrentX moves only when the spaces are printed. They are counted from zero, so the
    // head has to stand at the start of the line.
    return resetCodes() + QByteArray(int(std::max(0L, std::lround(x / NormalCharWidth))), ' ');
}

QByteArray TTextPrintCV::PrinterHeadMovingY(double distance) {
    if (UseExtraPrinterCodes) {
        // Added here because PipeByte does not count vertical jumps. In the other branch the line
        // feeds move CurrentY when they are printed.
        CurrentY += distance;
        double units = distance / Printer.MinimalJump;
        QByteArray text;
        // The distance is split into jumps of at most 216 units, since a jump carries one byte:
        // 500 units become 216, 216 and 68.
        while (units > 216) {
            text += m_codes.VerticalJumpPrefix + char(0xD8);
            units -= 216;
        }
        return text + m_codes.VerticalJumpPrefix + char(std::max(0L, std::lround(units)));
    }
    return resetCodes() + QByteArray(int(std::max(0L, std::lround(distance / LineHeight))), kLineFeed) +
           kReturn;
}

QByteArray TTextPrintCV::SetPrinterPageHeight(uchar inches) {
    // The explicit length keeps the zero byte at the end of the literal.
    return QByteArray("\x1B\x43\x00", 3) + char(inches);
}

void TTextPrintCV::TextStringX(QString& line, int column, int alignment, const QString& text) {
    const int length = int(text.size());
    // Columns count from 1. For column 10 and 4 letters, centring starts at 8 and right alignment
    // at 7, so that the last letter stands in column 10.
    if (alignment == 1)
        column -= length / 2;
    else if (alignment == 2)
        column += 1 - length;
    // Text that would begin left of column 1 is left out entirely, not cut.
    if (column <= 0)
        return;
    if (line.size() < column - 1)
        line = line.leftJustified(column - 1, QLatin1Char(' '));
    for (int i = 0; i < length; ++i) {
        // Letters already in the line are overwritten, and the line grows only past its end.
        const int at = column - 1 + i;
        if (at < line.size())
            line[at] = text[i];
        else
            line.append(text[i]);
    }
}

void TTextPrintCV::TextPrintStringX(double x, const QString& text, QByteArray& result, double charWidth,
                                    int alignment) {
    const qsizetype length = text.size();
    const double shift = alignment == 1 ? double(length / 2) : alignment == 2 ? double(length) : 0.0;
    if (UseExtraPrinterCodes) {
        // x counts from the left margin and is turned into a head position, then moved left by
        // half or all of the text width. Positions below zero become 0.
        double at = Page.MarginLeft - Printer.HeadLeftStart + x;
        at = at > 0 ? std::max(0.0, at - charWidth * shift) : 0.0;
        result = SetAbsoluteHeadXPos(at) + ToWindowsText(text);
        return;
    }
    result = QByteArray(1, kReturn);
    // Without the extra codes the text is placed by the middle of the printable area and x plays
    // no part: a width of 210 with margins of 10 gives 95 + 10 = 105.
    const long spaces = std::lround(
        ((Page.PageWidth - Page.MarginLeft - Page.MarginRight) / 2 + Page.MarginLeft - charWidth * shift) /
        NormalCharWidth);
    if (spaces > 0)
        result += m_codes.NormalPitch + m_codes.CondensedOff + QByteArray(int(spaces), ' ');
    result += ToWindowsText(text);
}

int TTextPrintCV::visibleColumnOffset(int column) {
    // Escape sequences and control bytes take no column.
    qsizetype pos = m_lineStart;
    int seen = 1;
    // Stops directly behind the letter of the previous column, so text inserted there comes before
    // an escape sequence standing at that place.
    while (pos < m_page.size() && seen < column) {
        const char b = m_page[pos];
        // The whole sequence is skipped, since its parameter bytes can be 0x20 or more and would
        // otherwise count as letters.
        if (b == kEscape) {
            const QByteArray two = m_page.mid(pos, 2);
            qsizetype length = 2;
            if (two == m_codes.AbsoluteMovePrefix)
                length = 4;
            else if (startsWithCode(two, m_codes.DoubleWidthOn) ||
                     startsWithCode(two, m_codes.DoubleWidthOff) ||
                     startsWithCode(two, m_codes.DoubleHeightOn) ||
                     startsWithCode(two, m_codes.DoubleHeightOff) || two == m_codes.VerticalJumpPrefix)
                length = 3;
            pos += length;
            continue;
        }
        if (uchar(b) >= 0x20)
            ++seen;
        ++pos;
    }
    if (seen < column) {
        // Past the end of the line: the gap is filled with spaces.
        const int gap = column - seen;
        m_page.append(QByteArray(gap, ' '));
        // The spaces bypass PipeByte, so the position is moved by hand.
        CurrentX += gap * CharWidth;
        pos = m_page.size();
    }
    // A sequence cut off at the end of the page can carry pos past it; the result must stay a
    // valid place to insert.
    return int(std::min(pos, m_page.size()));
}

void TTextPrintCV::followAttributes(const QByteArray& bytes) {
    // The attributes switched on and off by a pair of sequences, and the flag each pair sets.
    struct Switch {
        TPrinterAttribute on;
        TPrinterAttribute off;
        bool TTextPrintCV::*flag;
    };
    static constexpr Switch kSwitches[] = {
        {TPrinterAttribute::BoldOn, TPrinterAttribute::BoldOff, &TTextPrintCV::m_bold},
        {TPrinterAttribute::DoubleStrikeOn, TPrinterAttribute::DoubleStrikeOff,
         &TTextPrintCV::m_doubleStrike},
        {TPrinterAttribute::DoubleWidthOn, TPrinterAttribute::DoubleWidthOff, &TTextPrintCV::m_doubleWidth},
        {TPrinterAttribute::DoubleHeightOn, TPrinterAttribute::DoubleHeightOff,
         &TTextPrintCV::m_doubleHeight},
        {TPrinterAttribute::CondensedOn, TPrinterAttribute::CondensedOff, &TTextPrintCV::m_condensed},
    };
    for (qsizetype i = 0; i < bytes.size();) {
        // Inserted text does not pass through PipeByte, so its sequences are found here. A match
        // is skipped in full so that its parameters are not taken for new codes, which relies on a
        // match having a length above zero.
        const std::optional<TAttributeMatch> match = MatchPrinterAttribute(m_codes, bytes, i);
        if (!match) {
            ++i;
            continue;
        }
        if (match->attribute == TPrinterAttribute::NormalPitch)
            BaseCharWidth = NormalCharWidth;
        else if (match->attribute == TPrinterAttribute::ElitePitch)
            BaseCharWidth = EliteCharWidth;
        // A sequence of a pair sets its flag through the member pointer: true for "on", false for
        // "off". Pitch sequences match no row here.
        for (const Switch& sw : kSwitches)
            if (match->attribute == sw.on || match->attribute == sw.off)
                this->*sw.flag = match->attribute == sw.on;
        i += match->length;
    }
    recalcCharWidth();
}

void TTextPrintCV::PrintStringBX(const QString& text, int column, int alignment) {
    const int length = int(text.size());
    if (alignment == 1)
        column -= length / 2;
    else if (alignment == 2)
        column += 1 - length;
    if (column <= 0)
        return;
    // Converted here because the insertion below goes past PipeByte, where letters are otherwise
    // converted.
    const QByteArray bytes = LinePrinter ? LinePrinter->ConvertString(text) : ToWindowsText(text);
    // May lengthen the page with spaces, so the index must be taken just before the insertion.
    const int at = visibleColumnOffset(column);
    // Bytes after this place move right; unlike in TextStringX, nothing is overwritten.
    m_page.insert(at, bytes);
    followAttributes(bytes);
    for (const char b : bytes)
        if (uchar(b) >= 0x20)
            CurrentX += CharWidth;
}

int TTextPrintCV::TextPageCount() const {
    // Gives 1 while CurrentY stands within a page, and 0 without UseDataSet or when CurrentY is an
    // exact multiple of the page height, zero included.
    return UseDataSet && std::fmod(CurrentY, double(Page.PageHeight)) != 0 ? 1 : 0;
}

void TTextPrintCV::ShiftQuality() {
    // Steps through the enumerators in their order and wraps from Best to AlwaysDraft, so Best has
    // to remain the last one.
    Quality = Quality == TPrintQuality::Best ? TPrintQuality::AlwaysDraft : TPrintQuality(int(Quality) + 1);
}

} // namespace cv
