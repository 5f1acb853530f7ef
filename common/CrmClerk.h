// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM clerk linked to a login: the main window's alerts and the document windows that propose
// the clerk's department and job read it.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// CRM_UGYINTEZO.KOD of the clerk whose login name is the user's (case ignored); "-1" when none.
QString ReadCrmClerkCodeByLogin(DbConnection& company, const QString& loginName);

// The department and job of the clerk linked to the login; 0 where none.
struct ClerkClassification {
    int department = 0;
    int job = 0;
};
ClerkClassification ReadCrmClerkClassification(DbConnection& company, const QString& loginName);

} // namespace cv
