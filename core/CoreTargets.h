// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's actions whose windows live in this folder: the service menu (the main window's
// Ctrl+Alt+S) and the initial data wizard of the settings menu.
#pragma once

namespace cv {

class TCegesDM;

// Registers the targets by action name; the program calls it once before the main window exists.
void RegisterCoreTargets(TCegesDM& dm);

} // namespace cv
