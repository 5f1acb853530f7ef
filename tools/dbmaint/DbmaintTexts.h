// SPDX-License-Identifier: LicenseRef-Corvantis
// The wizard's texts (lang/dbmaint/, built into the program), in the language it was started in: it
// runs before any installation's language table can be read.
#pragma once

#include "common/BuiltInTexts.h"

namespace cv::dbmaint {

BuiltInTexts& DbmaintTexts();

} // namespace cv::dbmaint
