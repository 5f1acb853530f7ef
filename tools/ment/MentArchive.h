// SPDX-License-Identifier: LicenseRef-Corvantis
// The archive component as the backup tool sets it up, and the program identifier it keeps in the
// user data of every archive it writes.
#pragma once

#include "tools/ment/archive/TArchiver.h"

namespace cv::ment {

// Where the user data holds the program identifier: a length byte, then up to 20 characters.
constexpr int kProgramIdOffset = 63;
constexpr int kProgramIdLength = 20;

// Block size 64 KiB, stop at the first failed file, every file, overwrite on extraction, compress,
// relative paths, no spanning, the tool's own texts.
void ConfigureArchiver(archive::TArchiver& archiver);
void WriteProgramId(archive::TUserData& userData, const QString& programId);
QString ReadProgramId(const archive::TUserData& userData);

} // namespace cv::ment
