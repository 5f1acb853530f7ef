// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/TUpgradeContext.h"

namespace cv {

QList<TUpgradeStep> UpgradeSteps131() {
    return {};
}

} // namespace cv
