// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SpreadsheetReader.h"

#include "platform/XlsxPackage.h"
#include "platform/XlsxWorkbook.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QXmlStreamReader>

#include <algorithm>

#include <freexl.h>
#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/spreadsheet/view.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace cv {

bool SpreadsheetSheet::isError(int row, int column) const {
    return m_errors.contains({row, column});
}

QString SpreadsheetSheet::cell(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows[row].value(column);
}

SpreadsheetReader::Format SpreadsheetReader::Detect(const QByteArray& head) {
    if (head.startsWith("PK\x03\x04")) {
        // An OpenDocument file begins with its uncompressed "mimetype" entry.
        if (head.mid(30, 8) == "mimetype")
            return head.mid(38).startsWith("application/vnd.oasis.opendocument.spreadsheet")
                       ? Format::Ods
                       : Format::Unknown;
        return Format::Xlsx;
    }
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return Format::Xls;
    return Format::Unknown;
}

QString SpreadsheetReader::NumberText(double value) {
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, int(end - buffer));
}

namespace {

using Reason = ESpreadsheet::Reason;

QString dateText(int year, int month, int day, int hour, int minute, double second) {
    const QDate date(year, month, day);
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    const int wholeSecond = int(std::lround(second));
    if (hour != 0 || minute != 0 || wholeSecond != 0) {
        // A time that rounds up to a whole minute carries over.
        const QTime time = QTime(0, 0).addSecs(hour * 3600 + minute * 60 + wholeSecond);
        text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

// Whether a number format code shows a date or a time: one of the built-in date formats, or a code
// with a day, month, year, hour or second letter outside quotes, brackets and escapes.
bool isDateFormat(std::size_t builtin, std::string_view code) {
    if ((builtin >= 14 && builtin <= 22) || (builtin >= 45 && builtin <= 47))
        return true;
    bool quoted = false;
    int bracket = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '\\' || c == '_' || c == '*')
            ++i;
        else if (c == '[')
            ++bracket;
        else if (c == ']')
            bracket = std::max(0, bracket - 1);
        else if (bracket == 0 && std::strchr("dDyYhHsS", c))
            return true;
    }
    return false;
}

void refuseSize(long rows, long columns, const SpreadsheetReader::Limits& limits) {
    if (rows > limits.maxRows || columns > limits.maxColumns)
        throw ESpreadsheet(Reason::TooLarge, QStringLiteral("%1 x %2").arg(rows).arg(columns));
}

// Rows after the last one that holds a text are left out.
void trimTrailingEmpty(QList<QStringList>& rows) {
    while (!rows.isEmpty()) {
        QStringList& last = rows.last();
        while (!last.isEmpty() && last.last().isEmpty())
            last.removeLast();
        if (!last.isEmpty())
            break;
        rows.removeLast();
    }
}

// The spreadsheet model of a workbook, its formulas calculated.
QString cellName(long row, long column);

class OrcusSheetReader {
public:
    // A package of stored entries (XlsxPackage::normalized), kept for as long as the reader: an .xlsx,
    // or an .ods when `ods`.
    OrcusSheetReader(const QByteArray& package, bool ods, const SpreadsheetReader::Limits& limits)
        : m_doc(orcus::spreadsheet::range_size_t{1048576, 16384})
        , m_view(m_doc)
        , m_limits(limits) {
        orcus::spreadsheet::import_factory factory(m_doc, m_view);
        const std::string_view stream(package.constData(), std::size_t(package.size()));
        try {
            if (ods) {
                orcus::orcus_ods reader(&factory);
                reader.read_stream(stream);
            } else {
                orcus::orcus_xlsx reader(&factory);
                reader.read_stream(stream);
            }
            m_doc.recalc_formula_cells();
        } catch (const std::exception& e) {
            const QString what = QString::fromLocal8Bit(e.what());
            // A function the calculation does not know stops the whole model; the caller finds its cell.
            static const QRegularExpression function(QStringLiteral("formula function .*\\(name=([^)]+)\\)"));
            const QRegularExpressionMatch unknown = function.match(what);
            if (unknown.hasMatch())
                throw ESpreadsheet(Reason::Formula, what, {}, {}, unknown.captured(1));
            throw ESpreadsheet(Reason::Damaged, what);
        }
    }

    int sheetCount() const { return int(m_doc.get_sheet_count()); }

    // The sheet the workbook was left on (the first when it names none).
    int activeSheet() const {
        const orcus::spreadsheet::sheet_t index = m_view.get_active_sheet();
        return index < 0 || std::size_t(index) >= m_doc.get_sheet_count() ? 0 : int(index);
    }

    QString sheetName(int index) const {
        const std::string_view name = m_doc.get_sheet_name(orcus::spreadsheet::sheet_t(index));
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }

    // The text of one cell; `error` tells whether it is an error value.
    QString cellText(int index, int row, int column, bool& error) {
        const orcus::spreadsheet::sheet* sheet = m_doc.get_sheet(orcus::spreadsheet::sheet_t(index));
        const ixion::abs_address_t at(index, row, column);
        const ixion::model_context& cx = m_doc.get_model_context();
        error = false;
        if (cx.get_celltype(at) == ixion::celltype_t::formula)
            if (const ixion::formula_cell* cell = cx.get_formula_cell(at))
                error =
                    cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception).get_type() ==
                    ixion::formula_result::result_type::error;
        return text(cx, *sheet, at);
    }

private:
    // A cell format names its number format by the format's number (a built-in one below 164), and
    // the styles keep the workbook's own formats with their numbers.
    bool isDate(const orcus::spreadsheet::sheet& sheet, const ixion::abs_address_t& at) {
        const std::size_t xf = sheet.get_cell_format(at.row, at.column);
        const auto found = m_dateFormats.find(xf);
        if (found != m_dateFormats.end())
            return found->second;
        const orcus::spreadsheet::styles& styles = m_doc.get_styles();
        if (m_formatCodes.empty())
            for (std::size_t i = 0; i < styles.get_number_format_count(); ++i)
                if (const orcus::spreadsheet::number_format_t* number = styles.get_number_format(i))
                    m_formatCodes.emplace(number->identifier, std::string(number->format_string));
        bool date = false;
        if (const orcus::spreadsheet::cell_format_t* format = styles.get_cell_format(xf)) {
            const auto code = m_formatCodes.find(format->number_format);
            date = isDateFormat(format->number_format,
                                code != m_formatCodes.end() ? code->second : std::string());
        }
        m_dateFormats.emplace(xf, date);
        return date;
    }

    QString numberText(const orcus::spreadsheet::sheet& sheet, const ixion::abs_address_t& at, double value) {
        if (isDate(sheet, at) && std::isfinite(value) && value > -700000 && value < 3000000) {
            const orcus::date_time_t d = sheet.get_date_time(at.row, at.column);
            return dateText(d.year, d.month, d.day, d.hour, d.minute, d.second);
        }
        return SpreadsheetReader::NumberText(value);
    }

    QString text(const ixion::model_context& cx, const orcus::spreadsheet::sheet& sheet,
                 const ixion::abs_address_t& at) {
        switch (cx.get_celltype(at)) {
        case ixion::celltype_t::string: {
            const std::string_view s = cx.get_string_value(at);
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
        case ixion::celltype_t::numeric:
            return numberText(sheet, at, cx.get_numeric_value(at));
        case ixion::celltype_t::boolean:
            return cx.get_boolean_value(at) ? QStringLiteral("1") : QStringLiteral("0");
        case ixion::celltype_t::formula: {
            const ixion::formula_cell* cell = cx.get_formula_cell(at);
            if (!cell)
                return QString();
            const ixion::formula_result result =
                cell->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
            switch (result.get_type()) {
            case ixion::formula_result::result_type::value:
                return numberText(sheet, at, result.get_value());
            case ixion::formula_result::result_type::string:
                return QString::fromStdString(result.get_string());
            case ixion::formula_result::result_type::error: {
                const std::string_view name = ixion::get_formula_error_name(result.get_error());
                return QString::fromUtf8(name.data(), qsizetype(name.size()));
            }
            default:
                return QString();
            }
        }
        default:
            return QString();
        }
    }

    orcus::spreadsheet::document m_doc;
    orcus::spreadsheet::view m_view;
    SpreadsheetReader::Limits m_limits;
    std::map<std::size_t, bool> m_dateFormats;
    std::map<std::size_t, std::string> m_formatCodes;
};

// The row and column (from 0) of a cell reference such as "AB12"; false when it is none.
bool cellReference(QStringView ref, long& row, long& column) {
    long c = 0, r = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z') && c <= 16384; ++i)
        c = c * 26 + (ref[i].unicode() - 'A' + 1);
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size() && ref[i].isDigit() && r <= 1048576; ++i)
        r = r * 10 + ref[i].digitValue();
    if (i != ref.size() || r == 0)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

QString cellName(long row, long column) {
    return XlsxWorkbook::ColumnName(int(column)) + QString::number(row + 1);
}

// The text of XML character data: the five named entities and character references resolved, line
// ends as XML reads them.
QString xmlText(const char* from, const char* to) {
    const std::string_view raw(from, std::size_t(to - from));
    if (raw.find_first_of("&\r") == std::string_view::npos)
        return QString::fromUtf8(from, qsizetype(to - from));
    QByteArray out;
    out.reserve(qsizetype(raw.size()));
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            continue;
        }
        const std::size_t semicolon = c == '&' ? raw.find(';', i) : std::string_view::npos;
        if (semicolon == std::string_view::npos) {
            out += c;
            continue;
        }
        const std::string_view entity = raw.substr(i + 1, semicolon - i - 1);
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool done = false;
        for (const auto& [name, value] : named)
            if (entity == name) {
                out += value;
                done = true;
            }
        if (!done && entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            const QByteArray digits(entity.data() + (hex ? 2 : 1), qsizetype(entity.size()) - (hex ? 2 : 1));
            bool ok = false;
            const uint code = digits.toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t unit = char32_t(code);
                out += QString::fromUcs4(&unit, 1).toUtf8();
                done = true;
            }
        }
        if (!done) {
            out += c;
            continue;
        }
        i = semicolon;
    }
    return QString::fromUtf8(out);
}

// The first byte from `from` that XML does not allow in a part: a raw control character, or the start
// of a sequence that is no UTF-8 (a byte that starts none, a cut sequence, an overlong form, a
// surrogate, a code past U+10FFFF); `to` when there is none.
const char* firstBadByte(const char* from, const char* to) {
    const auto* p = reinterpret_cast<const unsigned char*>(from);
    const auto* end = reinterpret_cast<const unsigned char*>(to);
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                break;
            ++p;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            break;
        if (end - p < length || p[1] < low || p[1] > high)
            break;
        bool good = true;
        for (int i = 2; i < length; ++i)
            good = good && p[i] >= 0x80 && p[i] <= 0xBF;
        if (!good)
            break;
        p += length;
    }
    return reinterpret_cast<const char*>(p);
}

// Walks the elements of an .xlsx sheet part byte by byte, tracking the row and column (from 0) of the
// cell each lies in: a sheet of 100,000 rows takes tens of milliseconds, where a general XML reader
// takes most of a second. A character XML forbids (a raw control character) or a tag that does not
// close ends the walk with `error` set, at the cell it lies in.
class XlsxCellWalk {
public:
    explicit XlsxCellWalk(const QByteArray& content)
        : m_begin(content.constData())
        , m_at(m_begin)
        , m_end(m_begin + content.size()) {
        m_bad = firstBadByte(m_begin, m_end);
    }

    long row = -1, column = -1;
    bool inCell = false;
    QString error;
    // The tag just read: its name without a prefix, whether it ends an element, whether it is empty.
    std::string_view name;
    bool end = false;
    bool empty = false;

    // The next tag; false at the part's end or at an error.
    bool next() {
        for (;;) {
            const char* open = std::find(m_at, m_end, '<');
            if (m_bad >= m_at && m_bad < open) {
                m_badInText = true;
                return fail("a character XML does not allow");
            }
            if (open == m_end)
                return false;
            const char* p = open + 1;
            if (p < m_end && (*p == '?' || *p == '!')) {
                const std::string_view rest(p, std::size_t(m_end - p));
                const std::string_view close = rest.substr(0, 3) == "!--"        ? "-->"
                                               : rest.substr(0, 8) == "![CDATA[" ? "]]>"
                                               : *p == '?'                       ? "?>"
                                                                                 : ">";
                const std::size_t at = rest.find(close);
                if (at == std::string_view::npos)
                    return fail("a declaration that does not close");
                m_at = p + at + close.size();
                continue;
            }
            end = p < m_end && *p == '/';
            if (end)
                ++p;
            const char* nameEnd = p;
            while (nameEnd < m_end && !std::strchr(" \t\r\n/>", *nameEnd))
                ++nameEnd;
            name = std::string_view(p, std::size_t(nameEnd - p));
            if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
                name.remove_prefix(colon + 1);
            // The tag's end, past quoted attribute values.
            const char* q = nameEnd;
            char quote = 0;
            for (; q < m_end && (quote || *q != '>'); ++q)
                if (quote ? *q == quote : (*q == '"' || *q == '\''))
                    quote = quote ? 0 : *q;
            if (q == m_end)
                return fail("a tag that does not close");
            if (m_bad >= open && m_bad < q)
                return fail("a character XML does not allow");
            m_attributes = std::string_view(nameEnd, std::size_t(q - nameEnd));
            m_tag = open;
            empty = !end && q > nameEnd && q[-1] == '/';
            m_at = q + 1;
            if (!end && name == "row") {
                const long r =
                    QByteArray::fromRawData(attribute("r").data(), qsizetype(attribute("r").size())).toLong();
                row = r > 0 ? r - 1 : row + 1;
                column = -1;
            } else if (!end && name == "c") {
                long r = row, c = column + 1;
                const std::string_view ref = attribute("r");
                if (!ref.empty() &&
                    cellReference(QString::fromLatin1(ref.data(), qsizetype(ref.size())), r, c))
                    row = r;
                column = c;
                inCell = !empty;
            } else if (end && name == "c") {
                inCell = false;
            }
            return true;
        }
    }

    // An attribute of the start tag just read; empty when it has none of that name.
    std::string_view attribute(std::string_view wanted) const {
        std::string_view rest = m_attributes;
        for (;;) {
            const std::size_t equals = rest.find('=');
            if (equals == std::string_view::npos)
                return {};
            std::string_view key = rest.substr(0, equals);
            while (!key.empty() && std::strchr(" \t\r\n", key.front()))
                key.remove_prefix(1);
            while (!key.empty() && std::strchr(" \t\r\n", key.back()))
                key.remove_suffix(1);
            const std::size_t open = rest.find_first_of("\"'", equals);
            if (open == std::string_view::npos)
                return {};
            const std::size_t close = rest.find(rest[open], open + 1);
            if (close == std::string_view::npos)
                return {};
            if (key == wanted)
                return rest.substr(open + 1, close - open - 1);
            rest.remove_prefix(close + 1);
        }
    }

    // The character data after the tag just read, up to the next tag, as it stands and as its text.
    std::string_view raw() const {
        return std::string_view(m_at, std::size_t(std::find(m_at, m_end, '<') - m_at));
    }
    QString text() const { return xmlText(m_at, std::find(m_at, m_end, '<')); }

    QString cell() const { return inCell && row >= 0 && column >= 0 ? cellName(row, column) : QString(); }
    // Where the tag just read begins and where it ends (past its '>'), from the part's start.
    qsizetype tagStart() const { return qsizetype(m_tag - m_begin); }
    qsizetype tagEnd() const { return qsizetype(m_at - m_begin); }

    // After a character XML does not allow in character data (not in a tag): the walk goes on past it,
    // the caller having marked what it lay in. False for any other error.
    bool resume() {
        if (!m_badInText)
            return false;
        m_badInText = false;
        m_bad = firstBadByte(m_bad + 1, m_end);
        error.clear();
        return true;
    }

private:
    bool fail(const char* what) {
        error = QString::fromLatin1(what);
        return false;
    }

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    const char* m_bad;
    bool m_badInText = false;
    const char* m_tag = nullptr;
    std::string_view m_attributes;
};

// What the spreadsheet model does not give of an .xlsx sheet, read from the sheet's part before the
// model reads the package: which cells hold a value (so that only those are asked for, however far
// apart they lie), the texts written into the cells themselves (inline strings, runs joined and the
// phonetic reading left out) and the literal error values ("#DIV/0!"), which the model leaves empty.
// A part that is no well-formed XML, a cell outside the bounds and an inline text over a cell's
// length are refused here, naming the sheet and the cell.
struct XlsxCell {
    int row = 0;
    int column = 0;
    std::string_view type;  // the cell's t: "s" a shared text, "b" a truth value, "n" or none a number, ...
    long style = 0;         // the cell's s: its cell format
    std::string_view value; // its v, as it stands: the result a formula cell stores
    bool formula = false;   // whether it holds a formula (its f)
    std::string_view formulaText; // the f's text as it stands; empty for a shared formula's follower
};

struct XlsxSheetScan {
    std::vector<XlsxCell> cells;
    QHash<QPair<int, int>, QString> texts;
    QSet<QPair<int, int>> errors; // the cells holding an error value ("#DIV/0!")
    int lastRow = -1;
    bool formulas = false; // whether a cell holds a formula
};

XlsxSheetScan scanXlsxSheet(const QByteArray& content, const QString& sheetName,
                            const SpreadsheetReader::Limits& limits) {
    XlsxSheetScan scan;
    XlsxCellWalk walk(content);
    enum class Kind { Other, Inline, Error } kind = Kind::Other;
    bool hasValue = false;
    int phonetic = 0;
    QString text;
    XlsxCell cell;
    while (walk.next()) {
        const std::string_view name = walk.name;
        if (walk.end) {
            if (name == "rPh") {
                --phonetic;
            } else if (name == "c" && hasValue) {
                cell.row = int(walk.row);
                cell.column = int(walk.column);
                scan.cells.push_back(cell);
                scan.lastRow = std::max(scan.lastRow, cell.row);
                if (kind != Kind::Other && !text.isEmpty())
                    scan.texts.insert({cell.row, cell.column}, text);
                if (kind == Kind::Error && !text.isEmpty())
                    scan.errors.insert({cell.row, cell.column});
                hasValue = false;
            }
            continue;
        }
        if (name == "c") {
            if (walk.row >= limits.maxRows || walk.column >= limits.maxColumns)
                throw ESpreadsheet(Reason::TooLarge, cellName(walk.row, walk.column), sheetName,
                                   cellName(walk.row, walk.column));
            cell = XlsxCell();
            cell.type = walk.attribute("t");
            const std::string_view style = walk.attribute("s");
            std::from_chars(style.data(), style.data() + style.size(), cell.style);
            kind = cell.type == "inlineStr" ? Kind::Inline : cell.type == "e" ? Kind::Error : Kind::Other;
            hasValue = false;
            phonetic = 0;
            text.clear();
        } else if (!walk.inCell) {
            continue;
        } else if (name == "v" || name == "f" || name == "is") {
            hasValue = true;
            if (name == "f") {
                scan.formulas = true;
                cell.formula = true;
                if (!walk.empty)
                    cell.formulaText = walk.raw();
            }
            if (name == "v" && !walk.empty) {
                cell.value = walk.raw();
                if (kind == Kind::Error)
                    text = walk.text();
            }
        } else if (name == "rPh") {
            phonetic += walk.empty ? 0 : 1;
        } else if (name == "t" && kind == Kind::Inline && phonetic == 0 && !walk.empty) {
            text += walk.text();
            if (text.size() > limits.maxCellCharacters)
                throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), sheetName, walk.cell());
        }
    }
    if (!walk.error.isEmpty())
        throw ESpreadsheet(Reason::Damaged, walk.error, sheetName, walk.cell());
    return scan;
}

// The shared texts of an .xlsx, each the text of all its runs, the phonetic reading left out. An item
// holding a character XML does not allow (a raw control character, a byte that is no UTF-8) is listed
// in `bad`, so that the cell that uses it is named.
QStringList sharedTexts(const QByteArray& content, QSet<qsizetype>& bad) {
    QStringList texts;
    XlsxCellWalk walk(content);
    QString text;
    bool item = false;
    int phonetic = 0;
    for (;;) {
        while (walk.next()) {
            const std::string_view name = walk.name;
            if (walk.end) {
                if (name == "si" && item) {
                    texts << text;
                    item = false;
                } else if (name == "rPh") {
                    --phonetic;
                }
            } else if (name == "si") {
                text.clear();
                item = !walk.empty;
                phonetic = 0;
                if (walk.empty)
                    texts << QString();
            } else if (name == "rPh") {
                phonetic += walk.empty ? 0 : 1;
            } else if (name == "t" && item && phonetic == 0 && !walk.empty) {
                text += walk.text();
            }
        }
        if (!item || !walk.resume())
            break;
        bad.insert(texts.size());
    }
    if (!walk.error.isEmpty())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("shared texts: %1").arg(walk.error));
    return texts;
}

// For each cell format of an .xlsx (a cell's s), whether its number format shows a date.
std::vector<bool> dateFormats(const QByteArray& styles) {
    std::map<std::size_t, std::string> codes;
    std::vector<std::size_t> formats;
    XlsxCellWalk walk(styles);
    bool cellFormats = false;
    auto number = [](std::string_view text) {
        std::size_t n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        return n;
    };
    while (walk.next()) {
        if (walk.name == "cellXfs")
            cellFormats = !walk.end && !walk.empty;
        else if (walk.end)
            continue;
        else if (walk.name == "numFmt") {
            const std::string_view code = walk.attribute("formatCode");
            codes[number(walk.attribute("numFmtId"))] =
                xmlText(code.data(), code.data() + code.size()).toStdString();
        } else if (walk.name == "xf" && cellFormats)
            formats.push_back(number(walk.attribute("numFmtId")));
    }
    std::vector<bool> dates;
    for (const std::size_t f : formats) {
        const auto code = codes.find(f);
        dates.push_back(isDateFormat(f, code != codes.end() ? code->second : std::string()));
    }
    return dates;
}

// The text of a sheet cell that holds no formula, from the package itself: what the spreadsheet
// model would give, without building the model.
class XlsxValues {
public:
    explicit XlsxValues(const XlsxPackage& package)
        : m_texts(sharedTexts(package.part(package.workbookPart(QStringLiteral("sharedStrings"))), m_bad))
        , m_dates(dateFormats(package.part(package.workbookPart(QStringLiteral("styles"))))) {
        static const QRegularExpression from1904(QStringLiteral("date1904=[\"'](1|true)[\"']"));
        m_origin =
            from1904.match(QString::fromUtf8(package.part(QStringLiteral("xl/workbook.xml")))).hasMatch()
                ? QDate(1904, 1, 1)
                : QDate(1899, 12, 30);
    }

    // Raises ESpreadsheet (Damaged) for a shared text the workbook does not hold.
    QString text(const XlsxCell& cell, const QString& sheetName) const {
        const std::string_view v = cell.value;
        if (cell.type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), index);
            if (error != std::errc() || index >= std::size_t(m_texts.size()) ||
                m_bad.contains(qsizetype(index)))
                throw ESpreadsheet(Reason::Damaged, QStringLiteral("shared text %1").arg(index), sheetName,
                                   cellName(cell.row, cell.column));
            return m_texts[qsizetype(index)];
        }
        if (cell.type == "b")
            return v == "1" ? QStringLiteral("1") : QStringLiteral("0");
        if (cell.type == "str")
            return xmlText(v.data(), v.data() + v.size());
        if (cell.type == "d") {
            const QDateTime when = QDateTime::fromString(
                QString::fromLatin1(v.data(), qsizetype(v.size())).left(19), Qt::ISODate);
            return when.isValid() ? dateText(when.date().year(), when.date().month(), when.date().day(),
                                             when.time().hour(), when.time().minute(), when.time().second())
                                  : QString();
        }
        double number = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), number);
        if (error != std::errc() || v.empty())
            return xmlText(v.data(), v.data() + v.size());
        const bool date =
            cell.style >= 0 && std::size_t(cell.style) < m_dates.size() && m_dates[std::size_t(cell.style)];
        if (date && std::isfinite(number) && number > -700000 && number < 3000000) {
            const double days = std::floor(number);
            const QDate day = m_origin.addDays(qint64(days));
            double seconds = (number - days) * 86400.0;
            const int hour = int(seconds / 3600);
            seconds -= hour * 3600.0;
            const int minute = int(seconds / 60);
            seconds -= minute * 60.0;
            return dateText(day.year(), day.month(), day.day(), hour, minute, seconds);
        }
        return SpreadsheetReader::NumberText(number);
    }

private:
    QSet<qsizetype> m_bad; // before m_texts, which its constructor fills
    QStringList m_texts;
    std::vector<bool> m_dates;
    QDate m_origin;
};

// The first cell of a sheet part whose formula calls `function`; empty when none does.
QString formulaCell(const QByteArray& content, const QString& function) {
    const QRegularExpression call(
        QStringLiteral("(^|[^A-Za-z0-9_.])%1\\s*\\(").arg(QRegularExpression::escape(function)),
        QRegularExpression::CaseInsensitiveOption);
    XlsxCellWalk walk(content);
    while (walk.next())
        if (walk.inCell && !walk.end && !walk.empty && walk.name == "f" && call.match(walk.text()).hasMatch())
            return walk.cell();
    return {};
}

// `count` UTF-16LE units of the bytes from `at` (the caller checked the bounds).
QString utf16At(const QByteArray& bytes, qsizetype at, qsizetype count) {
    QString text;
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        text += QChar(char16_t(quint8(bytes[at + 2 * i]) | quint8(bytes[at + 2 * i + 1]) << 8));
    return text;
}

// The compound file's stream of the given name ("Workbook", or "Book" of the older formats); empty
// when the container is not as expected. Every sector chain is bounded by the file's size.
QByteArray compoundStream(const QByteArray& file, const QStringList& names) {
    auto u16 = [&](qsizetype at) -> quint32 {
        return at + 2 <= file.size() ? quint32(quint8(file[at])) | quint32(quint8(file[at + 1])) << 8 : 0;
    };
    auto u32 = [&](qsizetype at) -> quint32 { return u16(at) | u16(at + 2) << 16; };
    if (file.size() < 512)
        return {};
    const int shift = int(u16(0x1E));
    const int miniShift = int(u16(0x20));
    if (shift < 9 || shift > 12 || miniShift < 6 || miniShift >= shift)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qsizetype maxSectors = file.size() / sectorSize + 1;
    auto sectorAt = [&](quint32 sid) -> qsizetype { return (qsizetype(sid) + 1) * sectorSize; };
    constexpr quint32 kEnd = 0xFFFFFFFE;

    // The allocation table: its sectors are listed in the header and the chain of extension sectors.
    QList<quint32> fatSectors;
    const quint32 fatCount = u32(0x2C);
    for (quint32 i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
        fatSectors << u32(0x4C + 4 * i);
    quint32 difat = u32(0x44);
    for (qsizetype guard = 0; difat < kEnd && quint32(fatSectors.size()) < fatCount && guard < maxSectors;
         ++guard) {
        const qsizetype at = sectorAt(difat);
        for (qsizetype i = 0; i < sectorSize / 4 - 1 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(at + 4 * i);
        difat = u32(at + sectorSize - 4);
    }
    QList<quint32> fat;
    for (quint32 sid : fatSectors) {
        const qsizetype at = sectorAt(sid);
        if (at + sectorSize > file.size())
            return {};
        for (qsizetype i = 0; i < sectorSize / 4; ++i)
            fat << u32(at + 4 * i);
    }
    auto chain = [&](quint32 start, const QList<quint32>& table, qsizetype limit) {
        QList<quint32> sids;
        for (quint32 sid = start; sid < kEnd && sid < quint32(table.size()) && sids.size() < limit;
             sid = table[sid])
            sids << sid;
        return sids;
    };
    auto readChain = [&](quint32 start) {
        QByteArray data;
        for (quint32 sid : chain(start, fat, maxSectors)) {
            const qsizetype at = sectorAt(sid);
            if (at + sectorSize > file.size())
                return QByteArray();
            data += file.mid(at, sectorSize);
        }
        return data;
    };

    const QByteArray directory = readChain(u32(0x30));
    QByteArray miniStream;
    for (qsizetype e = 0; e + 128 <= directory.size(); e += 128) {
        const auto entry = [&](qsizetype off) {
            return quint32(quint8(directory[e + off])) | quint32(quint8(directory[e + off + 1])) << 8;
        };
        const int nameBytes = int(entry(0x40));
        const int type = quint8(directory[e + 0x42]);
        const quint32 start = entry(0x74) | entry(0x76) << 16;
        const quint32 size = entry(0x78) | entry(0x7A) << 16;
        if (type == 5) {
            miniStream = readChain(start);
            continue;
        }
        if (type != 2 || nameBytes < 2 || nameBytes > 64)
            continue;
        const QString name = utf16At(directory, e, nameBytes / 2 - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            continue;
        if (size >= u32(0x38)) {
            const QByteArray data = readChain(start);
            return data.size() >= qsizetype(size) ? data.left(size) : QByteArray();
        }
        // A small stream lies in the mini stream, sectors of its own table.
        QList<quint32> miniFat;
        const QByteArray miniTable = readChain(u32(0x3C));
        for (qsizetype i = 0; i + 4 <= miniTable.size(); i += 4)
            miniFat << (quint32(quint8(miniTable[i])) | quint32(quint8(miniTable[i + 1])) << 8 |
                        quint32(quint8(miniTable[i + 2])) << 16 | quint32(quint8(miniTable[i + 3])) << 24);
        const qsizetype miniSize = qsizetype(1) << miniShift;
        QByteArray data;
        for (quint32 sid : chain(start, miniFat, miniStream.size() / miniSize + 1)) {
            if ((qsizetype(sid) + 1) * miniSize > miniStream.size())
                return {};
            data += miniStream.mid(qsizetype(sid) * miniSize, miniSize);
        }
        return data.size() >= qsizetype(size) ? data.left(size) : QByteArray();
    }
    return {};
}

// The name of the sheet an .xls workbook was left on (its window's current tab among the sheets the
// workbook lists); empty when the workbook does not say.
QString xlsActiveSheetName(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stream =
        compoundStream(file.readAll(), {QStringLiteral("Workbook"), QStringLiteral("Book")});
    auto u16 = [&](qsizetype at) -> int {
        return at + 2 <= stream.size() ? int(quint8(stream[at])) | int(quint8(stream[at + 1])) << 8 : -1;
    };
    QStringList sheets;
    int current = -1;
    bool biff8 = true;
    // The records of the workbook's globals, up to their end record.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const int type = u16(at);
        const int length = u16(at + 2);
        const qsizetype data = at + 4;
        if (length < 0 || data + length > stream.size())
            break;
        if (type == 0x0809 && at == 0) {
            biff8 = u16(data) == 0x0600;
        } else if (type == 0x003D && length >= 12) {
            current = u16(data + 10);
        } else if (type == 0x0085 && length >= 8) {
            const int chars = quint8(stream[data + 6]);
            if (biff8) {
                const bool wide = quint8(stream[data + 7]) & 1;
                const qsizetype from = data + 8;
                if (from + (wide ? 2 : 1) * chars > data + length)
                    break;
                sheets << (wide ? utf16At(stream, from, chars)
                                : QString::fromLatin1(stream.constData() + from, chars));
            } else {
                if (data + 7 + chars > data + length)
                    break;
                sheets << QString::fromLatin1(stream.constData() + data + 7, chars);
            }
        } else if (type == 0x000A) {
            break;
        }
        at = data + length;
    }
    return current >= 0 && current < sheets.size() ? sheets[current] : QString();
}

// An .xls through FreeXL: the sheet the workbook was left on (FreeXL does not tell it: the workbook's
// own records do), the first when it names none.
void readXls(const QString& fileName, const SpreadsheetReader::Limits& limits, QList<QStringList>& rows,
             QString& name) {
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(fileName).constData(), &handle);
    const std::unique_ptr<const void, int (*)(const void*)> closer(
        handle, [](const void* h) { return h ? freexl_close(h) : 0; });
    if (opened != FREEXL_OK) {
        // An encrypted .xlsx is a compound file holding the encrypted package, which FreeXL takes for
        // a damaged .xls.
        QFile file(fileName);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
        if (content.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e", 31)))
            throw ESpreadsheet(Reason::Encrypted, QStringLiteral("EncryptedPackage"));
        throw ESpreadsheet(opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND || opened == FREEXL_INVALID_CFBF_HEADER
                               ? Reason::NotAWorkbook
                               : Reason::Damaged,
                           QStringLiteral("FreeXL %1").arg(opened));
    }
    unsigned int password = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        throw ESpreadsheet(Reason::Encrypted, QStringLiteral("BIFF password"));
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
    const QString active = xlsActiveSheetName(fileName);
    unsigned short chosen = 0;
    for (unsigned short i = 0; i < sheets && !active.isEmpty(); ++i) {
        const char* sheetName = nullptr;
        if (freexl_get_worksheet_name(handle, i, &sheetName) == FREEXL_OK && sheetName &&
            QString::fromUtf8(sheetName) == active) {
            chosen = i;
            break;
        }
    }
    if (freexl_select_active_worksheet(handle, chosen) != FREEXL_OK)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
    const char* sheetName = nullptr;
    if (freexl_get_worksheet_name(handle, chosen, &sheetName) == FREEXL_OK && sheetName)
        name = QString::fromUtf8(sheetName);
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    if (freexl_worksheet_dimensions(handle, &lastRow, &lastColumn) != FREEXL_OK)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("dimensions"));
    // The dimensions count rows and columns, not the last index, despite what the header says.
    refuseSize(long(lastRow), long(lastColumn), limits);
    for (unsigned int r = 0; r < lastRow; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < lastColumn; ++c) {
            FreeXL_CellValue value;
            const int got = freexl_get_cell_value(handle, r, c, &value);
            if (got != FREEXL_OK)
                throw ESpreadsheet(Reason::Damaged, QStringLiteral("FreeXL %1").arg(got));
            switch (value.type) {
            case FREEXL_CELL_INT:
                row << QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                row << SpreadsheetReader::NumberText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                row << QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
                break;
            default:
                row << QString();
            }
        }
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        rows << row;
    }
}

// Whether a formula cell stores its result. A writer that asks every reader to calculate the workbook
// on load (fullCalcOnLoad) and stores the number 0 stores none: libxlsxwriter and XlsxWriter write 0
// for every formula they were not given a result for.
bool storesResult(std::string_view type, std::string_view value, bool fullCalcOnLoad) {
    if (value.empty())
        return false;
    return !(fullCalcOnLoad && value == "0" && (type.empty() || type == "n"));
}

// Refuses a formula whose result comes from outside the workbook, whatever it stores: a link
// (HYPERLINK), a web request (WEBSERVICE), a reference made of a text (INDIRECT), a link to another
// program (DDE, RTD), a reference into another workbook ("[1]Árak!B2" of an .xlsx, "'file:///árak.ods'#"
// of an .ods). The texts inside the formula are left out of the search.
void refuseOutsideFormula(const QString& formula, const QString& sheet, const QString& cell) {
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression call(
        QStringLiteral("(?:^|[^A-Za-z0-9_.])(?:_xlfn\\.)?(HYPERLINK|WEBSERVICE|INDIRECT|DDE|RTD)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression external(
        QStringLiteral("\\[\\d+\\][^\\s,;()+\\-*/&=<>^]*|'[^']*'#[^\\s,;()+\\-*/&=<>^\\]]*"));
    const QString code = QString(formula).replace(quoted, QStringLiteral("\"\""));
    if (const QRegularExpressionMatch m = call.match(code); m.hasMatch())
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, m.captured(1).toUpper());
    if (const QRegularExpressionMatch m = external.match(code); m.hasMatch())
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, m.captured(0));
}

// The name of the table an .ods was left on, from its settings; empty when they do not say.
QString odsActiveTable(const QByteArray& settings) {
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
    QList<std::pair<QPair<int, int>, QString>> uncalculated; // cell and formula
};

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

    [[noreturn]] void fail(const QString& sheet) {
        throw ESpreadsheet(Reason::Damaged, m_xml.errorString(), sheet,
                           m_inCell ? cellName(m_row, m_column) : QString());
    }

    static qint64 repeat(const QXmlStreamAttributes& a, const char* name) {
        return std::max<qint64>(1, a.value(kTable, QLatin1String(name)).toLongLong());
    }

    OdsTable table(const QString& name) {
        OdsTable t;
        t.name = name;
        m_row = 0;
        qint64 taken = 0;
        while (m_xml.readNextStartElement() ||
               (m_xml.isEndElement() && m_xml.name() != QLatin1String("table"))) {
            if (!m_xml.isStartElement())
                continue;
            if (m_xml.namespaceUri() == kTable && m_xml.name() == QLatin1String("table-row")) {
                const qint64 rows = repeat(m_xml.attributes(), "number-rows-repeated");
                QStringList cells;
                readRow(t, cells);
                if (!cells.isEmpty()) {
                    if (m_row + rows > m_limits.maxRows)
                        throw ESpreadsheet(Reason::TooLarge, QStringLiteral("%1 rows").arg(m_row + rows),
                                           name, cellName(m_limits.maxRows, 0));
                    taken += rows * cells.size();
                    if (taken > m_limits.maxCellSlots)
                        throw ESpreadsheet(Reason::TooManyCells, QString::number(taken), name);
                    t.rows.resize(m_row);
                    for (qint64 i = 0; i < rows; ++i)
                        t.rows << cells;
                    if (rows > 1) {
                        const QSet<QPair<int, int>> errors = t.errors;
                        for (const auto& [r, c] : errors)
                            if (r == m_row)
                                for (qint64 i = 1; i < rows; ++i)
                                    t.errors.insert({int(m_row + i), c});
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
            if (!formula.isEmpty() && text.isEmpty() &&
                a.value(kOffice, QLatin1String("value-type")).isEmpty()) {
                if (m_row >= m_limits.maxRows || m_column >= m_limits.maxColumns)
                    throw ESpreadsheet(Reason::TooLarge, cellName(m_row, m_column), t.name,
                                       cellName(m_row, m_column));
                t.uncalculated.append({{int(m_row), int(m_column)}, formula});
                if (cells.size() <= m_column)
                    cells.resize(m_column + 1);
            } else if (!formula.isEmpty()) {
                refuseOutsideFormula(formula, t.name, cellName(m_row, m_column));
            }
            if (!text.isEmpty()) {
                if (m_column + columns > m_limits.maxColumns || m_row >= m_limits.maxRows)
                    throw ESpreadsheet(
                        Reason::TooLarge, cellName(m_row, m_column), t.name,
                        cellName(m_row, long(std::min<qint64>(m_column + columns, 16384) - 1)));
                if (cells.size() < m_column + columns)
                    cells.resize(m_column + columns);
                for (qint64 i = 0; i < columns; ++i) {
                    cells[m_column + i] = text;
                    if (error)
                        t.errors.insert({int(m_row), int(m_column + i)});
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
            const QDateTime when = QDateTime::fromString(
                a.value(kOffice, QLatin1String("date-value")).left(19).toString(), Qt::ISODate);
            if (when.isValid())
                value = dateText(when.date().year(), when.date().month(), when.date().day(),
                                 when.time().hour(), when.time().minute(), when.time().second());
        } else if (type == QLatin1String("boolean")) {
            value = a.value(kOffice, QLatin1String("boolean-value")) == QLatin1String("true")
                        ? QStringLiteral("1")
                        : QStringLiteral("0");
        } else if (type == QLatin1String("string") &&
                   a.hasAttribute(kOffice, QLatin1String("string-value"))) {
            value = a.value(kOffice, QLatin1String("string-value")).toString();
        }
        const bool fromText =
            error || (value.isEmpty() &&
                      (type.isEmpty() || type == QLatin1String("string") || type == QLatin1String("time")));
        QString text;
        int paragraphs = 0;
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
        throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), sheet,
                           cellName(m_row, m_column));
    }

    // A paragraph's text added to `text`, its spaces, tabs and line breaks as they stand; a text over
    // a cell's length is refused as soon as it is read.
    void paragraph(const QString& sheet, QString& text) {
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::Characters:
                text += m_xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                if (m_xml.namespaceUri() == kText) {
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
    qint64 m_row = 0;
    qint64 m_column = 0;
    bool m_inCell = false;
};

// A sheet part with the formula of every cell that stores its result taken out, the result kept: the
// model then calculates only the formulas stored without one. A shared formula stays where a cell
// that shares it stores no result.
QByteArray withoutStoredFormulas(const QByteArray& content, bool fullCalcOnLoad) {
    struct Formula {
        qsizetype from = 0, to = 0;
        QByteArray shared; // its si when it is shared
        bool master = false;
    };
    std::vector<Formula> out;
    QSet<QByteArray> needed; // the shared formulas a cell without a result uses
    XlsxCellWalk walk(content);
    std::optional<Formula> f;
    bool stored = false;
    std::string_view type;
    while (walk.next()) {
        const std::string_view name = walk.name;
        if (name == "c") {
            if (walk.end || walk.empty) {
                if (f && stored)
                    out.push_back(*f);
                else if (f && !f->shared.isEmpty())
                    needed.insert(f->shared);
            } else {
                type = walk.attribute("t");
            }
            f.reset();
            stored = false;
        } else if (!walk.inCell) {
            continue;
        } else if (name == "f" && !walk.end) {
            Formula formula;
            formula.from = walk.tagStart();
            formula.to = walk.tagEnd();
            if (walk.attribute("t") == "shared") {
                const std::string_view si = walk.attribute("si");
                formula.shared = QByteArray(si.data(), qsizetype(si.size()));
                formula.master = !walk.attribute("ref").empty();
            }
            f = formula;
        } else if (name == "f" && walk.end && f) {
            f->to = walk.tagEnd();
        } else if (name == "v" && !walk.end && !walk.empty) {
            stored = storesResult(type, walk.raw(), fullCalcOnLoad);
        }
    }
    QByteArray result;
    result.reserve(content.size());
    qsizetype at = 0;
    for (const Formula& formula : out) {
        if (formula.master && needed.contains(formula.shared))
            continue;
        result += content.mid(at, formula.from - at);
        at = formula.to;
    }
    result += content.mid(at);
    return result;
}

// An .xlsx: its package read within the bounds, the sheet it was left on scanned, then the model
// read from the package and asked for the scanned cells alone.
void readXlsx(const QString& fileName, const SpreadsheetReader::Limits& limits, QList<QStringList>& rows,
              QString& name, QSet<QPair<int, int>>& errors) {
    const XlsxPackage package(fileName, limits.maxPartBytes, limits.maxPackageBytes);
    const QStringList names = package.sheetNames();
    if (names.isEmpty())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
    const int index = package.activeSheet() < names.size() ? package.activeSheet() : 0;
    name = names[index];
    const QByteArray part = package.part(package.sheetPart(index));
    if (part.isEmpty())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet part"), name);
    const XlsxSheetScan scan = scanXlsxSheet(part, name, limits);
    errors = scan.errors;
    // What the rows will take, each from A to its last cell, before they are made.
    qint64 taken = 0;
    for (std::size_t i = 0; i < scan.cells.size(); ++i)
        if (i + 1 == scan.cells.size() || scan.cells[i + 1].row != scan.cells[i].row)
            taken += scan.cells[i].column + 1;
    if (taken > limits.maxCellSlots)
        throw ESpreadsheet(Reason::TooManyCells, QString::number(taken), name);
    rows.resize(scan.lastRow + 1);
    auto put = [&](const XlsxCell& cell, const QString& text) {
        if (text.isEmpty())
            return;
        if (text.size() > limits.maxCellCharacters)
            throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), name,
                               cellName(cell.row, cell.column));
        QStringList& row = rows[cell.row];
        if (row.size() <= cell.column)
            row.resize(cell.column + 1);
        row[cell.column] = text;
    };
    // A formula cell's value is the result the workbook stores with it, read from the package as the
    // other cells are; only formulas stored without a result are calculated, through the model.
    for (const XlsxCell& cell : scan.cells)
        if (cell.formula)
            refuseOutsideFormula(
                xmlText(cell.formulaText.data(), cell.formulaText.data() + cell.formulaText.size()), name,
                cellName(cell.row, cell.column));
    const XlsxValues values(package);
    static const QRegularExpression fullCalc(QStringLiteral("fullCalcOnLoad=[\"'](1|true)[\"']"));
    const bool fullCalcOnLoad =
        fullCalc.match(QString::fromUtf8(package.part(QStringLiteral("xl/workbook.xml")))).hasMatch();
    auto uncalculated = [fullCalcOnLoad](const XlsxCell& c) {
        return c.formula && !storesResult(c.type, c.value, fullCalcOnLoad);
    };
    const bool calculate = std::any_of(scan.cells.cbegin(), scan.cells.cend(), uncalculated);
    if (!calculate) {
        for (const XlsxCell& cell : scan.cells) {
            const auto own = scan.texts.constFind({cell.row, cell.column});
            put(cell, own != scan.texts.cend() ? *own : values.text(cell, name));
        }
        return;
    }
    // The model gets every sheet with the formulas that store a result left as their results, so that
    // it calculates only what the workbook does not say.
    QHash<QString, QByteArray> sheets;
    for (int i = 0; i < names.size(); ++i) {
        const QString sheetPart = package.sheetPart(i);
        if (!sheetPart.isEmpty())
            sheets.insert(sheetPart, withoutStoredFormulas(package.part(sheetPart), fullCalcOnLoad));
    }
    const QByteArray normalized = package.normalized(sheets);
    std::optional<OrcusSheetReader> reader;
    try {
        reader.emplace(normalized, false, limits);
    } catch (const ESpreadsheet& e) {
        if (e.reason() != Reason::Formula)
            throw;
        // The cell that calls the function, on the sheet read first, then on the others.
        for (int i = -1; i < int(names.size()); ++i) {
            const int at = i < 0 ? index : i;
            if (i == index)
                continue;
            const QString cell = formulaCell(sheets.value(package.sheetPart(at)), e.function());
            if (!cell.isEmpty())
                throw ESpreadsheet(Reason::Formula, e.detail(), names[at], cell, e.function());
        }
        throw;
    }
    if (reader->sheetCount() <= index)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"), name);
    for (const XlsxCell& cell : scan.cells) {
        const auto own = scan.texts.constFind({cell.row, cell.column});
        if (own != scan.texts.cend()) {
            put(cell, *own);
        } else if (uncalculated(cell)) {
            bool error = false;
            const QString text = reader->cellText(index, cell.row, cell.column, error);
            if (error)
                errors.insert({cell.row, cell.column});
            put(cell, text);
        } else {
            put(cell, values.text(cell, name));
        }
    }
}

// An .ods: its package read within the bounds, the table it was left on read from its content; only
// formulas stored without a value are calculated, through the model.
void readOds(const QString& fileName, const SpreadsheetReader::Limits& limits, QList<QStringList>& rows,
             QString& name, QSet<QPair<int, int>>& errors) {
    const XlsxPackage package(fileName, limits.maxPartBytes, limits.maxPackageBytes,
                              QStringLiteral("content.xml"));
    if (package.part(QStringLiteral("META-INF/manifest.xml")).contains("encryption-data"))
        throw ESpreadsheet(Reason::Encrypted, QStringLiteral("encryption-data"));
    const QByteArray xml = package.part(QStringLiteral("content.xml"));
    const QString active = odsActiveTable(package.part(QStringLiteral("settings.xml")));
    // A character XML does not allow (a raw control character, a byte that is no UTF-8): the content
    // up to it is read again, so that the refusal names the cell it lies in.
    if (const char* bad = firstBadByte(xml.constData(), xml.constData() + xml.size());
        bad != xml.constData() + xml.size()) {
        OdsContentReader upToIt(xml.left(qsizetype(bad - xml.constData())), limits);
        upToIt.read(active);
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("a character XML does not allow"));
    }
    OdsContentReader content(xml, limits);
    OdsTable table = content.read(active);
    name = table.name;
    rows = std::move(table.rows);
    errors = std::move(table.errors);
    if (table.uncalculated.isEmpty())
        return;
    const QByteArray normalized = package.normalized();
    std::optional<OrcusSheetReader> model;
    try {
        model.emplace(normalized, true, limits);
    } catch (const ESpreadsheet& e) {
        if (e.reason() != Reason::Formula)
            throw;
        const QRegularExpression call(
            QStringLiteral("(^|[^A-Za-z0-9_.])%1\\s*\\(").arg(QRegularExpression::escape(e.function())),
            QRegularExpression::CaseInsensitiveOption);
        for (const auto& [at, formula] : std::as_const(table.uncalculated))
            if (call.match(formula).hasMatch())
                throw ESpreadsheet(Reason::Formula, e.detail(), name, cellName(at.first, at.second),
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
        if (text.size() > limits.maxCellCharacters)
            throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), name,
                               cellName(at.first, at.second));
        if (text.isEmpty())
            continue;
        if (rows.size() <= at.first)
            rows.resize(at.first + 1);
        if (rows[at.first].size() <= at.second)
            rows[at.first].resize(at.second + 1);
        rows[at.first][at.second] = text;
        if (error)
            errors.insert(at);
    }
}

} // namespace

SpreadsheetSheet SpreadsheetReader::Read(const QString& fileName, const Limits& limits) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESpreadsheet(Reason::Unreadable, file.errorString());
    const Format format = Detect(file.read(512));
    file.close();
    SpreadsheetSheet sheet;
    QList<QStringList> rows;
    switch (format) {
    case Format::Xlsx:
        readXlsx(fileName, limits, rows, sheet.m_name, sheet.m_errors);
        break;
    case Format::Ods:
        readOds(fileName, limits, rows, sheet.m_name, sheet.m_errors);
        break;
    case Format::Xls:
        readXls(fileName, limits, rows, sheet.m_name);
        break;
    case Format::Unknown:
        throw ESpreadsheet(Reason::NotAWorkbook, fileName);
    }
    trimTrailingEmpty(rows);
    for (const QStringList& row : rows)
        sheet.m_columns = std::max(sheet.m_columns, int(row.size()));
    sheet.m_rows = std::move(rows);
    return sheet;
}

} // namespace cv
