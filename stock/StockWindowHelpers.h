// SPDX-License-Identifier: LicenseRef-Corvantis
// What the stock windows share: components with their documented names and translation kind, the
// right check of the logged-in user, amounts typed in the user's notation, and an action that
// stands for a window of a later part of the program (disabled, its hint naming the window).
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace cv {
class DataSet;
}

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace cv {

QPushButton* StockButton(QWidget* parent, const char* name, const QString& caption);
QLabel* StockLabel(QWidget* parent, const char* name, const QString& caption);
QCheckBox* StockCheckBox(QWidget* parent, const char* name, const QString& caption);
QAction* StockAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut = {});
// A line edit with a browse button at its end (the action is named after the edit + "Button").
QLineEdit* StockButtonEdit(QWidget* parent, const char* name, const std::function<void()>& onButton);
// An edit of an amount: digits, the decimal separator and a sign; no exponent ("E").
QLineEdit* AmountEdit(QWidget* parent, const char* name);
// The amount typed, in the workstation's notation; false when it is not a number.
bool ParseAmount(const QString& text, double& value);
QString AmountText(double value, int decimals);
// The right of the logged-in user (none without a right checker).
bool StockHasRight(const QString& rightName);
// Disables the action and says in its hint which window of a later part it hands to (the property
// "cvWaitsFor" holds the name).
void MarkUnavailable(QAction* action, const QString& windowName);
void MarkUnavailable(QWidget* control, const QString& windowName);
// Connects the list-print action to the list printer for the list's dataset (the caption is the
// window's title), or marks it unavailable while no list printer is installed.
void ConnectListPrint(QAction* action, QWidget* window, cv::DataSet* list, std::function<bool()> filtered,
                      const QString& layoutFile, const QString& registryKey,
                      std::function<QString(const QString& field)> columnTotal = {});

// A date edit of the filters: 1980-01-01 to 2079-06-06, its lowest date shown empty and standing for
// "no date".
QDateEdit* StockDateEdit(QWidget* parent, const char* name);
QDate StockDateOf(const QDateEdit* edit);
void SetStockDate(QDateEdit* edit, const QDate& date);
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
// The last ticked box of the group cannot be unticked by the user (a click ticks it again).
void KeepOneTicked(const QList<QCheckBox*>& boxes);

} // namespace cv
