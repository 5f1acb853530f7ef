// SPDX-License-Identifier: LicenseRef-Corvantis
// Reads back the file version (and the description) that the binaries of the build carry as marked
// strings.
#pragma once

#include "platform/BuildConstants.h"

#include <optional>

namespace cv {

// The version of a program, library or plugin file; nothing when the file is missing or carries none.
std::optional<ProgramVersion> ReadFileVersion(const QString& filePath);
// The description a binary of the build carries (cv_add_file_description); empty when none.
QString ReadFileDescription(const QString& filePath);
// The text after the last "." of a version text ("1.0.0.1000" gives "1000").
QString SplitVersionBuild(const QString& versionText);

} // namespace cv
