// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/RowRules.h"

#include "common/NumberEntry.h"
#include "platform/SpreadsheetReader.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace cv::sheetload {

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
    if (!n || std::trunc(*n) != *n || *n < double(lowest) || *n > double(highest))
        return std::nullopt;
    return qint64(*n);
}

std::optional<QDateTime> SheetDate(const QString& text) {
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
    const QTime time = m.captured(5).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QByteArray CopyText(const std::optional<QString>& value) {
    if (!value)
        return QByteArrayLiteral("\\N");
    QByteArray out = value->toUtf8();
    if (out.contains('\\') || out.contains('\t') || out.contains('\n') || out.contains('\r')) {
        out.replace('\\', "\\\\");
        out.replace('\t', "\\t");
        out.replace('\n', "\\n");
        out.replace('\r', "\\r");
    }
    return out;
}

QString NumberValue(double value) {
    return SpreadsheetReader::NumberText(value);
}

QString DateTimeValue(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace cv::sheetload
