// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/TUpgradeContext.h"

namespace cv {

QList<TUpgradeStep> UpgradeSteps034() {
    return {};
}

} // namespace cv
