// SPDX-License-Identifier: LicenseRef-Corvantis
// The message constants of the program, one per key of the catalogue (MessageCatalog.inc), in the
// namespace Msg: Msg::MSG_CONNECT_HIBA, Msg::rsIgen, ...
#pragma once

#include "common/MessageConstant.h"

namespace Msg {
#define CV_GROUP(kind)
#define CV_MSG(key, hungarian) extern cv::MessageConstant key;
#define CV_STARTUP(key, hungarian, startHungarian, english, german) extern cv::MessageConstant key;
#include "common/MessageCatalog.inc"
#undef CV_STARTUP
#undef CV_MSG
#undef CV_GROUP
} // namespace Msg
