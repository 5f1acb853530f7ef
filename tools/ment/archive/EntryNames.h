// SPDX-License-Identifier: LicenseRef-Corvantis
// Stored names of entries: the path with "\" between its parts. Reading takes "/" as a separator too,
// and a name comes apart into the folders and the file name that the extraction creates below its
// folder: a drive ("C:") or a server and share ("\\server\share") in front and leading separators
// are dropped, so that the name stays below the folder; a ".." part or a control character refuses it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cv::archive {

struct EntryPath {
    QStringList folders;
    QString name; // "." for a folder entry
};

// Nothing for a name the extraction must refuse (and for a file entry whose name part is empty).
std::optional<EntryPath> SplitStoredName(const QString& stored, bool folderEntry);

// The stored form of a local path.
QString StoredName(const QString& path);

} // namespace cv::archive
