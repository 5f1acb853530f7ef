// SPDX-License-Identifier: LicenseRef-Corvantis
// The published Blowfish cipher: 64-bit blocks taken as two big-endian 32-bit halves, 16 rounds, the
// P-array and S-boxes started from the digits of pi and mixed with the key's bytes taken cyclically.
#pragma once

#include "tools/ment/archive/TCrypto.h"

#include <array>
#include <memory>

namespace cv::archive {

class TBlowFish : public TCrypto {
public:
    TBlowFish();
    ~TBlowFish() override;

    // The lengths of key the archive accepts, in characters.
    static constexpr int kMinKeyLength = 8;
    static constexpr int kMaxKeyLength = 65;

protected:
    void EncryptBlock(quint8* block) override;
    void DecryptBlock(quint8* block) override;
    void SetupKey(const QByteArray& key) override;

private:
    struct State {
        std::array<quint32, 18> P;
        std::array<std::array<quint32, 256>, 4> S;
    };
    quint32 f(quint32 x) const;
    void encryptHalves(quint32& left, quint32& right) const;
    void decryptHalves(quint32& left, quint32& right) const;

    std::unique_ptr<State> m_state;
};

} // namespace cv::archive
