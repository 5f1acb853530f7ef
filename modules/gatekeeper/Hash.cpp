// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/Hash.h"

#include <cstring>

namespace gatekeeper {

namespace {

quint32 rol(quint32 x, int n) {
    return (x << n) | (x >> (32 - n));
}

quint32 loadLe(const quint8* p) {
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

void storeLe(quint8* p, quint32 v) {
    for (int i = 0; i < 4; ++i)
        p[i] = quint8(v >> (8 * i));
}

// Wipes memory so that the compiler cannot drop the stores.
void secureZero(void* p, size_t n) {
    volatile auto* v = static_cast<volatile quint8*>(p);
    while (n--)
        *v++ = 0;
}

} // namespace

QByteArray THash::Digest() const {
    return QByteArray(reinterpret_cast<const char*>(DigestBytes()), DigestSize());
}

bool THash::SelfTest() {
    const THashTestVector v = SelfTestVector();
    Start();
    Add(v.input, qsizetype(std::strlen(v.input)));
    Finish();
    return Digest() == v.digest;
}

QByteArray HexEncode(const QByteArray& bytes) {
    return bytes.toHex().toUpper();
}

QByteArray Base64Encode(const QByteArray& bytes) {
    return bytes.toBase64();
}

THash_MD4::~THash_MD4() {
    Wipe();
}

void THash_MD4::Wipe() {
    secureZero(m_state.data(), sizeof(m_state));
    secureZero(m_buffer.data(), sizeof(m_buffer));
    secureZero(m_digest.data(), sizeof(m_digest));
    m_buffered = 0;
    m_length = 0;
}

THashTestVector THash_MD4::SelfTestVector() const {
    return {"abc", QByteArray::fromHex("a448017aaf21d8525fc10ae87aa6729d")};
}

void THash_MD4::Start() {
    Wipe();
    m_state = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0};
}

void THash_MD4::Add(const void* data, qsizetype length) {
    const auto* p = static_cast<const quint8*>(data);
    m_length += quint64(length);
    while (length > 0) {
        const qsizetype take = qMin<qsizetype>(64 - m_buffered, length);
        std::memcpy(m_buffer.data() + m_buffered, p, size_t(take));
        m_buffered += take;
        p += take;
        length -= take;
        if (m_buffered == 64) {
            ProcessBlock(m_buffer.data());
            m_buffered = 0;
        }
    }
}

void THash_MD4::Finish() {
    const quint64 bits = m_length * 8;
    const quint8 pad = 0x80;
    const quint8 zero = 0;
    Add(&pad, 1);
    while (m_buffered != 56)
        Add(&zero, 1);
    quint8 len[8];
    for (int i = 0; i < 8; ++i)
        len[i] = quint8(bits >> (8 * i));
    Add(len, 8);
    for (int i = 0; i < DigestSize() / 4; ++i)
        storeLe(m_digest.data() + 4 * i, m_state[size_t(i)]);
}

void THash_MD4::ProcessBlock(const quint8* block) {
    quint32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = loadLe(block + 4 * i);
    quint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    auto f = [](quint32 u, quint32 v, quint32 w) { return (u & v) | (~u & w); };
    auto g = [](quint32 u, quint32 v, quint32 w) { return (u & v) | (u & w) | (v & w); };
    auto h = [](quint32 u, quint32 v, quint32 w) { return u ^ v ^ w; };
    static const int s1[4] = {3, 7, 11, 19}, s2[4] = {3, 5, 9, 13}, s3[4] = {3, 9, 11, 15};
    static const int o3[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    for (int i = 0; i < 16; ++i) {
        const quint32 t = rol(a + f(b, c, d) + x[i], s1[i % 4]);
        a = d, d = c, c = b, b = t;
    }
    for (int i = 0; i < 16; ++i) {
        const int k = (i % 4) * 4 + i / 4;
        const quint32 t = rol(a + g(b, c, d) + x[k] + 0x5A827999u, s2[i % 4]);
        a = d, d = c, c = b, b = t;
    }
    for (int i = 0; i < 16; ++i) {
        const quint32 t = rol(a + h(b, c, d) + x[o3[i]] + 0x6ED9EBA1u, s3[i % 4]);
        a = d, d = c, c = b, b = t;
    }
    m_state[0] += a, m_state[1] += b, m_state[2] += c, m_state[3] += d;
    secureZero(x, sizeof(x));
}

THashTestVector THash_RipeMD160::SelfTestVector() const {
    return {"abc", QByteArray::fromHex("8eb208f7e05d987a9b044a8e98c6b087f15a0bfc")};
}

void THash_RipeMD160::Start() {
    THash_MD4::Start();
    m_state[4] = 0xC3D2E1F0u;
}

void THash_RipeMD160::Finish() {
    THash_MD4::Finish();
}

void THash_RipeMD160::ProcessBlock(const quint8* block) {
    static const int r[80] = {0,  1, 2,  3, 4,  5,  6, 7,  8, 9,  10, 11, 12, 13, 14, 15, 7,  4,  13, 1,
                              10, 6, 15, 3, 12, 0,  9, 5,  2, 14, 11, 8,  3,  10, 14, 4,  9,  15, 8,  1,
                              2,  7, 0,  6, 13, 11, 5, 12, 1, 9,  11, 10, 0,  8,  12, 4,  13, 3,  7,  15,
                              14, 5, 6,  2, 4,  0,  5, 9,  7, 12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13};
    static const int rr[80] = {5,  14, 7,  0,  9,  2,  11, 4,  13, 6, 15, 8, 1,  10, 3,  12, 6, 11, 3, 7,
                               0,  13, 5,  10, 14, 15, 8,  12, 4,  9, 1,  2, 15, 5,  1,  3,  7, 14, 6, 9,
                               11, 8,  12, 2,  10, 0,  4,  13, 8,  6, 4,  1, 3,  11, 15, 0,  5, 12, 2, 13,
                               9,  7,  10, 14, 12, 15, 10, 4,  1,  5, 8,  7, 6,  2,  13, 14, 0, 3,  9, 11};
    static const int s[80] = {11, 14, 15, 12, 5, 8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,  7,  6,  8,  13,
                              11, 9,  7,  15, 7, 12, 15, 9,  11, 7,  13, 12, 11, 13, 6,  7,  14, 9,  13, 15,
                              14, 8,  13, 6,  5, 12, 7,  5,  11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,
                              8,  6,  5,  12, 9, 15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6};
    static const int ss[80] = {8,  9,  9,  11, 13, 15, 15, 5, 7,  7,  8,  11, 14, 14, 12, 6,  9,  13, 15, 7,
                               12, 8,  9,  11, 7,  7,  12, 7, 6,  15, 13, 11, 9,  7,  15, 11, 8,  6,  6,  14,
                               12, 13, 5,  14, 13, 13, 7,  5, 15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,
                               12, 5,  15, 8,  8,  5,  12, 9, 12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11};
    static const quint32 kl[5] = {0, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xA953FD4Eu};
    static const quint32 kr[5] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x7A6D76E9u, 0};
    auto f = [](int j, quint32 x, quint32 y, quint32 z) -> quint32 {
        switch (j / 16) {
        case 0:
            return x ^ y ^ z;
        case 1:
            return (x & y) | (~x & z);
        case 2:
            return (x | ~y) ^ z;
        case 3:
            return (x & z) | (y & ~z);
        default:
            return x ^ (y | ~z);
        }
    };
    quint32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = loadLe(block + 4 * i);
    quint32 al = m_state[0], bl = m_state[1], cl = m_state[2], dl = m_state[3], el = m_state[4];
    quint32 ar = al, br = bl, cr = cl, dr = dl, er = el;
    for (int j = 0; j < 80; ++j) {
        quint32 t = rol(al + f(j, bl, cl, dl) + x[r[j]] + kl[j / 16], s[j]) + el;
        al = el, el = dl, dl = rol(cl, 10), cl = bl, bl = t;
        t = rol(ar + f(79 - j, br, cr, dr) + x[rr[j]] + kr[j / 16], ss[j]) + er;
        ar = er, er = dr, dr = rol(cr, 10), cr = br, br = t;
    }
    const quint32 t = m_state[1] + cl + dr;
    m_state[1] = m_state[2] + dl + er;
    m_state[2] = m_state[3] + el + ar;
    m_state[3] = m_state[4] + al + br;
    m_state[4] = m_state[0] + bl + cr;
    m_state[0] = t;
    secureZero(x, sizeof(x));
}

THash_SHA1::THash_SHA1()
    : m_sha1(QCryptographicHash::Sha1) {}

THash_SHA1::~THash_SHA1() {
    m_sha1.reset();
}

THashTestVector THash_SHA1::SelfTestVector() const {
    return {"abc", QByteArray::fromHex("a9993e364706816aba3e25717850c26c9cd0d89d")};
}

void THash_SHA1::Start() {
    Wipe();
    m_sha1.reset();
}

void THash_SHA1::Add(const void* data, qsizetype length) {
    m_sha1.addData(QByteArrayView(static_cast<const char*>(data), length));
}

void THash_SHA1::Finish() {
    const QByteArrayView result = m_sha1.resultView();
    std::memcpy(m_digest.data(), result.data(), 20);
}

} // namespace gatekeeper
