// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DisplayFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace cv {

namespace {

// Turns numbers and dates into text by a format string. FormatFloat picks one of up to three
// sections split at semicolons (positive, negative, zero), splitSection parts it into literals and
// a digit pattern, RoundedDigits yields the plain decimal digits, and FormatFloat then trims,
// pads, groups and signs them with the locale's separators. FormatDateTime rewrites its format
// into Qt's notation and leaves the output to QDateTime. Nothing is kept between calls.
bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Splits one section into literal prefix, the number pattern and the literal suffix; quoted text
// ('...' or "...") is literal.
void splitSection(const QString& section, QString& prefix, QString& pattern, QString& suffix) {
    // Text goes to the prefix until the first placeholder and to the suffix once the pattern has
    // ended: "###,###0.00 Ft" gives an empty prefix, the pattern "###,###0.00" and the suffix "
    // Ft". A literal point or comma before the number has to be quoted, or it starts the pattern.
    QString* target = &prefix;
    bool inPattern = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = section.indexOf(c, i + 1);
            // Without a closing quote the rest of the section is literal.
            const int stop = end < 0 ? section.size() : end;
            (inPattern || !pattern.isEmpty() ? suffix : *target) += section.mid(i + 1, stop - i - 1);
            if (!pattern.isEmpty())
                target = &suffix;
            i = stop;
            continue;
        }
        if (isPlaceholder(c) && target != &suffix) {
            inPattern = true;
            pattern += c;
            continue;
        }
        if (inPattern) {
            inPattern = false;
            target = &suffix;
        }
        *target += c;
    }
}

// The value with `decimals` decimals, rounded half away from zero on its 15 significant decimal digits,
// so that 382.12345 rounds to 382.1235 as it reads, not as its binary value lies.
QString RoundedDigits(double value, int decimals) {
    // Digits before the point, taken as 1 for values below 1: 382.12345 has 3, which leaves 12
    // decimals. The value must not be negative; FormatFloat passes the absolute value.
    const int before = value >= 1 ? int(std::floor(std::log10(value))) + 1 : 1;
    QString text = QString::number(value, 'f', std::max(0, 15 - before));
    // From 15 whole digits on no decimals are asked for, so the text has no point to split at.
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    const int point = int(text.indexOf(QLatin1Char('.')));
    QString frac = text.mid(point + 1);
    QString whole = text.left(point);
    if (frac.size() <= decimals)
        return whole + QLatin1Char('.') + frac.leftJustified(decimals, QLatin1Char('0'));
    const bool up = frac[decimals] >= QLatin1Char('5');
    QString number = whole + frac.left(decimals);
    if (up) {
        // Carries through nines: 9.996 with 2 decimals is cut to 999, which becomes 000 and then
        // 1000; the last 2 digits remain the decimals, giving 10.00.
        int i = int(number.size()) - 1;
        while (i >= 0) {
            if (number[i] == QLatin1Char('9')) {
                number[i] = QLatin1Char('0');
                --i;
            } else {
                number[i] = QChar(number[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            number.prepend(QLatin1Char('1'));
    }
    const int wholeLen = int(number.size()) - decimals;
    return number.left(wholeLen) + QLatin1Char('.') + number.mid(wholeLen);
}

} // namespace

QString FormatFloat(const QString& format, double value) {
    const QLocale locale;
    if (format.isEmpty())
        return locale.toString(value, 'g', 15);
    const QStringList sections = format.split(QLatin1Char(';'));
    QString section = sections.first();
    bool negative = value < 0;
    // Without a negative section the first one serves, and the minus is put before the prefix at
    // the end.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        negative = false; // the section carries its own sign
        value = -value;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        // Chosen for an exact zero only; a value that merely rounds to zero keeps its section.
        section = sections[2];
    }
    QString prefix, pattern, suffix;
    splitSection(section, prefix, pattern, suffix);
    if (pattern.isEmpty())
        return prefix + suffix;
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));

    const QString digits = RoundedDigits(std::fabs(value), maxFrac);
    QString intDigits = digits.section(QLatin1Char('.'), 0, 0);
    QString fracDigits = maxFrac > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Under "0.0##" the value 1.5 arrives as 1.500 and is cut back to 1.5; the decimals marked 0
    // stay.
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    // Under "#.##" the value 0.5 shows no leading zero, just the decimal point and the 5.
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    if (thousands) {
        const QString sep = locale.groupSeparator();
        // Works from the right so that an insertion does not shift the positions still to come:
        // 1234567 is split at 4, then at 1.
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(i, sep);
    }
    QString number = intDigits;
    if (!fracDigits.isEmpty())
        number += locale.decimalPoint() + fracDigits;
    if (number.isEmpty())
        number = QStringLiteral("0");
    // A negative value whose shown digits are all zeros loses its minus: -0.004 under "0.00" reads
    // as plain zero.
    const bool isZero = QString(number).remove(QRegularExpression(QStringLiteral("[^1-9]"))).isEmpty();
    return (negative && !isZero ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

QString FormatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid())
        return {};
    // Month and minute share the letter m in Qt; the house notation writes minutes as n.
    QString qt;
    // Takes each run of one letter, in either case, as one field: "yyyy.mm.dd. hh:nn" becomes
    // "yyyy.MM.dd. HH:mm". Letters without a meaning here are quoted, since Qt would read some of
    // them as fields.
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i].toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        const QString piece = format.mid(i, run);
        if (c == QLatin1Char('y'))
            qt += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == QLatin1Char('m'))
            qt += run == 1 ? QStringLiteral("M") : QStringLiteral("MM");
        else if (c == QLatin1Char('d'))
            qt += run == 1 ? QStringLiteral("d") : QStringLiteral("dd");
        else if (c == QLatin1Char('h'))
            qt += run == 1 ? QStringLiteral("H") : QStringLiteral("HH");
        else if (c == QLatin1Char('n'))
            qt += run == 1 ? QStringLiteral("m") : QStringLiteral("mm");
        else if (c == QLatin1Char('s'))
            qt += run == 1 ? QStringLiteral("s") : QStringLiteral("ss");
        else if (c.isLetter())
            qt += QLatin1Char('\'') + piece + QLatin1Char('\'');
        else
            qt += piece;
        i += run - 1;
    }
    return value.toString(qt);
}

// With 0 or a negative count the format ends in the point, and FormatFloat then prints no decimal
// point.
QString DecimalDisplayFormat(int decimals) {
    return QStringLiteral("###,###0.") + QString(std::max(decimals, 0), QLatin1Char('0'));
}

} // namespace cv
