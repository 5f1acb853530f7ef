// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM alerts of the logged-in user: whether any of the clerk's inquiries with a reminder are due
// today or earlier (the clerk linked to the login is common/CrmRoutines).
#pragma once

#include <QString>

namespace cv {

class DbConnection;

class CrmAlerts {
public:
    // True when the clerk has an inquiry with a reminder whose alert day has come; false for an
    // empty code.
    static bool CountDueAlerts(DbConnection& company, const QString& clerkCode);
};

} // namespace cv
