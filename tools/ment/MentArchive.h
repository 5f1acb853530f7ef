// SPDX-License-Identifier: LicenseRef-Corvantis
// The archive component as the backup tool sets it up, and the program identifier it keeps in the
// user data of every archive it writes.
#pragma once

#include "tools/ment/archive/TArchiver.h"

#include <memory>

namespace cv::ment {

// Where the user data holds the program identifier: a length byte, then up to 20 characters.
constexpr int kProgramIdOffset = 63;
constexpr int kProgramIdLength = 20;

// Block size 64 KiB, stop at the first failed file, every file, overwrite on extraction, compress,
// relative paths, no spanning, the tool's own texts.
void ConfigureArchiver(archive::TArchiver& archiver);

// The archive component of a restore: one pass over every entry with each block's checksum checked,
// and the parts of a set read one after the other into one sink. Raises the component's errors.
class MentArchiver : public archive::TArchiver {
public:
    using Sink = std::function<void(const quint8*, qsizetype)>;
    // Every entry in archive order; the visitor gives the sink of its data (an empty one drops it).
    void ReadAll(const std::function<Sink(const archive::TFileEntry&)>& sinkFor);
    // The named entries in the order given, to one sink; false when one of them is missing.
    bool ReadEntries(const QStringList& names, const Sink& sink);
    // The key of an encrypted archive is asked once and kept here for every reader of the same
    // archive that shares it.
    void ShareKey(std::shared_ptr<QString> key) { m_sharedKey = std::move(key); }

protected:
    void RequestCryptKey() override;

private:
    std::shared_ptr<QString> m_sharedKey;
};
// The files of an archive: its first segment and the further segments that lie beside it.
QStringList ArchiveFiles(const QString& firstSegment);
qint64 ArchiveFilesSize(const QString& firstSegment);
void WriteProgramId(archive::TUserData& userData, const QString& programId);
QString ReadProgramId(const archive::TUserData& userData);

} // namespace cv::ment
