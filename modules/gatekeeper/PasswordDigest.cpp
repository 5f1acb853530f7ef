// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/PasswordDigest.h"

#include "modules/gatekeeper/Hash.h"

#include <iconv.h>

namespace gatekeeper {

bool ToCp1250(const QString& text, QByteArray& out) {
    out.clear();
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray in = text.toUtf8();
    QByteArray buffer(in.size() + 1, '\0');
    char* src = in.data();
    size_t srcLeft = size_t(in.size());
    char* dst = buffer.data();
    size_t dstLeft = size_t(buffer.size());
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    in.fill('\0');
    if (rc == size_t(-1) || srcLeft != 0) {
        buffer.fill('\0');
        return false;
    }
    out = buffer.left(buffer.size() - qsizetype(dstLeft));
    buffer.fill('\0');
    return true;
}

QByteArray PasswordBytes(const QString& password) {
    const QString lower = password.toLower();
    QByteArray bytes;
    if (!ToCp1250(lower, bytes))
        bytes = lower.toUtf8();
    return bytes;
}

QString PasswordDigest(const QString& password) {
    QByteArray bytes = PasswordBytes(password);
    const QByteArray hex = DigestText<THash_SHA1>(bytes, dfHex);
    bytes.fill('\0');
    return QString::fromLatin1(hex);
}

QString StoredPasswordDigest(const QString& password) {
    return password.isEmpty() ? QString() : PasswordDigest(password);
}

} // namespace gatekeeper
