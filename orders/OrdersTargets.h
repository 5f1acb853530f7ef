// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's offer and order actions: the program registers the windows behind them at
// start-up.
#pragma once

namespace cv {

void RegisterOrdersTargets();

} // namespace cv
