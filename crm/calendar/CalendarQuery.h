// SPDX-License-Identifier: LicenseRef-Corvantis
// The calendar's inquiries: the statement of the shown days under the filter tree's checks, the items
// the day planner draws (span, caption, body, colour, reminder, hint) and the items of one day.
//
// The range is half open: an inquiry belongs to the shown days when it starts on or after the first
// day's midnight and before the midnight after the last day. Every code is joined outer, so an
// inquiry whose medium, direction, status or customer is gone still shows; every value is bound.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The codes left checked in the filter tree, per column of the inquiry; an empty list does not
// restrict its column.
struct CalendarFilter {
    QList<int> clerks, media, directions, types, statuses, subjects;
    // The "no subject" node is checked: inquiries without a subject, or whose subject is gone, show.
    bool withoutSubject = false;
    bool restrictsSubject() const { return withoutSubject || !subjects.isEmpty(); }
};

// One inquiry as the planner shows it.
struct CalendarItem {
    int code = 0;
    QString uid;
    QDateTime start, end;
    QString caption; // the clerk's monogram, a blank, the customer's name
    QString body;    // the clerk's name
    QColor colour;   // the clerk's colour; invalid when the clerk has none
    bool reminder = false;
    QString hint; // subject, clerk, direction and medium, the address, the remark: one per line
    int customerCode = 0;
};

class CalendarQuery {
public:
    struct Statement {
        QString sql;
        QVariantMap params;
    };
    // The inquiries starting in the `days` days from `first`, narrowed by the filter, by start.
    static Statement Build(const QDate& first, int days, const CalendarFilter& filter);
    static QList<CalendarItem> Load(DbConnection& connection, const QDate& first, int days,
                                    const CalendarFilter& filter);

    // The items the column of `day` shows: those overlapping the day, by start; an item ending
    // before or at its start shows on its start's day.
    static QList<CalendarItem> ItemsOfDay(const QList<CalendarItem>& items, const QDate& day);
    // The days on which a loaded item starts (the month calendar shows them bold).
    static QSet<QDate> StartDays(const QList<CalendarItem>& items);
};

} // namespace cv
