// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Messages.h"

namespace Msg {
#define CV_MSG(key, hungarian) cv::MessageConstant key(#key, hungarian);
#include "common/MessageCatalog.inc"
#undef CV_MSG
} // namespace Msg
