// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/calendar/CalendarDays.h"

#include "common/DateFormat.h"

namespace cv {

// Plain arithmetic on QDate, whose dayOfWeek runs from 1 for Monday to 7 for Sunday; nothing is
// kept between calls.
QDate CalendarDays::AlignFirstDay(const QDate& date, int days) {
    return days == 1 ? date : date.addDays(1 - date.dayOfWeek());
}

QDate CalendarDays::StepToMonday(const QDate& first, int step) {
    QDate day = first.addDays(step);
    while (day.dayOfWeek() != Qt::Monday)
        day = day.addDays(step);
    return day;
}

QString CalendarDays::HeaderCaption(const QDate& day) {
    return FormatDateText(QStringLiteral("mmmm dd. (ddd)"), day);
}

QDate CalendarDays::MonthViewRowMonday(int year, int month, int row) {
    const QDate first(year, month, 1);
    int before = first.dayOfWeek() - 1; // days of the previous month in the first row
    // June 2026 begins on a Monday, so row 1 starts on 25 May and row 2 on 1 June.
    if (before == 0)
        before = 7;
    return first.addDays(7 * (row - 1) - before);
}

} // namespace cv
