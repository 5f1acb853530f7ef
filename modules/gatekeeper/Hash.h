// SPDX-License-Identifier: LicenseRef-Corvantis
// The digest classes of the library: an abstract hash and three algorithms (MD4, RIPEMD-160, SHA-1),
// each able to test itself against its known answer. Passwords use SHA-1 only.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <array>

namespace gatekeeper {

// The known answer of a class: the digest of the text "abc".
struct THashTestVector {
    const char* input;
    QByteArray digest;
};

class THash {
public:
    THash() = default;
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;
    virtual ~THash() = default;

    virtual THashTestVector SelfTestVector() const = 0;
    virtual void Start() = 0;
    virtual void Add(const void* data, qsizetype length) = 0;
    virtual void Finish() = 0;
    virtual const quint8* DigestBytes() const = 0;
    virtual int DigestSize() const = 0;

    QByteArray Digest() const;
    // Digests the class's known input and compares the result with its known answer.
    bool SelfTest();
};

// Written forms of DigestText.
enum DigestForm { dfHex = 16, dfBase64 = 64, dfRaw = 0 };

QByteArray HexEncode(const QByteArray& bytes);
QByteArray Base64Encode(const QByteArray& bytes);

// Digests a whole text with a fresh object of the class and returns it in the chosen form; the raw
// digest bytes also go into *digestBytes when given.
template <class Hash>
QByteArray DigestText(const QByteArray& text, int form = dfHex, QByteArray* digestBytes = nullptr) {
    Hash hash;
    hash.Start();
    hash.Add(text.constData(), text.size());
    hash.Finish();
    const QByteArray raw = hash.Digest();
    if (digestBytes)
        *digestBytes = raw;
    if (form == dfHex)
        return HexEncode(raw);
    if (form == dfBase64)
        return Base64Encode(raw);
    return raw;
}

// MD4: 64-byte blocks of little-endian words, the length appended little-endian.
class THash_MD4 : public THash {
public:
    ~THash_MD4() override;
    THashTestVector SelfTestVector() const override;
    void Start() override;
    void Add(const void* data, qsizetype length) override;
    void Finish() override;
    const quint8* DigestBytes() const override { return m_digest.data(); }
    int DigestSize() const override { return 16; }

protected:
    virtual void ProcessBlock(const quint8* block);
    void Wipe();

    std::array<quint32, 5> m_state{};
    std::array<quint8, 64> m_buffer{};
    std::array<quint8, 20> m_digest{};
    qsizetype m_buffered = 0;
    quint64 m_length = 0;
};

// RIPEMD-160: the MD4 frame with five state words and two parallel lines of rounds.
class THash_RipeMD160 : public THash_MD4 {
public:
    THashTestVector SelfTestVector() const override;
    void Start() override;
    void Finish() override;
    int DigestSize() const override { return 20; }

protected:
    void ProcessBlock(const quint8* block) override;
};

// SHA-1 (big-endian length and output words), computed by Qt's implementation of the standard.
class THash_SHA1 : public THash_RipeMD160 {
public:
    THash_SHA1();
    ~THash_SHA1() override;
    THashTestVector SelfTestVector() const override;
    void Start() override;
    void Add(const void* data, qsizetype length) override;
    void Finish() override;
    int DigestSize() const override { return 20; }

private:
    QCryptographicHash m_sha1;
};

} // namespace gatekeeper
