// SPDX-License-Identifier: LicenseRef-Corvantis
// The windows behind the main window's actions, registered by every business folder, and the hooks
// the folders lend each other: what the program's entry does before it makes the main window, and
// what a walk through the whole program does the same way.
#pragma once

namespace cv {

void RegisterProgramWindows();

} // namespace cv
