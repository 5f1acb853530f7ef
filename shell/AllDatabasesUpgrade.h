// SPDX-License-Identifier: LicenseRef-Corvantis
// The administrator's upgrade of every company year in one run: each company-year schema is
// connected in turn (which runs its schema upgrade) and the company the user had open is connected
// again afterwards, also when an upgrade fails.
#pragma once

#include <QString>

namespace cv {

class TCegesDM;

class AllDatabasesUpgrade {
public:
    // The number of company years in the system schema.
    static int CompanyYearCount(TCegesDM& dm);
    // Asks (when there is more than one company year) and upgrades them all; returns how many were
    // connected. isAdministrator false shows msgCsakRendGazdaFrissithet and does nothing.
    static int Run(TCegesDM& dm, bool isAdministrator);
};

} // namespace cv
