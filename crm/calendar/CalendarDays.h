// SPDX-License-Identifier: LicenseRef-Corvantis
// The days the calendar shows: one day, a working week (5) or a week (7) from its first day, which
// in the longer views is the Monday of the chosen date's week; previous and next step to the nearest
// other Monday in every view; the day columns' captions.
#pragma once

#include <QDate>
#include <QString>

namespace cv {

class CalendarDays {
public:
    // The first shown day for the chosen date: the date itself in the one-day view, else its Monday.
    static QDate AlignFirstDay(const QDate& date, int days);
    // The nearest Monday before (step -1) or after (step 1) `first` that is not `first` itself.
    static QDate StepToMonday(const QDate& first, int step);
    // The caption of a day column: the long month name, the two-digit day, a dot and the short day
    // name in parentheses ("March 02. (Mon)"), in the program's language.
    static QString HeaderCaption(const QDate& day);
    // The Monday of row `row` (1 to 6) of a month calendar showing the month with weeks from Monday:
    // the first row holds the 1st, or the week before it when the month begins on a Monday (the
    // calendar always shows a day of the month before).
    static QDate MonthViewRowMonday(int year, int month, int row);
};

} // namespace cv
