// SPDX-License-Identifier: LicenseRef-Corvantis
// The installation's server side as the library owns it, in one place: the roles, the system schema
// with the tables the library reads and writes (CEGEK, EVEK, ENGEDELYCSOPORTOK, ENGEDELYEK,
// FELHASZNALOK), the login functions, the rights catalogue, the grants and the administrator's row.
// The shell's first-run set-up calls SetupInstallation.
#pragma once

#include "platform/DbConnection.h"

namespace gatekeeper {

// The caller code that JelszoValtas expects. It only tells the library's calls apart from stray
// ones: who may set a password is decided by the server (the administrator role, or an ordinary user
// who proves the current password).
inline constexpr const char* kJelszoValtasKod = "Corvantis-Gatekeeper-JelszoValtas";

struct InstallationSetup {
    QString prefix; // database prefix, e.g. "cv_szamla"
    QString systemSuffix = QStringLiteral("_rendszer");
    QString administratorName;     // user name of the administrator's row
    QString administratorPassword; // asked at set-up; never empty
    QString sharedPassword;        // the shared password of ordinary users
};

// On a connection of the server administrator (a superuser, or a role that may create roles and is
// a member of what it creates), in one transaction: the owner role (no login), the administrator
// role (login, never a superuser) and the ordinary-user role with their passwords, the system
// schema owned by the owner role, its tables, functions, catalogue and grants, and the
// administrator's row. Nothing is granted to PUBLIC. Running it again keeps existing rows and sets
// the passwords again. Raises ECorvantis on empty passwords or a bad prefix, EDbError on the server's
// refusal (nothing is left behind then).
void SetupInstallation(cv::DbConnection& serverAdmin, const InstallationSetup& setup);

// Grants the ordinary-user role what the right check needs in a company-year schema (usage of the
// schema, reading ENGEDELYEK). The company schema's own creation runs it once ENGEDELYEK exists.
void GrantCompanyRights(cv::DbConnection& connection, const QString& prefix, const QString& companySchema);

} // namespace gatekeeper
