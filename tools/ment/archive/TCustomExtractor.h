// SPDX-License-Identifier: LicenseRef-Corvantis
// The reader of archives: lists the entries, extracts them below ExtractPath with their dates and
// attributes, or reads one entry into a device (a pipe into a restore program). Every size and
// length taken from the file is checked against the buffers and the used part of the archive
// before it is used; a name that would lead outside ExtractPath, or through a symbolic link there,
// is refused. Without a decompression or decryption event this class copies payloads unchanged;
// TArchiver inflates and decrypts them.
#pragma once

#include "tools/ment/archive/TArchiverRoot.h"
#include "tools/ment/archive/TCustomSFXGenerator.h"

#include <QDateTime>

namespace cv::archive {

class TCustomExtractor : public TArchiverRoot {
public:
    TCustomExtractor();

    const QString& ExtractPath() const { return m_extractPath; }
    void SetExtractPath(const QString& path) { m_extractPath = path; }
    TRestoreAction RestoreAction() const { return m_restoreAction; }
    void SetRestoreAction(TRestoreAction action) { m_restoreAction = action; }
    TCustomSFXGenerator* SFXGenerator() const { return m_sfxGenerator; }
    void SetSFXGenerator(TCustomSFXGenerator* generator) { m_sfxGenerator = generator; }
    TExtrMessages& Messages() { return static_cast<TExtrMessages&>(TArchiverRoot::Messages()); }
    const TExtrMessages& Messages() const {
        return static_cast<const TExtrMessages&>(TArchiverRoot::Messages());
    }

    std::function<void(TArchiverRoot& Sender, const TFileEntry& FileEntry)> OnEnumeration;
    std::function<void(TArchiverRoot& Sender, const TFileEntry& FileEntry, QString& DestPath, bool& Accept)>
        OnExtractFile;
    std::function<void(TArchiverRoot& Sender, int Index, QString& DestPath, bool& Accept)>
        OnExtractFileByIndex;
    std::function<void(TArchiverRoot& Sender, const TFileEntry& FileEntry, const QString& DestPath)>
        OnFileExtracted;
    // DestSize holds the capacity on entry and the bytes produced on return.
    std::function<bool(TArchiverRoot& Sender, quint8* DestBlock, int& DestSize, const quint8* SrcBlock,
                       int SrcSize)>
        OnUncompressBlock;
    std::function<void(TArchiverRoot& Sender, quint8* DestBlock, const quint8* SrcBlock, int& DestSize,
                       int SrcSize)>
        OnDecryptBlock;
    std::function<void(TArchiverRoot& Sender)> OnSegmentChanged;
    // A segment's file is missing or is not that segment: the host names the file (an empty name
    // ends the operation). Without it the reader stops with LocateSegment or WrongSegment.
    std::function<void(TArchiverRoot& Sender, int Segment, QString& FileName)> OnLocateSegment;

    // Extracts every entry below ExtractPath. Does nothing while another operation runs.
    void ExtractFiles();
    // Lists every entry (the events, and the file list with oMaintainFileDirectory).
    void EnumerateFiles();
    // Writes the data of the first entry of this stored name into the device, block by block. False
    // when the archive holds no such file. A failure raises.
    bool ExtractToDevice(const QString& storedName, QIODevice& target);

    // Makes segment k the archive's current file, its header checked: the archive's identifier and
    // the number k. Does nothing when it is the current one.
    void OpenSegment(int segment);
    // Makes the last segment the current file (oOpenSingleSegment: stays).
    void GoToLastSegment();

    void Assign(const TArchiverRoot& source) override;
    const char* ClassName() const override { return "TCustomExtractor"; }
    ~TCustomExtractor() override;

protected:
    void AfterOpen() override;
    void BeforeClose() override;
    // The inner archive of an encrypted solid one keeps the outer archive's key.
    bool KeepsKey() const override {
        return TArchiverRoot::KeepsKey() || (m_solid.active && (m_solid.outerFlags & ArchiveFlag::Encrypted));
    }
    void ComputeTotals() override;
    void AfterHeaderUpdate() override;
    void DetectSFXOffset() override;
    QIODevice::OpenMode GetOpenMode() const override { return QIODevice::ReadOnly; }

    // Inflates a compressed payload into dest (destSize: capacity in, bytes out); false on failure.
    virtual bool UncompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize);
    // Decrypts a payload of storedSize bytes in place and returns its plain length; raises BadKey
    // for a payload that cannot be a cipher's output.
    virtual qsizetype DecryptBlock(quint8* block, qsizetype storedSize);

    // Walks the entry records of the archive from the first one of its first segment; the visitor
    // gets each entry with the position of its record and of its first block in the current
    // segment (CurrentSegment()), and returns false to stop the walk. The parts that continue a
    // file in the next segments are checked and passed over.
    void WalkEntries(const std::function<bool(const TFileEntry&, qint64 recordPos, qint64 dataPos)>& visit);
    // Reads the blocks of an entry from dataPos of the current segment, and of its further parts in
    // the next segments, and hands each block's data to the sink.
    void ReadEntryData(const TFileEntry& entry, qint64 dataPos,
                       const std::function<void(const quint8*, qsizetype)>& sink);
    int CurrentSegment() const { return m_header.Segment; }

    // A solid archive's one entry is its inner archive: unpacked into a file of the temporary
    // folder when the archive is opened, which then is the archive the operations work on; closing
    // goes back to the outer archive and removes it. The writer packs it again when it changed.
    virtual void OpenSolidContent();
    virtual void CloseSolidContent();
    // True for a component that may make archives (the writer).
    virtual bool CreatesArchives() const { return false; }
    // Entering and leaving the inner archive of a solid one: the writer drops its segment size.
    virtual void EnterSolidContent() {}
    virtual void LeaveSolidContent() {}

    struct SolidContent {
        bool active = false;
        QString innerFile;
        QString outerFile;
        TOptions outerOptions;
        QDateTime unpacked; // the inner file's date after unpacking; invalid for a new one
        quint8 outerFlags = 0;
    };

    qint64 m_totalStoredBytes = 0;
    SolidContent m_solid;

private:
    void extractEntry(const TFileEntry& entry, qint64 dataPos, int index);
    void writeFile(const TFileEntry& entry, qint64 dataPos, const QString& target);
    // The target folder of an entry below ExtractPath with its folders created; raises UnsafeEntryName.
    QString prepareFolder(const QString& folder, const QStringList& below);
    bool skipExisting(const TFileEntry& entry, const QString& target);
    void skipData(const TFileEntry& entry);
    void readPart(const TFileEntry& part, qint64 dataPos,
                  const std::function<void(const quint8*, qsizetype)>& sink);
    // Creates the inner file of a solid archive under a free temporary name and gives the name.
    QString reserveTemporaryArchive() const;
    void listEntries();

    QString m_extractPath;
    TRestoreAction m_restoreAction = TRestoreAction::raAsk;
    TCustomSFXGenerator* m_sfxGenerator = nullptr;
    bool m_yesToAllOverwrite = false;
};

} // namespace cv::archive
