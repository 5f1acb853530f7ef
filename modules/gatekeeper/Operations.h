// SPDX-License-Identifier: LicenseRef-Corvantis
// The library's operations in C++ form, each one export family: the login, the users and rights
// administration, the own password change and the two right checks. The exports of gatekeeper.h
// convert their arguments and call these.
#pragma once

#include "modules/gatekeeper/LoginCheck.h"

#include <QUuid>

namespace cv {
class DbConnection;
}

namespace gatekeeper {

// True when a user logged in; the name, password and id are then the session's. On entry the name
// and password prefill the window; on false they hold the last typed values.
bool Login(const Installation& inst, QString& userName, QString& password, QUuid& userId,
           const QString& language, const QString& defaultLanguage);

// True when the window was shown; the password then holds the administrator's password after it.
bool Settings(const Installation& inst, const QString& userName, const QString& companyName,
              const QString& companyDatabase, QString& password, const QString& language,
              const QString& defaultLanguage);

// True when the password was changed; newPassword, when given, then holds the new password.
bool ChangeOwnPassword(const Installation& inst, const QString& userName, const QString& language,
                       const QString& defaultLanguage, QString* newPassword = nullptr);

// The right check on the caller's open company-year connection. The right text may end in the
// character 255 (byte 0xFF, or U+00FF in UTF-8) followed by a cash-desk code. A lost connection
// outside a transaction goes to the program's reconnection (ReconnectAfterLoss) and the check runs
// again once it is back; any other failure, or a reconnection declined, shows "MSG_VANENGEDELYHIBA"
// and denies.
bool HasRight(cv::DbConnection& connection, const QUuid& userId, const QByteArray& rightText);
// The same on a connection of its own under the ordinary-user login; the right is taken whole.
// Raises on any failure.
bool HasRightEx(const Installation& inst, const QString& companyDatabase, const QString& right,
                const QUuid& userId);

} // namespace gatekeeper
