// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/InventoryReport.h"

#include "stock/StockReportHelpers.h"

#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/XlsxWorkbook.h"

#include <QFontMetricsF>

#include <algorithm>

namespace cv {

namespace {

// Lays out an inventory print on report bands and writes the same data to a workbook. Build copies
// the spec, places the chosen columns and creates the bands; the row texts are fetched later,
// while the report prints, through the spec's cell function. WriteWorkbook reads the spec and
// layout that Build stored, so Build has to come first. What the cell function captures must live
// as long as the report can be printed or exported. Lengths on the page are in millimetres, and
// this gap stands between neighbouring columns.
constexpr double kGap = 2;
// The name column never gets narrower than this; when the others leave too little, the layout
// grows to the right instead and the fit check can fail.
constexpr double kNameMinimum = 20;

ReportElement* label(Report& r, ReportBand* band, const QString& name, double left, double top, double width,
                     const QString& caption = {}, ReportAlign align = ReportAlign::Left, bool bold = false,
                     double points = 8) {
    // The height follows the letter size: 8 points give 4 mm, the 16 point title 8 mm.
    ReportElement* e = AddReportElement(r, band, ReportElementKind::Label, name, left, top, width,
                                        points * 0.5, caption, align);
    e->font.bold = bold;
    e->font.pointSize = points;
    return e;
}

// An xlsx number code: grouped, the decimals, the unit or currency as a quoted literal (so a unit
// such as "0" or "#" cannot change the number).
QString numberCode(const InventoryReportCell& c) {
    // Three decimals and the unit kg give #,##0.000" kg"; without decimals or a suffix the code
    // stays #,##0.
    QString code = QStringLiteral("#,##0");
    if (c.decimals > 0)
        code += QLatin1Char('.') + QString(c.decimals, QLatin1Char('0'));
    if (!c.suffix.isEmpty()) {
        QString unit = c.suffix;
        unit.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        code += QStringLiteral("\" ") + unit + QLatin1Char('"');
    }
    return code;
}

// Millimetres a column title takes on one line in the bold heading letter.
double titleWidth(const QString& title) {
    ReportFont f;
    f.pointSize = 8;
    f.bold = true;
    const QFontMetricsF m(f.toQFont(), ReportMeasureDevice());
    // Pixels to millimetres through the resolution of the measuring device: at 96 dpi, 48 pixels
    // are 12.7 mm. The font above must match the one Build gives the column titles, or the
    // wrapping decision goes wrong.
    return m.horizontalAdvance(title) / ReportMeasureDevice()->logicalDpiX() * 25.4;
}

// Must run before printableWidth is read, since the margins set here reduce it.
void applyScheme(Report& r, const QString& kind) {
    const TNyomtatoSema scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), kind);
    r.marginLeft = scheme.BalMargo;
    r.marginTop = scheme.FelsoMargo;
    r.marginRight = scheme.JobbMargo;
    r.marginBottom = scheme.AlsoMargo;
    r.printerSetup.printerName =
        scheme.PrinterName.isEmpty() ? QStringLiteral("Default") : scheme.PrinterName;
}

} // namespace

// Takes the same steps as Build on a throwaway report, orientation and then scheme, so a fit check
// made before printing sees the width the print will have.
double InventoryPrintableWidth(const QString& schemeKind, bool landscape) {
    Report r(QStringLiteral("ppMeasure"));
    if (landscape)
        std::swap(r.pageWidth, r.pageHeight);
    applyScheme(r, schemeKind);
    return r.printableWidth();
}

// Works in two passes, because the name's width is known only once the fixed widths are summed.
// The result keeps pointers into the given columns, so that list must outlive the layout and stay
// unchanged.
InventoryColumnLayout LayoutInventoryColumns(double w, const QList<InventoryReportColumn>& columns,
                                             const QStringList& shown) {
    InventoryColumnLayout layout;
    double fixed = 0;
    for (const InventoryReportColumn& c : columns) {
        if (!shown.contains(c.field))
            continue;
        layout.placed.append({&c, 0, c.width});
        fixed += c.width + kGap;
    }
    double x = 0;
    for (InventoryPlacedColumn& p : layout.placed) {
        if (p.width == 0)
            p.width = std::max(kNameMinimum, w - fixed - kGap);
        p.left = x;
        x += p.width + kGap;
    }
    // The loop adds a gap after the last column too, which is taken off here.
    layout.right = layout.placed.isEmpty() ? 0 : x - kGap;
    // The small tolerance keeps rounding in the sums from rejecting columns that just fit.
    layout.fits = layout.right <= w + 0.01;
    return layout;
}

InventoryReport::InventoryReport() = default;
InventoryReport::~InventoryReport() = default;

QString InventoryReport::CellText(const InventoryReportCell& c) {
    // A number without a value falls back to its text, so the column for counting by hand can stay
    // empty on paper.
    if (!c.number || !c.hasValue)
        return c.text;
    const QString amount = FormatAmount(c.decimals, c.value);
    return c.suffix.isEmpty() ? amount : amount + QLatin1Char(' ') + c.suffix;
}

// Replaces the previous report, so references and pointers to it end here. The spec is copied
// first because the functions set below read m_spec long after the caller's spec may be gone.
Report& InventoryReport::Build(const InventoryReportSpec& spec) {
    m_spec = spec;
    m_report = std::make_unique<Report>(QStringLiteral("ppReport1"));
    Report& r = *m_report;
    r.documentName = spec.documentName;
    if (spec.landscape)
        std::swap(r.pageWidth, r.pageHeight);
    applyScheme(r, spec.schemeKind);
    // A count of zero or less still prints one copy.
    r.printerSetup.copies = std::max(1, spec.copies);
    r.passes = 2;
    const double w = r.printableWidth();

    m_pipeline = std::make_unique<FunctionPipeline>();
    // The pipeline supplies just the number of rows. Its read gives an empty value because the
    // detail band fetches its texts itself before each line.
    m_pipeline->count = [this] { return m_spec.rowCount; };
    m_pipeline->read = [](int, const QString&) { return QVariant(); };
    r.setPipeline(QStringLiteral("Tetelek"), m_pipeline.get());
    r.pipelineName = QStringLiteral("Tetelek");

    // Laid out from the copy in m_spec, not from the parameter, since the placed columns point
    // into that list and are used again while printing and exporting.
    m_layout = LayoutInventoryColumns(w, m_spec.columns, m_spec.shown);
    const double x = m_layout.right;

    ReportBand* h = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    // The column titles start below the lowest header cell: cells at 10, 15 and 20 give top = 25,
    // and a header without cells keeps 10.
    double top = 10;
    for (const InventoryHeaderCell& c : m_spec.header)
        top = std::max(top, c.top + 5);
    // A title wider than its column goes on two lines (the others stand on the lower one), so that
    // a right-aligned title does not run into its left neighbour.
    constexpr double kTitleLine = 4;
    bool twoLines = false;
    for (const InventoryPlacedColumn& p : m_layout.placed)
        twoLines = twoLines || titleWidth(p.column->title) > p.width;
    const double extra = twoLines ? kTitleLine : 0;
    // With top = 25 the band is 34 mm high, or 38 when a title needs two lines.
    h->height = top + 9 + extra;
    label(r, h, QStringLiteral("ppLabelCim"), 0, 0, w, m_spec.title, ReportAlign::Center, true, 16);
    for (const InventoryHeaderCell& c : m_spec.header) {
        label(r, h, c.name, c.left, c.top, 24, c.caption);
        label(r, h, c.name + QStringLiteral("Adat"), c.left + 24, c.top, 34, c.value, ReportAlign::Left,
              c.bold);
    }
    for (const InventoryPlacedColumn& p : m_layout.placed) {
        const bool wraps = titleWidth(p.column->title) > p.width;
        // With a two-line title present, the wrapping ones start at top + 2 and are 8 mm high, the
        // others start at top + 6 and are 4 mm high. Both end at top + 10, just above the rule at
        // top + 11.
        ReportElement* title =
            label(r, h, QStringLiteral("Cim") + p.column->field, p.left, top + 2 + (wraps ? 0 : extra),
                  p.width, p.column->title, p.column->right ? ReportAlign::Right : ReportAlign::Left, true);
        if (wraps) {
            title->wordWrap = true;
            title->height = 2 * kTitleLine;
        }
    }
    ReportElement* thick = AddReportElement(r, h, ReportElementKind::Line, QStringLiteral("ppLineCim"), 0,
                                            top + 7 + extra, x, 0);
    thick->lineWeight = 1.5;

    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    d->height = 5.5;
    d->autoHeight = true;
    QList<ReportElement*> cells;
    for (const InventoryPlacedColumn& p : m_layout.placed) {
        ReportElement* e =
            label(r, d, QStringLiteral("Adat") + p.column->field, p.left, 0.5, p.width, {},
                  p.column->right ? ReportAlign::Right : ReportAlign::Left, false, m_spec.detailPoints);
        e->font.family = QStringLiteral("Arial");
        // The name may wrap and grow downwards; the band's autoHeight lets the line grow with it.
        e->wordWrap = e->stretch = p.column->field == QLatin1String("MEGNEVEZES");
        cells << e;
    }
    ReportElement* dots =
        AddReportElement(r, d, ReportElementKind::Line, QStringLiteral("ppLineSor"), 0, 5, x, 0);
    dots->lineWeight = 0.75;
    dots->lineStyle = ReportLineStyle::Dot;
    dots->visible = m_spec.dotLine;
    // Fills the line just before it prints. cells runs parallel to m_layout.placed, so one index
    // serves both, and a record number outside the rows leaves the captions alone.
    d->beforePrint = [this, &r, cells] {
        const int n = r.recordNumber();
        if (n < 0 || n >= m_spec.rowCount)
            return;
        for (int c = 0; c < m_layout.placed.size(); ++c)
            cells[c]->setCaption(CellText(m_spec.cell(n, m_layout.placed[c].column->field)));
    };

    ReportBand* s = r.summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    s->height = 8;
    ReportElement* remark =
        label(r, s, QStringLiteral("ppMegjegyzes"), 0, 2, w, m_spec.remark, ReportAlign::Left, false, 10);
    remark->wordWrap = remark->stretch = true;

    const bool signature = !m_spec.signature.isEmpty();
    ReportBand* f = r.footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    // The signature's line and caption need the taller footer, and the page number then moves down
    // from 1 to 7 mm to stand level with the caption.
    f->height = signature ? 14 : 6;
    if (signature) {
        AddReportElement(r, f, ReportElementKind::Line, QStringLiteral("ppLineAlairas"), 0, 6, 60, 0)
            ->lineWeight = 0.75;
        label(r, f, QStringLiteral("lblRogzitette"), 0, 7, 60, m_spec.signature, ReportAlign::Center);
    }
    ReportElement* page =
        label(r, f, QStringLiteral("ppOldalszam"), w - 40, signature ? 7 : 1, 40, {}, ReportAlign::Right);
    // Set for each page as it prints, because the page number is not known while the report is
    // being built.
    f->beforePrint = [&r, page] {
        page->setCaption(QString::number(r.pageNumber()) + QStringLiteral(". ") + Msg::rsOldal.text());
    };
    return r;
}

void InventoryReport::WriteWorkbook(const QString& fileName) const {
    // Columns marked as not exported are left out here although they print, so workbook column
    // numbers can differ from positions on paper.
    QList<const InventoryReportColumn*> columns;
    for (const InventoryPlacedColumn& p : m_layout.placed)
        if (p.column->exported)
            columns << p.column;
    XlsxWorkbook book(fileName);
    XlsxFormat title;
    title.bold = true;
    title.fontSize = 16;
    title.align = XlsxFormat::Align::Center;
    // The title spans the exported columns.
    if (columns.size() > 1)
        book.mergeRange(0, 0, 0, int(columns.size()) - 1, m_spec.title, title);
    else
        book.writeText(0, 0, m_spec.title, title);
    XlsxFormat text;
    // The text format keeps codes made of digits as they are written, leading zeros included, also
    // when a cell is edited later.
    text.numberFormat = QStringLiteral("@");
    XlsxFormat boldText = text;
    boldText.bold = true;
    int last = 0;
    for (const InventoryHeaderCell& c : m_spec.header) {
        book.writeText(c.xlsxRow, c.xlsxLabelColumn, c.caption, text);
        if (!c.value.isEmpty())
            book.writeText(c.xlsxRow, c.xlsxValueColumn, c.value, c.bold ? boldText : text);
        last = std::max(last, c.xlsxRow);
    }
    // Leaves one empty row under the header data: if its last row is 4, the titles go to row 6 and
    // the items start at 7.
    const int headings = last + 2;
    XlsxFormat caption;
    caption.bold = true;
    QList<double> widths;
    for (int c = 0; c < columns.size(); ++c) {
        XlsxFormat f = caption;
        f.align = columns[c]->right ? XlsxFormat::Align::Right : XlsxFormat::Align::Left;
        book.writeText(headings, c, columns[c]->title, f);
        // Widths are counted in characters with two to spare, and no column starts below 8.
        widths << std::max<double>(8, columns[c]->title.size() + 2);
    }
    int row = headings + 1;
    for (int n = 0; n < m_spec.rowCount; ++n, ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const InventoryReportCell cell = m_spec.cell(n, columns[c]->field);
            double shown = 0;
            if (!cell.number) {
                book.writeText(row, c, cell.text, text);
                shown = cell.text.size();
            } else {
                XlsxFormat f;
                f.numberFormat = numberCode(cell);
                if (cell.hasValue)
                    book.writeNumber(row, c, cell.value, f);
                else
                    book.writeBlank(row, c, f);
                shown = CellText(cell).size();
            }
            // One long text widens a column to 60 at most: 12 characters ask for 14, 100
            // characters for 60.
            widths[c] = std::max(widths[c], std::min(60.0, shown + 2));
        }
    }
    // After three items in rows 7 to 9, row is 10; it stays empty, the remark goes to 11 and the
    // signature to 13.
    row += 1;
    if (!m_spec.remark.isEmpty())
        book.writeText(row, 0, m_spec.remark, text);
    if (!m_spec.signature.isEmpty())
        book.writeText(row + 2, 0, m_spec.signature, text);
    for (int c = 0; c < columns.size(); ++c)
        book.setColumnWidth(c, widths[c]);
    book.close();
}

// Catches ECorvantis alone; an exception of another type passes on to the caller.
bool ExportWorkbookShowingError(const InventoryReport& report, const QString& fileName) {
    try {
        report.WriteWorkbook(fileName);
        return true;
    } catch (const ECorvantis& e) {
        ShowError(e.messageText());
        return false;
    }
}

} // namespace cv
