// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/TDMAjanlatNyomt.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TextLines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "printing/DocumentBlocks.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintTemplateTexts.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include <QHash>

#include <algorithm>

namespace cv {

namespace {

// The one shared module. It is made on the first Instance() call and goes away in Free(); the
// settings and the last loaded document stay in it between prints, so a caller must set or reset
// what it needs.
TDMAjanlatNyomt* g_module = nullptr;

// Gives the message in the base language for the remarks of the print records, falling back to the
// constant's default text when the lookup yields an empty string.
QString baseLanguage(const MessageConstant& constant) {
    const QString text = GetBaseLanguageMessageText(constant.key());
    return text.isEmpty() ? constant.defaultText() : text;
}

} // namespace

// Builds the report of one document from the data the module read: every position is known once the
// template, the settings and the document are, so the layout is computed here and the per-item
// handlers only switch the sub-line and the separator.
class OrderReportBuilder {
public:
    explicit OrderReportBuilder(TDMAjanlatNyomt& m)
        : m(m) {}

    std::unique_ptr<Report> build();

private:
    // One item column. `entry` is the index of its caption and on/off switch in the print
    // template, and the layout rules test it too: 2 is the name, 4 and above go to the second row
    // when items take two. `field` must be one of the names itemField() answers. `left`, and the
    // name column's width, are filled in by buildHeader().
    struct Column {
        int entry;
        const char* name;
        const char* caption;
        const char* field;
        QString widthSetting;
        double width;
        bool right;
        bool shown = true;
        double left = 0;
    };

    // Every element goes through here, because it has to be in the band's list and registered with
    // the report as well. The name matters: shiftRelativeTo refers to other elements by it. Needs
    // `r`, so it can be used only until build() hands the report over.
    ReportElement* add(ReportBand* band, ReportElementKind kind, const QString& name) {
        auto* e = new ReportElement(kind, name, band);
        e->band = band;
        band->elements << e;
        r->registerElement(e);
        return e;
    }
    ReportElement* label(ReportBand* band, const QString& name, const QString& text, double l, double t,
                         double w, double h, double size, bool bold = false) {
        ReportElement* e = add(band, ReportElementKind::Label, name);
        e->setBounds(l, t, w, h);
        e->setCaption(text);
        e->font.pointSize = size;
        e->font.bold = bold;
        return e;
    }
    ReportElement* line(ReportBand* band, const QString& name, double l, double t, double w) {
        ReportElement* e = add(band, ReportElementKind::Line, name);
        e->setBounds(l, t, w, 0);
        return e;
    }
    // Text block that grows with its content from a nominal height of 4. Blank lines at the end
    // are dropped first, so "a", "b", "" becomes two lines; text that is blank throughout leaves
    // no line and the height becomes 0, taking no room on the page.
    ReportElement* memo(ReportBand* band, const QString& name, const QString& text, double l, double t,
                        double w, double size) {
        ReportElement* e = add(band, ReportElementKind::Memo, name);
        e->setBounds(l, t, w, 4);
        e->stretch = true;
        e->wordWrap = true;
        e->font.pointSize = size;
        QStringList lines = SplitLines(text);
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        e->setLines(lines);
        if (lines.isEmpty())
            e->height = 0;
        return e;
    }

    void buildHeader();
    void buildDetail();
    void buildSummary();
    void buildFooter();
    QString amount(int decimals, double value, int currency) const;
    QVariant itemField(int record, const QString& field) const;

    TDMAjanlatNyomt& m;
    std::unique_ptr<Report> r;
    // The report while its handlers run (the builder hands the report itself to the module).
    Report* rp = nullptr;
    FunctionPipeline items;
    QList<Column> columns;
    double w = 190;
    // Decimal places for the unit price, quantity, net, VAT and gross values. They stay 0 when the
    // document has no items.
    int dUnit = 0, dQty = 0, dNet = 0, dVat = 0, dGross = 0;
    // Names already looked up by amount(), which is const and yet fills this, hence mutable. It
    // lives as long as the builder, that is for one built report.
    mutable QHash<int, QString> currencyNames;

public:
    // The report gets only a raw pointer to this pipeline, and its functions capture the builder,
    // so the builder has to live as long as the report is generated or shown.
    std::unique_ptr<FunctionPipeline> pipeline;
};

// Number, one space, currency name. itemField() relies on that order when it cuts the currency off
// the end again. The name is looked up once per currency code, as this runs for each amount of
// each item.
QString OrderReportBuilder::amount(int decimals, double value, int currency) const {
    if (!currencyNames.contains(currency))
        currencyNames.insert(currency, GetCurrencyName(currency));
    return FormatAmountPlain(decimals, value) + QLatin1Char(' ') + currencyNames.value(currency);
}

// Answers the report's request for one field of one item; `record` counts from 0. The names must
// match the `field` values of the columns and the K_ names used for the discount line in
// buildDetail(). A record out of range or an unknown name gives an empty variant, which hides a
// mistyped field name instead of reporting it.
QVariant OrderReportBuilder::itemField(int record, const QString& f) const {
    if (record < 0 || record >= m.Items.size())
        return {};
    const OrderPrintItem& i = m.Items[record];
    const int c = i.currencyCode;
    if (f == QLatin1String("SORSZAM"))
        return QString::number(record + 1) + QStringLiteral(". ");
    if (f == QLatin1String("TERMEKKOD"))
        return i.productCode;
    if (f == QLatin1String("CIKKSZAM"))
        return i.articleNumber;
    if (f == QLatin1String("NEV"))
        return i.printedName(m.Language);
    if (f == QLatin1String("VTSZ"))
        return i.tariffNumber;
    if (f == QLatin1String("GYARISZAM"))
        return i.serialNumber;
    if (f == QLatin1String("MENNYISEG"))
        return FormatAmountPlain(dQty, i.quantity);
    if (f == QLatin1String("MEE"))
        return i.printedUnit(m.Language);
    if (f == QLatin1String("EGYSEGAR"))
        return amount(dUnit, i.unitPrice, c);
    if (f == QLatin1String("NETTO"))
        return amount(dNet, i.net, c);
    if (f == QLatin1String("AFANEV"))
        return i.vatLetter;
    if (f == QLatin1String("AFAERTEK")) {
        // For this VAT code a dash takes the place of the amount but the currency stays: a zero is
        // formatted, the part after its last space is kept, and "0 EUR" turns into "- EUR".
        if (i.vatCode == QLatin1String("16"))
            return QStringLiteral("- ") + amount(0, 0, c).section(QLatin1Char(' '), -1);
        return amount(dVat, i.vat, c);
    }
    if (f == QLatin1String("BRUTTO"))
        return amount(dGross, i.gross, c);
    if (f == QLatin1String("SZAZALEK"))
        return FormatAmountPlain(2, i.discountPercent) + QStringLiteral(" %");
    if (f == QLatin1String("K_EGYSEGAR"))
        return amount(dUnit, i.discountedUnitPrice, c);
    if (f == QLatin1String("K_NETTO"))
        return amount(dNet, i.discountedNet, c);
    if (f == QLatin1String("K_AFAERTEK"))
        return amount(dVat, i.discountedVat, c);
    if (f == QLatin1String("K_BRUTTO"))
        return amount(dGross, i.discountedGross, c);
    // The long remark has precedence; the short one is used only when the long one is empty.
    if (f == QLatin1String("MEGJEGYZES"))
        return i.longRemark.isEmpty() ? i.remark : i.longRemark;
    return {};
}

std::unique_ptr<Report> OrderReportBuilder::build() {
    r = std::make_unique<Report>(QStringLiteral("ppReport1"));
    rp = r.get();
    r->documentName = m.PdfTitle();
    r->marginLeft = m.PrinterScheme.BalMargo;
    r->marginTop = m.PrinterScheme.FelsoMargo;
    r->marginRight = m.PrinterScheme.JobbMargo;
    r->marginBottom = m.PrinterScheme.AlsoMargo;
    if (m.PrinterScheme.Laptipus != 0) {
        r->pageWidth = 216;
        r->pageHeight = 305;
    }
    r->passes = 2;
    r->secondPassPageBandsOnly = true;
    // Read only now, because it depends on the margins and the page size set above. All later
    // positions are computed from `w`, so changing a margin after this point would not move any
    // element.
    w = r->printableWidth();
    m.PrintableWidth = w;
    // The document's decimals come from its first item; nothing of them is left in the session.
    if (!m.Items.isEmpty()) {
        const OrderPrintItem& first = m.Items.first();
        dUnit = first.unitPriceDecimals;
        dQty = first.quantityDecimals;
        dNet = first.netDecimals;
        dVat = first.vatDecimals;
        dGross = first.grossDecimals;
    }
    pipeline = std::make_unique<FunctionPipeline>();
    pipeline->count = [this] { return int(m.Items.size()); };
    pipeline->read = [this](int record, const QString& f) { return itemField(record, f); };
    r->setPipeline(QStringLiteral("TetelQuery"), pipeline.get());
    r->pipelineName = QStringLiteral("TetelQuery");

    const bool noVat = m.Header.noVat;
    const OrderPrintTemplate& t = m.Template;
    // The order here is the print order from left to right, while the first number is the template
    // entry; that is why 3 stands before 2 and 12 before 5. Widths are defaults that a company
    // setting can replace. The name column has neither setting nor width, since it receives what
    // the others leave.
    columns = {
        {0, "DetailSorszamLabel", "FejlecSorszamLabel", "SORSZAM", QStringLiteral("Arajanlat_TetelSorszam"),
         9, false},
        {1, "DBTermekkod", "FejlecTermekkod", "TERMEKKOD", QStringLiteral("Arajanlat_Termekkod"), 25, false},
        {3, "DBCikkszam", "FejlecCikkszam", "CIKKSZAM", QStringLiteral("Arajanlat_Cikkszam"), 27, false},
        {2, "DbTermekNev", "FejlecArunev", "NEV", QString(), 0, false},
        {4, "DbVTsz", "FejlecVTSZ", "VTSZ", QStringLiteral("Arajanlat_VTSZ"), 24, false},
        {12, "DBGyariszam", "FejlecGyariszam", "GYARISZAM", QStringLiteral("Arajanlat_Gyariszam"), 31, false},
        {5, "DBMennyiseg", "FejlecMEnnyiseg", "MENNYISEG", QStringLiteral("Arajanlat_Mennyiseg"), 18, true},
        {6, "DBMee", "FejlecMee", "MEE", QStringLiteral("Arajanlat_Mee"), 8, false},
        {7, "DBEgysegar", "FejlecEgysegar", "EGYSEGAR", QStringLiteral("Arajanlat_Egysegar"), 22, true},
        {8, "DBNetto", "FejlecNetto", "NETTO", QStringLiteral("Arajanlat_Netto"), 23, true},
        {9, "DBafanev", "FejlecAfakulcs", "AFANEV", QStringLiteral("Arajanlat_AfaNev"), 14, true},
        {10, "DBAfaertek", "FejlecAfaertek", "AFAERTEK", QStringLiteral("Arajanlat_Afaertek"), 23, true},
        {11, "DBBrutto", "FejlecBrutto", "BRUTTO", QStringLiteral("Arajanlat_Brutto"), 23, true},
    };
    for (Column& c : columns) {
        if (!c.widthSetting.isEmpty())
            c.width = ReadCompanySettingPositive(c.widthSetting, c.width);
        c.shown = t.itemOn(c.entry);
        // A document without VAT never prints its VAT rate, VAT amount and gross.
        if (noVat && (c.entry == 9 || c.entry == 10 || c.entry == 11))
            c.shown = false;
    }
    // Looks a column up by its template entry, not by its place in the list; an entry that is not
    // a column counts as not shown.
    auto shown = [this](int entry) {
        for (const Column& c : columns)
            if (c.entry == entry)
                return c.shown;
        return false;
    };
    double numericWidths = 0;
    for (const Column& c : columns)
        if (c.entry >= 4 && c.shown)
            numericWidths += c.width;
    // Items take two rows when the line number, product code or article number is shown, or when
    // less than 30 would be left for the name. With w = 190 and the default widths, entries 5 to
    // 11 add up to 131, and 30 + 131 = 161 fits one row; with entries 4 and 12 as well it is 186,
    // and 216 is above 189.5, so two rows are used.
    m.TwoLineItems = shown(0) || shown(1) || shown(3) || 30 + numericWidths > w - 0.5;
    m.ShowDiscount = t.itemOn(14);

    // The header has to come first: it computes `left` of the columns and the width of the name,
    // and the detail band puts its fields under the captions from those values.
    buildHeader();
    buildDetail();
    buildSummary();
    buildFooter();
    // `r` is a member, so it must be moved explicitly. The report object itself stays where it is,
    // which keeps `rp` valid for the handlers that run later, while `r` is null from here on.
    return std::move(r);
}

// Lays the header out at nominal heights. Boxes that can grow do so only when the page is
// generated, so whatever stands below them is tied to them by shiftRelativeTo and moves down by
// the growth.
void OrderReportBuilder::buildHeader() {
    const OrderPrintTemplate& t = m.Template;
    const OrderKind kind = m.Kind();
    const bool confirmation = kind == OrderKind::Confirmation;
    // A confirmation has one more header entry, the arrival date at 6, so each entry after it is
    // one higher. The deadline is entry 6 on an offer and 7 on a confirmation, and the net total
    // is 8 and 9. buildSummary() uses the same shift and must be kept in step.
    const int shift = confirmation ? 1 : 0;
    ReportBand* b = r->headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), r.get());
    b->autoHeight = true;
    const QString font = t.fontName;
    auto captionFont = [&](ReportElement* e) {
        if (!font.isEmpty())
            e->font.family = font;
    };

    // The title ends at w - 66 so that it keeps clear of the number and identifier block, which
    // starts at w - 64. With w = 190 the title is 124 wide and the block starts at 126.
    ReportElement* title = label(b, QStringLiteral("FejlecLabel"), t.header(0), 0, 0, w - 66, 9, 20, true);
    title->visible = t.headerOn(0);
    captionFont(title);
    ReportElement* numberCaption =
        label(b, QStringLiteral("IktatoLabel"), CaptionWithColon(t.header(1)), w - 64, 0.5, 25, 5, 11);
    ReportElement* number =
        label(b, QStringLiteral("DetailKod"), QString::number(m.Header.kod), w - 39, 0.5, 37, 5, 11, true);
    number->align = ReportAlign::Right;
    numberCaption->visible = number->visible = t.headerOn(1);
    captionFont(numberCaption);
    ReportElement* idCaption =
        label(b, QStringLiteral("AzonositoLabel"), CaptionWithColon(t.header(2)), w - 64, 6, 25, 5, 11);
    ReportElement* id =
        label(b, QStringLiteral("DetailAzonosito"), m.Header.identifier(), w - 39, 6, 37, 5, 11, true);
    id->align = ReportAlign::Right;
    idCaption->visible = id->visible = t.headerOn(2);
    captionFont(idCaption);
    // The rule closes the title row and is left out when the title, the number and the identifier
    // are all switched off.
    line(b, QStringLiteral("ppLine1"), 0, 12, w)->visible = t.headerOn(0) || t.headerOn(1) || t.headerOn(2);

    const double half = w / 2;
    ReportElement* issuerCaption =
        label(b, QStringLiteral("SzallitoLabel"), t.header(3), 1, 13, half - 6, 5, 10, true);
    issuerCaption->visible = t.headerOn(3);
    captionFont(issuerCaption);
    ReportElement* partnerCaption =
        label(b, QStringLiteral("VevoLabel"), t.header(4), half + 2, 13, half - 3, 5, 10, true);
    partnerCaption->visible = t.headerOn(4);
    captionFont(partnerCaption);
    const auto issuer = SplitAddressBlock(m.Header.issuer);
    const auto partner = SplitAddressBlock(m.Header.partner);
    auto boxName = [&](const QString& name, const QString& text, double left, double width) {
        ReportElement* e = label(b, name, text, left, 19, width, 6, 12, true);
        e->font.italic = true;
        return e;
    };
    // When the setting is not "1" the issuer's name and address are hidden, and then the logo's
    // placement setting is ignored too, as there is no letterhead to arrange it around.
    const bool issuerShown = ReadCompanySetting(QStringLiteral("Szamla logoreszben szoveg"),
                                                QStringLiteral("1")) == QLatin1String("1");
    ReportElement* issuerName = boxName(QStringLiteral("RichSzallitoNev"), issuer.first, 1, half - 6);
    ReportElement* issuerBox =
        memo(b, QStringLiteral("RichSzallito"), issuer.second.join(QLatin1Char('\n')), 1, 25, half - 6, 10);
    issuerName->visible = issuerBox->visible = issuerShown;
    // The company logo beside, behind or above the issuer's letterhead. Above it, the letterhead moves
    // down by the logo's height and so does everything under the boxes (`drop`).
    double drop = 0;
    if (!m.Logo.isNull()) {
        ReportElement* logo = add(b, ReportElementKind::Image, QStringLiteral("Logo"));
        logo->picture = m.Logo;
        logo->keepAspect = true;
        const double room = half - 6;
        // The natural size takes the picture at 96 pixels per inch and converts it to millimetres:
        // 192 pixels give 50.8. The result is limited to the issuer's half of the page, and the
        // height always follows from the ratio, so the picture is not distorted.
        double width = std::min(room, m.Logo.width() / 96.0 * 25.4);
        // The max keeps the division from running into a zero height.
        const double ratio = double(m.Logo.width()) / std::max(1, m.Logo.height());
        double left = 1;
        double top = 21.431;
        const QString place =
            ReadCompanySetting(QStringLiteral("Szamla logo elhelyezes"), QStringLiteral("Háttérben"));
        if (issuerShown && place == QLatin1String("Bal oldalt")) {
            // Logo on the left, text to its right. With half = 95 the logo gets at most (95 - 1 -
            // 5) / 2 = 44.5, the text starts at 1 + 44.5 + 2 = 47.5 and is 90 - 47.5 = 42.5 wide.
            // A narrower logo leaves the difference to the text.
            width = std::min(width, (half - left - 5) / 2);
            for (ReportElement* e : {issuerName, issuerBox}) {
                e->left = left + width + 2;
                e->width = half - 5 - e->left;
            }
        } else if (issuerShown && place == QLatin1String("Jobb oldalt")) {
            // Text on the left, logo on the right. With half = 95 the text is narrowed to 47.5,
            // the logo starts at 50.5 and may be 95 - 50.5 - 5 = 39.5 wide.
            for (ReportElement* e : {issuerName, issuerBox})
                e->width = half / 2;
            left = 1 + half / 2 + 2;
            width = std::min(width, half - left - 5);
        } else if (issuerShown && place == QLatin1String("Fent")) {
            // The logo takes the place of the name, and name and address move down by its height
            // plus 2. A logo 60 wide with a ratio of 3 is 20 high, so `drop` is 22 and the name
            // goes from 19 to 41.
            top = 19;
            width = std::min(width, half - left - 5);
            drop = width / ratio + 2;
            for (ReportElement* e : {issuerName, issuerBox})
                e->top += drop;
        }
        // The amount for the other placements is measured against the address box before it grows.
        // A logo 30 high from 21.431 ends at 51.431; with the box ending at 29 everything below
        // moves by 51.431 + 1 - 29 = 23.431. A logo that ends higher than the box gives 0, not a
        // negative shift.
        logo->setBounds(left, top, width, width / ratio);
        // Beside or behind the letterhead, a logo that reaches below the boxes takes the dates down
        // with it, as the invoice's blocks are as tall as its logo.
        if (!(issuerShown && place == QLatin1String("Fent")))
            drop = std::max(0.0, logo->bottom() + 1 - issuerBox->bottom());
    }
    boxName(QStringLiteral("RicHVevoNev"), partner.first, half + 2, half - 3);
    ReportElement* partnerBox = memo(b, QStringLiteral("RicHVevo"), partner.second.join(QLatin1Char('\n')),
                                     half + 2, 25, half - 3, 10);
    // What follows the boxes follows the longer of them.
    const QString longer =
        partner.second.size() > issuer.second.size() || !issuerShown ? partnerBox->name() : issuerBox->name();
    // The divider between the two boxes does not grow with them, so its length is worked out from
    // the number of address lines: five lines and no drop give 14 + 5 * 4.3 = 35.5.
    const double boxLines = qMax(issuer.second.size(), partner.second.size());
    ReportElement* divider = add(b, ReportElementKind::Line, QStringLiteral("ppLine2"));
    divider->vertical = true;
    divider->setBounds(half, 12, 0, 14 + drop + boxLines * 4.3);

    // Dates: issue date, (arrival date,) validity or deadline.
    struct DateEntry {
        int entry;
        QDate date;
        const char* caption;
        const char* value;
    };
    QList<DateEntry> dates{{5, m.Header.issued, "KeltLabel", "DBKelt"}};
    if (confirmation)
        dates << DateEntry{6, m.Header.arrival, "BeerkezesLabel", "DBBeerkezes"};
    dates << DateEntry{6 + shift, m.Header.deadline, "ErvenyesLabel", "DBErvenyes"};
    // The dates share the width evenly with gaps of 3. With w = 190 and two dates a column is (190
    // - 2.117 - 3) / 2 = 92.44 wide, and the second one starts at 96.44.
    const double columnWidth = (w - 2.117 - 3) / dates.size();
    bool anyDate = false;
    for (int i = 0; i < dates.size(); ++i) {
        const double left = 1 + i * (columnWidth + 3);
        ReportElement* c =
            label(b, QString::fromLatin1(dates[i].caption), CaptionWithColon(t.header(dates[i].entry)), left,
                  30.8 + drop, columnWidth, 5, 10, true);
        captionFont(c);
        ReportElement* v = label(b, QString::fromLatin1(dates[i].value), PrintedDate(dates[i].date), left,
                                 36.4 + drop, columnWidth, 5, 10);
        // Caption and value are switched together, and a single visible date is enough to keep the
        // rule above them.
        c->visible = v->visible = t.headerOn(dates[i].entry);
        anyDate = anyDate || v->visible;
        c->shiftRelativeTo = v->shiftRelativeTo = longer;
    }
    ReportElement* dateRule = line(b, QStringLiteral("ppLine3"), 0, 30 + drop, w);
    dateRule->visible = anyDate;
    dateRule->shiftRelativeTo = longer;
    // The divider must stay at its top position: its length already allows for the address lines,
    // and moving it with the box would count them twice.
    divider->shiftRelativeTo.clear();

    ReportElement* upper = memo(b, QStringLiteral("DBfelsoSzoveg"), m.Header.upperText, 0, 42.5 + drop, w, 9);
    upper->shiftRelativeTo = longer;
    const QString everyPage = ReadCompanySetting(
        kind == OrderKind::Offer          ? QStringLiteral("Arajanlaton felso megjegyzes megjelenitese")
        : kind == OrderKind::Confirmation ? QStringLiteral("Visszaigazolason felso megjegyzes megjelenitese")
                                          : QStringLiteral("Megrendelesen felso megjegyzes megjelenitese"),
        QStringLiteral("Minden oldalon"));
    const bool firstPageOnly = everyPage != QLatin1String("Minden oldalon");
    // Decided again for each page while the report is generated. With any setting other than
    // "Minden oldalon" the text appears on page 1, and on later pages only while the header is
    // still overflowing, so that a long text is not cut off at the page end.
    upper->onPrint = [this, firstPageOnly](ReportElement& e) {
        e.visible = !firstPageOnly || rp->pageNumber() <= 1 || rp->headerOverflow();
    };

    ReportElement* voided =
        label(b, QStringLiteral("RontottLabel"), QStringLiteral("R O N T O T T"), 0, 20, w, 20, 50, true);
    voided->align = ReportAlign::Center;
    voided->visible = m.Header.voided;

    // The item captions, on one or two rows.
    const double captionsTop = 42.5 + drop + (m.Header.upperText.trimmed().isEmpty() ? 0 : 5) + 1.5;
    const double rows = m.TwoLineItems ? 9 : 4.5;
    double x = 1;
    double numericX = 1;
    // The name gets what is left after the shown columns on its own row. On one row with the 131
    // of entries 5 to 11 and w = 190 it is 189 - 131 = 58; on two rows with only the line number
    // and the product code beside it, 189 - 9 - 25 = 155.
    double nameWidth = w - 1;
    for (const Column& c : columns)
        if (c.shown && c.entry != 2 && (c.entry < 4 || !m.TwoLineItems))
            nameWidth -= c.width;
    // On two rows the second group is pushed to the right edge: columns of 131 in all start at 190
    // - 131 = 59.
    if (m.TwoLineItems) {
        double numeric = 0;
        for (const Column& c : columns)
            if (c.shown && c.entry >= 4)
                numeric += c.width;
        numericX = w - numeric;
    }
    // Stores the positions in `columns` itself, hence the non-const reference; buildDetail() reads
    // them from there.
    for (Column& c : columns) {
        const bool numeric = c.entry >= 4;
        const bool nameColumn = c.entry == 2;
        if (nameColumn)
            c.width = nameWidth;
        // A hidden column takes no width, except for the name, which keeps its place so that the
        // columns after it do not move.
        if (!c.shown && !nameColumn)
            continue;
        // A reference, so that moving it on changes the right one of the two running positions. On
        // one row all columns share `x`.
        double& cursor = numeric && m.TwoLineItems ? numericX : x;
        c.left = cursor;
        cursor += c.width;
        const double top = numeric && m.TwoLineItems ? captionsTop + rows - 4.5 : captionsTop + 0.5;
        ReportElement* cap =
            label(b, QString::fromLatin1(c.caption), t.item(c.entry), c.left, top, c.width - 0.5, 4, 8, true);
        cap->align = c.right ? ReportAlign::Right : ReportAlign::Left;
        cap->visible = c.shown;
        cap->shiftRelativeTo = upper->name();
    }
    ReportElement* under = line(b, QStringLiteral("ppLine4"), 0, captionsTop + rows + 0.5, w);
    under->shiftRelativeTo = upper->name();
    ReportElement* under2 = line(b, QStringLiteral("ppLine5"), 0, captionsTop + rows + 1, w);
    under2->shiftRelativeTo = upper->name();
    b->height = captionsTop + rows + 1.5;
}

void OrderReportBuilder::buildDetail() {
    ReportBand* b = r->detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), r.get());
    b->autoHeight = true;
    ReportElement* dots = line(b, QStringLiteral("ppDotline"), 0, 0, w);
    dots->lineStyle = ReportLineStyle::Dot;
    dots->lineWeight = 0.5;
    ReportElement* name = nullptr;
    // Offset of the second row of an item; 0 puts all fields on one row.
    const double second = m.TwoLineItems ? 4.2 : 0;
    for (const Column& c : columns) {
        const bool nameColumn = c.entry == 2;
        if (!c.shown && !nameColumn)
            continue;
        const bool numeric = c.entry >= 4;
        ReportElement* e = add(b, ReportElementKind::DBText, QString::fromLatin1(c.name));
        e->pipelineName = QStringLiteral("TetelQuery");
        e->dataField = QString::fromLatin1(c.field);
        e->setBounds(c.left, 1.3 + (numeric ? second : 0), c.width - 0.5, 4);
        e->font.pointSize = 8;
        e->align = c.right ? ReportAlign::Right : ReportAlign::Left;
        if (nameColumn) {
            e->wordWrap = true;
            e->stretch = true;
            // A name switched off keeps its place and prints in white.
            if (!c.shown)
                e->font.color = Qt::white;
            name = e;
        }
    }
    // The sub-line: the discount with the discounted values under their columns, then the remark.
    const double subTop = 1.3 + second + 4.5;
    // Left edge of the first shown amount column in print order, where entries 7, 8, 10 and 11
    // carry amounts; -1 means that none is shown.
    double firstAmount = -1;
    for (const Column& c : columns)
        if (c.shown && (c.entry == 7 || c.entry == 8 || c.entry == 10 || c.entry == 11) && firstAmount < 0)
            firstAmount = c.left;
    // The percentage may reach 2.5 into the first amount column, as the amounts there are
    // right-aligned. If that column starts at 85, the percentage spans 67.5 to 87.5, and a caption
    // 18 wide starts at 67.5 - 1 - 18 = 48.5. Without an amount column it ends at 41 on one row,
    // or at w - 20 on two.
    const double percentWidth = 20;
    const double percentRight =
        firstAmount >= 0 ? firstAmount + 2.5 : (m.TwoLineItems ? w - 40 : 21) + percentWidth;
    QList<ReportElement*> discount;
    double quantityWidth = 18;
    for (const Column& c : columns)
        if (c.entry == 5)
            quantityWidth = c.width;
    ReportElement* percent = add(b, ReportElementKind::DBText, QStringLiteral("DetailKedvezmeny"));
    percent->pipelineName = QStringLiteral("TetelQuery");
    percent->dataField = QStringLiteral("SZAZALEK");
    percent->setBounds(percentRight - percentWidth, subTop, percentWidth, 4);
    percent->align = ReportAlign::Right;
    percent->font.pointSize = 8;
    ReportElement* caption = label(b, QStringLiteral("KedvezmenyLabel"), m.Template.item(14),
                                   percent->left - 1 - quantityWidth, subTop, quantityWidth, 4, 8, true);
    caption->align = ReportAlign::Right;
    discount << percent << caption;
    const QHash<int, QPair<const char*, const char*>> discounted{{7, {"DetailKedvEgysegar", "K_EGYSEGAR"}},
                                                                 {8, {"DetailKedvNetto", "K_NETTO"}},
                                                                 {10, {"DetailKedvAfaertek", "K_AFAERTEK"}},
                                                                 {11, {"DetailKedvBrutto", "K_BRUTTO"}}};
    // A discounted value is printed only under a column that is itself shown, at that column's
    // position, so the two can be compared vertically.
    for (const Column& c : columns) {
        if (!c.shown || !discounted.contains(c.entry))
            continue;
        ReportElement* e = add(b, ReportElementKind::DBText, QString::fromLatin1(discounted[c.entry].first));
        e->pipelineName = QStringLiteral("TetelQuery");
        e->dataField = QString::fromLatin1(discounted[c.entry].second);
        e->setBounds(c.left, subTop, c.width - 0.5, 4);
        e->align = ReportAlign::Right;
        e->font.pointSize = 8;
        discount << e;
    }
    ReportElement* remark = add(b, ReportElementKind::DBMemo, QStringLiteral("DBMegjegyzes"));
    remark->pipelineName = QStringLiteral("TetelQuery");
    remark->dataField = QStringLiteral("MEGJEGYZES");
    remark->setBounds(m.TwoLineItems ? 1 : 10, subTop + 4.3, w - 11, 4);
    remark->wordWrap = true;
    remark->stretch = true;
    remark->font.pointSize = 8;
    remark->font.italic = true;
    // The name can wrap to several lines, so the discount line and the remark follow its growth;
    // without this they would print over the wrapped name.
    for (ReportElement* e : std::as_const(discount))
        e->shiftRelativeTo = name ? name->name() : QString();
    remark->shiftRelativeTo = name ? name->name() : QString();
    const bool remarks = m.Template.itemOn(13);
    // The same elements serve every item, so each visibility has to be set anew for each record,
    // or it would stay as the previous item left it. The list is captured by value because the
    // local one is gone by the time this runs.
    b->beforePrint = [this, discount, remark, dots, remarks] {
        const int record = rp->recordNumber();
        const OrderPrintItem* item = record >= 0 && record < m.Items.size() ? &m.Items[record] : nullptr;
        const bool withDiscount = item && item->discountPercent != 0 && m.ShowDiscount;
        for (ReportElement* e : discount)
            e->visible = withDiscount;
        remark->visible = remarks && item && !item->remark.isEmpty();
        // Record 0 gets no dotted line, so the lines stand between items and not above the first.
        dots->visible = m.ItemSeparatorLine && record > 0;
    };
    b->height = subTop;
}

void OrderReportBuilder::buildSummary() {
    const OrderPrintTemplate& t = m.Template;
    const int shift = m.Kind() == OrderKind::Confirmation ? 1 : 0;
    ReportBand* b = r->summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), r.get());
    b->autoHeight = true;
    line(b, QStringLiteral("ppSumLine"), 0, 0.5, w);
    // The totals carry the currency of the first item; without items code 0 is looked up.
    const int currency = m.Items.isEmpty() ? 0 : m.Items.first().currencyCode;
    const int grandDecimals = m.Header.grandTotalDecimals;
    const OrderPrintTotals& s = m.Totals;
    // The rounding line and the separate grand total are needed only when rounding changes the
    // gross amount. The tolerance keeps a mere floating-point difference from bringing them in.
    const bool roundingShown = !SameFloatValue(s.rounded, s.gross, 1e-9);
    // Without a rounding line the gross total is also the final amount, so it takes the grand
    // total's decimals: with 2 for items and 0 for the grand total it prints without decimals.
    // With a rounding line it keeps the items' decimals, and the rounded amount follows on its own
    // line.
    const int grossDecimals = roundingShown || dGross == grandDecimals ? dGross : grandDecimals;
    struct Total {
        int entry;
        const char* name;
        int decimals;
        double value;
    };
    const QList<Total> totals{{8 + shift, "DBNettoOsszesen", dNet, s.net},
                              {9 + shift, "DBAfaOsszesen", dVat, s.vat},
                              {10 + shift, "DBBruttoOsszesen", grossDecimals, s.gross}};
    double y = 1.5;
    bool any = false;
    for (const Total& total : totals) {
        // A document without VAT keeps only its net total, in line with the columns dropped in
        // build(). A skipped total does not advance `y`, so no gap remains.
        const bool shown = t.headerOn(total.entry) && !(m.Header.noVat && total.entry != 8 + shift);
        if (!shown)
            continue;
        ReportElement* e = label(b, QString::fromLatin1(total.name),
                                 CaptionWithColon(t.header(total.entry)) + QLatin1Char(' ') +
                                     amount(total.decimals, total.value, currency),
                                 w / 2, y, w / 2 - 1, 4.5, 9);
        e->align = ReportAlign::Right;
        y += 4.5;
        any = true;
    }
    ReportElement* sum = label(b, QStringLiteral("OsszesenLabel"), CaptionWithColon(t.header(7 + shift)), 1,
                               1.5, 40, 4.5, 10, true);
    sum->visible = any;
    // Rounding and grand total share one template switch. A gross of 1003 rounded to 1005 prints 2
    // and then 1005; the difference is negative when rounding goes down.
    if (roundingShown && t.headerOn(11 + shift)) {
        y += 1;
        ReportElement* rounding = label(b, QStringLiteral("DBKerekites"),
                                        CaptionWithColon(t.header(11 + shift)) + QLatin1Char(' ') +
                                            amount(grandDecimals, s.rounded - s.gross, currency),
                                        w / 2, y, w / 2 - 1, 4.5, 9);
        rounding->align = ReportAlign::Right;
        y += 4.5;
        ReportElement* grand = label(b, QStringLiteral("DBVegosszesen"),
                                     CaptionWithColon(t.header(7 + shift)) + QLatin1Char(' ') +
                                         amount(grandDecimals, s.rounded, currency),
                                     w / 2, y, w / 2 - 1, 5, 10, true);
        grand->align = ReportAlign::Right;
        y += 5;
    }
    // The closing text starts 3 below the last total. Three totals bring `y` to 1.5 + 3 * 4.5 =
    // 15, so it starts at 18; with rounding and grand total `y` is 25.5 and it starts at 28.5.
    memo(b, QStringLiteral("DBALSOSZoveg"), m.Header.lowerText, 0, y + 3, w, 9);
    b->height = y + 3;
}

void OrderReportBuilder::buildFooter() {
    ReportBand* b = r->footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), r.get());
    b->height = 9;
    ReportElement* credit = label(b, QStringLiteral("LabelLablec1"), m.FooterText(), 0, 1, w - 25, 4, 7);
    credit->wordWrap = true;
    ReportElement* page = add(b, ReportElementKind::Variable, QStringLiteral("ppSystemVariable1"));
    page->variable = ReportVariable::PageNumber;
    page->setBounds(w - 25, 1, 25, 4);
    page->align = ReportAlign::Right;
    page->font.pointSize = 8;
    // The page number's pattern: "0" stands for the number, quoted parts are printed as they stand.
    QString pattern = Msg::rsReportOldalDisplayFormat.text();
    // Evaluated for each page. On page 3 the pattern "Page "0 gives Page 3: the quotes are
    // dropped, and a 0 or # outside them is replaced by the whole number, not by a single digit.
    // The pattern is copied into the handler because it outlives this method.
    page->onGetText = [this, pattern](ReportElement&, QString& text) {
        QString out;
        bool quoted = false;
        for (const QChar ch : pattern) {
            if (ch == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && (ch == QLatin1Char('0') || ch == QLatin1Char('#')))
                out += QString::number(rp->pageNumber());
            else
                out += ch;
        }
        text = out;
    };
}

// ---- the module ----------------------------------------------------------------------------------------

TDMAjanlatNyomt::TDMAjanlatNyomt(DbConnection& company, QObject* parent)
    : QObject(parent)
    , m_company(company) {
    setObjectName(QStringLiteral("DMAjanlatNyomt"));
}

// Clears the shared pointer only if it points to this object, so destroying a separately made
// module does not disturb the shared one.
TDMAjanlatNyomt::~TDMAjanlatNyomt() {
    if (g_module == this)
        g_module = nullptr;
}

TDMAjanlatNyomt& TDMAjanlatNyomt::Instance() {
    if (!g_module)
        g_module = new TDMAjanlatNyomt(DataModule().CompanyConnection());
    return *g_module;
}

// True only while the shared module is inside PrintDocument(). It does not create the module.
bool TDMAjanlatNyomt::Running() {
    return g_module && g_module->Busy;
}

void TDMAjanlatNyomt::Free() {
    delete g_module;
    g_module = nullptr;
}

void TDMAjanlatNyomt::SetOfferLayout(bool on) {
    m_offer = on;
}

void TDMAjanlatNyomt::SetConfirmationLayout(bool on) {
    m_confirmation = on;
}

void TDMAjanlatNyomt::SetSupplierOrderLayout(bool on) {
    m_supplierOrder = on;
}

// The offer flag is tested first, then the confirmation flag, and everything else is a supplier
// order. The flags are independent of each other, so whoever selects a layout must also switch the
// others off.
OrderKind TDMAjanlatNyomt::Kind() const {
    if (m_offer)
        return OrderKind::Offer;
    if (m_confirmation)
        return OrderKind::Confirmation;
    return OrderKind::SupplierOrder;
}

// Needs the template and the header, so it is usable only after loadDocument(). A slash in the
// identifier becomes a hyphen, A/12 giving A-12, because a slash separates folders in a file path.
QString TDMAjanlatNyomt::PdfTitle() const {
    return Template.header(0).trimmed() + QStringLiteral(" - ") +
           Header.identifier().replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString TDMAjanlatNyomt::FooterText() const {
    switch (Kind()) {
    case OrderKind::Offer:
        return Msg::AJANLATLABLEC.format(Msg::rsNyS_Arajanlat.text().toLower());
    case OrderKind::Confirmation:
        return Msg::MEGRENDELESLABLEC.format(Msg::rsNyS_Visszaigazolas.text().toLower());
    case OrderKind::SupplierOrder:
        break;
    }
    return Msg::MEGRENDELESLABLEC.format(Msg::rsNyS_Megrendeles.text().toLower());
}

QString TDMAjanlatNyomt::schemePrinter() const {
    const QString& name = PrinterScheme.PrinterName;
    if (name.isEmpty() || name.compare(QLatin1String("Alapértelmezett"), Qt::CaseInsensitive) == 0 ||
        name == Msg::rsAlapertelmezett.text())
        return QStringLiteral("Default");
    return name;
}

// All three kinds of document use the same printer scheme. It is read again for each print, before
// the report is built, since the margins and the page type go into the layout.
void TDMAjanlatNyomt::readScheme() {
    PrinterScheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Arajanlat);
}

// Fills everything the builder reads, in order of dependence: the kind selects the source, the
// header gives the language, the template number and the grand total's decimals, and the totals
// need the items. It throws when the document cannot be had, so nothing is built from the previous
// one.
void TDMAjanlatNyomt::loadDocument() {
    const OrderKind kind = Kind();
    // An editor document takes precedence over the editor's data sets, which are used only when
    // both the header and the items are there.
    if (FromEditor && EditorDocument) {
        Header = OrderHeaderFromDocument(m_company, *EditorDocument);
        Items = OrderItemsFromDocument(m_company, *EditorDocument);
    } else if (FromEditor) {
        if (!EditorHeader || !EditorItems)
            throw ECorvantis(Msg::MSG_NYOMTATASI_KEP_HIBA.arg(QStringLiteral("TAjanlatKeszitesForm")));
        Header = OrderHeaderFromDataSet(m_company, *EditorHeader, kind);
        Items = OrderItemsFromDataSet(m_company, *EditorItems);
    } else {
        std::optional<OrderPrintHeader> h = ReadStoredOrderHeader(m_company, kind, DocumentKod);
        if (!h)
            throw ECorvantis(Msg::MSG_NYOMTATASI_KEP_HIBA.arg(OrderHeaderTable(kind) + QLatin1Char(' ') +
                                                              QString::number(DocumentKod)));
        Header = *h;
        Items = ReadStoredOrderItems(m_company, kind, DocumentKod);
    }
    Language = Header.language;
    // The module is reused, so the last document's logo has to be dropped even when logos are
    // switched off. With a null image the header leaves the logo out altogether.
    Logo = QImage();
    if (ReadCompanySetting(QStringLiteral("Szamla logo"), QStringLiteral("0")) == QLatin1String("1"))
        Logo.loadFromData(
            m_company.scalar(QStringLiteral("SELECT LOGO FROM LOGO ORDER BY SORSZAM LIMIT 1")).toByteArray());
    Template = ReadOrderPrintTemplate(m_company, kind, Header.templateNo);
    Totals = SumOrderItems(Items, Header.grandTotalDecimals);
    const QString separator = kind == OrderKind::Offer ? QStringLiteral("Arajanlaton sortagolo vonal")
                              : kind == OrderKind::Confirmation
                                  ? QStringLiteral("Visszaigazolason sortagolo vonal")
                                  : QStringLiteral("Megrendelesen sortagolo vonal");
    ItemSeparatorLine = ReadCompanySettingBool(separator, QStringLiteral("0"));
}

void TDMAjanlatNyomt::buildReport() {
    // Kept in a member rather than a local, because the finished report still calls back into the
    // builder for item fields, page numbers and visibility.
    m_builder = std::make_unique<OrderReportBuilder>(*this);
    m_report = m_builder->build();
}

void TDMAjanlatNyomt::recordPrint() {
    const QString remark = baseLanguage(Msg::rsIktatoSzam) + QLatin1Char(' ') + QString::number(Header.kod) +
                           QStringLiteral("\r\n") + baseLanguage(Msg::rsPeldanyszam) + QLatin1Char(' ') +
                           QString::number(Copies);
    RecordPrintEvent(OrderPrintEvent(Kind()), Header.identifier(), remark);
}

bool TDMAjanlatNyomt::PrintDocument(bool toPrinter) {
    // Resets Busy on every way out, including the early returns and exceptions; otherwise
    // Running() would go on reporting a print that has ended.
    struct Finish {
        bool& busy;
        ~Finish() { busy = false; }
    } finish{Busy};
    LoadPrintTemplateTextsForCurrentLanguage();
    readScheme();
    Busy = true;
    // PDF output takes precedence over the printer: PrintOrderDocument() passes true for a PDF as
    // well, and it is this flag that keeps the printer out.
    const bool printer = toPrinter && !PdfOutput;
    // Checked before anything is loaded, so without a printer the call ends with false at once.
    // Previews and PDF files do not need one.
    if (printer && !HasRealPrinter(ReportPrinterNames()))
        return false;
    const OrderKind kind = Kind();
    // The number of copies comes from the editor when it prints directly, next from a positive
    // request by the caller, and last from the setting of the document's kind. A setting that is
    // not a number gives 0 here; CheckCopies() receives the value only on the printer path.
    if (FromEditor && toPrinter) {
        Copies = EditorCopies;
    } else if (RequestedCopies > 0) {
        Copies = RequestedCopies;
    } else {
        const QString key = kind == OrderKind::Offer ? QStringLiteral("Utolagos arajanlat peldany")
                            : kind == OrderKind::Confirmation
                                ? QStringLiteral("Utolagos vevoi megrendeles peldany")
                                : QStringLiteral("Utolagos szallitoi megrendeles peldany");
        Copies = ReadCompanySetting(key, QStringLiteral("1")).trimmed().toInt();
    }
    WaitCursor wait;
    loadDocument();
    buildReport();
    if (PdfOutput) {
        // Without a file name the saving is left to SaveReportAsPdf(), whose result is returned;
        // with a name the file is written directly and the result is true.
        if (PdfFileName.isEmpty())
            return SaveReportAsPdf(*m_report, PdfTitle());
        // The device has to be set before the pages are generated, and it is put back to the
        // screen afterwards.
        m_report->device = ReportDevice::PdfFile;
        ReportDocument document = GenerateReport(*m_report);
        document.title = PdfTitle();
        WriteReportPdf(document, PdfFileName);
        m_report->device = ReportDevice::Screen;
        return true;
    }
    if (printer) {
        CheckCopies(Copies);
        ReportPrinterSetup setup;
        setup.printerName = schemePrinter();
        setup.copies = Copies;
        PrintReport(*m_report, setup);
        // Recorded only after PrintReport() has returned, so a print that throws leaves no record.
        recordPrint();
        return true;
    }
    PreviewDocument document;
    // Only a raw pointer is passed: the module keeps the report, and the next PrintDocument() call
    // replaces it.
    document.report = m_report.get();
    // A document shown from the editor can be viewed but not printed from the preview.
    document.printEnabled = !FromEditor;
    document.helpPage = QStringLiteral("lapok_egyezosegek.htm");
    document.pdfTitle = PdfTitle();
    document.printEvent = OrderPrintEvent(kind);
    document.documentNumber = Header.identifier();
    document.printRemark = baseLanguage(Msg::rsIktatoSzam) + QLatin1Char(' ') + QString::number(Header.kod);
    m_report->printerSetup.printerName = schemePrinter();
    m_report->printerSetup.copies = Copies;
    SPreviewForm1().ShowDocument(document);
    return true;
}

bool PrintOrderDocument(OrderKind kind, int kod, OrderPrintTarget target, int copies,
                        const QString& pdfFile) {
    TDMAjanlatNyomt& module = TDMAjanlatNyomt::Instance();
    // All three flags are set on each call, because the shared module still holds those of the
    // last print and an offer flag left on would win over any other kind.
    module.SetOfferLayout(kind == OrderKind::Offer);
    module.SetConfirmationLayout(kind == OrderKind::Confirmation);
    module.SetSupplierOrderLayout(kind == OrderKind::SupplierOrder);
    module.FromEditor = false;
    module.DocumentKod = kod;
    module.PdfOutput = target == OrderPrintTarget::Pdf;
    module.PdfFileName = pdfFile;
    // Puts the output settings back even when printing throws; a PDF flag left on would turn the
    // next print of the shared module into a PDF.
    struct Clear {
        TDMAjanlatNyomt& m;
        ~Clear() {
            m.PdfOutput = false;
            m.PdfFileName.clear();
            m.FromEditor = false;
        }
    } clear{module};
    // A positive number of copies is the caller's (the editor's save confirmation); otherwise the
    // kind's setting for later prints.
    module.RequestedCopies = copies;
    struct ClearCopies {
        TDMAjanlatNyomt& m;
        ~ClearCopies() { m.RequestedCopies = 0; }
    } clearCopies{module};
    // Printer and PDF both count as output here; PrintDocument() tells them apart by PdfOutput,
    // set above.
    const bool done = module.PrintDocument(target != OrderPrintTarget::Preview);
    // On the printer path false has one cause, that no printer was found. For a PDF it is the
    // result of the saving, so the warning would not fit there.
    if (!done && target == OrderPrintTarget::Printer)
        ShowWarning(Msg::MSG_NINCS_NYOMTATO);
    return done;
}

} // namespace cv
