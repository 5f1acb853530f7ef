// SPDX-License-Identifier: LicenseRef-Corvantis
// The download manager's object: IDLManager over the progress window.
#pragma once

#include "modules/fetcher/IDLManager.h"

namespace fetcher {

class TDLManager final : public IDLManager {
public:
    bool Download(const QStringList& urlList, const QString& dlDir) override;
    void SetProgramLanguage(const QString& code) override { m_language = code; }
    void SetRendszerConnection(cv::DbConnection* connection) override { m_rendszerConnection = connection; }

private:
    QString m_language;
    cv::DbConnection* m_rendszerConnection = nullptr;
};

} // namespace fetcher
