// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SessionState.h"

namespace cv {

SessionState& Session() {
    static SessionState state;
    return state;
}

} // namespace cv
