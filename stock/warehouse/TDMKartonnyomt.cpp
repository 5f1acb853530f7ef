// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/warehouse/TDMKartonnyomt.h"

#include "common/LanguageFormats.h"
#include "stock/StockReportHelpers.h"
#include "stock/warehouse/TRaktarKeszletForm.h"

#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/Report.h"
#include "printing/schemes/PrinterSchemes.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "platform/BuildConstants.h"

#include <QDate>

namespace cv {

namespace {

// Turns one product's warehouse stock card into a printable report and hands it to the preview.
// FromWindow gathers the card window's data, the settings and the printer scheme into a
// StockCardPrint; Build copies that into m_card and lays out the bands, and PrintCard chains the
// two. Build prints nothing: its band callbacks run later, while the report is generated, and read
// m_card, the running sums and PageTotals, so these must stay unchanged until then. The first of
// the two passes stores the sums at each page's end, which the next page's header shows as carried
// over. The helpers here place elements in millimetres from the printable area's left edge.
ReportElement* label(Report& r, ReportBand* band, const QString& name, double left, double top, double width,
                     const QString& caption = {}, ReportAlign align = ReportAlign::Left, bool bold = false) {
    ReportElement* e =
        AddReportElement(r, band, ReportElementKind::Label, name, left, top, width, 4, caption, align);
    e->font.bold = bold;
    return e;
}

ReportElement* line(Report& r, ReportBand* band, const QString& name, double top, double width) {
    ReportElement* l = AddReportElement(r, band, ReportElementKind::Line, name, 0, top, width, 0);
    l->lineWeight = 0.75;
    return l;
}

// Looks the key up among this module's translated texts; the Hungarian text given with it is the
// fallback, so a caption without a translation still prints.
QString text(const TDMKartonnyomt* module, const char* key, const QString& hungarian) {
    return GetComponentFormTextOr(QString::fromLatin1(key), module, hungarian);
}

// The column of each card value: left edge and width in millimetres of a 197 mm wide page, scaled.
struct CardColumn {
    const char* name;
    double left;
    double width;
    ReportAlign align;
};
// The nine columns adjoin and add up to 197 mm: Szoveg starts at 57 and is 42 wide, so
// Beszerzesiar starts at 99. The order is relied on elsewhere: the titles and the detail values
// are matched to it by index, and the carried sums, footer and summary take columns 5 and 6 and
// the opening stock column 7 by number. Moving a column means changing all of these together.
const CardColumn kCardColumns[] = {
    {"Datum", 0, 18, ReportAlign::Left},          {"Bizonylatszam", 18, 24, ReportAlign::Left},
    {"Mozgasnem", 42, 15, ReportAlign::Left},     {"Szoveg", 57, 42, ReportAlign::Left},
    {"Beszerzesiar", 99, 22, ReportAlign::Right}, {"Novekedes", 121, 19, ReportAlign::Right},
    {"Csokkenes", 140, 19, ReportAlign::Right},   {"Keszlet", 159, 22, ReportAlign::Right},
    {"Sorszam", 181, 16, ReportAlign::Right}};

} // namespace

TDMKartonnyomt::TDMKartonnyomt(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("DMKartonnyomt"));
}

// Defaulted here and not in the header, because the unique_ptr members need the complete Report
// and FunctionPipeline types to delete them and the header only declares those.
TDMKartonnyomt::~TDMKartonnyomt() = default;

// With a closed or empty list the product and warehouse fields keep their defaults, while the
// settings and scheme are still read. The list must stand on the row whose card is wanted, as the
// fields come from its current row.
StockCardPrint TDMKartonnyomt::FromWindow(const TRaktarKeszletForm& w) {
    StockCardPrint c;
    const DataSet* list = w.RaktarkeszletLekQuery;
    if (list->isActive() && !list->isEmpty()) {
        c.productName = list->fieldValue(QStringLiteral("MEGNEVEZES")).toString();
        c.productCode = list->fieldValue(QStringLiteral("ARUKOD")).toString();
        c.productNumber = list->fieldValue(QStringLiteral("SORSZAM")).toInt();
        c.warehouseName = list->fieldValue(QStringLiteral("RAKTARSZOVEG")).toString();
        c.minimumStock = list->fieldValue(QStringLiteral("MINMENNYISEG")).toDouble();
        c.unit = list->fieldValue(QStringLiteral("MEE")).toString();
    }
    // The opening stock and the rows are what the window's last OpenStockCard loaded; nothing is
    // queried here. The caller has to reload the card first, otherwise the header could name one
    // product and the lines belong to another.
    c.opening = w.NyitoKeszlet;
    c.rows = w.Karton;
    c.companyLine1 = ReadCompanySetting(QStringLiteral("Listara irando elso sor"), QString());
    c.companyLine2 = ReadCompanySetting(QStringLiteral("Listara irando masodik sor"), QString());
    c.printCompany = ReadCompanySettingBool(QStringLiteral("Cegnev nyomtatasa"), QStringLiteral("1"));
    c.printDate = ReadCompanySettingBool(QStringLiteral("Lista datumanak nyomtatasa"), QStringLiteral("1"));
    const TNyomtatoSema scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Karton);
    c.paperType = scheme.Laptipus;
    c.marginLeft = scheme.BalMargo;
    c.marginTop = scheme.FelsoMargo;
    c.marginRight = scheme.JobbMargo;
    c.marginBottom = scheme.AlsoMargo;
    c.printerName = scheme.PrinterName;
    // The session's decimals are the starting values; ScanDecimals later raises them where a row
    // was stored with more.
    c.quantityDecimals = Session().QuantityDecimals;
    c.unitPriceDecimals = Session().UnitPriceDecimals;
    return c;
}

// The decimals only go up. With 0 given and rows stored with 2 and 3 decimals the result is 3, and
// then every quantity on the card prints with 3, so the figures of a column line up. Without rows
// the given values stay.
void TDMKartonnyomt::ScanDecimals(StockCardPrint& card) {
    for (const WarehouseStockQuery::CardRow& r : card.rows) {
        card.quantityDecimals = std::max(card.quantityDecimals, r.quantityDecimals);
        card.unitPriceDecimals = std::max(card.unitPriceDecimals, r.unitPriceDecimals);
    }
}

// The returned report belongs to the module and lives until the next Build, which destroys it. A
// reference or pointer from an earlier call must not be used after that.
Report& TDMKartonnyomt::Build(const StockCardPrint& input) {
    // The copy matters: the band callbacks read m_card during generation, when the caller's
    // temporary StockCardPrint may be gone. The decimals are scanned before the format lambdas
    // below capture them.
    m_card = input;
    ScanDecimals(m_card);
    // Cleared once per build and not per pass, since the second pass depends on the sums the first
    // one stored.
    PageTotals.clear();
    // The old report is replaced before the old pipeline is, so a report in use does not point to
    // a pipeline already deleted.
    m_report = std::make_unique<Report>(QStringLiteral("ppReport1"));
    Report& r = *m_report;
    r.documentName = text(this, "ppReport1", QStringLiteral("Raktári nyilvántartó karton"));
    // For paper type 0 the report keeps its own default page size. The size and margins have to be
    // set before printableWidth is read below, as every horizontal position derives from it.
    if (m_card.paperType != 0) {
        r.pageWidth = 216;
        r.pageHeight = 305;
    }
    r.marginLeft = m_card.marginLeft;
    r.marginTop = m_card.marginTop;
    r.marginRight = m_card.marginRight;
    r.marginBottom = m_card.marginBottom;
    // The footer is hidden on the last page, and which page is the last is known only after a
    // complete first pass.
    r.passes = 2;
    r.printerSetup.printerName =
        m_card.printerName.isEmpty() ? QStringLiteral("Default") : m_card.printerName;
    const double w = r.printableWidth();
    // Stretches the 197 mm layout to the real width. A printable width of 203.3 mm gives about
    // 1.032, so the 42 mm Szoveg column becomes about 43.3 mm. Heights and vertical positions are
    // not scaled.
    const double scale = w / 197.0;

    m_pipeline = std::make_unique<FunctionPipeline>();
    // The pipeline only tells how many records there are. The read function returns an empty value
    // because the detail band fetches its row from m_card by record number.
    m_pipeline->count = [this] { return int(m_card.rows.size()); };
    m_pipeline->read = [](int, const QString&) { return QVariant(); };
    // The report receives a plain pointer, so m_pipeline has to stay alive as long as the report
    // is generated.
    r.setPipeline(QStringLiteral("Karton"), m_pipeline.get());
    r.pipelineName = QStringLiteral("Karton");

    const int qd = m_card.quantityDecimals;
    // The decimals are captured by value and the lambda is copied into the callbacks, because they
    // run after Build has returned and its locals are gone.
    const auto quantity = [qd](double v) { return FormatAmountPlain(qd, v); };
    const int pd = m_card.unitPriceDecimals;

    // The page header: title, date, company, the product block, the column titles and the carry-over.
    ReportBand* h = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    h->height = 70;
    label(r, h, QStringLiteral("ppLabelCim"), 0, 0, w,
          text(this, "ppLabelCim", QStringLiteral("RAKTÁRI NYILVÁNTARTÓ KARTON")), ReportAlign::Center, true)
        ->font.pointSize = 12;
    ReportElement* dateCaption = label(r, h, QStringLiteral("ppLabelDatum"), 0, 7, 14,
                                       text(this, "ppLabelDatum", QStringLiteral("Dátum:")));
    ReportElement* date = label(r, h, QStringLiteral("ppDatum"), 14, 7, 30, DateText(QDate::currentDate()));
    ReportElement* company1 =
        label(r, h, QStringLiteral("Cegneve1"), w - 90, 6, 90, m_card.companyLine1, ReportAlign::Right);
    company1->font.pointSize = 9;
    ReportElement* company2 =
        label(r, h, QStringLiteral("Cegneve2"), w - 90, 11, 90, m_card.companyLine2, ReportAlign::Right);
    dateCaption->visible = date->visible = m_card.printDate;
    company1->visible = company2->visible = m_card.printCompany;

    // Ten boxes in three rows at 18, 28 and 38 mm, on the same 197 mm base as the columns. Those
    // with an empty value print their caption over a blank field.
    const struct {
        const char* name;
        const char* caption;
        QString value;
        double left, top, width;
    } cells[] = {
        {"lblMegnevezes", "Megnevezés, méret, minőség:", m_card.productName, 0, 18, 100},
        {"lblNyilvantartasiSzam", "Nyilvántartási szám:", m_card.productCode, 100, 18, 50},
        {"lblRaktariElhelyezes", "Raktári elhelyezés:", QString(), 150, 18, 47},
        {"lblFokonyviSzamla", "A főkönyvi számla száma:", QString(), 0, 28, 50},
        {"lblTermekjegyzekszam", "Termékjegyzékszám:", QString::number(m_card.productNumber), 50, 28, 50},
        {"lblRaktariKod", "Raktári  kód (megnevezés):", m_card.warehouseName, 100, 28, 97},
        {"lblKeszletLegkisebb", "Készlet: legkisebb:", quantity(m_card.minimumStock), 0, 38, 50},
        {"lblLegnagyobb", "legnagyobb:", QString(), 50, 38, 30},
        {"lblMertekegyseg", "Mértékegység:", m_card.unit, 80, 38, 40},
        {"lblEgysegar", "Egységár:", QString(), 120, 38, 40},
    };
    // Each box is 10 mm high, with a small caption at its top and the bold value 5 mm down: the
    // box at 18 has its caption at 18.5, its value at 23 and ends at 28, where the next row
    // begins. The texts are set in 1 mm on both sides, hence the width less 2.
    for (const auto& c : cells) {
        ReportElement* frame = AddReportElement(r, h, ReportElementKind::Shape,
                                                QString::fromLatin1(c.name) + QStringLiteral("Keret"),
                                                c.left * scale, c.top, c.width * scale, 10);
        frame->lineWeight = 0.5;
        label(r, h, QString::fromLatin1(c.name), c.left * scale + 1, c.top + 0.5, c.width * scale - 2,
              text(this, c.name, QString::fromUtf8(c.caption)))
            ->font.pointSize = 6;
        label(r, h, QString::fromLatin1(c.name) + QStringLiteral("Adat"), c.left * scale + 1, c.top + 5,
              c.width * scale - 2, c.value, ReportAlign::Left, true);
    }
    // The page number fills the last 37 mm of the third row. It stands apart from the list because
    // its value changes per page and the header callback needs the element.
    AddReportElement(r, h, ReportElementKind::Shape, QStringLiteral("lblOldalszamKeret"), 160 * scale, 38,
                     37 * scale, 10)
        ->lineWeight = 0.5;
    label(r, h, QStringLiteral("lblOldalszam"), 160 * scale + 1, 38.5, 37 * scale - 2,
          text(this, "lblOldalszam", QStringLiteral("Oldalszám:")))
        ->font.pointSize = 6;
    ReportElement* page = label(r, h, QStringLiteral("ppOldalszam"), 160 * scale + 1, 43, 37 * scale - 2, {},
                                ReportAlign::Left, true);

    // Matched by index to kCardColumns, so both lists need the same order and length.
    const char* titles[] = {"Dátum",     "Bizonylatszám", "Mozgásnem", "Szöveg", "Beszerzési ár",
                            "Növekedés", "Csökkenés",     "Készlet",   "Sorszám"};
    for (size_t i = 0; i < std::size(kCardColumns); ++i) {
        const CardColumn& c = kCardColumns[i];
        label(r, h, QStringLiteral("Cim") + QLatin1String(c.name), c.left * scale, 52, c.width * scale - 1,
              text(this, (QStringLiteral("Cim") + QLatin1String(c.name)).toLatin1().constData(),
                   QString::fromUtf8(titles[i])),
              c.align, true);
    }
    line(r, h, QStringLiteral("ppLineCim"), 57, w);
    ReportElement* carry =
        label(r, h, QStringLiteral("FejlecNyitoMennyiseg"), 0, 59, 90, {}, ReportAlign::Left, true);
    ReportElement* carryIn = label(r, h, QStringLiteral("AthozatNovekedes"), kCardColumns[5].left * scale, 59,
                                   kCardColumns[5].width * scale - 1, {}, ReportAlign::Right);
    ReportElement* carryOut = label(r, h, QStringLiteral("AthozatCsokkenes"), kCardColumns[6].left * scale,
                                    59, kCardColumns[6].width * scale - 1, {}, ReportAlign::Right);
    ReportElement* opening = label(r, h, QStringLiteral("NyitoMennyiseg"), kCardColumns[7].left * scale, 59,
                                   kCardColumns[7].width * scale - 1, {}, ReportAlign::Right);
    const QString openingCaption =
        text(this, "msgIdoszakNyitoMenny", QStringLiteral("Időszaknyitó mennyiség:")) + QLatin1Char(' ');
    const QString carriedCaption = text(this, "msgAthozat", QStringLiteral("Áthozat:")) + QLatin1Char(' ');
    // Runs for each page. Page 1 shows the opening stock in the Keszlet column; later pages hide
    // it and show the carried sums instead.
    h->beforePrint = [this, &r, page, carry, carryIn, carryOut, opening, openingCaption, carriedCaption,
                      quantity] {
        const int n = r.pageNumber();
        page->setCaption(text(this, "msgOldal", QStringLiteral("%d. oldal"))
                             .replace(QStringLiteral("%d"), QString::number(n)));
        carry->setCaption(n <= 1 ? openingCaption : carriedCaption);
        opening->visible = n <= 1;
        opening->setCaption(quantity(m_card.opening));
        // PageTotals counts from 0, so page n finds the page before it at n - 2: page 3 reads
        // entry 1, the sums up to the end of page 2. The size test keeps the index in range when
        // that entry is not stored yet.
        const bool carried = n >= 2 && PageTotals.size() >= n - 1;
        carryIn->visible = carryOut->visible = carried;
        if (carried) {
            carryIn->setCaption(quantity(PageTotals[n - 2].first));
            carryOut->setCaption(quantity(PageTotals[n - 2].second));
        }
    };

    // One line per movement.
    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    d->height = 5;
    d->autoHeight = true;
    QList<ReportElement*> cells2;
    for (const CardColumn& c : kCardColumns) {
        ReportElement* e = label(r, d, QStringLiteral("Adat") + QLatin1String(c.name), c.left * scale, 0.5,
                                 c.width * scale - 1, {}, c.align);
        // Only the text column wraps and stretches; together with the band's automatic height a
        // long text makes its line taller instead of being cut off.
        e->wordWrap = QLatin1String(c.name) == QLatin1String("Szoveg");
        e->stretch = e->wordWrap;
        cells2 << e;
    }
    d->beforePrint = [this, &r, cells2, quantity, pd] {
        const int i = r.recordNumber();
        if (i < 0 || i >= m_card.rows.size())
            return;
        const WarehouseStockQuery::CardRow& row = m_card.rows[i];
        // In the order of kCardColumns; the loop below assigns them to the cells by position.
        const QStringList values{DateText(row.date),
                                 row.document,
                                 WarehouseStockQuery::MovementWord(row.code),
                                 row.text,
                                 FormatAmountPlain(pd, row.price),
                                 quantity(row.increase),
                                 quantity(row.decrease),
                                 quantity(row.balance),
                                 QString::number(row.serial)};
        for (int c = 0; c < cells2.size(); ++c)
            cells2[c]->setCaption(values[c]);
    };
    // The running sums count a line once it is laid out, on the page it went to.
    d->afterPrint = [this, &r] {
        const int i = r.recordNumber();
        if (i < 0 || i >= m_card.rows.size())
            return;
        m_increase += m_card.rows[i].increase;
        m_decrease += m_card.rows[i].decrease;
    };
    // Both passes have to sum from zero. If the first ended at 15 and the sums were kept, a page 1
    // with an increase of 10 would show 25 in the second pass.
    const auto restart = [this] {
        m_increase = 0;
        m_decrease = 0;
    };
    r.startFirstPass = restart;
    r.startSecondPass = restart;

    // "Átvitel:" at the foot of every page but the last; the first pass stores each page's sums.
    ReportBand* f = r.footerBand =
        new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    f->height = 7;
    line(r, f, QStringLiteral("ppLineAtvitel"), 0.5, w);
    label(r, f, QStringLiteral("ppLabelAtvitel"), 0, 1.5, 40,
          text(this, "ppLabelAtvitel", QStringLiteral("Átvitel:")), ReportAlign::Left, true);
    ReportElement* outIn = label(r, f, QStringLiteral("AtvitelNovekedes"), kCardColumns[5].left * scale, 1.5,
                                 kCardColumns[5].width * scale - 1, {}, ReportAlign::Right);
    ReportElement* outOut = label(r, f, QStringLiteral("AtvitelCsokkenes"), kCardColumns[6].left * scale, 1.5,
                                  kCardColumns[6].width * scale - 1, {}, ReportAlign::Right);
    f->beforePrint = [this, &r, f, outIn, outOut, quantity] {
        const int n = r.pageNumber();
        // Stores a page's sums the first time it is reached. The sums run on over the pages:
        // increases of 10 on page 1 and 5 on page 2 are stored as 10 and 15. In the second pass
        // the entries exist already and are left alone.
        while (PageTotals.size() < n)
            PageTotals.append({m_increase, m_decrease});
        // A page count of 0 means the total is not known yet, and the footer stays visible. Once
        // it is known the last page hides its footer, as the summary gives the final sums.
        for (ReportElement* e : f->elements)
            e->visible = r.pageCount() == 0 || n < r.pageCount();
        outIn->setCaption(quantity(m_increase));
        outOut->setCaption(quantity(m_decrease));
    };

    ReportBand* s = r.summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    s->height = 7;
    line(r, s, QStringLiteral("ppLineOsszesen"), 0.5, w);
    label(r, s, QStringLiteral("ppLabelOsszesen"), 0, 1.5, 40,
          text(this, "ppLabelOsszesen", QStringLiteral("Összesen:")), ReportAlign::Left, true);
    ReportElement* sumIn = label(r, s, QStringLiteral("OsszesenNovekedes"), kCardColumns[5].left * scale, 1.5,
                                 kCardColumns[5].width * scale - 1, {}, ReportAlign::Right, true);
    ReportElement* sumOut = label(r, s, QStringLiteral("OsszesenCsokkenes"), kCardColumns[6].left * scale,
                                  1.5, kCardColumns[6].width * scale - 1, {}, ReportAlign::Right, true);
    // Adds up the rows themselves and not the running sums, so the result does not depend on when
    // the detail callbacks ran.
    s->beforePrint = [this, sumIn, sumOut, quantity] {
        double in = 0, out = 0;
        for (const WarehouseStockQuery::CardRow& row : m_card.rows) {
            in += row.increase;
            out += row.decrease;
        }
        sumIn->setCaption(quantity(in));
        sumOut->setCaption(quantity(out));
    };
    return r;
}

bool TDMKartonnyomt::PrintCard(const TRaktarKeszletForm& window) {
    m_printing = true;
    Report& r = Build(FromWindow(window));
    TSPreviewForm1& preview = SPreviewForm1();
    preview.SetTextMode(false);
    PreviewDocument doc;
    // The preview works on the module's own report, so the next print from the same module
    // replaces what this pointer refers to.
    doc.report = &r;
    doc.helpPage = QStringLiteral("lapok_raktarkeszletlekerdezese.htm");
    preview.ShowDocument(doc);
    m_printing = false;
    return true;
}

} // namespace cv
