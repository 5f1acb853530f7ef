// SPDX-License-Identifier: LicenseRef-Corvantis
// Small builders for the customer windows' components: each gets its documented objectName and the
// kind of text the translation sets on it.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QString>

#include <QList>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QListWidget;
class QObject;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace cv {

class DbConnection;

// A caption label whose hot key leads to the field (a label of the field's parent).
QLabel* NewFieldLabel(const QString& name, const QString& caption, QWidget* field);
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
QCheckBox* NewCheckBox(const QString& name, const QString& caption, QWidget* parent);
QRadioButton* NewRadioButton(const QString& name, const QString& caption, QWidget* parent);
QGroupBox* NewGroupBox(const QString& name, const QString& title, QWidget* parent);
QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent);
QComboBox* NewCombo(const QString& name, QWidget* parent);
QAction* NewAction(const QString& name, const QString& caption, QObject* parent);
// An action of the window's menu with its shortcut, which works anywhere in the window.
QAction* AddMenuAction(QMenu* menu, QWidget* window, const char* name, const char* caption,
                       const QKeySequence& key);
// A row of buttons: `left` at the left edge, `right` at the right edge.
QHBoxLayout* ButtonRow(const QList<QWidget*>& left, const QList<QWidget*>& right = {});
// A dialog's OK (the default button) and Cancel buttons in a button box, Cancel in `cancelRole`.
QDialogButtonBox* NewOkCancelBox(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel,
                                 QDialogButtonBox::ButtonRole cancelRole = QDialogButtonBox::ActionRole);
// A form row of a dialog: the field under its caption label (a label of `dialog`) with its hint.
void AddFormRow(QFormLayout* form, QWidget* dialog, const char* labelName, const char* caption,
                QWidget* field, const char* hint);
// A date box whose lowest date stands for "no date" and shows as empty; null when empty.
QDateEdit* NewDateEdit(const QString& name, QWidget* parent, const QDate& lowest = QDate(1900, 1, 1),
                       const QDate& highest = QDate(2079, 6, 6));
QDate DateOf(const QDateEdit* edit);
void SetDate(QDateEdit* edit, const QDate& date);
// The hint the translation may replace (an 'H' row).
void SetHint(QWidget* widget, const QString& hint);
// A number as the user types it, with a decimal comma or point; 0 when it is none.
double NumberOf(const QString& text, bool* ok = nullptr);
QString NumberText(double value, int decimals);
// The period list of a date range's button: an empty line (clears), the months, the quarters, the
// half years and the year, applied to the range (SetPeriodDateEdits).
void AttachPeriodButton(QPushButton* button, QDateEdit* from, QDateEdit* to);
// F1 opens the window's help page.
void InstallHelp(QWidget* window, const QString& page);
// A column's width in characters, widened so that its title (in whichever language) and the sort mark
// fit.
int ColumnWidthFor(int width, const QString& title);
// A filter's check list: the entries into the box, unticked.
void ShowCheckList(const TSzuresCsoportList& list, QListWidget* box);
// The rows (code, name) the statement reads into the list and its box, unticked; a code list the
// company does not have (the CRM's before its tables exist) leaves both empty.
void FillCheckList(DbConnection& db, const QString& sql, TSzuresCsoportList& list, QListWidget* box);
// The groups of the three levels of a group table (UCSOP or ARUCSOP) in the current language into the
// lists and their boxes.
void FillGroupCheckLists(DbConnection& db, const QString& table, TSzuresCsoportArray& lists,
                         const std::array<QListWidget*, 3>& boxes);
// The ledger accounts that have no sub-account ("number - name", the number as the item's data), after
// an empty entry, into each combo box.
void FillLedgerAccountCombos(DbConnection& db, const QList<QComboBox*>& combos);
// A tab page of three group check lists, each in a group box without a title: the boxes are named by
// `boxName` and the lists by `listName` with the level 1 to 3 for "%1".
QWidget* AddGroupPage(QTabWidget* tabs, const QString& pageName, const QString& caption,
                      const QString& boxName, const QString& listName,
                      const std::array<QListWidget**, 3>& lists);
// The tabs "PageControl1" of a program filter, every tab in sight, their first pages the customer groups
// ("UCsoport1Box" to "UCsoport3Box") and the product groups ("ACsoport1Box" to "ACsoport3Box").
QTabWidget* NewGroupTabs(QWidget* parent, const std::array<QListWidget**, 3>& customerGroups,
                         const std::array<QListWidget**, 3>& productGroups);
// The caption of a level (1 to 3) of the customer groups or of the product groups, as the company's
// settings name it ("1. csoport" to "3. csoport" by default).
QString CustomerGroupCaption(int level);
QString ProductGroupCaption(int level);
// The titles of a window's three group boxes (`boxName` with the level for "%1") from `caption`.
void ShowGroupTitles(QWidget* window, const QString& boxName, QString (*caption)(int level));
// Letters typed into a number box are refused; `allowed` lists the further characters it takes.
void AcceptOnly(QLineEdit* edit, const QString& allowed);

} // namespace cv
