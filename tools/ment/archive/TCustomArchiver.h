// SPDX-License-Identifier: LicenseRef-Corvantis
// The writer of archives: creates a new archive and appends files, folders and streams to it as
// entries. Each file is read and written block by block; its record is written first and written
// again with the final sizes after its blocks, so that a stream of unknown length (a dump program's
// output on a pipe) needs no temporary file. A file that failed leaves the used part of the archive
// as it was. Files and each segment file stay below 2 GiB, since the format's sizes are 32-bit; an
// archive goes on in further segment files (unless oNoSpanning), and with oCreateSolidArchives its
// files are kept in one inner archive that is packed as its only entry.
#pragma once

#include "tools/ment/archive/TCustomExtractor.h"

#include <QDateTime>

namespace cv::archive {

// Where the record of one part of a file lies: its segment, its position in that segment's file.
struct PartRecord {
    int segment = 0;
    qint64 position = 0;
    TFileEntry entry;
};

class TCustomArchiver : public TCustomExtractor {
public:
    TCustomArchiver();

    TAddMode AddMode() const { return m_addMode; }
    void SetAddMode(TAddMode mode) { m_addMode = mode; }
    // May change between entries: every block takes the level that is set when it is written.
    TCompressionLevel CompressionLevel() const { return m_compressionLevel; }
    void SetCompressionLevel(TCompressionLevel level) { m_compressionLevel = level; }
    // The largest segment file, 0 for no limit; a positive size below three blocks raises
    // MaxSegmentSizeTooSmall. Without oNoSpanning the writer also starts a segment where a file
    // would pass the format's 2 GiB or the free space of its folder.
    int MaxSegmentSize() const { return m_maxSegmentSize; }
    void SetMaxSegmentSize(int size);
    int MinFreeSpace() const { return m_minFreeSpace; }
    void SetMinFreeSpace(int bytes) { m_minFreeSpace = bytes; }
    TPathStorage PathStorage() const { return m_pathStorage; }
    void SetPathStorage(TPathStorage storage) { m_pathStorage = storage; }
    TArchMessages& Messages() { return static_cast<TArchMessages&>(TArchiverRoot::Messages()); }
    const TArchMessages& Messages() const {
        return static_cast<const TArchMessages&>(TArchiverRoot::Messages());
    }

    std::function<void(TArchiverRoot& Sender, TFileEntry& FileEntry, bool& Accept)> OnAddFile;
    std::function<void(TArchiverRoot& Sender, const TFileEntry& FileEntry)> OnFileAdded;
    // DestSize holds the capacity on entry and the compressed length on return; false fails the file.
    std::function<bool(TArchiverRoot& Sender, quint8* DestBlock, int& DestSize, const quint8* SrcBlock,
                       int SrcSize, TCompressionLevel Level)>
        OnCompressBlock;
    std::function<void(TArchiverRoot& Sender, quint8* DestBlock, const quint8* SrcBlock, int& DestSize,
                       int SrcSize)>
        OnCryptBlock;
    std::function<void(TArchiverRoot& Sender, QIODevice& Stream)> OnWriteSFXCode;
    // The folder of segment Segment has too little room: the host names another folder (an empty
    // one ends the operation). Without it the writer stops with NotEnoughFreeSpaceOn.
    std::function<void(TArchiverRoot& Sender, int Segment, QString& Path)> OnNeedNewFolder;

    // Adds the files of the folder that match Filter, with its subfolders under oRecurseFolders;
    // the archive itself is never added. False when the folder does not exist or a file could not
    // be added; false and nothing done while another operation runs.
    bool AddDirectory(const QString& folder);
    // Adds one file, or the folder entry of a path whose name part is ".". False when the file does
    // not exist.
    bool AddFile(const QString& path);
    // Adds the data of a device up to its end as an entry of the stored name ("\" or "/" between
    // folders) with the given date and attributes.
    bool AddStream(const QString& storedName, QIODevice& source, const QDateTime& date, qint32 attributes);
    // Sets the comment of an archive that holds no entry; otherwise nothing happens.
    void SetComment(const QString& comment);

    void Assign(const TArchiverRoot& source) override;
    const char* ClassName() const override { return "TCustomArchiver"; }
    ~TCustomArchiver() override;

protected:
    void CreateArchive() override;
    void BeforeClose() override;
    void CloseSolidContent() override;
    bool CreatesArchives() const override { return true; }
    void EnterSolidContent() override;
    void LeaveSolidContent() override;
    QIODevice::OpenMode GetOpenMode() const override { return QIODevice::ReadWrite; }

    // Compresses src into dest (destSize: capacity in, length out). A length not below srcSize means
    // the block is stored raw. False fails the file with CouldNotCompressBlock.
    virtual bool CompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize);
    // Encrypts size bytes in place (the buffer holds capacity bytes) and returns the stored length.
    virtual qsizetype EncryptBlock(quint8* block, qsizetype size, qsizetype capacity);
    virtual void WriteSFXCode();

private:
    bool addFile(const QString& path);
    void writeEntry(TFileEntry& entry, QIODevice& source, const QString& sourceName, qint64 size);
    void writeFolderEntry(TFileEntry& entry);
    void checkWritable();
    qint64 readBlock(QIODevice& source, quint8* data, qint64 want, const QString& sourceName);
    void countEntry(const TFileEntry& entry);
    // Room for n more bytes at the file's position: false, or true after the next segment was
    // started. startNextSegment ends the current one (and the part of the file being written).
    bool needNewSegment(qint64 n);
    qint64 availableSpace(const QString& folder) const;
    bool placeGoodEnough(const QString& folder) const;
    void startNextSegment();
    void beginPart(qint64 fileOffset);
    void writePartRecord(const PartRecord& part);
    void updateFirstSegment();
    QString storedNameOf(const QString& path) const;
    bool walkFolder(const QString& relative, const QString& archivePath);
    QStringList nameFilters() const;
    qint64 folderSize(const QString& folder) const;

    TAddMode m_addMode = TAddMode::amAdd;
    TCompressionLevel m_compressionLevel = TCompressionLevel::clNormal;
    int m_maxSegmentSize = 0;
    int m_minFreeSpace = 1048576;
    TPathStorage m_pathStorage = TPathStorage::psRelative;
    // The folder being added, with its trailing separator; empty outside a folder walk.
    QString m_startingFolder;
    bool m_modified = false;
    bool m_switchingSegment = false;
    bool m_recompressing = false;
    int m_outerMaxSegmentSize = 0;
    // The file being written: its record as it stands, its bytes so far, and where each of its parts'
    // records lies (segment, position, the record), so that its final sizes reach every part.
    TFileEntry m_writing;
    qint64 m_writtenBytes = 0;
    qint64 m_writtenStored = 0;
    QList<PartRecord> m_parts;
};

} // namespace cv::archive
