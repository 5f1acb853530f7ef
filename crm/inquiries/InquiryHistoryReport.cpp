// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquiryHistoryReport.h"

#include "common/DataSet.h"
#include "common/Field.h"
#include "common/LanguageFormats.h"
#include "common/TextLines.h"
#include "printing/report/ReportBuilders.h"

#include <QFontMetricsF>

#include <algorithm>

namespace cv {

namespace {

// Lays out a printed history with a title header, one block per event and a page-number footer.
// The constructor runs build(), which creates all elements, measures the values over all rows and
// places them in three flowing rows, so the data set must be filled beforehand. Plain values reach
// the page through the pipeline named here. What differs in shape from event to event, the
// customer box and the rows that may be blank, is settled in onPrint handlers that read the data
// set at the report's current record. Those handlers hold this and a raw Report pointer, so the
// object must live until printing ends.
const QString kPipeline = QStringLiteral("plHistory");
// The widest value an item takes; wider texts are clipped there (or wrap where the item wraps).
constexpr double kMaxValueWidth = 50;
// In millimetres, like the other layout measures here. It separates neighbouring pairs and is also
// added to a measured value as slack.
constexpr double kGap = 2;

ReportFont tahoma(double size, bool bold, bool italic = false) {
    ReportFont f;
    f.family = QStringLiteral("Tahoma");
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Converts points to millimetres (0.3528 mm each) and adds 30 percent line spacing: 10 pt gives
// about 4.59 mm, 8 pt about 3.67 mm.
double lineHeight(const ReportFont& f) {
    return f.pointSize * 0.3528 * 1.3;
}

// Names the fields treated as date and time, both when the printed item gets its display format
// and when column widths are measured. A new time field on the sheet has to be added here to get
// both.
bool isTime(const QString& field) {
    return field == QLatin1String("kezdoidopont") || field == QLatin1String("zaroidopont") ||
           field == QLatin1String("idopont");
}

// One caption/value pair of the detail rows.
struct Pair {
    // Completes the element names: "Projekt" becomes lblProjekt for the caption and DBProjekt for
    // the value.
    QString name;    // element suffix
    QString field;   // the value's field
    QString caption; // the caption's text
    // A pair that is not shown still gets its two elements, but they are invisible, and it takes
    // no room in the flow.
    bool shown = true;
    // Shared by caption and value, so the two stand exactly above one another.
    double width = kGap;
    // Both pointers stay null until makeRow creates the elements; the code that places a row uses
    // them unchecked and so must run after it.
    ReportElement* captionItem = nullptr;
    ReportElement* valueItem = nullptr;
};

} // namespace

// The inquiry's own address, when not blank, replaces the whole text, name included. Otherwise the
// name forms the first line and "postcode city street" the second; the separating spaces stay even
// when a part is empty.
QString InquiryHistoryCustomerText(const QString& ownAddress, const QString& name, const QString& postcode,
                                   const QString& city, const QString& street) {
    if (!ownAddress.trimmed().isEmpty())
        return SplitLines(ownAddress).join(QLatin1Char('\n'));
    return name + QLatin1Char('\n') + postcode + QLatin1Char(' ') + city + QLatin1Char(' ') + street;
}

namespace {

// The customer box as rich text: the whole text in regular type, its first line large, bold and italic.
QString styledCustomerText(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    QString html = QStringLiteral("<div style=\"font-family:Tahoma; font-size:9pt\">");
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            html += QStringLiteral("<br>");
        // Escaped line by line, so that a name with "&" or "<" prints as typed instead of being
        // read as markup, while the tags added around it keep their effect.
        const QString line = lines.at(i).toHtmlEscaped();
        html +=
            i == 0
                ? QStringLiteral("<span style=\"font-size:13.5pt; font-weight:bold; font-style:italic\">") +
                      line + QStringLiteral("</span>")
                : line;
    }
    return html + QStringLiteral("</div>");
}

} // namespace

// Measures on the report's measuring device and converts its dots to millimetres. The font passed
// must be the one the element prints in, since bold text runs wider than regular.
double InquiryHistoryReport::TextWidth(const QString& text, const ReportFont& font) {
    const QFontMetricsF metrics(font.toQFont(), ReportMeasureDevice());
    return DotsToMm(metrics.horizontalAdvance(text));
}

InquiryHistoryReport::InquiryHistoryReport(DataSet& rows, bool allColumns, const TNyomtatoSema& scheme,
                                           const InquiryHistoryReportTexts& texts)
    : m_rows(rows)
    , m_all(allColumns)
    , m_scheme(scheme)
    , m_t(texts)
    , m_pipeline(&rows) {
    // Comes after the initialisers because build() reads the rows, the mode, the scheme and the
    // texts.
    build();
}

InquiryHistoryReport::~InquiryHistoryReport() = default;

// Works from top to bottom, each position derived from the bottom of the element above. Those are
// design positions only; shiftRelativeTo names the element to follow when an earlier one grows at
// print time.
void InquiryHistoryReport::build() {
    m_report = std::make_unique<Report>(QStringLiteral("repHistory"));
    Report& r = *m_report;
    Report* rp = m_report.get();
    r.documentName = m_t.title;
    r.pageWidth = 210;
    r.pageHeight = 297;
    r.marginLeft = m_scheme.BalMargo;
    r.marginTop = m_scheme.FelsoMargo;
    r.marginRight = m_scheme.JobbMargo;
    r.marginBottom = m_scheme.AlsoMargo;
    r.setPipeline(kPipeline, &m_pipeline);
    r.pipelineName = kPipeline;
    // Read after the page size and margins are set. The horizontal layout is derived from w, and h
    // is where the two party columns meet.
    const double w = r.printableWidth();
    const double h = w / 2;

    const auto label = [&](ReportBand* band, const QString& name, const QString& text, double left,
                           double top, double width, const ReportFont& font,
                           ReportElement* region = nullptr) {
        ReportElement* e = AddBandElement(r, band, ReportElementKind::Label, name, region);
        e->setBounds(left, top, width, lineHeight(font));
        e->setCaption(text);
        e->font = font;
        return e;
    };
    // With wrap the value becomes a DBMemo that breaks lines and grows downwards; without it, a
    // DBText one line high.
    const auto data = [&](ReportBand* band, const QString& name, const QString& field, double left,
                          double top, double width, const ReportFont& font, ReportElement* region = nullptr,
                          bool wrap = false) {
        ReportElement* e = AddBandElement(
            r, band, wrap ? ReportElementKind::DBMemo : ReportElementKind::DBText, name, region);
        e->setBounds(left, top, width, lineHeight(font));
        e->pipelineName = kPipeline;
        e->dataField = field;
        e->font = font;
        if (isTime(field))
            e->displayFormat = DateDisplayFormat(true);
        if (wrap) {
            e->wordWrap = true;
            e->stretch = true;
        }
        return e;
    };
    const auto rule = [&](ReportBand* band, const QString& name, double left, double top, double width,
                          ReportElement* region = nullptr) {
        ReportElement* e = AddBandElement(r, band, ReportElementKind::Line, name, region);
        e->setBounds(left, top, width, 0);
        return e;
    };
    // Regions stretch, so the heights given to them are starting values.
    const auto region = [&](ReportBand* band, const QString& name, double left, double top, double width,
                            double height, ReportElement* parent) {
        ReportElement* e = AddBandElement(r, band, ReportElementKind::Region, name, parent);
        e->setBounds(left, top, width, height);
        e->stretch = true;
        return e;
    };
    // An unknown field yields an invalid QVariant, which the width measurement below turns into
    // empty text.
    const auto text = [this](int row, const QString& field) {
        const Field* f = m_rows.findField(field);
        return f ? m_rows.valueAt(row, *f) : QVariant();
    };

    // Page header: the title, the inquiry's serial at the right end.
    ReportBand* header = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("HeaderBand"), &r);
    header->height = 13;
    rule(header, QStringLiteral("lnTitleTop"), 0.5, 0, w - 0.5);
    label(header, QStringLiteral("lblTitle"), m_t.title, 0.5, 1, w - 60, tahoma(20, true));
    ReportElement* serial = data(header, QStringLiteral("DBSorszam"), QStringLiteral("megkereseskod"), w - 30,
                                 4, 25, tahoma(10, true));
    serial->align = ReportAlign::Right;
    ReportElement* serialCaption =
        label(header, QStringLiteral("lblSorszam"), m_t.serial, w - 30 - 2 - 40, 4, 40, tahoma(10, false));
    serialCaption->align = ReportAlign::Right;
    // Without rows there is no record to take the serial from, so its caption stands alone.
    if (m_rows.recordCount() == 0)
        serial->visible = false;

    // The detail band: one event's block, kept on one page.
    ReportBand* b = r.detailBand = new ReportBand(ReportBandKind::Detail, QStringLiteral("DetailBand"), &r);
    b->autoHeight = true;
    b->height = 1;
    ReportElement* block = region(b, QStringLiteral("rgEvent"), 0, 0, w, 1, nullptr);
    block->keepTogether = true;
    rule(b, QStringLiteral("lnHeaderTop"), 0, 0, w, block);
    ReportElement* parties = region(b, QStringLiteral("rgParties"), 0, 0.5, w, 1, block);
    ReportElement* left = region(b, QStringLiteral("rgLeft"), 0, 0, h, 1, parties);
    const ReportFont captionFont = tahoma(10, true);
    label(b, QStringLiteral("lblKapcsolattarto"), m_t.clerk, 2, 1, h - 4, captionFont, left);
    const ReportFont staffFont = tahoma(13.5, true, true);
    // Used for both columns, so the staff member and the customer start at the same height: 1 +
    // 4.59 + 2, about 7.59 mm.
    const double valueTop = 1 + lineHeight(captionFont) + 2;
    ReportElement* staff = data(b, QStringLiteral("DBUgyintezo"), QStringLiteral("ugyintezonev"), 2, valueTop,
                                h - 4, staffFont, left, true);
    ReportElement* right = region(b, QStringLiteral("rgRight"), h, 0, w - h, 1, parties);
    label(b, QStringLiteral("lblUgyfel"), m_t.customer, 2, 1, w - h - 4, captionFont, right);
    ReportElement* customer =
        AddBandElement(r, b, ReportElementKind::RichText, QStringLiteral("rtUgyfel"), right);
    // Designed for one line at 13.5 pt and one at 9 pt, about 10.3 mm together, which matches the
    // two-line form of the customer text. A longer own address relies on the stretch.
    customer->setBounds(2, valueTop, w - h - 4, lineHeight(staffFont) + lineHeight(tahoma(9, false)));
    customer->stretch = true;
    // Builds the text anew for each event. A record number below 0 or an absent field gives an
    // empty string.
    customer->onPrint = [this, rp](ReportElement& e) {
        const int row = rp->recordNumber();
        const auto v = [&](const char* f) {
            const Field* field = m_rows.findField(QLatin1String(f));
            return field && row >= 0 ? m_rows.valueAt(row, *field).toString() : QString();
        };
        e.setCaption(styledCustomerText(
            InquiryHistoryCustomerText(v("egyedicim"), v("nev"), v("irszam"), v("varos"), v("utca"))));
    };
    ReportElement* contactCaption = label(b, QStringLiteral("lblKapcstarto"), m_t.contact, 2,
                                          customer->bottom() + 2, w - h - 4, tahoma(8, true), right);
    // Keeps the contact below the customer box when a long address stretches it; the contact's
    // value follows this caption in the same way.
    contactCaption->shiftRelativeTo = customer->name();
    ReportElement* contact = data(b, QStringLiteral("DBKapcstarto"), QStringLiteral("kapcstartonev"), 2,
                                  contactCaption->bottom() + 2, w - h - 4, tahoma(8, false), right, true);
    contact->shiftRelativeTo = contactCaption->name();
    // The parties as high as designed; the rules follow the taller column.
    const double partiesHeight = std::max(staff->bottom(), contact->bottom());
    // All three regions take the height of the taller column. As designed that is the right one,
    // ending at about 29.2 mm against 13.8 mm for the staff member.
    left->height = right->height = parties->height = partiesHeight;
    ReportElement* centre =
        AddBandElement(r, b, ReportElementKind::Line, QStringLiteral("lnCentre"), parties);
    centre->vertical = true;
    // Runs 5 mm past the parties to meet the horizontal rule, which is set at the same distance
    // below them. Changing one of the two distances alone would leave a gap or an overshoot.
    centre->setBounds(h, 0, 0, partiesHeight + 5);
    ReportElement* headerBottom =
        rule(b, QStringLiteral("lnHeaderBottom"), 0, parties->bottom() + 5, w, block);
    headerBottom->shiftRelativeTo = parties->name();
    const ReportFont small = tahoma(8, false);
    const ReportFont smallBold = tahoma(8, true);
    ReportElement* subjectBox =
        region(b, QStringLiteral("rgTargy"), 0, headerBottom->top + 3, w, lineHeight(smallBold), block);
    subjectBox->shiftRelativeTo = headerBottom->name();
    ReportElement* subjectCaption = label(b, QStringLiteral("lblTargy"), m_t.subject, 2, 0,
                                          TextWidth(m_t.subject, smallBold) + 1, smallBold, subjectBox);
    // The caption's width is measured from its text, so the subject begins right behind it in any
    // language.
    const double subjectLeft = subjectCaption->right() + 2;
    data(b, QStringLiteral("DBTargy"), QStringLiteral("targymegnev"), subjectLeft, 0, w - 2 - subjectLeft,
         small, subjectBox, true);

    // The three detail rows.
    QList<Pair> row1{{QStringLiteral("Projekt"), QStringLiteral("projektmegnev"), m_t.project, m_all},
                     {QStringLiteral("Csoport"), QStringLiteral("tipusmegnev"), m_t.group, m_all},
                     {QStringLiteral("Irany"), QStringLiteral("iranymegnev"), m_t.direction},
                     {QStringLiteral("Kozeg"), QStringLiteral("kozegmegnev"), m_t.medium},
                     {QStringLiteral("Statusz"), QStringLiteral("statuszmegnev"), m_t.status},
                     {QStringLiteral("Kezdo"), QStringLiteral("kezdoidopont"), m_t.from},
                     {QStringLiteral("Zaro"), QStringLiteral("zaroidopont"), m_t.to}};
    // The placement code further down takes the product as element 0 and the remark as element 1,
    // so this order has to stay.
    QList<Pair> row2{{QStringLiteral("Termek"), QStringLiteral("arumegnev"), m_t.product},
                     {QStringLiteral("Megjegyzes"), QStringLiteral("megjegyzes"), m_t.remark, m_all}};
    QList<Pair> row3{
        {QStringLiteral("Eredmeny"), QStringLiteral("eredmenymegnev"), m_t.result},
        {QStringLiteral("Bizonylat"), QStringLiteral("bizmegnev"), m_t.document, m_all},
        {QStringLiteral("Bizonylatszam"), QStringLiteral("bizonylatszam"), m_t.documentNumber, m_all},
        {QStringLiteral("Idopont"), QStringLiteral("idopont"), m_t.operationTime},
        {QStringLiteral("Rogzito"), QStringLiteral("rogzito"), m_t.recorder}};
    // The value widths over all rows, then each caption and its value the wider of the two.
    const int count = m_rows.recordCount();
    // Has to finish before the rows are made, since the elements are created with these widths.
    for (QList<Pair>* row : {&row1, &row2, &row3})
        for (Pair& p : *row) {
            if (!p.shown) {
                p.width = kGap;
                continue;
            }
            double widest = 0;
            for (int i = 0; i < count; ++i) {
                const QVariant v = text(i, p.field);
                // Times are measured as formatted text, not in the variant's raw string form. Of
                // other values only the first line counts, and an empty value measures as an empty
                // string.
                const QString s = isTime(p.field) && v.toDateTime().isValid()
                                      ? v.toDateTime().toString(ShortDateTimePattern())
                                      : SplitLines(v.toString()).value(0);
                widest = std::max(widest, TextWidth(s, small));
            }
            // The 50 mm cap holds for the value but not for the caption. A widest value of 60
            // gives min(62, 50) = 50; a value of 10 under a caption of 14 gives max(12, 15) = 15.
            p.width = std::max(std::min(widest + kGap, kMaxValueWidth), TextWidth(p.caption, smallBold) + 1);
        }
    // Creates the row's region and its elements, all at 0, 0; real positions come afterwards from
    // flow, or from the separate block for the second row. The region follows the one passed as
    // `after`.
    const auto makeRow = [&](const QString& name, QList<Pair>& pairs, ReportElement* after, double top) {
        ReportElement* anchor = region(b, QStringLiteral("rg") + name, 0, top, w, 4.5, block);
        anchor->shiftRelativeTo = after->name();
        for (Pair& p : pairs) {
            p.captionItem =
                label(b, QStringLiteral("lbl") + p.name, p.caption, 0, 0, p.width, smallBold, anchor);
            p.captionItem->visible = p.shown;
            p.valueItem =
                data(b, QStringLiteral("DB") + p.name, p.field, 0, 0, p.width, small, anchor,
                     p.field == QLatin1String("arumegnev") || p.field == QLatin1String("megjegyzes"));
            p.valueItem->visible = p.shown;
        }
        // Left out for an event none of whose shown values has a value.
        QStringList fields;
        // Only shown fields are collected, so a value in a hidden column cannot keep an otherwise
        // blank row on the page.
        for (const Pair& p : pairs)
            if (p.shown)
                fields << p.field;
        // The field list is captured by value because the pair lists are locals of build() and no
        // longer exist at print time.
        anchor->onPrint = [this, rp, fields](ReportElement& e) {
            const int row = rp->recordNumber();
            bool any = false;
            for (const QString& f : fields)
                if (const Field* field = m_rows.findField(f); field && row >= 0) {
                    const QVariant v = m_rows.valueAt(row, *field);
                    any = any || (!v.isNull() && !v.toString().trimmed().isEmpty());
                }
            // Assigned for every event, true as well as false, so a row hidden for one event comes
            // back for the next.
            e.visible = any;
        };
        return anchor;
    };
    // Two-row rule: the captions flow left to right; the first that passes the width starts a second
    // line at the left, and the values stand under their captions.
    const auto flow = [&](ReportElement* anchor, QList<Pair>& pairs) {
        double sum = 0;
        for (const Pair& p : pairs)
            if (p.shown)
                sum += p.width + kGap;
        // Uses the same sum as the running total below, so the taller row is chosen exactly when a
        // pair passes the width.
        const bool twoLines = sum > w;
        anchor->height = twoLines ? 9 : 4.5;
        // With two lines, both caption lines come first and both value lines after them. At 8 pt
        // the captions stand at 0.5 and about 4.67, their values at 10.5 and about 14.67.
        const double valueOffset = twoLines ? 10 : 5;
        double running = 0;
        bool second = false;
        double secondLeft = kGap;
        for (Pair& p : pairs) {
            if (!p.shown)
                continue;
            running += p.width + kGap;
            // Once set, this stays set, so the pairs after the break all go to the second line.
            // With w = 190 and four pairs of 50, running reaches 52, 104, 156 and 208: three
            // captions start at 2, 54 and 106, and the fourth opens the second line at 2.
            if (!second && running > w)
                second = true;
            double l = 0;
            double t = 0;
            if (!second) {
                l = running - p.width;
                t = 0.5;
            } else {
                l = secondLeft;
                secondLeft += p.width + kGap;
                t = 1 + p.captionItem->height;
            }
            p.captionItem->setBounds(l, t, p.width, p.captionItem->height);
            p.valueItem->setBounds(l, t + valueOffset, p.width, p.valueItem->height);
        }
    };
    ReportElement* r1 = makeRow(QStringLiteral("Row1"), row1, subjectBox, subjectBox->top + 5);
    // Placed inside the row's region, which the handler hides when the row has no values.
    rule(b, QStringLiteral("lnRow1"), 0.5, 0, w - 0.5, r1);
    flow(r1, row1);
    // Made only after flow has set the height of the first row, because r1->bottom() depends on
    // it; the third row relies on the second's height in the same way.
    ReportElement* r2 = makeRow(QStringLiteral("Row2"), row2, r1, r1->bottom() + 1);
    {
        Pair& product = row2[0];
        Pair& remark = row2[1];
        // With w = 190 the limit is about 126.7. Since values are capped at 50 mm, the remark
        // drops to a line of its own only if the printable width is under 75 mm or the product
        // caption is very long.
        const bool oneLine = product.width <= w / 1.5;
        r2->height = oneLine ? 4.5 : 9;
        const double valueOffset = oneLine ? 5 : 10;
        product.captionItem->setBounds(1, 0.5, product.width, product.captionItem->height);
        if (oneLine)
            remark.captionItem->setBounds(product.captionItem->right() + kGap, 0.5, remark.width,
                                          remark.captionItem->height);
        else
            remark.captionItem->setBounds(1, 1 + remark.captionItem->height, remark.width,
                                          remark.captionItem->height);
        product.valueItem->setBounds(1, product.captionItem->top + valueOffset, product.width,
                                     product.valueItem->height);
        // The remark's value ignores its measured width and runs from its caption to the right
        // edge, which leaves the wrapping text as much room as possible.
        const double remarkLeft = remark.captionItem->left;
        remark.valueItem->setBounds(remarkLeft, remark.captionItem->top + valueOffset, w - remarkLeft,
                                    remark.valueItem->height);
    }
    ReportElement* r3 = makeRow(QStringLiteral("Row3"), row3, r2, r2->bottom() + 1);
    flow(r3, row3);
    // The space between two events.
    ReportElement* spacer = AddBandElement(r, b, ReportElementKind::Shape, QStringLiteral("shSpacer"), block);
    spacer->setBounds(0, r3->bottom() + 1, w, 6.879);
    spacer->noPen = true;
    // Follows the last row, so the distance to the next event holds however far the rows above
    // have grown.
    spacer->shiftRelativeTo = r3->name();

    ReportBand* footer = r.footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("FooterBand"), &r);
    footer->height = 8;
    ReportElement* page = AddBandElement(r, footer, ReportElementKind::Variable, QStringLiteral("varOldal"));
    page->variable = ReportVariable::PageNumber;
    page->setBounds(w - 5 - 25, 1, 25, 4.5);
    page->align = ReportAlign::Right;
    page->font.family = QStringLiteral("Arial");
    page->font.pointSize = 10;
    const QString word = m_t.pageWord;
    // Replaces the variable's plain number with the number, a full stop and the page word, so page
    // 3 starts with "3. ". The word is captured by value.
    page->onGetText = [rp, word](ReportElement&, QString& t) {
        t = QString::number(rp->pageNumber()) + QStringLiteral(". ") + word;
    };
}

} // namespace cv
