// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice-list windows share: actions and boxes with their documented names and
// translation kind, the right check of the logged-in user, an action that stands for a window of a
// later part of the program (disabled, its hint naming the window), and the box groups of the filter
// that keep one box ticked.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QCheckBox;
class QDate;
class QDateEdit;
class QLabel;
class QWidget;

namespace cv {

QAction* InvoiceListAction(QWidget* parent, const char* name, const QString& caption,
                           const QString& shortcut = {});
QCheckBox* InvoiceListCheckBox(QWidget* parent, const char* name, const QString& caption);
QLabel* InvoiceListLabel(QWidget* parent, const char* name, const QString& caption);
// A date edit of the filters: its lowest date (1980-01-01) shown empty and standing for "no date".
QDateEdit* InvoiceListDateEdit(QWidget* parent, const char* name);
QDate InvoiceListDateOf(const QDateEdit* edit);
void SetInvoiceListDate(QDateEdit* edit, const QDate& date);
// The right of the logged-in user (none without a right checker).
bool InvoiceListHasRight(const QString& rightName);
// Disables the action and names the window it waits for in its hint (property "cvWaitsFor").
void WaitsForWindow(QAction* action, const QString& windowName);
// The last ticked box of the group cannot be unticked by a click (it is ticked again).
void KeepOneBoxTicked(const QList<QCheckBox*>& boxes);

} // namespace cv
