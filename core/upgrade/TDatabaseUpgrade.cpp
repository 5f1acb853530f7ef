// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TDatabaseUpgrade.h"

#include "core/datamodule/TCegesDM.h"

namespace cv {

// Members are built in the order the class declares them, so Host exists before the three that
// take a reference to it.
TDatabaseUpgrade::TDatabaseUpgrade(TCegesDM& dm)
    : Memok(dm, Host)
    , System(dm, Host, Memok)
    , Company(dm, Host, Memok, System)
    , m_dm(dm) {}

TDatabaseUpgrade::~TDatabaseUpgrade() {
    // Both drivers capture this object, so the data module must not keep them once it is gone.
    Uninstall();
}

void TDatabaseUpgrade::Install() {
    m_dm.CompanyUpgradeDriver = [this](TCegesDM&) { Company.Run(); };
    m_dm.SystemUpgradeDriver = [this](TCegesDM&) { System.Run(); };
}

void TDatabaseUpgrade::Uninstall() {
    m_dm.CompanyUpgradeDriver = nullptr;
    m_dm.SystemUpgradeDriver = nullptr;
}

} // namespace cv
