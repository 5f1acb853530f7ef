// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/BiffWorkbook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace cv::spreadsheet {

namespace {

constexpr int kBof = 0x0809, kEof = 0x000A, kContinue = 0x003C;

// The name of an error value by its BIFF code; empty for a code no program writes.
QString errorName(int code) {
    static const std::pair<int, const char*> names[] = {
        {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
        {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"}};
    for (const auto& [value, name] : names)
        if (value == code)
            return QString::fromLatin1(name);
    return {};
}

} // namespace

BiffWorkbook::BiffWorkbook(QByteArray stream)
    : m_stream(std::move(stream)) {
    // The records of the workbook's globals, up to their end record.
    for (qsizetype at = 0; at + 4 <= m_stream.size();) {
        const int type = u16(at);
        const int length = u16(at + 2);
        const qsizetype data = at + 4;
        if (length < 0 || data + length > m_stream.size())
            break;
        if (type == kBof && at == 0) {
            m_biff8 = u16(data) == 0x0600;
        } else if (type == 0x003D && length >= 12) { // WINDOW1
            m_current = u16(data + 10);
        } else if (type == 0x0022 && length >= 2) { // DATEMODE
            m_1904 = u16(data) == 1;
        } else if (type == 0x00E0 && length >= 4) { // XF
            m_xfFormats << u16(data + 2);
        } else if (type == 0x041E && length >= 3) { // FORMAT
            qsizetype from = data + 2;
            const int chars = m_biff8 ? u16(from) : int(quint8(m_stream[from]));
            from += m_biff8 ? 2 : 1;
            const QString code = text(from, chars, data + length);
            m_formats.insert(u16(data), code.toStdString());
        } else if (type == 0x01AE && length >= 4) { // SUPBOOK: the workbook itself, an add-in or another file
            const int kind = u16(data + 2);
            qsizetype from = data + 4;
            const QString path =
                kind == 0x0401 || kind == 0x3A01 ? QString() : text(from, kind, data + length);
            m_books << (path.isNull() ? QString() : path.isEmpty() ? QStringLiteral("?") : path);
        } else if (type == 0x0017 && length >= 2) { // EXTERNSHEET: the books the 3-D references point into
            for (int i = 0, count = u16(data); i < count && 2 + 6 * (i + 1) <= length; ++i)
                m_sheetBooks << u16(data + 2 + 6 * i);
        } else if (type == 0x0085 && length >= 8) { // BOUNDSHEET
            qsizetype from = data + 7;
            const QString name = text(from, quint8(m_stream[data + 6]), data + length);
            if (name.isNull())
                break;
            m_sheets << name;
            m_offsets << qsizetype(u32(data));
        } else if (type == kEof) {
            break;
        }
        at = data + length;
    }
}

int BiffWorkbook::u16(qsizetype at) const {
    return at >= 0 && at + 2 <= m_stream.size()
               ? int(quint8(m_stream[at])) | int(quint8(m_stream[at + 1])) << 8
               : -1;
}

quint32 BiffWorkbook::u32(qsizetype at) const {
    return at >= 0 && at + 4 <= m_stream.size() ? quint32(u16(at)) | quint32(u16(at + 2)) << 16 : 0;
}

QString BiffWorkbook::text(qsizetype& at, int chars, qsizetype end) const {
    bool wide = false;
    if (m_biff8) {
        if (at >= end)
            return {};
        wide = quint8(m_stream[at]) & 1;
        ++at;
    }
    const qsizetype bytes = qsizetype(chars) * (wide ? 2 : 1);
    if (at + bytes > end)
        return {};
    const QString out =
        wide ? Utf16At(m_stream, at, chars) : QString::fromLatin1(m_stream.constData() + at, chars);
    at += bytes;
    return out.isNull() ? QStringLiteral("") : out;
}

void BiffWorkbook::refuseOutside(qsizetype tokens, int length, const QString& sheet,
                                 const QPair<int, int>& cell) const {
    // An older workbook's (BIFF5) tokens have other sizes (a reference of three bytes, a text without
    // its flag byte): walked by these, a constant's bytes would read as a function. Its formulas are
    // read with the results they store.
    if (!m_biff8)
        return;
    const qsizetype end = std::min<qsizetype>(tokens + length, m_stream.size());
    auto refuse = [&](const QString& what) {
        throw ESpreadsheet(Reason::Formula, what, sheet, CellName(cell.first, cell.second), what);
    };
    // Another file's book, by an EXTERNSHEET entry.
    auto external = [&](int entry) {
        const int book = entry >= 0 && entry < m_sheetBooks.size() ? m_sheetBooks[entry] : -1;
        if (book >= 0 && book < m_books.size() && !m_books[book].isEmpty())
            refuse(m_books[book]);
    };
    for (qsizetype at = tokens; at < end;) {
        const int token = quint8(m_stream[at++]);
        if (token < 0x20) {
            if (token == 0x01 || token == 0x02) // a shared formula's or a table's cell
                at += 4;
            else if (token >= 0x03 && token <= 0x16) // operators, parentheses, a missing argument
                continue;
            else if (token == 0x17 && at < end) // a text: its length, its flag, its characters
                at += 2 + quint8(m_stream[at]) * ((at + 1 < end && (quint8(m_stream[at + 1]) & 1)) ? 2 : 1);
            else if (token == 0x19 && at + 3 <= end) // an attribute; a choice carries its jump table
                at += 3 + ((quint8(m_stream[at]) & 0x04) ? 2 * (u16(at + 1) + 1) : 0);
            else if (token == 0x1C || token == 0x1D)
                at += 1;
            else if (token == 0x1E)
                at += 2;
            else if (token == 0x1F)
                at += 8;
            else
                return;
            continue;
        }
        switch ((token & 0x1F) | 0x20) {
        case 0x21:   // a function of a fixed number of arguments
        case 0x22: { // a function of a variable number of arguments
            const qsizetype at16 = token & 0x01 ? at : at + 1;
            const int function = u16(at16) & 0x7FFF;
            if (function == 359)
                refuse(QStringLiteral("HYPERLINK"));
            if (function == 148)
                refuse(QStringLiteral("INDIRECT"));
            at = at16 + 2;
            break;
        }
        case 0x39: // a name of another book's
        case 0x3A: // a 3-D reference
        case 0x3C:
            external(u16(at));
            at += 6;
            break;
        case 0x3B: // a 3-D area
        case 0x3D:
            external(u16(at));
            at += 10;
            break;
        case 0x20:
            at += 7;
            break;
        case 0x23:
        case 0x24:
        case 0x2A:
        case 0x2C:
            at += 4;
            break;
        case 0x25:
        case 0x2B:
        case 0x2D:
            at += 8;
            break;
        case 0x26:
        case 0x27:
        case 0x28:
            at += 6;
            break;
        case 0x29:
            at += 2;
            break;
        default:
            return;
        }
    }
}

QString BiffWorkbook::activeSheet() const {
    return m_current >= 0 && m_current < m_sheets.size() ? m_sheets[m_current] : QString();
}

bool BiffWorkbook::isDate(int xf) const {
    if (xf < 0 || xf >= m_xfFormats.size())
        return false;
    const int format = m_xfFormats[xf];
    const auto code = m_formats.constFind(format);
    return IsDateFormat(std::size_t(format), code != m_formats.cend() ? *code : std::string());
}

QString BiffWorkbook::number(double value, int xf) const {
    if (isDate(xf) && std::isfinite(value) && value > -700000 && value < 3000000)
        return SerialDateText(value, m_1904);
    return SpreadsheetReader::NumberText(value);
}

QString BiffWorkbook::continuedText(qsizetype at, qsizetype end, int chars, bool& cut) const {
    QString value = QStringLiteral("");
    cut = false;
    for (int left = chars;;) {
        bool wide = false;
        if (m_biff8) {
            if (at >= end) {
                cut = left > 0;
                return value;
            }
            wide = quint8(m_stream[at]) & 1;
            ++at;
        }
        const int fits = int(std::min<qsizetype>(left, (end - at) / (wide ? 2 : 1)));
        value += wide ? Utf16At(m_stream, at, fits) : QString::fromLatin1(m_stream.constData() + at, fits);
        left -= fits;
        if (left == 0)
            return value;
        // A long text goes on in a CONTINUE record, with a flag byte of its own.
        if (u16(end) != kContinue || end + 4 + u16(end + 2) > m_stream.size()) {
            cut = true;
            return value;
        }
        at = end + 4;
        end = at + u16(end + 2);
    }
}

QHash<QPair<int, int>, BiffWorkbook::Value>
BiffWorkbook::cells(const QString& sheet, const SpreadsheetReader::Limits& limits) const {
    QHash<QPair<int, int>, Value> out;
    const qsizetype index = m_sheets.indexOf(sheet);
    if (index < 0 || u16(m_offsets[index]) != kBof)
        return out;
    auto refuse = [&](Reason reason, const QString& detail, const QPair<int, int>& cell) {
        throw ESpreadsheet(reason, detail, sheet, CellName(cell.first, cell.second));
    };
    auto error = [&](int code, const QPair<int, int>& cell) {
        const QString name = errorName(code);
        if (name.isEmpty())
            refuse(Reason::Damaged, QStringLiteral("error code %1").arg(code), cell);
        return Value{name, true, false};
    };
    auto truth = [](int value) {
        return Value{value ? QStringLiteral("1") : QStringLiteral("0"), false, true};
    };
    const QString noText = QStringLiteral("a text result without its STRING record");
    // The formula whose text result the next STRING record holds.
    std::optional<QPair<int, int>> pending;
    int depth = 0;
    for (qsizetype at = m_offsets[index]; at + 4 <= m_stream.size();) {
        const int type = u16(at);
        const int length = u16(at + 2);
        const qsizetype data = at + 4;
        const qsizetype end = data + length;
        if (length < 0 || end > m_stream.size())
            break;
        at = end;
        if (type == kBof) {
            ++depth;
            continue;
        }
        if (type == kEof) {
            if (--depth <= 0)
                break;
            continue;
        }
        if (depth != 1)
            continue; // a chart's records within the sheet
        // The tokens of a shared formula (SHRFMLA) and of an array formula (ARRAY), after the range
        // they cover, which begins at their first cell.
        if ((type == 0x04BC && length >= 10) || (type == 0x0221 && length >= 14)) {
            const qsizetype tokens = data + (type == 0x04BC ? 10 : 14);
            refuseOutside(tokens, u16(tokens - 2), sheet, {u16(data), quint8(m_stream[data + 4])});
        }
        if (pending) {
            if (type == 0x0207 && length >= 2) { // STRING
                const int chars = u16(data);
                if (chars > limits.maxCellCharacters)
                    refuse(Reason::CellTooLong, QString::number(chars), *pending);
                bool cut = false;
                const QString value = continuedText(data + 2, end, chars, cut);
                if (cut)
                    refuse(Reason::Damaged, QStringLiteral("a text result cut short"), *pending);
                out.insert(*pending, {value});
                pending.reset();
                continue;
            }
            // Only a shared formula's, an array's or a table's record stands between a formula and
            // its text.
            if (type != 0x04BC && type != 0x0221 && type != 0x0236)
                refuse(Reason::Damaged, noText, *pending);
            continue;
        }
        if (length < 8)
            continue;
        const QPair<int, int> cell(u16(data), u16(data + 2));
        if (type == 0x0006 && length >= 20) { // FORMULA, the result it stores after row, column and format
            if (length >= 22)
                refuseOutside(data + 22, u16(data + 20), sheet, cell);
            const qsizetype result = data + 6;
            if (u16(result + 6) != 0xFFFF) {
                double value = 0;
                const quint64 bits = quint64(u32(result)) | quint64(u32(result + 4)) << 32;
                std::memcpy(&value, &bits, sizeof value);
                out.insert(cell, {number(value, u16(data + 4))});
                continue;
            }
            switch (quint8(m_stream[result])) {
            case 0:
                pending = cell; // the text follows in its own record
                break;
            case 1:
                out.insert(cell, truth(quint8(m_stream[result + 2])));
                break;
            case 2:
                out.insert(cell, error(quint8(m_stream[result + 2]), cell));
                break;
            case 3:
                out.insert(cell, {QStringLiteral("")});
                break;
            default:
                refuse(Reason::Damaged,
                       QStringLiteral("formula result kind %1").arg(quint8(m_stream[result])), cell);
            }
        } else if (type == 0x0205) { // BOOLERR: a truth value or an error value
            const int value = quint8(m_stream[data + 6]);
            out.insert(cell, quint8(m_stream[data + 7]) == 0 ? truth(value) : error(value, cell));
        }
    }
    if (pending)
        refuse(Reason::Damaged, noText, *pending);
    return out;
}

} // namespace cv::spreadsheet
