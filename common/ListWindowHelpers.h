// SPDX-License-Identifier: LicenseRef-Corvantis
// What the list windows of the business folders share: components with their documented names and
// translation kind, the right check of the logged-in user, an action or control that stands for a
// window of a later part of the program (disabled, its hint naming the window in the property
// "cvWaitsFor"), the date edits of the filters whose lowest date stands for "no date", and the box
// groups of a filter that keep one box ticked; and the frame every document list window is built of:
// menu bar, tool bar and grid, the footer of totals, the menus, the quick search, the statement run
// again with the current row kept, the caption that counts the rows, and the closing.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <Qt>
#include <functional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace cv {

class DataGrid;
class MessageConstant;
class DataSet;
class DataSource;
class SqlDataSet;
struct GridColumn;

QPushButton* ListButton(QWidget* parent, const char* name, const QString& caption);
QLabel* ListLabel(QWidget* parent, const char* name, const QString& caption);
QCheckBox* ListCheckBox(QWidget* parent, const char* name, const QString& caption);
// An action of the window (added to it); a docked list keeps its shortcuts to its own widgets.
QAction* ListAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut = {},
                    Qt::ShortcutContext context = Qt::WindowShortcut);
// The right of the logged-in user (none without a right checker).
bool ListHasRight(const QString& rightName);
// Disables the action or control and says in its hint which window of a later part it hands to.
void MarkUnavailable(QAction* action, const QString& windowName);
void MarkUnavailable(QWidget* control, const QString& windowName);
// A date edit of the filters: 1980-01-01 to 2079-06-06, its lowest date shown empty and standing for
// "no date".
QDateEdit* ListDateEdit(QWidget* parent, const char* name);
QDate ListDateOf(const QDateEdit* edit);
void SetListDate(QDateEdit* edit, const QDate& date);
// The last ticked box of the group that the user sees cannot be unticked (a click ticks it again).
void KeepOneTicked(const QList<QCheckBox*>& boxes);

// The frame of a list tab: a menu bar ("MainMenu1") and a tool bar ("ToolBar1") above a read-only
// grid over the source with the given columns (none: the window sets them), its rows alternating in
// the lists' colour. Returns the window's layout, for what follows the grid.
QVBoxLayout* ListFrame(QWidget* window, DataSource* source, const QString& gridName,
                       const QList<GridColumn>& columns, QMenuBar*& menu, QToolBar*& toolbar,
                       DataGrid*& grid);
// Its parts for a window that lays them out otherwise: the layout with the two bars, and a grid.
QVBoxLayout* ListBars(QWidget* window, QMenuBar*& menu, QToolBar*& toolbar);
DataGrid* ListGrid(QWidget* parent, const QString& name, DataSource* source,
                   const QList<GridColumn>& columns);
// A menu of the menu bar or a submenu, with its name and translated caption.
QMenu* ListMenu(QMenuBar* bar, const char* name, const QString& caption);
QMenu* ListMenu(QMenu* parent, const char* name, const QString& caption);
// The grid's context menu.
void ConnectListPopup(DataGrid* grid, QMenu* menu);

// One total of a list's footer: its caption label (none without a name) and its value label.
struct ListTotal {
    const char* captionName;
    QString caption;
    const char* valueName;
};
// The footer of the totals at the right end of a row added to the layout; `spacing` follows each
// total. Returns the value labels in the order given.
QList<QLabel*> AddListTotals(QWidget* window, QBoxLayout* layout, const QList<ListTotal>& totals,
                             int spacing = 0);
// The net and gross footer ("Nettó:", "Bruttó:") of the lists that total no VAT.
void AddNetGrossTotals(QWidget* window, QBoxLayout* layout, QLabel*& net, QLabel*& gross);
// An amount of the totals in the base currency, with the given decimals.
void ShowListTotal(QLabel* label, int decimals, double amount);
// The display format of an amount column in the base currency (a field the list lacks is passed over).
void SetListAmountFormat(DataSet& list, const QString& field, int decimals);

// The quick search of the action (F3) on the grid's selected column.
void ConnectQuickSearch(QAction* action, DataSource* source, DataGrid* grid);
// Enter and a double click on the grid open its current row.
void ConnectOpenRow(DataGrid* grid, QObject* context, const std::function<void()>& open);
// Enables the actions that need rows while the list has them; one standing for a window of a later
// part stays disabled.
void EnableWithRows(const QList<QAction*>& actions, bool rows);
// A key typed on a list's grid that starts the quick search: one printable character (accented
// capitals too) without Ctrl or Alt.
bool IsQuickSearchKey(const QKeyEvent* event);
// The quick search on the field, started with the typed text, near the window's corner.
void RunQuickSearch(QWidget* window, DataSource* source, const QString& field, const QString& typed);

// The list's statement run again: the dataset closed with its controls off while `statement` builds
// the statement and its parameters, opened (unless `open` is false), its controls on again.
void ReopenList(SqlDataSet& list, const std::function<QStringList(QVariantMap& params)>& statement,
                bool open = true);
// The list's statement parameters replaced by those given.
void SetListParams(SqlDataSet* list, const QVariantMap& params);
// A column's title in the current language, on its field (the list printer's caption) and the grid;
// the field is not translated again by its name.
void SetListColumnTitle(DataSet* list, DataGrid* grid, const QString& field, const QString& title);
// The key of the list's current row, 0 in a closed or empty list.
int CurrentListKey(const DataSet& list, const QString& keyField);
// The row of the key the list showed before it ran again, else the first row.
void ShowRememberedRow(DataSet& list, const QString& keyField, int key);
// The caption of a list that counts its rows: "%d" the count, "%s" the filtered mark when filtered.
QString ListCaption(const QString& pattern, int count, bool filtered);
// What a list does as it closes: its layout stored, its datasets closed, the main window not busy.
void CloseListWindow(QWidget* window, const QString& layoutKey, DataGrid* grid, const QList<DataSet*>& lists);
// A list's show handling asks this before it makes its texts again: true when the window's texts were
// made in another language than the program speaks now (the main window shows every open list again
// after a language switch); the current language is noted as the window's. The first call notes it
// and gives false, the list's opening having made its texts.
bool ListTextsInAnotherLanguage(QWidget* window);
// A list's sort choices: the combo's items are the captions in the current language, the chosen item
// kept.
void FillSortChoices(QComboBox* combo, const QList<const MessageConstant*>& captions);

} // namespace cv
