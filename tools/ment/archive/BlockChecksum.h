// SPDX-License-Identifier: LicenseRef-Corvantis
// The checksum of a data block. It walks the reflected CRC-32 table laid out as 1024 little-endian
// bytes, but reads each step's 32-bit value at the byte position of the index, not at the entry: so it
// is not CRC-32, and a block carrying the CRC-32 of its payload is refused. The Check field of a block
// stores the complement of this value.
#pragma once

#include <QtGlobal>

namespace cv::archive {

quint32 BlockChecksum(const void* data, qsizetype length);

} // namespace cv::archive
