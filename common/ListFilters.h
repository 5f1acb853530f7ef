// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared pieces of the list filters: the filter-group records and their check lists, the WHERE
// fragments built from groups, search words, text fields, invoice types, dates and numbers, the
// escaping of user text, the sentence that describes a filter, and the period presets of two date
// fields.
//
// A list window adds its SELECT, FROM and a WHERE line ending in "AND" to its SQL lines, calls the
// fragment builders (each fragment ends in "AND"), cuts the final "AND" and adds its ORDER BY. User
// text enters a fragment only through EscapeSqlText / EscapeLikeText, inside an apostrophe-quoted
// literal, so that it can never change what the statement does.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QDateEdit;
class QListWidget;

namespace cv {

class DbQuery;

// One selectable item of a filter window.
struct TSzuresCsoport {
    qint32 Kod = 0;
    QString Megnevezes;
    bool Kijelolt = false;
};
using TSzuresCsoportList = QList<TSzuresCsoport>;
// The three levels of customer or product groups; element g-1 holds level g.
using TSzuresCsoportArray = std::array<TSzuresCsoportList, 3>;
using TSzuresCsoportSingleArray = std::array<TSzuresCsoportList, 1>;

// Group lists and check lists. The group dataset is open on a group table (UCSOP or ARUCSOP) sorted
// by KOD; its column CSOPORT gives the level of a row. The check lists are QListWidgets of checkable
// items, item i standing for element i of its list.
void LoadGroupCheckLists(DbQuery& groups, TSzuresCsoportArray& lists, QListWidget* box1, QListWidget* box2,
                         QListWidget* box3);
void LoadSingleGroupCheckList(DbQuery& dataset, TSzuresCsoportList& list, QListWidget* box, bool allTicked);
void ReadGroupCheckStates(TSzuresCsoportArray& lists, QListWidget* box1, QListWidget* box2,
                          QListWidget* box3);
void WriteGroupCheckStates(const TSzuresCsoportArray& lists, QListWidget* box1, QListWidget* box2,
                           QListWidget* box3);
// A greyed item counts as not ticked.
void ReadCheckListStates(TSzuresCsoportList& list, QListWidget* box);
void WriteCheckListStates(const TSzuresCsoportList& list, QListWidget* box);
bool NoneChecked(const TSzuresCsoportList& list);
bool NoneCheckedInGroup(const TSzuresCsoportArray& lists, int level);
bool NoneCheckedInGroups(const TSzuresCsoportArray& lists);
QString GetCheckedGroupCodes(const TSzuresCsoportArray& lists, int level);
struct SelectedIdsAndNames {
    QString ids;
    QString names;
};
SelectedIdsAndNames JoinSelectedIdsAndNames(const TSzuresCsoportList& list);
QString JoinSelectedIds(const TSzuresCsoportList& list);

// SQL fragments, added as lines to the SQL text. Column names and prefixes come from the program,
// never from the user.
void AddGroupCondition(const TSzuresCsoportList& list, QStringList& sql, const QString& column);
void AddGroupsCondition(const TSzuresCsoportArray& lists, QStringList& sql, const QString& columnPrefix,
                        bool skip);
// As AddGroupsCondition, then a final "AND" of the last line is cut.
void AddGroupsConditionToQuery(const TSzuresCsoportArray& lists, DbQuery& query, const QString& columnPrefix);
void AddGroupsConditionToList(const TSzuresCsoportArray& lists, QStringList& sql,
                              const QString& columnPrefix);
void CloseOrConditionGroup(QStringList& sql);
// Rows whose column contains any of the space-separated words (without regard to case); the words
// are matched as typed, wildcards included. Adds the description line too.
void AddWordsLikeCondition(const QString& text, QStringList& description, QStringList& sql,
                           const QString& column);
QString BuildWordsLikeCondition(const QString& text, QStringList& description, const QString& column);
// Not exact: the column begins with the value, "*" and "?" standing for any text and any one
// character. Exact: the column equals the value (without regard to case). False when the value is
// empty.
bool AddTextFilterCondition(QStringList& where, QStringList& description, const QString& value, bool exact,
                            const QString& column, const QString& label);
QString BuildInvoiceTypeFilter(const QString& alias, bool ordinary, bool corrective, bool advance);

// The text for an apostrophe-quoted SQL literal. doubleQuotes doubles the apostrophes; translate
// makes a LIKE pattern of the user's search text: "*" any text, "?" any one character, "**" a literal
// asterisk, and a literal "%", "_" or backslash stays literal.
QString EscapeSqlText(const QString& text, bool doubleQuotes, bool translate);
// The text matched literally inside a LIKE pattern: apostrophes doubled, "%", "_" and backslash
// escaped.
QString EscapeLikeText(const QString& text);
// An ISO date literal ('2008-03-01'), which the server reads the same whatever its date style.
QString DateToSqlLiteral(const QDate& date);
// Exactly `decimals` decimals, a point as separator, no grouping.
QString FloatToSqlText(int decimals, double value);

// Filter descriptions: a list of lines, each ending in "," until FinishFilterDescription closes it.
// Kind 1 fills the pattern with (value, "betűvel"/"betűkkel"), kind 2 with (value, "betűt"/"betűket"),
// kind 9 takes the pattern itself, any other kind fills it with (value, "").
void AddFilterDescription(QStringList& list, const QString& pattern, const QString& value, int kind);
void AddFilterDescriptionLine(QStringList& list, const QString& text);
void AddCheckedItemsDescription(const TSzuresCsoportList& items, QStringList& list, const QString& label);
void AddCheckedGroupsDescription(const TSzuresCsoportArray& groups, QStringList& list, const QString& label);
void FinishFilterDescription(QStringList& list);
bool IsSingleHungarianLetter(const QString& text);
bool IsHungarianDigraph(const QString& text);
bool IsHungarianTrigraph(const QString& text);
QString DescribeDateRange(const QDate& from, const QDate& to);
QString DescribeNumberTextRange(const QString& from, const QString& to);
QString DescribeNumberRange(int from, int to);
QString DescribeFromToRange(const QString& from, const QString& to);
QString DescribeVatFilter(const QString& vat);
QString DescribeCustomerNameStartsWith(const QString& letters);
QString DescribeProductNameStartsWith(const QString& letters);
QString DescribeProductCodeStartsWith(const QString& letters);
QString DescribeIdNumberStartsWith(const QString& letters);
QString DescribeArticleNumberStartsWith(const QString& letters);
QString DescribeUnitStartsWith(const QString& letters);
QString DescribeTariffNumberStartsWith(const QString& letters);
QString DescribeDescriptionStartsWith(const QString& letters);
QString DescribeRemarkStartsWith(const QString& letters);
QString DescribeBuyerStartsWith(const QString& letters);
QString DescribeSupplierStartsWith(const QString& letters);
QString DescribeNameStartsWith(const QString& letters);
QString DescribeNameStartsWithAlt(const QString& letters);

// Period presets: kind 1 to 12 a month, 13 to 16 the quarters, 17 and 18 the half-years, 19 the whole
// year, 0 clears. The year is that of the from date, or the company's business year when the user's
// setting "Időszakfelajánlás" says so. A QDateEdit showing its minimum date counts as empty.
struct Period {
    QDate from;
    QDate to; // both null: cleared
};
Period PeriodForKind(const QDate& fromDate, int kind);
void SetPeriodDateEdits(QDateEdit* from, QDateEdit* to, int kind);
void SetPeriodDatePickers(QDateEdit* from, QDateEdit* to, int kind);

} // namespace cv
