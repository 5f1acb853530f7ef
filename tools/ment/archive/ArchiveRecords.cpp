// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/ArchiveRecords.h"

#include "platform/Cp1250.h"
#include "tools/ment/archive/Ext80.h"

namespace cv::archive {

namespace {

void appendExt80(QByteArray& out, double value) {
    const Ext80 bytes = Ext80FromDouble(value);
    out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

double readExt80(const char* p) {
    return DoubleFromExt80(reinterpret_cast<const quint8*>(p));
}

void appendTotals(QByteArray& out, const TArchiveTotals& totals) {
    AppendInt32(out, totals.FileCount);
    appendExt80(out, totals.Size);
    appendExt80(out, totals.StoredSize);
}

TArchiveTotals readTotals(const char* p) {
    TArchiveTotals totals;
    totals.FileCount = ReadInt32(p);
    totals.Size = readExt80(p + 4);
    totals.StoredSize = readExt80(p + 14);
    return totals;
}

qint16 readInt16(const char* p) {
    return qint16(quint16(quint8(p[0])) | quint16(quint8(p[1]) << 8));
}

} // namespace

qint32 ReadInt32(const char* p) {
    const auto* b = reinterpret_cast<const quint8*>(p);
    return qint32(quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24));
}

void AppendInt32(QByteArray& out, qint32 value) {
    const quint32 v = quint32(value);
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(bytes, 4);
}

QByteArray EncodeHeader(const TArchiveHeader& header) {
    const QByteArray comment = EncodeCp1250(header.Comment);
    QByteArray out;
    out.reserve(qsizetype(kHeaderFixedSize) + comment.size());
    AppendInt32(out, header.Signature);
    AppendInt32(out, header.Version);
    AppendInt32(out, qint32(header.ArchiveID));
    AppendInt32(out, header.BlockSize);
    AppendInt32(out, header.EndOffset);
    AppendInt32(out, qint32(header.Segment));
    out.append(char(header.ArchiveFlags));
    appendTotals(out, header.ArchiveTotals);
    appendTotals(out, header.SegmentTotals);
    out.append(reinterpret_cast<const char*>(header.UserData.data()), qsizetype(header.UserData.size()));
    out.append(reinterpret_cast<const char*>(header.Reserved.data()), qsizetype(header.Reserved.size()));
    AppendInt32(out, qint32(comment.size()));
    out.append(comment);
    return out;
}

qint32 DecodeHeaderFixed(const char* bytes, TArchiveHeader& header) {
    header.Signature = ReadInt32(bytes);
    header.Version = ReadInt32(bytes + 4);
    header.ArchiveID = quint32(ReadInt32(bytes + 8));
    header.BlockSize = ReadInt32(bytes + 12);
    header.EndOffset = ReadInt32(bytes + 16);
    header.Segment = quint16(quint32(ReadInt32(bytes + 20)) & 0xFFFF);
    header.ArchiveFlags = quint8(bytes[24]);
    header.ArchiveTotals = readTotals(bytes + 25);
    header.SegmentTotals = readTotals(bytes + 49);
    std::copy_n(reinterpret_cast<const quint8*>(bytes + 73), header.UserData.size(), header.UserData.begin());
    std::copy_n(reinterpret_cast<const quint8*>(bytes + 205), header.Reserved.size(),
                header.Reserved.begin());
    header.Comment.clear();
    return ReadInt32(bytes + 269);
}

QString DecodeCountedText(const QByteArray& bytes) {
    return DecodeCp1250(bytes);
}

std::optional<QByteArray> EncodeEntryRecord(const TFileEntry& entry) {
    const std::optional<QByteArray> name = EncodeCp1250Exact(entry.Name);
    if (!name)
        return std::nullopt;
    QByteArray out;
    out.reserve(qsizetype(kRecordFixedSize) + name->size());
    AppendInt32(out, qint32(name->size()));
    out.append(*name);
    appendExt80(out, entry.Date);
    AppendInt32(out, entry.Attr);
    out.append(char(quint16(entry.StartSegment)));
    out.append(char(quint16(entry.StartSegment) >> 8));
    AppendInt32(out, entry.Offset);
    AppendInt32(out, entry.FileOffset);
    out.append(char(entry.Flags));
    AppendInt32(out, entry.FileSize);
    AppendInt32(out, entry.StoredSize);
    AppendInt32(out, entry.PartSize);
    AppendInt32(out, entry.PartStoredSize);
    return out;
}

void DecodeEntryRecord(const char* bytes, qint32 nameLength, TFileEntry& entry) {
    entry.Name = DecodeCp1250(QByteArray(bytes + 4, nameLength));
    const char* p = bytes + 4 + nameLength;
    entry.Date = readExt80(p);
    entry.Attr = ReadInt32(p + 10);
    entry.StartSegment = readInt16(p + 14);
    entry.Offset = ReadInt32(p + 16);
    entry.FileOffset = ReadInt32(p + 20);
    entry.Flags = quint8(p[24]);
    entry.FileSize = ReadInt32(p + 25);
    entry.StoredSize = ReadInt32(p + 29);
    entry.PartSize = ReadInt32(p + 33);
    entry.PartStoredSize = ReadInt32(p + 37);
}

} // namespace cv::archive
