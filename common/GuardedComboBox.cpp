// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/GuardedComboBox.h"

namespace cv {

void GuardedComboBox::showPopup() {
    if (beforePopup && !beforePopup())
        return;
    QComboBox::showPopup();
}

} // namespace cv
