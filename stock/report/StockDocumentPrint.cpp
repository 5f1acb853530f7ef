// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/report/StockDocumentPrint.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/TextLines.h"
#include "printing/report/ReportBuilders.h"

#include <QLocale>

namespace cv {

namespace {

// Lays out a stock document for printing: build turns the document into a report of title, page
// header, detail, summary and page footer bands, and the report engine later calls the lambdas
// attached to them. The visible columns are placed once, in one row or two, and these positions
// serve the captions as well as the item fields. Items reach the detail band through the pipeline
// m_lines. Optional blocks move a running offset, y in the title and s in the summary, so an
// absent one leaves no gap. The lambdas hold this object, which has to stay in place until the
// report is generated.
constexpr double kLine = 4.2; // mm per text line of the small font

// The element starts one line high and is set to stretch and wrap, so callers reserve the room for
// further lines themselves.
ReportElement* memo(Report& r, ReportBand* band, const QString& name, const QStringList& lines, double left,
                    double top, double width, double points = 8) {
    ReportElement* e = AddReportElement(r, band, ReportElementKind::Memo, name, left, top, width, kLine);
    e->setLines(lines);
    e->font.pointSize = points;
    e->stretch = true;
    e->wordWrap = true;
    return e;
}

} // namespace

StockDocumentPrint::StockDocumentPrint(const StockDocumentReport& document,
                                       std::function<QString(const QString&, const QString&)> text)
    : m_document(document)
    , m_text(std::move(text))
    , m_report(QStringLiteral("ppBizonylat")) {
    build();
}

void StockDocumentPrint::build() {
    const StockDocumentReport& d = m_document;
    Report& r = m_report;
    // Without a text function the Hungarian text is used as it stands. It is read as UTF-8 because
    // the literals have accented letters.
    auto t = [this](const char* key, const char* hungarian) {
        return m_text ? m_text(QString::fromLatin1(key), QString::fromUtf8(hungarian))
                      : QString::fromUtf8(hungarian);
    };
    r.documentName = d.title;
    r.pageWidth = d.pageWidth;
    r.pageHeight = d.pageHeight;
    r.marginLeft = d.marginLeft;
    r.marginTop = d.marginTop;
    r.marginRight = d.marginRight;
    r.marginBottom = d.marginBottom;
    // Read only after the page size and margins are set, since the printable width follows from
    // them.
    const double width = r.printableWidth();

    // The columns of the first row from the left; the name takes what the others leave.
    QList<StockReportColumn> first, second;
    // Only gyariszam can go to the second row, and only in the two-row layout. The lists hold
    // copies, so the widths and positions set below do not change the document's columns.
    for (const StockReportColumn& c : d.columns)
        if (c.visible)
            (d.twoRowLayout && c.key == QLatin1String("gyariszam") ? second : first) << c;
    double fixed = 0;
    for (const StockReportColumn& c : first)
        if (c.key != QLatin1String("nev"))
            fixed += c.width;
    double x = 0;
    for (StockReportColumn& c : first) {
        // On a printable width of 190 with 130 taken by the other columns, the name gets 60. If
        // they took 185, the remaining 5 would be raised to the minimum of 20.
        if (c.key == QLatin1String("nev"))
            c.width = std::max(20.0, width - fixed);
        c.left = x;
        x += c.width;
    }
    double x2 = 0;
    for (StockReportColumn& c : second) {
        c.left = x2;
        x2 += c.width;
    }

    auto* title = new ReportBand(ReportBandKind::Title, QStringLiteral("ppTitleBand1"), &r);
    title->autoHeight = true;
    r.titleBand = title;
    AddReportLabel(r, title, QStringLiteral("ppCim"), d.title + QLatin1Char(' ') + QString::number(d.number),
                   0, 0, width, 14, true);
    AddReportLabel(r, title, QStringLiteral("ppDatum"),
                   t("msgNyDatum", "Dátum:") + QLatin1Char(' ') + DateText(d.date), 0, 8, width);
    const double half = width / 2;
    AddReportLabel(r, title, QStringLiteral("ppBalCim"), d.leftCaption, 0, 14, half - 2, 8, true);
    memo(r, title, QStringLiteral("ppBalDoboz"), d.leftBox, 0, 18, half - 2);
    AddReportLabel(r, title, QStringLiteral("ppJobbCim"), d.rightCaption, half, 14, half, 8, true);
    memo(r, title, QStringLiteral("ppJobbDoboz"), d.rightBox, half, 18, half);
    // The offset continues below the longer of the two boxes, counted as at least one line: with 3
    // and 5 lines y is 18 + 5 * 4.2 + 2 = 41.
    double y = 18 + kLine * std::max<qsizetype>(std::max(d.leftBox.size(), d.rightBox.size()), 1) + 2;
    if (!d.department.isEmpty()) {
        AddReportLabel(r, title, QStringLiteral("ppReszleg"),
                       t("msgNyReszleg", "Részlegszám:") + QLatin1Char(' ') + d.department, 0, y, width);
        y += kLine;
    }
    if (!d.job.isEmpty()) {
        AddReportLabel(r, title, QStringLiteral("ppMunkaszam"),
                       t("msgNyMunkaszam", "Munkaszám:") + QLatin1Char(' ') + d.job, 0, y, width);
        y += kLine;
    }
    if (d.voided) {
        ReportElement* mark = AddReportLabel(r, title, QStringLiteral("ppRontott"),
                                             t("msgNyRontott", "R O N T O T T"), 0, y, width, 20, true);
        mark->align = ReportAlign::Center;
        y += 10;
    }
    // The column captions close the title on the first page and head every later page (the engine
    // puts the page header above the title).
    const double headerHeight = kLine * (second.isEmpty() ? 1 : 2) + 1;
    // Used for the title and for the page header, so the captions stand over the same columns on
    // the first and on later pages. The prefix keeps the element names of the two bands apart, and
    // the 1 mm taken off a width separates neighbouring columns.
    auto captions = [&](ReportBand* band, const QString& prefix, double top) {
        for (const StockReportColumn& c : first) {
            ReportElement* e = AddReportLabel(r, band, prefix + c.key, c.caption, c.left, top, c.width - 1,
                                              d.fontSize, true);
            e->align = c.alignRight ? ReportAlign::Right : ReportAlign::Left;
        }
        for (const StockReportColumn& c : second)
            AddReportLabel(r, band, prefix + QStringLiteral("2_") + c.key, c.caption, c.left, top + kLine,
                           c.width - 1, d.fontSize, true);
        AddReportElement(r, band, ReportElementKind::Line, prefix + QStringLiteral("Vonal"), 0,
                         top + headerHeight - 0.5, width, 0.5);
    };
    y += 2;
    captions(title, QStringLiteral("ppCimFej_"), y);
    // Set last, when y includes the optional lines above the captions.
    title->height = y + headerHeight;
    auto* header = new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    r.headerBand = header;
    // A later page names the page it continues, right above its captions.
    ReportElement* from =
        AddReportLabel(r, header, QStringLiteral("ppFolytatasRol"), QString(), 0, 0, width, 7);
    from->align = ReportAlign::Right;
    // The page number is known only while pages are generated, so the caption is set then: page 3
    // names page 2, and page 1 gets an empty text.
    header->beforeGenerate = [this, from] {
        const int page = m_report.pageNumber();
        from->setCaption(page > 1 ? Msg::rsFolytatasAzXOldalrol.format(page - 1) : QString());
    };
    // The captions start one line down, below the continuation text. With a single row the band is
    // 4.2 + 5.2 = 9.4 mm high.
    captions(header, QStringLiteral("ppFej_"), kLine);
    header->height = kLine + headerHeight;

    // d refers to the document behind m_document, not to a local copy, so the lambdas can still
    // use it after build has returned.
    m_lines.count = [&d] { return int(d.lines.size()); };
    m_lines.read = [&d](int record, const QString& field) -> QVariant {
        // A record number outside the items gives an empty value instead of an access past the
        // list.
        if (record < 0 || record >= d.lines.size())
            return {};
        if (field == QLatin1String("megjegyzes"))
            return d.lines[record].remark;
        return d.lines[record].texts.value(field);
    };
    r.pipelineName = QStringLiteral("Tetelek");
    // The report gets a pointer to the member m_lines, another reason why this object must not
    // move or go away before printing.
    r.setPipeline(r.pipelineName, &m_lines);
    auto* detail = new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    detail->autoHeight = true;
    r.detailBand = detail;
    // A column's key doubles as the field name, so the texts of an item have to be stored under
    // the column keys. pipelineName must already be set on the report, as it is copied from there.
    auto field = [&](const StockReportColumn& c, double top) {
        ReportElement* e =
            AddReportElement(r, detail, ReportElementKind::DBText, QStringLiteral("ppTetel_") + c.key, c.left,
                             top, c.width - 1, kLine);
        e->pipelineName = r.pipelineName;
        e->dataField = c.key;
        e->font.pointSize = d.fontSize;
        e->align = c.alignRight ? ReportAlign::Right : ReportAlign::Left;
        // Only the name may wrap and grow; the other fields keep to one line.
        e->wordWrap = c.key == QLatin1String("nev");
        e->stretch = e->wordWrap;
    };
    for (const StockReportColumn& c : first)
        field(c, 0);
    for (const StockReportColumn& c : second)
        field(c, kLine);
    // The remark starts below the item's rows: at 4.2 mm with one row, at 8.4 with two.
    const double remarkTop = kLine * (second.isEmpty() ? 1 : 2);
    ReportElement* remark = AddReportElement(r, detail, ReportElementKind::DBMemo,
                                             QStringLiteral("ppTetelMegjegyzes"), 0, remarkTop, width, kLine);
    remark->pipelineName = r.pipelineName;
    remark->dataField = QStringLiteral("megjegyzes");
    remark->font.pointSize = d.fontSize;
    remark->stretch = true;
    remark->wordWrap = true;
    // Decided for each item as it prints, since one element serves them all; an item without a
    // remark hides it.
    remark->onPrint = [&d, this](ReportElement& e) {
        const int record = m_report.recordNumber();
        e.visible = record >= 0 && record < d.lines.size() && !d.lines[record].remark.isEmpty();
    };
    // The height leaves out the remark's line, so items without a remark take only their rows, and
    // autoHeight is there for those that have one.
    detail->height = remarkTop;

    auto* summary = new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    summary->autoHeight = true;
    r.summaryBand = summary;
    double s = 2;
    // The VAT table needs both shown prices and at least one rate; otherwise s stays at 2 and the
    // next block moves up.
    if (d.pricesShown && !d.vat.isEmpty()) {
        const double w = 30;
        // Four columns of 30 mm end at the right margin: on a width of 190 they start at 70, 100,
        // 130 and 160.
        const double left = width - 4 * w;
        const QStringList vatCaptions = {t("msgNyAfaKulcs", "ÁFA kulcs"), t("msgNyNetto", "Nettó"),
                                         t("msgNyAfa", "ÁFA"), t("msgNyBrutto", "Bruttó")};
        for (int i = 0; i < 4; ++i) {
            ReportElement* e = AddReportLabel(r, summary, QStringLiteral("ppAfaFej%1").arg(i + 1),
                                              vatCaptions[i], left + i * w, s, w, d.fontSize, true);
            e->align = ReportAlign::Right;
        }
        s += kLine;
        // n only numbers the element names, which start at 1: the net amount of the second rate is
        // ppAfa2_2.
        int n = 0;
        for (const StockReportVatLine& v : d.vat) {
            const QStringList values = {v.rate, v.net, v.vat, v.gross};
            for (int i = 0; i < 4; ++i) {
                ReportElement* e =
                    AddReportLabel(r, summary, QStringLiteral("ppAfa%1_%2").arg(n + 1).arg(i + 1), values[i],
                                   left + i * w, s, w, d.fontSize);
                e->align = ReportAlign::Right;
            }
            s += kLine;
            ++n;
        }
        // The totals are the document's own texts; nothing is added up here.
        const QStringList totals = {t("msgNyOsszesen", "Összesen:"), d.totalNet, d.totalVat, d.totalGross};
        for (int i = 0; i < 4; ++i) {
            ReportElement* e = AddReportLabel(r, summary, QStringLiteral("ppOsszesen%1").arg(i + 1),
                                              totals[i], left + i * w, s, w, d.fontSize, true);
            e->align = ReportAlign::Right;
        }
        s += kLine + 2;
    }
    // A remark of blanks only counts as none and prints no caption.
    if (!d.remark.trimmed().isEmpty()) {
        AddReportLabel(r, summary, QStringLiteral("ppMegjegyzesCim"), t("msgNyMegjegyzes", "Megjegyzés:"), 0,
                       s, width, d.fontSize, true);
        memo(r, summary, QStringLiteral("ppMegjegyzes"), SplitLines(d.remark), 0, s + kLine, width,
             d.fontSize);
        // One line more than the remark has, for its caption: 3 lines move s by 4 * 4.2 = 16.8 mm.
        s += kLine * (SplitLines(d.remark).size() + 1);
    }
    // The notes of the one taking the goods over: the issue date, and two lines to sign on.
    s += 10;
    // The sum follows the frame's content from top to bottom: margin, heading, room to sign, gap,
    // caption under the line, margin; 28.4 mm in all. signLine below repeats the first three
    // parts, so a change here has to be made there too.
    const double box = 1 + kLine + 15 + 2 + kLine + 2;
    AddReportElement(r, summary, ReportElementKind::Shape, QStringLiteral("ppAtveteliKeret"), 0, s, width,
                     box);
    AddReportLabel(r, summary, QStringLiteral("ppAtveteliFeljegyzesek"),
                   t("msgNyAtveteliFeljegyzesek", "Átvételi feljegyzések:"), 2, s + 1, width / 2 - 4, 9,
                   true);
    AddReportLabel(r, summary, QStringLiteral("ppKiallitva"),
                   t("msgNyKiallitva", "Kiállítva:") + QLatin1Char(' ') + DateText(d.date), width / 2 + 2,
                   s + 1, width / 2 - 4, 9);
    const double signLine = s + 1 + kLine + 15;
    for (int i = 0; i < 2; ++i) {
        // Each half of the width holds one line with 10 mm free on both sides: on 190 they start
        // at 10 and 105 and are 75 long.
        const double left = i * width / 2 + 10;
        const double w = width / 2 - 20;
        AddReportElement(r, summary, ReportElementKind::Line, QStringLiteral("ppAlairasVonal%1").arg(i + 1),
                         left, signLine, w, 0.3);
        ReportElement* sign = AddReportLabel(r, summary, QStringLiteral("ppAlairas%1").arg(i + 1),
                                             t("msgNyAlairas", "aláírás"), left, signLine + 2, w, 8);
        sign->align = ReportAlign::Center;
    }
    s += box;
    // s has passed all blocks by now, so it is the height of the whole band.
    summary->height = s;

    auto* footer = new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    footer->height = 6;
    r.footerBand = footer;
    // The engine lays out the footer first on every page: it decides whether the page repeats the captions.
    footer->beforePrint = [this] { m_report.headerBand->visible = m_report.pageNumber() > 1; };
    // The page's number and the page that follows, on a document of more than one page.
    ReportElement* page = AddReportElement(r, footer, ReportElementKind::Variable, QStringLiteral("ppOldal"),
                                           width - 30, 1, 30, kLine);
    page->variable = ReportVariable::PageNumber;
    page->displayFormat = Msg::rsReportOldalDisplayFormat.text();
    page->align = ReportAlign::Right;
    page->font.pointSize = 7;
    // The text ends 2 mm before the page number, which takes the last 30 mm of the same line.
    ReportElement* onward =
        AddReportLabel(r, footer, QStringLiteral("ppFolytatasOn"), QString(), 0, 1, width - 32, 7);
    onward->align = ReportAlign::Right;
    footer->beforeGenerate = [this, page, onward] {
        // The page count is known from the first pass on.
        const int count = m_report.pageCount();
        const int p = m_report.pageNumber();
        // A single-page document shows no page number.
        page->visible = count > 1;
        // On a document of 3 pages, page 1 points to page 2 and page 2 to page 3, while the last
        // page gets an empty text.
        onward->setCaption(count > 1 && p < count ? Msg::rsFolytatasAzXOldalon.format(p + 1) : QString());
    };
}

} // namespace cv
