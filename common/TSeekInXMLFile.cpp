// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TSeekInXMLFile.h"

#include "common/XmlDatapacket.h"
#include "common/XmlDatapacketMessages.h"
#include "platform/Cp1250.h"

#include <QFileInfo>
#include <array>
#include <cstring>

namespace cv {

namespace {
// Each cp1250 byte's lower-case byte (the byte itself where the lower-case letter has none).
const std::array<uchar, 256>& lowerMap() {
    static const std::array<uchar, 256> map = [] {
        std::array<uchar, 256> m{};
        for (int b = 0; b < 256; ++b) {
            m[size_t(b)] = uchar(b);
            const QString ch = DecodeCp1250(QByteArray(1, char(b)));
            const std::optional<QByteArray> lower = EncodeCp1250Exact(ch.toLower());
            if (lower && lower->size() == 1)
                m[size_t(b)] = uchar(lower->at(0));
        }
        return m;
    }();
    return map;
}
} // namespace

TSeekInXMLFile::~TSeekInXMLFile() {
    release();
}

void TSeekInXMLFile::release() {
    if (m_data && m_size > 0)
        m_file.unmap(reinterpret_cast<uchar*>(const_cast<char*>(m_data)));
    m_file.close();
    m_data = nullptr;
    m_size = 0;
    m_fileName.clear();
}

void TSeekInXMLFile::setFileName(const QString& fileName) {
    release();
    if (fileName.isEmpty())
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_FAJLNEV);
    if (!QFileInfo::exists(fileName))
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NINCS_FAJL.arg(fileName));
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_OLVASHATO.arg(fileName));
    m_fileName = fileName;
    if (m_file.size() == 0)
        return;
    uchar* mapped = m_file.map(0, m_file.size());
    if (!mapped) {
        m_file.close();
        m_fileName.clear();
        throw EXmlDatapacketError(Msg::MSG_XMLDP_NEM_LEKEPEZHETO.arg(fileName));
    }
    m_data = reinterpret_cast<const char*>(mapped);
    m_size = m_file.size();
}

QByteArrayView TSeekInXMLFile::view(qint64 from, qint64 to) const {
    from = qBound<qint64>(0, from, m_size);
    to = qBound<qint64>(from, to, m_size);
    return m_data ? QByteArrayView(m_data + from, to - from) : QByteArrayView();
}

const TSeekInXMLFile::SkipTable& TSeekInXMLFile::skipTable(QByteArrayView pattern) const {
    for (const SkipTable& t : m_tables)
        if (t.pattern.size() == pattern.size() && t.caseSensitive == caseSensitive && !t.pattern.isEmpty() &&
            std::memcmp(t.pattern.constData(), pattern.data(), size_t(pattern.size())) == 0)
            return t;
    const auto& lower = lowerMap();
    auto fold = [&](char c) { return caseSensitive ? uchar(c) : lower[uchar(c)]; };
    SkipTable& t = m_tables[m_nextTable];
    m_nextTable = (m_nextTable + 1) % int(m_tables.size());
    const qint64 n = pattern.size();
    t.pattern = pattern.toByteArray();
    t.caseSensitive = caseSensitive;
    // Every byte moves the window by the pattern's length but the bytes of the pattern, which move it
    // to their last place in the pattern; the last byte's own move is kept for a mismatch.
    t.skip.fill(n);
    for (qint64 i = 0; i < n - 1; ++i)
        t.skip[fold(pattern[i])] = n - 1 - i;
    const uchar last = fold(pattern[n - 1]);
    t.mismatchShift = t.skip[last];
    t.skip[last] = 0;
    int sameFirst = 0;
    for (int b = 0; b < 256; ++b)
        sameFirst += fold(char(b)) == fold(pattern[0]) ? 1 : 0;
    // A long marker (an element's closing tag) skips faster by the table than from byte to byte.
    t.firstByteExact = sameFirst == 1 && n < 10;
    t.pairSkip.clear();
    if (n >= 10 && n < 256) {
        // The shift of each folded byte pair: to its last place in the pattern before the end, the
        // whole length less one for a pair the pattern does not hold.
        t.pairSkip.assign(65536, uchar(n - 1));
        const auto pair = [&](qint64 i) { return (size_t(fold(pattern[i - 1])) << 8) | fold(pattern[i]); };
        for (qint64 i = 1; i < n - 1; ++i)
            t.pairSkip[pair(i)] = uchar(n - 1 - i);
        t.pairMismatchShift = t.pairSkip[pair(n - 1)];
        t.pairSkip[pair(n - 1)] = 0;
    }
    return t;
}

qint64 TSeekInXMLFile::search(QByteArrayView pattern, qint64 start, qint64 end) const {
    if (!m_data || pattern.isEmpty())
        return -1;
    start = qMax<qint64>(start, 0);
    end = qMin(end, m_size);
    if (start >= end)
        return -1;
    const qint64 n = pattern.size();
    if (end - start < n)
        return -1;
    const auto& lower = lowerMap();
    auto fold = [&](char c) { return caseSensitive ? uchar(c) : lower[uchar(c)]; };
    const SkipTable& table = skipTable(pattern);
    const std::array<qint64, 256>& skip = table.skip;
    const qint64 mismatchShift = table.mismatchShift;
    if (table.firstByteExact) {
        // The markers of a datapacket are short and begin with a byte met seldom: a byte scan for
        // it, then the rest compared, is the faster search.
        const char first = pattern[0];
        for (qint64 pos = start; pos <= end - n;) {
            const void* hit = std::memchr(m_data + pos, first, size_t(end - n + 1 - pos));
            if (!hit)
                return -1;
            pos = static_cast<const char*>(hit) - m_data;
            qint64 k = 1;
            while (k < n && fold(m_data[pos + k]) == fold(pattern[k]))
                ++k;
            if (k == n)
                return pos;
            ++pos;
        }
        return -1;
    }

    if (!table.pairSkip.empty()) {
        // A long range is searched in several parts at once, one window each, so that the reads of
        // the parts overlap instead of each step waiting for the one before; the first part with a
        // match holds the first match, and the parts after it stop.
        const std::vector<uchar>& pairs = table.pairSkip;
        constexpr int kParts = 8;
        const int parts = end - start > (qint64(1) << 16) ? kParts : 1;
        const qint64 part = (end - start + parts - 1) / parts;
        std::array<qint64, kParts> pos{}, last{}, found{};
        for (int c = 0; c < parts; ++c) {
            pos[c] = start + c * part + n - 1;
            last[c] = qMin(end, start + (c + 1) * part + n - 1);
            found[c] = -1;
        }
        int live = parts; // the parts before the first one that found a match
        for (bool busy = true; busy;) {
            busy = false;
            for (int c = 0; c < live; ++c) {
                const qint64 p = pos[c];
                if (p >= last[c])
                    continue;
                busy = true;
                const uchar s = pairs[(size_t(fold(m_data[p - 1])) << 8) | fold(m_data[p])];
                if (s != 0) {
                    pos[c] = p + s;
                    continue;
                }
                qint64 k = 2;
                while (k < n && fold(m_data[p - k]) == fold(pattern[n - 1 - k]))
                    ++k;
                if (k == n) {
                    found[c] = p - n + 1;
                    live = c;
                    break;
                }
                pos[c] = p + table.pairMismatchShift;
            }
        }
        for (int c = 0; c < parts; ++c)
            if (found[c] >= 0)
                return found[c];
        return -1;
    }

    qint64 pos = start + n - 1;
    while (pos < end) {
        const qint64 s = skip[fold(m_data[pos])];
        if (s != 0) {
            pos += s;
            continue;
        }
        qint64 k = 1;
        while (k < n && fold(m_data[pos - k]) == fold(pattern[n - 1 - k]))
            ++k;
        if (k == n)
            return pos - n + 1;
        pos += mismatchShift;
    }
    return -1;
}

} // namespace cv
