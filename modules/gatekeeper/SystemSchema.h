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
// administrator's row. Nothing is granted to PUBLIC: it loses CONNECT and TEMPORARY on the database,
// and the functions the installation's roles make are not run by it. Running it again keeps existing
// rows and sets the passwords again. Raises ECorvantis on empty passwords or a bad prefix, EDbError on the
// server's refusal (nothing is left behind then).
void SetupInstallation(cv::DbConnection& serverAdmin, const InstallationSetup& setup);

// Brings the login functions of an installation made by an older program to this build's form (the
// failure count kept out of the caller's transaction, JelszoValtas counting a wrong password), on the
// system connection of the administrator; a current schema is left alone.
void UpgradeLoginFunctions(cv::DbConnection& systemConnection, const QString& prefix);

// The routines of the system schema (run with their owner's rights, naming the installation's
// administrator role) made again in the schema, with the ordinary-user role's grants on it, in the
// caller's transaction: a restore runs it on the system schema it brings in, whose routines came from
// another installation or an older build.
void ApplySystemRoutines(cv::DbConnection& connection, const QString& prefix, const QString& systemSchema);

// The administrator role as a member of the ordinary-user role, so that it may end that role's
// sessions (a restore ends the sessions that hold a database it replaces): a grant that needs a
// superuser or a role that may create roles. AdministratorEndsUserSessions tells whether it is so.
void GrantAdministratorSessions(cv::DbConnection& connection, const QString& prefix);
bool AdministratorEndsUserSessions(cv::DbConnection& connection, const QString& prefix);

// The restore's login (RestoreRole): no right of its own but CONNECT on the database, no password
// until a restore gives it one, the administrator a member of it (so that he sets its password, makes
// a schema for it and takes over what it restored). A grant that needs a superuser or a role that may
// create roles; RestoreRoleExists tells whether it is there.
void CreateRestoreRole(cv::DbConnection& serverAdmin, const QString& prefix);
bool RestoreRoleExists(cv::DbConnection& connection, const QString& prefix);

// The ordinary-user role reads the columns of FELHASZNALOK that the programs read (all but the
// password digest), as far as the table has them; the first run and the company upgrade step that
// adds KOD run it.
void GrantUserColumns(cv::DbConnection& connection, const QString& systemSchema, const QString& userRole);

// What the ordinary-user role may do with the tables the rights and the logs rest on in a company-year
// schema, after the schema's general grants: usage of the schema; ENGEDELYEK, the CRM rights with
// their lists (CRM_ENGEDELYEK, CRM_E_*) and BSZCSOPENGEDELYEK read only (written by the
// administrator's login); CRM_MEGKERESES_LOG read and added to, never changed; the company's ENAPLO
// (when there is one) read only, its rows written through the system's EsemenyRogzit and its ids
// always generated; no right on the sequences of these tables; EXECUTE on the schema's functions taken
// from PUBLIC, also for what the owner and the administrator make later. The company's creation runs
// it, and the company upgrade for older schemas.
void GrantCompanyRights(cv::DbConnection& connection, const QString& prefix, const QString& companySchema);

} // namespace gatekeeper
