// SPDX-License-Identifier: LicenseRef-Corvantis
// Password digests of ordinary users: SHA-1 of the lower-cased password in the installation's code
// page (cp1250), written as 40 upper-case hexadecimal digits; an empty password is stored as an
// empty text.
#pragma once

#include <QByteArray>
#include <QString>

namespace gatekeeper {

// The password as the digest sees it: lower-cased, in cp1250. A password with a character that
// cp1250 cannot hold is taken in UTF-8 instead, so that two such passwords never collide.
QByteArray PasswordBytes(const QString& password);

// 40 upper-case hexadecimal digits, also for an empty password.
QString PasswordDigest(const QString& password);
// What FELHASZNALOK.password stores: the digest, or an empty text for an empty password.
QString StoredPasswordDigest(const QString& password);

// Converts UTF-8 text to cp1250 through iconv; false when a character has no cp1250 form.
bool ToCp1250(const QString& text, QByteArray& out);

} // namespace gatekeeper
