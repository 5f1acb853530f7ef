// SPDX-License-Identifier: LicenseRef-Corvantis
// The enumerations and option set of the archive components, and the records the components hand to
// their host: the header of an archive file and one entry record, as they are held in memory.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace cv::archive {

enum class TErrorAction { eaContinue, eaAbort, eaAsk };

enum class TLanguage {
    lgAutomatic,
    lgEnglish,
    lgFrench,
    lgChinese,
    lgPortuguese,
    lgGerman,
    lgItalian,
    lgRussian,
    lgSpanish,
    lgDanish,
    lgDutch,
    lgCzech
};

// The behaviour switches, in the bit order of the option set.
enum TOption : int {
    oStoreEmptyFolders,
    oShowEmptyFolders,
    oCreateReadOnly,
    oCreateSolidArchives,
    oCompress,
    oCrypt,
    oEraseFirstDisk,
    oEraseNewDisk,
    oConfirmFileDeletion,
    oEnumerateAfterOpen,
    oIncludeStartingDirectory,
    oRecurseFolders,
    oOpenSingleSegment,
    oRestorePath,
    oSecureAccess,
    oWriteSFXCode,
    oEncryptFiles,
    oMaintainFileDirectory,
    oNoSpanning,
    oShowBusyMessage,
    oDoNotUpdateFirstSegment
};

class TOptions {
public:
    constexpr TOptions() = default;
    constexpr TOptions(std::initializer_list<TOption> options) {
        for (TOption o : options)
            m_bits |= bit(o);
    }
    constexpr bool has(TOption o) const { return (m_bits & bit(o)) != 0; }
    constexpr TOptions& include(TOption o) {
        m_bits |= bit(o);
        return *this;
    }
    constexpr TOptions& exclude(TOption o) {
        m_bits &= ~bit(o);
        return *this;
    }
    constexpr TOptions& set(TOption o, bool on) { return on ? include(o) : exclude(o); }
    constexpr quint32 bits() const { return m_bits; }
    constexpr bool operator==(const TOptions&) const = default;

private:
    static constexpr quint32 bit(TOption o) { return quint32(1) << int(o); }
    quint32 m_bits = 0;
};

enum class TRestoreAction { raOverwrite, raSkip, raUpdate, raAsk, raExistingOnly, raUpdateExisting };
enum class TAddMode { amAdd, amAddAndReplace, amUpdate, amFreshen };
enum class TCompressionLevel { clMaximum, clNormal, clFast, clSuperFast, clNone };
enum class TPathStorage { psNone, psWhole, psRelative };

// Bits of the header's ArchiveFlags.
namespace ArchiveFlag {
constexpr quint8 Encrypted = 1;
constexpr quint8 Compressed = 2;
constexpr quint8 Solid = 4;
constexpr quint8 ReadOnly = 8;
constexpr quint8 LastSegment = 16;
} // namespace ArchiveFlag

// Bits of an entry record's Flags.
namespace EntryFlag {
constexpr quint8 File = 1;
constexpr quint8 Folder = 2;
constexpr quint8 LastPart = 4;
constexpr quint8 Encrypted = 8;
} // namespace EntryFlag

struct TArchiveTotals {
    qint32 FileCount = 0;
    double Size = 0;       // uncompressed bytes
    double StoredSize = 0; // bytes stored, each block with its 8-byte head
};

// The 132 bytes of the header that belong to the host.
using TUserData = std::array<quint8, 132>;

struct TArchiveHeader {
    qint32 Signature = 0;
    qint32 Version = 0;
    quint32 ArchiveID = 0;
    qint32 BlockSize = 0;
    qint32 EndOffset = 0;
    quint16 Segment = 0;
    quint8 ArchiveFlags = 0;
    TArchiveTotals ArchiveTotals;
    TArchiveTotals SegmentTotals;
    TUserData UserData{};
    std::array<quint8, 64> Reserved{};
    QString Comment;
};

struct TFileEntry {
    QString Name;    // the stored path, "\" between its parts
    double Date = 0; // day number since 1899-12-30, local time
    qint32 Attr = 0;
    qint16 StartSegment = 0;
    qint32 Offset = 0;
    qint32 FileOffset = 0;
    quint8 Flags = 0;
    qint32 FileSize = 0;
    qint32 StoredSize = 0;
    qint32 PartSize = 0;
    qint32 PartStoredSize = 0;

    bool isFolder() const { return (Flags & EntryFlag::Folder) != 0; }
    bool isEncrypted() const { return (Flags & EntryFlag::Encrypted) != 0; }
};

// One copy of an entry record in the component's file list.
struct TFileObject {
    TFileEntry FileEntry;
};

} // namespace cv::archive
