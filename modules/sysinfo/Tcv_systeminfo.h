// SPDX-License-Identifier: LicenseRef-Corvantis
// The module-information object: the host's system connection and the members of Icv_systeminfo
// over the process's module list.
#pragma once

#include "modules/sysinfo/Icv_systeminfo.h"

namespace sysinfo {

class Tcv_systeminfo final : public Icv_systeminfo {
public:
    void AddModulFileName(const QString& filename) override;
    void AddModulCOMClass(const QUuid& classid) override;
    void ClearModulInfo() override;
    void ShowModulWindow(QWidget* hWnd) override;
    void SetProgramLanguage(const QString& code) override;
    void SetRendszerConnection(cv::DbConnection* connection) override { m_rendszerConnection = connection; }

    // The language code of the module's texts, shared by every object in the process.
    static QString ProgramLanguage();

private:
    cv::DbConnection* m_rendszerConnection = nullptr;
};

} // namespace sysinfo
