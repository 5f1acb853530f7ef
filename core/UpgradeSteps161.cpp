// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/TUpgradeContext.h"

namespace cv {

QList<TUpgradeStep> UpgradeSteps161() {
    return {};
}

} // namespace cv
