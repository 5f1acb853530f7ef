// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of what the import program shows before an installation's language table can be read
// (the start form, the warning that none is installed, the main window up to the login), from its
// rows of the language source built into the program, in the run's language.
#pragma once

#include "common/BuiltInTexts.h"

namespace cv::sheetload {

BuiltInTexts& StartTexts();

} // namespace cv::sheetload
