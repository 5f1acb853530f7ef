// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's actions of a new price offer, customer order confirmation and supplier order,
// which open the offer and order editor in that mode.
#pragma once

namespace cv {

void RegisterOrderEditorTargets();

} // namespace cv
