// SPDX-License-Identifier: LicenseRef-Corvantis
// The login check: the administrator is checked by the server (his own server login), every other
// user through the shared server login and the FELHASZNALOK row, by the server-side function that
// alone may read the stored digests.
#pragma once

#include "modules/gatekeeper/TDataModule1.h"

#include <QUuid>

namespace gatekeeper {

// The installation a call works on, as the host passes it.
struct Installation {
    QString server;
    QString prefix;
    QString programId;
    QString systemSuffix = QStringLiteral("_rendszer");

    QString systemDatabase() const { return prefix + systemSuffix; }
    ConnectionTarget system(const QString& login, const QString& password) const {
        return {server, systemDatabase(), login, password, programId};
    }
};

struct LoginOutcome {
    bool ok = false;
    QUuid userId;      // null until a user row is found
    QString errorKey;  // empty after success
    QString errorText; // in the current language
};

// Leaves the system connection open under the server login it used. Raises ECorvantis with
// "MSG_CONNECT_HIBA" for a connection failure other than a refused login. A password the user typed
// (`typed`) that the administrator's server login refuses is counted and waited for as a user's wrong
// password is; the program's own try of the shared password at start is not.
LoginOutcome CheckLogin(TDataModule1& dm, const Installation& inst, const QString& userName,
                        const QString& password, bool typed = true);

// Stores a new password digest through JelszoValtas on the system connection (the administrator
// sets any; an ordinary user gives the current password as proof). For the administrator the
// server login's password changes in the same transaction.
void StorePassword(TDataModule1& dm, const Installation& inst, const QUuid& userId,
                   const QString& newPassword, const QString* currentPassword, bool administrator);

// The 38-character text form of a user id: braces, upper-case digits.
QString UserIdText(const QUuid& id);

// Logs a session of the shared login in as the user on the server (FelhasznaloBelepes of the system
// schema), so that the server's routines act in that user's name on this session. A refused login
// leaves the session without a user; nothing is raised.
void RecordSessionLogin(cv::DbConnection& connection, const QString& systemSchema, const QString& userName,
                        const QString& password);

} // namespace gatekeeper
