// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/FileVersion.h"

#include <QFile>

#include <algorithm>

namespace cv {

namespace {

// The marker is put together at run time, so that the reader's own binary does not hold it whole.
QByteArray markerOf(const char* name) {
    QByteArray marker(1, '\x01');
    marker += name;
    marker += '=';
    return marker;
}

// The text between the marker and the next ";" in the file; a candidate that holds control
// characters or runs on too long is not a tag.
std::optional<QByteArray> findTag(const QString& filePath, const QByteArray& marker) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    constexpr int kMaxTag = 512;
    // Read in overlapping chunks so that large binaries are not loaded whole.
    const qint64 chunk = 1 << 20;
    QByteArray data;
    while (!f.atEnd() || !data.isEmpty()) {
        data += f.read(chunk);
        int from = 0;
        while (true) {
            const int at = data.indexOf(marker, from);
            if (at < 0)
                break;
            const int start = at + int(marker.size());
            if (data.size() - start < kMaxTag && !f.atEnd())
                break; // read on before deciding
            const int end = data.indexOf(';', start);
            if (end >= 0 && end - start <= kMaxTag) {
                const QByteArray value = data.mid(start, end - start);
                if (std::none_of(value.cbegin(), value.cend(), [](char c) { return uchar(c) < 0x20; }))
                    return value;
            }
            from = at + 1;
        }
        if (f.atEnd())
            return std::nullopt;
        const int keep = int(marker.size()) + kMaxTag;
        data = data.right(keep);
    }
    return std::nullopt;
}

} // namespace

std::optional<ProgramVersion> ReadFileVersion(const QString& filePath) {
    const auto tag = findTag(filePath, markerOf("CVFILEVERSION"));
    if (!tag)
        return std::nullopt;
    bool ok = false;
    const ProgramVersion v = ProgramVersion::parse(QString::fromLatin1(*tag), &ok);
    return ok ? std::optional<ProgramVersion>(v) : std::nullopt;
}

QString ReadFileDescription(const QString& filePath) {
    const auto tag = findTag(filePath, markerOf("CVFILEDESCRIPTION"));
    return tag ? QString::fromUtf8(*tag) : QString();
}

QString SplitVersionBuild(const QString& versionText) {
    const int dot = versionText.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? versionText : versionText.mid(dot + 1);
}

} // namespace cv
