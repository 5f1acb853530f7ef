// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Messages.h"

#include <iterator>

// The constants are constant-initialised: no code runs per constant when the program starts.
namespace Msg {
#define CV_GROUP(kind)
#define CV_MSG(key, hungarian) constinit cv::MessageConstant key(#key, hungarian);
#define CV_STARTUP(key, hungarian, startHungarian, english, german)                                          \
    constinit cv::MessageConstant key(#key, hungarian, startHungarian, english, german);
#include "common/MessageCatalog.inc"
#undef CV_STARTUP
#undef CV_MSG
#undef CV_GROUP
} // namespace Msg

namespace {

// The catalogue in file order, with the starts of the loader groups.
constexpr cv::MessageCatalogueEntry kCatalogue[] = {
#define CV_GROUP(kind) {nullptr, cv::MessageKind::kind},
#define CV_MSG(key, hungarian) {&Msg::key, cv::MessageKind::Message},
#define CV_STARTUP(key, hungarian, startHungarian, english, german) {&Msg::key, cv::MessageKind::Message},
#include "common/MessageCatalog.inc"
#undef CV_STARTUP
#undef CV_MSG
#undef CV_GROUP
};

const bool kCatalogueHandedOver = (cv::SetMessageCatalogue(kCatalogue, int(std::size(kCatalogue))), true);

} // namespace
