// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/calendar/CalendarQuery.h"

#include "common/MultilingualFields.h"
#include "common/TextLines.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace cv {

namespace {

// A list of codes as the server's array text ("{1,2}"), bound as one value.
QString arrayText(const QList<int>& codes) {
    // The codes are integers, so the text needs no quoting or escaping. An empty list would give
    // "{}", which matches no row, and Build therefore calls this only for lists that hold a code.
    QStringList parts;
    for (int c : codes)
        parts << QString::number(c);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

// Puts the SQL text and its named values together without running anything. Each placeholder
// written into the text needs an entry of the same name in params.
CalendarQuery::Statement CalendarQuery::Build(const QDate& first, int days, const CalendarFilter& filter) {
    Statement s;
    // A column name cannot be bound as a value, so this one goes into the statement as text.
    const QString n = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")).toLower();
    // An empty or null text in the language column falls back to megnevezes. If the joined row is
    // missing, both are null and the name comes back null.
    const auto name = [&n](const char* alias) {
        return QStringLiteral("coalesce(nullif(%1.%2, ''), %1.megnevezes)").arg(QLatin1String(alias), n);
    };
    // With a Monday as first and 7 days, tol is that Monday at 00:00 and ig the next Monday at
    // 00:00. An inquiry starting exactly then belongs to the next week.
    QStringList where{QStringLiteral("m.kezdoidopont >= :tol"), QStringLiteral("m.kezdoidopont < :ig")};
    s.params.insert(QStringLiteral("tol"), QDateTime(first, QTime(0, 0)));
    s.params.insert(QStringLiteral("ig"), QDateTime(first.addDays(days), QTime(0, 0)));
    // Each name serves both as the column of m and as part of the parameter's name. The subjects
    // are handled apart below because they have a second condition.
    const std::pair<const char*, const QList<int>*> columns[] = {{"ugyintezo", &filter.clerks},
                                                                 {"kozeg", &filter.media},
                                                                 {"irany", &filter.directions},
                                                                 {"tipus", &filter.types},
                                                                 {"statusz", &filter.statuses}};
    for (const auto& [column, codes] : columns) {
        // Leaving the condition out lets rows with a null in this column through. Once a list has
        // codes, = ANY is not true for null and those rows drop out.
        if (codes->isEmpty())
            continue;
        // Types 1 and 2 give "m.tipus = ANY(CAST(:k_tipus AS integer[]))" with k_tipus bound to
        // "{1,2}".
        const QString param = QStringLiteral("k_") + QLatin1String(column);
        where << QStringLiteral("m.%1 = ANY(CAST(:%2 AS integer[]))").arg(QLatin1String(column), param);
        s.params.insert(param, arrayText(*codes));
    }
    // The two conditions are alternatives, and the brackets around them matter: AND binds tighter
    // than OR, so without them the second would let in inquiries from outside the shown days. The
    // check also guarantees at least one entry, so the brackets are never empty.
    if (filter.restrictsSubject()) {
        QStringList either;
        if (!filter.subjects.isEmpty()) {
            either << QStringLiteral("m.targykod = ANY(CAST(:k_targykod AS integer[]))");
            s.params.insert(QStringLiteral("k_targykod"), arrayText(filter.subjects));
        }
        // A null targykod equals no t.kod, so this one test covers both an inquiry without a
        // subject and one whose subject row no longer exists.
        if (filter.withoutSubject)
            either << QStringLiteral(
                "NOT EXISTS (SELECT 1 FROM crm_megkereses_targy t WHERE t.kod = m.targykod)");
        where << QLatin1Char('(') + either.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // The order of the name() arguments must follow %1 to %6. Load reads the columns by their
    // names, so renaming an alias means changing it there too. concat_ws skips nulls, and nullif
    // makes an empty monogram null, so the caption gets no leading blank. Ordering by kod as well
    // keeps inquiries with the same start in a fixed order.
    s.sql = QStringLiteral(
                "SELECT m.*, date_trunc('day', m.kezdoidopont) AS calcidopont, u1.nev AS ugyfelnev, "
                "a3.megnevezes AS arunev, %1 AS tipusnev, %2 AS kozegnev, %3 AS iranynev, %4 AS projektnev, "
                "%5 AS eredmenynev, %6 AS statusznev, u.nev AS ugyintezonev, u.szin, u.monogram, "
                "concat_ws(' ', nullif(u.monogram, ''), u1.nev) AS subject\n"
                "FROM crm_megkereses m\n"
                "LEFT OUTER JOIN ugyfel1 u1 ON u1.kod = m.ugyfelkod\n"
                "LEFT OUTER JOIN aru3 a3 ON a3.kod = m.arukod\n"
                "LEFT OUTER JOIN crm_megkeresestipus ct ON ct.kod = m.tipus\n"
                "LEFT OUTER JOIN crm_kozeg ck ON ck.kod = m.kozeg\n"
                "LEFT OUTER JOIN crm_irany ci ON ci.kod = m.irany\n"
                "LEFT OUTER JOIN crm_projekt cp ON cp.kod = m.projekt\n"
                "LEFT OUTER JOIN crm_megkereses_eredmeny ce ON ce.kod = m.eredmeny\n"
                "LEFT OUTER JOIN crm_statusz cs ON cs.kod = m.statusz\n"
                "LEFT OUTER JOIN crm_ugyintezo u ON u.kod = m.ugyintezo\n"
                "WHERE %7\nORDER BY m.kezdoidopont, m.kod")
                .arg(name("ct"), name("ck"), name("ci"), name("cp"), name("ce"), name("cs"),
                     where.join(QStringLiteral("\n  AND ")));
    return s;
}

QList<CalendarItem> CalendarQuery::Load(DbConnection& connection, const QDate& first, int days,
                                        const CalendarFilter& filter) {
    const Statement s = Build(first, days, filter);
    QList<CalendarItem> items;
    QSqlQuery q = connection.execNamed(s.sql, s.params);
    // Reads from the row the query stands on, so it is valid only after next() has succeeded. A
    // null becomes an empty string.
    const auto text = [&q](const char* column) { return q.value(QLatin1String(column)).toString(); };
    while (q.next()) {
        CalendarItem item;
        item.code = q.value(QStringLiteral("kod")).toInt();
        item.uid = text("uid");
        item.start = q.value(QStringLiteral("kezdoidopont")).toDateTime();
        item.end = q.value(QStringLiteral("zaroidopont")).toDateTime();
        item.caption = text("subject");
        item.body = text("ugyintezonev");
        // The test is for null and not for 0, since 0 is passed on as a colour. Without one the
        // colour stays invalid and the planner paints its default.
        if (const QVariant colour = q.value(QStringLiteral("szin")); !colour.isNull())
            item.colour = WindowsColor(colour.toLongLong());
        item.reminder = q.value(QStringLiteral("emlekeztet")).toInt() != 0;
        item.customerCode = q.value(QStringLiteral("ugyfelkod")).toInt();
        // Uses item.body, which must be set before. Empty parts stay as blank lines, and the
        // planner's tooltip turns each newline into a line break.
        item.hint = QStringList{text("targy"), item.body,
                                QStringLiteral(" %1 %2").arg(text("iranynev"), text("kozegnev")),
                                NormalizeLineEnds(text("egyedicim")), NormalizeLineEnds(text("megjegyzes"))}
                        .join(QLatin1Char('\n'));
        items << item;
    }
    return items;
}

QList<CalendarItem> CalendarQuery::ItemsOfDay(const QList<CalendarItem>& items, const QDate& day) {
    // An item from 22:00 to 02:00 shows on both days. One from 22:00 to 00:00 shows only on the
    // first, because its end is not after the next day's midnight.
    const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
    QList<CalendarItem> out;
    for (const CalendarItem& item : items) {
        // An item of no length starting at midnight would fail the overlap test on its own day, so
        // such items go by their start's date.
        const bool empty = item.end <= item.start;
        if (empty ? item.start.date() == day : item.start < to && item.end > from)
            out << item;
    }
    // DayPlanner::layoutItems relies on this order to form its clusters. Being stable, the sort
    // leaves items with equal starts as they were loaded.
    std::stable_sort(out.begin(), out.end(),
                     [](const CalendarItem& a, const CalendarItem& b) { return a.start < b.start; });
    return out;
}

// An item running over several days adds only its first day, and several items on one day add it
// once.
QSet<QDate> CalendarQuery::StartDays(const QList<CalendarItem>& items) {
    QSet<QDate> days;
    for (const CalendarItem& item : items)
        days.insert(item.start.date());
    return days;
}

} // namespace cv
