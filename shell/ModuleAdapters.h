// SPDX-License-Identifier: LicenseRef-Corvantis
// The shell's adapters of the modules that exist: the event log (INaplozas) and the module
// information (Icv_systeminfo). Each creates its module through the module's own creation function
// and hands it what the main window hands it at creation, after the login and at a language change.
#pragma once

#include "shell/TModuleSet.h"

namespace cv {

TModuleSet::Adapters ShellModuleAdapters();

} // namespace cv
