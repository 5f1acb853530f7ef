// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquiryEntrySheet.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/TextLines.h"
#include "crm/CrmMessages.h"
#include "crm/contracts/CrmPrintTemplateStore.h"
#include "platform/DbConnection.h"
#include "printing/PrintTemplateTexts.h"
#include "printing/report/ReportBuilders.h"
#include "printing/report/ReportPipeline.h"

#include <QSqlQuery>

#include <algorithm>

namespace cv {

namespace {

// A NULL time arrives as an invalid QDateTime and prints as an empty string.
QString sheetTime(const QDateTime& t) {
    return t.isValid() ? t.toString(ShortDateTimePattern()) : QString();
}

// Keeps NULL apart from 0: number() would turn both into 0, while here an unset column is bound as
// NULL and matches no row in the joins.
QVariant orNull(const InquiryData& d, const char* column) {
    const QVariant v = d.row.value(QLatin1String(column));
    return v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toInt());
}

} // namespace

// The thirteen bound values become the one-row table m, so an unsaved inquiry can be joined like a
// stored one; their order must match the CASTs. The address is the one picked by cimkod, and found
// tells a missing address row from one with empty columns, so the customer's main address is used
// only when there is no such row. A subject from the code table wins over the typed one. The upper
// and lower texts come only through a template of type F, in that template's language.
InquiryEntrySheet ReadInquiryEntrySheet(DbConnection& company, const InquiryData& d) {
    // One statement over the inquiry's values as they stand (saved or not): every code table joined
    // outer, so a code that is gone prints an empty name.
    QSqlQuery q = company.exec(
        QStringLiteral(
            "SELECT u.nev, CASE WHEN c.found THEN concat_ws(' ', c.irszam, c.varos, c.utca) "
            "ELSE concat_ws(' ', u.irszam, u.varos, u.utca) END, k.nev, ui.nev, p.megnevezes, t.megnevezes, "
            "i.megnevezes, kz.megnevezes, s.megnevezes, coalesce(tr.megnevezes, m.targy), a.megnevezes, "
            "b.felso, b.also FROM (SELECT CAST(? AS integer) AS ugyfelkod, CAST(? AS integer) AS cimkod, "
            "CAST(? AS integer) AS kapcstarto, CAST(? AS integer) AS ugyintezo, CAST(? AS integer) AS "
            "projekt, "
            "CAST(? AS integer) AS tipus, CAST(? AS integer) AS irany, CAST(? AS integer) AS kozeg, "
            "CAST(? AS integer) AS statusz, CAST(? AS integer) AS targykod, CAST(? AS text) AS targy, "
            "CAST(? AS integer) AS arukod, CAST(? AS integer) AS sablonkod) m "
            "LEFT JOIN ugyfel1 u ON u.kod = m.ugyfelkod "
            "LEFT JOIN LATERAL (SELECT TRUE AS found, irszam, varos, utca FROM ugyfel3 WHERE kod = "
            "m.ugyfelkod "
            "AND sorszam = m.cimkod ORDER BY sorszam LIMIT 1) c ON TRUE "
            "LEFT JOIN crm_ugyfel_struktura k ON k.kod = m.kapcstarto "
            "LEFT JOIN crm_ugyintezo ui ON ui.kod = m.ugyintezo "
            "LEFT JOIN crm_projekt p ON p.kod = m.projekt "
            "LEFT JOIN crm_megkeresestipus t ON t.kod = m.tipus "
            "LEFT JOIN crm_irany i ON i.kod = m.irany "
            "LEFT JOIN crm_kozeg kz ON kz.kod = m.kozeg "
            "LEFT JOIN crm_statusz s ON s.kod = m.statusz "
            "LEFT JOIN crm_megkereses_targy tr ON tr.kod = m.targykod "
            "LEFT JOIN aru3 a ON a.kod = m.arukod "
            "LEFT JOIN nyomtatasisablonok n ON n.sorszam = m.sablonkod AND trim(n.tipus) = 'F' "
            "LEFT JOIN crm_megkeresesalap b ON b.kod = n.alapszovegkod AND b.nyelvkod = n.nyelvkod"),
        {orNull(d, "ugyfelkod"), orNull(d, "cimkod"), orNull(d, "kapcstarto"), orNull(d, "ugyintezo"),
         orNull(d, "projekt"), orNull(d, "tipus"), orNull(d, "irany"), orNull(d, "kozeg"),
         orNull(d, "statusz"), orNull(d, "targykod"), d.text(QStringLiteral("targy")), orNull(d, "arukod"),
         orNull(d, "sablonkod")});
    // The fields up to the template code come from the working record itself, so they are filled
    // even when the statement gives no row; the names and texts then stay empty.
    InquiryEntrySheet s;
    s.kod = d.code();
    s.start = d.time(QStringLiteral("kezdoidopont"));
    s.end = d.time(QStringLiteral("zaroidopont"));
    s.recorder = d.text(QStringLiteral("rogzito"));
    s.remark = d.text(QStringLiteral("megjegyzes"));
    s.templateCode = d.number(QStringLiteral("sablonkod"));
    if (q.next()) {
        // The positions follow the SELECT list, where the address CASE is one column. A column
        // added in the middle shifts every index after it.
        s.customerName = q.value(0).toString();
        s.customerAddress = q.value(1).toString();
        s.contact = q.value(2).toString();
        s.clerk = q.value(3).toString();
        s.project = q.value(4).toString();
        s.group = q.value(5).toString();
        s.direction = q.value(6).toString();
        s.medium = q.value(7).toString();
        s.status = q.value(8).toString();
        s.subject = q.value(9).toString();
        s.product = q.value(10).toString();
        s.upperText = q.value(11).toString();
        s.lowerText = q.value(12).toString();
    }
    return s;
}

InquirySheetLabels ReadInquirySheetCaptions(DbConnection& company, int templateCode) {
    InquirySheetLabels c;
    // The place of a caption in this list is its identity: the builder asks for 0 as the title, 1
    // as the serial number, 12 as the subject and so on. Reordering the default text would put
    // captions beside the wrong values.
    c.captions = InquirySheetCaptions().split(QLatin1Char('|'));
    c.shown = QList<bool>(c.captions.size(), true);
    // Without a template, or when it can't be loaded, the default captions are returned, all
    // shown.
    if (templateCode == 0)
        return c;
    const std::optional<CrmTemplateKind> kind = CrmPrintTemplateStore::Kind(0);
    const std::optional<CrmTemplateValues> t = CrmPrintTemplateStore(company).Load(*kind, templateCode);
    if (!t)
        return c;
    // Font and rules are taken before the length check, so a template whose captions are rejected
    // still sets the look.
    ApplyTemplateLook(*t, c.fontName, c.fontSize, c.rules);
    // A list of another length than the defaults gives way to them, all shown; a blank caption hides.
    if (t->headerCaptions.size() == c.captions.size()) {
        c.captions = t->headerCaptions;
        // The flags are indexed together with the captions, so they need one entry for each
        // caption. The loop below only switches flags off; a caption hidden by its flag stays
        // hidden even when it has text.
        c.shown = t->headerFlags;
        for (int i = 0; i < c.captions.size(); ++i)
            if (c.captions.at(i).trimmed().isEmpty())
                c.shown[i] = false;
    }
    return c;
}

namespace {

// Keeps references to its three inputs and gives its report away at the end of build, so one
// builder serves one build call and must not outlive the inputs.
class SheetBuilder {
public:
    SheetBuilder(const InquiryEntrySheet& s, const InquirySheetLabels& c, const TNyomtatoSema& scheme)
        : s(s)
        , c(c)
        , scheme(scheme) {}

    std::unique_ptr<Report> build(const QString& title);

private:
    ReportElement* add(ReportBand* band, ReportElementKind kind, const QString& name,
                       ReportElement* region = nullptr) {
        return AddBandElement(*r, band, kind, name, region);
    }
    ReportElement* text(ReportBand* b, const QString& name, const QString& value, double l, double t,
                        double w, double size, bool bold, ReportElement* region = nullptr,
                        bool wrap = false) {
        ReportElement* e = add(b, wrap ? ReportElementKind::Memo : ReportElementKind::Label, name, region);
        // A point is 0.3528 mm, and the factor 1.3 leaves room around the letters: 9 pt gives
        // about 4.1 mm, 20 pt about 9.2 mm.
        e->setBounds(l, t, w, size * 0.3528 * 1.3);
        // A wrapped text is a memo that may grow beyond this one-line height, so elements below it
        // need shiftRelativeTo. A label keeps its height.
        if (wrap) {
            e->setLines(SplitLines(value));
            e->wordWrap = true;
            e->stretch = true;
        } else {
            e->setCaption(value);
        }
        e->font.pointSize = size;
        e->font.bold = bold;
        return e;
    }
    // Caption text and visibility both come from the same index. Index 1, the serial number's
    // caption, is the only one not bold. With templateFont false the template's font gives way to
    // 8 pt Tahoma.
    ReportElement* caption(ReportBand* b, const QString& name, int index, double l, double t, double w,
                           ReportElement* region = nullptr, bool templateFont = true) {
        ReportElement* e =
            text(b, name, c.text(index), l, t, w, templateFont ? c.fontSize : 8, index != 1, region);
        e->font.family = templateFont ? c.fontName : QStringLiteral("Tahoma");
        e->visible = c.on(index);
        return e;
    }
    ReportElement* line(ReportBand* b, const QString& name, double l, double t, double w,
                        ReportElement* region = nullptr) {
        ReportElement* e = add(b, ReportElementKind::Line, name, region);
        e->setBounds(l, t, w, 0);
        return e;
    }

    const InquiryEntrySheet& s;
    const InquirySheetLabels& c;
    const TNyomtatoSema& scheme;
    std::unique_ptr<Report> r;
    // Plain pointer to the report for the page number callback: r is empty after build has moved
    // it out, but the report object itself stays at the same address.
    Report* rp = nullptr;
};

std::unique_ptr<Report> SheetBuilder::build(const QString& title) {
    r = std::make_unique<Report>(QStringLiteral("repEntrySheet"));
    rp = r.get();
    r->documentName = title;
    r->pageWidth = 210;
    r->pageHeight = 297;
    r->marginLeft = scheme.BalMargo;
    r->marginTop = scheme.FelsoMargo;
    r->marginRight = scheme.JobbMargo;
    r->marginBottom = scheme.AlsoMargo;
    const double w = r->printableWidth();
    // Half the width, where the centre rule stands and the right column begins. With a printable
    // width of 190 mm, h is 95 and each column region is 92 mm wide.
    const double h = w / 2;
    // The pipeline of the one record lives as long as the report.
    auto* one = new FunctionPipeline;
    // One record makes the detail band print once. The values are set as texts on the elements
    // while building, so read has nothing to deliver and returns an invalid QVariant.
    one->count = [] { return 1; };
    one->read = [](int, const QString&) { return QVariant(); };
    // destroyed is emitted from the QObject destructor, after the report's own destructor has run,
    // so the pipeline is still there while the report is being torn down.
    QObject::connect(r.get(), &QObject::destroyed, [one] { delete one; });
    r->setPipeline(QStringLiteral("plSheet"), one);
    r->pipelineName = QStringLiteral("plSheet");

    ReportBand* header = r->headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("HeaderBand"), r.get());
    header->height = 12;
    line(header, QStringLiteral("lnTitleTop"), 0, 0, w);
    ReportElement* titleLabel = text(header, QStringLiteral("lblTitle"), c.text(0), 0, 1, w - 60, 20, true);
    titleLabel->font.family = c.fontName;
    titleLabel->visible = c.on(0);
    // An inquiry not stored yet has code 0. The number and its caption are then hidden instead of
    // printing 0 as a serial number.
    const bool saved = s.kod != 0;
    ReportElement* serial =
        text(header, QStringLiteral("DBKod"), QString::number(s.kod), w - 30, 3.5, 25, c.fontSize, true);
    serial->align = ReportAlign::Right;
    serial->visible = saved && c.on(1);
    ReportElement* serialCaption = caption(header, QStringLiteral("lblSorszam"), 1, w - 80, 3.5, 45);
    serialCaption->align = ReportAlign::Right;
    // Overrides the visibility that caption() set from the label flag alone, so that caption and
    // number appear or vanish together.
    serialCaption->visible = saved && c.on(1);

    ReportBand* b = r->detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("DetailBand"), r.get());
    b->autoHeight = true;
    line(b, QStringLiteral("lnBlockTop"), 0, 0, w)->visible = c.rules;
    // The region encloses both columns and starts 1 mm high, relying on stretch to grow around
    // them. What follows is tied to the region and not to a column, so it clears whichever column
    // is taller.
    ReportElement* block = add(b, ReportElementKind::Region, QStringLiteral("rgParties"), nullptr);
    block->setBounds(0, 0.5, w, 1);
    block->stretch = true;
    // Stacks caption and value pairs and returns the designed bottom of the column. Each caption
    // is tied to the value before it and each value to its own caption, so a long name or address
    // that wraps pushes down the rest of its own column only.
    const auto column = [&](const char* name, double left,
                            const QList<std::tuple<int, QString, bool>>& rows) {
        ReportElement* region = add(b, ReportElementKind::Region, QLatin1String(name), block);
        region->setBounds(left, 0, h - 3, 1);
        region->stretch = true;
        double top = 1;
        ReportElement* previous = nullptr;
        for (const auto& [index, value, large] : rows) {
            ReportElement* cap = caption(b, QStringLiteral("lbl%1").arg(index), index, 0, top, h - 5, region);
            if (previous)
                cap->shiftRelativeTo = previous->name();
            ReportElement* v = text(b, QStringLiteral("DB%1").arg(index), value, 0, top + 5.5, h - 5,
                                    large ? 15 : 9, large, region, true);
            v->font.italic = large;
            v->font.family = QStringLiteral("Tahoma");
            v->shiftRelativeTo = cap->name();
            v->visible = c.on(index);
            previous = v;
            // 5.5 mm for the caption, 7 or 4.5 for the value and 3 as a gap: a large row takes
            // 15.5 mm, a small one 13.
            top += 5.5 + (large ? 7 : 4.5) + 3;
        }
        return top;
    };
    const double leftHeight = column("rgLeft", 2, {{2, s.clerk, true}, {3, s.recorder, false}});
    // The left column ends at 1 + 15.5 + 13 = 29.5 and the right, with one more small row, at
    // 42.5, so the centre rule below becomes 43.5 mm long.
    const double rightHeight = column(
        "rgRight", 2 + h, {{4, s.customerName, true}, {5, s.customerAddress, false}, {6, s.contact, false}});
    ReportElement* centre = add(b, ReportElementKind::Line, QStringLiteral("lnCentre"), nullptr);
    centre->vertical = true;
    // From the top rule down to the bottom rule, as high as the taller column is designed.
    centre->setBounds(h, 0, 0, std::max(leftHeight, rightHeight) + 1);
    centre->visible = c.rules;
    // Designed from the region's 1 mm height, so at first it lies inside the columns' space; the
    // tie to the region moves it below them when the region has grown.
    ReportElement* bottom = line(b, QStringLiteral("lnBlockBottom"), 0, block->bottom() + 4, w);
    bottom->shiftRelativeTo = block->name();
    bottom->visible = c.rules;
    ReportElement* subjectCaption =
        text(b, QStringLiteral("lblTargy"), c.text(12), 2, block->bottom() + 6, 25, 8, true);
    // Caption and subject are both tied to the region, which keeps them on one line. The subject
    // starts at 29 mm, just right of the caption's box, which ends at 27.
    subjectCaption->shiftRelativeTo = block->name();
    ReportElement* subject = text(b, QStringLiteral("DBTargy"), s.subject, 29, block->bottom() + 6, w - 34, 9,
                                  false, nullptr, true);
    subject->shiftRelativeTo = block->name();
    auto* upper = add(b, ReportElementKind::RichText, QStringLiteral("rtFelso"), nullptr);
    // Designed with no height and left to stretch, so an inquiry without a template text reserves
    // no space for one beyond the gaps.
    upper->setBounds(1, subject->bottom() + 2, w - 1, 0);
    upper->stretch = true;
    upper->setCaption(s.upperText);
    upper->shiftRelativeTo = subject->name();
    ReportElement* rule = line(b, QStringLiteral("lnDetail"), 0, upper->bottom() + 2, w);
    rule->shiftRelativeTo = upper->name();
    // The pairs of the detail area, four to a row.
    const QList<std::pair<int, QString>> pairs{
        {7, s.project},           {8, s.group},           {9, s.direction}, {10, s.medium}, {11, s.status},
        {14, sheetTime(s.start)}, {15, sheetTime(s.end)}, {13, s.product}};
    // With 190 mm to print on, a quarter is 47.5 mm, and the pairs start at 1, 48.5, 96 and 143.5
    // mm.
    const double pairWidth = w / 4;
    double rowTop = rule->top + 1.5;
    ReportElement* last = rule;
    for (int n = 0; n < pairs.size(); ++n) {
        const double left = 1 + (n % 4) * pairWidth;
        // The only row break: pairs 0 to 3 stand in the first row and 4 to 7 in the second, 10 mm
        // lower. A ninth pair would return to the first column without moving down, so a longer
        // list needs a break here too.
        if (n == 4)
            rowTop += 10;
        const auto& [index, value] = pairs.at(n);
        // The quarter columns use the fixed 8 pt Tahoma, whatever font the template sets.
        ReportElement* cap = caption(b, QStringLiteral("lbl%1").arg(index), index, left, rowTop,
                                     pairWidth - 2, nullptr, false);
        // Captions and values of both rows are tied to the upper text, so the grid moves down as
        // one block when that text grows.
        cap->shiftRelativeTo = upper->name();
        ReportElement* v = text(b, QStringLiteral("DB%1").arg(index), value, left, rowTop + 4, pairWidth - 2,
                                9, false, nullptr, true);
        v->shiftRelativeTo = upper->name();
        v->visible = c.on(index);
        // After the loop this is the value of the last pair in the list, the product. The remark
        // is placed under it and tied to it, so reordering the pairs changes what the remark
        // follows.
        last = v;
    }
    ReportElement* remark = text(b, QStringLiteral("DBMegjegyzes"), s.remark, 1, last->bottom() + 4, w - 2, 9,
                                 false, nullptr, true);
    remark->shiftRelativeTo = last->name();
    auto* lower = add(b, ReportElementKind::RichText, QStringLiteral("rtAlso"), nullptr);
    lower->setBounds(1, remark->bottom() + 3, w - 1, 0);
    lower->stretch = true;
    lower->setCaption(s.lowerText);
    lower->shiftRelativeTo = remark->name();
    // Only a starting height: autoHeight lets the band grow to what its elements need.
    b->height = 1;

    ReportBand* footer = r->footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("FooterBand"), r.get());
    footer->height = 8;
    text(footer, QStringLiteral("lblLablec"), Msg::MEGKERESES_LABLEC.text(), 0, 1, w - 30, 7, false);
    ReportElement* page = add(footer, ReportElementKind::Variable, QStringLiteral("varOldal"), nullptr);
    page->variable = ReportVariable::PageNumber;
    page->setBounds(w - 15, 1, 15, 4);
    page->font.family = QStringLiteral("Arial");
    page->font.pointSize = 10;
    // The word is read once here and copied into the callback, which is called later, after build
    // has returned.
    const QString word = Msg::rsOldal.text();
    Report* report = rp;
    // Puts the page number in front of the word, so page 3 prints "3. " followed by it. The
    // captured report owns this callback's element, so the pointer is valid whenever the callback
    // runs.
    page->onGetText = [report, word](ReportElement&, QString& t) {
        t = QString::number(report->pageNumber()) + QStringLiteral(". ") + word;
    };
    // r is a member, so it is not moved implicitly on return, and a unique_ptr can't be copied.
    return std::move(r);
}

} // namespace

// The builder is a temporary that lives to the end of the statement, within the lifetime of the
// arguments it refers to. The callbacks left in the report capture the report, the pipeline or a
// copied word, never the builder.
std::unique_ptr<Report> BuildInquiryEntrySheetReport(const InquiryEntrySheet& sheet,
                                                     const InquirySheetLabels& labels,
                                                     const TNyomtatoSema& scheme, const QString& title) {
    return SheetBuilder(sheet, labels, scheme).build(title);
}

} // namespace cv
