// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/OdsSheetReader.h"

#include "platform/SheetFormulas.h"
#include "platform/SpreadsheetModel.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace cv::spreadsheet {

namespace {

// The name of the table an .ods was left on, from its settings; empty when they do not say.
QString odsActiveTable(const QByteArray& settings) {
    // Gives the first item named ActiveTable. A parse error ends the loop just as the end of the
    // text does, so empty or damaged settings give an empty name and read() falls back to the
    // first table.
    QXmlStreamReader xml(settings);
    const QString config = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("config-item") &&
            xml.attributes().value(config, QLatin1String("name")) == QLatin1String("ActiveTable"))
            return xml.readElementText();
    return {};
}

// One table of an .ods content read as the reader gives its cells: a cell's value is the one the
// document stores (a formula's too), numbers, dates and truth values from their attributes, a text
// from its paragraphs. Repeated rows and columns count against the bounds as the rows they make; a
// repeat that holds nothing only moves on. A formula stored without a value is listed for the model.
struct OdsTable {
    QString name;
    QList<QStringList> rows;
    QSet<QPair<int, int>> errors;
    QSet<QPair<int, int>> truths;
    QList<std::pair<QPair<int, int>, QString>> uncalculated; // cell and formula
};

// Goes through the content once, forward, with one stream reader: read() picks the table, table()
// takes the rows, readRow() the cells, cellText() and paragraph() the text. Each leaves the reader
// at the end of the element it was given, which its caller counts on. An instance serves one
// read() call, and the limits must outlive it.
class OdsContentReader {
public:
    OdsContentReader(const QByteArray& content, const SpreadsheetReader::Limits& limits)
        : m_xml(content)
        , m_limits(limits) {}

    // The table named `active`, else the first one. Raises ESpreadsheet.
    OdsTable read(const QString& active) {
        OdsTable chosen;
        bool found = false, any = false;
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (m_xml.namespaceUri() != kTable || m_xml.name() != QLatin1String("table"))
                continue;
            const QString name = m_xml.attributes().value(kTable, QLatin1String("name")).toString();
            // The first table is read as a fallback and replaced if the active one comes later.
            // With tables A, B, C and active B, A is read, then B, and C is not reached. With an
            // unknown name, A is read, B and C are skipped and A is returned.
            if (!found && (name == active || !any)) {
                chosen = table(name);
                found = name == active;
                any = true;
            } else {
                m_xml.skipCurrentElement();
            }
            if (found)
                break;
        }
        if (m_xml.hasError())
            fail(chosen.name);
        if (!any)
            throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
        return chosen;
    }

private:
    static inline const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    static inline const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    static inline const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    static inline const QString kCalcExt =
        QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

    // Names the cell only while cellText() is at work: m_inCell is still set then, as the
    // exception leaves before readRow() can clear it.
    [[noreturn]] void fail(const QString& sheet) {
        throw ESpreadsheet(Reason::Damaged, m_xml.errorString(), sheet,
                           m_inCell ? CellName(m_row, m_column) : QString());
    }

    // An absent, unreadable, zero or negative count is taken as 1, so that the row or cell still
    // moves the position on.
    static qint64 repeat(const QXmlStreamAttributes& a, const char* name) {
        return std::max<qint64>(1, a.value(kTable, QLatin1String(name)).toLongLong());
    }

    OdsTable table(const QString& name) {
        OdsTable t;
        t.name = name;
        m_row = 0;
        qint64 taken = 0;
        // readNextStartElement() also returns false at the end tag of a row group, which was
        // entered by the continue below. Such an end must not end the table, so the loop goes on
        // until the end tag is the table's own or the reader has failed.
        while (m_xml.readNextStartElement() ||
               (m_xml.isEndElement() && m_xml.name() != QLatin1String("table"))) {
            if (!m_xml.isStartElement())
                continue;
            if (m_xml.namespaceUri() == kTable && m_xml.name() == QLatin1String("table-row")) {
                const qint64 rows = repeat(m_xml.attributes(), "number-rows-repeated");
                QStringList cells;
                readRow(t, cells);
                // Blank rows only advance m_row, so a long blank repeat at the foot of a sheet
                // neither takes memory nor meets the row limit.
                if (!cells.isEmpty()) {
                    if (m_row + rows > m_limits.maxRows)
                        throw ESpreadsheet(Reason::TooLarge, QStringLiteral("%1 rows").arg(m_row + rows),
                                           name, CellName(m_limits.maxRows, 0));
                    // Counted before the copies are made: 1000 repeats of 20 cells add 20000
                    // slots. The row check above comes first and bounds the factor.
                    taken += rows * cells.size();
                    if (taken > m_limits.maxCellSlots)
                        throw ESpreadsheet(Reason::TooManyCells, QString::number(taken), name);
                    // Fills in the blank rows passed over: with 3 rows stored and m_row at 7, four
                    // empty lists go in, so that the next row lands at index 7.
                    t.rows.resize(m_row);
                    for (qint64 i = 0; i < rows; ++i)
                        t.rows << cells;
                    if (rows > 1)
                        for (QSet<QPair<int, int>>* marked : {&t.errors, &t.truths}) {
                            // readRow() marked the first row of the repeat only. An error at row
                            // 4, column 2, in a row repeated three times, adds (5, 2) and (6, 2).
                            // The loop runs over a copy because inserting into the set would
                            // invalidate its iterators.
                            const QSet<QPair<int, int>> first = *marked;
                            for (const auto& [r, c] : first)
                                if (r == m_row)
                                    for (qint64 i = 1; i < rows; ++i)
                                        marked->insert({int(m_row + i), c});
                        }
                }
                m_row = std::min<qint64>(m_row + rows, qint64(1) << 40);
            } else if (m_xml.namespaceUri() == kTable &&
                       (m_xml.name() == QLatin1String("table-row-group") ||
                        m_xml.name() == QLatin1String("table-header-rows") ||
                        m_xml.name() == QLatin1String("table-rows"))) {
                continue; // their rows are the table's
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (m_xml.hasError())
            fail(name);
        return t;
    }

    // The cells of one row, up to its last one with a text.
    void readRow(OdsTable& t, QStringList& cells) {
        m_column = 0;
        while (m_xml.readNextStartElement()) {
            // Cells hidden under a merged one count as well, or the columns after them would shift
            // to the left.
            const bool cell =
                m_xml.namespaceUri() == kTable && (m_xml.name() == QLatin1String("table-cell") ||
                                                   m_xml.name() == QLatin1String("covered-table-cell"));
            if (!cell) {
                m_xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = m_xml.attributes();
            const qint64 columns = repeat(a, "number-columns-repeated");
            m_inCell = true;
            bool error = false;
            QString formula;
            const QString text = cellText(t.name, a, error, formula);
            m_inCell = false;
            // Only a formula with neither text nor value type counts as not calculated; one with a
            // value type and an empty text has an empty result.
            if (!formula.isEmpty() && text.isEmpty() &&
                a.value(kOffice, QLatin1String("value-type")).isEmpty()) {
                if (m_row >= m_limits.maxRows || m_column >= m_limits.maxColumns)
                    throw ESpreadsheet(Reason::TooLarge, CellName(m_row, m_column), t.name,
                                       CellName(m_row, m_column));
                t.uncalculated.append({{int(m_row), int(m_column)}, formula});
                // Holds a place for the calculated value, so that the row is not taken for blank.
                if (cells.size() <= m_column)
                    cells.resize(m_column + 1);
            } else if (!formula.isEmpty()) {
                // A stored value does not spare a formula this check; those without one go through
                // ModelFormula in Read().
                RefuseOutsideFormula(formula, t.name, CellName(m_row, m_column));
            }
            // Empty cells only move m_column. A text in column 0, an empty cell repeated three
            // times and a second text put the latter in column 4, with 1 to 3 filled by the
            // resize.
            if (!text.isEmpty()) {
                if (m_column + columns > m_limits.maxColumns || m_row >= m_limits.maxRows)
                    throw ESpreadsheet(
                        Reason::TooLarge, CellName(m_row, m_column), t.name,
                        CellName(m_row, long(std::min<qint64>(m_column + columns, 16384) - 1)));
                if (cells.size() < m_column + columns)
                    cells.resize(m_column + columns);
                const bool truth = a.value(kOffice, QLatin1String("value-type")) == QLatin1String("boolean");
                for (qint64 i = 0; i < columns; ++i) {
                    cells[m_column + i] = text;
                    if (error)
                        t.errors.insert({int(m_row), int(m_column + i)});
                    if (truth && !error)
                        t.truths.insert({int(m_row), int(m_column + i)});
                }
            }
            m_column = std::min<qint64>(m_column + columns, qint64(1) << 40);
        }
        if (m_xml.hasError())
            fail(t.name);
        while (!cells.isEmpty() && cells.last().isEmpty() && !isUncalculated(t, int(cells.size()) - 1))
            cells.removeLast();
    }

    bool isUncalculated(const OdsTable& t, int column) const {
        // The last entry is enough: readRow() appends from left to right, and the row in the pair
        // rules out an entry of an earlier row.
        return !t.uncalculated.isEmpty() &&
               t.uncalculated.last().first == QPair<int, int>(int(m_row), column);
    }

    // The text a cell shows; the reader is at its start and is left at its end.
    QString cellText(const QString& sheet, const QXmlStreamAttributes& a, bool& error, QString& formula) {
        formula = a.value(kTable, QLatin1String("formula")).toString();
        const QStringView type = a.value(kOffice, QLatin1String("value-type"));
        error = a.value(kCalcExt, QLatin1String("value-type")) == QLatin1String("error");
        QString value;
        if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
            type == QLatin1String("currency")) {
            bool ok = false;
            const double number = a.value(kOffice, QLatin1String("value")).toDouble(&ok);
            value = ok ? SpreadsheetReader::NumberText(number) : QString();
        } else if (type == QLatin1String("date")) {
            // Nineteen characters reach to the seconds, so "2024-03-05T10:20:30.5" loses its
            // fraction. A date alone is read as midnight.
            const QDateTime when = QDateTime::fromString(
                a.value(kOffice, QLatin1String("date-value")).left(19).toString(), Qt::ISODate);
            if (when.isValid())
                value = DateText(when.date().year(), when.date().month(), when.date().day(),
                                 when.time().hour(), when.time().minute(), when.time().second());
        } else if (type == QLatin1String("boolean")) {
            value = a.value(kOffice, QLatin1String("boolean-value")) == QLatin1String("true")
                        ? QStringLiteral("1")
                        : QStringLiteral("0");
        } else if (type == QLatin1String("string") &&
                   a.hasAttribute(kOffice, QLatin1String("string-value"))) {
            value = a.value(kOffice, QLatin1String("string-value")).toString();
        }
        // Error cells take the text they show. Times are not read from an attribute here, so they
        // take their paragraphs, as do texts without a string-value. A number or date that cannot
        // be read gives an empty text instead.
        const bool fromText =
            error || (value.isEmpty() &&
                      (type.isEmpty() || type == QLatin1String("string") || type == QLatin1String("time")));
        QString text;
        int paragraphs = 0;
        // Runs even when the value came from an attribute, since the reader has to reach the
        // cell's end tag; the length limit thus applies to these paragraphs too.
        while (m_xml.readNextStartElement()) {
            if (m_xml.namespaceUri() == kText &&
                (m_xml.name() == QLatin1String("p") || m_xml.name() == QLatin1String("h"))) {
                if (paragraphs++ > 0)
                    text += QLatin1Char('\n');
                paragraph(sheet, text);
            } else {
                m_xml.skipCurrentElement(); // annotations, frames
            }
        }
        if (m_xml.hasError())
            fail(sheet);
        if (!fromText)
            return value.size() > m_limits.maxCellCharacters ? tooLong(sheet, value) : value;
        return text;
    }

    QString tooLong(const QString& sheet, const QString& text) const {
        // Never returns; the QString result type lets the call stand in cellText()'s conditional
        // expression.
        throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), sheet,
                           CellName(m_row, m_column));
    }

    // A paragraph's text added to `text`, its spaces, tabs and line breaks as they stand; a text over
    // a cell's length is refused as soon as it is read.
    void paragraph(const QString& sheet, QString& text) {
        // The reader stands just inside the paragraph. Start tags add one and end tags take one
        // away, so 0 is the paragraph's own end; text in nested spans is kept on the way.
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::Characters:
                text += m_xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                if (m_xml.namespaceUri() == kText) {
                    // Runs of spaces are stored as a count. The clamp stops one above the limit:
                    // enough for the check below to refuse the text, without building a string of
                    // the size the file claims.
                    if (m_xml.name() == QLatin1String("s"))
                        text += QString(int(std::clamp<qint64>(repeatOf(m_xml.attributes()), 1,
                                                               m_limits.maxCellCharacters + 1)),
                                        QLatin1Char(' '));
                    else if (m_xml.name() == QLatin1String("tab"))
                        text += QLatin1Char('\t');
                    else if (m_xml.name() == QLatin1String("line-break"))
                        text += QLatin1Char('\n');
                    else if (m_xml.name() == QLatin1String("note") ||
                             m_xml.name() == QLatin1String("ruby-text")) {
                        // skipCurrentElement() consumes the end tag too, so the depth is taken
                        // back by hand. Without the skip, footnotes and ruby text would mix into
                        // the cell's own text.
                        m_xml.skipCurrentElement();
                        --depth;
                    }
                } else {
                    m_xml.skipCurrentElement();
                    --depth;
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
            }
            if (text.size() > m_limits.maxCellCharacters)
                tooLong(sheet, text);
        }
        if (m_xml.hasError())
            fail(sheet);
    }

    static qint64 repeatOf(const QXmlStreamAttributes& a) {
        return std::max<qint64>(1, a.value(kText, QLatin1String("c")).toLongLong());
    }

    QXmlStreamReader m_xml;
    const SpreadsheetReader::Limits& m_limits;
    // Zero-based position in the sheet, with repeats counted. It may run past the limits over
    // blank cells, hence the 64 bits.
    qint64 m_row = 0;
    qint64 m_column = 0;
    bool m_inCell = false;
};

} // namespace

// An .ods: its package read within the bounds, the table it was left on read from its content; only
// formulas stored without a value are calculated, through the model.
SheetContent OdsSheetReader::Read(const QString& fileName, const SpreadsheetReader::Limits& limits) {
    SheetContent read;
    auto& [name, rows, errors, truths] = read;
    const XlsxPackage package(fileName, limits.maxPartBytes, limits.maxPackageBytes,
                              QStringLiteral("content.xml"));
    // Tested before the content is parsed, because an encrypted content.xml is no readable XML and
    // would be refused as damaged.
    if (package.part(QStringLiteral("META-INF/manifest.xml")).contains("encryption-data"))
        throw ESpreadsheet(Reason::Encrypted, QStringLiteral("encryption-data"));
    const QByteArray xml = package.part(QStringLiteral("content.xml"));
    const QString active = odsActiveTable(package.part(QStringLiteral("settings.xml")));
    // A character XML does not allow (a raw control character, a byte that is no UTF-8): the content
    // up to it is read again, so that the refusal names the cell it lies in.
    if (const char* bad = FirstBadByte(xml.constData(), xml.constData() + xml.size());
        bad != xml.constData() + xml.size()) {
        // The cut text ends inside open elements, so read() normally raises an error that names
        // the cell. The throw after it is reached when the bad byte lies behind the active table,
        // where read() has already stopped.
        OdsContentReader upToIt(xml.left(qsizetype(bad - xml.constData())), limits);
        upToIt.read(active);
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("a character XML does not allow"));
    }
    OdsContentReader content(xml, limits);
    OdsTable table = content.read(active);
    name = table.name;
    rows = std::move(table.rows);
    errors = std::move(table.errors);
    truths = std::move(table.truths);
    if (table.uncalculated.isEmpty())
        return read;
    // What the model would calculate wrong or not at all is refused before it calculates.
    for (const auto& [at, formula] : std::as_const(table.uncalculated))
        ModelFormula(formula.startsWith(QLatin1String("of:")) ? formula.mid(3) : formula, false, name,
                     CellName(at.first, at.second));
    const QByteArray normalized = package.normalized();
    std::optional<SpreadsheetModel> model;
    try {
        model.emplace(normalized, true, limits);
    } catch (const ESpreadsheet& e) {
        if (e.reason() != Reason::Formula)
            throw;
        // The refusal carries a function name, so the listed formulas are searched for a call of
        // it and the first match gives the cell. The character before the name must not belong to
        // a longer name: SUM matches "=SUM(" and "=sum (" but not "=MYSUM(".
        const QRegularExpression call(
            QStringLiteral("(^|[^A-Za-z0-9_.])%1\\s*\\(").arg(QRegularExpression::escape(e.function())),
            QRegularExpression::CaseInsensitiveOption);
        for (const auto& [at, formula] : std::as_const(table.uncalculated))
            if (call.match(formula).hasMatch())
                throw ESpreadsheet(Reason::Formula, e.detail(), name, CellName(at.first, at.second),
                                   e.function());
        throw;
    }
    int index = -1;
    for (int i = 0; i < model->sheetCount() && index < 0; ++i)
        if (model->sheetName(i) == name)
            index = i;
    if (index < 0)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"), name);
    for (const auto& [at, formula] : std::as_const(table.uncalculated)) {
        bool error = false;
        const QString text = model->cellText(index, at.first, at.second, error);
        const QString code = formula.startsWith(QLatin1String("of:")) ? formula.mid(3) : formula;
        // If CheckCalculatedError returns, the error's text stays as the cell's value and the cell
        // is marked below.
        if (error)
            CheckCalculatedError(text, code, name, CellName(at.first, at.second));
        if (text.size() > limits.maxCellCharacters)
            throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), name,
                               CellName(at.first, at.second));
        if (text.isEmpty())
            continue;
        if (rows.size() <= at.first)
            rows.resize(at.first + 1);
        if (rows[at.first].size() <= at.second)
            rows[at.first].resize(at.second + 1);
        rows[at.first][at.second] = text;
        // These cells have no stored value type, so the formula itself decides whether the result
        // is a truth value; an error takes precedence.
        if (error)
            errors.insert(at);
        else if (IsTruthFormula(code))
            truths.insert(at);
    }
    return read;
}

} // namespace cv::spreadsheet
