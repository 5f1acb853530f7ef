// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/TNyomtatvanyNyomtatasForm.h"

#include "modules/formprint/FormprintTexts.h"
#include "modules/formprint/MarkedWords.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "platform/Errors.h"
#include "printing/report/ReportBuilders.h"
#include "printing/report/ReportPipeline.h"

#include <QLocale>
#include <cmath>

namespace formprint {

namespace {

// The same name registers the pipeline with the report and selects it as the report's data source
// in Layout, so both uses must stay equal.
const QString kPipeline = QStringLiteral("ppdbpMaster");
// The grid bounds serve twice: Layout creates one label per cell from them, and fillCells drops
// characters whose column or row falls outside them.
constexpr int kCellColumns = 27;
constexpr int kCellRows = 8;

// The name is the link between a cell's label and its character: fillCells stores the text under
// it and the label looks it up by its own name. Column 3 of row 2 is "ppkockaX3Y2".
QString cellName(int column, int row) {
    return QStringLiteral("ppkockaX%1Y%2").arg(column).arg(row);
}

// The printed parts of a field: the prefixes its placement keys carry.
QStringList partPrefixes(const FormField& f, const QString& subtype) {
    // Validate checks the font sizes under these prefixes and addField places the elements under
    // the same ones. A type or subtype that gains a part in one place needs it in the other, or
    // the size of that part goes unchecked.
    const QString type = f.type.toLower();
    if (type == QLatin1String("integer_text_tobbsoros"))
        return {QStringLiteral("0-"), QStringLiteral("1-")};
    if (type == QLatin1String("sp_felado") || type == QLatin1String("sp_cimzett")) {
        const QString s = subtype.toLower();
        if (s == QLatin1String("egysor") || s == QLatin1String("egysor_csaknev"))
            return {QStringLiteral("Nev-")};
        if (s == QLatin1String("nevirszamvarosutca"))
            return {QStringLiteral("Nev-"), QStringLiteral("Varos-"), QStringLiteral("Utca-")};
        if (s == QLatin1String("nevvarosutcairszamkocka"))
            return {QStringLiteral("Nev-"), QStringLiteral("Varos-"), QStringLiteral("Utca-"),
                    QStringLiteral("Irszam-")};
        // An empty or unknown subtype ends here with two parts, matching the last branch of the
        // address layout in addField.
        return {QStringLiteral("Nev-"), QStringLiteral("Varos-")};
    }
    // One empty prefix, not an empty list: the caller's loop still runs once and reads the bare
    // keys such as "S".
    return {QString()};
}

// Decides for which types Validate compares the column with the working table. Dates stay out
// because their column may hold "getdate()", which is an expression and not a column name.
bool takesColumn(const FormField& f) {
    const QString type = f.type.toLower();
    return type == QLatin1String("integer_text") || type == QLatin1String("integer_text_tobbsoros") ||
           type == QLatin1String("integer") || type == QLatin1String("string");
}

// Turns a column value into printed text. Null gives an empty text, a floating value that is whole
// within 0.000001 loses its decimals, and other floating values get two: 1500.0 prints as "1500"
// and 12.5 as "12.50".
QString numberText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::fabs(d - std::round(d)) < 0.000001)
            return QString::number(static_cast<qint64>(std::llround(d)));
        // The C locale keeps the decimal point and leaves out group separators, whatever the
        // language settings of the machine are.
        return QLocale::c().toString(d, 'f', 2);
    }
    return v.toString();
}

} // namespace

// Each measure is read on its own, so one bad text does not affect the others. A negative number
// counts as unreadable and keeps the default, while zero is accepted: a left margin of "-5" stays
// 10, and "0" gives 0.
FormPaper ReadPaper(const FormPageSetup& setup) {
    FormPaper p;
    const auto read = [](const QString& text, double& target) {
        double v = 0;
        if (ParseMillimetres(text, v) && v >= 0)
            target = v;
    };
    read(setup.width, p.width);
    read(setup.height, p.height);
    read(setup.top, p.top);
    read(setup.bottom, p.bottom);
    read(setup.left, p.left);
    read(setup.right, p.right);
    return p;
}

// No report exists after construction. Layout creates it, and report() dereferences the pointer,
// so Layout has to run first.
TNyomtatvanyNyomtatasForm::TNyomtatvanyNyomtatasForm(QObject* parent)
    : QObject(parent) {}

TNyomtatvanyNyomtatasForm::~TNyomtatvanyNyomtatasForm() = default;

// Stops at the first problem with an exception. It is static and needs no report, so it can run
// before Layout, which does not repeat these checks. The form is what must exist and what the
// messages name, while the fields are read from the section, which may be a different one.
void TNyomtatvanyNyomtatasForm::Validate(const FormDefinition& definition, const QString& form,
                                         const QString& section, const QStringList& fields, bool remainder) {
    if (!definition.HasSection(form))
        throw cv::ECorvantis(Message(QStringLiteral("MSG_NYOMTATVANY_NINCS_LEIRVA"), {form}));
    for (const QString& name : fields) {
        const FormField f = definition.Field(section, name);
        const QString fieldSection = section + QLatin1Char('.') + name;
        const QString subtype = definition.Text(fieldSection, QStringLiteral("Altípus"));
        // A field printed in several parts has a font size for each, for example "Nev-S" and
        // "Varos-S". A missing key reads as "6" and passes.
        for (const QString& prefix : partPrefixes(f, subtype)) {
            const QString key = prefix + QStringLiteral("S");
            const QString size = definition.Text(fieldSection, key, QStringLiteral("6"));
            int points = 0;
            if (!ParseWhole(size, points))
                throw cv::ECorvantis(
                    Message(QStringLiteral("MSG_NYOMTATVANY_BETUMERET"), {form, name, key, size}));
        }
        if (!takesColumn(f))
            continue;
        // The alternative column matters only in a remainder run, so a bad name there does not
        // stop an ordinary one. Empty names are skipped below, since such a field takes its text
        // from the window or prints nothing.
        QList<QPair<QString, QString>> columns = {{QStringLiteral("Mező"), f.column}};
        if (remainder)
            columns.append({QStringLiteral("MezőAlt"), f.altColumn});
        for (const auto& [key, column] : columns)
            if (!column.isEmpty() &&
                !TNyomtatvanyDm::PrintColumns().contains(column.trimmed(), Qt::CaseInsensitive))
                throw cv::ECorvantis(
                    Message(QStringLiteral("MSG_NYOMTATVANY_ISMERETLEN_OSZLOP"), {form, name, key, column}));
    }
}

// Reads from the page the report is currently printing, so the result changes from record to
// record and is meaningful only while the report runs. Outside the pages it is an invalid variant.
// The name is trimmed and upper-cased, so the page maps must have upper-case keys.
QVariant TNyomtatvanyNyomtatasForm::value(const QString& column) const {
    const int record = m_report->recordNumber();
    if (record < 0 || record >= m_pages.size())
        return {};
    return m_pages[record].value(column.trimmed().toUpper());
}

QString TNyomtatvanyNyomtatasForm::columnText(const QString& column) const {
    return numberText(value(column));
}

// Applies position, size and font from the keys that start with the prefix: with "Varos-" the left
// edge comes from "Varos-X". Missing keys fall back to 10, 10, 50 and 6 mm and to Arial 6.
void TNyomtatvanyNyomtatasForm::place(cv::ReportElement* e, const QString& fieldSection,
                                      const QString& prefix) {
    const auto measure = [&](const char* key, double def) {
        return m_definition.Measure(fieldSection, prefix + QLatin1String(key), def);
    };
    e->setBounds(measure("X", 10), measure("Y", 10), measure("W", 50), measure("H", 6));
    e->font.family = m_definition.Text(fieldSection, prefix + QStringLiteral("F"), QStringLiteral("Arial"));
    int points = 6;
    ParseWhole(m_definition.Text(fieldSection, prefix + QStringLiteral("S"), QStringLiteral("6")), points);
    e->font.pointSize = points;
    // The style is a set of capital letters in whatever order: "BU" gives bold underlined, while a
    // small "b" has no effect.
    const QString style = m_definition.Text(fieldSection, prefix + QStringLiteral("FS"));
    e->font.bold = style.contains(QLatin1Char('B'));
    e->font.italic = style.contains(QLatin1Char('I'));
    e->font.underline = style.contains(QLatin1Char('U'));
    e->font.strikeOut = style.contains(QLatin1Char('S'));
    // The element keeps the size from the definition, however long its text is.
    e->autoSize = false;
    e->wordWrap = false;
}

// The element's text goes into the cells of its segments instead of its own place.
void TNyomtatvanyNyomtatasForm::attachBoxes(cv::ReportElement* e, const QString& segmentSection,
                                            bool checkBox) {
    // The visibility and the text hook are copied here, so an element must have both set before it
    // is attached. The copy of the visibility is needed because the print hook below turns the
    // element's own flag off.
    m_boxWriters.append({e, segmentSection, checkBox, e->visible, e->onGetText});
    e->onPrint = [](cv::ReportElement& el) { el.visible = false; };
}

// The cells of the current page, written by the boxed fields in their order; every page starts
// with empty cells.
void TNyomtatvanyNyomtatasForm::fillCells() {
    // Noting the record first marks the texts as belonging to this page, so the remaining cells of
    // the page do not fill them again.
    m_cellRecord = m_report->recordNumber();
    m_cellTexts.clear();
    for (const BoxWriter& w : std::as_const(m_boxWriters)) {
        // A field that the definition hides in print leaves its cells alone as well.
        if (!w.shown)
            continue;
        // Tick boxes and typed texts have their caption ready. Fields with a hook get their text
        // by calling it here, with the values of the current record.
        QString text = w.element->caption();
        if (!w.checkBox && w.textHook)
            w.textHook(*w.element, text);
        text = text.toUpper();
        // Segments are numbered from 1 and end at the first missing X, so a gap in the numbers
        // cuts off those after it. The text runs on from one to the next: "ABCDEF" with W1=4 and
        // W2=4 puts "ABCD" in the first segment and "EF" in the second.
        for (int k = 1;; ++k) {
            const QString x = m_definition.Text(w.segmentSection, QStringLiteral("X%1").arg(k));
            if (x.trimmed().isEmpty())
                break;
            int column = 0, row = 0, width = 0;
            ParseWhole(x, column);
            ParseWhole(m_definition.Text(w.segmentSection, QStringLiteral("Y%1").arg(k)), row);
            ParseWhole(m_definition.Text(w.segmentSection, QStringLiteral("W%1").arg(k)), width);
            // Right alignment pads with blanks in front up to the segment's width: "42" in a
            // segment with X1=5 and W1=4 becomes "  42" and puts the digits in columns 7 and 8.
            // The padding is done again for each segment, on what is left of the text.
            if (m_definition.Text(w.segmentSection, QStringLiteral("Igazít"))
                    .compare(QLatin1String("jobbra"), Qt::CaseInsensitive) == 0)
                while (text.size() < width)
                    text.prepend(QLatin1Char(' '));
            for (int i = 1; i <= width && !text.isEmpty(); ++i) {
                const int c = column + i - 1;
                // A character outside the grid is still used up, so those after it keep their
                // columns. Where two fields share a cell, the later one wins, and a padding blank
                // replaces a character too.
                if (c >= 1 && c <= kCellColumns && row >= 1 && row <= kCellRows)
                    m_cellTexts.insert(cellName(c, row), text.left(1));
                text.remove(0, 1);
            }
        }
    }
}

// Turns one field of the definition into its labels on the detail band. Texts known now become
// captions, while column values are fetched by hooks at print time, since one layout serves all
// pages. A type that fits none of the branches, or lacks the column its branch requires, adds no
// element.
void TNyomtatvanyNyomtatasForm::addField(const QString& name) {
    cv::ReportBand* band = m_report->detailBand;
    const FormField f = m_definition.Field(m_section, name);
    const QString fs = m_section + QLatin1Char('.') + name;
    const QString type = f.type.toLower();
    const bool printable = m_definition.Text(fs, QStringLiteral("NyomtatáskorLátható"),
                                             QStringLiteral("1")) == QLatin1String("1");
    // On a boxed form a field goes into the cells unless its own "Kockás" entry turns that off. It
    // then prints as an ordinary element at its own position.
    const bool hooked = m_boxed && m_definition.Flag(fs, QStringLiteral("Kockás"), true);
    // In a remainder run the alternative column replaces the normal one, but only where the field
    // names one.
    const QString column = m_entries.remainder && !f.altColumn.isEmpty() ? f.altColumn : f.column;
    const QString before = m_definition.Text(fs, QStringLiteral("Előtag"));
    const QString after = m_definition.Text(fs, QStringLiteral("Utótag"));
    // A field governed by a tick box prints only while the box is ticked; a box that the window
    // does not have suppresses the field without a column.
    const bool governedOk = f.condition.isEmpty() || m_entries.ticks.value(f.condition, false);
    const bool governedOkWithColumn =
        f.condition.isEmpty() || !m_entries.ticks.contains(f.condition) || m_entries.ticks.value(f.condition);

    const auto element = [&](const QString& elementName, const QString& prefix) {
        cv::ReportElement* e =
            cv::AddReportElement(*m_report, band, cv::ReportElementKind::Label, elementName, 0, 0, 0, 0);
        place(e, fs, prefix);
        e->visible = printable;
        return e;
    };

    if (type == QLatin1String("checkbox") && f.column.isEmpty()) {
        cv::ReportElement* e = element(QStringLiteral("sbcb") + name, {});
        e->align = cv::ReportAlign::Center;
        e->setCaption(m_entries.ticks.value(name, false) ? QStringLiteral("X") : QString());
        if (hooked)
            attachBoxes(e, fs, true);
    } else if (type == QLatin1String("integer_text") && !f.column.isEmpty()) {
        cv::ReportElement* e = element(QStringLiteral("sbed") + name, {});
        // The texts are captured by value because the hook runs long after addField has returned.
        // A null amount prints nothing at all, not even the prefix and suffix.
        e->onGetText = [this, column, before, after](cv::ReportElement&, QString& text) {
            const QVariant v = value(column);
            text = v.isNull() || !v.isValid() ? QString()
                                              : before + AmountToMarkedWords(0, 0, v.toDouble()) + after;
        };
        if (hooked)
            attachBoxes(e, fs, false);
    } else if (type == QLatin1String("integer_text_tobbsoros") && !f.column.isEmpty()) {
        for (int t = 0; t < 2; ++t) {
            // The two lines of the amount share the field's section for their placement, under
            // "0-" and "1-", but take their prefix, suffix and cell segments from sections of
            // their own, named after the field with 0 or 1 appended.
            cv::ReportElement* e =
                element(QStringLiteral("sbed%1").arg(t + 1) + name, QStringLiteral("%1-").arg(t));
            e->tag = t;
            const QString lineSection = fs + QString::number(t);
            // The line's width in millimetres is scaled by 0.78 and rounded to give the width for
            // the wording: 50 mm gives 39. The hook raises a result below 1 to 1.
            const int width =
                int(std::lround(m_definition.Measure(fs, QStringLiteral("%1-W").arg(t), 20) * 0.78));
            const QString lb = m_definition.Text(lineSection, QStringLiteral("Előtag"));
            const QString la = m_definition.Text(lineSection, QStringLiteral("Utótag"));
            e->onGetText = [this, column, t, width, lb, la](cv::ReportElement&, QString& text) {
                const QVariant v = value(column);
                text = v.isNull() || !v.isValid()
                           ? QString()
                           : lb + AmountToMarkedWords(std::max(1, width), t, v.toDouble()) + la;
            };
            if (hooked)
                attachBoxes(e, lineSection, false);
        }
    } else if ((type == QLatin1String("integer") || type == QLatin1String("string")) && !f.column.isEmpty()) {
        // Leaving before the element is created also keeps the field out of the box writers, so it
        // neither prints nor touches a cell.
        if (!governedOkWithColumn)
            return;
        cv::ReportElement* e = element(QStringLiteral("sbed") + name, {});
        e->onGetText = [this, column, before, after](cv::ReportElement&, QString& text) {
            text = before + columnText(column) + after;
        };
        if (hooked)
            attachBoxes(e, fs, false);
    } else if (type == QLatin1String("integer") || type == QLatin1String("string")) {
        if (!governedOk)
            return;
        cv::ReportElement* e = element(QStringLiteral("sblb") + name, {});
        // The entry is fixed at layout time and is the same on every page. A field without an
        // entry gets an empty caption.
        e->setCaption(m_entries.texts.value(name));
        if (hooked)
            attachBoxes(e, fs, false);
    } else if (type == QLatin1String("sp_felado") || type == QLatin1String("sp_cimzett")) {
        if (!governedOk)
            return;
        // The field's name, not its type, selects the columns: FELADO reads the SZALLITO_ ones and
        // other names read the UGYFEL_ ones.
        const bool sender = name == QLatin1String("FELADO");
        const QString p = sender ? QStringLiteral("SZALLITO_") : QStringLiteral("UGYFEL_");
        const QString nev = p + QStringLiteral("NEV"), irszam = p + QStringLiteral("IRSZAM"),
                      varos = p + QStringLiteral("VAROS"), utca = p + QStringLiteral("UTCA");
        const QString subtype = m_definition.Text(fs, QStringLiteral("Altípus")).toLower();
        const auto joined = [this](const QStringList& columns) {
            QStringList parts;
            for (const QString& c : columns)
                parts << columnText(c);
            return parts.join(QLatin1Char(' '));
        };
        const auto part = [&](int index, const QString& prefix, const QStringList& columns) {
            cv::ReportElement* e = element(QStringLiteral("sbed%1").arg(index) + name, prefix);
            e->transparent = true;
            e->onGetText = [joined, columns](cv::ReportElement&, QString& text) { text = joined(columns); };
            if (hooked)
                attachBoxes(e, fs, false);
        };
        // The subtype decides how the address is split into labels. "egysor" puts it all on one
        // line and "egysor_csaknev" prints the name only. The others start with the name and
        // spread the remaining columns over one to three more labels.
        if (subtype == QLatin1String("egysor")) {
            part(1, QStringLiteral("Nev-"), {nev, irszam, varos, utca});
        } else if (subtype == QLatin1String("egysor_csaknev")) {
            part(1, QStringLiteral("Nev-"), {nev});
        } else {
            part(1, QStringLiteral("Nev-"), {nev});
            if (subtype == QLatin1String("nevirszamvarosutca")) {
                part(2, QStringLiteral("Varos-"), {irszam, varos});
                part(3, QStringLiteral("Utca-"), {utca});
            } else if (subtype == QLatin1String("nevvarosutcairszamkocka")) {
                part(2, QStringLiteral("Varos-"), {varos});
                part(3, QStringLiteral("Utca-"), {utca});
                part(4, QStringLiteral("Irszam-"), {irszam});
            } else {
                part(2, QStringLiteral("Varos-"), {varos, utca, irszam});
            }
        }
    } else if (type == QLatin1String("date")) {
        QDate date;
        // "getdate()" takes the day handed to Layout, so all pages carry the same date even if the
        // run passes midnight. Without a column the date comes from the window, and another column
        // name adds no element.
        if (f.column.compare(QLatin1String("getdate()"), Qt::CaseInsensitive) == 0)
            date = m_today;
        else if (f.column.isEmpty())
            date = m_entries.dates.value(name);
        else
            return;
        cv::ReportElement* e = element(QStringLiteral("sbdt") + name, {});
        // In the cells the date goes without dots, so that it takes eight cells: 5 March 2024 is
        // "20240305" there and "2024.03.05" as plain text. An invalid date prints as empty.
        e->setCaption(date.isValid()
                          ? date.toString(hooked ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy.MM.dd"))
                          : QString());
        if (hooked)
            attachBoxes(e, fs, false);
    }
}

void TNyomtatvanyNyomtatasForm::Layout(const FormDefinition& definition, const QString& section,
                                       const QStringList& fields, const FormPageSetup& setup,
                                       const FormEntries& entries, const QList<QVariantMap>& pages,
                                       const QDate& today) {
    // The print hooks read these members through this object after Layout has returned, so they
    // are copies, and the object must stay alive while the report is in use.
    m_definition = definition;
    m_section = section;
    m_entries = entries;
    m_pages = pages;
    m_today = today;
    // The writers hold plain pointers to elements of the previous report, so they are dropped
    // before that report is replaced.
    m_boxWriters.clear();
    m_cellTexts.clear();
    // This value stands for no record, so the first cell printed fills the texts.
    m_cellRecord = -2;
    // The elements of an earlier run go with the report.
    m_report = std::make_unique<cv::Report>(QStringLiteral("pprNyomtatvany"));
    m_report->documentName = DefinitionText(
        section, definition.Text(section, QStringLiteral("Név"), QStringLiteral("Nyomtatvány")));
    m_report->passes = 1;
    // The previous pipeline is replaced only now, after the report that held a plain pointer to it
    // is gone.
    m_pipeline = std::make_unique<cv::FunctionPipeline>();
    m_pipeline->count = [this] { return int(m_pages.size()); };
    // Answers with an invalid variant outside the pages, and upper-cases the name as value() does.
    m_pipeline->read = [this](int record, const QString& field) {
        return record >= 0 && record < m_pages.size() ? m_pages[record].value(field.toUpper()) : QVariant();
    };
    m_report->setPipeline(kPipeline, m_pipeline.get());
    m_report->pipelineName = kPipeline;

    const FormPaper paper = ReadPaper(setup);
    m_report->pageWidth = paper.width;
    m_report->pageHeight = paper.height;
    m_report->marginTop = paper.top;
    m_report->marginBottom = paper.bottom;
    m_report->marginLeft = paper.left;
    m_report->marginRight = paper.right;
    m_report->printerSetup.printerName = setup.printer.isEmpty() ? QStringLiteral("Default") : setup.printer;
    // A count of zero or less in the definition still prints one copy.
    m_report->printerSetup.copies = std::max(1, definition.Whole(section, QStringLiteral("Példányszám"), 1));

    // The height is what the margins leave, less 2 mm: the default paper gives 128 - 10 - 10 - 2 =
    // 106 mm. The floor of 1 mm covers margins that use up the whole height.
    auto* band =
        new cv::ReportBand(cv::ReportBandKind::Detail, QStringLiteral("ppDetailBand1"), m_report.get());
    // One row of the working table fills one page.
    band->height = std::max(1.0, paper.height - paper.top - paper.bottom - 2);
    // Has to be set before the fields are added, because addField takes the band from the report.
    m_report->detailBand = band;
    // Every row starts a page of its own, also when a band is laid out taller than the page is.
    auto* page = new cv::ReportGroup(QStringLiteral("ppGroupPage"), m_report.get());
    page->perRecord = true;
    page->startOnNewPage = true;
    m_report->groups << page;

    // Has to be known before the loop, since addField decides by it whether a field writes into
    // the cells. The order of the fields is also the order in which they write there.
    m_boxed = definition.Flag(section, QStringLiteral("Kockás"), false);
    for (const QString& field : fields)
        addField(field);

    if (m_boxed) {
        // X and Y are the corner of the first cell, and the two widths are the step from cell to
        // cell. With the defaults, column 3 of row 2 lies at 2 × 5.05 = 10.1 mm and 1 × 8.5 = 8.5
        // mm.
        const double x = definition.Measure(section, QStringLiteral("Kocka-X"), 0);
        const double y = definition.Measure(section, QStringLiteral("Kocka-Y"), 0);
        const double dx = definition.Measure(section, QStringLiteral("Kocka-X-W"), 5.05);
        const double dy = definition.Measure(section, QStringLiteral("Kocka-Y-W"), 8.5);
        cv::ReportFont font;
        font.family = definition.Text(section, QStringLiteral("Kocka-F"), QStringLiteral("Arial"));
        font.pointSize = definition.Whole(section, QStringLiteral("Kocka-S"), 12);
        font.bold = definition.Flag(section, QStringLiteral("Kocka-Bold"), false);
        // The cells come after the fields, so that the fields have filled them when they print.
        for (int r = 1; r <= kCellRows; ++r)
            for (int c = 1; c <= kCellColumns; ++c) {
                cv::ReportElement* cell = cv::AddReportElement(
                    *m_report, band, cv::ReportElementKind::Label, cellName(c, r), x + (c - 1) * dx,
                    y + (r - 1) * dy, std::max(1.0, dx), std::max(1.0, dy));
                cell->font = font;
                cell->align = cv::ReportAlign::Center;
                cell->autoSize = false;
                // The first cell printed on a new record fills the texts for the whole page and
                // the others only look theirs up. A cell that no field wrote to gets an empty
                // text.
                cell->onGetText = [this](cv::ReportElement& el, QString& text) {
                    if (m_cellRecord != m_report->recordNumber())
                        fillCells();
                    text = m_cellTexts.value(el.name());
                };
            }
    }
}

} // namespace formprint
