// SPDX-License-Identifier: LicenseRef-Corvantis
// The archive component the backup tool uses: the writer and reader with zlib compression of the
// blocks (one zlib stream per block) and the Blowfish cipher for encrypted entries. Its block buffers
// hold BlockSize + BlockSize / 100 bytes.
#pragma once

#include "tools/ment/archive/TBlowFish.h"
#include "tools/ment/archive/TCustomArchiver.h"

namespace cv::archive {

class TArchiver : public TCustomArchiver {
public:
    TArchiver();
    ~TArchiver() override;

    const char* ClassName() const override { return "TArchiver"; }

    // The zlib level of a compression level: 9, the library's default, 5, 1, 0.
    static int ZlibLevel(TCompressionLevel level);

protected:
    qint64 GetBlockBufferSize() const override;
    bool CompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize) override;
    bool UncompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize) override;
    qsizetype EncryptBlock(quint8* block, qsizetype size, qsizetype capacity) override;
    qsizetype DecryptBlock(quint8* block, qsizetype storedSize) override;

private:
    // Runs the cipher over n bytes (a multiple of 8) in place, 8 bytes a call, the first call
    // setting up the key.
    void cipherBlocks(quint8* data, qsizetype n, bool encrypt);

    std::unique_ptr<TBlowFish> m_cipher;
};

} // namespace cv::archive
