// SPDX-License-Identifier: LicenseRef-Corvantis
// The bytes of an archive header and of an entry record: little-endian integers, ext80 dates and
// totals, counted strings in code page 1250. Decoding checks only that the bytes are there; what the
// values mean is checked by the components that use them.
#pragma once

#include "tools/ment/archive/ArchiverTypes.h"

#include <QByteArray>
#include <optional>

namespace cv::archive {

constexpr qint32 kDefaultSignature = 4664;
constexpr qint32 kArchiveVersion = 1;
// The header without its comment's text, and an entry record without its name's text.
constexpr qint64 kHeaderFixedSize = 273;
constexpr qint64 kRecordFixedSize = 45;
// The head of a data block: Length and Check.
constexpr qint64 kBlockHeadSize = 8;

// The header's bytes; a comment that code page 1250 cannot hold keeps "?" for the missing letters.
QByteArray EncodeHeader(const TArchiveHeader& header);

// The fixed part of a header (273 bytes, the comment's length included); the comment is read after
// it with DecodeCountedText. Returns the comment's byte count.
qint32 DecodeHeaderFixed(const char* bytes, TArchiveHeader& header);
QString DecodeCountedText(const QByteArray& bytes);

// Nothing when the name holds a letter that code page 1250 cannot hold.
std::optional<QByteArray> EncodeEntryRecord(const TFileEntry& entry);
// Decodes the record of a name of nameLength bytes: bytes holds kRecordFixedSize + nameLength.
void DecodeEntryRecord(const char* bytes, qint32 nameLength, TFileEntry& entry);

qint32 ReadInt32(const char* p);
void AppendInt32(QByteArray& out, qint32 value);

} // namespace cv::archive
