// SPDX-License-Identifier: LicenseRef-Corvantis
// Passwords of server roles, set without the password ever entering SQL text or a log: libpq
// computes the SCRAM verifier on the client, and only the verifier goes to the server.
#pragma once

#include "platform/DbConnection.h"

namespace gatekeeper {

// The SCRAM-SHA-256 verifier of the password for the role, computed on the connection's libpq
// session. Raises ECorvantis when the connection has none.
QString RolePasswordVerifier(cv::DbConnection& connection, const QString& role, const QString& password);
// ALTER ROLE ... PASSWORD with the verifier; a role may change its own password this way.
void SetRolePassword(cv::DbConnection& connection, const QString& role, const QString& password);

} // namespace gatekeeper
