// SPDX-License-Identifier: LicenseRef-Corvantis
// The margins of invoices and delivery notes (millimetres): a page the tree has no node for, so the
// window only carries the values over, each kept within its range (top and bottom 0 to 50, left and
// right 5 to 15); a stored value outside it is written back at the nearest limit.
#pragma once

#include "settings/frame/TSettingsPage.h"

#include <array>

class QSpinBox;

namespace cv {

class TSMargok : public TSettingsPage {
    Q_OBJECT
public:
    explicit TSMargok(QWidget* parent = nullptr);

    // Invoice top, bottom, left, right, then the same of delivery notes.
    std::array<QSpinBox*, 8> Margins;
};

} // namespace cv
