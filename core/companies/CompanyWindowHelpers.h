// SPDX-License-Identifier: LicenseRef-Corvantis
// What the windows of the company administration share: buttons and labels with their documented
// names and translation kind, the texts they set from code, and their help page on F1.
#pragma once

#include <QString>

class QDialog;
class QGridLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace cv {

QPushButton* CompanyButton(QWidget* parent, const QString& name, const QString& caption);
QLabel* CompanyLabel(QWidget* parent, const QString& name, const QString& caption);
// The row of "O&K" (the default button) and "Mégse" at the foot of a small dialog's grid.
void AddOkCancelRow(QDialog* dialog, QGridLayout* layout, int row, QPushButton*& ok, QPushButton*& cancel);
// A text the window sets from code: its 'D' row in the current language, else the Hungarian text.
QString CompanyFormText(const QObject* window, const QString& key, const QString& hungarian);
// F1 opens the window's help page.
void InstallHelpPage(QWidget* window, const QString& page);

} // namespace cv
