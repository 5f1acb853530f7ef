// SPDX-License-Identifier: LicenseRef-Corvantis
// What the report windows share beyond the list helpers: the period list of the filters (the hidden
// list of months, quarters, half years and the year that fills a date pair), the date pairs with
// their period buttons, the check lists of the code lists, the filter buttons, the key that starts a
// search in a report grid, the footer of a report list and its column titles.
#pragma once

#include "common/ListFilters.h"
#include "common/PeriodList.h"
#include "reports/common/ReportSql.h"

#include <QString>
#include <QVariantMap>

class QAction;
class QDateEdit;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace cv {

class DataGrid;
class DataSet;
class DbConnection;
class SqlDataSet;

// The period list of the report filters is the shared one.
class ReportPeriodList : public PeriodList {
    Q_OBJECT
public:
    using PeriodList::PeriodList;
};

// A date pair group: "from" and "to" date edits (lowest date empty) and the period button.
QGroupBox* ReportDatePair(QWidget* parent, const char* name, const QString& caption, const char* fromName,
                          const char* toName, QDateEdit*& from, QDateEdit*& to, QToolButton*& button);
// A check list of a code list.
QListWidget* ReportCheckList(QWidget* parent, const char* name);
// Fills the items (unticked) and the check list from a statement of (code, name) rows.
void LoadReportChoices(DbConnection& db, const QString& sql, TSzuresCsoportList& items, QListWidget* box);
// The three group levels of a group table (UCSOP or ARUCSOP) into the three lists.
void LoadReportGroups(DbConnection& db, const QString& table, TSzuresCsoportArray& groups,
                      QListWidget* boxes[3]);
// A code list's name column in the current language (the first language's name where it is empty).
QString ReportNameColumn(const QString& column);
// The OK, Mégse and "Teljes lista" buttons of a filter (results 1, 2 and 5).
void AddReportFilterButtons(QDialog* window, QPushButton*& ok, QPushButton*& cancel, QPushButton*& full);
// The same buttons in a row (the full list, OK, Mégse at the right), for the bottom of the window.
QHBoxLayout* ReportFilterButtonRow(QDialog* window, QPushButton*& ok, QPushButton*& cancel,
                                   QPushButton*& full);
// False, with the warning and the focus on the "from" date, when the pair runs backwards.
bool ReportDatesInOrder(QDateEdit* from, QDateEdit* to);
// The captions of the group levels from the company settings ("Aru 1.csoport" ...), with " LAN" and
// the language number in other languages.
QString ReportGroupCaption(const QString& settingPrefix, int level);

// A key typed on a report's grid that starts the search: a character whose code, with the ASCII
// letters upper-cased, is 33 to 96 or 123 to 125, or a capital Á, É, Í, Ó, Ő, Ö, Ú, Ű or Ü; a space
// and the lower-case accented letters start none.
bool IsReportSearchKey(const QKeyEvent* event);
bool IsReportSearchText(const QString& typed);

// A radio button of a report filter, its caption translated.
QRadioButton* ReportRadio(QWidget* parent, const char* name, const QString& caption);

// The product or customer a filter's browse button picked.
struct ReportPick {
    int kod = 0;
    QString code, name;
};
// The products-and-services browser ("ÁruTallózSzolg"), searching by name or by code; false when
// nothing was chosen.
bool PickReportProduct(bool byName, const QString& helpPage, ReportPick& picked);
// The customer browser ("ÜgyfélTTallóz"): the code is the customer's own code (UGYFELTERMEKKOD).
bool PickReportCustomer(ReportPick& picked);

// A group box and a tab page of a report window, their captions translated.
QGroupBox* ReportGroup(QWidget* parent, const char* name, const QString& caption);
QWidget* ReportPage(QTabWidget* tabs, const char* name, const QString& caption);
// The list's statement and values, the list opened with its controls off meanwhile (on again also
// when the statement fails).
void OpenReportList(SqlDataSet& list, const QStringList& sql, const QVariantMap& params);
// The same for a report's statement, run with the workers it asks for (RunReportPass).
void OpenReportList(SqlDataSet& list, const ReportStatement& st);
// The values of the named columns of every row the list read, for its footer.
ReportRows ReportListRows(const DataSet& list, const QStringList& fields);
// Ctrl+C on the grid: the current cell's text to the clipboard. True when the key was that.
bool CopyCurrentCell(const QKeyEvent* event, const DataGrid* grid);

// The footer colours of the workstation settings on the values of a list's totals: "GridFooterColor"
// (default 16750336) around them, "GridFooterFontColor" (default 16775664) behind them.
void PaintReportFooter(const QList<QLabel*>& values);

// "###,###0." with the decimals, and the unit after a blank when one is given.
QString ReportAmountText(double amount, int decimals, const QString& unit);

} // namespace cv
