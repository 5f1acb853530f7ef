// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts a window shows a user: its caption, the captions and texts of its labels, buttons,
// group boxes, tabs, menus and actions, the column titles of its lists and the hints, each under the
// path of the object that shows it. Data typed into edit boxes and the cells of lists are left out.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv::test {

QMap<QString, QString> WindowTexts(QWidget* window);

// The texts that read as a message key rather than a sentence ("MSG_HIBA", "rsGatekeeper_...",
// "msgElotagHiba"), or as the database server's own words ("password authentication failed ...").
QStringList KeysAndServerTexts(const QStringList& texts);

} // namespace cv::test
