// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/summary/ProductSummaryReport.h"

#include "common/DisplayFormat.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/Report.h"
#include "printing/report/ReportBuilders.h"
#include "reports/common/ReportSql.h"
#include "reports/summary/ProductSummaryQuery.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>

namespace cv {

namespace {

// Passed to ReportText with each caption key in this file, so the keys are looked up under this
// window's name and must stay in step with it.
const QString kWindow = QStringLiteral("TermekenkentiOsszesitoLekerdForm");

QString text(const char* key, const QString& hungarian) {
    return ReportText(kWindow, QString::fromLatin1(key), hungarian);
}

// The text elements of both reports are made here, value() included, so the font family is set in
// one place. Changing it alters the width of captions that sit in fixed columns.
ReportElement* label(Report& r, ReportBand* band, const QString& name, const QString& caption, double left,
                     double top, double width, double points = 8, bool bold = false) {
    ReportElement* e = AddReportLabel(r, band, name, caption, left, top, width, points, bold);
    e->font.family = QStringLiteral("DejaVu Sans");
    return e;
}

// A label whose text the current record gives.
ReportElement* value(Report& r, ReportBand* band, const QString& name, double left, double top, double width,
                     std::function<QString()> of, bool right = true) {
    // The caption starts empty because the record is not known while the layout is built; onPrint
    // fills it each time the element is printed. The closure keeps its own copy of `of`, which
    // therefore runs after the builder has returned: anything it captures must still be alive
    // then, so locals have to be captured by value.
    ReportElement* e = label(r, band, name, {}, left, top, width);
    if (right)
        e->align = ReportAlign::Right;
    e->onPrint = [of](ReportElement& el) { el.setCaption(of()); };
    return e;
}

// The title band: the caption, and the filter's description when the list is filtered.
void titleBand(Report& r, const QString& title, const ProductSummaryPrintData& data) {
    const double w = r.printableWidth();
    ReportBand* t = r.titleBand = new ReportBand(ReportBandKind::Title, QStringLiteral("ppTitleBand1"), &r);
    // The band's height of 10 holds only the title. With a filter the memo starts at 14, below
    // that height, so the band has to grow to its contents.
    t->autoHeight = true;
    t->height = 10;
    ReportElement* caption = label(r, t, QStringLiteral("ppLabelCim"), title, 0, 0, w, 14, true);
    caption->align = ReportAlign::Center;
    if (!data.filtered || data.description.isEmpty())
        return;
    label(r, t, QStringLiteral("ppLabelSzuro"),
          text("msgSzuroFeltetelek", QStringLiteral("Szűrő feltételek:")), 0, 9, w, 9, true);
    // The description lines become one wrapped element. Its height of 4 is a starting value that
    // stretch lets grow, so a long filter description needs no layout change.
    ReportElement* memo =
        label(r, t, QStringLiteral("ppMemoSzuro"), data.description.join(QLatin1Char('\n')), 0, 14, w, 8);
    memo->wordWrap = true;
    memo->stretch = true;
    memo->height = 4;
}

} // namespace

// Constructor and destructor are defined here, where Report is a complete type, which destroying
// m_report requires.
ProductSummaryReport::ProductSummaryReport() = default;
ProductSummaryReport::~ProductSummaryReport() = default;

// Copies the whole result into m_rows and points the pipeline at that copy, so printing and the
// totals work from memory without running the query again. Both pipeline callbacks capture `this`;
// the object must stay at its address for as long as a report reads through them.
void ProductSummaryReport::load(DbConnection& db, const QString& sql) {
    m_rows.clear();
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        // Field names are stored in lower case and the read callback lowers the requested name
        // too, so lookups ignore case. Two columns whose names differ only in case would collapse
        // into one, the later value winning.
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), q.value(i));
        m_rows << row;
    }
    m_pipeline.count = [this] { return int(m_rows.size()); };
    // A record number outside the rows, including any number when the list is empty, gives an
    // invalid QVariant, which prints as empty text in the text columns.
    m_pipeline.read = [this](int record, const QString& field) {
        return record >= 0 && record < m_rows.size() ? m_rows[record].value(field.toLower()) : QVariant();
    };
}

// Replaces the previous report, so a reference returned by an earlier build is dead after this
// call. m_data must already be set, because the title band takes the filter's description from it.
Report& ProductSummaryReport::start(const QString& name, const QString& title, bool landscape) {
    m_report = std::make_unique<Report>(name);
    Report& r = *m_report;
    r.documentName = title;
    if (landscape) {
        r.pageWidth = 297;
        r.pageHeight = 210;
    }
    // Page size and margins are set before titleBand(), which sizes its labels from
    // printableWidth().
    r.marginLeft = r.marginRight = r.marginTop = r.marginBottom = 6.35;
    r.passes = 1;
    r.pipelineName = QStringLiteral("ppDBPipeline1");
    // The report gets the address of a member, so it must not be used after this object is gone.
    r.setPipeline(r.pipelineName, &m_pipeline);
    titleBand(r, title, m_data);
    return r;
}

// Expects the session's table to have been built on this same connection, since a temporary table
// is invisible to others. The order matters: m_data feeds start(), and load() must fill m_rows
// before the totals are added up. The returned report stays owned by this object.
Report& ProductSummaryReport::BuildProductStatement(DbConnection& db, const ProductSummaryPrintData& data) {
    m_data = data;
    load(db, ProductSummaryQuery::ProductBlocksSql());
    Report& r = start(QStringLiteral("TermekenkentReport"),
                      text("msgTermekenkentiOsszesito", QStringLiteral("Termékenkénti összesítő")), true);
    const double w = r.printableWidth();
    const QString price = DecimalDisplayFormat(data.unitPriceDecimals) + QLatin1Char(' ') + data.currency;
    const QString amount = DecimalDisplayFormat(data.netDecimals) + QLatin1Char(' ') + data.currency;
    const QString quantity = DecimalDisplayFormat(data.quantityDecimals);
    // The closures below run at print time, after this method has returned, so they take a copy of
    // this pointer rather than refer to the local `r`.
    Report* report = &r;
    const auto field = [this, report](const char* name) {
        return m_pipeline.value(report->recordNumber(), QString::fromLatin1(name));
    };
    // The closures keep the bare `name` pointer, not a copy of the text, so field names must be
    // string literals or otherwise outlive the report.
    const auto textOf = [field](const char* name) {
        return [field, name] { return field(name).toString(); };
    };
    const auto numberOf = [field](const char* name, const QString& format) {
        return [field, name, format] { return FormatFloat(format, VariantToFloat(field(name))); };
    };

    // One block per product: its header line, its two lines of sums and a rule.
    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    d->height = 17;
    label(r, d, QStringLiteral("ppLabelTermekkod"), text("msgTermekkod", QStringLiteral("Termékkód:")), 0, 0,
          22);
    value(r, d, QStringLiteral("ppDBTermekkod"), 22, 0, 30, textOf("termekkod"), false);
    label(r, d, QStringLiteral("ppLabelVtsz"), text("msgVtsz", QStringLiteral("VTSZ:")), 55, 0, 12);
    value(r, d, QStringLiteral("ppDBVtsz"), 67, 0, 25, textOf("vtsz"), false);
    label(r, d, QStringLiteral("ppLabelBfok"), text("msgBfokSzam", QStringLiteral("BFOK szám:")), 95, 0, 20);
    value(r, d, QStringLiteral("ppDBBfok"), 115, 0, 22, textOf("bfok"), false);
    label(r, d, QStringLiteral("ppLabelTermek"), text("msgTermek", QStringLiteral("Termék:")), 140, 0, 15);
    value(r, d, QStringLiteral("ppDBTermek"), 155, 0, w - 155, textOf("arumegnevezes"), false);
    struct Cell {
        const char* name;
        const char* key;
        const char* hungarian;
        const char* field;
        int kind; // 0 price, 1 quantity, 2 value
    };
    const Cell first[] = {{"Beszerzesiar", "msgBeszerzesiAr", "Beszerzési ár:", "beszerzesiar", 0},
                          {"Nyito", "msgIdoszakiNyito", "Időszaki nyitó menny.:", "nyito", 1},
                          {"Novekedes", "msgNovekedes", "Növekedés:", "novekedes", 1},
                          {"Csokkenes", "msgCsokkenes", "Csökkenés:", "csokkenes", 1},
                          {"Zaro", "msgZaroMennyiseg", "Záró mennyiség:", "zaro", 1}};
    const Cell second[] = {{"Eladasiar", "msgEladasiAr", "Eladási ár:", "eladasiar", 0},
                           {"NyitoErtek", "msgNyitoErtek", "Nyitó érték:", "nyitoertek", 2},
                           {"NovekedesErtek", "msgNovekedesErteke", "Növekedés értéke:", "novekedesertek", 2},
                           {"CsokkenesErtek", "msgCsokkenesErteke", "Csökkenés értéke:", "csokkenesertek", 2},
                           {"ZaroErtek", "msgZaroErtek", "Záró érték:", "zaroertek", 2}};
    // Five equal cells share the width: the left half holds the caption, the right half the
    // number, less a gap of 2. For i = 2 the caption starts at 2 × cell and the number at 2.5 ×
    // cell.
    const double cell = w / 5;
    // Captures by reference, which holds because it is called only inside this method. The arrays
    // passed in are local too, but the print closures keep just the literal behind c.field and a
    // copy of the format.
    const auto line = [&](const Cell(&cells)[5], double top) {
        for (int i = 0; i < 5; ++i) {
            const Cell& c = cells[i];
            label(r, d, QStringLiteral("ppLabel") + QLatin1String(c.name),
                  text(c.key, QString::fromUtf8(c.hungarian)), i * cell, top, cell * 0.5);
            value(r, d, QStringLiteral("ppDB") + QLatin1String(c.name), i * cell + cell * 0.5, top,
                  cell * 0.5 - 2,
                  numberOf(c.field, c.kind == 0   ? price
                                    : c.kind == 1 ? quantity
                                                  : amount));
        }
    };
    line(first, 5);
    line(second, 9.5);
    AddReportElement(r, d, ReportElementKind::Line, QStringLiteral("ppLineTermek"), 0, 15, w, 0);

    // The whole list's values.
    double totals[4] = {0, 0, 0, 0};
    // The order must match the last four cells of `second`, because the totals are printed under
    // those columns by position. The first cell holds a price, which is not summed; its place
    // takes the "Összesen:" caption.
    const char* const summed[4] = {"nyitoertek", "novekedesertek", "csokkenesertek", "zaroertek"};
    for (const QVariantMap& row : m_rows)
        for (int i = 0; i < 4; ++i)
            totals[i] += VariantToFloat(row.value(QLatin1String(summed[i])));
    ReportBand* s = r.summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    s->height = 6;
    label(r, s, QStringLiteral("ppLabelOsszesen"), text("msgOsszesen", QStringLiteral("Összesen:")), 0, 1,
          cell, 8, true);
    // The totals are final before printing starts, so plain labels are enough. The offset (i + 1)
    // * cell + cell * 0.5 repeats the position of the numbers in the detail's second line.
    for (int i = 0; i < 4; ++i) {
        ReportElement* e =
            label(r, s, QStringLiteral("ppOsszesen%1").arg(i + 1), FormatFloat(amount, totals[i]),
                  (i + 1) * cell + cell * 0.5, 1, cell * 0.5 - 2, 8, true);
        e->align = ReportAlign::Right;
    }
    return r;
}

// Same sequence as the product statement, but in portrait and with a group per ledger number.
// `unchanged` only selects the rows; the totals cover whatever rows were loaded.
Report& ProductSummaryReport::BuildLedgerSummary(DbConnection& db, bool unchanged,
                                                 const ProductSummaryPrintData& data) {
    m_data = data;
    load(db, ProductSummaryQuery::LedgerSummarySql(unchanged));
    Report& r = start(QStringLiteral("FokszamonkentReport"),
                      text("msgFokonyviOsszesito", QStringLiteral("Főkönyvi összesítő")), false);
    const double w = r.printableWidth();
    const QString amount = DecimalDisplayFormat(data.netDecimals) + QLatin1Char(' ') + data.currency;
    Report* report = &r;
    const auto field = [this, report](const char* name) {
        return m_pipeline.value(report->recordNumber(), QString::fromLatin1(name));
    };
    // The columns: ledger number, job number, department and the four values.
    const double left[] = {0, 22, 62, 102, 124, 146, 168};
    // Each column ends where the next begins (22 + 40 = 62, 62 + 40 = 102), and the last takes
    // what remains of the page. Changing one width means moving the `left` values after it.
    const double width[] = {22, 40, 40, 22, 22, 22, w - 168};
    // This order drives the detail columns, the ledger totals and the grand total, where entry i
    // prints in column i + 3. It must agree with the last four entries of `heads`, or numbers
    // appear under the wrong caption.
    const char* const values[4] = {"csokkenesertek", "novekedesertek", "nyitoertek", "zaroertek"};

    ReportBand* h = r.headerBand =
        new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    h->height = 7;
    const struct {
        const char* key;
        const char* hungarian;
    } heads[] = {{"msgGDLBfok", "BFOK szám"},
                 {"msgGDLMunkaszam", "Munkaszám"},
                 {"msgGDLReszlegszam", "Részlegszám"},
                 {"msgGDLCsokkenesertek", "Csökkenés értéke"},
                 {"msgGDLNovekedesertek", "Növekedés értéke"},
                 {"msgGDLNyitoertek", "Nyitó érték"},
                 {"msgGDLZaroertek", "Záró érték"}};
    for (int i = 0; i < 7; ++i) {
        ReportElement* e =
            label(r, h, QStringLiteral("ppLabelFej%1").arg(i + 1),
                  text(heads[i].key, QString::fromUtf8(heads[i].hungarian)), left[i], 1, width[i], 8, true);
        e->wordWrap = true;
        e->height = 5;
        // The first three columns are text and stay left-aligned; the four value headings align
        // right, over their right-aligned numbers.
        if (i >= 3)
            e->align = ReportAlign::Right;
    }
    AddReportElement(r, h, ReportElementKind::Line, QStringLiteral("ppLineFej"), 0, 6.5, w, 0);

    // A line per ledger number, job number and department.
    ReportBand* d = r.detailBand =
        new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    d->height = 5;
    const char* const keys[3] = {"bfok", "munkaszam", "reszlegszam"};
    for (int i = 0; i < 3; ++i)
        value(
            r, d, QStringLiteral("ppDB%1").arg(QLatin1String(keys[i])), left[i], 0.5, width[i] - 1,
            [field, k = keys[i]] { return field(k).toString(); }, false);
    for (int i = 0; i < 4; ++i)
        value(r, d, QStringLiteral("ppDB%1").arg(QLatin1String(values[i])), left[i + 3], 0.5, width[i + 3],
              [field, amount, v = values[i]] { return FormatFloat(amount, VariantToFloat(field(v))); });

    // The totals of each ledger number, read at the group's last line.
    QHash<QString, std::array<double, 4>> byLedger;
    std::array<double, 4> all{0, 0, 0, 0};
    for (const QVariantMap& row : m_rows)
        for (int i = 0; i < 4; ++i) {
            // A ledger number seen for the first time starts from four zeros, as operator[]
            // inserts a value-initialised array. Two rows of one ledger with decreases of 100 and
            // 50 leave 150 in its slot 0 and add the same 150 to all[0]. Rows without a ledger
            // number share the empty key.
            byLedger[row.value(QStringLiteral("bfok")).toString()][size_t(i)] +=
                VariantToFloat(row.value(QLatin1String(values[i])));
            all[size_t(i)] += VariantToFloat(row.value(QLatin1String(values[i])));
        }
    auto* group = new ReportGroup(QStringLiteral("ppGroupBfok"), &r);
    // The group breaks when bfok changes from one row to the next, so it depends on the query's
    // ordering. If a ledger's rows were scattered, it would get several footers, each showing the
    // ledger's full total, because the sums are kept per ledger and not per group.
    group->breakField = QStringLiteral("bfok");
    group->keepTogether = true;
    group->footer = new ReportBand(ReportBandKind::GroupFooter, QStringLiteral("ppGroupFooterBand1"), &r);
    group->footer->group = group;
    group->footer->height = 8;
    r.groups << group;
    ReportBand* gf = group->footer;
    // Made with value() because the caption begins with the current record's ledger number, known
    // only at print time.
    ReportElement* ledgerTotal = value(
        r, gf, QStringLiteral("ppLabelBfokOsszesen"), 0, 1, 100,
        [field] {
            return field("bfok").toString() + QLatin1Char(' ') +
                   text("msgBfokSzamOsszesen", QStringLiteral("BFOK szám összesen:"));
        },
        false);
    ledgerTotal->font.bold = true;
    for (int i = 0; i < 4; ++i) {
        // byLedger is captured by value after it has been filled: the local is gone when the
        // footer prints, and amounts added later would not reach the copy.
        ReportElement* e =
            value(r, gf, QStringLiteral("ppBfokOsszesen%1").arg(i + 1), left[i + 3], 1, width[i + 3],
                  [field, byLedger, amount, i] {
                      return FormatFloat(amount, byLedger.value(field("bfok").toString())[size_t(i)]);
                  });
        e->font.bold = true;
    }
    AddReportElement(r, gf, ReportElementKind::Line, QStringLiteral("ppLineBfok"), 0, 7, w, 0);

    ReportBand* s = r.summaryBand =
        new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    s->height = 6;
    label(r, s, QStringLiteral("ppLabelOsszesen"), text("msgOsszesen", QStringLiteral("Összesen:")), 0, 1, 60,
          8, true);
    for (int i = 0; i < 4; ++i) {
        ReportElement* e = label(r, s, QStringLiteral("ppOsszesen%1").arg(i + 1),
                                 FormatFloat(amount, all[size_t(i)]), left[i + 3], 1, width[i + 3], 8, true);
        e->align = ReportAlign::Right;
    }
    return r;
}

// Does nothing until one of the builders has run. The preview document gets a bare pointer while
// m_report keeps ownership, so neither this object may be destroyed nor another report built while
// the preview still reads it.
void ProductSummaryReport::Preview() {
    if (!m_report)
        return;
    PreviewDocument doc;
    doc.report = m_report.get();
    doc.pdfTitle = m_report->documentName;
    SPreviewForm1().SetTextMode(false);
    SPreviewForm1().ShowDocument(doc);
}

} // namespace cv
