// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TCustomArchiver.h"

#include "platform/Cp1250.h"
#include "tools/ment/archive/ArchiveRecords.h"
#include "tools/ment/archive/BlockChecksum.h"
#include "tools/ment/archive/EntryNames.h"
#include "tools/ment/archive/FileStamps.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <sys/statvfs.h>

namespace cv::archive {

namespace {

// The format's sizes and offsets are int32: a file, and the archive holding it, stay below 2 GiB.
constexpr qint64 kLargestSize = INT_MAX;

// Milliseconds since the computer started, as the identifier of a new archive.
quint32 tickCount() {
    // The cast keeps the low 32 bits, so the value wraps after 2^32 ms, about 49.7 days. It serves
    // to tell archives apart, not as a time.
    return quint32(std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count());
}

QString namePart(const QString& path) {
    // Without a slash lastIndexOf gives -1, and mid(0) returns the whole path. A path ending in
    // "/." gives ".", which addFile takes as the mark of a folder entry.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool endsWithExe(const QString& name) {
    return name.endsWith(QLatin1String(".EXE"), Qt::CaseInsensitive);
}

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f)
        : flag(f) {
        flag = true;
    }
    // Sets false instead of restoring the earlier value, so two scopes on the same flag must not
    // nest: the inner one would clear it for the outer.
    ~FlagScope() { flag = false; }
};

} // namespace

TCustomArchiver::TCustomArchiver() {
    m_messages = std::make_unique<TArchMessages>();
    m_messages->SetLanguage(Language());
}

void TCustomArchiver::Assign(const TArchiverRoot& source) {
    TCustomExtractor::Assign(source);
    if (const auto* writer = dynamic_cast<const TCustomArchiver*>(&source)) {
        m_compressionLevel = writer->m_compressionLevel;
        m_maxSegmentSize = writer->m_maxSegmentSize;
        m_minFreeSpace = writer->m_minFreeSpace;
        m_pathStorage = writer->m_pathStorage;
    }
}

void TCustomArchiver::SetMaxSegmentSize(int size) {
    // A size of 0 or less means no limit. Otherwise three blocks must fit: with a block size of
    // 65536, 196608 is accepted and 196607 raises. The product is taken in 64 bits so that it
    // cannot overflow.
    if (size > 0 && qint64(size) < 3 * qint64(BlockSize()))
        Raise(TMsg::MaxSegmentSizeTooSmall);
    m_maxSegmentSize = size;
}

// ----- creating

void TCustomArchiver::CreateArchive() {
    TOptions options = Options();
    options.exclude(oOpenSingleSegment);
    SetOptions(options);
    m_header = TArchiveHeader();
    m_header.Signature = kDefaultSignature;
    m_header.Segment = 1;
    m_header.BlockSize = BlockSize();
    m_header.Version = kArchiveVersion;
    m_header.ArchiveID = tickCount();
    m_header.ArchiveFlags = ArchiveFlag::LastSegment;
    if (options.has(oCompress))
        m_header.ArchiveFlags |= ArchiveFlag::Compressed;
    if (options.has(oCreateSolidArchives))
        m_header.ArchiveFlags |= ArchiveFlag::Solid;
    m_headerCommentBytes = 0;
    // An archive without entries ends right after its header. The comment and its byte count are
    // reset before this, since the header's size includes the comment.
    m_header.EndOffset = qint32(GetHeaderSize());
    if (options.has(oCrypt)) {
        // A solid archive packed again keeps the key it was opened with.
        if (m_key.isEmpty())
            EnterCryptKey();
        m_header.ArchiveFlags |= ArchiveFlag::Encrypted;
    }
    CreateArchiveFile();
    m_modified = false;
    if (options.has(oWriteSFXCode) || endsWithExe(FileName())) {
        // The code is written from position 0, so the header has to be written after it, not only
        // before.
        WriteSFXCode();
        WriteHeader();
    }
}

void TCustomArchiver::WriteSFXCode() {
    SeekArchive(0);
    // The generator has precedence over the event; with neither, nothing is written.
    if (SFXGenerator())
        SFXGenerator()->WriteSFXCode(*m_file);
    else if (OnWriteSFXCode)
        OnWriteSFXCode(*this, *m_file);
}

void TCustomArchiver::SetComment(const QString& comment) {
    if (IsBusy())
        return;
    if (!m_open)
        DoOpen();
    // The comment is part of the header, and a different length would move the place where entries
    // begin. So it can change only while nothing follows the header; otherwise the call returns
    // without effect.
    if (!IsEmpty() || m_header.EndOffset != GetHeaderSize())
        return;
    checkWritable();
    m_header.Comment = comment;
    // Set before GetHeaderSize is asked again, so that EndOffset follows the new comment.
    m_headerCommentBytes = EncodeCp1250(comment).size();
    m_header.EndOffset = qint32(GetHeaderSize());
    WriteHeader();
    // A shorter comment than before would leave old bytes behind the new end; the resize cuts them
    // off.
    m_file->resize(EndPosition());
}

// ----- adding

void TCustomArchiver::checkWritable() {
    // Checked before moving, so that a read-only archive is refused without changing segments, and
    // again afterwards, because the last segment brings its own header and flags.
    if (m_readOnly || (m_header.ArchiveFlags & ArchiveFlag::ReadOnly))
        Raise(TMsg::ArchiveIsReadOnly);
    // New entries go to the end of the last segment.
    GoToLastSegment();
    if (m_readOnly || (m_header.ArchiveFlags & ArchiveFlag::ReadOnly))
        Raise(TMsg::ArchiveIsReadOnly);
}

QString TCustomArchiver::storedNameOf(const QString& path) const {
    switch (m_pathStorage) {
    case TPathStorage::psNone:
        return namePart(path);
    case TPathStorage::psWhole:
        return StoredName(path);
    case TPathStorage::psRelative:
        break;
    }
    // No starting folder means the file was not reached through AddDirectory, so there is nothing
    // to be relative to.
    if (m_startingFolder.isEmpty())
        return namePart(path);
    QString prefix = m_startingFolder;
    if (Options().has(oIncludeStartingDirectory)) {
        // The parent of the starting folder, so that the stored names begin with its own name.
        const QString folder = m_startingFolder.chopped(1);
        // With the starting folder "/data/docs/", the file "/data/docs/a/b.txt" is named from
        // "a/b.txt"; with this option the prefix shrinks to "/data/" and the name is made from
        // "docs/a/b.txt". A path outside the prefix is passed on whole.
        prefix = folder.left(folder.lastIndexOf(QLatin1Char('/')) + 1);
    }
    return StoredName(path.startsWith(prefix, Qt::CaseInsensitive) ? path.mid(prefix.size()) : path);
}

bool TCustomArchiver::AddFile(const QString& path) {
    if (RefuseWhenBusy())
        return false;
    return addFile(path);
}

// The form without the busy check, for callers that are already inside an operation: walkFolder
// calls it from within the RunOperation of AddDirectory. The result is false only when the path
// does not exist or is a folder without the "/." ending. A file refused by OnAddFile, or an error
// that HandleError settles, still gives true, so that walkFolder goes on with the next file.
bool TCustomArchiver::addFile(const QString& path) {
    bool result = true;
    RunOperation(Operation::Adding, [&] {
        checkWritable();
        const bool folderEntry = namePart(path) == QLatin1String(".");
        const QFileInfo info(folderEntry ? path.chopped(1) : path);
        if (!info.exists() || (!folderEntry && info.isDir())) {
            result = false;
            return;
        }
        TFileEntry entry;
        entry.Name = storedNameOf(path);
        entry.FileSize = 0;
        entry.Attr = DosAttributesOf(info);
        entry.Date = DayNumberFromDateTime(info.lastModified());
        entry.StartSegment = qint16(m_header.Segment);
        entry.Flags = folderEntry ? quint8(EntryFlag::Folder | EntryFlag::LastPart) : EntryFlag::File;
        m_currentEntry = entry;
        try {
            if (!EncodeCp1250Exact(entry.Name))
                Raise(TMsg::NameNotStorable, {entry.Name});
            if (folderEntry) {
                writeFolderEntry(entry);
                return;
            }
            // A file of 2 GiB or more is refused before anything of it is written.
            if (info.size() > kLargestSize)
                Raise(TMsg::FileTooLarge, {path});
            entry.FileSize = qint32(info.size());
            m_currentEntry = entry;
            // Zero means that AddDirectory has not set a total for a whole folder, so this file
            // alone is the total for the progress.
            if (m_bytesToProcess == 0)
                m_bytesToProcess = entry.FileSize;
            bool accept = true;
            if (OnAddFile && !m_recompressing)
                OnAddFile(*this, entry, accept);
            if (!accept) {
                // folderSize counted this file as well; without its bytes the progress would stop
                // short of the total.
                m_bytesProcessed += entry.FileSize;
                UpdateProgress();
                return;
            }
            // While a solid archive is packed again, CloseSolidContent shows its own message, and
            // OnAddFile is not asked about the inner archive.
            if (!m_recompressing)
                DisplayMessage(m_messages->Format(TMsg::AddingFile, {namePart(path), entry.FileSize}), path);
            QFile source(path);
            if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                Raise(TMsg::CannotOpenFile, {path});
            writeEntry(entry, source, path, entry.FileSize);
        } catch (const EAbort&) {
            // An abort is passed on at once; HandleError is asked only about other exceptions.
            throw;
        } catch (const std::exception& e) {
            if (HandleError(e, entry) == ErrorOutcome::Rethrow)
                throw;
        }
    });
    return result;
}

bool TCustomArchiver::AddStream(const QString& storedName, QIODevice& source, const QDateTime& date,
                                qint32 attributes) {
    if (RefuseWhenBusy())
        return false;
    bool result = true;
    RunOperation(Operation::Adding, [&] {
        checkWritable();
        TFileEntry entry;
        entry.Name = StoredName(storedName);
        entry.Date = DayNumberFromDateTime(date);
        entry.Attr = attributes;
        entry.StartSegment = qint16(m_header.Segment);
        entry.Flags = EntryFlag::File;
        m_currentEntry = entry;
        try {
            if (!EncodeCp1250Exact(entry.Name))
                Raise(TMsg::NameNotStorable, {entry.Name});
            bool accept = true;
            if (OnAddFile)
                OnAddFile(*this, entry, accept);
            if (!accept)
                return;
            DisplayMessage(m_messages->Format(TMsg::AddingFile, {namePart(entry.Name), 0}), entry.Name);
            // The length of a stream is not known beforehand: -1 makes writeEntry read to the end
            // of the data, and the true sizes get into the records afterwards.
            writeEntry(entry, source, entry.Name, -1);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // Unlike addFile, an error gives false here even when HandleError settles it; a
            // refusal by OnAddFile still gives true.
            result = false;
            if (HandleError(e, entry) == ErrorOutcome::Rethrow)
                throw;
        }
    });
    return result;
}

void TCustomArchiver::writeFolderEntry(TFileEntry& entry) {
    SeekArchive(EndPosition());
    if (const std::optional<QByteArray> record = EncodeEntryRecord(entry))
        needNewSegment(record->size());
    SeekArchive(EndPosition());
    // Read after needNewSegment, which may have opened another segment; the seek above is repeated
    // for the same reason.
    entry.StartSegment = qint16(m_header.Segment);
    WriteFileEntry(entry);
    m_header.EndOffset = qint32(m_file->pos() - m_archiveStart);
    // A folder entry has a record but no blocks, so only the counts grow. It does not pass through
    // countEntry, and OnFileAdded is not called for it.
    ++m_header.ArchiveTotals.FileCount;
    ++m_header.SegmentTotals.FileCount;
    WriteHeader();
    m_modified = true;
    if (Options().has(oMaintainFileDirectory))
        m_fileList.append(TFileObject{entry});
}

// Collects until the block is full or the data ends, since a pipe may deliver less than asked: for
// a block of 65536, reads of 40000 and 25536 give one full block. writeEntry relies on this when
// it takes a short result as the end.
qint64 TCustomArchiver::readBlock(QIODevice& source, quint8* data, qint64 want, const QString& sourceName) {
    qint64 got = 0;
    while (got < want) {
        const qint64 n = source.read(reinterpret_cast<char*>(data) + got, want - got);
        if (n > 0) {
            got += n;
            continue;
        }
        // A negative count is an error, except from a sequential device that is no longer open,
        // where it means the end.
        if (n < 0 && (!source.isSequential() || source.isOpen()))
            Raise(TMsg::CannotReadFile, {sourceName});
        // The end of a file; a pipe ends when its writer has closed it and nothing is left to read.
        if (n < 0 || !source.isSequential())
            break;
        if (source.bytesAvailable() > 0)
            continue;
        // Waits without a time limit. Bytes may have arrived although the wait reports failure, so
        // the count is looked at once more before the data is taken as ended.
        if (!source.waitForReadyRead(-1) && source.bytesAvailable() == 0)
            break;
    }
    return got;
}

void TCustomArchiver::writeEntry(TFileEntry& entry, QIODevice& source, const QString& sourceName,
                                 qint64 size) {
    const bool encrypted = (m_header.ArchiveFlags & ArchiveFlag::Encrypted) || Options().has(oEncryptFiles);
    if (encrypted)
        entry.Flags |= EntryFlag::Encrypted;
    const bool compressed = m_header.ArchiveFlags & ArchiveFlag::Compressed;
    const qint64 blockSize = m_header.BlockSize;
    const qint64 capacity = qint64(m_buffer1.size());
    // Encoded here to learn the record's length, and to refuse a name that cannot be stored before
    // anything is written.
    const std::optional<QByteArray> probe = EncodeEntryRecord(entry);
    if (!probe)
        Raise(TMsg::NameNotStorable, {entry.Name});
    // The record goes where it fits whole; the file begins in that segment.
    SeekArchive(EndPosition());
    needNewSegment(probe->size());
    entry.StartSegment = qint16(m_header.Segment);
    // The state that startNextSegment works from when a block opens a new segment in the middle of
    // the file. The needNewSegment above runs before m_writingFile is set, so a switch there
    // begins no part; the beginPart below does.
    m_writing = entry;
    m_writtenBytes = 0;
    m_writtenStored = 0;
    m_parts.clear();
    FlagScope writing(m_writingFile);
    beginPart(0);
    for (;;) {
        // With a size of 150000 and blocks of 65536 the loop asks for 65536, 65536 and 18928
        // bytes. A file that grows meanwhile is taken only up to the size measured before.
        const qint64 want = size < 0 ? blockSize : std::min(blockSize, size - m_writtenBytes);
        if (want <= 0)
            break;
        const qint64 read = readBlock(source, m_buffer1.data(), want, sourceName);
        if (read <= 0)
            break;
        if (m_writtenBytes + read > kLargestSize)
            Raise(TMsg::FileTooLarge, {sourceName});
        quint8* payload = m_buffer1.data();
        qsizetype length = qsizetype(read);
        bool isCompressed = false;
        if (compressed) {
            qsizetype out = qsizetype(GetBlockBufferSize());
            if (!CompressBlock(m_buffer1.data(), qsizetype(read), m_buffer2.data(), out))
                RaiseAs<EArchiverCompress>(TMsg::CouldNotCompressBlock);
            // A block that does not shrink is stored as it was read. This also covers a missing
            // OnCompressBlock, where CompressBlock returns the input size and leaves m_buffer2
            // untouched.
            if (out < read) {
                payload = m_buffer2.data();
                length = out;
                isCompressed = true;
            }
        }
        // Taken after compression and before encryption, so a reader compares it after decrypting
        // and before unpacking. It is stored with its bits inverted.
        const quint32 check = ~BlockChecksum(payload, length);
        if (encrypted) {
            if (m_key.isEmpty())
                EnterCryptKey();
            // Encryption may lengthen the block, so it comes before the test for room, which needs
            // the final length.
            length = EncryptBlock(payload, length, capacity);
        }
        const qint64 blockBytes = kBlockHeadSize + length;
        // A block is never split: it opens the next segment when this one has no room for it.
        needNewSegment(blockBytes);
        if (m_file->pos() + blockBytes - m_archiveStart > kLargestSize)
            Raise(TMsg::FileTooLarge, {sourceName});
        QByteArray head;
        // The sign tells the reader how the block is stored: 20000 is a compressed block of 20000
        // bytes, -65536 one of 65536 bytes kept uncompressed.
        AppendInt32(head, isCompressed ? qint32(length) : -qint32(length));
        AppendInt32(head, qint32(check));
        WriteArchive(head.constData(), head.size());
        WriteArchive(payload, length);
        // Looked up only now, because needNewSegment may have closed the previous part and begun
        // another one in the new segment.
        PartRecord& part = m_parts.last();
        part.entry.PartSize += qint32(read);
        part.entry.PartStoredSize += qint32(blockBytes);
        // The segment's sizes grow with each block, as the blocks of one file can lie in several
        // segments; the archive's sizes are added once, in countEntry.
        m_header.SegmentTotals.Size += double(read);
        m_header.SegmentTotals.StoredSize += double(blockBytes);
        m_writtenBytes += read;
        m_writtenStored += blockBytes;
        m_bytesProcessed += read;
        UpdateProgress();
        // A short read is the end of the data: of a stream, or of a file that shrank meanwhile.
        if (read < want)
            break;
    }
    m_header.EndOffset = qint32(m_file->pos() - m_archiveStart);
    // Every part's record again, with the file's final sizes; the last part ends the file.
    m_parts.last().entry.Flags |= EntryFlag::LastPart;
    for (PartRecord& part : m_parts) {
        part.entry.FileSize = qint32(m_writtenBytes);
        part.entry.StoredSize = qint32(m_writtenStored);
        writePartRecord(part);
    }
    // Rewriting the records moved the file position; the next write belongs at the end again.
    SeekArchive(EndPosition());
    entry = m_parts.first().entry;
    // The entry handed on stands for the whole file, though it is taken from the first part, which
    // lacks this flag when the file has several parts.
    entry.Flags |= EntryFlag::LastPart;
    // Cleared before the scope ends, so that an OnFileAdded handler called from countEntry already
    // finds the file finished.
    m_writingFile = false;
    countEntry(entry);
}

void TCustomArchiver::beginPart(qint64 fileOffset) {
    // The record of the part that begins here: sizes 0 until its blocks are written.
    PartRecord part;
    part.segment = m_header.Segment;
    // The record is written at the current position, so the caller must have moved to the end of
    // the segment. The position is kept because writePartRecord later overwrites the record there,
    // which requires the new encoding to have the same length.
    part.position = m_file->pos();
    part.entry = m_writing;
    part.entry.Flags &= quint8(~EntryFlag::LastPart);
    part.entry.Offset = qint32(part.position - m_archiveStart);
    // The number of the file's bytes that lie in earlier parts: after two blocks of 65536 a new
    // part begins at 131072. StartSegment, copied from m_writing, still names the segment where
    // the file began.
    part.entry.FileOffset = qint32(fileOffset);
    part.entry.FileSize = qint32(m_writtenBytes);
    part.entry.StoredSize = qint32(m_writtenStored);
    part.entry.PartSize = 0;
    part.entry.PartStoredSize = 0;
    const std::optional<QByteArray> record = EncodeEntryRecord(part.entry);
    if (!record)
        Raise(TMsg::NameNotStorable, {part.entry.Name});
    WriteArchive(record->constData(), record->size());
    m_parts.append(part);
}

void TCustomArchiver::writePartRecord(const PartRecord& part) {
    const std::optional<QByteArray> record = EncodeEntryRecord(part.entry);
    if (!record)
        Raise(TMsg::NameNotStorable, {part.entry.Name});
    if (part.segment == m_header.Segment) {
        // Leaves the position behind the record; callers seek to the end afterwards or close the
        // file.
        SeekArchive(part.position);
        WriteArchive(record->constData(), record->size());
        return;
    }
    // A part in an earlier segment: its file is written in place, at the record.
    const QString name = GetSegmentFileName(part.segment);
    QFile file(name);
    // ReadWrite keeps the segment's content, whereas WriteOnly alone would truncate it. A separate
    // QFile leaves the current segment open and its header in place.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(part.position) ||
        file.write(*record) != record->size() || !file.flush())
        Raise(TMsg::CannotWriteFile, {name});
}

// ----- segments

qint64 TCustomArchiver::availableSpace(const QString& folder) const {
    // The folder's free bytes (a system call per block: the mount table is not read each time).
    qint64 available = -1;
    struct statvfs fs {};
    // Holds back 65536 bytes of the free space and limits the rest to the int32 range; -1 remains
    // when the folder is not known or the call fails.
    if (!folder.isEmpty() && ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0)
        available = std::clamp<qint64>(qint64(fs.f_bavail) * qint64(fs.f_frsize) - 65536, 0, INT_MAX);
    const qint64 size = m_file ? m_file->size() : 0;
    if (m_maxSegmentSize > 0 && (available == -1 || available >= m_maxSegmentSize - size))
        available = m_maxSegmentSize - size;
    // The format's offsets are int32: no segment passes 2 GiB.
    const qint64 room = kLargestSize - (size - m_archiveStart);
    available = available == -1 ? room : std::min(available, room);
    return std::max<qint64>(available, -1);
}

bool TCustomArchiver::placeGoodEnough(const QString& folder) const {
    const qint64 available = availableSpace(folder);
    // A folder below the wanted free space still serves if it holds one full segment: with a
    // minimum of 5000000, a segment limit of 1000000 and 2000000 bytes free, availableSpace gives
    // 1000000, which is enough.
    return available == -1 || available >= m_minFreeSpace ||
           (m_maxSegmentSize > 0 && available >= m_maxSegmentSize);
}

bool TCustomArchiver::needNewSegment(qint64 n) {
    // While startNextSegment runs, its own writes must not start another switch.
    if (m_switchingSegment || Options().has(oNoSpanning) || !m_file)
        return false;
    // Overwriting bytes inside the file takes no further space, so rewriting a header or record
    // never opens a segment.
    if (m_file->size() >= m_file->pos() + n)
        return false;
    const qint64 available = availableSpace(SegmentFolder());
    // With a limit of 1000000 and the file at 960000, 40000 bytes remain, and a block of 50000
    // goes to a new segment. On true the current file and position have changed, so callers read
    // m_header.Segment and m_parts after the call.
    if (available >= 0 && available < n) {
        startNextSegment();
        return true;
    }
    return false;
}

void TCustomArchiver::startNextSegment() {
    FlagScope switching(m_switchingSegment);
    if (m_writingFile && !m_parts.isEmpty()) {
        PartRecord& part = m_parts.last();
        if (part.entry.PartStoredSize > 0) {
            // The part ends this segment; the file goes on in the next one.
            m_header.EndOffset = qint32(m_file->pos() - m_archiveStart);
            // Only the sizes so far; writeEntry writes this record once more when the whole file
            // is done.
            part.entry.FileSize = qint32(m_writtenBytes);
            part.entry.StoredSize = qint32(m_writtenStored);
            writePartRecord(part);
        } else {
            // A record without blocks: the part begins in the next segment, and this one ends
            // before it.
            m_parts.removeLast();
            // beginPart does not move EndOffset, so it still points in front of the empty record
            // and the resize removes exactly that.
            m_file->resize(EndPosition());
        }
    }
    m_header.ArchiveFlags &= quint8(~ArchiveFlag::LastSegment);
    // Written while the old segment is still open: this header must say that another segment
    // follows, and m_header describes the new one from here on.
    WriteHeader();
    CloseArchiveFile();
    ++m_header.Segment;
    // Only the segment's totals start again; ArchiveTotals stays in m_header and goes on counting
    // across segments.
    m_header.SegmentTotals = TArchiveTotals();
    m_header.ArchiveFlags &= quint8(~ArchiveFlag::ReadOnly);
    m_header.ArchiveFlags |= ArchiveFlag::LastSegment;
    // Without a file availableSpace counts a size of 0, so the folders below are judged for an
    // empty segment.
    m_file.reset();
    PauseTimer();
    // Asks until a folder has enough room. The timer is paused so that the time spent waiting for
    // an answer is not counted; an empty answer ends the operation.
    while (!placeGoodEnough(SegmentFolder())) {
        if (!OnNeedNewFolder) {
            ResumeTimer();
            Raise(TMsg::NotEnoughFreeSpaceOn, {SegmentFolder()});
        }
        QString path = SegmentFolder();
        OnNeedNewFolder(*this, m_header.Segment, path);
        if (path.isEmpty())
            SilentAbort();
        SetSegmentFolder(QDir::cleanPath(path) + QLatin1Char('/'));
    }
    ResumeTimer();
    const QString name = GetSegmentFileName(m_header.Segment);
    // A file that already has this segment's name is replaced.
    QFile::remove(name);
    SetCurrentFile(name);
    m_header.EndOffset = qint32(GetHeaderSize());
    CreateArchiveFile();
    SeekArchive(EndPosition());
    if (m_writingFile) {
        // No part is left, so nothing of the file lies in an earlier segment and it begins here.
        // Otherwise StartSegment keeps its value and the new part continues at m_writtenBytes.
        if (m_parts.isEmpty())
            m_writing.StartSegment = qint16(m_header.Segment);
        beginPart(m_writtenBytes);
    }
    if (OnSegmentChanged)
        OnSegmentChanged(*this);
}

void TCustomArchiver::updateFirstSegment() {
    // The first segment's header gets the totals of the whole archive; failures change nothing else.
    if (!IsSegmented() || !m_modified || Options().has(oDoNotUpdateFirstSegment))
        return;
    try {
        // Copied first, since opening segment 1 loads that segment's header in place of this one.
        const TArchiveTotals totals = m_header.ArchiveTotals;
        OpenSegment(1);
        m_header.ArchiveTotals = totals;
        WriteHeader();
    } catch (const std::exception&) {
    }
}

void TCustomArchiver::BeforeClose() {
    updateFirstSegment();
    TCustomExtractor::BeforeClose();
}

// ----- solid archives

TCustomArchiver::~TCustomArchiver() = default;

void TCustomArchiver::EnterSolidContent() {
    // The inner archive is one working file and is not split. Only one value is remembered:
    // entering twice without leaving would save the 0 and lose the outer limit.
    m_outerMaxSegmentSize = m_maxSegmentSize;
    m_maxSegmentSize = 0;
}

void TCustomArchiver::LeaveSolidContent() {
    m_maxSegmentSize = m_outerMaxSegmentSize;
}

void TCustomArchiver::CloseSolidContent() {
    if (!m_solid.active)
        return;
    // The inner file's name, comment and state are read before the archive is closed and the outer
    // settings come back. If no valid time was noted at unpacking, the content counts as changed.
    const QString inner = m_solid.innerFile;
    const QString comment = m_header.Comment;
    const bool changed =
        m_modified || !m_solid.unpacked.isValid() || QFileInfo(inner).lastModified() != m_solid.unpacked;
    CloseArchiveFile();
    SetCurrentFile(m_solid.outerFile);
    // The outer options and segment limit must be back before CreateArchive, which takes the flags
    // for compression and encryption from them.
    SetOptions(m_solid.outerOptions);
    LeaveSolidContent();
    m_solid.active = false;
    if (changed) {
        // The outer archive again, with the inner one as its only entry.
        FlagScope recompressing(m_recompressing);
        try {
            QFile::remove(GetSegmentFileName(1));
            CreateArchive();
            if (!comment.isEmpty()) {
                // Written before the file is added, because the header must have its final size
                // when the first entry follows it.
                m_header.Comment = comment;
                m_headerCommentBytes = EncodeCp1250(comment).size();
                m_header.EndOffset = qint32(GetHeaderSize());
                WriteHeader();
            }
            const QString text = m_messages->Text(TMsg::CompressingSolidArchive);
            DisplayMessage(text, text);
            const QString savedStart = m_startingFolder;
            // Without a starting folder, storedNameOf in the relative mode stores the inner
            // archive under its bare name.
            m_startingFolder.clear();
            addFile(inner);
            m_startingFolder = savedStart;
            m_modified = true;
            updateFirstSegment();
        } catch (...) {
            QFile::remove(inner);
            throw;
        }
    }
    QFile::remove(inner);
}

void TCustomArchiver::countEntry(const TFileEntry& entry) {
    ++m_filesProcessed;
    ++m_header.ArchiveTotals.FileCount;
    // Only the count, because the segment's sizes have already grown block by block. A file spread
    // over several segments is counted in the one where it ends.
    ++m_header.SegmentTotals.FileCount;
    m_header.ArchiveTotals.Size += entry.FileSize;
    m_header.ArchiveTotals.StoredSize += entry.StoredSize;
    m_totalStoredBytes += entry.StoredSize;
    WriteHeader();
    m_modified = true;
    if (Options().has(oMaintainFileDirectory))
        m_fileList.append(TFileObject{entry});
    // Comes last, so that the handler finds the totals, the header and the file list up to date.
    if (OnFileAdded)
        OnFileAdded(*this, entry);
}

// ----- folders

QStringList TCustomArchiver::nameFilters() const {
    // "*.*" takes every file, also one without an extension, as the system that wrote the
    // archives did.
    const QString filter = Filter().trimmed();
    if (filter.isEmpty() || filter == QLatin1String("*.*") || filter == QLatin1String("*"))
        return {};
    return filter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

qint64 TCustomArchiver::folderSize(const QString& folder) const {
    qint64 size = 0;
    // Uses the same filters and recursion option as walkFolder, so that the total for the progress
    // covers the files it will visit.
    QDirIterator it(folder, nameFilters(), QDir::Files | QDir::Hidden,
                    Options().has(oRecurseFolders) ? QDirIterator::Subdirectories
                                                   : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        size += it.fileInfo().size();
    }
    return size;
}

bool TCustomArchiver::AddDirectory(const QString& folder) {
    if (RefuseWhenBusy())
        return false;
    bool result = false;
    RunOperation(Operation::Adding, [&] {
        if (!QFileInfo(folder).isDir())
            return;
        // The closing slash is relied on: walkFolder appends names directly, and storedNameOf cuts
        // one character to find the parent.
        m_startingFolder = QDir::cleanPath(folder) + QLatin1Char('/');
        try {
            if (m_bytesToProcess == 0)
                m_bytesToProcess = folderSize(m_startingFolder);
            result = walkFolder(QString(), QFileInfo(FileName()).canonicalFilePath());
        } catch (...) {
            // Cleared on both ways out; otherwise a later AddFile would name its file relative to
            // this folder.
            m_startingFolder.clear();
            throw;
        }
        m_startingFolder.clear();
    });
    return result;
}

// The relative path is empty or ends in a slash: "a/" and "b.txt" under "/data/docs/" give
// "/data/docs/a/b.txt". Files come before subfolders, each in name order, and the first false ends
// the whole walk.
bool TCustomArchiver::walkFolder(const QString& relative, const QString& archivePath) {
    const QDir dir(m_startingFolder + relative);
    const QStringList files = dir.entryList(nameFilters(), QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : files) {
        const QString path = m_startingFolder + relative + name;
        // The archive lies in the folder it is made of: it is not added to itself.
        if (QFileInfo(path).canonicalFilePath() == archivePath)
            continue;
        if (!addFile(path))
            return false;
    }
    bool walked = false;
    if (Options().has(oRecurseFolders)) {
        // Links to folders are not followed: a link to a parent folder would never end.
        const QStringList folders =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString& name : folders) {
            walked = true;
            if (!walkFolder(relative + name + QLatin1Char('/'), archivePath))
                return false;
        }
    }
    // A folder counts as empty when no file matches the filter and no subfolder was walked, so one
    // that holds only filtered-out files gets an entry too. The "." at the end makes addFile write
    // a folder entry.
    if (files.isEmpty() && !walked && Options().has(oStoreEmptyFolders))
        return addFile(m_startingFolder + relative + QLatin1Char('.'));
    return true;
}

// ----- blocks

bool TCustomArchiver::CompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize) {
    if (!OnCompressBlock) {
        // Nothing is copied to dest; the equal size tells the caller to keep using its source.
        destSize = srcSize;
        return true;
    }
    int size = int(destSize);
    const int capacity = size;
    if (!OnCompressBlock(*this, dest, size, src, int(srcSize), m_compressionLevel) || size < 0 ||
        size > capacity)
        return false;
    destSize = size;
    return true;
}

qsizetype TCustomArchiver::EncryptBlock(quint8* block, qsizetype size, qsizetype capacity) {
    if (!OnCryptBlock)
        return size;
    // The handler writes its result into the block itself, so it reads from a copy. The result may
    // be longer, up to the capacity: a cipher with 8-byte blocks turns 20001 bytes into 20008.
    std::vector<quint8> source(block, block + size);
    int stored = int(capacity);
    OnCryptBlock(*this, block, source.data(), stored, int(size));
    if (stored < 0 || stored > capacity)
        RaiseAs<EArchiverCompress>(TMsg::CouldNotCompressBlock);
    return stored;
}

} // namespace cv::archive
