// SPDX-License-Identifier: LicenseRef-Corvantis
// Dates formatted with the month and day names of the current language (the gcRovid... and
// gcHosszu... constants), in the format patterns the settings and print templates store:
//   yyyy yy  year          mmmm long month name, mmm short month name, mm m month number
//   dddd long day name, ddd short day name, dd d day      hh h hour, nn n minute, ss s second, zzz ms
//   "..." or '...' literal text; m or mm right after an hour means minutes; anything else as it is.
#pragma once

#include <QDateTime>
#include <QString>

namespace cv {

// month 1..12; day of week 1..7 with 1 = Sunday.
QString ShortMonthName(int month);
QString LongMonthName(int month);
QString ShortDayName(int dayOfWeek);
QString LongDayName(int dayOfWeek);

QString FormatDateTimeText(const QString& format, const QDateTime& value);
QString FormatDateText(const QString& format, const QDate& value);

} // namespace cv
