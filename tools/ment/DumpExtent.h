// SPDX-License-Identifier: LicenseRef-Corvantis
// Where a custom-format dump ends, found while its bytes stream past: the header, the table of
// contents and the data blocks of every entry that has data are walked to their end. The server's
// restore program stops reading there and ignores whatever follows, so a set with bytes after its
// dump (or one that ends before it) is no dump of ours and counts as damaged. Nothing is kept but
// the few bytes of the field being read and, for whoever asks, the names of each entry of the table
// of contents (its kind, schema, name and copy statement, the encoding's statement, each at most
// kNameLimit bytes) and the bytes of the data blocks as they pass.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace cv::ment {

// One entry of a dump's table of contents, as far as the restore reads it.
struct DumpEntry {
    qint64 id = 0;
    QByteArray kind;      // "TABLE", "TABLE DATA", "FUNCTION", ...
    QByteArray schema;    // empty for an object of no schema
    QByteArray name;      // the object's name as the dump names it ("beallit", "torles(integer)")
    QByteArray copy;      // the copy statement of a table's data
    QByteArray setting;   // the statement of the dump's encoding ("SET client_encoding = 'UTF8';")
    bool hasData = false; // a data block follows the table of contents
};

class DumpExtent {
public:
    // The longest name, kind or copy statement an entry may have; a longer one is no dump of ours.
    static constexpr qsizetype kNameLimit = 1 << 20;
    // How the data blocks are packed.
    enum class Packing { None, Zlib, Other };

    // Told every entry of the table of contents once it is read, then the end of the table of
    // contents, before any data block.
    std::function<void(const DumpEntry&)> OnEntry;
    std::function<void()> OnContentsEnd;
    // Told of each data block: its entry's id and whether it holds large objects, then its bytes as
    // stored (packed as Packing() says), then its end. What these raise comes out of Feed().
    std::function<void(qint64 id, bool largeObjects)> OnBlockStart;
    std::function<void(const char* data, qsizetype n)> OnBlockData;
    std::function<void(qint64 id)> OnBlockEnd;

    // The next bytes of the dump.
    void Feed(const quint8* data, qsizetype n);
    Packing Packed() const { return m_packing; }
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
    // The string being read is kept here (a name of the entry), or passed over when null.
    QByteArray* m_capture = nullptr;
    DumpEntry m_entry;
    Packing m_packing = Packing::Zlib;
    qint64 m_blockId = 0;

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
