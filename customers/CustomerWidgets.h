// SPDX-License-Identifier: LicenseRef-Corvantis
// Small builders for the customer windows' components: each gets its documented objectName and the
// kind of text the translation sets on it.
#pragma once

#include <QDate>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace cv {

// A caption label whose hot key leads to the field (a label of the field's parent).
QLabel* NewFieldLabel(const QString& name, const QString& caption, QWidget* field);
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
QCheckBox* NewCheckBox(const QString& name, const QString& caption, QWidget* parent);
QRadioButton* NewRadioButton(const QString& name, const QString& caption, QWidget* parent);
QGroupBox* NewGroupBox(const QString& name, const QString& title, QWidget* parent);
QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent);
QComboBox* NewCombo(const QString& name, QWidget* parent);
QAction* NewAction(const QString& name, const QString& caption, QObject* parent);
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
// Letters typed into a number box are refused; `allowed` lists the further characters it takes.
void AcceptOnly(QLineEdit* edit, const QString& allowed);

} // namespace cv
