// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/CompoundFile.h"

#include "platform/SpreadsheetText.h"

#include <QList>

namespace cv::spreadsheet {

// Walks a compound file held in memory down to one named stream and returns its bytes. The header
// gives the sector sizes and the allocation table, the table gives the directory's chain, and the
// directory entry gives the stream's start and size. Large streams are then read by sectors, small
// ones by mini sectors cut from the mini stream. A failure gives an empty array, just as a stream
// of length zero does.
QByteArray CompoundFile::Stream(const QByteArray& file, const QStringList& names) {
    // Little-endian: the bytes 34 12 give 0x1234. A read beyond the end gives 0, so offsets
    // computed from the file's own numbers need no check before the call.
    auto u16 = [&](qsizetype at) -> quint32 {
        return at + 2 <= file.size() ? quint32(quint8(file[at])) | quint32(quint8(file[at + 1])) << 8 : 0;
    };
    auto u32 = [&](qsizetype at) -> quint32 { return u16(at) | u16(at + 2) << 16; };
    if (file.size() < 512)
        return {};
    const int shift = int(u16(0x1E));
    const int miniShift = int(u16(0x20));
    // These limits keep the shifts below defined and the divisors above zero: sectors of 512 to
    // 4096 bytes, mini sectors of at least 64 and smaller than a sector.
    if (shift < 9 || shift > 12 || miniShift < 6 || miniShift >= shift)
        return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qsizetype maxSectors = file.size() / sectorSize + 1;
    // The header fills the room of one sector, so with 512-byte sectors sector 0 starts at 512 and
    // sector 3 at 2048.
    auto sectorAt = [&](quint32 sid) -> qsizetype { return (qsizetype(sid) + 1) * sectorSize; };
    constexpr quint32 kEnd = 0xFFFFFFFE;

    // The allocation table: its sectors are listed in the header and the chain of extension sectors.
    QList<quint32> fatSectors;
    const quint32 fatCount = u32(0x2C);
    for (quint32 i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
        fatSectors << u32(0x4C + 4 * i);
    quint32 difat = u32(0x44);
    // The guard ends a chain of extension sectors that leads back to itself. In a 512-byte sector
    // 127 numbers are taken and the last four bytes link to the next sector.
    for (qsizetype guard = 0; difat < kEnd && quint32(fatSectors.size()) < fatCount && guard < maxSectors;
         ++guard) {
        const qsizetype at = sectorAt(difat);
        for (qsizetype i = 0; i < sectorSize / 4 - 1 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(at + 4 * i);
        difat = u32(at + sectorSize - 4);
    }
    QList<quint32> fat;
    for (quint32 sid : fatSectors) {
        const qsizetype at = sectorAt(sid);
        // An entry's position in the table is its sector number. Leaving out an unreadable sector
        // would shift the entries after it, so the whole read fails.
        if (at + sectorSize > file.size())
            return {};
        for (qsizetype i = 0; i < sectorSize / 4; ++i)
            fat << u32(at + 4 * i);
    }
    // Each entry names the next sector: from 2, with table[2] = 5 and table[5] = 0xFFFFFFFE, come
    // 2 and 5. A number outside the table ends the chain quietly, and the limit ends a loop.
    auto chain = [&](quint32 start, const QList<quint32>& table, qsizetype limit) {
        QList<quint32> sids;
        for (quint32 sid = start; sid < kEnd && sid < quint32(table.size()) && sids.size() < limit;
             sid = table[sid])
            sids << sid;
        return sids;
    };
    auto readChain = [&](quint32 start) {
        QByteArray data;
        for (quint32 sid : chain(start, fat, maxSectors)) {
            const qsizetype at = sectorAt(sid);
            if (at + sectorSize > file.size())
                return QByteArray();
            data += file.mid(at, sectorSize);
        }
        return data;
    };

    const QByteArray directory = readChain(u32(0x30));
    QByteArray miniStream;
    for (qsizetype e = 0; e + 128 <= directory.size(); e += 128) {
        const auto entry = [&](qsizetype off) {
            return quint32(quint8(directory[e + off])) | quint32(quint8(directory[e + off + 1])) << 8;
        };
        const int nameBytes = int(entry(0x40));
        const int type = quint8(directory[e + 0x42]);
        const quint32 start = entry(0x74) | entry(0x76) << 16;
        const quint32 size = entry(0x78) | entry(0x7A) << 16;
        // The root's chain is the mini stream. It has to be met before a small stream's entry,
        // which is cut from it.
        if (type == 5) {
            miniStream = readChain(start);
            continue;
        }
        if (type != 2 || nameBytes < 2 || nameBytes > 64)
            continue;
        // The stored length counts bytes with the closing null: 18 for "Workbook", so 8 characters
        // are asked for.
        const QString name = Utf16At(directory, e, nameBytes / 2 - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            continue;
        if (size >= u32(0x38)) {
            const QByteArray data = readChain(start);
            // Chains give whole sectors, so the tail is cut: 5000 bytes in 512-byte sectors arrive
            // as 5120. A chain that ended early gives nothing rather than part of a stream.
            return data.size() >= qsizetype(size) ? data.left(size) : QByteArray();
        }
        // A small stream lies in the mini stream, sectors of its own table.
        QList<quint32> miniFat;
        const QByteArray miniTable = readChain(u32(0x3C));
        for (qsizetype i = 0; i + 4 <= miniTable.size(); i += 4)
            miniFat << (quint32(quint8(miniTable[i])) | quint32(quint8(miniTable[i + 1])) << 8 |
                        quint32(quint8(miniTable[i + 2])) << 16 | quint32(quint8(miniTable[i + 3])) << 24);
        const qsizetype miniSize = qsizetype(1) << miniShift;
        QByteArray data;
        for (quint32 sid : chain(start, miniFat, miniStream.size() / miniSize + 1)) {
            if ((qsizetype(sid) + 1) * miniSize > miniStream.size())
                return {};
            data += miniStream.mid(qsizetype(sid) * miniSize, miniSize);
        }
        return data.size() >= qsizetype(size) ? data.left(size) : QByteArray();
    }
    return {};
}

} // namespace cv::spreadsheet
