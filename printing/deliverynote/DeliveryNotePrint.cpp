// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/deliverynote/DeliveryNotePrint.h"

#include "common/Amounts.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "printing/RichTextHelpers.h"
#include "printing/report/ReportElement.h"
#include "printing/report/ReportTypes.h"

#include <QLocale>

namespace cv {

namespace {

// Lays out a delivery note as a report of four bands: page header, item detail, summary and page
// footer. The constructor runs the whole layout: build() formats the item rows and settles the
// columns first, because the header and detail bands both take their positions from them. Texts
// that depend on the page or the record are set by callbacks while the report is generated. These
// callbacks and the row pipeline point back into this object, so it has to stay alive as long as
// its report is in use.
constexpr double kRow = 4.2; // millimetres per item row of the small font

// The lines as rich text: the first `big` lines in large bold italic letters, the rest plain.
QString blockHtml(const QStringList& lines, int big, const QString& family) {
    QString html;
    for (int i = 0; i < lines.size(); ++i) {
        // With `big` at 2, the first two lines are emphasised and the rest plain; 0 leaves the
        // whole block plain.
        const QString style =
            i < big ? QStringLiteral("font-family:%1; font-size:16pt; font-weight:bold; font-style:italic")
                    : QStringLiteral("font-family:%1; font-size:12pt");
        // Both values go in with a single arg() call, so a "%1" or "%2" that happens to stand in a
        // line is printed as it is. Escaping keeps "<" and "&" in names from being read as markup.
        html += QStringLiteral("<p style=\"margin:0; %1\">%2</p>")
                    .arg(style.arg(family), lines[i].toHtmlEscaped());
    }
    return html;
}

} // namespace

// The order here is the order from left to right on the paper. The same list serves to add up the
// widths, to place the columns and to tell which ones move to the lower row of the two-row layout.
// The row number, product code, name and order columns are missing from it because they are placed
// one by one.
QStringList DeliveryNoteValueColumns() {
    return {QStringLiteral("vtsz"), QStringLiteral("gyariszam"), QStringLiteral("mennyiseg"),
            QStringLiteral("mee"),  QStringLiteral("egysegar"),  QStringLiteral("netto"),
            QStringLiteral("afa"),  QStringLiteral("afaertek"),  QStringLiteral("brutto")};
}

DeliveryNotePrint::DeliveryNotePrint(const DeliveryNoteDocument& note, DeliveryNotePrintContext context)
    : m_note(note)
    , m_c(std::move(context))
    , m_report(QStringLiteral("ppReport1")) {
    build();
}

// Without a translation function in the context the built-in Hungarian caption is used. The
// captions contain accented letters and are therefore read as UTF-8, the keys as Latin-1.
QString DeliveryNotePrint::t(const char* key, const char* hungarian) const {
    return m_c.text ? m_c.text(QString::fromLatin1(key), QString::fromUtf8(hungarian))
                    : QString::fromUtf8(hungarian);
}

QString DeliveryNotePrint::amount(int decimals, double value) const {
    return FormatAmount(decimals, value) + QLatin1Char(' ') + m_c.currency;
}

// An identifier such as "12/2024" becomes "12-2024", as a slash would be taken for a folder
// separator in a file name. The replacement works on a copy because replace() changes the string
// it is called on.
QString DeliveryNotePrint::pdfTitle() const {
    return (m_c.fileTitle.isEmpty() ? m_c.title : m_c.fileTitle) + QStringLiteral(" - ") +
           QString(m_note.header.identifier).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// An unknown key gives the first column instead of failing, so a mistyped key shows up as a wrong
// position. The columns must have been filled before the first call. The result is a reference
// into m_columns, which must not grow while one is held.
DeliveryNotePrint::Column& DeliveryNotePrint::col(const QString& key) {
    for (Column& c : m_columns)
        if (c.key == key)
            return c;
    return m_columns.first();
}

// Creates an element at the given place and enters it both in its band and in the report. The font
// comes from the settings, with Tahoma when none is set; callers change alignment, style or family
// on the returned element afterwards.
ReportElement* DeliveryNotePrint::add(ReportBand* band, ReportElementKind kind, const QString& name,
                                      double left, double top, double width, double height, double points,
                                      bool bold) {
    auto* e = new ReportElement(kind, name, band);
    e->band = band;
    e->setBounds(left, top, width, height);
    e->font.family = m_c.fontName.isEmpty() ? QStringLiteral("Tahoma") : m_c.fontName;
    e->font.pointSize = points;
    e->font.bold = bold;
    band->elements << e;
    m_report.registerElement(e);
    return e;
}

void DeliveryNotePrint::build() {
    Report& r = m_report;
    r.documentName = m_c.title;
    r.pageWidth = m_c.pageWidth;
    r.pageHeight = m_c.pageHeight;
    r.marginLeft = m_c.marginLeft;
    r.marginTop = m_c.marginTop;
    r.marginRight = m_c.marginRight;
    r.marginBottom = m_c.marginBottom;
    // The footer needs the total number of pages for its page number and its continuation text,
    // and that is known after a first pass over the report.
    r.passes = 2;
    const DeliveryNoteHeader& h = m_note.header;
    // Has to be settled before placeColumns(), which shows the order column and reserves its width
    // when at least one item was delivered for an order.
    for (const DeliveryNoteItem& it : m_note.items)
        if (it.orderItemId != 0)
            m_hasOrder = true;
    m_vatShown = h.withPrices && !h.withoutVat;
    placeColumns();

    // The texts of each item row.
    for (int i = 0; i < m_note.items.size(); ++i) {
        const DeliveryNoteItem& it = m_note.items[i];
        // Applied to the two unit prices and nothing else: with gross unit prices on, 1000 at 27%
        // VAT prints as 1270, while the net, VAT and gross values of the row stay as read.
        const double factor = m_c.grossUnitPrice ? 1 + it.vatRate / 100 : 1;
        // The keys are the column keys, which the detail fields use as their data field; a new
        // column needs an entry here under the same key. The "k_" keys hold the values after the
        // discount.
        QHash<QString, QString> row;
        row.insert(QStringLiteral("sor"), QString::number(i + 1) + QLatin1Char('.'));
        row.insert(QStringLiteral("kod"), it.productCode);
        row.insert(QStringLiteral("nev"), it.name);
        row.insert(QStringLiteral("vtsz"), it.vtsz);
        row.insert(QStringLiteral("gyariszam"), it.serial);
        row.insert(QStringLiteral("mennyiseg"), FormatAmount(h.quantityDecimals, it.quantity));
        row.insert(QStringLiteral("mee"), it.unit);
        row.insert(QStringLiteral("egysegar"), amount(h.unitPriceDecimals, it.unitPrice * factor));
        row.insert(QStringLiteral("netto"), amount(h.netDecimals, it.net));
        // A VAT code that has no letter in the context prints as an empty cell.
        row.insert(QStringLiteral("afa"), m_c.vatLetters.value(it.vatCode));
        row.insert(QStringLiteral("afaertek"), amount(h.vatDecimals, it.vat));
        row.insert(QStringLiteral("brutto"), amount(h.grossDecimals, it.gross));
        row.insert(QStringLiteral("k_egysegar"),
                   amount(h.unitPriceDecimals, it.discountedUnitPrice * factor));
        row.insert(QStringLiteral("k_netto"), amount(h.netDecimals, it.discountedNet));
        row.insert(QStringLiteral("k_afaertek"), amount(h.vatDecimals, it.discountedVat));
        row.insert(QStringLiteral("k_brutto"), amount(h.grossDecimals, it.discountedGross));
        row.insert(QStringLiteral("rendeles"), m_c.orderIdentifiers.value(it.orderItemId));
        // The sign is dropped because the wording carries it: -5 prints as a surcharge of 5
        // percent. A percentage of 0 also takes the surcharge wording, but the detail band hides
        // that line.
        const QString percent = FormatAmount(2, std::abs(it.discountPercent));
        row.insert(QStringLiteral("engedmeny"),
                   QString(it.discountPercent > 0 ? t("msgArengedmeny", "%s % árengedménnyel:")
                                                  : t("msgFelar", "%s % felárral:"))
                       .replace(QStringLiteral("%s"), percent));
        row.insert(QStringLiteral("megjegyzes"), it.remark.trimmed());
        m_rows << row;
    }
    m_items.count = [this] { return int(m_rows.size()); };
    // The detail fields get their texts through this function, by record number and data field. A
    // record outside the rows gives an empty value, and so does an unknown field.
    m_items.read = [this](int record, const QString& field) -> QVariant {
        if (record < 0 || record >= m_rows.size())
            return {};
        return m_rows[record].value(field);
    };
    r.pipelineName = QStringLiteral("PipeLineKonyv");
    r.setPipeline(r.pipelineName, &m_items);

    buildHeader();
    buildDetail();
    buildSummary();
    buildFooter();
}

// Works in two stages: first the shown columns and their widths, then their left edges. The name
// has no width of its own and takes what the others leave.
void DeliveryNotePrint::placeColumns() {
    const DeliveryNoteHeader& h = m_note.header;
    const bool prices = h.withPrices;
    const bool extended = m_c.extendedList && prices && !h.withoutVat;
    // A width from the settings takes precedence over the default given in the list below.
    auto width = [this](const char* key, double fallback) {
        return m_c.widths.value(QString::fromLatin1(key), fallback);
    };
    struct Spec {
        const char* key;
        QString caption;
        double width;
        bool shown;
        bool right;
        bool centred;
    };
    const QList<Spec> specs = {
        {"sor", t("FejlecSorszamLabel", "Sor."), width("sor", 6), m_c.rowNumbers, false, false},
        {"kod", t("FejlecKod", "Termékkód"), width("kod", 25), m_c.productCode, false, false},
        {"nev", t("FejlecMegnevezes", "Megnevezés"), 0, true, false, false},
        {"vtsz", m_c.vtszCaption, width("vtsz", 24), true, false, false},
        {"gyariszam", t("FejlecGyariszam", "Gyári szám"), width("gyariszam", 31), m_c.serials,
         !m_c.twoRowLayout, false},
        {"mennyiseg", t("FejlecMennyiseg", "Mennyiség"), width("mennyiseg", 17), true, true, false},
        {"mee", t("FejlecMee", "Mee."), width("mee", 9), true, false, true},
        {"egysegar", t("FejlecEgysegAr", "Egységár"), width("egysegar", 24), prices, true, false},
        {"netto", t("FejlecNetto", "Nettó"), width("netto", 24), prices, true, false},
        {"afa", t("FejlecAfa", "ÁFA%"), width("afa", 13), extended, false, true},
        {"afaertek", t("FejlecAfaertek", "ÁFA érték"), width("afaertek", 24), extended, true, false},
        {"brutto", t("FejlecBrutto", "Bruttó"), width("brutto", 24), extended, true, false},
        {"rendeles", t("FejlecOrderItemID", "Rendelés"), width("rendeles", 27), m_hasOrder, true, false},
    };
    for (const Spec& s : specs)
        m_columns << Column{QString::fromLatin1(s.key), s.caption, s.shown, 0, s.width, s.right, s.centred};
    // Hidden VAT columns give their room to the net and the quantity.
    if (!m_c.extendedList) {
        // The two VAT columns are hidden whenever the extended list is off. On a priced note with
        // the default widths the net then grows from 24 to 37 and the quantity from 17 to 41.
        if (!col(QStringLiteral("afa")).shown)
            col(QStringLiteral("netto")).width += col(QStringLiteral("afa")).width;
        if (!col(QStringLiteral("afaertek")).shown)
            col(QStringLiteral("mennyiseg")).width += col(QStringLiteral("afaertek")).width;
    }
    if (!prices && !col(QStringLiteral("afaertek")).shown)
        col(QStringLiteral("mennyiseg")).width += col(QStringLiteral("afaertek")).width;

    const double P = m_report.printableWidth();
    double C = 0;
    for (const QString& key : DeliveryNoteValueColumns())
        if (col(key).shown)
            C += col(key).width;
    Column& sor = col(QStringLiteral("sor"));
    Column& kod = col(QStringLiteral("kod"));
    Column& nev = col(QStringLiteral("nev"));
    Column& rendeles = col(QStringLiteral("rendeles"));
    // What is left of the printable width after the row number, the product code and the value
    // columns; the single-row layout divides it between the name and the order column.
    const double N = P - (sor.shown ? sor.width : 0) - (kod.shown ? kod.width : 0) - C;
    sor.left = 0;
    // Neighbouring columns are kept 1 mm apart: with a row number of 6 and a product code of 25,
    // the code starts at 7 and the name at 33. If both are hidden, the name starts at 1.
    kod.left = sor.shown ? sor.left + sor.width + 1 : 1;
    nev.left = kod.shown ? kod.left + kod.width + 1 : (sor.shown ? sor.left + sor.width + 1 : 1);
    rendeles.left = P - rendeles.width;
    double x = 0;
    if (m_c.twoRowLayout) {
        nev.width = P - nev.left - (rendeles.shown ? rendeles.width + 3 : 0);
        // On the lower row the values start under the name if they fit there, else they move left
        // until they end at the right edge. At a width of 190 and a name starting at 33, values of
        // 135 start at 33, values of 166 at 24.
        x = nev.left <= P - C ? nev.left : P - C;
    } else {
        // The 4 mm cover the two 1 mm gaps on the left and 2 mm kept free on the right. At a width
        // of 190, with 31 for number and code and 135 for the values, N is 24 and the name gets
        // 20, so the values run from 53 to 188. The name never falls below 10 mm.
        nev.width = std::max(10.0, N - 4 - (rendeles.shown ? rendeles.width : 0));
        x = nev.left + nev.width;
    }
    Column* last = nullptr;
    for (const QString& key : DeliveryNoteValueColumns()) {
        Column& c = col(key);
        if (!c.shown)
            continue;
        c.left = x;
        x += c.width;
        last = &c;
    }
    // The last value column is set against the right edge, or against the order column in the
    // single-row layout, 2 mm short of it. Without prices the unit is the last one, and it stays
    // next to its quantity.
    if (last && last->key != QLatin1String("mee")) {
        const double end = (rendeles.shown && !m_c.twoRowLayout ? rendeles.left : P) - 2;
        last->left = end - last->width;
    }
}

void DeliveryNotePrint::buildHeader() {
    Report& r = m_report;
    const DeliveryNoteHeader& h = m_note.header;
    const double P = r.printableWidth();
    auto* band = new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    band->autoHeight = true;
    r.headerBand = band;

    ReportElement* title =
        add(band, ReportElementKind::Label, QStringLiteral("ppLabel1"), 0, 0, P / 2, 9, 20, true);
    title->setCaption(m_c.title);
    ReportElement* number =
        add(band, ReportElementKind::Label, QStringLiteral("Sorszam"), P - 3 - 45, 5, 45, 5, 11, true);
    // Placed before its label, which is positioned from the left edge of this element.
    number->setCaption(h.identifier);
    number->align = ReportAlign::Right;
    ReportElement* numberLabel = add(band, ReportElementKind::Label, QStringLiteral("ppSorszamLabel"),
                                     number->left - 2 - 25, 5.6, 25, 4.5, 10);
    numberLabel->setCaption(t("ppSorszamLabel", "Azonosító:"));
    numberLabel->align = ReportAlign::Right;
    ReportElement* onward = add(band, ReportElementKind::Label, QStringLiteral("folytataslabel2"),
                                number->right() - 60, 0.5, 60, 4);
    onward->align = ReportAlign::Right;
    // The page number is known when the band is generated and not while it is laid out. Page 3
    // refers back to page 2; the first page gets an empty text, which also clears one left from an
    // earlier pass.
    band->beforeGenerate = [this, onward] {
        const int page = m_report.pageNumber();
        onward->setCaption(page <= 1
                               ? QString()
                               : MessageTextInColumn(Msg::rsFolytatasAzXOldalrol, m_c.language, {page - 1}));
    };
    ReportElement* line = add(band, ReportElementKind::Line, QStringLiteral("ppTitleLine1"), 0, 11, P, 0.5);
    (void)line;

    const double D = P / 2;
    ReportElement* sellerCaption =
        add(band, ReportElementKind::Label, QStringLiteral("ppLabel2"), 0, 12, 30, 4.5, 10, true);
    sellerCaption->setCaption(t("ppLabel2", "Szállító:"));
    ReportElement* buyerCaption =
        add(band, ReportElementKind::Label, QStringLiteral("ppLabel3"), D + 3, 12, 30, 4.5, 10, true);
    buyerCaption->setCaption(t("ppLabel3", "Vevő:"));

    // The seller block and the logo, by the placement setting.
    const QString family = m_c.fontName.isEmpty() ? QStringLiteral("Tahoma") : m_c.fontName;
    const QString sellerHtml = blockHtml(m_c.sellerLines, 1, family);
    const double blocksTop = 12 + 2 * 4.5;
    double sellerLeft = 0, sellerTop = blocksTop, sellerWidth = D - 5;
    double logoLeft = 0, logoTop = blocksTop, logoWidth = 0, logoHeight = 0;
    // The height check also guards the ratio below against a division by zero.
    const bool logo = !m_c.logo.isNull() && m_c.logo.height() > 0;
    const double ratio = logo ? double(m_c.logo.width()) / m_c.logo.height() : 1;
    // The natural width counts 96 pixels as 1200 report dots, so a logo of 192 pixels is 2400 dots
    // wide before the conversion to millimetres. The placements below may reduce this width but
    // don't enlarge it.
    const double naturalWidth = logo ? DotsToMm(m_c.logo.width() * 1200.0 / 96.0) : 0;
    const QString& placement = m_c.logoPlacement;
    if (logo && m_c.sellerShown && placement == QLatin1String("Bal oldalt")) {
        // The logo gets at most half of the seller's side. At a printable width of 190 that is 45
        // mm, and the seller text then starts at 47 and is 43 wide.
        logoWidth = std::min(naturalWidth, (D - logoLeft - 5) / 2);
        sellerLeft = logoWidth + 2;
        sellerWidth = D - 5 - sellerLeft;
    } else if (logo && m_c.sellerShown && placement == QLatin1String("Jobb oldalt")) {
        // Here the text has a fixed share and the logo takes the rest: at a width of 190 the text
        // is 47.5 wide and the logo starts at 49.5 with at most 40.5.
        sellerWidth = D / 2;
        logoLeft = sellerWidth + 2;
        logoWidth = std::min(naturalWidth, D - logoLeft - 5);
    } else if (logo && m_c.sellerShown && placement == QLatin1String("Fent")) {
        logoTop = 12 + 4.5 + 1;
        logoWidth = std::min(naturalWidth, D - 5);
        // The text moves down by the logo's height at its reduced width, plus 2 mm, so the two
        // can't overlap.
        sellerTop = logoTop + logoWidth / ratio + 2;
    } else if (logo) {
        // Reached when the seller text is hidden or the placement is none of the three above; the
        // logo then starts where the seller block would.
        logoWidth = std::min(naturalWidth, sellerWidth);
    }
    if (logo)
        logoHeight = logoWidth / ratio;
    double blockH = 0;
    if (m_c.sellerShown && !m_c.sellerLines.isEmpty())
        blockH = RichTextHeightMm(sellerHtml, sellerWidth);
    const QString buyerHtml = blockHtml(m_c.buyerLines, m_c.buyerEmphasised, family);
    // Both blocks get the height of the tallest content, at least 10 mm. Each text is measured at
    // the width it is printed in, so a change of an element's width has to be made in its
    // measurement too.
    blockH = std::max({blockH, RichTextHeightMm(buyerHtml, D - 5), logoHeight, 10.0});
    ReportElement* seller = add(band, ReportElementKind::RichText, QStringLiteral("ppRichSzallito"),
                                sellerLeft, sellerTop, sellerWidth, blockH);
    seller->setCaption(sellerHtml);
    // A hidden seller block is still created, but its text was not counted in the block height
    // above.
    seller->visible = m_c.sellerShown;
    if (logo) {
        ReportElement* picture = add(band, ReportElementKind::Image, QStringLiteral("Logo"), logoLeft,
                                     logoTop, logoWidth, logoHeight);
        picture->picture = m_c.logo;
        picture->keepAspect = true;
    }
    // A logo on top pushes down the seller text alone; the buyer keeps the normal height on the
    // other side.
    const double buyerTop = placement == QLatin1String("Fent") && logo ? blocksTop : sellerTop;
    ReportElement* buyer =
        add(band, ReportElementKind::RichText, QStringLiteral("ppRichVevo"), D + 3, buyerTop, D - 5, blockH);
    buyer->setCaption(buyerHtml);
    // Measured from the lower of the two tops, so the heading line clears a seller text that was
    // moved down by a logo.
    const double blocksBottom = std::max(sellerTop, buyerTop) + blockH;
    const double headingLine = blocksBottom + 3;
    ReportElement* divider = add(band, ReportElementKind::Line, QStringLiteral("ppSzallitoVsVevoLine1"), D,
                                 11, 0.5, headingLine - 11);
    divider->vertical = true;
    // Centred on the middle of the page, 80 mm to either side, and drawn over both blocks; it
    // shows on voided notes only.
    ReportElement* voided = add(band, ReportElementKind::Label, QStringLiteral("LabelRontott"), D - 80,
                                blocksTop, 160, 20, 50, false);
    voided->setCaption(t("LabelRontott", "R O N T O T T"));
    voided->align = ReportAlign::Center;
    voided->visible = h.voided;

    add(band, ReportElementKind::Line, QStringLiteral("ppColoumnHeaderTopLine"), 0, headingLine, P, 0.5);
    const double headingTop = headingLine + 1.2;
    const QStringList values = DeliveryNoteValueColumns();
    for (const Column& c : std::as_const(m_columns)) {
        if (!c.shown)
            continue;
        // In the two-row layout the headings of the value columns stand 4 mm lower, matching the
        // rows of the detail band.
        const bool lower = m_c.twoRowLayout && values.contains(c.key);
        ReportElement* e = add(band, ReportElementKind::Label, QStringLiteral("Fejlec_") + c.key, c.left,
                               headingTop + (lower ? 4 : 0), c.width, 3.6, 8, true);
        e->setCaption(c.caption);
        e->align = c.right ? ReportAlign::Right : c.centred ? ReportAlign::Center : ReportAlign::Left;
    }
    // Set before the closing line is added, because that line takes its position from the band
    // height.
    band->height = headingTop + (m_c.twoRowLayout ? 8 : 4) + 0.5;
    add(band, ReportElementKind::Line, QStringLiteral("ppColoumnHeaderBottomLine"), 0, band->height - 0.3, P,
        0.3);
}

void DeliveryNotePrint::buildDetail() {
    Report& r = m_report;
    const DeliveryNoteHeader& h = m_note.header;
    const double P = r.printableWidth();
    auto* band = new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    band->autoHeight = true;
    r.detailBand = band;
    const double fs = m_c.fontSize;
    const QStringList values = DeliveryNoteValueColumns();
    ReportElement* dots = add(band, ReportElementKind::Line, QStringLiteral("ppDotline"), 0, 0, P, 0.3);
    dots->lineStyle = ReportLineStyle::Dot;
    // Evaluated for the record being printed; record 0 gets no line, so the dots stand between
    // items and not above the first.
    dots->onPrint = [this](ReportElement& e) {
        e.visible = m_c.rowSeparatorLine && m_report.recordNumber() > 0;
    };
    // Makes a field one row high that takes its text from the item pipeline; `key` must be one of
    // the keys build() puts in the rows.
    auto field = [&](const QString& key, const QString& name, double left, double top, double width,
                     ReportAlign align) {
        ReportElement* e = add(band, ReportElementKind::DBText, name, left, top, width, kRow, fs);
        e->pipelineName = r.pipelineName;
        e->dataField = key;
        e->align = align;
        return e;
    };
    ReportElement* name = nullptr;
    for (const Column& c : std::as_const(m_columns)) {
        if (!c.shown)
            continue;
        const bool second = m_c.twoRowLayout && values.contains(c.key);
        ReportElement* e = field(c.key, QStringLiteral("Detail_") + c.key, c.left, 0.5, c.width,
                                 c.right     ? ReportAlign::Right
                                 : c.centred ? ReportAlign::Center
                                             : ReportAlign::Left);
        if (c.key == QLatin1String("nev")) {
            e->wordWrap = true;
            // A long name wraps and grows downwards. The fields below it are shifted relative to
            // it and so keep clear of its extra lines.
            e->stretch = true;
            name = e;
        }
        if (second) {
            e->top = 0.5 + kRow;
            e->shiftRelativeTo = QStringLiteral("Detail_nev");
        }
    }
    // Under the values: the discount with the discounted values, and the item's remark.
    const double under = 0.5 + kRow * (m_c.twoRowLayout ? 2 : 1);
    // The fields under the values follow the row directly above them. In the two-row layout that
    // is the quantity, which is shown on every note and itself follows the name, so a stretched
    // name moves the whole chain.
    const QString follow =
        m_c.twoRowLayout ? QStringLiteral("Detail_mennyiseg") : QStringLiteral("Detail_nev");
    const bool prices = h.withPrices;
    // Sets a discounted value exactly under its undiscounted column. The VAT and the gross also
    // depend on the VAT value column being shown. The callback keeps a reference to the column, so
    // m_columns has to stay unchanged once the bands are built.
    auto discounted = [&](const char* key, const char* valueKey, bool needsVatColumn) {
        const Column& c = col(QString::fromLatin1(valueKey));
        ReportElement* e =
            field(QString::fromLatin1(key), QStringLiteral("Detail_") + QString::fromLatin1(key), c.left,
                  under, c.width, ReportAlign::Right);
        e->shiftRelativeTo = follow;
        e->onPrint = [this, prices, needsVatColumn, &c](ReportElement& el) {
            const int i = m_report.recordNumber();
            const bool discount = i >= 0 && i < m_note.items.size() && m_note.items[i].discountPercent != 0;
            el.visible =
                discount && prices && c.shown && (!needsVatColumn || col(QStringLiteral("afaertek")).shown);
        };
        return e;
    };
    ReportElement* unit = discounted("k_egysegar", "egysegar", false);
    discounted("k_netto", "netto", false);
    discounted("k_afaertek", "afaertek", true);
    discounted("k_brutto", "brutto", true);
    // Ends where the unit price column begins, so the wording reads on into the discounted price.
    // With that column less than 50 mm from the left edge, the text starts at 0 instead.
    ReportElement* discountText = field(QStringLiteral("engedmeny"), QStringLiteral("DetailsorEngedmeny"),
                                        std::max(0.0, unit->left - 50), under, 50, ReportAlign::Right);
    discountText->shiftRelativeTo = follow;
    discountText->onPrint = [this, prices](ReportElement& el) {
        const int i = m_report.recordNumber();
        el.visible = prices && col(QStringLiteral("egysegar")).shown && i >= 0 && i < m_note.items.size() &&
                     m_note.items[i].discountPercent != 0;
    };
    const Column& nameColumn = col(QStringLiteral("nev"));
    // Runs from the start of the name column to the right edge, below the discount line.
    ReportElement* remark = add(band, ReportElementKind::DBMemo, QStringLiteral("DetailMegjegyzes"),
                                nameColumn.left, under + kRow + 0.3, P - nameColumn.left, kRow, fs);
    remark->pipelineName = r.pipelineName;
    remark->dataField = QStringLiteral("megjegyzes");
    remark->font.italic = true;
    remark->wordWrap = true;
    remark->stretch = true;
    remark->shiftRelativeTo = follow;
    remark->onPrint = [this](ReportElement& el) {
        const int i = m_report.recordNumber();
        el.visible = m_c.itemRemarks && i >= 0 && i < m_note.items.size() &&
                     !m_note.items[i].remark.trimmed().isEmpty();
        // Without a discount line the remark takes its row.
        const bool discount = i >= 0 && i < m_note.items.size() && m_note.items[i].discountPercent != 0;
        // With one row per item the remark stands at 9.2 under a discount line and at 4.7 without
        // one; in the two-row layout at 13.4 and 8.9. It is set for each record because items with
        // and without a discount can follow each other.
        el.top = discount ? 0.5 + kRow * (m_c.twoRowLayout ? 3 : 2) + 0.3
                          : 0.5 + kRow * (m_c.twoRowLayout ? 2 : 1);
    };
    (void)name;
    band->height = 0.5 + kRow * (m_c.twoRowLayout ? 2 : 1);
}

// Fills the band from top to bottom with `y` as the running position: totals, remark, then receipt
// notes and signatures. Each part moves `y` on by the room it takes, and a part that is left out
// takes none.
void DeliveryNotePrint::buildSummary() {
    Report& r = m_report;
    const DeliveryNoteHeader& h = m_note.header;
    const double P = r.printableWidth();
    auto* band = new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    band->autoHeight = true;
    r.summaryBand = band;
    add(band, ReportElementKind::Line, QStringLiteral("ppSumLine1"), 0, 1, P, 0.5);
    double y = 3;
    // The breakdown in the order the codes first occur, and the totals.
    double totalNet = 0, totalVat = 0, totalGross = 0;
    // The totals are added up from the breakdown and not from the items, so the context has to
    // supply it for a note that prints its gross total without the VAT table as well.
    for (const DeliveryNoteVatLine& v : m_c.vatBreakdown) {
        totalNet += v.net;
        totalVat += v.vat;
        totalGross += v.gross;
    }
    const double w = 35;
    // Four columns of 35 mm that end 2 mm before the right edge; at a printable width of 190 they
    // start at 48.
    const double left = P - 2 - 4 * w;
    auto cell = [&](const QString& name, const QString& text, double x, double top, double points, bool bold,
                    ReportAlign align) {
        ReportElement* e = add(band, ReportElementKind::Label, name, x, top, w, 5, points, bold);
        e->setCaption(text);
        e->align = align;
        return e;
    };
    // A priced note with VAT gets the table by rate and its totals, a priced note without VAT a
    // single total, and a note without prices neither.
    if (m_vatShown) {
        const QStringList headings = {t("ppLabel9", "Áfa kulcs"), t("ppLabel12", "Nettó"),
                                      t("ppLabel13", "Áfa"), t("ppLabel14", "Bruttó")};
        for (int i = 0; i < 4; ++i)
            cell(QStringLiteral("ppAfaFejlec%1").arg(i), headings[i], left + i * w, y, 8, true,
                 i == 0 ? ReportAlign::Left : ReportAlign::Right);
        y += 4.5;
        int n = 0;
        for (const DeliveryNoteVatLine& v : m_c.vatBreakdown) {
            const QStringList texts = {v.label, amount(h.netDecimals, v.net), amount(h.vatDecimals, v.vat),
                                       amount(h.grossDecimals, v.gross)};
            for (int i = 0; i < 4; ++i)
                cell(QStringLiteral("ppAfa%1_%2").arg(n).arg(i), texts[i], left + i * w, y, 10, false,
                     i == 0 ? ReportAlign::Left : ReportAlign::Right);
            y += 5.1595;
            ++n;
        }
        add(band, ReportElementKind::Line, QStringLiteral("ppLine2"), left, y + 1, 4 * w, 0.3);
        y += 2;
        cell(QStringLiteral("Osszesen2"), t("Osszesen", "Összesen:"), left, y, 10, true, ReportAlign::Left);
        cell(QStringLiteral("OsszNetto"), amount(h.netDecimals, totalNet), left + w, y, 10, false,
             ReportAlign::Right);
        cell(QStringLiteral("OsszAfa"), amount(h.vatDecimals, totalVat), left + 2 * w, y, 10, false,
             ReportAlign::Right);
        cell(QStringLiteral("OsszBrutto"), amount(h.grossDecimals, totalGross), left + 3 * w, y, 10, true,
             ReportAlign::Right);
        y += 6;
    } else if (h.withPrices) {
        // The single total uses the last two of the four columns, so its amount stands where the
        // table would have its gross total.
        cell(QStringLiteral("Osszesen1"), t("Osszesen", "Összesen:"), left + 2 * w, y, 10, true,
             ReportAlign::Left);
        cell(QStringLiteral("OsszBrutto"), amount(h.grossDecimals, totalGross), left + 3 * w, y, 10, true,
             ReportAlign::Right);
        y += 6;
    }
    y += 2;
    // A remark of nothing but blanks counts as none, and the signatures move up; one that is
    // printed keeps its blanks.
    if (!h.remark.trimmed().isEmpty()) {
        ReportElement* remark =
            add(band, ReportElementKind::Memo, QStringLiteral("Megjegyzes"), 0, y, P, 4.533, 11);
        remark->font.family = QStringLiteral("Times New Roman");
        remark->setLines(SplitLines(h.remark));
        remark->wordWrap = true;
        remark->stretch = true;
        // Counts the lines of the remark as entered: three lines take 13.599 mm, and 4 mm more
        // separate them from the signatures.
        y += 4.533 * remark->lines().size() + 4;
    }
    // The receipt notes and the signatures, side by side.
    ReportElement* notes =
        add(band, ReportElementKind::Label, QStringLiteral("AtveteliMegjegyzesMemo"), 0, y, P / 2 - 5, 5, 10);
    notes->setCaption(t("AtveteliMegjegyzesMemo", " Átvételi feljegyzések:"));
    notes->font.underline = true;
    const QLocale locale;
    const double s = P / 2;
    // Draws one signature block: the caption with its date, a line to sign on and the word under
    // it. The names of the line and the word are derived from `name`, so each block needs a name
    // of its own.
    auto signature = [&](const QString& name, const QString& caption, const QDate& date, double top) {
        ReportElement* e = add(band, ReportElementKind::Label, name, s, top, 60, 5, 10);
        e->setCaption(caption + QLatin1Char(' ') + DateText(date, m_c.language));
        add(band, ReportElementKind::Line, name + QStringLiteral("Vonal"), s + 20, top + 12, P - s - 22, 0.3);
        ReportElement* sign = add(band, ReportElementKind::Label, name + QStringLiteral("Alairas"), s + 20,
                                  top + 12.5, P - s - 22, 4, 8);
        sign->setCaption(t("ppAlairas", "aláírás"));
        sign->align = ReportAlign::Center;
    };
    signature(QStringLiteral("ppKiallitva"), t("ppKiallitva", "Kiállítva:"), h.date, y);
    signature(QStringLiteral("ppAtvetel"), t("ppAtvetel", "Átvétel:"), h.receipt, y + 18);
    // Two blocks of 18 mm each, the distance between the tops of the signatures above.
    band->height = y + 36;
}

void DeliveryNotePrint::buildFooter() {
    Report& r = m_report;
    const double P = r.printableWidth();
    auto* band = new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    band->height = 14;
    r.footerBand = band;
    ReportElement* page =
        add(band, ReportElementKind::Variable, QStringLiteral("Oldalszam"), P - 30, 1, 30, 4);
    page->variable = ReportVariable::PageNumber;
    // The wording comes in the document's language and serves as the format for the number the
    // report fills in.
    page->displayFormat = MessageTextInColumn(Msg::rsReportOldalDisplayFormat, m_c.language);
    page->align = ReportAlign::Right;
    ReportElement* onward =
        add(band, ReportElementKind::Label, QStringLiteral("FolytatasLabel"), P - 90, 5, 90, 4);
    onward->align = ReportAlign::Right;
    ReportElement* printedBy =
        add(band, ReportElementKind::Label, QStringLiteral("kiallito"), 0, 1, P - 35, 4);
    printedBy->setCaption(m_c.printedBy);
    ReportElement* credit = add(band, ReportElementKind::Label, QStringLiteral("LabelLablec1"), 0, 9, P, 4);
    credit->setCaption(t("LabelLablec1", "Ez a szállítólevél a Corvantis Kft. rendszerével készült.") +
                       QStringLiteral(" www.corvantis.hu"));
    credit->visible = m_c.creditLine;
    band->beforeGenerate = [this, page, onward] {
        // The page count is known from the first pass on.
        const int count = m_report.pageCount();
        const int p = m_report.pageNumber();
        // A note that fits on one page prints no page number.
        page->visible = count > 1;
        // Page 2 of 3 points on to page 3. The last page is given an empty text, as the element
        // would otherwise still show the caption of the page before.
        onward->setCaption(count > 1 && p < count
                               ? MessageTextInColumn(Msg::rsFolytatasAzXOldalon, m_c.language, {p + 1})
                               : QString());
    };
}

} // namespace cv
