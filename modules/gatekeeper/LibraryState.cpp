// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/LibraryState.h"

namespace gatekeeper {

LibraryState& LibraryState::instance() {
    static LibraryState state;
    return state;
}

} // namespace gatekeeper
