// SPDX-License-Identifier: LicenseRef-Corvantis
// The outside programs the main window starts without waiting: the companion integration program
// (registered under the machine key "Software\Corvantis\Olvet32", value "Program útvonal") and the
// Excel import program beside this program.
#pragma once

#include <QString>

namespace cv {

class ExternalPrograms {
public:
    // The integration program's folder; empty when it is not registered.
    static QString IntegrationProgramFolder();
    // Starts it; false when it is not registered or did not start.
    static bool StartIntegrationProgram();
    static QString SheetloadPath();
    static bool StartSheetload();
};

} // namespace cv
