// SPDX-License-Identifier: LicenseRef-Corvantis
// What the list windows of the business folders share: components with their documented names and
// translation kind, the right check of the logged-in user, an action or control that stands for a
// window of a later part of the program (disabled, its hint naming the window in the property
// "cvWaitsFor"), the date edits of the filters whose lowest date stands for "no date", and the box
// groups of a filter that keep one box ticked.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <Qt>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace cv {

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

} // namespace cv
