// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/receivables/TfrmKesedelmes.h"

#include "common/LanguageFormats.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/Report.h"

#include "common/Amounts.h"
#include "common/SessionState.h"
#include "common/Translation.h"

#include <QLocale>

namespace cv {

namespace {

// Lays the receivables out as a landscape A4 report and hands it to the preview window. Build
// copies the data into the form, creates the report and a pipeline that supplies only the number
// of records, then places the header, detail and summary bands. The detail cells start empty and
// are filled from the copied rows just before a detail band prints, while the header and the band
// totals are fixed during Build. Data, pipeline and report are members because the callbacks and
// the preview use them after Build has returned.
ReportElement* label(Report& r, ReportBand* band, const QString& name, double left, double top, double width,
                     const QString& caption = {}, ReportAlign align = ReportAlign::Left, bool bold = false) {
    auto* e = new ReportElement(ReportElementKind::Label, name, band);
    e->band = band;
    e->setBounds(left, top, width, 4);
    e->setCaption(caption);
    e->align = align;
    e->font.bold = bold;
    e->font.pointSize = 8;
    band->elements << e;
    r.registerElement(e);
    return e;
}

// An element of zero height, so it draws as a horizontal rule from the left edge.
void line(Report& r, ReportBand* band, const QString& name, double top, double width) {
    auto* l = new ReportElement(ReportElementKind::Line, name, band);
    l->band = band;
    l->setBounds(0, top, width, 0);
    l->lineWeight = 0.75;
    band->elements << l;
    r.registerElement(l);
}

// The twelve columns of a line: the element's name, its title, left edge and width in millimetres.
struct Column {
    const char* name;
    const char* title;
    double left;
    double width;
    ReportAlign align;
};
// The order is a contract: the detail cells take their values by index, and the two group headings
// and the band totals address columns 7, 8, 10 and 11 directly. The names also form the element
// names and the text keys. The last column ends at 282 mm, within the 284.3 mm that the margins
// leave of the 297 mm page.
const Column kColumns[] = {
    {"PARTNER", "Partner", 0, 52, ReportAlign::Left},
    {"SZAMLASZAM", "Biz.szám", 52, 26, ReportAlign::Left},
    {"TELJESITES", "Teljesítés", 78, 20, ReportAlign::Left},
    {"ESEDEKESSEG", "Esedékesség", 98, 20, ReportAlign::Left},
    {"KIFIZETES", "Kiegyenlítés", 118, 20, ReportAlign::Left},
    {"KESEDELEM", "Késedelem", 138, 16, ReportAlign::Right},
    {"VALUTANEM", "Devizanem", 156, 16, ReportAlign::Left},
    {"VALUTATARTOZIK", "Tartozik", 172, 24, ReportAlign::Right},
    {"VALUTAKOVETEL", "Követel", 196, 18, ReportAlign::Right},
    {"ARFOLYAM", "Árfolyam", 214, 16, ReportAlign::Right},
    {"FTTARTOZIK", "Tartozik", 230, 28, ReportAlign::Right},
    {"FTKOVETEL", "Követel", 258, 24, ReportAlign::Right},
};

QString dateText(const QDate& d) {
    return DateText(d);
}

} // namespace

TfrmKesedelmes::TfrmKesedelmes(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("frmKesedelmes"));
}

TfrmKesedelmes::~TfrmKesedelmes() = default;

// The Hungarian wording goes along as the fallback for the key.
QString TfrmKesedelmes::text(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// The returned reference points to the report this form owns; the next Build destroys that report,
// so callers must not keep the reference across calls.
Report& TfrmKesedelmes::Build(const Receivables& data, const QDate& today) {
    m_data = data;
    // Replacing the report before the pipeline matters on a second Build: the old report is gone
    // before the pipeline it was given as a plain pointer is destroyed.
    m_report = std::make_unique<Report>(QStringLiteral("ppReport1"));
    Report& r = *m_report;
    r.documentName = text("ppReport1", QStringLiteral("Kintlévőség kimutatás"));
    r.pageWidth = 297;
    r.pageHeight = 210;
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 6.35;
    r.printerSetup.printerName = QStringLiteral("Default");
    const double w = r.printableWidth();

    m_pipeline = std::make_unique<FunctionPipeline>();
    m_pipeline->count = [this] { return int(m_data.rows.size()); };
    // No field is bound to the pipeline; the cells get their text in beforePrint, so an empty
    // value is enough here.
    m_pipeline->read = [](int, const QString&) { return QVariant(); };
    r.setPipeline(QStringLiteral("ppDBPipeline1"), m_pipeline.get());
    // Must be the same name as the one registered in the line above.
    r.pipelineName = QStringLiteral("ppDBPipeline1");

    // Read once and captured by value below, so the rows and the band totals are formatted with
    // the same number of decimals.
    const int currencyDecimals = Session().BaseNetDecimals;
    const int baseDecimals = Session().NetDecimals;

    ReportBand* h = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    h->height = 24;
    label(r, h, QStringLiteral("ppLabelCim"), 0, 0, 150,
          text("ppLabelCim", QStringLiteral("Kintlévőség kimutatás")), ReportAlign::Left, true)
        ->font.pointSize = 12;
    // The caption ends at w - 30 and the date starts at w - 28, which leaves 2 mm between them and
    // keeps the date flush with the right edge.
    label(r, h, QStringLiteral("ppLabelMaiDatum"), w - 60, 0, 30,
          text("ppLabelMaiDatum", QStringLiteral("Mai dátum:")), ReportAlign::Right);
    label(r, h, QStringLiteral("ppMaiDatum"), w - 28, 0, 28, dateText(today), ReportAlign::Right);
    // Centred over both currency columns: it starts at 172 mm and is 24 + 18 = 42 mm wide. The
    // base currency heading below spans its two columns in the same way.
    label(r, h, QStringLiteral("ppLabelDevizaban"), kColumns[7].left, 9,
          kColumns[7].width + kColumns[8].width, text("ppLabelDevizaban", QStringLiteral("Devizában")),
          ReportAlign::Center, true);
    label(r, h, QStringLiteral("ppLabelForintban"), kColumns[10].left, 9,
          kColumns[10].width + kColumns[11].width, text("ppLabelForintban", QStringLiteral("Forintban")),
          ReportAlign::Center, true);
    for (const Column& c : kColumns) {
        // One key serves as element name and text key. The titles hold accented letters and so are
        // read as UTF-8, while the names are plain ASCII.
        const QByteArray key = QByteArrayLiteral("ppLabel") + c.name;
        label(r, h, QString::fromLatin1(key), c.left, 15, c.width - 1,
              text(key.constData(), QString::fromUtf8(c.title)), c.align, true);
    }
    line(r, h, QStringLiteral("ppLineFejlec"), 21, w);

    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    d->height = 5;
    QList<ReportElement*> cells;
    for (const Column& c : kColumns)
        cells << label(r, d, QStringLiteral("ppDBText") + QLatin1String(c.name), c.left, 0.5, c.width - 1, {},
                       c.align);
    // The lambda holds plain pointers to the form, the report and the cells, so it is valid only
    // as long as this report and this form exist.
    d->beforePrint = [this, &r, cells, currencyDecimals, baseDecimals] {
        const int i = r.recordNumber();
        // Record numbers index the rows from 0; outside that range, as with an empty list, the
        // cells keep their captions.
        if (i < 0 || i >= m_data.rows.size())
            return;
        const ReceivableRow& row = m_data.rows[i];
        // Twelve values in the order of kColumns; a column added or moved there needs the same
        // change here, because the loop below indexes this list by cell position.
        const QStringList values{row.partner,
                                 row.number,
                                 dateText(row.fulfilment),
                                 dateText(row.due),
                                 dateText(row.paid),
                                 QString::number(row.delay),
                                 row.currency,
                                 FormatAmount(currencyDecimals, row.currencyDebt),
                                 FormatAmount(currencyDecimals, row.currencyClaim),
                                 QLocale().toString(row.rate, 'f', 2),
                                 FormatAmount(baseDecimals, row.baseDebt),
                                 FormatAmount(baseDecimals, row.baseClaim)};
        for (int c = 0; c < cells.size(); ++c)
            cells[c]->setCaption(values[c]);
    };

    // The totals of the delay bands.
    ReportBand* s = r.summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    s->height = 32;
    line(r, s, QStringLiteral("ppLineOsszesites"), 1, w);
    label(r, s, QStringLiteral("ppLabelOsszesites"), 0, 3, 60,
          text("ppLabelOsszesites", QStringLiteral("Összesítés:")), ReportAlign::Left, true);
    // Listed in the order of the bands in Receivables, since the loop uses one index for both.
    const struct {
        const char* caption;
        const char* captionText;
        const char* currency;
        const char* base;
    } bands[] = {{"ppLabel030", "Késedelmes fizetés 0-30 napig", "Label030Valuta", "Label030Ft"},
                 {"ppLabel3160", "Késedelmes fizetés 31-60 napig", "Label3160Valuta", "Label3160Ft"},
                 {"ppLabel6190", "Késedelmes fizetés 61-90 napig", "Label6190Valuta", "Label6190Ft"},
                 {"ppLabel91", "Késedelmes fizetés 91-", "Label91Valuta", "Label91Ft"}};
    for (int b = 0; b < 4; ++b) {
        // The rows start at 9, 14.5, 20 and 25.5 mm; the last label is 4 mm high and ends at 29.5,
        // inside the band's 32 mm. A further row would need a taller band.
        const double top = 9 + 5.5 * b;
        label(r, s, QString::fromLatin1(bands[b].caption), 0, top, 90,
              text(bands[b].caption, QString::fromUtf8(bands[b].captionText)));
        // Uses the left edge and width of the detail column, so the total lines up under the
        // amounts it adds up.
        label(r, s, QString::fromLatin1(bands[b].currency), kColumns[7].left, top, kColumns[7].width - 1,
              FormatAmount(currencyDecimals, m_data.bands[b].currencyDebt), ReportAlign::Right);
        label(r, s, QString::fromLatin1(bands[b].base), kColumns[10].left, top, kColumns[10].width - 1,
              FormatAmount(baseDecimals, m_data.bands[b].baseDebt), ReportAlign::Right);
    }
    return r;
}

void TfrmKesedelmes::Show(const Receivables& data, const QDate& today) {
    Report& r = Build(data, today);
    TSPreviewForm1& preview = SPreviewForm1();
    preview.SetTextMode(false);
    PreviewDocument doc;
    // The preview gets a plain pointer while m_report stays the owner, so the form must outlive
    // the preview's use of it and must not build again meanwhile.
    doc.report = &r;
    doc.printEnabled = true;
    doc.helpPage = QStringLiteral("lapok_kintlevosegkimutatas.htm");
    preview.ShowDocument(doc);
}

} // namespace cv
