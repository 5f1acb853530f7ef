// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TBlowFish.h"

#include <cstring>

namespace cv::archive {

namespace {
#include "tools/ment/archive/BlowfishTables.inc"

// Assembles the word by shifts, so the result is the same on any host byte order and p needs no
// alignment.
quint32 readBigEndian(const quint8* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

void writeBigEndian(quint8* p, quint32 v) {
    p[0] = quint8(v >> 24);
    p[1] = quint8(v >> 16);
    p[2] = quint8(v >> 8);
    p[3] = quint8(v);
}
} // namespace

TBlowFish::TBlowFish()
    : TCrypto(8)
    , m_state(std::make_unique<State>()) {
    std::copy(std::begin(kInitialP), std::end(kInitialP), m_state->P.begin());
    for (size_t b = 0; b < 4; ++b)
        std::copy(std::begin(kInitialS[b]), std::end(kInitialS[b]), m_state->S[b].begin());
}

TBlowFish::~TBlowFish() {
    // The key schedule is as secret as the key.
    std::memset(static_cast<void*>(m_state.get()), 0, sizeof(State));
}

// Each byte of x, highest first, indexes its own box: 0x01020304 takes S[0][1], S[1][2], S[2][3]
// and S[3][4]. The sums wrap modulo 2^32, and add, xor, add must stay in this order.
quint32 TBlowFish::f(quint32 x) const {
    const auto& S = m_state->S;
    return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
}

void TBlowFish::encryptHalves(quint32& left, quint32& right) const {
    const auto& P = m_state->P;
    quint32 l = left;
    quint32 r = right;
    // Each pass does two rounds with l and r trading roles, which saves a swap per round; the
    // crossed assignment at the end makes up for it.
    for (size_t i = 0; i < 16; i += 2) {
        l ^= P[i];
        r ^= f(l);
        r ^= P[i + 1];
        l ^= f(r);
    }
    l ^= P[16];
    r ^= P[17];
    left = r;
    right = l;
}

void TBlowFish::decryptHalves(quint32& left, quint32& right) const {
    const auto& P = m_state->P;
    quint32 l = left;
    quint32 r = right;
    // The same rounds with P taken backwards: i runs 17, 15, down to 3, which leaves P[1] and P[0]
    // for the final step.
    for (size_t i = 17; i > 1; i -= 2) {
        l ^= P[i];
        r ^= f(l);
        r ^= P[i - 1];
        l ^= f(r);
    }
    l ^= P[1];
    r ^= P[0];
    left = r;
    right = l;
}

void TBlowFish::EncryptBlock(quint8* block) {
    quint32 l = readBigEndian(block);
    quint32 r = readBigEndian(block + 4);
    encryptHalves(l, r);
    writeBigEndian(block, l);
    writeBigEndian(block + 4, r);
}

void TBlowFish::DecryptBlock(quint8* block) {
    quint32 l = readBigEndian(block);
    quint32 r = readBigEndian(block + 4);
    decryptHalves(l, r);
    writeBigEndian(block, l);
    writeBigEndian(block + 4, r);
}

void TBlowFish::SetupKey(const QByteArray& key) {
    // Starts from the initial tables again, so nothing of an earlier key remains in the schedule.
    std::copy(std::begin(kInitialP), std::end(kInitialP), m_state->P.begin());
    for (size_t b = 0; b < 4; ++b)
        std::copy(std::begin(kInitialS[b]), std::end(kInitialS[b]), m_state->S[b].begin());
    const qsizetype n = key.size();
    // An empty key skips the mixing, where % n would divide by zero.
    if (n > 0) {
        qsizetype k = 0;
        for (quint32& p : m_state->P) {
            quint32 word = 0;
            for (int i = 0; i < 4; ++i) {
                // The key repeats cyclically: "abc" gives the words "abca", "bcab", "cabc". The
                // quint8 cast keeps bytes from 0x80 up from sign-extending over the word.
                word = (word << 8) | quint8(key[k]);
                k = (k + 1) % n;
            }
            p ^= word;
        }
    }
    quint32 l = 0;
    quint32 r = 0;
    // Each encryption already uses the entries replaced before it, and l and r carry on into the
    // boxes, so the order of both loops determines the schedule.
    for (size_t i = 0; i < 18; i += 2) {
        encryptHalves(l, r);
        m_state->P[i] = l;
        m_state->P[i + 1] = r;
    }
    for (auto& box : m_state->S)
        for (size_t i = 0; i < 256; i += 2) {
            encryptHalves(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
}

} // namespace cv::archive
