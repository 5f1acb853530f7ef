// SPDX-License-Identifier: LicenseRef-Corvantis
// What the list windows of the business folders share: components with their documented names and
// translation kind, the right check of the logged-in user, an action or control that stands for a
// window of a later part of the program (disabled, its hint naming the window in the property
// "cvWaitsFor"), the date edits of the filters whose lowest date stands for "no date", and the box
// groups of a filter that keep one box ticked, and the wiring every list has: the menus, the quick
// search, a row opened by Enter or a double click, the actions enabled by rows, the statement's
// parameters and the columns' titles.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <Qt>
#include <functional>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class SqlDataSet;

QPushButton* ListButton(QWidget* parent, const char* name, const QString& caption);
QLabel* ListLabel(QWidget* parent, const char* name, const QString& caption);
QCheckBox* ListCheckBox(QWidget* parent, const char* name, const QString& caption);
// An action of the window (added to it); a docked list keeps its shortcuts to its own widgets.
QAction* ListAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut = {},
                    Qt::ShortcutContext context = Qt::WindowShortcut);
// A menu of the list's menu bar, its caption translated by its objectName.
QMenu* ListMenu(QMenuBar* bar, const char* name, const QString& caption);
// The right of the logged-in user (none without a right checker).
bool ListHasRight(const QString& rightName);
// Disables the action or control and says in its hint which window of a later part it hands to.
void MarkUnavailable(QAction* action, const QString& windowName);
void MarkUnavailable(QWidget* control, const QString& windowName);
// Enables the actions that need rows while the list has them; one standing for a window of a later
// part stays disabled.
void EnableWithRows(const QList<QAction*>& actions, bool rows);
// The action opens the quick search over the grid's selected column.
void ConnectQuickSearch(QAction* action, DataSource* source, DataGrid* grid);
// Enter and a double click on the grid open its current row.
void ConnectOpenRow(DataGrid* grid, QObject* context, const std::function<void()>& open);
// The list's statement parameters replaced by those given.
void SetListParams(SqlDataSet* list, const QVariantMap& params);
// A column's title in the current language, on its field (the list printer's caption) and the grid;
// the field is not translated again by its name.
void SetListColumnTitle(DataSet* list, DataGrid* grid, const QString& field, const QString& title);
// A date edit of the filters: 1980-01-01 to 2079-06-06, its lowest date shown empty and standing for
// "no date".
QDateEdit* ListDateEdit(QWidget* parent, const char* name);
QDate ListDateOf(const QDateEdit* edit);
void SetListDate(QDateEdit* edit, const QDate& date);
// The last ticked box of the group that the user sees cannot be unticked (a click ticks it again).
void KeepOneTicked(const QList<QCheckBox*>& boxes);

} // namespace cv
