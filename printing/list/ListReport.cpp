// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/list/ListReport.h"

#include "common/DataSet.h"
#include "common/DisplayFormat.h"
#include "common/Field.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace cv {

namespace {

// Heights and positions here share the millimetres of the paper size, the margins and the row
// height.
constexpr double kHeaderHeight = 6.35;
constexpr double kTextRaise = 1.6; // a fifth of the 8-point window font, as the cells always sat

ReportAlign toReportAlign(ColumnAlign a) {
    switch (a) {
    case ColumnAlign::Right:
        return ReportAlign::Right;
    case ColumnAlign::Center:
        return ReportAlign::Center;
    case ColumnAlign::Left:
        break;
    }
    return ReportAlign::Left;
}

// An element has to be tied in three ways: it knows its band, the band lists it, and the report
// has it registered by name. Create elements through this helper, so that none of the three is
// forgotten.
ReportElement* add(Report& r, ReportBand* band, ReportElementKind kind, const QString& name) {
    auto* e = new ReportElement(kind, name, band);
    e->band = band;
    band->elements << e;
    r.registerElement(e);
    return e;
}

// A horizontal line is an element of height 0 at `top`; the returned pointer lets the caller add a
// shift, as the title's caption line does.
ReportElement* hline(Report& r, ReportBand* band, const QString& name, double top, double width,
                     double weight) {
    ReportElement* l = add(r, band, ReportElementKind::Line, name);
    l->setBounds(0, top, width, 0);
    l->lineWeight = weight;
    return l;
}

// The zero width alone does not make the line upright; the `vertical` flag has to be set as well.
ReportElement* vline(Report& r, ReportBand* band, const QString& name, double left, double height,
                     double weight) {
    ReportElement* l = add(r, band, ReportElementKind::Line, name);
    l->setBounds(left, 0, 0, height);
    l->vertical = true;
    l->lineWeight = weight;
    return l;
}

// The comparison is exact, so the name must come from ListLayoutFileName, which puts it in
// capitals. The same holds for the other functions that take a fileName.
bool isInvoiceList(const QString& fileName) {
    return fileName == QLatin1String("SZAMLALEK.INI") || fileName == QLatin1String("BSZAMLALEK.INI");
}

// The amounts in an invoice's or order's own currency.
const QStringList& currencyAmountFields() {
    // The names are in capitals; a caller has to raise the field name before it looks here.
    static const QStringList fields = {QStringLiteral("VALUTANETTO"),    QStringLiteral("VALUTASFENNMARADO"),
                                       QStringLiteral("VALUTABRUTTO"),   QStringLiteral("CALCVALUTAAFAERTEK"),
                                       QStringLiteral("VALUTAAFAERTEK"), QStringLiteral("ELOLEGFENNMARADO"),
                                       QStringLiteral("GARANCIALIS"),    QStringLiteral("JOTELJESITES")};
    return fields;
}

// The price-list print's net and gross prices NAR1 to BAR4.
bool isPriceListPrice(const QString& fileName, const QString& field) {
    // Anchored at both ends, so "NAR1" and "BAR4" fit but "NAR5" and "NAR10" do not.
    static const QRegularExpression price(QStringLiteral("^[NB]AR[1-4]$"));
    return fileName == QLatin1String("ARLISTA.INI") && price.match(field.toUpper()).hasMatch();
}

} // namespace

// Backslashes are turned first, because QFileInfo splits at them on Windows only. "x\arulista.ini"
// gives "ARULISTA.INI", the form the comparisons in this report expect.
QString ListLayoutFileName(const QString& layoutFile) {
    return QFileInfo(QString(layoutFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().toUpper();
}

// An empty result is no error: it tells the caller to use the field's own display text. `sum` is
// false for the cells of the rows and true for the total line, and the two take different paths
// through the tests.
QString ListCellFormat(const ListNumberForms& forms, const Field& f, bool sum) {
    if (!f.isNumeric())
        return {};
    const QString name = f.fieldName().toUpper();
    const QString& file = forms.fileName;
    // This branch returns in every case, so the rules after it are reached by sums, and by row
    // cells when centralData is off.
    if (!sum && forms.centralData) {
        if (currencyAmountFields().contains(name))
            // The invoice lists write the remaining amount as the data module does (the remaining base
            // amount of an invoice in the base currency).
            return isInvoiceList(file) && name == QLatin1String("VALUTASFENNMARADO")
                       ? QString()
                       : QStringLiteral("###,###0.00");
        // The unit is added as a quoted literal so that its letters are not read as format signs.
        // Quotes inside the unit are removed first, as they would end the literal early. With the
        // field format "0.000" and the unit kg the result is 0.000 "kg".
        if (name == QLatin1String("SULY")) {
            QString unit = forms.weightUnit;
            unit.remove(QLatin1Char('"'));
            return (f.displayFormat.isEmpty() ? DecimalDisplayFormat(Session().WeightDecimals)
                                              : f.displayFormat) +
                   QStringLiteral(" \"") + unit + QLatin1Char('"');
        }
        // Any field whose name contains VNETTO gets the same number of decimals; the constructor
        // fetches that number for this list alone.
        if (file == QLatin1String("ARULISTA.INI") && name.contains(QLatin1String("VNETTO")))
            return DecimalDisplayFormat(forms.maxCurrencyPriceDecimals);
        return {};
    }
    // A format set on the field wins over the rules below. A sum has to be given it openly, while
    // a row cell gets an empty result because its display text already follows the field.
    if (!f.displayFormat.isEmpty())
        return sum ? f.displayFormat : QString();
    if (forms.callerName.toUpper() == QLatin1String("LELTARMODUL_OSSZESITOIVEKLISTAFORM") &&
        name == QLatin1String("KESZLETERTEK"))
        return DecimalDisplayFormat(Session().UnitPriceDecimals);
    // Reached when the field has no format of its own; the sums of these amounts then follow the
    // session's net decimals.
    if (sum && isInvoiceList(file) && currencyAmountFields().contains(name))
        return DecimalDisplayFormat(Session().NetDecimals);
    return {};
}

bool IsInvoiceCurrencyColumn(const QString& fileName, const QString& field) {
    return isInvoiceList(fileName) && currencyAmountFields().contains(field.toUpper());
}

// The kind depends on names alone, so the constructor settles it once per column; what needs the
// row's values is left to ListCellText.
ListCellKind ListCellKindOf(const QString& fileName, const QString& field) {
    const QString f = field.toUpper();
    // The product list names the currencies of its foreign prices.
    if (fileName == QLatin1String("ARULISTA.INI")) {
        // The product list returns here whatever the field is, so its columns never get a currency
        // written after them.
        static const QRegularExpression currencyCode(QStringLiteral("^VALUTAKOD[1-4]$"));
        return currencyCode.match(f).hasMatch() ? ListCellKind::CurrencyName : ListCellKind::Plain;
    }
    // The invoice and order lists write the row's currency after their currency amounts; a guarantee
    // or performance bond that is not there stays empty.
    const bool orders =
        fileName == QLatin1String("MEGRENDELESLEK.INI") || fileName == QLatin1String("VISSZAIGAZOLASLEK.INI");
    if (!isInvoiceList(fileName) && !orders)
        return ListCellKind::Plain;
    // Tested before the amounts, since a bond needs a look at its own value before the currency is
    // added.
    if (f == QLatin1String("GARANCIALIS") || f == QLatin1String("JOTELJESITES"))
        return ListCellKind::BondWithCurrency;
    static const QStringList amounts = {QStringLiteral("VALUTABRUTTO"), QStringLiteral("VALUTANETTO"),
                                        QStringLiteral("CALCVALUTAAFAERTEK"),
                                        QStringLiteral("VALUTAAFAERTEK"), QStringLiteral("ELOLEGFENNMARADO")};
    // The remaining amount takes the currency in the order lists only; in the invoice lists it
    // stays plain, in step with the exception ListCellFormat makes for it.
    if (amounts.contains(f) || (orders && f == QLatin1String("VALUTASFENNMARADO")))
        return ListCellKind::WithCurrency;
    return ListCellKind::Plain;
}

// `text` is the cell already formatted, and rowValue must answer for the same row, or an amount
// would get another row's currency.
QString ListCellText(ListCellKind kind, const QString& field, const QString& text,
                     const std::function<QVariant(const QString&)>& rowValue) {
    switch (kind) {
    case ListCellKind::Plain:
        return text;
    case ListCellKind::CurrencyName: {
        // The formatted text is dropped here: the field holds a code, and the cell shows the name
        // GetCurrencyName gives for it. A null code leaves the cell empty instead of being looked
        // up as 0.
        const QVariant code = rowValue(field);
        return code.isNull() ? QString() : GetCurrencyName(code.toInt());
    }
    case ListCellKind::BondWithCurrency:
        // A null bond returns before the currency is added, so no lone currency name is printed. A
        // bond of zero is not null and goes on to get one.
        if (rowValue(field).isNull())
            return text;
        break;
    case ListCellKind::WithCurrency:
        break;
    }
    // "1250.00" in a row whose VALUTANEM is "EUR" becomes "1250.00 EUR"; a blank currency leaves
    // the text without a trailing space.
    const QString currency = rowValue(QStringLiteral("VALUTANEM")).toString().trimmed();
    return currency.isEmpty() ? text : text + QLatin1Char(' ') + currency;
}

// To be called before the ListReport is built, because the constructor takes these fields from the
// input as they are. Date and company lines are printed unless the settings say otherwise.
void ApplyListCompanySettings(ListReportInput& input) {
    input.printDate =
        ReadCompanySettingBool(QStringLiteral("Lista datumanak nyomtatasa"), QStringLiteral("1"));
    input.printCompany = ReadCompanySettingBool(QStringLiteral("Cegnev nyomtatasa"), QStringLiteral("1"));
    input.companyLine1 = ReadCompanySetting(QStringLiteral("Listara irando elso sor"), QString());
    input.companyLine2 = ReadCompanySetting(QStringLiteral("Listara irando masodik sor"), QString());
}

ListReport::~ListReport() = default;

// The handlers set here run later, when the report is printed, and hold `this` and plain pointers
// to the datasets and fields. The ListReport must therefore stay at its address, and the datasets
// must live as long as it prints.
ListReport::ListReport(const ListReportInput& in)
    : m_report(std::make_unique<Report>(QStringLiteral("ppUgyfelLista"))) {
    Report& r = *m_report;
    const ListLayoutSettings& s = in.settings;
    r.documentName = in.title.isEmpty() ? QStringLiteral("Lista") : in.title;
    r.pageWidth = s.paperWidth;
    r.pageHeight = s.paperHeight;
    r.marginLeft = s.marginLeft;
    r.marginRight = s.marginRight;
    r.marginTop = s.marginTop;
    r.marginBottom = s.marginBottom;
    r.passes = 1;
    r.printerSetup.printerName = s.printerName;
    r.printerSetup.copies = s.copies;
    // Taken after the page size and margins are set, since every width below is measured against
    // it.
    const double w = r.printableWidth();
    const double rowHeight = s.detailHeight;

    // Pipelines: one per dataset the columns read; the first column's dataset drives the rows.
    QHash<QString, DataSet*> sets;
    // Names that differ only in case share one pipeline. Later columns look their dataset up in
    // `sets` in lower case as well.
    for (const ListColumn& c : in.columns) {
        const QString key = c.dataSet.toLower();
        if (sets.contains(key))
            continue;
        // A dataset that is not found is kept as null: its columns then have no Field, but they
        // are still laid out and keep their captions.
        DataSet* ds = in.dataSet ? in.dataSet(c.dataSet) : nullptr;
        sets.insert(key, ds);
        auto p = std::make_unique<DataSetPipeline>(ds);
        r.setPipeline(c.dataSet, p.get());
        // Moving the unique_ptr does not move the pipeline itself, so the pointer given to the
        // report just before stays good while m_pipelines holds it.
        m_pipelines.push_back(std::move(p));
    }
    if (!in.columns.isEmpty())
        r.pipelineName = in.columns.first().dataSet;

    ReportFont detail;
    detail.family = s.detailFontName;
    detail.pointSize = s.detailFontSize;
    ReportFont bold = detail;
    bold.bold = true;
    ReportFont tahoma10;
    tahoma10.pointSize = 10;

    // Title band.
    r.titleBand = new ReportBand(ReportBandKind::Title, QStringLiteral("ppTitleBand1"), &r);
    r.titleBand->autoHeight = true;
    ReportBand* t = r.titleBand;
    double y = 0;
    if (in.printCompany) {
        ReportElement* c1 = add(r, t, ReportElementKind::Label, QStringLiteral("CegLabel1"));
        // The company lines take six tenths of the width and the date the other four, so they can
        // share a line without overlapping.
        c1->setBounds(0, 0, w * 0.6, 5);
        c1->font = tahoma10;
        c1->setCaption(in.companyLine1);
        ReportElement* c2 = add(r, t, ReportElementKind::Label, QStringLiteral("CegLabel2"));
        c2->setBounds(0, 5, w * 0.6, 5);
        c2->font = tahoma10;
        c2->setCaption(in.companyLine2);
    }
    if (in.printDate) {
        ReportElement* d = add(r, t, ReportElementKind::Variable, QStringLiteral("ppSystemVariable1"));
        d->variable = ReportVariable::Date;
        d->setBounds(w * 0.6, 0, w * 0.4, 5);
        d->align = ReportAlign::Right;
        d->font = tahoma10;
    }
    // The title starts at 11, below two company lines of 5, whether or not they are printed, so it
    // stands at the same height in every list.
    y = 11;
    ReportElement* title = add(r, t, ReportElementKind::Label, QStringLiteral("CimLabel"));
    title->setBounds(0, y, w, 8);
    title->align = ReportAlign::Center;
    title->font.pointSize = 16;
    title->setCaption(r.documentName);
    y += 9;
    ReportElement* sub = add(r, t, ReportElementKind::Label, QStringLiteral("AlcimLabel"));
    sub->setBounds(0, y, w, 5);
    sub->align = ReportAlign::Center;
    sub->font = tahoma10;
    sub->font.bold = true;
    sub->setCaption(in.filtered ? Msg::rsSzurtLista.text() : [] {
        const QString t2 =
            GetFormText(QStringLiteral("UgyfelListaNyomtForm"), QStringLiteral("msgTeljesLista"));
        return t2.isEmpty() ? QStringLiteral("(Teljes lista)") : t2;
    }());
    // Now at 25: the title is at 11, the subtitle at 20, and 5 is added for its line.
    y += 5;
    if (in.filtered) {
        ReportElement* fl = add(r, t, ReportElementKind::Label, QStringLiteral("SzuroLabel"));
        const QString word =
            GetFormText(QStringLiteral("UgyfelListaNyomtForm"), QStringLiteral("msgSzurofeltetelek"));
        fl->setCaption(word.isEmpty() ? QStringLiteral("Szűrő feltételek:") : word);
        fl->setBounds(0, y + 2, w, 5);
        fl->font = tahoma10;
        ReportElement* memo = add(r, t, ReportElementKind::Memo, QStringLiteral("FeltMemo"));
        memo->setBounds(0, y + 8, w, 5);
        // The memo grows with the filter lines; its height of 5 is just the start. What stands
        // under it must name it in shiftRelativeTo, or long filters would print over the captions.
        memo->stretch = true;
        memo->wordWrap = true;
        memo->font.family = QStringLiteral("Arial");
        memo->font.pointSize = 10;
        memo->setLines(in.filterLines);
        y += 13;
    }
    // The captions follow the title on the first page and head every later page; under a filter
    // description they follow its last line, however many lines it takes.
    const double captionsTop = y + 10;
    // An empty name means no shift. Without a filter y is 25, the captions start at 35 and the
    // band is 41.35 high; with one y is 38, the captions start at 48 at the earliest and the band
    // begins at 54.35.
    const QString captionsFollow = in.filtered ? QStringLiteral("FeltMemo") : QString();
    t->height = captionsTop + kHeaderHeight;

    // Page header: the captions and the line under them.
    r.headerBand = new ReportBand(ReportBandKind::PageHeader, QStringLiteral("ppHeaderBand1"), &r);
    r.headerBand->height = kHeaderHeight;
    r.detailBand = new ReportBand(ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), &r);
    r.detailBand->height = rowHeight;
    r.summaryBand = new ReportBand(ReportBandKind::Summary, QStringLiteral("ppSummaryBand1"), &r);
    r.summaryBand->height = rowHeight;
    r.footerBand = new ReportBand(ReportBandKind::PageFooter, QStringLiteral("ppFooterBand1"), &r);
    r.footerBand->height = 6;
    // The engine lays out the footer first on every page: it decides whether the page repeats the captions.
    r.footerBand->beforePrint = [this] { m_report->headerBand->visible = m_report->pageNumber() > 1; };
    ReportElement* page =
        add(r, r.footerBand, ReportElementKind::Variable, QStringLiteral("ppSystemVariable2"));
    page->variable = ReportVariable::PageNumber;
    page->setBounds(0, 1, w, 5);
    page->align = ReportAlign::Center;
    page->font = tahoma10;

    if (s.rowLines) {
        hline(r, r.headerBand, QStringLiteral("ppLine3"), kHeaderHeight, w, 1.5);
        // The header band is hidden on the first page, so the title band needs its own line under
        // its own captions, moving with them.
        hline(r, t, QStringLiteral("ppLine3Title"), captionsTop + kHeaderHeight, w, 1.5)->shiftRelativeTo =
            captionsFollow;
        hline(r, r.detailBand, QStringLiteral("ppLine2"), rowHeight, w, 0.75);
        hline(r, r.summaryBand, QStringLiteral("ppLine4"), 0, w, 1.5);
    }
    // The outer edges are drawn for either setting; the inner lines between the columns need
    // colLines and are added in the loop below.
    if (s.rowLines || s.colLines) {
        vline(r, r.detailBand, QStringLiteral("ppLine1"), 0, rowHeight, 1.5);
        vline(r, r.detailBand, QStringLiteral("ppLine5"), w, rowHeight, 1.5);
    }

    // The layout file's name decides how some columns print; it is read once for the whole report.
    const QString file = ListLayoutFileName(in.layoutFile);
    ListNumberForms forms;
    forms.fileName = file;
    forms.centralData = in.centralData;
    forms.callerName = in.callerName;
    // ListCellFormat uses these two values in its centralData branch alone. They are read once
    // here, so that printing a cell does not read settings.
    if (in.centralData) {
        forms.weightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
        if (file == QLatin1String("ARULISTA.INI"))
            forms.maxCurrencyPriceDecimals = GetMaxCurrencyPriceDecimals();
    }

    double left = 1;
    for (qsizetype i = 0; i < in.columns.size(); ++i) {
        const ListColumn& c = in.columns[i];
        // One entry per column, in the order of in.columns, before `left` moves on.
        m_lefts << left;
        // The width turns from centimetres to millimetres and loses 2 as the gap to the next
        // column: 3 cm gives a cell of 28.
        const double cellWidth = c.widthCm * 10 - 2;
        DataSet* ds = sets.value(c.dataSet.toLower());
        Field* f = ds ? ds->findField(c.field) : nullptr;

        ReportElement* cell = add(r, r.detailBand, ReportElementKind::DBText, QStringLiteral("QR") + c.field);
        cell->pipelineName = c.dataSet;
        cell->dataField = c.field;
        // The cell starts a little above the middle of the row and reaches exactly to its bottom:
        // for a row of 5 the top is 0.9 and the height 4.1.
        cell->setBounds(left, rowHeight / 2 - kTextRaise, cellWidth, rowHeight / 2 + kTextRaise);
        cell->font = detail;
        cell->align = toReportAlign(c.align);
        const QString cellFormat = f ? ListCellFormat(forms, *f, false) : QString();
        // This has to come before the general case: a price column whose field exists but is not a
        // Float would otherwise print its value. Float prices go on to the next branch.
        if (isPriceListPrice(file, c.field) && (!f || f->dataType() != FieldType::Float)) {
            // A price level the price list does not print.
            cell->onGetText = [](ReportElement&, QString& text) { text.clear(); };
        } else if (f) {
            // The field's own display text (date, number and boolean forms of the list), or the
            // list's own number form.
            const ListCellKind kind = ListCellKindOf(file, c.field);
            // `c` is copied into the handler, as the input's column list may be gone when the rows
            // print; `ds` and `f` are copied as pointers only.
            cell->onGetText = [this, ds, f, c, cellFormat, kind](ReportElement&, QString& text) {
                // An empty cellFormat is the sign from ListCellFormat to use the field's own text.
                // The row number is held at 0 or above, so a negative current record reads the
                // first row.
                if (cellFormat.isEmpty()) {
                    // The text of the row being printed (a handler of the field reads that row's fields).
                    text = ds->displayTextAt(std::max(0, m_report->currentRecord(c.dataSet)), *f);
                } else {
                    const QVariant v = m_report->fieldValue(c.dataSet, c.field);
                    text = v.isNull() || !v.isValid() ? QString() : FormatFloat(cellFormat, v.toDouble());
                }
                // The currency is added last, to the finished text. The other field is read
                // through the report from the same dataset, so it belongs to the row being
                // printed.
                if (kind != ListCellKind::Plain)
                    text = ListCellText(kind, c.field, text, [this, &c](const QString& other) {
                        return m_report->fieldValue(c.dataSet, other);
                    });
            };
        }

        ReportElement* caption =
            add(r, r.headerBand, ReportElementKind::Label, QStringLiteral("DinLabel") + c.field);
        // The VAT-breakdown list captions its VAT columns as its query names them (the rates vary).
        const QString columnCaption =
            file == QLatin1String("KBONTLEK.INI") && f &&
                    c.field.startsWith(QLatin1String("AFA"), Qt::CaseInsensitive) &&
                    c.field.compare(QLatin1String("AFAOSSZESEN"), Qt::CaseInsensitive) != 0 &&
                    !f->displayLabel.isEmpty()
                ? f->displayLabel
                : c.caption;
        caption->setCaption(columnCaption);
        caption->setBounds(left, kHeaderHeight / 2 - kTextRaise, cellWidth, kHeaderHeight / 2 + kTextRaise);
        caption->font = bold;
        caption->align = toReportAlign(c.align);
        // A second caption for the first page, where the header band is hidden. It has the same
        // left edge, width, font and alignment as the one above, so a change to one must be made
        // to both.
        ReportElement* first = add(r, t, ReportElementKind::Label, QStringLiteral("DinTitleLabel") + c.field);
        first->setCaption(columnCaption);
        first->setBounds(left, captionsTop + kHeaderHeight / 2 - kTextRaise, cellWidth,
                         kHeaderHeight / 2 + kTextRaise);
        first->font = bold;
        first->align = caption->align;
        first->shiftRelativeTo = captionsFollow;

        if (c.summed) {
            // The list's own total is "DinLabel" + field + "Ossz", a sum of the rows "DinDBCalc" + field.
            ReportElement* sum =
                add(r, r.summaryBand, ReportElementKind::Label,
                    in.columnTotal ? QStringLiteral("DinLabel") + c.field + QStringLiteral("Ossz")
                                   : QStringLiteral("DinDBCalc") + c.field);
            // The total sits 0.5 lower than the cells of the rows, at 1.4 instead of 0.9 for a row
            // of 5, which keeps it off the line at the top of the band.
            sum->setBounds(left, rowHeight / 2 + 0.5 - kTextRaise, cellWidth, rowHeight / 2 + kTextRaise);
            sum->font = bold;
            sum->align = ReportAlign::Right;
            IReportPipeline* p = r.pipeline(c.dataSet);
            const bool byCurrency = IsInvoiceCurrencyColumn(file, c.field);
            const QString sumFormat = f ? ListCellFormat(forms, *f, true) : QString();
            // The sum is worked out when the summary prints, not while the report is built, so it
            // takes the rows as they are then. The names it needs are copied, since the loop
            // variables are gone by that time.
            sum->onPrint = [p, f, field = c.field, total = in.columnTotal, byCurrency,
                            sumFormat](ReportElement& e) {
                // A total supplied by the caller is printed as it comes; the formats and the
                // currency rule below do not touch it.
                if (total) {
                    e.setCaption(total(field));
                    return;
                }
                double rows = 0;
                // Without a pipeline there are no rows, and the sum is 0.
                const int n = p ? p->recordCount() : 0;
                QSet<QString> currencies;
                for (int row = 0; row < n; ++row) {
                    // A null value adds 0. The loop reads by row number, so it does not depend on
                    // which record is current.
                    rows += p->value(row, field).toDouble();
                    if (byCurrency)
                        currencies.insert(p->value(row, QStringLiteral("VALUTANEM")).toString().trimmed());
                }
                // The order of choice is the sum's own format, then the field's display text, and
                // a plain number when the field was not found.
                QString text = !sumFormat.isEmpty() ? FormatFloat(sumFormat, rows)
                               : f                  ? f->displayTextOf(rows)
                                                    : QString::number(rows);
                // Amounts in different currencies are never added up, nor those in the base currency
                // (the base-currency columns carry those).
                if (byCurrency) {
                    // Two EUR rows of 100 and 50 give the sum of 150 with "EUR" after it. One EUR
                    // and one USD row make two names and the cell stays empty, as it does with no
                    // rows. A blank currency counts as a name too, so blank and EUR rows together
                    // also print nothing.
                    const QString currency = currencies.size() == 1 ? *currencies.cbegin() : QString();
                    text = currency.isEmpty() || currency == Session().BaseCurrencyName
                               ? QString()
                               : text + QLatin1Char(' ') + currency;
                }
                e.setCaption(text);
            };
        }
        // The step is rounded to whole millimetres, so every left edge is a whole number. From
        // left 1, a column of 2.54 cm has a cell of 23.4, which rounds to 23, and the next column
        // starts at 26.
        const double next = left + std::round(cellWidth) + 2;
        // The last column gets no line of its own, because the right edge is already drawn at the
        // full width.
        if (s.colLines && i + 1 < in.columns.size())
            vline(r, r.detailBand, QStringLiteral("DinLine") + c.field, next - 1.5, rowHeight, 0.75);
        left = next;
    }
}

} // namespace cv
