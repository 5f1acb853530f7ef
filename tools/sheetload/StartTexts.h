// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of what the import program shows before an installation is chosen (the start form, the
// warning that none is installed), from its rows of the language source built into the program, in
// the language the main program started it in (-L).
#pragma once

#include "common/BuiltInTexts.h"

namespace cv::sheetload {

BuiltInTexts& StartTexts();

} // namespace cv::sheetload
