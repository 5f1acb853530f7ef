// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/TUpgradeContext.h"

namespace cv {

QList<TUpgradeStep> UpgradeSteps101() {
    return {};
}

} // namespace cv
