// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/FileVersion.h"

#include <QFile>

namespace cv {

std::optional<ProgramVersion> ReadFileVersion(const QString& filePath) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QByteArray marker = QByteArrayLiteral("\x01"
                                                       "CVFILEVERSION=");
    // Read in overlapping chunks so that large binaries are not loaded whole.
    const qint64 chunk = 1 << 20;
    QByteArray carry;
    while (!f.atEnd()) {
        QByteArray data = carry + f.read(chunk);
        const int at = data.indexOf(marker);
        if (at >= 0) {
            int end = data.indexOf(';', at + marker.size());
            if (end < 0) {
                data += f.read(64);
                end = data.indexOf(';', at + marker.size());
            }
            if (end < 0)
                return std::nullopt;
            bool ok = false;
            const ProgramVersion v = ProgramVersion::parse(
                QString::fromLatin1(data.mid(at + marker.size(), end - at - marker.size())), &ok);
            return ok ? std::optional<ProgramVersion>(v) : std::nullopt;
        }
        carry = data.right(marker.size() + 32);
    }
    return std::nullopt;
}

QString SplitVersionBuild(const QString& versionText) {
    const int dot = versionText.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? versionText : versionText.mid(dot + 1);
}

} // namespace cv
