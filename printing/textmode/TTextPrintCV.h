// SPDX-License-Identifier: LicenseRef-Corvantis
// The text-mode report engine: lays a report out as text with printer control sequences for a
// dot-matrix printer. The caller's band handlers print into a page buffer; the engine follows the
// print head in millimetres from the bytes it is given, breaks pages from the space the detail,
// footer and summary bands ask for, and sends each finished page to the printer through its line
// printer (one raw job per copy) or to a page view for the preview. Lengths are millimetres; one text
// line is 4.2 mm.
#pragma once

#include "printing/PageRange.h"
#include "printing/textmode/TextPrinterCodes.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace cv {

class DataSource;
class TLinePrinterCV;
class TTextViewCV;

// The engine's own order of the paper types (not the scheme's numbering).
enum class TLaptipus { A4, Leporello, A5, HarmadoltLeporello, SzelesLeporello };
enum class TPrintQuality { AlwaysDraft, DraftWithCompressed, Good, Best };
enum class TExtraSummary { None, WithHeader, WithFooter, WithHeaderAndFooter };
enum class TFormFeed { Auto, Manual, NoChanged };
enum class TTPDeviceType { toPrinter, toScreen };

struct TTpPage {
    int PageWidth = 210;
    int PageHeight = 297;
    int MarginTop = 10;
    int MarginLeft = 10;
    int MarginBottom = 10;
    int MarginRight = 10;

    TLaptipus Laptipus() const { return m_laptipus; }
    // Sets the size of the paper type too.
    void SetLaptipus(TLaptipus type);

private:
    TLaptipus m_laptipus = TLaptipus::A4;
};

struct TTpRequests {
    double RequestTitleHeight = 0;
    double RequestHeaderHeight = 0;
    double RequestFooterHeight = 0;
    double RequestDetailHeight = 0;
    double RequestSummaryHeight = 0;
    double RequestAtFormFeedHeight = 16;
};

struct TTpPrinter {
    double MinimalJump = 0.1175926;          // 1/216 inch, the unit of the vertical jump
    double MinimalMoving = 0.4233332;        // 1/60 inch, the unit of the absolute horizontal move
    double MinimalRelativeMoving = 0.211667; // 1/120 inch
    double HeadTopStart = 0;                 // where the head stands after a form feed
    double HeadLeftStart = 0;                // and after a carriage return
};

class TTextPrintCV : public QObject {
    Q_OBJECT
public:
    static constexpr double LineHeight = 4.2;
    static constexpr double NormalCharWidth = 2.54;
    static constexpr double EliteCharWidth = 2.116667;
    static constexpr int MaxCopies = 999;

    explicit TTextPrintCV(QObject* parent = nullptr);
    ~TTextPrintCV() override;

    using Event = std::function<void()>;
    Event OnBeforeGenerate;
    Event OnAfterGenerate;
    Event OnTitleGenerate;
    Event OnHeaderGenerate;
    Event OnDetailGenerate;
    Event OnFooterGenerate;
    Event OnSummaryGenerate;
    // When set, it moves the rows and sets Finished itself; the engine then breaks no page.
    Event OnAfterDetail;
    // With DebugMode: a copy's whole generation, and a page break.
    Event OnDebugGenerateReport;
    Event OnDebugNewPageRequest;

    TTpPage Page;
    TTpPrinter Printer;
    TTpRequests SpaceRequests;
    int MaxDataSetCount = 0;
    bool DebugMode = false;
    // Whether absolute horizontal moves and vertical jumps may be sent.
    bool UseExtraPrinterCodes = false;
    TLinePrinterCV* LinePrinter = nullptr;
    // Walk the data source's dataset from its first row.
    bool UseDataSet = false;
    cv::DataSource* DataSource = nullptr;
    TPrintQuality Quality = TPrintQuality::Best;
    bool DataSetMoving = true;
    bool PrintHeaderIFLastPageRequested = true;
    // Top and left margins printed as line feeds and spaces.
    bool AddMarginAuto = true;
    TExtraSummary ExtraSummary = TExtraSummary::None;
    // 0: a detail must leave room for the summary on its page.
    int PrintingType = 0;
    TFormFeed FormFeedType = TFormFeed::NoChanged;
    TTPDeviceType DeviceType = TTPDeviceType::toPrinter;
    QPointer<TTextViewCV> TextViewer;
    // 0 generates nothing.
    int Copies = 1;
    // "1,3,5-12"; empty: every page.
    QString PageList;

    // The page being generated (1 at the start of each copy), and the band state.
    int PageNumber = 1;
    bool SummaryPrinted = false;
    bool InSummary = false;
    bool Finished = false;
    // The print head, in mm.
    double CurrentX = 0;
    double CurrentY = 0;
    double BaseCharWidth = NormalCharWidth;
    double CharWidth = NormalCharWidth;

    // Generates every copy. False when nothing or not everything went out: refused settings (a
    // warning), no printer, or a printer that failed (reported by the line printer; the copy's job is
    // withdrawn and generation stops). The handlers' exceptions pass through, the job withdrawn.
    bool DoGenerateReport();
    // Takes the printer codes from the line printer's model.
    void InitTextPrinter();
    const TTextPrinterCodes& PrinterCodes() const { return m_codes; }

    void BeginPrint();
    // A text in the Windows code page with control sequences; printable bytes are converted to the
    // printer's code page as they are stored.
    void PrintBytes(const QByteArray& bytes);
    // The same for a Unicode text (characters outside the Windows code page print as "?").
    void PrintString(const QString& text);
    // As PrintString, then a page break with footer and header when the page is full.
    void PrintMemoString(const QString& text);
    QString PrintSpaceFilledString(const QString& text, int width, int alignment) const;
    void PrintFilledString(const QString& text, int alignment, double x);
    // The byte interpreter: follows the head and the attributes and returns the byte to store.
    uchar PipeByte(uchar byte, bool convert);
    uchar PipeChar(uchar byte, bool convert) { return PipeByte(byte, convert); }
    bool PrintTextArray();
    void BeforeFooterPrint();
    QByteArray AddTopMargo() const;
    QByteArray AddMargo() const;
    // Reads PageList; false when it cannot be read.
    bool AnalyzePrintPageList();
    QByteArray SetAbsoluteHeadXPos(double x);
    QByteArray PrinterHeadMovingY(double distance);
    static QByteArray SetPrinterPageHeight(uchar inches);
    static void TextStringX(QString& line, int column, int alignment, const QString& text);
    // The text (in the Windows code page) placed at x for printing; the letters are converted when the
    // result is printed.
    void TextPrintStringX(double x, const QString& text, QByteArray& result, double charWidth, int alignment);
    void PrintStringBX(const QString& text, int column, int alignment);
    int TextPageCount() const;
    void ShiftQuality();

    // The bytes of the page being built.
    const QByteArray& PageBuffer() const { return m_page; }
    bool Condensed() const { return m_condensed; }
    bool Bold() const { return m_bold; }
    bool DoubleStrike() const { return m_doubleStrike; }
    bool DoubleWidth() const { return m_doubleWidth; }
    bool DoubleHeight() const { return m_doubleHeight; }

private:
    struct StopGeneration {};

    void store(uchar byte, bool convert);
    void recalcCharWidth();
    void printMargins();
    void endPage();
    void printFooter();
    void printSummary();
    void newPage();
    bool pageFull() const;
    bool generateCopy();
    bool closeCopyJob();
    QByteArray resetCodes() const;
    int visibleColumnOffset(int column);
    void followAttributes(const QByteArray& bytes);

    TTextPrinterCodes m_codes;
    QByteArray m_page;
    qsizetype m_lineStart = 0;
    int m_escape = 0;
    QByteArray m_sequence;
    bool m_condensed = false;
    bool m_bold = false;
    bool m_doubleStrike = false;
    bool m_doubleWidth = false;
    bool m_doubleHeight = false;
    PageSelection m_pages;
    bool m_generating = false;
};

} // namespace cv
