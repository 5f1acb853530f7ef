// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Messages.h"

#define CV_CONCAT_INNER(a, b) a##b
#define CV_CONCAT(a, b) CV_CONCAT_INNER(a, b)

namespace Msg {
// Definitions in one translation unit run in file order, so each group start comes before its keys.
#define CV_GROUP(kind)                                                                                       \
    static const cv::MessageGroupStart CV_CONCAT(groupStart, __LINE__){cv::MessageKind::kind};
#define CV_MSG(key, hungarian) cv::MessageConstant key(#key, hungarian);
#define CV_STARTUP(key, hungarian, startHungarian, english, german)                                          \
    cv::MessageConstant key(#key, hungarian, startHungarian, english, german);
#include "common/MessageCatalog.inc"
#undef CV_STARTUP
#undef CV_MSG
#undef CV_GROUP
} // namespace Msg
