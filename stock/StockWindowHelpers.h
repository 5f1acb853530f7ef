// SPDX-License-Identifier: LicenseRef-Corvantis
// What the stock windows share: their names for the shared list-window helpers
// (common/ListWindowHelpers: components, the right check, the actions standing for a window of a
// later part, the filters' date edits, the box groups keeping one ticked), amounts typed in the
// user's notation, the list print, the period lists, the department and job lists; what the stock
// lists build alike: their column tables, common actions, totals under the grid and order actions.
// A new product recorded from a document window is common/DocumentEditorActions'.
#pragma once

#include "common/DocumentEditorActions.h"
#include "common/ListWindowHelpers.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>

namespace cv {
class DataGrid;
class DataSet;
class DataSource;
class MessageConstant;
struct GridColumn;
} // namespace cv

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace cv {

inline QPushButton* StockButton(QWidget* parent, const char* name, const QString& caption) {
    return ListButton(parent, name, caption);
}
inline QLabel* StockLabel(QWidget* parent, const char* name, const QString& caption) {
    return ListLabel(parent, name, caption);
}
inline QCheckBox* StockCheckBox(QWidget* parent, const char* name, const QString& caption) {
    return ListCheckBox(parent, name, caption);
}
inline QAction* StockAction(QWidget* parent, const char* name, const QString& caption,
                            const QString& shortcut = {}) {
    return ListAction(parent, name, caption, shortcut);
}
// The frame of a stock list tab: a menu bar ("MainMenu1") and a tool bar ("ToolBar1") above a
// read-only grid over the source with the given columns, its rows alternating in the stock lists'
// colour. Returns the window's layout, for what follows the grid.
QVBoxLayout* StockListFrame(QWidget* window, DataSource* source, const QString& gridName,
                            const QList<GridColumn>& columns, QMenuBar*& menu, QToolBar*& toolbar,
                            DataGrid*& grid);
// A column of a stock list: its field, its width in characters and its Hungarian title.
struct StockColumn {
    const char* field;
    int width;
    const char* title;
};
QList<GridColumn> StockGridColumns(std::span<const StockColumn> columns);
// The columns' titles in the current language: the shared caption where one is given (in the
// columns' order, none for a column of the window's own), otherwise the window's own text under
// `keyPrefix` + the field's name.
void TitleStockColumns(QWidget* window, DataSet* list, DataGrid* grid, std::span<const StockColumn> columns,
                       std::initializer_list<const MessageConstant*> shared = {},
                       const QString& keyPrefix = {});
// The actions every stock list has: "&Teljes lista" (Ctrl+T), "&Keresés" (F3) opening the quick
// search over the grid, "&Frissítés" (F5) running the refresh, "Bezárás" (Esc) closing the window.
void CreateStockListActions(QWidget* window, DataSource* source, DataGrid* grid,
                            const std::function<void()>& refresh, QAction*& fullList, QAction*& search,
                            QAction*& refreshAction, QAction*& closeAction);
// A checkable action of the list's orders; its caption is set from the orders, not translated by name.
QAction* StockOrderAction(QWidget* window, const char* name, const QString& caption,
                          const std::function<void()>& choose);
// A line edit with a browse button at its end (the action is named after the edit + "Button").
QLineEdit* StockButtonEdit(QWidget* parent, const char* name, const std::function<void()>& onButton);
// An edit of an amount, marked as a number entry (common/NumberEntry).
QLineEdit* AmountEdit(QWidget* parent, const char* name);
// The amount typed, read by the one number reading (ParseTypedNumber); false when it is no number.
bool ParseAmount(const QString& text, double& value);
QString AmountText(double value, int decimals);
inline bool StockHasRight(const QString& rightName) {
    return ListHasRight(rightName);
}
// Connects the list-print action to the list printer for the list's dataset (the caption is the
// window's title unless one is given), or marks it unavailable while no list printer is installed.
// With a print right the action checks it when it runs: without it the user is told so and nothing
// is printed (the window keeps the action disabled without the right, see EnableListPrint).
void ConnectListPrint(QAction* action, QWidget* window, cv::DataSet* list, std::function<bool()> filtered,
                      const QString& layoutFile, const QString& registryKey,
                      std::function<QString(const QString& field)> columnTotal = {},
                      std::function<QStringList()> filterDescription = {},
                      std::function<QString()> caption = {}, const QString& printRight = {});
// Enables the list-print action while the list has rows and the user holds the print right (none
// given: no right needed); it stays disabled while no list printer is installed.
void EnableListPrint(QAction* action, bool rows, const QString& printRight = {});

inline QDateEdit* StockDateEdit(QWidget* parent, const char* name) {
    return ListDateEdit(parent, name);
}
inline QDate StockDateOf(const QDateEdit* edit) {
    return ListDateOf(edit);
}
inline void SetStockDate(QDateEdit* edit, const QDate& date) {
    SetListDate(edit, date);
}
// The period list of a date pair: an empty line, the months, quarters, half-years and the year; a
// choice hands its index (0 the empty line, 1-12 the months, 13-16 the quarters, 17-18 the
// half-years, 19 the year).
QMenu* PeriodMenu(QToolButton* button, std::function<void(int)> choose);
QStringList PeriodTexts();
// The departments and the job numbers of the company, the current language's names, an empty first
// item; the item data is the code, as text (empty first) or as a number (0 first).
void FillDepartmentAndJobCombos(QComboBox* departments, QComboBox* jobs, bool codesAsText);
// The company's departments and job numbers by code, with the current language's names, for the
// lists that show them beside their codes.
QHash<int, QString> DepartmentNames();
QHash<int, QString> JobNames();
// "name (code)" as the lists show a department or job; empty for a code without a name.
QString NameWithCode(const QHash<int, QString>& names, int code);

} // namespace cv
