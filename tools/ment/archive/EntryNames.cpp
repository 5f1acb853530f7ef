// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/EntryNames.h"

namespace cv::archive {

namespace {
bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}
} // namespace

// Works on the text alone, without the file system. "C:\data\.\a.txt" loses its drive, falls into
// "", "data", "." and "a.txt", and comes back as the folder data with the name a.txt; empty and
// "." parts in front of the name add no folder.
std::optional<EntryPath> SplitStoredName(const QString& stored, bool folderEntry) {
    for (QChar c : stored)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    QStringView rest(stored);
    if (rest.size() >= 2 && rest[1] == QLatin1Char(':') && rest[0].isLetter())
        rest = rest.mid(2);
    QStringList parts;
    QString part;
    for (QChar c : rest) {
        if (isSeparator(c)) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator behind it, so it is added here. A trailing separator thus
    // leaves an empty last part: "docs\" is refused as a file entry, but as a folder entry it
    // gives the folder docs.
    parts << part;
    // "\\server\share\...": the first two parts are empty, the server and the share follow.
    if (rest.size() >= 2 && isSeparator(rest[0]) && isSeparator(rest[1]))
        parts = parts.mid(std::min<qsizetype>(4, parts.size()));
    EntryPath path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p == QLatin1String(".."))
            return std::nullopt;
        const bool last = i == parts.size() - 1;
        if (last && !folderEntry) {
            if (p.isEmpty() || p == QLatin1String("."))
                return std::nullopt;
            path.name = p;
        } else if (!p.isEmpty() && p != QLatin1String(".")) {
            path.folders << p;
        }
    }
    if (folderEntry)
        path.name = QStringLiteral(".");
    return path;
}

QString StoredName(const QString& path) {
    QString name = path;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return name;
}

} // namespace cv::archive
