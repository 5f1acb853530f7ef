// SPDX-License-Identifier: LicenseRef-Corvantis
// The root of the archive components: the archive's file name and options, the header of the open
// archive file, the operation bracket with progress and timing, the error protocol of a failed file,
// the key prompts and the names of segment files. TCustomExtractor reads archives on top of it,
// TCustomArchiver writes them, TArchiver adds zlib and the Blowfish cipher. Single-threaded: every
// call and event runs on the caller's thread, and an operation started from inside an event of a
// running one is refused.
#pragma once

#include "tools/ment/archive/ArchiverTypes.h"
#include "tools/ment/archive/EArchiver.h"
#include "tools/ment/archive/TMessages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace cv::archive {

class TArchiverRoot {
public:
    TArchiverRoot();
    virtual ~TArchiverRoot();
    TArchiverRoot(const TArchiverRoot&) = delete;
    TArchiverRoot& operator=(const TArchiverRoot&) = delete;

    // Uncompressed bytes per block of a new archive; a value below 1024 is ignored.
    int BlockSize() const { return m_blockSize; }
    void SetBlockSize(int size);
    TErrorAction ErrorAction() const { return m_errorAction; }
    void SetErrorAction(TErrorAction action) { m_errorAction = action; }
    // Setting another name closes the archive first.
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    // The file mask of the files a folder walk adds ("*.*" or "*" for every file).
    const QString& Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    TLanguage Language() const { return m_language; }
    void SetLanguage(TLanguage language);
    TMessages& Messages() { return *m_messages; }
    const TMessages& Messages() const { return *m_messages; }
    // Copies every text the component's own messages hold.
    void SetMessages(const TMessages& messages) { m_messages->Assign(messages); }
    TOptions Options() const { return m_options; }
    void SetOptions(TOptions options) { m_options = options; }

    std::function<void(TArchiverRoot& Sender, const TArchiveHeader& Header, bool& Accept)> OnAcceptArchive;
    std::function<void(TArchiverRoot& Sender, TUserData& UserData)> OnWriteUserData;
    std::function<void(TArchiverRoot& Sender, const std::exception& E, const TFileEntry& FileEntry,
                       TErrorAction& ErrorAction)>
        OnError;
    std::function<void(TArchiverRoot& Sender, int Percent)> OnFileProgress;
    std::function<void(TArchiverRoot& Sender)> OnStartOperation;
    std::function<void(TArchiverRoot& Sender)> OnFinishOperation;
    std::function<void(TArchiverRoot& Sender, QString& Key)> OnEnterCryptKey;
    std::function<void(TArchiverRoot& Sender, QString& Key)> OnRequestCryptKey;
    std::function<void(TArchiverRoot& Sender)> OnBeforeOpen;
    std::function<void(TArchiverRoot& Sender)> OnAfterOpen;
    std::function<void(TArchiverRoot& Sender)> OnBeforeClose;
    std::function<void(TArchiverRoot& Sender)> OnAfterClose;
    std::function<void(TArchiverRoot& Sender, int& Signature)> OnGetSignature;
    std::function<void(TArchiverRoot& Sender)> OnAfterHeaderUpdate;
    std::function<void(TArchiverRoot& Sender, const QString& Comment)> OnShowComment;
    std::function<void(TArchiverRoot& Sender, std::chrono::milliseconds ElapsedTime,
                       std::chrono::milliseconds RemainingTime)>
        OnShowTiming;
    std::function<void(TArchiverRoot& Sender, const QString& msg)> OnDisplayMessage;
    std::function<void(TArchiverRoot& Sender, const QString& msg)> OnAddToLog;
    std::function<void(TArchiverRoot& Sender)> OnClearFileList;

    // Opens the archive named by FileName, creating it when it does not exist and the component can
    // create archives. Does nothing while an operation runs or when the archive is open.
    void Open();
    // Does nothing while an operation runs.
    void Close();
    bool IsOpen() const { return m_open; }
    bool IsBusy() const { return m_nesting > 0; }
    // False only while a solid archive is being recompressed at closing, which never happens here.
    bool CanAbortNow() const { return true; }
    bool IsSegmented() const;
    bool IsEmpty() const;

    // Copies the published settings of another component.
    virtual void Assign(const TArchiverRoot& source);

    // The file of segment k: segment 1 is "<folder><base name><extension>", segment k >= 2
    // "<folder><base name>-<k, three digits at least>.mmm", the base name being the archive's name
    // without its extension and without a trailing group of a hyphen and digits.
    QString GetSegmentFileName(int segment);

    const TArchiveHeader& Header() const { return m_header; }
    const QList<TFileObject>& FileList() const { return m_fileList; }
    // Where the archive starts in its file: after a self-extractor program, else 0.
    qint64 ArchiveStart() const { return m_archiveStart; }
    qint64 GetHeaderSize() const;

    virtual const char* ClassName() const { return "TArchiverRoot"; }

protected:
    enum class Operation { None, Adding, Extracting, Listing };

    virtual qint32 GetSignature();
    virtual void WriteHeader();
    virtual void StartOperation(Operation kind);
    virtual void FinishOperation();
    // The key is kept from one operation to the next for an encrypted archive.
    virtual bool KeepsKey() const { return (m_header.ArchiveFlags & ArchiveFlag::Encrypted) != 0; }
    virtual void EnterCryptKey();
    virtual void RequestCryptKey();
    // The shortest key the prompt takes: the cipher's shortest.
    virtual int GetMinKeyLength() const { return 8; }
    virtual qint64 GetBlockBufferSize() const;
    virtual void BeforeOpen();
    virtual void AfterOpen();
    virtual void BeforeClose();
    virtual void AfterClose();
    virtual void AfterHeaderUpdate();
    virtual void ComputeTotals();
    virtual void CreateArchive();
    virtual QIODevice::OpenMode GetOpenMode() const { return QIODevice::ReadOnly; }
    virtual void DetectSFXOffset() { m_archiveStart = 0; }
    virtual int ShowMessageBox(TMsg key, const QString& text, int kind, int buttons);
    virtual bool InputQuery(const QString& title, const QString& prompt, QString& value);
    virtual bool PasswordQuery(const QString& title, const QString& prompt, QString& value);

    [[noreturn]] void Raise(TMsg key, const QVariantList& args = {}) const;
    template <class E> [[noreturn]] void RaiseAs(TMsg key, const QVariantList& args = {}) const {
        throw E(*m_messages, key, args);
    }
    [[noreturn]] static void SilentAbort();

    // True (after the busy text with oShowBusyMessage) while an operation runs.
    bool RefuseWhenBusy();
    // Runs an operation between StartOperation and FinishOperation, opening the archive first.
    void RunOperation(Operation kind, const std::function<void()>& work);
    void DoOpen();
    void DoClose(bool destroying);

    // The archive file: created with its folders and header, or opened with its header checked.
    void CreateArchiveFile();
    void OpenArchiveFile();
    void CloseArchiveFile();
    // The entry record at an absolute position of the archive file, checked against the used part
    // of the file; dataPos receives the position of its first block.
    TFileEntry ReadFileEntry(qint64 position, qint64& dataPos);
    // Writes the record at the current position of the file (its Offset set from it).
    QByteArray WriteFileEntry(TFileEntry& entry);

    // The archive's current file changes without closing the archive: another segment, or the inner
    // archive of a solid one. The names of the segments keep coming from the first one's.
    void SetCurrentFile(const QString& fileName) { m_fileName = fileName; }
    // The folder in which segments after the current one are looked for or made.
    void SetSegmentFolder(const QString& folder) { m_folderPart = folder; }
    const QString& SegmentFolder() const { return m_folderPart; }
    const QString& BaseName() const { return m_baseName; }
    bool IsLastSegment() const { return (m_header.ArchiveFlags & ArchiveFlag::LastSegment) != 0; }

    // Reads or writes exactly n bytes at the file's position; a short transfer is a read or write
    // failure of the archive.
    void ReadArchive(void* data, qint64 n);
    void WriteArchive(const void* data, qint64 n);
    void SeekArchive(qint64 position);
    qint64 EndPosition() const { return m_archiveStart + m_header.EndOffset; }
    qint64 FirstEntryPosition() const { return m_archiveStart + GetHeaderSize(); }

    enum class ErrorOutcome { GoOn, Rethrow };
    // The error protocol of a file that failed: GoOn, Rethrow (the caller rethrows the exception it
    // caught), or a silent abort thrown from here.
    ErrorOutcome HandleError(const std::exception& e, const TFileEntry& entry);
    void UpdateProgress();
    void PauseTimer();
    void ResumeTimer();
    void DisplayMessage(const QString& status, const QString& log);
    void ClearFileList();
    void AllocateBuffers();
    void FreeBuffers();
    // The key as the cipher takes it: 8 to 65 characters.
    static bool KeyLengthAccepted(const QString& key);

    std::unique_ptr<TMessages> m_messages;
    TArchiveHeader m_header;
    std::unique_ptr<QFile> m_file;
    // An empty file this component created for the archive it creates next (the inner archive of a
    // solid one), which CreateArchiveFile takes instead of refusing a file that exists.
    QString m_reservedFile;
    bool m_open = false;
    bool m_readOnly = false;
    QString m_key;
    TFileEntry m_currentEntry;
    // The two block buffers, each of GetBlockBufferSize bytes and a few bytes more for padding.
    std::vector<quint8> m_buffer1;
    std::vector<quint8> m_buffer2;
    int m_nesting = 0;
    Operation m_operation = Operation::None;
    qint64 m_bytesToProcess = 0;
    qint64 m_bytesProcessed = 0;
    int m_filesProcessed = 0;
    bool m_yesToAllErrors = false;
    // A file's record is written and its blocks follow: the header counts it in SegmentTotals.
    bool m_writingFile = false;
    QString m_savedFileName;
    TOptions m_savedOptions;
    QList<TFileObject> m_fileList;
    qint64 m_archiveStart = 0;
    // The byte count of the comment as the header on disk holds it.
    qint64 m_headerCommentBytes = 0;
    int m_lastSegmentNamed = 0;
    bool m_destroying = false;

private:
    void splitFileName();
    void readHeader();

    int m_blockSize = 65536;
    TErrorAction m_errorAction = TErrorAction::eaAsk;
    QString m_fileName;
    QString m_filter = QStringLiteral("*.*");
    TLanguage m_language = TLanguage::lgAutomatic;
    TOptions m_options{oStoreEmptyFolders, oCompress,    oEraseNewDisk, oConfirmFileDeletion,
                       oRecurseFolders,    oRestorePath, oSecureAccess, oShowBusyMessage};
    QString m_folderPart;
    QString m_baseName;
    QString m_extension;
    QElapsedTimer m_timer;
    qint64 m_elapsedMs = 0;
    bool m_timerRunning = false;
};

} // namespace cv::archive
