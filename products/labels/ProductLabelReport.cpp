// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/labels/ProductLabelReport.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/SessionState.h"

#include <cmath>

namespace cv {

namespace {

// The height of a text line of the size, in millimetres.
double lineHeight(int points) {
    // A point is 1/72 inch and an inch is 25.4 mm; the factor 1.25 adds line spacing. 10 points
    // give about 4.41 mm and 7 points about 3.09 mm.
    return points * 25.4 / 72.0 * 1.25;
}

QString priceText(double value) {
    return FormatAmount(Session().UnitPriceDecimals, value) + QLatin1Char(' ') + Session().BaseCurrencyName;
}

} // namespace

// The sheet is taken over by value and not changed after build, so the pointers returned by
// productAt stay valid as long as the report object lives.
ProductLabelReport::ProductLabelReport(ProductLabelSheet sheet)
    : m_sheet(std::move(sheet))
    , m_report(QStringLiteral("ppEtikett")) {
    build();
}

ProductLabelReport::~ProductLabelReport() = default;

// Turns the current record and a column into a position on the sheet: with 3 columns, record 2 and
// column 1 give index 7. Start positions left blank hold -1 and indexes past the end read as -1,
// so both give null and nothing is printed there.
const LabelProduct* ProductLabelReport::productAt(int column) const {
    const int columns = std::max(1, m_sheet.settings.columns);
    const int index = m_report.recordNumber() * columns + column;
    const int product = m_sheet.positions.value(index, -1);
    return product >= 0 && product < m_sheet.products.size() ? &m_sheet.products[product] : nullptr;
}

// Lays out a single detail band once; the elements get their content at print time, when their
// onPrint handlers ask productAt for the product of their column.
void ProductLabelReport::build() {
    const ProductLabelSettings& s = m_sheet.settings;
    const int columns = std::max(1, s.columns);
    m_report.documentName = m_sheet.documentName;
    m_report.pageWidth = s.paperWidth;
    m_report.pageHeight = s.paperHeight;
    m_report.marginLeft = s.marginLeft;
    m_report.marginRight = s.marginRight;
    m_report.marginTop = s.marginTop;
    m_report.marginBottom = s.marginBottom;
    m_report.passes = 1;
    m_report.printerSetup.printerName = s.printerName;
    // Rounds up so that a partly filled last row is printed: 7 positions in 3 columns make 3 rows.
    const qsizetype rows = (m_sheet.positions.size() + columns - 1) / columns;
    m_rows.count = [rows] { return int(rows); };
    m_rows.has = [](const QString&) { return true; };
    m_report.pipelineName = QStringLiteral("qryAruEtikett");
    m_report.setPipeline(m_report.pipelineName, &m_rows);

    auto* band = new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &m_report);
    band->height = std::floor(s.labelHeight);
    m_report.detailBand = band;
    const double pitch = m_report.printableWidth() / columns;
    m_width = std::nearbyint(pitch) - 2; // the default rounding mode takes halves to the even number

    const EanKind kind = s.barcodeKind == 0 ? EanKind::Ean13 : EanKind::Ean8;
    // Codes are checked before printing, so refusedCodes is complete as soon as the object exists.
    // A refused product gets no entry in m_modules, which is what later hides its barcode.
    if (s.barcode)
        for (const LabelProduct& p : m_sheet.products) {
            const EanCode code = CompleteEanCode(p.code, kind);
            if (!code.ok())
                m_refused << code.error;
            else
                m_modules.insert(p.key, EanModules(code.digits, kind));
        }
    // Products refused with the same message are reported once.
    m_refused.removeDuplicates();

    // The texts of a label from the top, each under the one before; the barcode fills what is left.
    struct Line {
        const char* name;
        bool shown;
        double width;
        int points;
        std::function<QString(const LabelProduct&)> text;
    };
    // One line serves both codes; if both are switched on, the article number is printed and the
    // product code is not.
    const QString codeCaption =
        (s.articleNumber ? Msg::rvCikkszam.text() : Msg::rvArukod.text()) + QStringLiteral(": ");
    const LabelPriceChoices choices = m_sheet.choices;
    const int priceIndex = m_sheet.priceIndex;
    // The order here is the order on the label. The functions run during printing, after build has
    // returned, so they hold copies of the price choices instead of references to locals.
    const QList<Line> lines = {
        {"ppNev", s.name, m_width, s.fontSize, [](const LabelProduct& p) { return p.name; }},
        {"ppMee", s.unit, 0.75 * m_width, s.fontSize,
         [](const LabelProduct& p) { return QStringLiteral("Mee.: ") + p.unit; }},
        {"ppcikkszam", s.articleNumber || s.productCode, 0.75 * m_width, 7,
         [codeCaption, article = s.articleNumber](const LabelProduct& p) {
             return codeCaption + (article ? p.articleNumber : p.code);
         }},
        {"ppnetto", s.net, 0.75 * m_width, s.fontSize,
         [choices, priceIndex](const LabelProduct& p) {
             return Msg::msgEtikettNetto.text() + QLatin1Char(' ') +
                    priceText(LabelPriceOf(p, choices, priceIndex).net);
         }},
        {"ppbrutto", s.gross, 0.75 * m_width, s.fontSize,
         [choices, priceIndex](const LabelProduct& p) {
             return Msg::msgEtikettBrutto.text() + QLatin1Char(' ') +
                    priceText(LabelPriceOf(p, choices, priceIndex).gross);
         }},
    };
    for (int c = 0; c < columns; ++c) {
        const double left = c * pitch;
        double top = 0;
        for (const Line& line : lines) {
            // A line that is switched off takes no height, so the following ones move up.
            if (!line.shown)
                continue;
            auto* e = new ReportElement(ReportElementKind::Label,
                                        QString::fromLatin1(line.name) + QString::number(c + 1), band);
            const double h = lineHeight(line.points);
            e->setBounds(left, top, line.width, h);
            e->band = band;
            e->font.family = line.points == 7 ? QStringLiteral("Arial") : s.fontName;
            e->font.pointSize = line.points;
            // The same element is printed again for each row, so visible is set in both
            // directions; otherwise one blank position would hide the label in later rows.
            e->onPrint = [this, c, text = line.text](ReportElement& el) {
                const LabelProduct* p = productAt(c);
                el.visible = p != nullptr;
                if (p)
                    el.setCaption(text(*p));
            };
            band->elements << e;
            m_report.registerElement(e);
            top += h;
        }
        const double barTop = top > 0 ? top + 0.5 : 0;
        // With the name at 10 points and the code line at 7, top is about 7.5; in a band of 30 mm
        // the barcode starts at 8.0 and is 20.5 mm high. If the texts leave no height, no barcode
        // element is created.
        const double barHeight = band->height - 2 - top;
        if (s.barcode && barHeight > 0) {
            auto* bar =
                new ReportElement(ReportElementKind::Image, QStringLiteral("ppVonalkod%1").arg(c + 1), band);
            bar->band = band;
            bar->setBounds(left, barTop, 0.75 * m_width, barHeight);
            bar->keepAspect = false;
            bar->onPrint = [this, c, bar](ReportElement& el) {
                const LabelProduct* p = productAt(c);
                el.visible = p != nullptr && m_modules.contains(p->key);
                if (!el.visible)
                    return;
                // The image is drawn once per product and reused for its other labels. The product
                // key alone is enough for the lookup because the barcodes of all columns have the
                // same width and height.
                if (!m_barcodes.contains(p->key))
                    m_barcodes.insert(p->key, EanImage(m_modules.value(p->key), bar->width, bar->height));
                el.picture = m_barcodes.value(p->key);
            };
            band->elements << bar;
            m_report.registerElement(bar);
        }
    }
}

} // namespace cv
