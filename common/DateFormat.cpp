// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DateFormat.h"

#include "common/Messages.h"

namespace cv {

namespace {

// Turns a date and time into text by walking a pattern run by run: a run of one letter is a field,
// its length choosing between plain number, padded number and name, and quoted text is copied.
// Names come from four tables of message constants, looked up through Name and asked for their
// text at each call. The public name functions count from 1, with Sunday as day 1, and
// FormatDateText is the same walk with the time set to midnight.
const cv::MessageConstant* const kShortMonths[12] = {
    &Msg::gcRovidHonapNevek_Jan, &Msg::gcRovidHonapNevek_Feb, &Msg::gcRovidHonapNevek_Marc,
    &Msg::gcRovidHonapNevek_Apr, &Msg::gcRovidHonapNevek_Maj, &Msg::gcRovidHonapNevek_Jun,
    &Msg::gcRovidHonapNevek_Jul, &Msg::gcRovidHonapNevek_Aug, &Msg::gcRovidHonapNevek_Szep,
    &Msg::gcRovidHonapNevek_Okt, &Msg::gcRovidHonapNevek_Nov, &Msg::gcRovidHonapNevek_Dec};
const cv::MessageConstant* const kLongMonths[12] = {
    &Msg::gcHosszuHonapNevek_Jan, &Msg::gcHosszuHonapNevek_Feb, &Msg::gcHosszuHonapNevek_Marc,
    &Msg::gcHosszuHonapNevek_Apr, &Msg::gcHosszuHonapNevek_Maj, &Msg::gcHosszuHonapNevek_Jun,
    &Msg::gcHosszuHonapNevek_Jul, &Msg::gcHosszuHonapNevek_Aug, &Msg::gcHosszuHonapNevek_Szep,
    &Msg::gcHosszuHonapNevek_Okt, &Msg::gcHosszuHonapNevek_Nov, &Msg::gcHosszuHonapNevek_Dec};
const cv::MessageConstant* const kShortDays[7] = {
    &Msg::gcRovidNapNevek_V,  &Msg::gcRovidNapNevek_H, &Msg::gcRovidNapNevek_K,  &Msg::gcRovidNapNevek_Sze,
    &Msg::gcRovidNapNevek_Cs, &Msg::gcRovidNapNevek_P, &Msg::gcRovidNapNevek_Szo};
const cv::MessageConstant* const kLongDays[7] = {&Msg::gcHosszuNapNevek_V,  &Msg::gcHosszuNapNevek_H,
                                                 &Msg::gcHosszuNapNevek_K,  &Msg::gcHosszuNapNevek_Sze,
                                                 &Msg::gcHosszuNapNevek_Cs, &Msg::gcHosszuNapNevek_P,
                                                 &Msg::gcHosszuNapNevek_Szo};

// An index outside 1..count gives an empty string instead of a read past the table; the month of
// an invalid date is 0 and ends here.
QString Name(const cv::MessageConstant* const* table, int count, int index) {
    return index >= 1 && index <= count ? table[index - 1]->text() : QString();
}

// Qt counts Monday as 1 and Sunday as 7; the name lists start on Sunday.
int SundayFirst(const QDate& date) {
    // Monday 1 becomes 2, Saturday 6 becomes 7 and Sunday 7 becomes 1.
    return date.dayOfWeek() % 7 + 1;
}

// Ignores case, so Mm is a run of 2. The position must lie inside the format; the result is at
// least 1, which keeps the caller's loop moving.
int RunLength(const QString& format, int at) {
    const QChar c = format.at(at).toLower();
    int n = 1;
    while (at + n < format.size() && format.at(at + n).toLower() == c)
        ++n;
    return n;
}

// Fills with zeros but does not cut: 7 at width 2 gives 07, while 2024 would stay 2024.
QString Padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString ShortMonthName(int month) {
    return Name(kShortMonths, 12, month);
}
QString LongMonthName(int month) {
    return Name(kLongMonths, 12, month);
}
QString ShortDayName(int dayOfWeek) {
    return Name(kShortDays, 7, dayOfWeek);
}
QString LongDayName(int dayOfWeek) {
    return Name(kLongDays, 7, dayOfWeek);
}

// With yyyy.mm.dd hh:mm, 5 March 2024 14:07 gives 2024.03.05 14:07: the first mm follows no hour
// and is the month, the second follows hh across the colon and is the minute.
QString FormatDateTimeText(const QString& format, const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;
    int i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = format.indexOf(c, i + 1);
            // Only the same quote character closes the text, so the other kind can stand inside
            // it. Without a closing quote the rest of the format is literal.
            const int stop = end < 0 ? int(format.size()) : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        const int n = RunLength(format, i);
        if (lower == QLatin1Char('y')) {
            // Padded does not shorten, hence the remainder for the short form: 2007 gives 07 for
            // yy and 2007 for yyy or yyyy.
            out += n <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            afterHour = false;
        } else if (lower == QLatin1Char('m')) {
            // A run of three or more stays a month name even after an hour.
            if (afterHour && n <= 2)
                out += n == 2 ? Padded(time.minute(), 2) : QString::number(time.minute());
            else if (n >= 4)
                out += LongMonthName(date.month());
            else if (n == 3)
                out += ShortMonthName(date.month());
            else
                out += n == 2 ? Padded(date.month(), 2) : QString::number(date.month());
            afterHour = false;
        } else if (lower == QLatin1Char('d')) {
            if (n >= 4)
                out += LongDayName(SundayFirst(date));
            else if (n == 3)
                out += ShortDayName(SundayFirst(date));
            else
                out += n == 2 ? Padded(date.day(), 2) : QString::number(date.day());
            afterHour = false;
        } else if (lower == QLatin1Char('h')) {
            out += n >= 2 ? Padded(time.hour(), 2) : QString::number(time.hour());
            afterHour = true;
        } else if (lower == QLatin1Char('n')) {
            out += n >= 2 ? Padded(time.minute(), 2) : QString::number(time.minute());
            afterHour = false;
        } else if (lower == QLatin1Char('s')) {
            out += n >= 2 ? Padded(time.second(), 2) : QString::number(time.second());
            afterHour = false;
        } else if (lower == QLatin1Char('z')) {
            // 7 ms is 007 for zzz but 7 for z or zz.
            out += n >= 3 ? Padded(time.msec(), 3) : QString::number(time.msec());
            afterHour = false;
        } else {
            out += format.mid(i, n);
            i += n;
            continue; // separators keep an hour's claim on a following m
        }
        i += n;
    }
    return out;
}

QString FormatDateText(const QString& format, const QDate& value) {
    return FormatDateTimeText(format, QDateTime(value, QTime(0, 0)));
}

} // namespace cv
