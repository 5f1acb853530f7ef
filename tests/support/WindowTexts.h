// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts a window shows a user: its caption, the captions and texts of its labels, buttons,
// group boxes, tabs, menus and actions, the column titles of its lists and the hints, each under the
// path of the object that shows it. Data typed into edit boxes and the cells of lists are left out.
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv::test {

QMap<QString, QString> WindowTexts(QWidget* window);

// The texts that read as a message key rather than a sentence ("MSG_HIBA", "rsGatekeeper_...",
// "msgElotagHiba"), or as the database server's own words ("password authentication failed ...").
QStringList KeysAndServerTexts(const QStringList& texts);

// What a shown window does not show whole, each as "<path>: <what>": a label, button, check box or
// group-box title narrower than its text, a widget reaching out of the window, a list whose column
// titles are cut or whose columns do not all fit, and a label that shows an accelerator's "&" because
// it has no buddy.
QStringList CutTexts(QWidget* window);

// The cells of the window's shown lists (their first 20 rows) whose text their column cuts, each as
// its description ("<grid>: the cell "<text>" of the column "<title>"") and the cell's text.
QList<QPair<QString, QString>> CutCells(QWidget* window);

} // namespace cv::test
