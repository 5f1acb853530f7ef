// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings of the installation as registry-export text ("REGEDIT4"), packed into every backup:
// MACHINE.REG holds the machine settings under the settings root, USERS.REG the user's. Values
// that keep a password are left out, since the archive is not encrypted.
#pragma once

#include "platform/Registry.h"

#include <QString>

namespace cv::ment {

class RegistrySnapshot {
public:
    // "REGEDIT4", then the key and each subkey depth first: an empty line, "[<hive name>\<path>]"
    // and one line per value ("name"="data", backslashes and quotes escaped); one empty line at the
    // end.
    static QString Export(Hive hive, const QString& hiveName, const QString& keyPath);
    // Whether a value's name says it keeps a password.
    static bool KeepsPassword(const QString& valueName);
    // MACHINE.REG and USERS.REG of the settings root into the folder (code page 1250); a file that
    // cannot be written is passed over.
    static void Save(const QString& settingsRoot, const QString& folder);
};

} // namespace cv::ment
