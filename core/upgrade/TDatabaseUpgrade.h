// SPDX-License-Identifier: LicenseRef-Corvantis
// The schema upgrades of one data module: the host hooks, the memo module, the system upgrade and
// the company driver. Install() hands both drivers to the data module, whose after-connect events
// run them; the shell fills the hooks of the host as it creates the objects behind them.
#pragma once

#include "core/upgrade/TCompanyUpgradeDriver.h"
#include "core/upgrade/TSystemUpgrade.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "core/upgrade/UpgradeHost.h"

namespace cv {

class TCegesDM;

class TDatabaseUpgrade {
public:
    explicit TDatabaseUpgrade(TCegesDM& dm);
    ~TDatabaseUpgrade();
    TDatabaseUpgrade(const TDatabaseUpgrade&) = delete;
    TDatabaseUpgrade& operator=(const TDatabaseUpgrade&) = delete;

    void Install();
    void Uninstall();

    TUpgradeHost Host;
    TUpgradeMemok Memok;
    TSystemUpgrade System;
    TCompanyUpgradeDriver Company;

private:
    TCegesDM& m_dm;
};

} // namespace cv
