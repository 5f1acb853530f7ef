// SPDX-License-Identifier: LicenseRef-Corvantis
// The program folder and the folders under it: the data folder "Adatok" and the exception log.
#pragma once

#include <QString>

namespace cv {

class AppPaths {
public:
    // The folder of the running program, unless redirected (tests, portable installs).
    static QString programFolder();
    static void setProgramFolder(const QString& folder);
    // Default: the program folder's "Adatok"; $CORVANTIS_DATA_FOLDER or a setter overrides it.
    static QString dataFolder();
    static void setDataFolder(const QString& folder);
    static QString exceptionLogFolder();
};

} // namespace cv
