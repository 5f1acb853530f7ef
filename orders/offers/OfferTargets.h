// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's offer actions: the offer list and the print-template window of the three kinds.
#pragma once

namespace cv {

void RegisterOfferTargets();

} // namespace cv
