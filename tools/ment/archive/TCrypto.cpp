// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TCrypto.h"

#include "platform/Cp1250.h"
#include "tools/ment/archive/EArchiver.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstring>

namespace cv::archive {

namespace {
// A multiple of the 8-byte block of Blowfish, so in ECB and CBC only the last, short chunk of a
// file can need padding. A file of 5001 bytes goes as 4096 and 905 bytes, and the 905 become 912.
constexpr qsizetype kFileChunk = 4096;
} // namespace

TCrypto::TCrypto(int blockSize)
    : m_blockSize(blockSize)
    , m_register(size_t(blockSize), 0) {}

TCrypto::~TCrypto() {
    m_key.fill('\0');
    std::fill(m_register.begin(), m_register.end(), quint8(0));
}

void TCrypto::SetKey(const QByteArray& key) {
    m_key.fill('\0');
    m_key = key;
}

void TCrypto::SetKeyText(const QString& key) {
    SetKey(EncodeCp1250(key));
}

QString TCrypto::GenerateIVector() const {
    QString iv;
    for (int i = 0; i < m_blockSize; ++i)
        iv += QChar(char16_t(QRandomGenerator::system()->bounded(33, 126)));
    return iv;
}

void TCrypto::start(bool restart) {
    // On a restart the key schedule stays as it was too: a key given to SetKey since then takes
    // effect at the next call with restart false.
    if (restart)
        return;
    SetupKey(m_key);
    if (CipherMode == TCipherMode::ECBMode)
        return;
    if (IVector.isEmpty())
        IVector = GenerateIVector();
    const QByteArray iv = EncodeCp1250(IVector);
    // Clearing first gives a short vector zeros at its end: with 8-byte blocks, 5 bytes fill
    // places 0 to 4 and leave 5 to 7 zero. A longer vector is cut.
    std::fill(m_register.begin(), m_register.end(), quint8(0));
    std::memcpy(m_register.data(), iv.constData(), size_t(std::min<qsizetype>(iv.size(), m_blockSize)));
}

void TCrypto::padToBlocks(quint8* data, qsizetype& n) const {
    // Rounds up to whole blocks: with 8-byte blocks 13 becomes 16, while 16 and 0 stay. The
    // padding is not marked in the data, so whoever decrypts must know the true length.
    const qsizetype padded = (n + m_blockSize - 1) / m_blockSize * m_blockSize;
    std::memset(data + n, 0, size_t(padded - n));
    n = padded;
}

void TCrypto::cfb(quint8* data, qsizetype n, bool encrypt) {
    std::vector<quint8> stream(m_register.size());
    for (qsizetype at = 0; at < n; at += m_blockSize) {
        const qsizetype k = std::min<qsizetype>(m_blockSize, n - at);
        std::copy(m_register.begin(), m_register.end(), stream.begin());
        // Both directions encrypt the register, and the XOR with the result undoes itself;
        // DecryptBlock is not used in this mode.
        EncryptBlock(stream.data());
        quint8* piece = data + at;
        // The register takes the cipher bytes of the piece: the result when encrypting, the input
        // when decrypting.
        std::vector<quint8> cipher(piece, piece + k);
        for (qsizetype i = 0; i < k; ++i)
            piece[i] ^= stream[size_t(i)];
        if (encrypt)
            cipher.assign(piece, piece + k);
        // Drops the oldest k bytes and appends the new cipher bytes. For a last piece of 3 bytes
        // in an 8-byte register, bytes 3 to 7 move to 0 to 4 and the piece fills 5 to 7.
        std::move(m_register.begin() + k, m_register.end(), m_register.begin());
        std::copy(cipher.begin(), cipher.end(), m_register.end() - k);
    }
}

void TCrypto::EncryptBuffer(quint8* data, qsizetype& n) {
    if (CipherMode == TCipherMode::CFBMode) {
        cfb(data, n, true);
        return;
    }
    padToBlocks(data, n);
    for (qsizetype at = 0; at < n; at += m_blockSize) {
        quint8* block = data + at;
        if (CipherMode == TCipherMode::CBCMode)
            for (int i = 0; i < m_blockSize; ++i)
                block[i] ^= m_register[size_t(i)];
        EncryptBlock(block);
        if (CipherMode == TCipherMode::CBCMode)
            std::copy(block, block + m_blockSize, m_register.begin());
    }
}

void TCrypto::DecryptBuffer(quint8* data, qsizetype& n) {
    if (CipherMode == TCipherMode::CFBMode) {
        cfb(data, n, false);
        return;
    }
    padToBlocks(data, n);
    std::vector<quint8> cipher(m_register.size());
    for (qsizetype at = 0; at < n; at += m_blockSize) {
        quint8* block = data + at;
        // DecryptBlock overwrites the block in place, but CBC needs its cipher bytes as the
        // register for the next one.
        std::copy(block, block + m_blockSize, cipher.begin());
        DecryptBlock(block);
        if (CipherMode == TCipherMode::CBCMode) {
            for (int i = 0; i < m_blockSize; ++i)
                block[i] ^= m_register[size_t(i)];
            std::copy(cipher.begin(), cipher.end(), m_register.begin());
        }
    }
}

void TCrypto::run(bool encrypt, bool restart) {
    start(restart);
    if (InputType == TSourceType::SourceFile) {
        runFile(encrypt);
        return;
    }
    QByteArray text;
    const quint8* input = m_input;
    qsizetype n = m_inputLength;
    if (InputType == TSourceType::SourceString) {
        if (!encrypt)
            return;
        text = EncodeCp1250(InputString);
        input = reinterpret_cast<const quint8*>(text.constData());
        n = text.size();
    }
    if (n > 0 && (!input || !m_output))
        return;
    // The spare block is the room padToBlocks writes into. Working on a copy also lets input and
    // output be the same memory.
    m_work.assign(size_t(n + m_blockSize), 0);
    if (n > 0)
        std::memcpy(m_work.data(), input, size_t(n));
    if (encrypt)
        EncryptBuffer(m_work.data(), n);
    else
        DecryptBuffer(m_work.data(), n);
    if (n > 0)
        std::memcpy(m_output, m_work.data(), size_t(n));
    // A following call without SetInputLength takes this padded count as its input length.
    m_inputLength = int(n);
}

void TCrypto::runFile(bool encrypt) {
    const TMessages texts;
    QFile in(InputFilePath);
    if (!in.open(QIODevice::ReadOnly))
        throw EArchiver(texts, TMsg::CannotOpenFile, {InputFilePath});
    // Opened after the input, so a missing input file does not truncate an existing output.
    QFile out(OutputFilePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EArchiver(texts, TMsg::CannotCreateFile, {OutputFilePath});
    m_work.assign(size_t(kFileChunk + m_blockSize), 0);
    for (;;) {
        qsizetype n = in.read(reinterpret_cast<char*>(m_work.data()), kFileChunk);
        if (n < 0)
            throw EArchiver(texts, TMsg::CannotReadFile, {InputFilePath});
        // A file of exactly 8192 bytes takes three reads: two full chunks, then one of 0 bytes
        // that ends the loop without a write.
        const bool last = n < kFileChunk;
        if (n > 0) {
            if (encrypt)
                EncryptBuffer(m_work.data(), n);
            else
                DecryptBuffer(m_work.data(), n);
            if (out.write(reinterpret_cast<const char*>(m_work.data()), n) != n)
                throw EArchiver(texts, TMsg::CannotWriteFile, {OutputFilePath});
        }
        if (last)
            break;
    }
}

void TCrypto::Encrypt(bool restart) {
    run(true, restart);
}

void TCrypto::Decrypt(bool restart) {
    run(false, restart);
}

} // namespace cv::archive
