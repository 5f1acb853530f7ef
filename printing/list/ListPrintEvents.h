// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log record of a list print or export: the event of the list (by its layout file; lists
// not named here are not logged) and the remark naming the list, the target, the printer and copies
// or the file, and the chosen columns.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

// 0 for a list that is not logged.
int ListPrintEventId(const QString& layoutFile);

struct ListPrintRemark {
    QString listName;
    QString target;      // the target word as shown
    QString printer;     // screen and printer targets
    int copies = 0;      // screen and printer targets
    QString fileName;    // file targets
    QStringList columns; // the chosen columns' captions
};
// The lines joined by CR LF, in the user's language.
QString ListPrintRemarkText(const ListPrintRemark& remark);

} // namespace cv
