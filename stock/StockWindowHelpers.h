// SPDX-License-Identifier: LicenseRef-Corvantis
// What the stock windows share: components with their documented names and translation kind, the
// right check of the logged-in user, amounts typed in the user's notation, and an action that
// stands for a window of a later part of the program (disabled, its hint naming the window).
#pragma once

#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cv {

QPushButton* StockButton(QWidget* parent, const char* name, const QString& caption);
QLabel* StockLabel(QWidget* parent, const char* name, const QString& caption);
QCheckBox* StockCheckBox(QWidget* parent, const char* name, const QString& caption);
QAction* StockAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut = {});
// An edit of an amount: digits, the decimal separator and a sign; no exponent ("E").
QLineEdit* AmountEdit(QWidget* parent, const char* name);
// The amount typed, in the workstation's notation; false when it is not a number.
bool ParseAmount(const QString& text, double& value);
QString AmountText(double value, int decimals);
// The right of the logged-in user (none without a right checker).
bool StockHasRight(const QString& rightName);
// Disables the action and says in its hint which window of a later part it hands to.
void MarkUnavailable(QAction* action, const QString& windowName);
void MarkUnavailable(QWidget* control, const QString& windowName);

} // namespace cv
