// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmLinkList.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/ProcessRunner.h"

#include <QFileDialog>
#include <QUrl>

namespace cv {

// Picks the file of a link and opens a linked file through the desktop, with separate messages for
// a missing file and one that will not open.
QString ChooseLinkFile(QWidget* owner, const QString& start) {
    return QFileDialog::getOpenFileName(owner, QString(), start);
}

void OpenCrmLink(const QString& path, const MessageText& missing) {
    if (!QFileInfo::exists(path)) {
        ShowWarning(missing);
        return;
    }
    // fromLocalFile keeps characters such as # part of the path.
    if (!processRunner().openUrl(QUrl::fromLocalFile(path)))
        ShowError(Msg::MSG_HIPERLINK_NEM_NYITHATO.arg(path));
}

} // namespace cv
