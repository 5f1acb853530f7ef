// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the program, one per key of the catalogue (MessageCatalog.inc), in the
// namespace Msg: Msg::MSG_CONNECT_HIBA, Msg::rsIgen, ...
#pragma once

#include "common/MessageConstant.h"

namespace Msg {
#define CV_MSG(key, hungarian) extern cv::MessageConstant key;
#include "common/MessageCatalog.inc"
#undef CV_MSG
} // namespace Msg
