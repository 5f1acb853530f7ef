// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/TfrmSzerzNyomt.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TextLines.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "crm/CrmMessages.h"
#include "platform/BuildConstants.h"
#include "printing/DocumentBlocks.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintTemplateTexts.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportBuilders.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace cv {

// Lays the report out from the contract read: every position follows from the template, the
// settings and the contract, so the handlers only switch the item's second part and the separator.
class ContractReportBuilder {
public:
    // Contract and scheme are kept as references, not copied, so both must outlive the builder and
    // the report it makes.
    ContractReportBuilder(const ContractPrint& c, const TNyomtatoSema& scheme)
        : c(c)
        , scheme(scheme) {}

    // Hands the finished report to the caller. The report keeps a pointer to items and handlers
    // that use this object, so the builder has to live as long as the report is used.
    std::unique_ptr<Report> build();
    FunctionPipeline items;

private:
    // One item column: entry is its number among the template's item captions, which also decides
    // its line, with 0 to 2 leading and 3 to 7 the number columns. A null widthSetting means the
    // width is calculated. The last three members are filled in by build().
    struct Column {
        int entry;
        const char* name;
        const char* caption;
        const char* field;
        const char* widthSetting;
        double width;
        bool right;
        bool shown = true;
        bool secondLine = false;
        double left = 0;
    };

    ReportElement* add(ReportBand* band, ReportElementKind kind, const QString& name,
                       ReportElement* region = nullptr) {
        return AddBandElement(*r, band, kind, name, region);
    }
    // The height follows from the font size: one point is 0.3528 mm and the line takes 1.3 times
    // that, so 10 points give about 4.6 mm and 20 points about 9.2 mm.
    ReportElement* label(ReportBand* band, const QString& name, const QString& text, double l, double t,
                         double w, double size, bool bold = false, ReportElement* region = nullptr) {
        ReportElement* e = add(band, ReportElementKind::Label, name, region);
        e->setBounds(l, t, w, size * 0.3528 * 1.3);
        e->setCaption(text);
        e->font.pointSize = size;
        e->font.bold = bold;
        return e;
    }
    // A caption in the template's font and size.
    ReportElement* caption(ReportBand* band, const QString& name, const QString& text, double l, double t,
                           double w, bool bold = true) {
        ReportElement* e = label(band, name, text, l, t, w, c.captions.fontSize, bold);
        e->font.family = c.captions.fontName;
        return e;
    }
    ReportElement* line(ReportBand* band, const QString& name, double l, double t, double w) {
        ReportElement* e = add(band, ReportElementKind::Line, name);
        e->setBounds(l, t, w, 0);
        return e;
    }
    ReportElement* memo(ReportBand* band, const QString& name, const QStringList& lines, double l, double t,
                        double w, double size, ReportElement* region = nullptr) {
        ReportElement* e = add(band, ReportElementKind::Memo, name, region);
        // Without lines the memo has no height, so an address of one line leaves no gap under the
        // name; with lines it starts at 4 mm and stretches.
        e->setBounds(l, t, w, lines.isEmpty() ? 0 : 4);
        e->stretch = true;
        e->wordWrap = true;
        e->font.pointSize = size;
        e->setLines(lines);
        return e;
    }
    // Spans the printable width w and starts with no height, so an empty text takes no room and a
    // filled one pushes down what is tied to it.
    ReportElement* richText(ReportBand* band, const QString& name, const QString& text, double t) {
        ReportElement* e = add(band, ReportElementKind::RichText, name);
        e->setBounds(0, t, w, 0);
        e->stretch = true;
        e->font.pointSize = 10;
        e->setCaption(text);
        return e;
    }
    QString amount(int decimals, double value) const {
        return FormatAmountPlain(decimals, value) + QLatin1Char(' ') + c.currencyName;
    }

    void buildHeader();
    void buildDetail();
    void buildSummary();
    void buildFooter();
    QVariant itemField(int record, const QString& field) const;

    const ContractPrint& c;
    const TNyomtatoSema& scheme;
    std::unique_ptr<Report> r;
    // build() moves r out to the caller, but the handlers run later, during printing, and reach
    // the report through this plain pointer.
    Report* rp = nullptr;
    QList<Column> columns;
    bool twoLines = false;
    double w = 200;
};

// Supplies the item fields to the report by name. Records count from zero, so the first prints as
// "1. ". A record out of range or an unknown field gives an empty value. Prices and amounts carry
// the currency, and their decimals come from the session.
QVariant ContractReportBuilder::itemField(int record, const QString& f) const {
    if (record < 0 || record >= c.items.size())
        return {};
    const ContractPrintItem& i = c.items.at(record);
    const SessionState& s = Session();
    if (f == QLatin1String("SORSZAM"))
        return QString::number(record + 1) + QStringLiteral(". ");
    if (f == QLatin1String("TERMEKKOD"))
        return i.productCode;
    if (f == QLatin1String("ARUMEGNEVEZES"))
        return i.name;
    if (f == QLatin1String("VTSZ"))
        return i.tariff;
    if (f == QLatin1String("MENNYISEG"))
        return FormatAmountPlain(s.QuantityDecimals, i.quantity);
    if (f == QLatin1String("MEE"))
        return i.unit;
    if (f == QLatin1String("EGYSEGAR"))
        return amount(s.UnitPriceDecimals, i.unitPrice);
    if (f == QLatin1String("NETTO"))
        return amount(s.NetDecimals, i.net);
    if (f == QLatin1String("ENGEDMENYSZAZALEK"))
        return FormatAmountPlain(2, i.discountPercent) + QStringLiteral(" %");
    if (f == QLatin1String("KEDVEZMENYESEGYSEGAR"))
        return amount(s.UnitPriceDecimals, i.discountedUnitPrice);
    if (f == QLatin1String("KEDVEZMENYESNETTO"))
        return amount(s.NetDecimals, i.discountedNet);
    if (f == QLatin1String("HOSSZUMEGJEGYZES"))
        return NormalizeLineEnds(i.longRemark);
    return {};
}

std::unique_ptr<Report> ContractReportBuilder::build() {
    r = std::make_unique<Report>(QStringLiteral("repMain"));
    rp = r.get();
    r->documentName = c.documentTitle();
    r->pageWidth = 210;
    r->pageHeight = 297;
    r->marginLeft = scheme.BalMargo;
    r->marginTop = scheme.FelsoMargo;
    r->marginRight = scheme.JobbMargo;
    r->marginBottom = scheme.AlsoMargo;
    // One pass is enough, since the footer prints the page number without the number of pages.
    r->passes = 1;
    // Read after the margins are set, as the columns and blocks below are placed within this
    // width.
    w = r->printableWidth();
    // Count and fields are read from the contract when the report asks for them, not copied here.
    items.count = [this] { return int(c.items.size()); };
    items.read = [this](int record, const QString& f) { return itemField(record, f); };
    r->setPipeline(QStringLiteral("plDetails"), &items);
    r->pipelineName = QStringLiteral("plDetails");

    const ContractPrintCaptions& t = c.captions;
    // The order is the order of printing from left to right, and the name must stand before the
    // number columns. The widths are defaults in millimetres. Captions 8 and 9, for the remark and
    // the discount, are no columns; buildDetail() places them under the item.
    columns = {
        {0, "DetailSorszam", "FejlecSorszam", "SORSZAM", "Arajanlat_TetelSorszam", 6, false},
        {1, "DBTermekkod", "FejlecTermekkod", "TERMEKKOD", "Arajanlat_Termekkod", 25, false},
        {2, "DBArunev", "FejlecArunev", "ARUMEGNEVEZES", nullptr, 30, false},
        {3, "DBVtsz", "FejlecVtsz", "VTSZ", "Arajanlat_VTSZ", 24, false},
        {4, "DBMennyiseg", "FejlecMennyiseg", "MENNYISEG", "Arajanlat_Mennyiseg", 18, true},
        {5, "DBMee", "FejlecMee", "MEE", "Arajanlat_Mee", 8, false},
        {6, "DBEgysegar", "FejlecEgysegar", "EGYSEGAR", "Arajanlat_Egysegar", 22, true},
        {7, "DBNetto", "FejlecNetto", "NETTO", "Arajanlat_Netto", 23, true},
    };
    double leading = 0;
    double numbers = 0;
    // The item captions print bold in 8 points.
    ReportFont captionFont;
    captionFont.bold = true;
    const QFontMetricsF captionMetrics(captionFont.toQFont(), ReportMeasureDevice());
    for (Column& col : columns) {
        col.shown = t.itemShown(col.entry);
        // A setting replaces the default width when it is positive. The name column has none: its
        // 30 mm serves as the least room wanted when choosing between one line and two.
        if (col.widthSetting)
            col.width = ReadCompanySettingPositive(QLatin1String(col.widthSetting), col.width);
        // A hidden column adds to neither sum, so its room goes to the name.
        if (!col.shown)
            continue;
        // A column is at least as wide as its caption ("Sor." is narrow, "Zeile" is not), so that the
        // caption does not run into the next one.
        if (col.entry != 2)
            col.width =
                std::max(col.width, DotsToMm(captionMetrics.horizontalAdvance(t.itemText(col.entry))) + 1);
        if (col.entry <= 2)
            leading += col.width;
        else
            numbers += col.width;
    }
    // Accounts for the 1 mm gap that the placing loop leaves before the unit column.
    if (numbers > 0)
        numbers += 1;
    const bool anyLeading = t.itemShown(0) || t.itemShown(1) || t.itemShown(2);
    // With the default widths the leading columns take 6 + 25 + 30 = 61 mm and the numbers 24 + 18
    // + 8 + 22 + 23 + 1 = 96, together 157. A printable width of 190 holds them on one line; 150
    // does not, as 157 exceeds 149.5. With no leading column shown, one line is kept at any width.
    twoLines = anyLeading && leading + numbers > w - 0.5;
    // The name takes what the other columns of its line leave; on two lines the number columns
    // move under it, ending at the right edge.
    double nameWidth = w - 3;
    // The 3 mm taken off beforehand are the 2 mm left edge and the gap before the unit. On one
    // line of 190 mm with the default widths the name gets 187 - 6 - 25 - 95 = 61 mm, and the last
    // column ends exactly at 190.
    for (const Column& col : std::as_const(columns))
        if (col.shown && col.entry != 2 && (col.entry < 3 || !twoLines))
            nameWidth -= col.width;
    double x = 2;
    double second = w - (numbers > 0 ? numbers - 1 : 0);
    for (Column& col : columns) {
        // On a crowded line the remainder may be tiny or negative; 10 mm is the least the name
        // gets.
        if (col.entry == 2)
            col.width = std::max(10.0, nameWidth);
        if (!col.shown)
            continue;
        col.secondLine = twoLines && col.entry >= 3;
        // The cursor is a reference to the position of the line the column belongs to, so both
        // lines advance independently in the same loop.
        double& cursor = col.secondLine ? second : x;
        if (col.entry == 5)
            cursor += 1;
        col.left = cursor;
        cursor += col.width;
    }

    // Header and detail use the same column positions, which have to be final by now; that keeps
    // the captions above their values.
    buildHeader();
    buildDetail();
    buildSummary();
    buildFooter();
    // The member has to be moved explicitly, and r is empty afterwards. Code that runs during
    // printing must therefore use rp.
    return std::move(r);
}

// Positions down to the parties are fixed. Below them elements are tied to the parties' region,
// and the item captions to the upper text, so long addresses or texts push the rest down.
void ContractReportBuilder::buildHeader() {
    const ContractPrintCaptions& t = c.captions;
    ReportBand* b = r->headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("HeaderBand"), r.get());
    b->autoHeight = true;
    const QString font = t.fontName;

    ReportElement* title = label(b, QStringLiteral("lblTitle"), t.headerText(0), 0, 0, w - 75, 20, true);
    title->font.family = font;
    title->visible = t.headerShown(0);
    // The registration number and the identifier at the right end, their labels just before them.
    const double valueWidth = 30;
    const QList<std::tuple<int, const char*, const char*, QString, double>> numbers{
        {1, "lblIktatoszam", "DBKod", QString::number(c.kod), 0.5},
        {2, "lblAzonosito", "DBAzonosito", c.azonosito, 5.5}};
    // The labels run from w - 76 to w - 31, right-aligned, and the values start at w - 30, which
    // leaves 1 mm between them. A label and its value are shown or hidden together.
    for (const auto& [entry, captionName, valueName, value, top] : numbers) {
        ReportElement* cap = caption(b, QLatin1String(captionName), CaptionWithColon(t.headerText(entry)),
                                     w - valueWidth - 46, top, 45, false);
        cap->align = ReportAlign::Right;
        ReportElement* v =
            label(b, QLatin1String(valueName), value, w - valueWidth, top, valueWidth, 10, true);
        v->align = ReportAlign::Right;
        cap->visible = v->visible = t.headerShown(entry);
    }
    // This rule depends on the template's rules setting; the one a millimetre below it prints in
    // either case.
    line(b, QStringLiteral("lnTitle"), 0, 10.5, w)->visible = t.rules;
    line(b, QStringLiteral("lnTop"), 0, 11.5, w);

    const double half = w / 2;
    label(b, QStringLiteral("lblEgyreszrol"), t.headerText(3), 1, 13, half - 6, 9)->visible =
        t.headerShown(3);
    label(b, QStringLiteral("lblMasreszrol"), t.headerText(4), half + 2, 13, half - 3, 9)->visible =
        t.headerShown(4);
    caption(b, QStringLiteral("lblSzallito"), t.headerText(5), 1, 18, half - 6)->visible = t.headerShown(5);
    caption(b, QStringLiteral("lblVevo"), t.headerText(6), half + 2, 18, half - 3)->visible =
        t.headerShown(6);

    // The two parties in one region, so that what follows moves under the taller of them (or the logo).
    ReportElement* parties = add(b, ReportElementKind::Region, QStringLiteral("rgParties"));
    // The region starts 1 mm high and stretches to its contents, so the positions below are
    // planned from that height and shift with the growth.
    parties->setBounds(0, 24, w, 1);
    parties->stretch = true;
    // The supplier's text prints when the setting is missing or is "1" after trimming; another
    // value hides it.
    const bool supplierShown =
        ReadCompanySetting(QStringLiteral("Szamla logoreszben szoveg"), QStringLiteral("1")).trimmed() ==
        QLatin1String("1");
    // Splits an address into its first line, printed larger in bold italics, and the rest. The
    // name may wrap, so the rest is tied to it and moves down with it. Both elements are returned
    // because the supplier's may still have to move below a logo.
    const auto block = [&](const char* nameElement, const char* restElement, const QString& text, double left,
                           double width) {
        const auto [first, rest] = SplitAddressBlock(text);
        ReportElement* name = label(b, QLatin1String(nameElement), first, left, 0, width, 12, true, parties);
        name->font.italic = true;
        name->wordWrap = true;
        name->stretch = true;
        name->height = 6;
        ReportElement* lines = memo(b, QLatin1String(restElement), rest, left, 6.5, width, 10, parties);
        lines->shiftRelativeTo = name->name();
        return std::pair{name, lines};
    };
    double supplierLeft = 1;
    double supplierWidth = half - 5;
    QImage logo;
    // Data that cannot be read as a picture leave the image null, and the header is then laid out
    // as if there were no logo.
    if (!c.logo.isEmpty())
        logo.loadFromData(c.logo);
    double logoLeft = 1, logoTop = 0, logoWidth = 0;
    double supplierTop = 0;
    if (!logo.isNull()) {
        // Width and height in millimetres come from the pixels at 96 per inch: a picture of 300 by
        // 150 has the ratio 2 and its own width is 300 / 96 * 25.4, about 79.4 mm. The own size is
        // an upper limit below, so a small logo is not enlarged.
        const double ratio = double(logo.width()) / std::max(1, logo.height());
        const double own = logo.width() / 96.0 * 25.4;
        QString place =
            ReadCompanySetting(QStringLiteral("Szamla logo elhelyezes"), QStringLiteral("Háttérben"))
                .trimmed();
        // Without the supplier's text there is nothing to stand beside, so the logo gets the place
        // used for the background. A setting that is none of the known places counts as the right
        // side.
        if (!supplierShown)
            place = QStringLiteral("Háttérben");
        else if (place != QLatin1String("Háttérben") && place != QLatin1String("Bal oldalt") &&
                 place != QLatin1String("Fent"))
            place = QStringLiteral("Jobb oldalt");
        const double room = half - 5 - 1; // up to 5 mm before the centre rule
        // Beside the text, logo and supplier share the left half. With w = 190 the half is 95 and
        // room is 89: a logo on the left takes up to 44.5 mm, the text starts at 47.5 and is 42.5
        // wide, ending at 90, which is 5 mm before the centre.
        if (place == QLatin1String("Háttérben")) {
            logoWidth = std::min(own, half - 5);
        } else if (place == QLatin1String("Bal oldalt")) {
            logoWidth = std::min(own, room / 2);
            supplierLeft = 1 + logoWidth + 2;
            supplierWidth = half - 5 - supplierLeft;
        } else if (place == QLatin1String("Jobb oldalt")) {
            supplierWidth = room / 2;
            logoLeft = 1 + supplierWidth + 2;
            logoWidth = std::min(own, half - 5 - logoLeft);
        } else { // "Fent"
            logoTop = 1;
            logoWidth = std::min(own, room);
            // A logo on top pushes the supplier's text down by the logo's scaled height plus 2 mm.
            supplierTop = logoTop + logoWidth / ratio + 2;
        }
        ReportElement* image = add(b, ReportElementKind::Image, QStringLiteral("imgLogo"), parties);
        image->picture = logo;
        image->keepAspect = true;
        image->setBounds(logoLeft, logoTop, logoWidth, logoWidth / ratio);
    }
    auto [supplierName, supplierLines] =
        block("rtSzallitoNev", "rtSzallito", c.supplier, supplierLeft, supplierWidth);
    // block() places both parts at the top of the region, so the supplier's parts are moved here,
    // keeping the 6.5 mm between name and address.
    supplierName->top = supplierTop;
    supplierLines->top = supplierTop + 6.5;
    supplierName->visible = supplierLines->visible = supplierShown;
    auto [buyerName, buyerLines] = block("rtVevoNev", "rtVevo", c.buyer, half + 2, half - 3);
    Q_UNUSED(buyerName);
    Q_UNUSED(buyerLines);

    // Under the parties, following the region's final bottom.
    const double under = parties->bottom();
    // Ties an element to the region and returns it, so the call can wrap its creation. Without the
    // tie it would stay at its planned height and long addresses would print over it.
    const auto follow = [&](ReportElement* e) {
        e->shiftRelativeTo = parties->name();
        return e;
    };
    follow(label(b, QStringLiteral("lblMintSzallito"), t.headerText(7), 1, under + 2, half - 6, 9))->visible =
        t.headerShown(7);
    follow(label(b, QStringLiteral("lblMintVevo"), t.headerText(8), half + 2, under + 2, half - 3, 9))
        ->visible = t.headerShown(8);
    ReportElement* centre = add(b, ReportElementKind::Line, QStringLiteral("lnCentre"));
    centre->vertical = true;
    // The centre rule reaches from the top rule down to the lines under the parties.
    const auto [supplierFirst, supplierRest] = SplitAddressBlock(c.supplier);
    const auto [buyerFirst, buyerRest] = SplitAddressBlock(c.buyer);
    // The height of the parties is estimated here, because the vertical rule gets a fixed length
    // and is not stretched. It takes 6.5 mm for the name and 4.3 for each further line, and the
    // largest of the addresses, the logo, and the supplier's text below a logo.
    const double blockHeight = std::max(
        {6.5 + 4.3 * double(std::max(supplierRest.size(), buyerRest.size())),
         logo.isNull() ? 0.0 : logoTop + logoWidth / (double(logo.width()) / std::max(1, logo.height())),
         supplierTop + 6.5 + 4.3 * double(supplierRest.size())});
    // The rule starts at 12, needs 12 mm to reach the region at 24, then the estimated height and
    // 6 mm for the lines below. Four address lines give 6.5 + 17.2 = 23.7, so the rule is 41.7 mm
    // long.
    centre->setBounds(half, 12, 0, 12 + blockHeight + 6);
    centre->visible = c.captions.rules;
    follow(line(b, QStringLiteral("lnParties"), 0, under + 7, w));
    follow(label(b, QStringLiteral("lblAlulirott"), t.headerText(9), 1, under + 8.5, w - 2, 9))->visible =
        t.headerShown(9);
    // The dates: labels at least as wide as their texts, the dates centred under them.
    const QList<std::tuple<int, const char*, const char*, QDate, double>> dates{
        {10, "lblKelt", "DBKelt", c.kelt, w / 4}, {11, "lblLejarat", "DBLejarat", c.lejarat, 3 * w / 4}};
    // Each pair is centred on a quarter point of the page in a box 70 mm wide: with w = 190 the
    // first runs from 12.5 to 82.5 and the second from 107.5 to 177.5.
    for (const auto& [entry, captionName, valueName, date, centreX] : dates) {
        ReportElement* cap =
            follow(caption(b, QLatin1String(captionName), CaptionWithColon(t.headerText(entry)), centreX - 35,
                           under + 14, 70));
        cap->align = ReportAlign::Center;
        // The date goes under its caption, whose height depends on the template's font size: 0.46
        // stands for the 0.3528 * 1.3 of label(), so 12 points take about 5.5 mm, plus a gap of
        // 1.5.
        ReportElement* v = follow(label(b, QLatin1String(valueName), PrintedDate(date), centreX - 35,
                                        under + 14 + c.captions.fontSize * 0.46 + 1.5, 70, 10));
        v->align = ReportAlign::Center;
        cap->visible = v->visible = t.headerShown(entry);
    }
    // Repeats the date's position and adds the 4.6 mm of its 10 point line and a gap. A change in
    // the placing of the dates must be made here too.
    const double upperTop = under + 14 + c.captions.fontSize * 0.46 + 1.5 + 4.6 + 1.5;
    ReportElement* upper = follow(richText(b, QStringLiteral("rtFelsoSzoveg"), c.upperText, upperTop));
    const bool everyPage =
        ReadCompanySetting(QStringLiteral("Szerződésen felső megjegyzés megjelenítése"),
                           QStringLiteral("Minden oldalon")) == QLatin1String("Minden oldalon");
    // Unless the setting asks for every page, the upper text prints on the first page, and later
    // while the header is still overflowing, so that a long text is not cut off. The decision is
    // made at printing, when the page number is known.
    upper->onPrint = [this, everyPage](ReportElement& e) {
        e.visible = everyPage || rp->pageNumber() <= 1 || rp->headerOverflow();
    };

    // The item captions, on one or two rows.
    const double captionsTop = upperTop + 1.5;
    // A caption row takes 4.5 mm. On two lines the number columns' captions go to the second row,
    // and the rule below them moves down by the same 4.5.
    const double rows = twoLines ? 9 : 4.5;
    for (const Column& col : std::as_const(columns)) {
        if (!col.shown)
            continue;
        const double top = col.secondLine ? captionsTop + rows - 4.5 : captionsTop;
        ReportElement* cap = label(b, QLatin1String(col.caption), t.itemText(col.entry), col.left, top,
                                   col.width - 0.5, 8, true);
        cap->align = col.right ? ReportAlign::Right : ReportAlign::Left;
        // The captions follow the upper text, which was planned with no height and grows when
        // printed.
        cap->shiftRelativeTo = upper->name();
    }
    ReportElement* rule = line(b, QStringLiteral("lnItems"), 0, captionsTop + rows + 0.5, w);
    rule->shiftRelativeTo = upper->name();
    b->height = captionsTop + rows + 1;
}

// Lays out one item: the columns, then a second part with the discount and the long remark. The
// elements are created once for the report, and beforePrint decides for each record which of them
// appear.
void ContractReportBuilder::buildDetail() {
    const ContractPrintCaptions& t = c.captions;
    ReportBand* b = r->detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("DetailBand"), r.get());
    b->autoHeight = true;
    ReportElement* dots = line(b, QStringLiteral("lnSeparator"), 0, 0, w);
    dots->lineStyle = ReportLineStyle::Dot;
    dots->lineWeight = 0.5;
    ReportElement* name = nullptr;
    for (const Column& col : std::as_const(columns)) {
        if (!col.shown)
            continue;
        ReportElement* e = add(b, ReportElementKind::DBText, QLatin1String(col.name));
        e->pipelineName = QStringLiteral("plDetails");
        e->dataField = QLatin1String(col.field);
        e->setBounds(col.left, 1, col.width - 0.5, 4);
        e->font.pointSize = 8;
        e->align = col.right ? ReportAlign::Right : ReportAlign::Left;
        // The name alone among the columns may wrap, so its final height is known only at
        // printing. It is remembered because the elements below have to follow it.
        if (col.entry == 2) {
            e->wordWrap = true;
            e->stretch = true;
            name = e;
        }
        if (col.secondLine && name)
            e->shiftRelativeTo = name->name();
    }
    const double lineBottom = 5.2;
    // The second part: the discount line, then the long remark.
    const Column* unitPrice = nullptr;
    const Column* net = nullptr;
    // The pointers lead into columns, which is not changed after build() has placed it. A hidden
    // price column leaves its pointer null, and its discounted value is then left out.
    for (const Column& col : std::as_const(columns)) {
        if (col.entry == 6 && col.shown)
            unitPrice = &col;
        if (col.entry == 7 && col.shown)
            net = &col;
    }
    const double percentWidth = 20;
    double percentRight = 0;
    // The percentage ends 2.5 mm inside the first price column shown. With the unit price at 145
    // it runs from 127.5 to 147.5. With no price column it starts at the left edge, or 20 mm
    // before the middle when there are two lines.
    if (unitPrice || net)
        percentRight = (unitPrice ? unitPrice->left : net->left) + 2.5;
    else
        percentRight = (twoLines ? w / 2 : 1) + percentWidth;
    QList<ReportElement*> discount;
    ReportElement* percent = add(b, ReportElementKind::DBText, QStringLiteral("DBEngedmeny"));
    percent->pipelineName = QStringLiteral("plDetails");
    percent->dataField = QStringLiteral("ENGEDMENYSZAZALEK");
    percent->setBounds(percentRight - percentWidth, lineBottom, percentWidth, 4);
    percent->align = ReportAlign::Right;
    percent->font.pointSize = 8;
    ReportElement* discountCaption =
        label(b, QStringLiteral("lblKedvezmeny"), CaptionWithColon(t.itemText(9)),
              std::max(0.0, percent->left - 40), lineBottom, std::min(39.0, percent->left - 1), 8, true);
    discountCaption->align = ReportAlign::Right;
    discount << percent << discountCaption;
    // The discounted unit price and net amount stand in the same columns as the undiscounted ones,
    // so the figures line up; a null column is skipped.
    for (const auto& [col, element, field] : {std::tuple{unitPrice, "DBKedvEgysegar", "KEDVEZMENYESEGYSEGAR"},
                                              std::tuple{net, "DBKedvNetto", "KEDVEZMENYESNETTO"}}) {
        if (!col)
            continue;
        ReportElement* e = add(b, ReportElementKind::DBText, QLatin1String(element));
        e->pipelineName = QStringLiteral("plDetails");
        e->dataField = QLatin1String(field);
        e->setBounds(col->left, lineBottom, col->width - 0.5, 4);
        e->align = ReportAlign::Right;
        e->font.pointSize = 8;
        discount << e;
    }
    ReportElement* remark = add(b, ReportElementKind::DBMemo, QStringLiteral("DBHosszuMegjegyzes"));
    remark->pipelineName = QStringLiteral("plDetails");
    remark->dataField = QStringLiteral("HOSSZUMEGJEGYZES");
    remark->setBounds(twoLines ? 2 : 8, lineBottom + 4.3, w - 10, 4);
    remark->wordWrap = true;
    remark->stretch = true;
    remark->font.pointSize = 8;
    remark->font.italic = true;
    // What lies under the first line moves with the name's final height; on two lines the numbers
    // follow the name already and the second part follows the numbers' line.
    ReportElement* anchor = nullptr;
    if (twoLines) {
        for (const Column& col : std::as_const(columns))
            if (col.shown && col.secondLine)
                anchor = &r->element(QLatin1String(col.name));
    }
    if (!anchor)
        anchor = name;
    // With the name hidden on a single line there is no anchor: nothing in that line can grow, so
    // the second part keeps its fixed place.
    if (anchor) {
        const double shift = anchor->bottom() - 5;
        for (ReportElement* e : std::as_const(discount)) {
            e->top += shift;
            e->shiftRelativeTo = anchor->name();
        }
        remark->top += shift;
        remark->shiftRelativeTo = anchor->name();
    }
    const bool discountOn = t.itemShown(9);
    const bool remarkOn = t.itemShown(8);
    const double remarkWithDiscount = remark->top;
    // Less the 4.3 mm of the discount line, so the remark moves up into its place when an item has
    // no discount. When shift is 0 the two tops are 9.5 and 5.2.
    const double remarkAlone = remark->top - 4.3;
    // The separator is off without the setting and on for "1", "I" or "Y"; trimming and upper case
    // make " y" count as well. It is read once for the report, not for each item.
    const bool separator = [] {
        const QString s = ReadCompanySetting(QStringLiteral("Szerzodes sortagolo vonal"), QStringLiteral("0"))
                              .trimmed()
                              .toUpper();
        return s == QLatin1String("1") || s == QLatin1String("I") || s == QLatin1String("Y");
    }();
    // Runs before each item. The same elements serve every record, so visibility and the remark's
    // top are set in both directions here; otherwise an item would keep the state of the one
    // before it.
    b->beforePrint = [this, discount, remark, dots, discountOn, remarkOn, remarkWithDiscount, remarkAlone,
                      separator] {
        const int record = rp->recordNumber();
        const ContractPrintItem* item = record >= 0 && record < c.items.size() ? &c.items[record] : nullptr;
        const bool withDiscount = item && item->discountPercent != 0 && discountOn;
        for (ReportElement* e : discount)
            e->visible = withDiscount;
        remark->visible = item && remarkOn && !item->remark.trimmed().isEmpty();
        remark->top = withDiscount ? remarkWithDiscount : remarkAlone;
        // The dotted rule belongs to the top of an item, so the first item goes without it.
        dots->visible = separator && record > 0;
    };
    // The planned height covers the first line; with autoHeight the band adapts to what an item
    // shows.
    b->height = lineBottom;
}

// Prints the totals, then the lower text, then place, date and signatures. The part after the
// lower text is tied to it, so a long text moves the signatures down.
void ContractReportBuilder::buildSummary() {
    const ContractPrintCaptions& t = c.captions;
    ReportBand* b = r->summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("SummaryBand"), r.get());
    b->autoHeight = true;
    const int d = Session().NetDecimals;
    line(b, QStringLiteral("lnTotal"), 0, 0.5, w)->visible = t.rules;
    ReportElement* net = label(b, QStringLiteral("lblNettoOsszesen"),
                               CaptionWithColon(t.headerText(13)) + QLatin1Char(' ') + amount(d, c.netTotal),
                               w / 2, 1.5, w / 2 - 1, 10);
    net->align = ReportAlign::Right;
    net->visible = t.headerShown(13);
    ReportElement* total =
        label(b, QStringLiteral("lblOsszesen"), t.headerText(12), 1, 1.5, w / 2 - 2, 10, true);
    // The caption at the left belongs to the net total and is hidden with it.
    total->visible = net->visible;
    double y = 1.5 + 4.6;
    // The rounding and the grand total appear together, and just when the net total is shown. The
    // rounding is the rounded gross less the gross, so 1003 rounded to 1005 gives 2 and a rounding
    // down gives a negative figure. It prints with two decimals whatever the session's setting.
    if (net->visible && c.roundingShown()) {
        ReportElement* rounding =
            label(b, QStringLiteral("lblKerekites"),
                  CaptionWithColon(t.headerText(14)) + QLatin1Char(' ') +
                      FormatAmountPlain(2, c.roundedGross - c.grossTotal) + QLatin1Char(' ') + c.currencyName,
                  w / 2, 1.5 + 4.5, w / 2 - 1, 10);
        rounding->align = ReportAlign::Right;
        ReportElement* grand =
            label(b, QStringLiteral("lblVegosszesen"),
                  CaptionWithColon(t.headerText(12)) + QLatin1Char(' ') + amount(d, c.roundedGross), w / 2,
                  1.5 + 4.5 + 4.6 + 2.5, w / 2 - 1, 10, true);
        grand->align = ReportAlign::Right;
        // The lower text starts 3 mm under the last total: at 9.1 mm without rounding, and at
        // about 20.7 with it, as the grand total begins at 13.1 and is 4.6 high.
        y = grand->bottom();
    }
    ReportElement* lower = richText(b, QStringLiteral("rtAlsoSzoveg"), c.lowerText, y + 3);
    // The signature area moves down with the lower text.
    const double top = lower->top + 8;
    const auto follow = [&](ReportElement* e) {
        e->shiftRelativeTo = lower->name();
        return e;
    };
    follow(
        caption(b, QStringLiteral("lblHely"), CaptionWithColon(t.headerText(15)), 1, top, w / 2 - 2, false))
        ->visible = t.headerShown(15);
    follow(caption(b, QStringLiteral("lblDatum"), CaptionWithColon(t.headerText(16)), 1, top + 6, w / 2 - 2,
                   false))
        ->visible = t.headerShown(16);
    const double signTop = top + 24;
    // Each signature has 10 mm free on both sides of its half: with w = 190 the lines run from 10
    // to 85 and from 105 to 180. Line and title are shown or hidden together.
    for (const auto& [entry, lineName, titleName, left] :
         {std::tuple{17, "lnSzallitoAlairas", "lblSzallitoAlairas", 10.0},
          std::tuple{18, "lnVevoAlairas", "lblVevoAlairas", w / 2 + 10}}) {
        ReportElement* signLine = follow(line(b, QLatin1String(lineName), left, signTop, w / 2 - 20));
        signLine->lineStyle = ReportLineStyle::Dot;
        ReportElement* title = follow(
            caption(b, QLatin1String(titleName), t.headerText(entry), left, signTop + 1, w / 2 - 20, false));
        title->align = ReportAlign::Center;
        signLine->visible = title->visible = t.headerShown(entry);
    }
    b->height = signTop + 6;
}

// The footer has a fixed height. Its text may use the width less 30 mm, and the page number takes
// those last 30, so the two do not meet.
void ContractReportBuilder::buildFooter() {
    ReportBand* b = r->footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("FooterBand"), r.get());
    b->height = 8;
    ReportElement* credit =
        label(b, QStringLiteral("lblLablec"), TfrmSzerzNyomt::FooterText(), 0, 1, w - 30, 7);
    credit->wordWrap = true;
    ReportElement* page = add(b, ReportElementKind::Variable, QStringLiteral("varOldal"));
    page->variable = ReportVariable::PageNumber;
    page->setBounds(w - 30, 1, 30, 4);
    page->align = ReportAlign::Right;
    page->font.pointSize = 8;
    const QString word = Msg::rsOldal.text();
    // The word is fetched once and copied into the handler, while the number is asked for on each
    // page: page 3 prints "3. " followed by the word.
    page->onGetText = [this, word](ReportElement&, QString& text) {
        text = QString::number(rp->pageNumber()) + QStringLiteral(". ") + word;
    };
}

// ---- the report object ---------------------------------------------------------------------------------

TfrmSzerzNyomt::TfrmSzerzNyomt(DbConnection& company, QObject* parent)
    : QObject(parent)
    , m_company(company) {
    setObjectName(QStringLiteral("frmSzerzNyomt"));
}

// The destructor has to be defined in this file, where ContractReportBuilder is complete, because
// destroying the owned builder needs the full class.
TfrmSzerzNyomt::~TfrmSzerzNyomt() = default;

QString TfrmSzerzNyomt::FooterText() {
    return Msg::SZERZODES_LABLEC.text();
}

// Reads the contract and builds the report; OutputContract() can then print, save or show it. The
// preview and PDF choices are remembered for that call, so this one must come first.
bool TfrmSzerzNyomt::PrepareContract(const QString& code, bool preview, bool pdf, bool editorData) {
    WaitCursor wait;
    m_preview = preview;
    m_pdf = pdf;
    m_scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Arajanlat);
    LoadPrintTemplateTextsForCurrentLanguage();
    const QString trimmed = code.trimmed();
    // An empty code means a contract that has not been stored, and editorData asks for the
    // editor's state of a stored one. Both need EditorContract to be set by the caller, and
    // without it nothing is built.
    if (trimmed.isEmpty() || editorData) {
        if (!EditorContract)
            return false;
        m_contract = ContractPrintFromEditor(m_company, *EditorContract);
    } else {
        // A code that is not a number becomes 0 in toInt() and is looked up as such.
        std::optional<ContractPrint> stored = ReadStoredContractPrint(m_company, trimmed.toInt());
        if (!stored) {
            ShowWarning(Msg::MSG_SZERZODES_NEM_TALALHATO);
            return false;
        }
        m_contract = std::move(*stored);
    }
    // The builder refers to m_contract and m_scheme, so both are filled before it is made. It
    // stays a member beside the report, whose pipeline and handlers call back into it while
    // printing.
    m_builder = std::make_unique<ContractReportBuilder>(m_contract, m_scheme);
    m_report = m_builder->build();
    return true;
}

// Without preview the report is printed, saved as PDF, or both, printing first. With preview, or
// when neither was asked for, the preview window opens. False means that there was no report or no
// printer, or that SaveReportAsPdf() returned false.
bool TfrmSzerzNyomt::OutputContract(bool print, int copies) {
    if (!m_report)
        return false;
    QString printer = m_scheme.PrinterName;
    // An empty name, the Hungarian word for the default in any case, and the word in the current
    // language all stand for the default printer, since the scheme may have been stored under
    // another language.
    if (printer.isEmpty() || printer.compare(QLatin1String("Alapértelmezett"), Qt::CaseInsensitive) == 0 ||
        printer == Msg::rsAlapertelmezett.text())
        printer = QStringLiteral("Default");
    const QString title = m_contract.documentTitle();
    m_report->documentName = title;
    if (!m_preview && print) {
        if (!HasRealPrinter(ReportPrinterNames())) {
            ShowErrorWithCaption(Msg::MSG_NINCS_NYOMTATO, Msg::MSG_HIBA.text());
            return false;
        }
        CheckCopies(copies);
        ReportPrinterSetup setup;
        setup.printerName = printer;
        setup.copies = copies;
        m_report->device = ReportDevice::Printer;
        PrintReport(*m_report, setup);
        // The device goes back to the screen after printing, as the same report may be saved as
        // PDF next or shown later.
        m_report->device = ReportDevice::Screen;
        // When a PDF was asked for as well, control goes on to the saving below.
        if (!m_pdf)
            return true;
    }
    if (!m_preview && m_pdf)
        return SaveReportAsPdf(*m_report, title);
    PreviewDocument document;
    document.report = m_report.get();
    // The preview offers printing just when the caller asked for both preview and printing.
    document.printEnabled = m_preview && print;
    document.helpPage = HelpPage;
    document.pdfTitle = title;
    m_report->printerSetup.printerName = printer;
    // The preview gets at least one copy, so a count of zero or less becomes 1.
    m_report->printerSetup.copies = std::max(1, copies);
    SPreviewForm1().ShowDocument(document);
    return true;
}

} // namespace cv
