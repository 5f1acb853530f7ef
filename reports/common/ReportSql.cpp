// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/common/ReportSql.h"
#include "common/TextHelpers.h"

#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the filter conditions of the report statements and runs their heavier passes. A ReportSql
// object writes lines and bound values straight into the caller's ReportStatement, which must
// outlive it; every added condition ends in AND until finish cuts the last one. The free functions
// total rows already read, run a pass with parallel workers and supply texts. The date kept here
// is shared by the whole process.
QDate g_today;

} // namespace

// The counter grows before use, so the default prefix gives p1, p2 and so on. Two builders on one
// statement need different prefixes, since a repeated name would replace the earlier value in the
// map.
QString ReportSql::bind(const QVariant& value) {
    const QString name = QStringLiteral("%1%2").arg(m_prefix).arg(++m_next);
    st.params.insert(name, value);
    return QLatin1Char(':') + name;
}

void ReportSql::add(const QString& condition) {
    st.sql << condition + QStringLiteral(" AND");
}

// Looks at the last line only, so call it after the last condition and before a line such as ORDER
// BY is appended. A last line without the ending stays as it is.
void ReportSql::finish() {
    if (!st.sql.isEmpty() && st.sql.last().endsWith(QLatin1String(" AND")))
        st.sql.last().chop(4);
}

QString ReportSql::dateRange(const QString& column, const QDate& from, const QDate& to) {
    if (from.isValid())
        add(QStringLiteral("%1 >= CAST(%2 AS date)").arg(column, bind(from.toString(Qt::ISODate))));
    // The upper bound is the start of the following day: with 31 March as the last day the test is
    // "before 1 April", which keeps a row stamped 31 March 23:59.
    if (to.isValid())
        add(QStringLiteral("%1 < CAST(%2 AS date) + 1").arg(column, bind(to.toString(Qt::ISODate))));
    return DescribeDateRange(from, to);
}

QString ReportSql::Unordered(const ReportStatement& statement) {
    QStringList inner = statement.sql;
    // Works on a copy and drops one line, so the whole ordering must stand on the last line and
    // begin exactly with ORDER BY.
    if (!inner.isEmpty() && inner.last().startsWith(QLatin1String("ORDER BY")))
        inner.removeLast();
    return inner.join(QLatin1Char('\n'));
}

// The codes are numbers, so they can be written into the SQL text without binding. Without ticks
// the result is empty, which callers must test, because "IN ()" is a syntax error.
QString ReportSql::ticked(const TSzuresCsoportList& list) {
    QStringList codes;
    for (const TSzuresCsoport& item : list)
        if (item.Kijelolt)
            codes << QString::number(item.Kod);
    return codes.join(QStringLiteral(", "));
}

QString ReportSql::tickedNames(const TSzuresCsoportList& list) {
    QStringList names;
    for (const TSzuresCsoport& item : list)
        if (item.Kijelolt)
            names << item.Megnevezes.trimmed();
    return names.join(QStringLiteral(", "));
}

bool ReportSql::tickedIn(const TSzuresCsoportList& list, const QString& column) {
    const QString codes = ticked(list);
    if (codes.isEmpty())
        return false;
    add(QStringLiteral("%1 IN (%2)").arg(column, codes));
    return true;
}

// Level n is read from array index n - 1. With the prefix pg.acsop, codes 4 and 7 ticked on level
// 1 and 12 on level 3, the result is "pg.acsop1 IN (4, 7) AND pg.acsop3 IN (12)".
QString ReportSql::groupLevels(const TSzuresCsoportArray& groups, const QString& prefix) {
    QStringList parts;
    for (int level = 1; level <= 3; ++level) {
        const QString codes = ticked(groups[size_t(level - 1)]);
        if (!codes.isEmpty())
            parts << QStringLiteral("%1%2 IN (%3)").arg(prefix).arg(level).arg(codes);
    }
    return parts.join(QStringLiteral(" AND "));
}

QString ReportSql::productGroups(const TSzuresCsoportArray& groups, const QString& productColumn) {
    const QString levels = groupLevels(groups, QStringLiteral("pg.acsop"));
    if (levels.isEmpty())
        return {};
    // Both subqueries use the alias pg, so the same level conditions fit either table. The outer
    // brackets keep the OR together when further conditions are joined by AND.
    return QStringLiteral(
               "(%1 IN (SELECT pg.kod FROM aru2 pg WHERE %2) OR %1 IN (SELECT pg.kod FROM aru2p pg "
               "WHERE %2))")
        .arg(productColumn, levels);
}

void ReportSql::settlement(quint8 state, const QString& a, const QDate& today) {
    // KIFIZETES is the payment date: a header without one is not settled.
    switch (state) {
    case ReportSettlementSettled:
        add(QStringLiteral("%1.kifizetes IS NOT NULL").arg(a));
        break;
    case ReportSettlementOutstanding:
        add(QStringLiteral("%1.kifizetes IS NULL").arg(a));
        break;
    case ReportSettlementOverdue:
        // The comparison is strict, so an invoice due today is not overdue yet.
        add(QStringLiteral("(%1.kifizetes IS NULL AND %1.esedekesseg < CAST(%2 AS date))")
                .arg(a, bind(today.toString(Qt::ISODate))));
        break;
    case ReportSettlementPaidLate:
        // Covers unpaid and paid invoices. With a due date of 10 May and today 20 May, an unpaid
        // invoice matches the first half and one paid on 12 May the second; one paid on 10 May
        // matches neither. A null payment date makes the second comparison null, so the first half
        // is needed.
        add(QStringLiteral(
                "((%1.kifizetes IS NULL AND %1.esedekesseg < CAST(%2 AS date)) OR %1.esedekesseg < "
                "%1.kifizetes)")
                .arg(a, bind(today.toString(Qt::ISODate))));
        break;
    case ReportSettlementSettledLate:
        add(QStringLiteral("(%1.kifizetes IS NOT NULL AND %1.esedekesseg < %1.kifizetes)").arg(a));
        break;
    default:
        break;
    }
}

QString ReportSql::beginsWith(const QString& expression, const QString& typed) {
    QString pattern = typed.toUpper();
    // The backslash must be doubled first, or the ones added for the percent sign and the
    // underscore would be doubled too. Typing a_5% gives A\_5\%, and the final percent sign added
    // below remains the only wildcard.
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QStringLiteral("upper(%1) LIKE %2").arg(expression, bind(pattern + QLatin1Char('%')));
}

QString ReportSql::beginsWithWildcards(const QString& expression, const QString& typed) {
    return QStringLiteral("upper(%1) LIKE %2")
        .arg(expression, bind(WildcardLikePattern(typed.toUpper()) + QLatin1Char('%')));
}

// Each column travels as one array literal, for example {1.5,NULL,3}, and unnest lays the arrays
// side by side as rows again. At least one column and one expression are needed for a valid
// statement, and the names go in unquoted, so they must be plain SQL identifiers.
QVariantList ReportRowTotals(DbConnection& db, const ReportRows& rows, const QStringList& expressions) {
    QStringList arrays, names;
    QVariantMap params;
    for (int c = 0; c < rows.names.size(); ++c) {
        // Every digit of each double, so the server rounds the very value it sent.
        QStringList values;
        for (const QVariant& v : rows.columns.value(c))
            values << (v.isNull() ? QStringLiteral("NULL") : QString::number(VariantToFloat(v), 'g', 17));
        const QString name = QStringLiteral("oszlop%1").arg(c);
        params.insert(name, QLatin1Char('{') + values.join(QLatin1Char(',')) + QLatin1Char('}'));
        arrays << QStringLiteral("CAST(:%1 AS double precision[])").arg(name);
        names << rows.names[c];
    }
    QSqlQuery q = db.execNamed(QStringLiteral("SELECT count(*), %1 FROM unnest(%2) AS t(%3)")
                                   .arg(expressions.join(QStringLiteral(", ")),
                                        arrays.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
                               params);
    QVariantList out;
    // The loop runs one past the number of expressions because the row count comes first:
    // expression i is at index i + 1. If no row is returned the list is empty, so test its size
    // before indexing.
    if (q.next())
        for (int i = 0; i <= expressions.size(); ++i)
            out << q.value(i);
    return out;
}

void RunReportPass(DbConnection& db, const ReportStatement& st, const std::function<void()>& run) {
    RunReportPass(db, st.workers, run);
}

void RunReportPass(DbConnection& db, int workers, const std::function<void()>& run) {
    // SET LOCAL lasts until the transaction ends, so within a caller's transaction it would also
    // reach the caller's later statements; there the pass runs with the settings in force.
    if (workers <= 0 || db.inTransaction()) {
        run();
        return;
    }
    RunInTransaction(db, [&] {
        // The planner gives a statement workers by the size of its largest table, at most 2 by
        // default; a pass that joins every item row to its text row and sums the rows per product
        // or invoice is several times the work of reading the rows, and each worker sums its share
        // in memory while the few partial sums are merged at the end. The statement is planned for
        // its values every time: from its sixth run in a session the server would otherwise keep a
        // plan for any dates, which guesses a few dozen invoices of a period and reads a year's
        // items one by one through the document index.
        db.exec(QStringLiteral("SET LOCAL max_parallel_workers_per_gather = %1; SET LOCAL "
                               "min_parallel_table_scan_size = '64kB'; SET LOCAL plan_cache_mode = "
                               "force_custom_plan")
                    .arg(workers));
        // Must run inside this transaction and on this same connection, because the settings end
        // with the transaction and hold for no other session.
        run();
    });
}

QString AddressNameSql(const QString& alias) {
    return QStringLiteral("split_part(coalesce(%1.egyedicim, ''), chr(13), 1)").arg(alias);
}

// Only the outstanding and overdue states have separate wording for purchases. An unknown state
// gets the word for all invoices, matching settlement, which adds no condition for it.
QString SettlementWord(quint8 state, bool incoming) {
    switch (state) {
    case ReportSettlementSettled:
        return Msg::msgFrKiegyenlitettSzamla.text();
    case ReportSettlementOutstanding:
        return incoming ? Msg::rsTartozas.text().toLower() : Msg::msgFrKintlevoSzamla.text();
    case ReportSettlementOverdue:
        return incoming ? Msg::rsKesedelmesTartozas.text().toLower() : Msg::msgFrKesedelmesKinntlevo.text();
    case ReportSettlementPaidLate:
        return Msg::msgFrKesedelmesFizetes.text();
    case ReportSettlementSettledLate:
        return Msg::msgFrKesedelmesTelj.text();
    default:
        return Msg::msgFrOsszesSzamla.text();
    }
}

QString ReportText(const QString& window, const QString& key, const QString& hungarian) {
    const QString text = GetFormText(window, key);
    return text.isEmpty() ? hungarian : text;
}

QDate ReportToday() {
    return g_today.isValid() ? g_today : QDate::currentDate();
}

// The date stays in force for all reports until it is set again; an invalid QDate returns
// ReportToday to the system clock.
void SetReportToday(const QDate& date) {
    g_today = date;
}

} // namespace cv
