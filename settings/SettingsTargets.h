// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's targets of the settings window: "Beállítások" (ActBeallitasok) opens it on the
// company settings and, after OK, has the main window apply the program language and its ledger
// actions again; "Háttérkép és színek" (ActHatterkepSzinek) opens it on the list colours.
#pragma once

namespace cv {

void RegisterSettingsTargets();

} // namespace cv
