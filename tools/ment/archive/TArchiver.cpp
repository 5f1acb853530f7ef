// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/TArchiver.h"

#include <cstring>
#include <zlib.h>

namespace cv::archive {

TArchiver::TArchiver()
    : m_cipher(std::make_unique<TBlowFish>()) {
    m_cipher->CipherMode = TCipherMode::ECBMode;
    m_cipher->InputType = TSourceType::SourceByteArray;
}

TArchiver::~TArchiver() {
    // A solid archive's inner archive is packed as Close packs it, while the blocks are still
    // compressed and encrypted by this class.
    if (m_solid.active && IsOpen() && !IsBusy()) {
        try {
            Close();
        } catch (...) {
        }
    }
}

qint64 TArchiver::GetBlockBufferSize() const {
    return qint64(m_header.BlockSize) + m_header.BlockSize / 100;
}

int TArchiver::ZlibLevel(TCompressionLevel level) {
    switch (level) {
    case TCompressionLevel::clMaximum:
        return 9;
    case TCompressionLevel::clNormal:
        return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clFast:
        return 5;
    case TCompressionLevel::clSuperFast:
        return 1;
    case TCompressionLevel::clNone:
        return 0;
    }
    return Z_DEFAULT_COMPRESSION;
}

bool TArchiver::CompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize) {
    if (OnCompressBlock)
        return TCustomArchiver::CompressBlock(src, srcSize, dest, destSize);
    // Without compression the block is stored as it is; zlib would only wrap it.
    if (CompressionLevel() == TCompressionLevel::clNone) {
        destSize = srcSize;
        return true;
    }
    uLongf length = uLongf(destSize);
    const int rc = compress2(dest, &length, src, uLong(srcSize), ZlibLevel(CompressionLevel()));
    if (rc == Z_BUF_ERROR) {
        // The stream does not fit into the buffer, so it is not shorter than the block: stored raw.
        destSize = srcSize;
        return true;
    }
    if (rc != Z_OK)
        return false;
    destSize = qsizetype(length);
    return true;
}

bool TArchiver::UncompressBlock(const quint8* src, qsizetype srcSize, quint8* dest, qsizetype& destSize) {
    if (OnUncompressBlock)
        return TCustomExtractor::UncompressBlock(src, srcSize, dest, destSize);
    uLongf length = uLongf(destSize);
    if (uncompress(dest, &length, src, uLong(srcSize)) != Z_OK)
        return false;
    destSize = qsizetype(length);
    return true;
}

void TArchiver::cipherBlocks(quint8* data, qsizetype n, bool encrypt) {
    m_cipher->SetKeyText(m_key);
    for (qsizetype at = 0; at < n; at += 8) {
        m_cipher->SetInput(data + at);
        m_cipher->SetOutput(data + at);
        m_cipher->SetInputLength(8);
        if (encrypt)
            m_cipher->Encrypt(at > 0);
        else
            m_cipher->Decrypt(at > 0);
    }
}

qsizetype TArchiver::EncryptBlock(quint8* block, qsizetype size, qsizetype capacity) {
    if (OnCryptBlock)
        return TCustomArchiver::EncryptBlock(block, size, capacity);
    // No block is ever processed without the key mixed in.
    if (m_key.size() < TBlowFish::kMinKeyLength)
        Raise(TMsg::KeyTooShort, {TBlowFish::kMinKeyLength});
    if (m_key.size() > TBlowFish::kMaxKeyLength)
        Raise(TMsg::KeyTooLong, {TBlowFish::kMaxKeyLength});
    const qsizetype padding = (8 - size % 8) % 8;
    if (size + padding + 1 > capacity)
        RaiseAs<EArchiverCompress>(TMsg::CouldNotCompressBlock);
    std::memset(block + size, 0, size_t(padding));
    cipherBlocks(block, size + padding, true);
    block[size + padding] = quint8(padding);
    return size + padding + 1;
}

qsizetype TArchiver::DecryptBlock(quint8* block, qsizetype storedSize) {
    if (OnDecryptBlock)
        return TCustomExtractor::DecryptBlock(block, storedSize);
    // A payload that no encryption makes, or a key the cipher does not take, is a wrong key.
    if (storedSize < 1 || (storedSize - 1) % 8 != 0 || block[storedSize - 1] > 7 || !KeyLengthAccepted(m_key))
        RaiseAs<EArchiverBadKey>(TMsg::BadKey);
    const qsizetype padding = block[storedSize - 1];
    const qsizetype plain = storedSize - 1 - padding;
    if (plain < 0)
        RaiseAs<EArchiverBadKey>(TMsg::BadKey);
    cipherBlocks(block, storedSize - 1, false);
    return plain;
}

} // namespace cv::archive
