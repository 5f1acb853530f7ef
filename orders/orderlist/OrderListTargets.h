// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's actions of the order lists: "Visszaigazolások lekérdezése" and "Szállítói
// megrendelések lekérdezése", one list window with a mode and a kept state each.
#pragma once

namespace cv {

void RegisterOrderListTargets();

} // namespace cv
