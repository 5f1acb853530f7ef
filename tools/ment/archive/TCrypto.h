// SPDX-License-Identifier: LicenseRef-Corvantis
// A block cipher with three chaining modes (ECB, CBC, CFB) over three kinds of input (a file, a byte
// array, a string). The cipher itself (block size, key setup, one block each way) comes from the
// class below it; the archive uses TBlowFish in ECB mode on byte arrays.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace cv::archive {

enum class TSourceType { SourceFile, SourceByteArray, SourceString };
enum class TCipherMode { ECBMode, CBCMode, CFBMode };

class TCrypto {
public:
    explicit TCrypto(int blockSize);
    virtual ~TCrypto();
    TCrypto(const TCrypto&) = delete;
    TCrypto& operator=(const TCrypto&) = delete;

    // The key's bytes; write-only. The text form takes the text in code page 1250.
    void SetKey(const QByteArray& key);
    void SetKeyText(const QString& key);

    TSourceType InputType = TSourceType::SourceByteArray;
    QString InputFilePath;
    QString OutputFilePath;
    QString InputString;
    TCipherMode CipherMode = TCipherMode::ECBMode;
    // The initialisation vector of CBC and CFB; an empty one is generated at the next start.
    QString IVector;

    // The number of bytes of a byte-array input; ECB and CBC pad it with zero bytes to whole blocks,
    // and the length then reads the padded count (the output receives that many bytes).
    int InputLength() const { return m_inputLength; }
    void SetInputLength(quint16 length) { m_inputLength = length; }
    void SetInput(const void* data) { m_input = static_cast<const quint8*>(data); }
    void SetOutput(void* data) { m_output = static_cast<quint8*>(data); }

    // With restart false the key is set up and the chaining register loaded from IVector; with
    // restart true the chaining goes on from the previous call. Decrypting a string does nothing.
    void Encrypt(bool restart);
    void Decrypt(bool restart);

    int BlockSize() const { return m_blockSize; }
    // Block-size printable characters (codes 33 to 125) from the system's random source.
    QString GenerateIVector() const;

protected:
    virtual void EncryptBlock(quint8* block) = 0;
    virtual void DecryptBlock(quint8* block) = 0;
    virtual void SetupKey(const QByteArray& key) = 0;
    // Transform n bytes of data in place by the chaining mode; ECB and CBC first pad n to whole
    // blocks (data has room for them).
    virtual void EncryptBuffer(quint8* data, qsizetype& n);
    virtual void DecryptBuffer(quint8* data, qsizetype& n);

private:
    void start(bool restart);
    void run(bool encrypt, bool restart);
    void runFile(bool encrypt);
    void padToBlocks(quint8* data, qsizetype& n) const;
    void cfb(quint8* data, qsizetype n, bool encrypt);

    int m_blockSize;
    QByteArray m_key;
    std::vector<quint8> m_register;
    std::vector<quint8> m_work;
    int m_inputLength = 0;
    const quint8* m_input = nullptr;
    quint8* m_output = nullptr;
};

} // namespace cv::archive
