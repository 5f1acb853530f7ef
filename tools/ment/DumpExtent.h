// SPDX-License-Identifier: LicenseRef-Corvantis
// Where a custom-format dump ends, found while its bytes stream past: the header, the table of
// contents and the data blocks of every entry that has data are walked to their end. The server's
// restore program stops reading there and ignores whatever follows, so a set with bytes after its
// dump (or one that ends before it) is no dump of ours and counts as damaged. Nothing is kept but
// the few bytes of the field being read.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace cv::ment {

class DumpExtent {
public:
    // The next bytes of the dump.
    void Feed(const quint8* data, qsizetype n);
    // The dump ended exactly at the last byte fed: no byte after it, nothing missing, every field
    // readable.
    bool Whole() const { return m_state == State::End && !m_trailing && !m_malformed; }
    // Bytes came after the dump's end.
    bool Trailing() const { return m_trailing; }

private:
    enum class State { Magic, Head, Token, Block, End };
    // One field of the format: a byte, an integer (a sign byte and intSize bytes), a string (an
    // integer length, then its bytes), a dependency (strings up to a missing one), an offset (a flag
    // byte and offSize bytes).
    enum class Field : char { Byte = 'b', Int = 'i', Str = 's', Dependency = 'd', Offset = 'o' };

    bool take(const quint8*& data, qsizetype& n, qsizetype size);
    qint64 integer() const;
    void headRead();
    void fieldRead();
    void nextField();
    void finishEntry();
    void blockField();

    State m_state = State::Magic;
    QByteArray m_field; // the bytes of the field being read
    qint64 m_skip = 0;  // the bytes of a string or a data chunk still to pass over
    bool m_trailing = false;
    bool m_malformed = false;

    int m_version = 0; // major * 10000 + minor * 100 + revision
    int m_intSize = 0;
    int m_offSize = 0;
    // The fields still to read, in order (the header's rest, then each entry's), as Field letters.
    QByteArray m_fields;
    QByteArray m_entryFields;
    qsizetype m_fieldAt = 0;
    qint64 m_entries = 0;    // of the table of contents, still to read
    qint64 m_dataBlocks = 0; // entries with data: the blocks that follow the table of contents

    // The data blocks: a type byte, the entry's id, then chunks (a length and its bytes) up to a
    // zero length; large objects are an oid before each run of chunks, up to a zero oid.
    enum class BlockStep { Type, Id, ChunkLength, BlobOid };
    BlockStep m_blockStep = BlockStep::Type;
    bool m_blobs = false;
};

} // namespace cv::ment
