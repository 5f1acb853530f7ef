// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/calendar/CalendarDays.h"

#include "common/DateFormat.h"

namespace cv {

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

} // namespace cv
