// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/DumpExtent.h"

namespace cv::ment {

namespace {

constexpr int version(int major, int minor) {
    return major * 10000 + minor * 100;
}

// The format versions the walk knows: those of the server programs from 9.0 on.
constexpr int kOldest = version(1, 12);
constexpr int kNewest = version(1, 16);
constexpr char kCustomFormat = 1;

// The data state of an entry: its data follows the table of contents unless it has none.
constexpr int kOffsetNotSet = 1;
constexpr int kOffsetSet = 2;
constexpr int kNoData = 3;

// The block types.
constexpr int kTableData = 1;
constexpr int kLargeObjects = 3;

} // namespace

bool DumpExtent::take(const quint8*& data, qsizetype& n, qsizetype size) {
    const qsizetype want = std::min<qsizetype>(size - m_field.size(), n);
    m_field.append(reinterpret_cast<const char*>(data), want);
    data += want;
    n -= want;
    return m_field.size() == size;
}

qint64 DumpExtent::integer() const {
    // A sign byte, then the magnitude's bytes, least significant first.
    quint64 magnitude = 0;
    for (qsizetype i = m_field.size() - 1; i >= 1; --i)
        magnitude = (magnitude << 8) | quint8(m_field[i]);
    const qint64 value = qint64(magnitude & 0x7fffffffffffffffULL);
    return m_field[0] != 0 ? -value : value;
}

void DumpExtent::Feed(const quint8* data, qsizetype n) {
    while (n > 0 && !m_malformed) {
        if (m_state == State::End) {
            m_trailing = true;
            break;
        }
        if (m_skip > 0) {
            const qint64 passed = std::min<qint64>(m_skip, n);
            if (m_capture)
                m_capture->append(reinterpret_cast<const char*>(data), qsizetype(passed));
            else if (m_state == State::Block && OnBlockData)
                OnBlockData(reinterpret_cast<const char*>(data), qsizetype(passed));
            m_skip -= passed;
            data += passed;
            n -= qsizetype(passed);
            if (m_skip == 0)
                m_capture = nullptr;
            continue;
        }
        switch (m_state) {
        case State::Magic:
            // "PGDMP", the version's three bytes, the sizes of integers and offsets, the format.
            if (take(data, n, 11))
                headRead();
            break;
        case State::Head:
        case State::Token: {
            const Field field = m_fieldAt < m_fields.size() ? Field(m_fields[m_fieldAt]) : Field::Str;
            const qsizetype size = field == Field::Byte     ? 1
                                   : field == Field::Offset ? 1 + m_offSize
                                                            : 1 + m_intSize;
            if (take(data, n, size))
                fieldRead();
            break;
        }
        case State::Block: {
            const qsizetype size = m_blockStep == BlockStep::Type ? 1 : 1 + m_intSize;
            if (take(data, n, size))
                blockField();
            break;
        }
        case State::End:
            break;
        }
    }
}

void DumpExtent::headRead() {
    const QByteArray head = m_field;
    m_field.clear();
    m_version = version(quint8(head[5]), quint8(head[6])) + quint8(head[7]);
    m_intSize = quint8(head[8]);
    m_offSize = quint8(head[9]);
    if (!head.startsWith("PGDMP") || m_version < kOldest || m_version >= kNewest + 100 || m_intSize < 1 ||
        m_intSize > 8 || m_offSize < 1 || m_offSize > 8 || head[10] != kCustomFormat) {
        m_malformed = true;
        return;
    }
    // The compression (its method's byte from 1.15 on), the creation time's seven integers, the
    // database's name, the server's and the dump program's versions; then the entry count.
    m_fields = QByteArray(m_version >= version(1, 15) ? "b" : "i") + "iiiiiii" + "sss" + "i";
    m_fieldAt = 0;
    m_state = State::Head;
}

void DumpExtent::nextField() {
    m_field.clear();
    if (++m_fieldAt < m_fields.size())
        return;
    if (m_state == State::Head) {
        m_state = State::Token;
        if (m_entries == 0) {
            finishEntry();
            return;
        }
    } else {
        finishEntry();
        return;
    }
    m_fieldAt = 0;
    m_fields = m_entryFields;
}

void DumpExtent::fieldRead() {
    const Field field = Field(m_fields[m_fieldAt]);
    const qint64 value = field == Field::Byte ? qint64(quint8(m_field[0])) : integer();
    if (m_state == State::Head && m_fieldAt == 0) {
        // The compression: its method from 1.15 on, its level before (0: none, else zlib).
        if (m_version >= version(1, 15))
            m_packing = value == 0 ? Packing::None : value == 1 ? Packing::Zlib : Packing::Other;
        else
            m_packing = value == 0 ? Packing::None : Packing::Zlib;
    }
    if (m_state == State::Token) {
        // The entry's id, and the strings of its name, kind, copy statement and schema (and the
        // statement of the encoding's entry).
        if (m_fieldAt == 0)
            m_entry.id = value;
        const bool encoding = m_fieldAt == 7 && m_entry.kind == "ENCODING";
        QByteArray* kept = m_fieldAt == 4    ? &m_entry.name
                           : m_fieldAt == 5  ? &m_entry.kind
                           : encoding        ? &m_entry.setting
                           : m_fieldAt == 9  ? &m_entry.copy
                           : m_fieldAt == 10 ? &m_entry.schema
                                             : nullptr;
        if (kept && field == Field::Str) {
            if (value > kNameLimit) {
                m_malformed = true;
                return;
            }
            kept->clear();
            m_capture = value > 0 ? kept : nullptr;
        }
    }
    if (m_state == State::Head && m_fieldAt == m_fields.size() - 1) {
        // The entry count.
        if (value < 0) {
            m_malformed = true;
            return;
        }
        m_entries = value;
        m_entryFields = "ii"
                        "ss"
                        "ss"
                        "i"
                        "ss"
                        "s"
                        "s"
                        "s";
        if (m_version >= version(1, 14))
            m_entryFields += "s";
        if (m_version >= version(1, 16))
            m_entryFields += "i";
        m_entryFields += "s"
                         "s"
                         "d"
                         "o";
        nextField();
        return;
    }
    switch (field) {
    case Field::Byte:
    case Field::Int:
        break;
    case Field::Str:
    case Field::Dependency:
        if (value < -1) {
            m_malformed = true;
            return;
        }
        m_skip = std::max<qint64>(value, 0);
        // The dependencies are strings up to a missing one.
        if (field == Field::Dependency && value != -1) {
            m_field.clear();
            return;
        }
        break;
    case Field::Offset: {
        const int state = quint8(m_field[0]);
        if (state != kOffsetNotSet && state != kOffsetSet && state != kNoData) {
            m_malformed = true;
            return;
        }
        if (state != kNoData)
            ++m_dataBlocks;
        m_entry.hasData = state != kNoData;
        break;
    }
    }
    nextField();
}

void DumpExtent::finishEntry() {
    if (m_entries > 0 && m_fieldAt >= m_fields.size()) {
        --m_entries;
        if (OnEntry)
            OnEntry(m_entry);
        m_entry = DumpEntry();
    }
    m_field.clear();
    m_fieldAt = 0;
    m_fields = m_entryFields;
    if (m_entries > 0)
        return;
    if (OnContentsEnd)
        OnContentsEnd();
    m_state = m_dataBlocks > 0 ? State::Block : State::End;
    m_blockStep = BlockStep::Type;
}

void DumpExtent::blockField() {
    const qint64 value = m_blockStep == BlockStep::Type ? qint64(quint8(m_field[0])) : integer();
    m_field.clear();
    switch (m_blockStep) {
    case BlockStep::Type:
        if (value != kTableData && value != kLargeObjects) {
            m_malformed = true;
            return;
        }
        m_blobs = value == kLargeObjects;
        m_blockStep = BlockStep::Id;
        return;
    case BlockStep::Id:
        m_blockId = value;
        if (OnBlockStart)
            OnBlockStart(value, m_blobs);
        m_blockStep = m_blobs ? BlockStep::BlobOid : BlockStep::ChunkLength;
        return;
    case BlockStep::ChunkLength:
        if (value < 0) {
            m_malformed = true;
            return;
        }
        if (value > 0) {
            m_skip = value;
            return;
        }
        if (m_blobs) {
            m_blockStep = BlockStep::BlobOid;
            return;
        }
        break;
    case BlockStep::BlobOid:
        if (value != 0) {
            m_blockStep = BlockStep::ChunkLength;
            return;
        }
        break;
    }
    // The block is complete.
    if (OnBlockEnd)
        OnBlockEnd(m_blockId);
    m_blockStep = BlockStep::Type;
    if (--m_dataBlocks == 0)
        m_state = State::End;
}

} // namespace cv::ment
