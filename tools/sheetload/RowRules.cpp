// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/RowRules.h"

#include "common/NumberEntry.h"
#include "platform/SpreadsheetReader.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace cv::sheetload {

// Converts sheet texts to typed values, and values to the text of a bulk load. The number and date
// readers trim their input and answer a text they can't use with an empty optional, leaving it to
// the caller to refuse the row; SheetInteger() builds on SheetNumber(). The truth test compares
// the text as it stands, so " 1" or "i" is false.
bool IgazErtek(const QString& text) {
    return text == QLatin1String("1") || text == QLatin1String("I") || text == QLatin1String("Y");
}

double Kerekit(int decimals, double value) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double whole = std::trunc(scaled);
    // The first decimal of the absolute value, read from its text so that 0.125 * 100 (12.4999...)
    // still counts as 12.5.
    const double rest = std::fabs(scaled - whole);
    // Nine decimals absorb the binary error: 1.005 to 2 decimals scales to 100.49999999999999,
    // whose rest rounds to 0.5, giving 101 and then 1.01. The sign comes from value, because whole
    // is 0 for -0.5 and shows no usable sign.
    if (std::round(rest * 1e9) / 1e9 >= 0.5)
        whole += value < 0 ? -1 : 1;
    return whole / scale;
}

std::optional<double> SheetNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const TypedNumber n = ReadTypedNumber(t, QLocale::c());
    if (n.state != TypedNumber::State::Number)
        return std::nullopt;
    return n.value;
}

std::optional<qint64> SheetInteger(const QString& text, qint64 lowest, qint64 highest) {
    const std::optional<double> n = SheetNumber(text);
    // "12.0" gives 12 and "12.5" nothing. The range is tested before the cast, since a double
    // beyond qint64 has no defined conversion.
    if (!n || std::trunc(*n) != *n || *n < double(lowest) || *n > double(highest))
        return std::nullopt;
    return qint64(*n);
}

std::optional<QDateTime> SheetDate(const QString& text) {
    // The \2 asks for the same separator twice, so "2024-03.05" is refused, while "2024.3.5" with
    // single digits passes.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})([-.])(\d{1,2})\2(\d{1,2})\.?(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // A point after the day belongs to the dotted form only.
    if (m.captured(2) == QLatin1String("-") &&
        text.trimmed().section(QLatin1Char(' '), 0, 0).endsWith(QLatin1Char('.')))
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // Without a time the result is midnight. Missing seconds are captured as an empty text, which
    // toInt() turns into 0.
    const QTime time = m.captured(5).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    // The pattern checks only the shape: "2023-02-30" or an hour of 25 gets this far and is
    // refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QByteArray CopyText(const std::optional<QString>& value) {
    QByteArray out;
    AppendCopyText(out, value);
    return out;
}

void AppendCopyText(QByteArray& out, const std::optional<QString>& value) {
    if (!value) {
        out += "\\N";
        return;
    }
    // UTF-8 written straight into the line: a bulk load of a hundred thousand rows converts millions
    // of values.
    const char16_t* p = reinterpret_cast<const char16_t*>(value->constData());
    const qsizetype n = value->size();
    qsizetype at = out.size();
    out.resize(at + 3 * n); // a unit takes at most three bytes (a pair of them four, an escape two)
    // Taken after the resize, which may move the buffer. The loop writes through it without bounds
    // checks, relying on the three bytes per unit reserved above.
    char* d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c < 0x80) {
            const char escaped = c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : 0;
            if (escaped) {
                d[at++] = '\\';
                d[at++] = escaped;
            } else {
                d[at++] = char(c);
            }
        } else if (c < 0x800) {
            // Two bytes: U+00E9 gives 0xC3 from its upper bits and 0xA9 from its lower six.
            d[at++] = char(0xC0 | (c >> 6));
            d[at++] = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The ++i consumes the
            // second unit, so the loop does not meet it again as a lone surrogate.
            const char32_t code = 0x10000 + ((c - 0xD800) << 10) + (p[++i] - 0xDC00);
            d[at++] = char(0xF0 | (code >> 18));
            d[at++] = char(0x80 | ((code >> 12) & 0x3F));
            d[at++] = char(0x80 | ((code >> 6) & 0x3F));
            d[at++] = char(0x80 | (code & 0x3F));
        } else {
            // A lone surrogate is no character: the replacement character stands for it.
            const char32_t code = c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
            d[at++] = char(0xE0 | (code >> 12));
            d[at++] = char(0x80 | ((code >> 6) & 0x3F));
            d[at++] = char(0x80 | (code & 0x3F));
        }
    }
    // Cuts off the reserved bytes that were not used.
    out.resize(at);
}

QString NumberValue(double value) {
    return SpreadsheetReader::NumberText(value);
}

QString DateTimeValue(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace cv::sheetload
