// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TSeekInXMLFile.h"

#include "common/XmlDatapacket.h"
#include "common/XmlDatapacketMessages.h"
#include "platform/Cp1250.h"

#include <QFileInfo>
#include <array>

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

    // Every byte moves the window by the pattern's length but the bytes of the pattern, which move it
    // to their last place in the pattern; the last byte's own move is kept for a mismatch.
    std::array<qint64, 256> skip;
    skip.fill(n);
    for (qint64 i = 0; i < n - 1; ++i)
        skip[fold(pattern[i])] = n - 1 - i;
    const uchar last = fold(pattern[n - 1]);
    const qint64 mismatchShift = skip[last];
    skip[last] = 0;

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
