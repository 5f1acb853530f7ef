// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SpreadsheetText.h"

#include "platform/XlsxWorkbook.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cv::spreadsheet {

namespace {

// " hh:mm:ss" of a time of day; empty at midnight. A time that rounds up to a whole minute carries over.
QString timeText(int hour, int minute, double second) {
    const int wholeSecond = int(std::lround(second));
    if (hour == 0 && minute == 0 && wholeSecond == 0)
        return {};
    const QTime time = QTime(0, 0).addSecs(hour * 3600 + minute * 60 + wholeSecond);
    return QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString DateText(int year, int month, int day, int hour, int minute, double second) {
    return QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd")) + timeText(hour, minute, second);
}

QString SerialDateText(double serial, bool from1904) {
    // The time rounded to its second first: one that rounds up to midnight is the next day's start.
    qint64 days = qint64(std::floor(serial));
    qint64 wholeSeconds = std::llround((serial - std::floor(serial)) * 86400.0);
    if (wholeSeconds >= 86400) {
        ++days;
        wholeSeconds -= 86400;
    }
    const int hour = int(wholeSeconds / 3600);
    const int minute = int(wholeSeconds % 3600 / 60);
    const double seconds = double(wholeSeconds % 60);
    QDate day;
    if (from1904)
        day = QDate(1904, 1, 1).addDays(days);
    else if (days == 60)
        return QStringLiteral("1900-02-29") + timeText(hour, minute, seconds);
    else if (days >= 1 && days < 60)
        day = QDate(1899, 12, 31).addDays(days);
    else
        day = QDate(1899, 12, 30).addDays(days);
    return DateText(day.year(), day.month(), day.day(), hour, minute, seconds);
}

bool IsDateFormat(std::size_t builtin, std::string_view code) {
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

void RefuseSize(long rows, long columns, const SpreadsheetReader::Limits& limits) {
    if (rows > limits.maxRows || columns > limits.maxColumns)
        throw ESpreadsheet(Reason::TooLarge, QStringLiteral("%1 x %2").arg(rows).arg(columns));
}

bool CellReference(std::string_view ref, long& row, long& column) {
    long c = 0, r = 0;
    std::size_t i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && c <= 16384; ++i)
        c = c * 26 + (ref[i] - 'A' + 1);
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && r <= 1048576; ++i)
        r = r * 10 + (ref[i] - '0');
    if (i != ref.size() || r == 0)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

QString CellName(long row, long column) {
    return XlsxWorkbook::ColumnName(int(column)) + QString::number(row + 1);
}

QString XmlText(const char* from, const char* to) {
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

const char* FirstBadByte(const char* from, const char* to) {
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

QString Utf16At(const QByteArray& bytes, qsizetype at, qsizetype count) {
    QString text;
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        text += QChar(char16_t(quint8(bytes[at + 2 * i]) | quint8(bytes[at + 2 * i + 1]) << 8));
    return text;
}

} // namespace cv::spreadsheet
