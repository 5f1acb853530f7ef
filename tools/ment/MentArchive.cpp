// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/MentArchive.h"

#include "platform/Cp1250.h"
#include "tools/ment/MentTexts.h"

#include <QFileInfo>

namespace cv::ment {

using namespace archive;

// No file name is set here; that is left to the caller.
void ConfigureArchiver(TArchiver& archiver) {
    archiver.SetBlockSize(65536);
    archiver.SetErrorAction(TErrorAction::eaAbort);
    archiver.SetFilter(QStringLiteral("*.*"));
    archiver.SetLanguage(TLanguage::lgEnglish);
    archiver.Messages().LoadBackupToolTexts(Language());
    archiver.SetOptions({oStoreEmptyFolders, oCreateReadOnly, oCompress, oConfirmFileDeletion,
                         oRecurseFolders, oRestorePath, oSecureAccess, oNoSpanning, oShowBusyMessage,
                         oDoNotUpdateFirstSegment});
    archiver.SetRestoreAction(TRestoreAction::raOverwrite);
    archiver.SetAddMode(TAddMode::amAdd);
    archiver.SetCompressionLevel(TCompressionLevel::clNormal);
    archiver.SetMaxSegmentSize(0);
    archiver.SetMinFreeSpace(128);
    archiver.SetPathStorage(TPathStorage::psRelative);
}

void MentArchiver::ReadAll(const std::function<Sink(const TFileEntry&)>& sinkFor) {
    RunOperation(Operation::Extracting, [&] {
        WalkEntries([&](const TFileEntry& entry, qint64, qint64 dataPos) {
            m_currentEntry = entry;
            Sink sink = sinkFor(entry);
            // The visitor is called for folders too, but no data is read for them. An empty sink
            // is replaced by one that does nothing, so the entry's data is still read through.
            if (!entry.isFolder())
                ReadEntryData(entry, dataPos, sink ? sink : Sink([](const quint8*, qsizetype) {}));
            return true;
        });
    });
}

// Works in two steps: a walk over the whole archive notes where each entry lies, then the data is
// read in the order of `names`. With names b, a and an archive holding a, b, the sink gets b
// first.
bool MentArchiver::ReadEntries(const QStringList& names, const Sink& sink) {
    bool complete = true;
    RunOperation(Operation::Extracting, [&] {
        struct Found {
            TFileEntry entry;
            int segment = 0;
            qint64 dataPos = 0;
        };
        QList<Found> found(names.size());
        QList<bool> seen(names.size(), false);
        WalkEntries([&](const TFileEntry& entry, qint64, qint64 dataPos) {
            // The first entry of a name counts, and folders don't. A name listed twice gives
            // false, as indexOf finds only its first place.
            const qsizetype i = names.indexOf(entry.Name);
            if (i >= 0 && !seen[i] && !entry.isFolder()) {
                found[i] = {entry, CurrentSegment(), dataPos};
                seen[i] = true;
            }
            return true;
        });
        // Checked before any data is read, so the sink gets nothing when a name is missing.
        complete = !seen.contains(false);
        if (!complete)
            return;
        for (const Found& f : found) {
            m_currentEntry = f.entry;
            // The walk may have ended in a later segment, so the entry's own one is opened again
            // before its data position is used.
            OpenSegment(f.segment);
            ReadEntryData(f.entry, f.dataPos, sink);
        }
    });
    return complete;
}

void MentArchiver::RequestCryptKey() {
    // A shared key that is still empty counts as not yet asked: the base class gets it, and it is
    // then stored for the other readers.
    if (m_sharedKey && !m_sharedKey->isEmpty()) {
        m_key = *m_sharedKey;
        return;
    }
    TArchiver::RequestCryptKey();
    if (m_sharedKey)
        *m_sharedKey = m_key;
}

QStringList ArchiveFiles(const QString& firstSegment) {
    QStringList files{firstSegment};
    TArchiver names;
    names.SetFileName(firstSegment);
    // Counts from 2, as the first segment is already listed, and stops at the first gap: without
    // segment 3, a segment 4 is not listed.
    for (int segment = 2;; ++segment) {
        const QString name = names.GetSegmentFileName(segment);
        if (!QFileInfo(name).isFile())
            break;
        files << name;
    }
    return files;
}

qint64 ArchiveFilesSize(const QString& firstSegment) {
    qint64 size = 0;
    for (const QString& file : ArchiveFiles(firstSegment))
        size += QFileInfo(file).size();
    return size;
}

void WriteProgramId(TUserData& userData, const QString& programId) {
    // Code page 1250 has one byte per character, so 20 characters fill at most bytes 64 to 83,
    // after the length at 63. Bytes beyond a shorter identifier keep their old content.
    const QByteArray bytes = EncodeCp1250(programId.left(kProgramIdLength));
    userData[kProgramIdOffset] = quint8(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        userData[size_t(kProgramIdOffset + 1 + i)] = quint8(bytes[i]);
}

QString ReadProgramId(const TUserData& userData) {
    // The length byte can hold up to 255; the limit keeps the loop within the identifier's field.
    const int length = std::min<int>(userData[kProgramIdOffset], kProgramIdLength);
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char(userData[size_t(kProgramIdOffset + 1 + i)]));
    return DecodeCp1250(bytes);
}

} // namespace cv::ment
