// SPDX-License-Identifier: LicenseRef-Corvantis
// What the report statements share: the statement as text lines with its bound values and the lines
// that describe its filter, the conditions written one per line (each ending in "AND", the last one
// cut), and the conditions every report builds the same way: date ranges, ticked code lists, group
// levels, the settlement state, the invoice kinds, a typed text matched as its beginning. Every value
// a user typed or picked enters as a bound parameter; codes of the program's own code lists are
// whole numbers written by the program.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace cv {

class DbConnection;

struct ReportStatement {
    QStringList sql;
    QVariantMap params;
    QStringList description;
    // The parallel workers the statement's pass over the item rows may take (RunReportPass); 0: the
    // server's own choice.
    int workers = 0;
    // What a pass over a year's item rows asks for; the maintenance's passes take as many, the VAT
    // balance, whose pass hashes the numbers of every text row and so scales with its workers, and
    // the product-fee statement, whose workers each group their share of the fee lines per item.
    static constexpr int kItemPassWorkers = 6;
    // What the other passes over a period's item rows ask for (the summary table, the itemised
    // list's footer, Intrastat): the hash of one side shared by the workers is built sooner by
    // four, more do not pay there.
    static constexpr int kLedgerPassWorkers = 4;

    QString text() const { return sql.join(QLatin1Char('\n')); }
};

// The settlement state of the report filters: 1 all, 2 settled, 3 outstanding, 4 overdue outstanding,
// 5 paid late, 6 settled late.
enum ReportSettlement : quint8 {
    ReportSettlementAll = 1,
    ReportSettlementSettled = 2,
    ReportSettlementOutstanding = 3,
    ReportSettlementOverdue = 4,
    ReportSettlementPaidLate = 5,
    ReportSettlementSettledLate = 6,
};

class ReportSql {
public:
    explicit ReportSql(ReportStatement& statement, const QString& prefix = QStringLiteral("p"))
        : st(statement)
        , m_prefix(prefix) {}

    ReportStatement& st;

    // ":name" of a new parameter holding the value.
    QString bind(const QVariant& value);
    // A condition line; " AND" is added.
    void add(const QString& condition);
    void describe(const QString& line) { AddFilterDescriptionLine(st.description, line); }
    // Cuts the " AND" of the last line.
    void finish();

    // column >= from and column < to + 1 day (the column may hold a time); nothing for an open bound.
    // Returns the description of the range (empty without bounds).
    QString dateRange(const QString& column, const QDate& from, const QDate& to);
    // "column IN (codes)" of the ticked items; false when nothing is ticked.
    bool tickedIn(const TSzuresCsoportList& list, const QString& column);
    // "prefixN IN (codes)" for every level with ticked items, joined by AND; empty without ticks.
    static QString groupLevels(const TSzuresCsoportArray& groups, const QString& prefix);
    // The item's product (its column) in ARU2 or in the recycle bin's ARU2P with the ticked product
    // groups; empty without ticks.
    static QString productGroups(const TSzuresCsoportArray& groups, const QString& productColumn);
    // The settlement state on a header with KIFIZETES and ESEDEKESSEG (alias); nothing for "all".
    void settlement(quint8 state, const QString& alias, const QDate& today);
    // upper(expression) LIKE the typed text's beginning, the text matched literally ("%", "_" and
    // "'" as typed).
    QString beginsWith(const QString& expression, const QString& typed);
    // The same with the user's wildcards ("*", "?") as the lookup boxes offer them.
    QString beginsWithWildcards(const QString& expression, const QString& typed);

    // The statement without its last ORDER BY line, to be summed or selected from.
    static QString Unordered(const ReportStatement& statement);
    static QString ticked(const TSzuresCsoportList& list);
    static QString tickedNames(const TSzuresCsoportList& list);

private:
    QString m_prefix;
    int m_next = 0;
};

// The rows a list read, column by column (a null value as a null), for its footer.
struct ReportRows {
    QStringList names;
    QList<QVariantList> columns;
};
// The footer of a list from the rows it read instead of a second run of its statement: each column
// bound as one array of the values as the server sent them, the expressions (over t.<name>, as the
// footer over the statement writes them) worked out and summed by the server in one statement. The
// first value is the number of rows.
QVariantList ReportRowTotals(DbConnection& db, const ReportRows& rows, const QStringList& expressions);

// Runs the statement (`run` executes and reads it) with the workers it asks for: in a transaction of
// its own that sets them for itself alone and plans each statement for its values, so the session's
// other statements keep the server's defaults. Inside a transaction the caller opened, or without a
// request, `run` runs as it is.
void RunReportPass(DbConnection& db, const ReportStatement& st, const std::function<void()>& run);
void RunReportPass(DbConnection& db, int workers, const std::function<void()>& run);

// The first line of an invoice's free-form address (its name), of the header alias.
QString AddressNameSql(const QString& alias);
// The description word of a settlement state (sales or purchases texts).
QString SettlementWord(quint8 state, bool incoming);
// A window's own text (its 'D' row in the current language) or the Hungarian default.
QString ReportText(const QString& window, const QString& key, const QString& hungarian);

// Today's date, which the overdue states compare with (a test sets it).
QDate ReportToday();
void SetReportToday(const QDate& date);

} // namespace cv
