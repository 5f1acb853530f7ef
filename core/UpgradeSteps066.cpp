// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/TUpgradeContext.h"

namespace cv {

QList<TUpgradeStep> UpgradeSteps066() {
    return {};
}

} // namespace cv
