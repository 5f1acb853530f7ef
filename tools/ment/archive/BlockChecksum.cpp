// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/BlockChecksum.h"

#include <array>

namespace cv::archive {

namespace {

// The CRC-32 table (polynomial EDB88320) as 1024 little-endian bytes, and three bytes more so that
// the value at byte position 255 can be read whole.
struct TableBytes {
    std::array<quint8, 1024 + 3> bytes{};
    constexpr TableBytes() {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            for (int i = 0; i < 4; ++i)
                bytes[4 * n + quint32(i)] = quint8(c >> (8 * i));
        }
    }
};

constexpr TableBytes kTable;

// The 32-bit little-endian value at byte position i of the table, one per index, laid out for the loop.
struct StepValues {
    std::array<quint32, 256> values{};
    StepValues() {
        for (int i = 0; i < 256; ++i) {
            const quint8* p = kTable.bytes.data() + i;
            values[size_t(i)] =
                quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
        }
    }
};

} // namespace

quint32 BlockChecksum(const void* data, qsizetype length) {
    static const StepValues steps;
    const quint32* table = steps.values.data();
    const quint8* p = static_cast<const quint8*>(data);
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i)
        c = (c >> 8) ^ table[(c ^ p[i]) & 0xFF];
    return c;
}

} // namespace cv::archive
