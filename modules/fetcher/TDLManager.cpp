// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/fetcher/TDLManager.h"

#include "common/ModuleLanguage.h"
#include "modules/fetcher/TDownloadForm.h"

#include <QCoreApplication>

namespace fetcher {

bool TDLManager::Download(const QStringList& urlList, const QString& dlDir) {
    try {
        cv::ModuleLanguage language(m_rendszerConnection);
        TDownloadForm form(language, m_language);
        form.URLList = urlList;
        form.DLDir = dlDir;
        form.show();
        form.RunDownloads();
        while (form.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return form.Success;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace fetcher
