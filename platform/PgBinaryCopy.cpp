// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/PgBinaryCopy.h"

#include "platform/Errors.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace cv {

namespace {

// The signature, the flags and the length of the header extension.
constexpr char kSignature[] = "PGCOPY\n\377\r\n";
// The text holds 10 characters; the eleventh byte compared is the literal's own terminating zero,
// which is part of the signature.
constexpr qsizetype kSignatureSize = 11;
constexpr qsizetype kHeaderSize = kSignatureSize + 8;

[[noreturn]] void Malformed(const char* what) {
    throw EDbError(MessageText(QStringLiteral("binary COPY stream: %1").arg(QLatin1String(what))),
                   QStringLiteral("08P01"));
}

qint32 BigInt32(const char* p) {
    return qFromBigEndian<qint32>(p);
}

} // namespace

PgBinaryCopyReader::PgBinaryCopyReader(RowHandler row)
    : m_row(std::move(row)) {}

// With nothing left over, the rows are parsed straight from the caller's buffer and only the
// unfinished tail is copied; otherwise the piece joins that tail and the row is parsed again from
// its start.
void PgBinaryCopyReader::feed(const char* data, int size) {
    if (size <= 0)
        return;
    if (m_pending.isEmpty()) {
        const qsizetype used = parse(data, size);
        m_pending.append(data + used, size - used);
        return;
    }
    m_pending.append(data, size);
    const qsizetype used = parse(m_pending.constData(), m_pending.size());
    // Removed only after parse returns, since the fields given to the handler point into this
    // buffer.
    m_pending.remove(0, used);
}

void PgBinaryCopyReader::finish() const {
    // A single byte after the trailer is too short for parse's loop to refuse, so it shows up here
    // as pending.
    if (!m_ended || !m_pending.isEmpty())
        Malformed("the data ends inside a row");
}

qsizetype PgBinaryCopyReader::parse(const char* data, qsizetype size) {
    qsizetype at = 0;
    if (!m_header) {
        if (size < kHeaderSize)
            return 0;
        if (std::memcmp(data, kSignature, kSignatureSize) != 0)
            Malformed("no binary copy signature");
        const qint32 extension = BigInt32(data + kSignatureSize + 4);
        if (extension < 0)
            Malformed("a negative header extension");
        if (size < kHeaderSize + extension)
            return 0;
        // The extension's content is skipped; with a length of 0 the first row starts at byte 19.
        at = kHeaderSize + extension;
        m_header = true;
    }
    while (at + 2 <= size) {
        if (m_ended)
            Malformed("data after the trailer");
        const qint16 count = qFromBigEndian<qint16>(data + at);
        if (count == -1) {
            m_ended = true;
            at += 2;
            continue;
        }
        if (count < 0)
            Malformed("a negative field count");
        m_fields.resize(size_t(count));
        qsizetype p = at + 2;
        bool whole = true;
        for (qint16 i = 0; i < count; ++i) {
            // A row cut short leaves `at` at its field count, so the handler never sees part of a
            // row.
            if (p + 4 > size) {
                whole = false;
                break;
            }
            const qint32 length = BigInt32(data + p);
            p += 4;
            if (length < -1)
                Malformed("a negative field length");
            // Lengths 0 and -1 take no bytes after the length itself.
            if (length > 0 && p + length > size) {
                whole = false;
                break;
            }
            // A NULL field also gets a non-null pointer, so only its size of -1 tells it apart.
            m_fields[size_t(i)] = Field{data + p, length};
            if (length > 0)
                p += length;
        }
        if (!whole)
            break;
        m_row(m_fields.data(), count);
        ++m_rows;
        // A row of one integer and one NULL takes 2 + 4 + 4 + 4 = 14 bytes.
        at = p;
    }
    return at;
}

// A NULL has size -1, so the size check refuses it too.
qint32 PgBinaryCopyReader::Int32(const Field& field) {
    if (field.size != 4)
        Malformed("an integer field without its 4 bytes");
    return BigInt32(field.data);
}

qint16 PgBinaryCopyReader::Int16(const Field& field) {
    if (field.size != 2)
        Malformed("a smallint field without its 2 bytes");
    return qFromBigEndian<qint16>(field.data);
}

double PgBinaryCopyReader::Float8(const Field& field) {
    if (field.size != 8)
        Malformed("a double precision field without its 8 bytes");
    // The bytes are swapped as an integer and only then taken as a double, which keeps every bit.
    return std::bit_cast<double>(qFromBigEndian<quint64>(field.data));
}

} // namespace cv
