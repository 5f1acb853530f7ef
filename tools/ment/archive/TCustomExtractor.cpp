// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TCustomExtractor.h"

#include "tools/ment/archive/ArchiveRecords.h"
#include "tools/ment/archive/ArchiverDialogs.h"
#include "tools/ment/archive/BlockChecksum.h"
#include "tools/ment/archive/EntryNames.h"
#include "tools/ment/archive/FileStamps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace cv::archive {

namespace {

// The case is ignored, so "setup.exe" and "SETUP.EXE" both count. DetectSFXOffset and
// AfterHeaderUpdate share this test, so an offset is looked for and tag data rewritten for the
// same names.
bool endsWithExe(const QString& name) {
    return name.endsWith(QLatin1String(".EXE"), Qt::CaseInsensitive);
}

// A sequential device (a pipe) takes the data at its own pace: wait until most of it has gone, so
// that no more than a few blocks are held in memory.
void writeToDevice(QIODevice& device, const quint8* data, qsizetype n, qint64 blockSize,
                   const std::function<void()>& fail) {
    // A short write counts as a failure. The fail callback has to throw: if it returned, the loop
    // below would go on waiting on a broken device.
    if (device.write(reinterpret_cast<const char*>(data), n) != n)
        fail();
    // With blocks of 65536 bytes this waits while more than 262144 bytes are queued, with no time
    // limit (-1). A random-access device such as a file never enters the loop.
    while (device.isSequential() && device.bytesToWrite() > 4 * blockSize)
        if (!device.waitForBytesWritten(-1))
            fail();
}

} // namespace

TCustomExtractor::TCustomExtractor() {
    m_messages = std::make_unique<TExtrMessages>();
    m_messages->SetLanguage(Language());
}

// The source may be a plain TArchiverRoot; then only the base's settings are taken over. State of
// an open archive, such as m_solid, is not copied here.
void TCustomExtractor::Assign(const TArchiverRoot& source) {
    TArchiverRoot::Assign(source);
    if (const auto* reader = dynamic_cast<const TCustomExtractor*>(&source)) {
        m_extractPath = reader->m_extractPath;
        m_restoreAction = reader->m_restoreAction;
        m_sfxGenerator = reader->m_sfxGenerator;
    }
}

// The offset is set to 0 first, so that a value from an earlier file cannot stay. With 40000 bytes
// of code and 200 of tag info the archive starts at 40200.
void TCustomExtractor::DetectSFXOffset() {
    m_archiveStart = 0;
    if (m_sfxGenerator && endsWithExe(FileName()))
        m_archiveStart = m_sfxGenerator->SFXCodeSize(FileName()) + m_sfxGenerator->TagInfoSize(FileName());
}

void TCustomExtractor::AfterHeaderUpdate() {
    TArchiverRoot::AfterHeaderUpdate();
    if (m_sfxGenerator && m_file && endsWithExe(FileName()))
        m_sfxGenerator->UpdateTagInfo(*m_file);
}

TCustomExtractor::~TCustomExtractor() {
    // The inner file of a solid archive does not outlive the component.
    if (m_solid.active)
        QFile::remove(m_solid.innerFile);
}

// This may leave another segment open than the one it began with; WalkEntries goes back to segment
// 1 itself. The move to the last segment is spared when segment 1 is open and its archive totals
// already exceed its own segment totals, since it then knows about the later segments.
void TCustomExtractor::ComputeTotals() {
    TArchiverRoot::ComputeTotals();
    if (Options().has(oOpenSingleSegment)) {
        m_totalStoredBytes = 0;
        return;
    }
    // The last segment's header holds the totals of the whole archive.
    if (m_header.Segment != 1 || !(m_header.ArchiveTotals.StoredSize > m_header.SegmentTotals.StoredSize))
        GoToLastSegment();
    // The stored bytes of the header's totals; a value that cannot be right gives the used part.
    const double stored = m_header.ArchiveTotals.StoredSize;
    // With an EndOffset of 10240 and a header of 240 bytes the used part is 10000 bytes. It covers
    // the open segment only.
    const qint64 used = qint64(m_header.EndOffset) - GetHeaderSize();
    // A single file cannot store more than its used part. For a segmented archive the limit is
    // 9.0e15, just below 2^53, up to which a double holds whole numbers exactly; it also keeps the
    // cast to qint64 in range. A NaN, an infinity or a negative total falls back to the used part.
    const double bound = IsSegmented() ? 9.0e15 : double(used);
    m_totalStoredBytes = std::isfinite(stored) && stored >= 0 && stored <= bound ? qint64(stored) : used;
}

void TCustomExtractor::AfterOpen() {
    if (!m_header.Comment.isEmpty() && OnShowComment)
        OnShowComment(*this, m_header.Comment);
    // This comes before the listing below, so that the listing walks the entries of the inner
    // archive and not the one packed entry. The test of m_solid.active keeps an archive that is
    // already unpacked from being unpacked again.
    if (!m_solid.active && (m_header.ArchiveFlags & ArchiveFlag::Solid))
        OpenSolidContent();
    TArchiverRoot::AfterOpen();
    if (Options().has(oEnumerateAfterOpen) || Options().has(oMaintainFileDirectory))
        RunOperation(Operation::Listing, [this] { listEntries(); });
}

// CloseSolidContent is virtual, so a writer's override gets its turn here, while the inner archive
// is still the current one.
void TCustomExtractor::BeforeClose() {
    TArchiverRoot::BeforeClose();
    CloseSolidContent();
}

// ----- segments

void TCustomExtractor::OpenSegment(int segment) {
    // Asking for the segment that is already open costs nothing, which lets WalkEntries call this
    // on each turn of its loop.
    if (m_file && m_header.Segment == segment)
        return;
    // The ID is saved now because opening a candidate replaces m_header, even when the candidate
    // turns out to be a wrong file.
    const quint32 archiveId = m_header.ArchiveID;
    PauseTimer();
    QString candidate = GetSegmentFileName(segment);
    for (;;) {
        bool wrong = false;
        if (QFileInfo::exists(candidate)) {
            CloseArchiveFile();
            SetCurrentFile(candidate);
            try {
                OpenArchiveFile();
                // Both values must match: a segment 2 of another archive is refused, and so is
                // segment 3 of this one under the name of segment 2. A file that raises EArchiver
                // on opening is treated the same way, and the host is asked again.
                if (m_header.ArchiveID == archiveId && m_header.Segment == segment)
                    break;
            } catch (const EArchiver&) {
            }
            wrong = true;
        }
        // Without a handler the search ends here. The message tells a file that was found but did
        // not fit from one that was not there at all.
        if (!OnLocateSegment) {
            ResumeTimer();
            Raise(wrong ? TMsg::WrongSegment : TMsg::LocateSegment, {segment, BaseName()});
        }
        // The handler starts from the name just tried. If it leaves the name alone the same file
        // is tried again, which is useful once the missing file has been put in place.
        QString chosen = candidate;
        OnLocateSegment(*this, segment, chosen);
        if (chosen.isEmpty())
            SilentAbort();
        candidate = chosen;
        // The folder of the file chosen is where the following segments are.
        SetSegmentFolder(QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
    }
    ResumeTimer();
    // A later segment's header can know a larger total than the one the operation started with, so
    // the total grows as segments are opened.
    if (m_operation != Operation::None && m_operation != Operation::Adding) {
        const double stored = m_header.ArchiveTotals.StoredSize;
        if (std::isfinite(stored) && stored > double(m_totalStoredBytes) && stored < 9.0e15) {
            // The goal of the progress follows only if it was the whole archive. With a total of
            // 1000 and a new one of 5000, a goal of 1000 becomes 5000, while the 300 that
            // ExtractToDevice set for one entry stays.
            if (m_bytesToProcess == m_totalStoredBytes)
                m_bytesToProcess = qint64(stored);
            m_totalStoredBytes = qint64(stored);
            UpdateProgress();
        }
    }
    if (OnSegmentChanged)
        OnSegmentChanged(*this);
}

void TCustomExtractor::GoToLastSegment() {
    if (Options().has(oOpenSingleSegment))
        return;
    // Segments are opened one after another until one says it is the last, so those in between
    // must be reachable too.
    while (!IsLastSegment())
        OpenSegment(m_header.Segment + 1);
}

// ----- walking and reading blocks

void TCustomExtractor::WalkEntries(
    const std::function<bool(const TFileEntry&, qint64 recordPos, qint64 dataPos)>& visit) {
    // With a single segment the walk stays in the open file. Its first record may be a later part
    // of a file and its last one may go on elsewhere, so the checks on continued files are
    // dropped.
    const bool single = Options().has(oOpenSingleSegment);
    if (!single)
        OpenSegment(1);
    int segment = m_header.Segment;
    qint64 position = FirstEntryPosition();
    // A file whose next part opens the next segment.
    std::optional<TFileEntry> continued;
    for (;;) {
        // The visitor may have opened later segments, as ReadEntryData does for a split file. This
        // returns to the segment that position belongs to; without it the position would be
        // applied to the wrong file.
        OpenSegment(segment);
        if (position >= EndPosition()) {
            if (IsLastSegment() || single) {
                if (continued && !single)
                    Raise(TMsg::CorruptArchive, {FileName()});
                return;
            }
            OpenSegment(++segment);
            position = FirstEntryPosition();
            // Later parts are consumed here and not passed to visit, so a split file is reported
            // once, by its first part.
            if (continued) {
                qint64 dataPos = 0;
                const TFileEntry part = ReadFileEntry(position, dataPos);
                if (part.Name != continued->Name || part.FileSize != continued->FileSize ||
                    part.Date != continued->Date)
                    Raise(TMsg::WrongNextSegment);
                // The parts must join without gap or overlap: after a part at offset 0 with 3000
                // bytes the next one must start at 3000.
                if (part.FileOffset != continued->FileOffset + continued->PartSize)
                    Raise(TMsg::CorruptArchive, {FileName()});
                position = dataPos + part.PartStoredSize;
                continued.reset();
                // A middle part has to fill the rest of its segment. Setting continued again makes
                // the next turn look for the following part in the segment after it.
                if (!(part.Flags & EntryFlag::LastPart)) {
                    if (position != EndPosition())
                        Raise(TMsg::CorruptArchive, {FileName()});
                    continued = part;
                }
            }
            continue;
        }
        const qint64 recordPos = position;
        qint64 dataPos = 0;
        const TFileEntry entry = ReadFileEntry(recordPos, dataPos);
        // The next position comes from the record alone and is fixed before visit runs, so a
        // visitor may read the data, part of it or nothing.
        position = dataPos + entry.PartStoredSize;
        // A file begins with its first part; one that goes on ends its segment, which is not the last.
        if (entry.FileOffset != 0 && !single)
            Raise(TMsg::CorruptArchive, {FileName()});
        if (!(entry.Flags & EntryFlag::LastPart) && !single) {
            if (position != EndPosition() || IsLastSegment())
                Raise(TMsg::CorruptArchive, {FileName()});
            continued = entry;
        }
        if (!visit(entry, recordPos, dataPos))
            return;
    }
}

// On entry destSize is the room in dest, on return the length written. Without a handler the bytes
// are copied unchanged, and false is returned if they do not fit, for example 70000 bytes into
// 65536. False makes readPart raise CouldNotUncompressBlock.
bool TCustomExtractor::UncompressBlock(const quint8* src, qsizetype srcSize, quint8* dest,
                                       qsizetype& destSize) {
    if (OnUncompressBlock) {
        int size = int(destSize);
        const int capacity = size;
        // The length the handler reports is checked against the room it was given, as the caller
        // goes on to use that many bytes of dest.
        if (!OnUncompressBlock(*this, dest, size, src, int(srcSize)) || size < 0 || size > capacity)
            return false;
        destSize = size;
        return true;
    }
    if (srcSize > destSize)
        return false;
    std::memcpy(dest, src, size_t(srcSize));
    destSize = srcSize;
    return true;
}

qsizetype TCustomExtractor::DecryptBlock(quint8* block, qsizetype storedSize) {
    if (!OnDecryptBlock)
        return storedSize;
    // The handler gets separate source and destination buffers, so the stored bytes are copied out
    // before the result overwrites them in place.
    std::vector<quint8> source(block, block + storedSize);
    int size = int(storedSize);
    OnDecryptBlock(*this, block, source.data(), size, int(storedSize));
    // The plain length may be smaller than the stored one (padding, for instance) but not larger.
    // A length out of range is reported as a bad key, like a failed checksum of an encrypted
    // block.
    if (size < 0 || size > storedSize)
        RaiseAs<EArchiverBadKey>(TMsg::BadKey);
    return size;
}

// Delivers the data of all parts in order and leaves the segment of the last one open. With
// oOpenSingleSegment only the part at dataPos is delivered.
void TCustomExtractor::ReadEntryData(const TFileEntry& entry, qint64 dataPos,
                                     const std::function<void(const quint8*, qsizetype)>& sink) {
    readPart(entry, dataPos, sink);
    TFileEntry part = entry;
    while (!(part.Flags & EntryFlag::LastPart) && !Options().has(oOpenSingleSegment)) {
        // The file goes on with the first record of the next segment.
        const qint64 done = qint64(part.FileOffset) + part.PartSize;
        OpenSegment(m_header.Segment + 1);
        qint64 nextData = 0;
        const TFileEntry next = ReadFileEntry(FirstEntryPosition(), nextData);
        if (next.Name != entry.Name || next.FileSize != entry.FileSize || next.Date != entry.Date)
            Raise(TMsg::WrongNextSegment);
        // The offset must equal the bytes delivered so far. A part that is not the last must also
        // end its segment and have another segment after it, or the file could not go on.
        if (next.FileOffset != done || (!(next.Flags & EntryFlag::LastPart) &&
                                        (nextData + next.PartStoredSize != EndPosition() || IsLastSegment())))
            Raise(TMsg::CorruptArchive, {FileName()});
        readPart(next, nextData, sink);
        part = next;
    }
}

// Each block is a head with a signed length and a check value, followed by the payload. The
// payload is read, decrypted, checked and only then uncompressed, so the check value covers the
// compressed but unencrypted bytes. Both block buffers of the component are overwritten.
void TCustomExtractor::readPart(const TFileEntry& entry, qint64 dataPos,
                                const std::function<void(const quint8*, qsizetype)>& sink) {
    const qint64 capacity = GetBlockBufferSize();
    const qint64 blockSize = m_header.BlockSize;
    qint64 remaining = entry.PartStoredSize;
    qint64 written = 0;
    SeekArchive(dataPos);
    while (remaining > 0) {
        char head[kBlockHeadSize];
        if (remaining < kBlockHeadSize)
            Raise(TMsg::CorruptArchive, {FileName()});
        ReadArchive(head, kBlockHeadSize);
        const qint32 length = ReadInt32(head);
        const quint32 check = quint32(ReadInt32(head + 4));
        // This value has no positive counterpart in 32 bits, so it cannot be the negated length of
        // a raw block.
        if (length == INT_MIN)
            Raise(TMsg::CorruptArchive, {FileName()});
        // The sign tells how the block is kept: 500 means 500 compressed bytes, -500 means 500 raw
        // ones. The size is tested against the rest of the part and the buffer before anything is
        // read into it.
        const qint64 stored = std::abs(qint64(length));
        if (stored > remaining - kBlockHeadSize || stored > capacity)
            Raise(TMsg::CorruptArchive, {FileName()});
        quint8* payload = m_buffer1.data();
        ReadArchive(payload, stored);
        qsizetype plain = qsizetype(stored);
        if (entry.isEncrypted()) {
            // The key is asked for at the first encrypted block and reused afterwards, so an
            // archive without encrypted entries never asks.
            if (m_key.isEmpty())
                RequestCryptKey();
            plain = DecryptBlock(payload, plain);
        }
        // Wrongly decrypted bytes and damaged ones look alike here, so the failure counts as a bad
        // key when the entry is encrypted and as a bad checksum otherwise.
        if (quint32(~BlockChecksum(payload, plain)) != check) {
            if (entry.isEncrypted())
                RaiseAs<EArchiverBadKey>(TMsg::BadKey);
            RaiseAs<EArchiverBadCRC>(TMsg::BadCRC);
        }
        const quint8* data = payload;
        qsizetype n = plain;
        if (length >= 0) {
            // n goes in as the room for one plain block and comes back as the real length; the
            // last block of a file is usually shorter.
            n = qsizetype(blockSize);
            if (!UncompressBlock(payload, plain, m_buffer2.data(), n))
                RaiseAs<EArchiverUncompress>(TMsg::CouldNotUncompressBlock);
            data = m_buffer2.data();
        } else if (n > blockSize) {
            Raise(TMsg::CorruptArchive, {FileName()});
        }
        // Tested before the sink is called, so that it never gets more than the record promises:
        // with a PartSize of 1000 and 900 written, a block of 200 is refused.
        if (written + n > entry.PartSize)
            Raise(TMsg::CorruptArchive, {FileName()});
        sink(data, n);
        written += n;
        // The stored length is subtracted, not the decrypted one, and the head is included, since
        // PartStoredSize counts both.
        remaining -= stored + kBlockHeadSize;
        m_bytesProcessed += stored + kBlockHeadSize;
        UpdateProgress();
    }
    // Too little data shows only now, after the sink has had its blocks, so a sink's output counts
    // as whole only once this returns.
    if (written != entry.PartSize)
        Raise(TMsg::CorruptArchive, {FileName()});
}

// ----- solid archives

QString TCustomExtractor::reserveTemporaryArchive() const {
    // "<temporary folder>/~Archiv-<tick count + i, hexadecimal>.tmp", the first that this component
    // creates itself: the file is made empty and owner-only at once, so that another component (of
    // this program or another one on the same computer) that picks the same name in the same
    // millisecond moves on to the next one instead of meeting it. A name whose creation fails is
    // passed over whatever the reason (the other component may have removed its file again since).
    const QString folder = QDir::tempPath();
    const quint64 tick = quint64(QDateTime::currentMSecsSinceEpoch());
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto nameOf = [&](int i) {
        return folder + QStringLiteral("/~Archiv-") + QString::number(tick + quint64(i), 16) +
               QStringLiteral(".tmp");
    };
    for (int i = 1; i <= 1001; ++i) {
        QFile file(nameOf(i));
        // NewOnly makes the test for an existing name and the creation one step; a separate
        // exists() call would leave a gap in which another process could take the name.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            continue;
        // Its owner alone reads and writes it, whatever the umask took from the mode it was made with.
        if (!file.setPermissions(ownerOnly)) {
            file.remove();
            Raise(TMsg::CannotCreateFile, {file.fileName()});
        }
        return file.fileName();
    }
    // Names can run out for two reasons: a folder that cannot be written to gets the error about
    // creating a file, otherwise all 1001 names failed.
    if (!QFileInfo(folder).isWritable())
        Raise(TMsg::CannotCreateFile, {nameOf(1)});
    Raise(TMsg::CanNotBuildTempFileName);
}

void TCustomExtractor::OpenSolidContent() {
    const QString outer = FileName();
    const bool holdsEntry = m_header.EndOffset > GetHeaderSize();
    // A reader has nothing to unpack from an empty solid archive and stays on the outer file. A
    // writer goes on and starts a new inner archive.
    if (!holdsEntry && !CreatesArchives())
        return;
    const QString inner = reserveTemporaryArchive();
    QDateTime unpacked;
    if (holdsEntry) {
        try {
            RunOperation(Operation::Extracting, [&] {
                const QString text = m_messages->Text(TMsg::UncompressingSolidArchive);
                DisplayMessage(text, text);
                // ComputeTotals may have left the last segment open, while the packed entry begins
                // in the first.
                OpenSegment(1);
                qint64 dataPos = 0;
                const TFileEntry entry = ReadFileEntry(FirstEntryPosition(), dataPos);
                if (entry.isFolder())
                    Raise(TMsg::CorruptArchive, {outer});
                m_currentEntry = entry;
                m_bytesToProcess = m_totalStoredBytes;
                // The reserved file, made by this component a moment ago, its owner's alone.
                QFile out(inner);
                if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                    !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                    Raise(TMsg::CannotCreateFile, {inner});
                ReadEntryData(entry, dataPos, [&](const quint8* data, qsizetype n) {
                    if (out.write(reinterpret_cast<const char*>(data), n) != n)
                        Raise(TMsg::CannotWriteFile, {inner});
                });
                // Flushing here turns a failure to write buffered bytes into an error; it would go
                // unnoticed when the QFile is closed by its destructor.
                if (!out.flush())
                    Raise(TMsg::CannotWriteFile, {inner});
            });
        } catch (...) {
            // m_solid is not active yet, so neither CloseSolidContent nor the destructor would
            // remove the reserved file.
            QFile::remove(inner);
            throw;
        }
        unpacked = QFileInfo(inner).lastModified();
    }
    // Options and flags are saved before SetOptions changes the options below. From here on the
    // inner file is removed by CloseSolidContent or the destructor. The time stays invalid if
    // nothing was unpacked.
    m_solid = {true, inner, outer, Options(), unpacked, m_header.ArchiveFlags};
    // The inner archive is a plain one: no compression, cipher, prefix or segments of its own.
    SetOptions(TOptions(Options())
                   .exclude(oCreateSolidArchives)
                   .exclude(oCompress)
                   .exclude(oCrypt)
                   .exclude(oWriteSFXCode));
    EnterSolidContent();
    CloseArchiveFile();
    SetCurrentFile(inner);
    try {
        if (holdsEntry) {
            OpenArchiveFile();
            ComputeTotals();
        } else {
            // The new inner archive is written into the file reserved for it.
            m_reservedFile = inner;
            CreateArchive();
        }
    } catch (const EAbort&) {
        // An abort is passed on unchanged instead of being reported as damage. Closing first makes
        // the outer archive the current file again and brings its options back.
        CloseSolidContent();
        throw;
    } catch (const std::exception&) {
        // What the solid archive holds is no archive: the archive itself is damaged.
        CloseSolidContent();
        Raise(TMsg::CorruptArchive, {outer});
    }
}

// The inner file is closed before it is removed, since some platforms refuse to remove an open
// file. The outer file becomes current again but is not opened here. A second call does nothing.
void TCustomExtractor::CloseSolidContent() {
    if (!m_solid.active)
        return;
    CloseArchiveFile();
    SetCurrentFile(m_solid.outerFile);
    SetOptions(m_solid.outerOptions);
    LeaveSolidContent();
    m_solid.active = false;
    QFile::remove(m_solid.innerFile);
}

// ----- listing

void TCustomExtractor::EnumerateFiles() {
    if (RefuseWhenBusy())
        return;
    RunOperation(Operation::Listing, [this] { listEntries(); });
}

void TCustomExtractor::listEntries() {
    m_bytesToProcess = m_totalStoredBytes;
    m_bytesProcessed = 0;
    // Emptied first, so that a repeated listing does not hold its entries twice.
    ClearFileList();
    const QString loading = m_messages->Text(TMsg::LoadingArchiveContnent);
    DisplayMessage(loading, loading);
    WalkEntries([this](const TFileEntry& entry, qint64, qint64) {
        m_currentEntry = entry;
        if (Options().has(oMaintainFileDirectory))
            m_fileList.append(TFileObject{entry});
        m_bytesProcessed += entry.PartStoredSize;
        ++m_filesProcessed;
        UpdateProgress();
        // Folder entries reach the event only under oShowEmptyFolders, but they are in m_fileList
        // regardless.
        if (OnEnumeration && (!entry.isFolder() || Options().has(oShowEmptyFolders)))
            OnEnumeration(*this, entry);
        return true;
    });
}

// ----- extraction

void TCustomExtractor::ExtractFiles() {
    if (RefuseWhenBusy())
        return;
    if (m_extractPath.isEmpty())
        Raise(TMsg::NeedExtractPath);
    RunOperation(Operation::Extracting, [this] {
        m_bytesToProcess = m_totalStoredBytes;
        m_yesToAllOverwrite = false;
        // Counts from 0 over all entries walked, folders and skipped ones included, so it matches
        // the position in a file list filled by listEntries.
        int index = 0;
        WalkEntries([this, &index](const TFileEntry& entry, qint64, qint64 dataPos) {
            extractEntry(entry, dataPos, index++);
            return true;
        });
    });
}

void TCustomExtractor::extractEntry(const TFileEntry& entry, qint64 dataPos, int index) {
    m_currentEntry = entry;
    const qint64 processedBefore = m_bytesProcessed;
    try {
        // The name is checked even when the path is not restored. An entry whose name cannot be
        // split is handled as a failed entry, before any folder is made.
        const std::optional<EntryPath> path = SplitStoredName(entry.Name, entry.isFolder());
        if (!path)
            Raise(TMsg::UnsafeEntryName, {entry.Name});
        const bool restorePath = Options().has(oRestorePath);
        // With an extraction path of /out, the entry a/b/c.txt goes to /out/a/b, or straight to
        // /out without oRestorePath.
        const QStringList below = restorePath ? path->folders : QStringList();
        QString dest =
            below.isEmpty() ? m_extractPath : m_extractPath + QLatin1Char('/') + below.join(QLatin1Char('/'));
        const QString proposed = dest;
        bool accept = true;
        if (OnExtractFile)
            OnExtractFile(*this, entry, dest, accept);
        // This handler sees the folder and the decision that OnExtractFile left, and has the last
        // word on both.
        if (OnExtractFileByIndex)
            OnExtractFileByIndex(*this, index, dest, accept);
        // A folder the host chose instead is its own; the proposed one is built below ExtractPath.
        QString folder;
        // Folders are made only for accepted entries. If dest was changed, it is used as it is and
        // no stored folders are added below it.
        if (accept)
            folder = dest == proposed ? prepareFolder(m_extractPath, below) : prepareFolder(dest, {});
        if (!accept) {
            skipData(entry);
            return;
        }
        if (entry.isFolder()) {
            ++m_filesProcessed;
            UpdateProgress();
            return;
        }
        const QString target = folder + QLatin1Char('/') + path->name;
        if (skipExisting(entry, target)) {
            skipData(entry);
            return;
        }
        writeFile(entry, dataPos, target);
        ++m_filesProcessed;
        UpdateProgress();
        if (OnFileExtracted)
            OnFileExtracted(*this, entry, folder);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The blocks read before the failure are taken back, because skipData adds the whole part:
        // from 1000, with 300 of 800 bytes read, the count returns to 1000 and ends at 1800.
        m_bytesProcessed = processedBefore;
        if (HandleError(e, entry) == ErrorOutcome::Rethrow)
            throw;
        m_bytesProcessed = processedBefore;
        skipData(entry);
    }
}

QString TCustomExtractor::prepareFolder(const QString& folder, const QStringList& below) {
    // Each folder below the extraction folder is created, or must be a folder that is no symbolic
    // link, so that nothing is written through a link to another place.
    QString path = QDir::cleanPath(folder);
    if (!QDir().mkpath(path))
        Raise(TMsg::CannotCreateDir);
    for (const QString& part : below) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        // Tested before exists(), which is false for a link whose target is missing.
        if (info.isSymLink())
            Raise(TMsg::UnsafeEntryName, {m_currentEntry.Name});
        if (!info.exists() && !QDir().mkdir(path))
            Raise(TMsg::CannotCreateDir);
        // A new QFileInfo is needed, as info may still hold what it read before mkdir. This also
        // catches a plain file of that name.
        if (!QFileInfo(path).isDir())
            Raise(TMsg::CannotCreateDir);
    }
    return path;
}

// True means the entry is not to be written. A symbolic link at the target is refused whatever the
// restore action is.
bool TCustomExtractor::skipExisting(const TFileEntry& entry, const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink())
        Raise(TMsg::UnsafeEntryName, {entry.Name});
    const bool exists = info.exists();
    const QDateTime entryDate = DateTimeFromDayNumber(entry.Date);
    switch (m_restoreAction) {
    case TRestoreAction::raOverwrite:
        return false;
    case TRestoreAction::raSkip:
        return exists;
    case TRestoreAction::raExistingOnly:
        return !exists;
    case TRestoreAction::raUpdate:
    case TRestoreAction::raUpdateExisting:
        if (!exists)
            return m_restoreAction == TRestoreAction::raUpdateExisting;
        // Only an older file is replaced: one from 10:00 gives way to an entry from 12:00, but one
        // of the same time stays. An entry without a valid date replaces nothing.
        return !(entryDate.isValid() && info.lastModified() < entryDate);
    case TRestoreAction::raAsk:
        break;
    }
    if (!exists || m_yesToAllOverwrite)
        return false;
    PauseTimer();
    const int answer =
        AskOverwrite(target, info.size(), info.lastModified(), entry.Name, entry.FileSize, entryDate);
    ResumeTimer();
    if (answer == Answer::Cancel)
        SilentAbort();
    m_yesToAllOverwrite = answer == Answer::YesToAll;
    // An answer other than the two kinds of yes skips just this file; the question comes again for
    // the next existing one.
    return answer != Answer::Yes && answer != Answer::YesToAll;
}

void TCustomExtractor::writeFile(const TFileEntry& entry, qint64 dataPos, const QString& target) {
    const QString name = QFileInfo(target).fileName();
    DisplayMessage(m_messages->Format(TMsg::ExtractingFile, {name, entry.FileSize}), target);
    // The attributes are cleared first because QSaveFile does not open over a file that is not
    // writable.
    if (QFileInfo::exists(target))
        ApplyDosAttributes(target, 0);
    // The data goes to a file beside the target that replaces it once it is whole, so that a failed
    // block leaves no half file and keeps the file that was there.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        Raise(TMsg::CannotCreateFile, {target});
    ReadEntryData(entry, dataPos, [&](const quint8* data, qsizetype n) {
        if (out.write(reinterpret_cast<const char*>(data), n) != n)
            Raise(TMsg::CannotWriteFile, {target});
    });
    if (!out.flush())
        Raise(TMsg::CannotWriteFile, {target});
    const QDateTime date = DateTimeFromDayNumber(entry.Date);
    // Set after the flush, since a later write would change the time again, and before the commit,
    // so the file appears with its date already in place.
    if (date.isValid())
        out.setFileTime(date, QFileDevice::FileModificationTime);
    if (!out.commit())
        Raise(TMsg::CannotWriteFile, {target});
    // This comes last: a read-only attribute set earlier could hinder the replacement.
    ApplyDosAttributes(target, entry.Attr);
}

// Only the counters move. No seek is needed, as WalkEntries already knows where the next record
// lies.
void TCustomExtractor::skipData(const TFileEntry& entry) {
    m_bytesProcessed += entry.PartStoredSize;
    ++m_filesProcessed;
    UpdateProgress();
}

bool TCustomExtractor::ExtractToDevice(const QString& storedName, QIODevice& target) {
    if (RefuseWhenBusy())
        return false;
    bool found = false;
    RunOperation(Operation::Extracting, [&] {
        WalkEntries([&](const TFileEntry& entry, qint64, qint64 dataPos) {
            // The name must match exactly, including case and separators. Folder entries are
            // passed over, so asking for one returns false.
            if (entry.isFolder() || entry.Name != storedName)
                return true;
            found = true;
            m_currentEntry = entry;
            m_bytesToProcess = entry.PartStoredSize;
            const qint64 blockSize = m_header.BlockSize;
            auto fail = [&] { Raise(TMsg::CannotWriteFile, {storedName}); };
            ReadEntryData(entry, dataPos, [&](const quint8* data, qsizetype n) {
                writeToDevice(target, data, n, blockSize, fail);
            });
            ++m_filesProcessed;
            // Stops at the first match, so a later entry of the same name is not written to the
            // device as well.
            return false;
        });
    });
    return found;
}

} // namespace cv::archive
