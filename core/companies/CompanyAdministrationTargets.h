// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's company administration ("Cégek kezelése", ActCegekkezelese): the companies
// window, created on first use and kept; the program registers it at start-up.
#pragma once

namespace cv {

void RegisterCompanyAdministrationTargets();

} // namespace cv
