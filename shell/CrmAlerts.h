// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM alerts of the logged-in user: the clerk linked to the login and whether any of the clerk's
// inquiries with a reminder are due today or earlier.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

class CrmAlerts {
public:
    // CRM_UGYINTEZO.KOD of the clerk whose login name is the user's (case ignored); "-1" when none.
    static QString ReadCrmClerkCodeByLogin(DbConnection& company, const QString& loginName);
    // True when the clerk has an inquiry with a reminder whose alert day has come; false for an
    // empty code.
    static bool CountDueAlerts(DbConnection& company, const QString& clerkCode);
};

} // namespace cv
