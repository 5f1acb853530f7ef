// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionDocumentPrint.h"

#include "printing/report/ReportBuilders.h"
#include "printing/report/ReportTypes.h"

#include "products/production/ProductionTexts.h"

#include "printing/PdfExport.h"
#include "printing/preview/TSPreviewForm1.h"

#include <QFontMetricsF>
#include <algorithm>

namespace cv::products {

namespace {

constexpr double kLine = 4.0;    // mm per row of the 8-point texts
constexpr double kMargin = 6.35; // the page's margins

// The box is 0.5 mm across the direction of the line and `length` along it; the vertical flag must
// agree with the box. Positions and lengths are in millimetres.
ReportElement* rule(Report& r, ReportBand* band, const QString& name, double left, double top, double length,
                    bool vertical = false) {
    ReportElement* e = AddReportElement(r, band, ReportElementKind::Line, name, left, top,
                                        vertical ? 0.5 : length, vertical ? length : 0.5);
    e->vertical = vertical;
    return e;
}

// A caption and its value on one line: the value starts at `valueLeft`, or after the caption where
// the caption, in the font it prints in, is wider (an English or German caption, a font wider than
// the one the layout was drawn with); it ends at `valueRight`.
void captionAndValue(Report& r, ReportBand* band, const QString& name, const QString& caption,
                     const QString& value, double left, double top, double valueLeft, double valueRight,
                     double points, bool boldValue) {
    // The caption is created first with its planned width, because its font is needed for
    // measuring. It gets the name with "Cim" added, so the plain name finds the value element.
    ReportElement* c =
        AddReportLabel(r, band, name + QStringLiteral("Cim"), caption, left, top, valueLeft - left, points);
    const QFontMetricsF metrics(c->font.toQFont(), ReportMeasureDevice());
    // With a planned start of 36 and left at 0, a caption 30 mm wide ends at 31.5 and the value
    // starts at 36; one 40 mm wide pushes the value to 41.5. The extra 1.5 mm is the gap between
    // the two.
    const double captionRight = left + DotsToMm(metrics.horizontalAdvance(caption)) + 1.5;
    const double start = std::max(valueLeft, captionRight);
    c->width = start - left;
    // The right edge stays fixed, so a long caption narrows the value; the lower bound keeps the
    // width from going negative.
    AddReportLabel(r, band, name, value, start, top, std::max(0.0, valueRight - start), points, boldValue);
}

// A component column: its key in the lines, its place and its caption.
struct Column {
    // The key names the caption and detail elements and is also the field asked from the line
    // reader in build, so a new column needs a matching branch there. The row is 0 or 1 and is
    // multiplied by kLine to get the vertical offset.
    const char* key;
    const char* captionKey;
    const char* caption;
    double left;
    double width;
    int row;
    bool right;
};

} // namespace

// The layout is complete when the constructor returns. The callbacks set in build refer to this
// object and its document, so both must stay alive and in place while the report is in use.
ProductionDocumentPrint::ProductionDocumentPrint(const ProductionDocumentReport& document,
                                                 std::function<QString(const QString&, const QString&)> text)
    : m_document(document)
    , m_text(std::move(text))
    , m_report(QStringLiteral("ppReport1")) {
    build();
}

// Creates the title, detail and summary bands in that order. The title and detail bands share one
// column list, which keeps each caption above its values.
void ProductionDocumentPrint::build() {
    const ProductionDocumentReport& d = m_document;
    Report& r = m_report;
    // Without a text function the built-in Hungarian caption is used. Those literals hold accented
    // letters and are decoded as UTF-8, while the keys are plain Latin-1.
    auto t = [this](const char* key, const char* hungarian) {
        return m_text ? m_text(QString::fromLatin1(key), QString::fromUtf8(hungarian))
                      : QString::fromUtf8(hungarian);
    };
    r.documentName = d.title;
    r.pageWidth = 210;
    r.pageHeight = 297;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = kMargin;
    const double width = r.printableWidth();
    const double half = width / 2;

    // The header: the title and the number, the warehouse on the left, the product on the right of
    // the vertical rule; the captions of the components under it.
    auto* title = new ReportBand(ReportBandKind::Title, QStringLiteral("ppHeaderBand1"), &r);
    r.titleBand = title;
    AddReportLabel(r, title, QStringLiteral("ppCim"), d.title, 0, 0, half + 20, 20, true);
    // The number is right-aligned in the right half, so it grows towards the title, whose box
    // reaches 20 mm past the middle.
    ReportElement* number = AddReportLabel(r, title, QStringLiteral("ppIktatoszam"),
                                           t("msgNyIktatoszam", "Iktatószám:") + QLatin1Char(' ') + d.number,
                                           half, 1, half, 12, true);
    number->align = ReportAlign::Right;
    // The running vertical position in the title band: the first rule is at 11, the second at 29
    // and the column captions start at 36. They end at 40 with one row or 44 with two, which makes
    // the band 41 or 45 mm high.
    double y = 11;
    rule(r, title, QStringLiteral("ppVonal1"), 0, y, width);
    const double top = y + 1.5;
    captionAndValue(r, title, QStringLiteral("ppCelRaktar"), t("msgNyCelRaktar", "Cél raktár:"), d.warehouse,
                    0, top, 36, half - 2, 12, false);
    captionAndValue(r, title, QStringLiteral("ppOnkoltseg"), t("msgNyOnkoltseg", "Önköltség:"), d.totalCost,
                    0, top + 7, 28, 58, 10, true);
    captionAndValue(r, title, QStringLiteral("ppEgys"), t("msgNyEgys", "Egys.:"), d.unitCost, 58, top + 7, 80,
                    half - 2, 10, false);
    // Its length of 18 is the same as the step to the second rule below, so it joins the two
    // horizontal rules; changing one means changing the other.
    rule(r, title, QStringLiteral("ppFuggoleges"), half, y, 18, true);
    captionAndValue(r, title, QStringLiteral("ppTermek"), t("msgNyTermek", "Termék:"), d.productName,
                    half + 2, top, half + 22, width, 12, false);
    // The helper returns nothing, so the value is looked up by its name. It must exist by then,
    // hence the call comes after captionAndValue.
    r.findElement(QStringLiteral("ppTermek"))->wordWrap = true;
    captionAndValue(r, title, QStringLiteral("ppMennyiseg"), t("msgNyMennyiseg", "Mennyiség:"), d.quantity,
                    half + 2, top + 7, half + 24, half + 54, 10, true);
    captionAndValue(r, title, QStringLiteral("ppTermekkod"), t("msgNyTermekkod", "Termékkód:"), d.productCode,
                    half + 54, top + 7, half + 80, width, 10, false);
    // The mark is 160 mm wide and starts 80 mm left of the middle, so it is centred on the page
    // width. It is placed while y is still at the first rule and lies across the header.
    if (d.voided) {
        ReportElement* mark =
            AddReportLabel(r, title, QStringLiteral("ppRontott"), t("msgNyRontott", "R O N T O T T"),
                           half - 80, y - 4, 160, 50, true);
        mark->align = ReportAlign::Center;
    }
    y += 18;
    rule(r, title, QStringLiteral("ppVonal2"), 0, y, width);
    AddReportLabel(r, title, QStringLiteral("ppOsszetevok"), t("msgNyOsszetevok", "Összetevők:"), 0, y + 1,
                   width, 11, true);
    y += 7;

    // With serial numbers the columns take two rows: code, serial number and name, then quantity,
    // unit, warehouse and cost price.
    QList<Column> columns;
    // In the layout without serial numbers most positions count back from the right edge. The name
    // runs from 28 to width - 122, where the quantity starts; that ends at width - 97, the unit at
    // width - 83 and the warehouse at width - 37. The cost price fills the last 35 mm. Widening
    // one column means moving its neighbours.
    if (d.serialColumn)
        columns = {{"code", "msgNyTermekkodOszlop", "Termékkód", 0, 30, 0, false},
                   {"serial", "msgNyGyariszam", "Gyári szám", 30.2, 40, 0, false},
                   {"name", "msgNyMegnevezes", "Megnevezés", 70.4, width - 70.4, 0, false},
                   {"quantity", "msgNyMennyisegOszlop", "Mennyiség", 70.4, 30, 1, true},
                   {"unit", "msgNyMee", "Mee", 102, 14, 1, false},
                   {"warehouse", "msgNyForrasRaktar", "Forrás raktár", 117, 40, 1, false},
                   {"costPrice", "msgNyEgysegar", "Egységár", width - 35, 35, 1, true}};
    else
        columns = {{"code", "msgNyTermekkodOszlop", "Termékkód", 0, 28, 0, false},
                   {"name", "msgNyMegnevezes", "Megnevezés", 28, width - 150, 0, false},
                   {"quantity", "msgNyMennyisegOszlop", "Mennyiség", width - 122, 25, 0, true},
                   {"unit", "msgNyMee", "Mee", width - 95, 12, 0, false},
                   {"warehouse", "msgNyForrasRaktar", "Forrás raktár", width - 82, 45, 0, false},
                   {"costPrice", "msgNyEgysegar", "Egységár", width - 35, 35, 0, true}};
    // Must be one more than the highest row used in the columns, since the heights of both the
    // title and the detail band are computed from it.
    const int rows = d.serialColumn ? 2 : 1;
    for (const Column& c : columns) {
        // Captions are 1 mm narrower than their column, as are the values in the detail band, so a
        // right-aligned quantity does not touch the unit beside it.
        ReportElement* e =
            AddReportLabel(r, title, QStringLiteral("ppFej_") + QLatin1String(c.key),
                           t(c.captionKey, c.caption), c.left, y + c.row * kLine, c.width - 1, 8, true);
        e->align = c.right ? ReportAlign::Right : ReportAlign::Left;
    }
    y += rows * kLine;
    title->height = y + 1;

    // The report fetches its lines through these two callbacks when it is produced, not now. They
    // capture the document by reference and make no copy of the lines.
    m_lines.count = [&d] { return int(d.lines.size()); };
    m_lines.read = [&d](int record, const QString& field) -> QVariant {
        // A record outside the list gives an empty value, as does a field name that matches none
        // of the branches.
        if (record < 0 || record >= d.lines.size())
            return {};
        const ProductionReportLine& l = d.lines[record];
        if (field == QLatin1String("code"))
            return l.code;
        if (field == QLatin1String("serial"))
            return l.serial;
        if (field == QLatin1String("name"))
            return l.name;
        if (field == QLatin1String("quantity"))
            return l.quantity;
        if (field == QLatin1String("unit"))
            return l.unit;
        if (field == QLatin1String("warehouse"))
            return l.warehouse;
        if (field == QLatin1String("costPrice"))
            return l.costPrice;
        return {};
    };
    // The name has to be set before the detail elements are built, because each of them copies it
    // to find this line source.
    r.pipelineName = QStringLiteral("TetelekQ");
    r.setPipeline(r.pipelineName, &m_lines);
    auto* detail = new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    // The name column can wrap onto further rows, so the band must be able to grow beyond the
    // height set below.
    detail->autoHeight = true;
    r.detailBand = detail;
    // The dotted separator above every line but the first, when the setting asks for it.
    ReportElement* dots = rule(r, detail, QStringLiteral("ppDotline"), 0, 0, width);
    dots->lineStyle = ReportLineStyle::Dot;
    // Decided anew for each record while printing, because the one element serves all lines.
    // Record 0 has no line above it to separate.
    dots->onPrint = [&d, this](ReportElement& e) {
        e.visible = d.dividingLines && m_report.recordNumber() > 0;
    };
    for (const Column& c : columns) {
        // The 0.8 mm offset leaves room for the dotted line at the top of the band.
        ReportElement* e = AddReportElement(r, detail, ReportElementKind::DBText,
                                            QStringLiteral("ppTetel_") + QLatin1String(c.key), c.left,
                                            0.8 + c.row * kLine, c.width - 1, kLine);
        e->pipelineName = r.pipelineName;
        e->dataField = QString::fromLatin1(c.key);
        e->font.pointSize = 8;
        e->align = c.right ? ReportAlign::Right : ReportAlign::Left;
        // Of all the columns just the name wraps and stretches; the others stay on one row. The
        // keys are compared as text, since comparing the bare pointers would not compare their
        // content.
        e->wordWrap = QLatin1String(c.key) == QLatin1String("name");
        e->stretch = e->wordWrap;
    }
    // The starting height is 4.8 mm for one row and 8.8 mm for two.
    detail->height = 0.8 + rows * kLine;

    // The summary: the serial numbers stretch, the rest follows them.
    auto* summary = new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    summary->autoHeight = true;
    r.summaryBand = summary;
    ReportElement* serials = AddReportElement(r, summary, ReportElementKind::Memo,
                                              QStringLiteral("ppGyariszamok"), 0, 2, width, kLine);
    serials->setLines(d.serials.isEmpty() ? QStringList() : QStringList{d.serials});
    serials->font.pointSize = 8;
    serials->stretch = true;
    serials->wordWrap = true;
    // Hidden without serial numbers, but the element still exists, because the remark below is
    // positioned relative to it.
    serials->visible = !d.serials.isEmpty();
    QString previous = serials->name();
    // Ties each element to the one before it by name, so growth of the serial numbers is passed
    // down the chain: remark, receipt notes, closing date. The order of the calls is therefore the
    // order on the page.
    auto follow = [&](ReportElement* e) {
        e->shiftRelativeTo = previous;
        previous = e->name();
        return e;
    };
    // The planned positions before any stretching: the remark at 8, the receipt notes at 14, the
    // closing date at 26 and the signatures at 38, which gives a band height of 44 mm.
    double s = 2 + kLine + 2;
    follow(AddReportLabel(r, summary, QStringLiteral("ppMegjegyzes"), d.remark, 0, s, width, 9));
    s += kLine + 2;
    follow(AddReportLabel(r, summary, QStringLiteral("ppAtvetel"),
                          t("msgNyAtveteliFeljegyzesek", " Átvételi feljegyzések:"), 0, s, width, 9));
    s += 3 * kLine;
    ReportElement* closing = follow(
        AddReportLabel(r, summary, QStringLiteral("ppZaroDatum"),
                       t("msgNyGyartasZaroDatum", "Gyártás záró dátuma:") + QLatin1Char(' ') + d.closingDate,
                       0, s, width, 9, true));
    Q_UNUSED(closing);
    s += 3 * kLine;
    // Both signature lines and their captions hang on the closing date instead of on each other,
    // which keeps the two blocks level. Each is 60 mm wide and stands 10 mm in from its side of
    // the printable area.
    for (int i = 0; i < 2; ++i) {
        const double left = i == 0 ? 10 : width - 70;
        ReportElement* line = rule(r, summary, QStringLiteral("ppAlairasVonal%1").arg(i + 1), left, s, 60);
        line->shiftRelativeTo = closing->name();
        ReportElement* sign = AddReportLabel(r, summary, QStringLiteral("ppAlairas%1").arg(i + 1),
                                             t("msgNyAlairas", "aláírás"), left, s + 1, 60, 8);
        sign->align = ReportAlign::Center;
        sign->shiftRelativeTo = closing->name();
    }
    summary->height = s + kLine + 2;
}

// From the list a document goes to the preview with one copy. From the editor, PDF and preview are
// chosen independently, so either, both or neither may happen; the PDF is written first.
void PrintProductionDocument(const ProductionPrintRequest& request) {
    ProductionReportTexts texts;
    texts.productionTitle = EditorText("msgGyartasiBizonylat", "Gyártási bizonylat");
    texts.dismantlingTitle = EditorText("msgSzetszerBizonylat", "Szétszerelési bizonylat");
    texts.serialsCaption = EditorText("msgKesztermekGyariSzamok", "Késztermék gyári számok:");
    const ProductionDocumentReport document =
        BuildProductionDocumentReport(request.id, request.serialColumn, texts);
    // An id of 0 marks a document that could not be built, and nothing is printed or saved for it.
    if (document.id == 0)
        return;
    // An empty default is passed so that a missing text can be recognised; the Hungarian caption
    // from the layout then takes its place.
    ProductionDocumentPrint print(document, [](const QString& key, const QString& hungarian) {
        const QString text = EditorText(key.toLatin1().constData(), "");
        return text.isEmpty() ? hungarian : text;
    });
    // The report belongs to the local print object, so the pointer handed to the preview is valid
    // until this function returns.
    Report& report = print.report();
    if (!request.fromList && request.pdf)
        SaveReportAsPdf(report, document.PdfTitle(), nullptr);
    if (request.fromList || request.print) {
        // A requested count of 0 or less is raised to 1.
        report.printerSetup.copies = request.fromList ? 1 : std::max(1, request.copies);
        PreviewDocument preview;
        preview.report = &report;
        preview.printEnabled = true;
        preview.helpPage = QStringLiteral("lapok_gyartas_lekerdezes.htm");
        preview.pdfTitle = document.PdfTitle();
        SPreviewForm1().SetTextMode(false);
        SPreviewForm1().ShowDocument(preview);
    }
}

} // namespace cv::products
