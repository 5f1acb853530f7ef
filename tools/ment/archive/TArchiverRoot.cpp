// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TArchiverRoot.h"

#include "tools/ment/archive/ArchiveRecords.h"
#include "tools/ment/archive/ArchiverDialogs.h"
#include "tools/ment/archive/FileStamps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <utility>

namespace cv::archive {

namespace {
// Larger blocks than this are damage: no writer makes them, and the buffers follow the block size.
constexpr qint32 kMaxBlockSize = 16 * 1024 * 1024;
// No stored name is longer: a path of the system that wrote it holds at most 32767 characters.
constexpr qint32 kMaxNameBytes = 65535;
// Room behind the block buffers for the cipher's padding and its count byte.
constexpr size_t kBufferSlack = 16;
} // namespace

TArchiverRoot::TArchiverRoot()
    : m_messages(std::make_unique<TMessages>()) {
    m_messages->SetLanguage(m_language);
}

TArchiverRoot::~TArchiverRoot() {
    // Set first, because AfterClose and ClearFileList look at it before calling the host.
    // DoClose(true) also leaves out the before and after steps. Derived parts are already
    // destroyed here, so virtual calls end in this class.
    m_destroying = true;
    try {
        DoClose(true);
    } catch (...) {
        // A destructor does not throw; the file is closed by its own destructor.
    }
}

void TArchiverRoot::SetBlockSize(int size) {
    if (size >= 1024)
        m_blockSize = size;
}

void TArchiverRoot::SetFileName(const QString& fileName) {
    if (fileName == m_fileName)
        return;
    if (m_open || m_file)
        Close();
    m_fileName = fileName;
    splitFileName();
}

void TArchiverRoot::SetLanguage(TLanguage language) {
    m_language = language;
    m_messages->SetLanguage(language);
}

// For "/b/data-002.mmm" the folder is "/b/", the extension ".mmm" and the base name "data", so the
// name of a later segment leads to the archive's base name. "data002" and "2024" stay whole,
// having no hyphen before the digits. Without a slash the folder part is empty.
void TArchiverRoot::splitFileName() {
    const qsizetype slash = m_fileName.lastIndexOf(QLatin1Char('/'));
    m_folderPart = m_fileName.left(slash + 1);
    const QString name = m_fileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    m_extension = dot >= 0 ? name.mid(dot) : QString();
    m_baseName = dot >= 0 ? name.left(dot) : name;
    // A trailing group of a hyphen and digits names the segment, not the archive.
    qsizetype digits = m_baseName.size();
    while (digits > 0 && m_baseName[digits - 1].isDigit())
        --digits;
    if (digits > 0 && digits < m_baseName.size() && m_baseName[digits - 1] == QLatin1Char('-'))
        m_baseName.truncate(digits - 1);
}

// Segment 1 bears the base name with the archive's own extension; later ones get at least three
// digits and a fixed extension: 2 gives "data-002.mmm", 1000 gives "data-1000.mmm". The call also
// records the number in m_lastSegmentNamed, so it is not a pure query.
QString TArchiverRoot::GetSegmentFileName(int segment) {
    m_lastSegmentNamed = segment;
    if (segment <= 1)
        return m_folderPart + m_baseName + m_extension;
    return m_folderPart + m_baseName + QLatin1Char('-') +
           QString::number(segment).rightJustified(3, QLatin1Char('0')) + QStringLiteral(".mmm");
}

// An archive is whole only when its segment is marked last and numbered 1 or lower. Segment 1
// without the mark and segment 3 with it both count as segmented.
bool TArchiverRoot::IsSegmented() const {
    return !((m_header.ArchiveFlags & ArchiveFlag::LastSegment) && m_header.Segment <= 1);
}

bool TArchiverRoot::IsEmpty() const {
    return m_header.ArchiveTotals.FileCount + m_header.SegmentTotals.FileCount == 0;
}

void TArchiverRoot::Assign(const TArchiverRoot& source) {
    SetBlockSize(source.BlockSize());
    SetErrorAction(source.ErrorAction());
    // May close an archive open in this object. That close goes by the object's old options,
    // oCreateReadOnly among them, because SetOptions comes last.
    SetFileName(source.FileName());
    SetFilter(source.Filter());
    m_language = source.m_language;
    m_messages->Assign(source.Messages());
    SetOptions(source.Options());
}

qint64 TArchiverRoot::GetHeaderSize() const {
    return kHeaderFixedSize + m_headerCommentBytes;
}

qint32 TArchiverRoot::GetSignature() {
    // Asked again at each header read and write, so a handler must give the same answer both
    // times, or its own archive is refused with BadSignature.
    int signature = kDefaultSignature;
    if (OnGetSignature)
        OnGetSignature(*this, signature);
    return signature;
}

qint64 TArchiverRoot::GetBlockBufferSize() const {
    return m_header.BlockSize;
}

void TArchiverRoot::Raise(TMsg key, const QVariantList& args) const {
    throw EArchiver(*m_messages, key, args);
}

void TArchiverRoot::SilentAbort() {
    throw EAbort(MessageText(QString()));
}

bool TArchiverRoot::RefuseWhenBusy() {
    if (!IsBusy())
        return false;
    if (m_options.has(oShowBusyMessage))
        ShowMessageBox(TMsg::ArchiverBusy,
                       m_messages->Format(TMsg::ArchiverBusy, {QString::fromLatin1(ClassName())}), 1,
                       BoxButton::Ok);
    return true;
}

int TArchiverRoot::ShowMessageBox(TMsg key, const QString& text, int kind, int buttons) {
    // Time spent in a dialog is kept out of the operation's clock. Outside an operation both timer
    // calls do nothing.
    PauseTimer();
    const int result = ShowArchiverMessageBox(key, text, kind, buttons);
    ResumeTimer();
    return result;
}

bool TArchiverRoot::InputQuery(const QString& title, const QString& prompt, QString& value) {
    PauseTimer();
    const bool ok = ArchiverInputQuery(title, prompt, value, false);
    ResumeTimer();
    return ok;
}

bool TArchiverRoot::PasswordQuery(const QString& title, const QString& prompt, QString& value) {
    PauseTimer();
    const bool ok = ArchiverInputQuery(title, prompt, value, true);
    ResumeTimer();
    return ok;
}

// ----- opening and closing

void TArchiverRoot::Open() {
    if (RefuseWhenBusy())
        return;
    if (m_open)
        return;
    DoOpen();
}

void TArchiverRoot::DoOpen() {
    if (m_open)
        return;
    // Runs before the name is tested, so an OnBeforeOpen handler can still set it.
    BeforeOpen();
    if (m_fileName.isEmpty())
        Raise(TMsg::FileNameNeeded);
    if (QFileInfo::exists(m_fileName))
        OpenArchiveFile();
    else
        CreateArchive();
    // From here on a failure must give up the file just opened. If the host refuses the archive,
    // m_open is still false and DoClose only closes the file. Once m_open is set, a failure in
    // AfterOpen takes the full close, with BeforeClose and AfterClose.
    try {
        bool accept = true;
        if (OnAcceptArchive)
            OnAcceptArchive(*this, m_header, accept);
        if (!accept)
            Raise(TMsg::AcceptArchiveFailed);
        ComputeTotals();
        m_open = true;
        AllocateBuffers();
        AfterOpen();
    } catch (...) {
        DoClose(false);
        throw;
    }
}

void TArchiverRoot::BeforeOpen() {
    ClearFileList();
    m_savedFileName = m_fileName;
    m_savedOptions = m_options;
    if (OnBeforeOpen)
        OnBeforeOpen(*this);
}

void TArchiverRoot::AfterOpen() {
    if (OnAfterOpen)
        OnAfterOpen(*this);
}

void TArchiverRoot::ComputeTotals() {
    m_elapsedMs = 0;
}

void TArchiverRoot::CreateArchive() {
    Raise(TMsg::CanNotCreateArchive);
}

void TArchiverRoot::Close() {
    if (IsBusy())
        return;
    DoClose(false);
}

void TArchiverRoot::DoClose(bool destroying) {
    if (m_open) {
        if (!destroying)
            BeforeClose();
        CloseArchiveFile();
        m_key.fill(QLatin1Char('\0'));
        m_key.clear();
        // Must precede FreeBuffers, which keeps the buffers as long as the archive is open. While
        // an operation is still running they stay until FinishOperation.
        m_open = false;
        FreeBuffers();
        if (!destroying)
            AfterClose();
    } else {
        CloseArchiveFile();
    }
}

void TArchiverRoot::BeforeClose() {
    if (OnBeforeClose)
        OnBeforeClose(*this);
}

void TArchiverRoot::AfterClose() {
    ClearFileList();
    if (OnAfterClose && !m_destroying)
        OnAfterClose(*this);
}

void TArchiverRoot::ClearFileList() {
    m_fileList.clear();
    if (OnClearFileList && !m_destroying)
        OnClearFileList(*this);
}

// ----- the archive file

void TArchiverRoot::CreateArchiveFile() {
    CloseArchiveFile();
    if (m_folderPart.isEmpty() || !MakePrivateFolders(m_folderPart))
        Raise(TMsg::CannotCreateDir);
    DetectSFXOffset();
    // An archive holds business data: its owner alone reads it, whatever the umask.
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    m_file = std::make_unique<QFile>(m_fileName);
    // A file named in m_reservedFile may be truncated, but only once, since exchange empties the
    // field. For another name NewOnly lets the open fail on an existing file, so that nothing is
    // overwritten.
    const bool reserved = !m_reservedFile.isEmpty() && std::exchange(m_reservedFile, {}) == m_fileName;
    const QIODevice::OpenMode mode =
        QIODevice::ReadWrite | QIODevice::Unbuffered | (reserved ? QIODevice::Truncate : QIODevice::NewOnly);
    // The mode given to open is subject to the umask and does not change a reserved file that
    // already exists, so the permissions are set again on the open file.
    if (!m_file->open(mode, ownerOnly) || !m_file->setPermissions(ownerOnly)) {
        m_file.reset();
        Raise(TMsg::CannotCreateFile, {m_fileName});
    }
    m_readOnly = false;
    WriteHeader();
}

void TArchiverRoot::OpenArchiveFile() {
    CloseArchiveFile();
    DetectSFXOffset();
    const QFileInfo info(m_fileName);
    m_file = std::make_unique<QFile>(m_fileName);
    m_readOnly = !info.isWritable() || !(GetOpenMode() & QIODevice::WriteOnly);
    bool opened = false;
    if (!m_readOnly)
        opened = m_file->open(GetOpenMode() | QIODevice::Unbuffered);
    // Reached as well when opening for writing failed: the archive then opens for reading, and
    // m_readOnly records that.
    if (!opened) {
        m_readOnly = true;
        opened = m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    if (!opened || info.isDir()) {
        m_file.reset();
        Raise(TMsg::CannotOpenFile, {m_fileName});
    }
    try {
        readHeader();
    } catch (...) {
        m_file.reset();
        throw;
    }
}

// Fills a local header and copies it to m_header only after the checks, so a refused file leaves
// the former header in place. The order of the tests decides the message: fewer than 4 bytes or a
// foreign signature is BadSignature, a right signature with less than 8 bytes is CorruptArchive,
// then comes the version, and only then a header cut short.
void TArchiverRoot::readHeader() {
    const qint64 fileSize = m_file->size();
    QByteArray fixed(qsizetype(kHeaderFixedSize), '\0');
    qint64 got = 0;
    if (m_file->seek(m_archiveStart))
        got = std::max<qint64>(0, m_file->read(fixed.data(), kHeaderFixedSize));
    TArchiveHeader header;
    if (got < 4 || ReadInt32(fixed.constData()) != GetSignature())
        Raise(TMsg::BadSignature, {m_fileName});
    if (got < 8)
        Raise(TMsg::CorruptArchive, {m_fileName});
    const qint32 version = ReadInt32(fixed.constData() + 4);
    if (version != kArchiveVersion)
        Raise(TMsg::UnknownVersion);
    if (got < kHeaderFixedSize)
        Raise(TMsg::CorruptArchive, {m_fileName});
    const qint32 commentLength = DecodeHeaderFixed(fixed.constData(), header);
    // Offsets in the header count from m_archiveStart, not from the start of the file. With a file
    // of 10000 bytes and a start of 2000, header, comment and EndOffset must fit into 8000.
    const qint64 available = fileSize - m_archiveStart;
    if (commentLength < 0 || kHeaderFixedSize + commentLength > available)
        Raise(TMsg::CorruptArchive, {m_fileName});
    QByteArray comment(commentLength, '\0');
    if (commentLength > 0 && m_file->read(comment.data(), commentLength) != commentLength)
        Raise(TMsg::CorruptArchive, {m_fileName});
    header.Comment = DecodeCountedText(comment);
    const qint64 headerSize = kHeaderFixedSize + commentLength;
    if (header.BlockSize < 1 || header.BlockSize > kMaxBlockSize || header.EndOffset < headerSize ||
        header.EndOffset > available)
        Raise(TMsg::CorruptArchive, {m_fileName});
    m_header = header;
    // The comment as stored: its length decides where the entries start.
    m_headerCommentBytes = commentLength;
}

void TArchiverRoot::CloseArchiveFile() {
    if (!m_file)
        return;
    if (m_options.has(oCreateReadOnly) && !m_readOnly && !(m_header.ArchiveFlags & ArchiveFlag::ReadOnly)) {
        m_header.ArchiveFlags |= ArchiveFlag::ReadOnly;
        WriteHeader();
    }
    m_file.reset();
}

void TArchiverRoot::WriteHeader() {
    // A copy is written so that m_header keeps its own count: with 4 finished files and a fifth in
    // progress, the stored segment total says 5 while m_header stays at 4.
    TArchiveHeader written = m_header;
    written.Signature = GetSignature();
    if (m_writingFile)
        ++written.SegmentTotals.FileCount;
    // The host's bytes are gathered anew for each write. They start from zero, so a handler has to
    // fill in everything it wants kept.
    m_header.UserData.fill(0);
    if (OnWriteUserData)
        OnWriteUserData(*this, m_header.UserData);
    written.UserData = m_header.UserData;
    const QByteArray bytes = EncodeHeader(written);
    SeekArchive(m_archiveStart);
    WriteArchive(bytes.constData(), bytes.size());
    // Keeps GetHeaderSize in step with the comment just written. The file position now lies behind
    // the header, so a caller that goes on writing elsewhere must seek first.
    m_headerCommentBytes = bytes.size() - kHeaderFixedSize;
    AfterHeaderUpdate();
}

void TArchiverRoot::AfterHeaderUpdate() {
    if (OnAfterHeaderUpdate)
        OnAfterHeaderUpdate(*this);
}

void TArchiverRoot::SeekArchive(qint64 position) {
    if (!m_file || !m_file->seek(position))
        Raise(TMsg::CannotReadFile, {m_fileName});
}

void TArchiverRoot::ReadArchive(void* data, qint64 n) {
    if (n <= 0)
        return;
    if (!m_file || m_file->read(static_cast<char*>(data), n) != n)
        Raise(TMsg::CannotReadFile, {m_fileName});
}

void TArchiverRoot::WriteArchive(const void* data, qint64 n) {
    if (n <= 0)
        return;
    if (!m_file || m_file->write(static_cast<const char*>(data), n) != n)
        Raise(TMsg::CannotWriteFile, {m_fileName});
}

// Reads in two steps: the 4-byte name length first, then, once that length is within bounds, the
// rest of the record. position counts from the start of the file, and dataPos returns the position
// directly behind the record, where the part's stored blocks begin.
TFileEntry TArchiverRoot::ReadFileEntry(qint64 position, qint64& dataPos) {
    const qint64 end = EndPosition();
    char lengthBytes[4];
    if (position < FirstEntryPosition() || position + 4 > end)
        Raise(TMsg::CorruptArchive, {m_fileName});
    SeekArchive(position);
    ReadArchive(lengthBytes, 4);
    const qint32 nameLength = ReadInt32(lengthBytes);
    if (nameLength < 0 || nameLength > kMaxNameBytes || position + kRecordFixedSize + nameLength > end)
        Raise(TMsg::CorruptArchive, {m_fileName});
    QByteArray record(qsizetype(kRecordFixedSize) + nameLength, '\0');
    std::copy_n(lengthBytes, 4, record.data());
    ReadArchive(record.data() + 4, record.size() - 4);
    TFileEntry entry;
    DecodeEntryRecord(record.constData(), nameLength, entry);
    dataPos = position + record.size();
    // A part holds the bytes from its offset in the file, the last part up to the file's end; its
    // blocks lie inside the used part of the segment. A folder is one whole part without blocks.
    // Where a part that is not the last may stand, the walk over the segments decides.
    const int kind = entry.Flags & (EntryFlag::File | EntryFlag::Folder);
    const bool last = entry.Flags & EntryFlag::LastPart;
    // Added in 64 bits, as the sum of two 32-bit values could overflow. For a file of 1000 bytes,
    // offset 600 with part size 400 ends at 1000 and may be the last part; part size 300 ends at
    // 900 and passes only without the LastPart flag.
    const qint64 partEnd = qint64(entry.FileOffset) + entry.PartSize;
    const bool sizesAddUp = entry.FileSize >= 0 && entry.StoredSize >= 0 && entry.FileOffset >= 0 &&
                            entry.PartSize >= 0 && partEnd <= entry.FileSize &&
                            (!last || partEnd == entry.FileSize) && entry.PartStoredSize >= 0 &&
                            dataPos + entry.PartStoredSize <= end;
    if ((kind != EntryFlag::File && kind != EntryFlag::Folder) || !sizesAddUp ||
        (kind == EntryFlag::Folder && (entry.PartStoredSize != 0 || !last)))
        Raise(TMsg::CorruptArchive, {m_fileName});
    return entry;
}

QByteArray TArchiverRoot::WriteFileEntry(TFileEntry& entry) {
    // Taken from the current file position, relative to the archive's start, so the caller must
    // already stand at the record's place. The value stays in the caller's entry.
    entry.Offset = qint32(m_file->pos() - m_archiveStart);
    const std::optional<QByteArray> record = EncodeEntryRecord(entry);
    if (!record)
        Raise(TMsg::CannotWriteFile, {m_fileName});
    WriteArchive(record->constData(), record->size());
    return *record;
}

// ----- operations, progress, errors

void TArchiverRoot::RunOperation(Operation kind, const std::function<void()>& work) {
    // Stands outside the try block because it undoes its own count when it fails; inside,
    // FinishOperation would run twice for one start.
    StartOperation(kind);
    try {
        if (!m_open)
            DoOpen();
        work();
    } catch (...) {
        FinishOperation();
        throw;
    }
    FinishOperation();
}

void TArchiverRoot::StartOperation(Operation kind) {
    // Operations may nest. The outermost one resets the counters, starts the clock and notifies
    // the host; an inner one merely raises the count, and its FinishOperation lowers it again.
    ++m_nesting;
    if (m_operation == Operation::None || m_nesting == 1)
        m_operation = kind;
    if (m_nesting > 1)
        return;
    try {
        m_yesToAllErrors = false;
        m_bytesToProcess = 0;
        m_bytesProcessed = 0;
        m_filesProcessed = 0;
        m_elapsedMs = 0;
        m_timerRunning = false;
        ResumeTimer();
        if (m_open)
            AllocateBuffers();
        if (OnStartOperation)
            OnStartOperation(*this);
        UpdateProgress();
    } catch (...) {
        FinishOperation();
        throw;
    }
}

void TArchiverRoot::FinishOperation() {
    if (m_nesting <= 0)
        return;
    // Cleanup waits for the outermost operation. The count has to reach 0 before FreeBuffers,
    // which does nothing while it is higher or the archive is open.
    if (--m_nesting > 0)
        return;
    FreeBuffers();
    PauseTimer();
    m_bytesToProcess = 0;
    m_bytesProcessed = 0;
    m_filesProcessed = 0;
    m_operation = Operation::None;
    if (!KeepsKey()) {
        m_key.fill(QLatin1Char('\0'));
        m_key.clear();
    }
    if (OnFinishOperation)
        OnFinishOperation(*this);
}

void TArchiverRoot::AllocateBuffers() {
    // With BlockSize 65536 this class gets 65536 + 16 = 65552 bytes per buffer; TArchiver, which
    // adds a hundredth, gets 65536 + 655 + 16 = 66207.
    const size_t size = size_t(std::max<qint64>(GetBlockBufferSize(), 0)) + kBufferSlack;
    if (m_buffer1.size() != size) {
        m_buffer1.assign(size, 0);
        m_buffer2.assign(size, 0);
    }
}

void TArchiverRoot::FreeBuffers() {
    if (m_nesting > 0 || m_open)
        return;
    std::vector<quint8>().swap(m_buffer1);
    std::vector<quint8>().swap(m_buffer2);
}

void TArchiverRoot::PauseTimer() {
    if (!m_timerRunning)
        return;
    m_elapsedMs += m_timer.elapsed();
    m_timerRunning = false;
}

void TArchiverRoot::ResumeTimer() {
    if (m_timerRunning || m_nesting == 0)
        return;
    m_timer.start();
    m_timerRunning = true;
}

void TArchiverRoot::UpdateProgress() {
    int percent = 0;
    // A single opened segment is measured in files, other cases in bytes: 50 of 200 gives 25. A
    // total of zero leaves 0 instead of dividing by it.
    if (m_options.has(oOpenSingleSegment)) {
        if (m_header.SegmentTotals.FileCount > 0)
            percent = int(std::lround(double(m_filesProcessed) / m_header.SegmentTotals.FileCount * 100));
    } else if (m_bytesToProcess > 0) {
        percent = int(std::lround(double(m_bytesProcessed) / double(m_bytesToProcess) * 100));
    }
    percent = std::clamp(percent, 0, 100);
    if (OnFileProgress)
        OnFileProgress(*this, percent);
    if (!OnShowTiming)
        return;
    const qint64 elapsed = m_elapsedMs + (m_timerRunning ? m_timer.elapsed() : 0);
    qint64 remaining = 0;
    // Extrapolates the average rate so far: 20000000 bytes in 4000 ms are 5000 per ms, so 30000000
    // more take 6000 ms. Without time, progress or remaining bytes the estimate stays 0.
    if (elapsed > 0 && m_bytesProcessed > 0 && m_bytesToProcess > m_bytesProcessed) {
        const double rate = double(m_bytesProcessed) / double(elapsed);
        remaining = qint64(double(m_bytesToProcess - m_bytesProcessed) / rate);
    }
    OnShowTiming(*this, std::chrono::milliseconds(elapsed), std::chrono::milliseconds(remaining));
}

void TArchiverRoot::DisplayMessage(const QString& status, const QString& log) {
    if (OnDisplayMessage)
        OnDisplayMessage(*this, status);
    if (OnAddToLog)
        OnAddToLog(*this, log);
}

TArchiverRoot::ErrorOutcome TArchiverRoot::HandleError(const std::exception& e, const TFileEntry& entry) {
    TErrorAction action = m_errorAction;
    if (OnError)
        OnError(*this, e, entry, action);
    bool goOn = action == TErrorAction::eaContinue;
    if (action == TErrorAction::eaAsk) {
        if (m_yesToAllErrors) {
            goOn = true;
        } else {
            PauseTimer();
            const auto* corvantis = dynamic_cast<const ECorvantis*>(&e);
            const QString text = corvantis ? corvantis->message() : QString::fromLocal8Bit(e.what());
            const int answer =
                AskContinueAfterError(text, entry.Name, entry.FileSize, DateTimeFromDayNumber(entry.Date));
            ResumeTimer();
            goOn = answer == Answer::Yes || answer == Answer::YesToAll;
            m_yesToAllErrors = answer == Answer::YesToAll;
        }
    }
    if (goOn) {
        // A skipped file counts as done with its full size, or the progress would fall short of
        // the total.
        m_bytesProcessed += entry.FileSize;
        return ErrorOutcome::GoOn;
    }
    // Tests the setting, not the action as the handler changed it: with eaAsk or a handler the
    // operation ends in EAbort instead of the original error. Rethrow is therefore returned only
    // for eaAbort without a handler.
    if (m_errorAction == TErrorAction::eaAsk || OnError)
        SilentAbort();
    return ErrorOutcome::Rethrow;
}

// ----- keys

bool TArchiverRoot::KeyLengthAccepted(const QString& key) {
    return key.size() >= 8 && key.size() <= 65;
}

void TArchiverRoot::EnterCryptKey() {
    // The handler gets one try and a wrong length raises an error, while the dialog below repeats
    // until the key is accepted and confirmed or the user cancels. m_key changes only after the
    // checks have passed.
    if (OnEnterCryptKey) {
        QString key;
        OnEnterCryptKey(*this, key);
        if (key.size() < 8)
            Raise(TMsg::KeyTooShort, {8});
        if (key.size() > 65)
            Raise(TMsg::KeyTooLong, {65});
        m_key = key;
        return;
    }
    const TMessages& m = *m_messages;
    for (;;) {
        QString key;
        if (!PasswordQuery(m.Text(TMsg::SystemMessage), m.Text(TMsg::EnterCryptKey), key))
            SilentAbort();
        if (key.size() < GetMinKeyLength()) {
            ShowMessageBox(TMsg::KeyTooShort, m.Format(TMsg::KeyTooShort, {GetMinKeyLength()}), 0,
                           BoxButton::Ok);
            continue;
        }
        if (key.size() > 65) {
            ShowMessageBox(TMsg::KeyTooLong, m.Format(TMsg::KeyTooLong, {65}), 0, BoxButton::Ok);
            continue;
        }
        QString confirmation;
        if (!PasswordQuery(m.Text(TMsg::SystemMessage), m.Text(TMsg::ConfirmCryptKey), confirmation))
            SilentAbort();
        if (confirmation != key) {
            ShowMessageBox(TMsg::KeyNotConfirmed, m.Text(TMsg::KeyNotConfirmed), 0, BoxButton::Ok);
            continue;
        }
        m_key = key;
        return;
    }
}

// Unlike EnterCryptKey this does not test the length: TArchiver::DecryptBlock, when it does the
// decryption itself, reports a key of unfit length as BadKey.
void TArchiverRoot::RequestCryptKey() {
    QString key;
    if (OnRequestCryptKey) {
        OnRequestCryptKey(*this, key);
    } else if (!PasswordQuery(m_messages->Text(TMsg::SystemMessage), m_messages->Text(TMsg::EnterDecryptKey),
                              key)) {
        SilentAbort();
    }
    m_key = key;
}

} // namespace cv::archive
