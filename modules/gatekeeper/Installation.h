// SPDX-License-Identifier: LicenseRef-Corvantis
// Names and settings of an installation as the library derives them: the server roles of the
// prefix, the administrator's user name, the shared password of ordinary users.
#pragma once

#include <QString>

namespace gatekeeper {

// Server roles, lower case as PostgreSQL folds unquoted names: the administrator login, the login of
// every other user, and the role without login that owns the installation's schemas.
QString AdminRole(const QString& prefix);
QString UserRole(const QString& prefix);
QString OwnerRole(const QString& prefix);
// The login a restore runs an archive's SQL under: it owns the schema being restored and nothing
// else, so that whatever the archive holds changes nothing outside it.
QString RestoreRole(const QString& prefix);

// The administrator's user name in a language ("Rendszergazda", "Administrator" for LAN2 and LAN3).
QString AdministratorName(const QString& language);
// The name compared without regard to case with the administrator's name of the default language.
bool IsAdministratorName(const QString& userName);

// The settings key of the installation: "Software\<root>\<program identifier>", the root being the
// one InitGatekeeperRegKey set, or "Corvantis".
QString InstallationKey(const QString& programId);
// The deployment's default shared password: machine setting "Alapértelmezett üresjelszó" under
// "Software\<root>\Gatekeeper"; empty when not set. The library holds no value of its own.
QString DefaultSharedPassword();
// The shared password: the default, replaced by the value "Üresjelszó" of the installation's key
// when it has one. False when reading failed (the password then holds what was read so far).
bool GetSharedPassword(const QString& programId, QString& password);
QString SharedPassword(const QString& programId);

} // namespace gatekeeper
