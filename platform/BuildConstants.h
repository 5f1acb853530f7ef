// SPDX-License-Identifier: LicenseRef-Corvantis
// Fixed names of this build: the program identifier (the settings key of the installation and the
// application name on connections) and the database prefix of its schemas and logins.
#pragma once

#include <QString>

namespace cv {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
    QString toString() const;
    static ProgramVersion parse(const QString& text, bool* ok = nullptr);
    friend auto operator<=>(const ProgramVersion&, const ProgramVersion&) = default;
};

namespace build {
QString ProgramIdentifier();
// "cv_" + the edition's identifier; the system schema is DatabasePrefix() + "_rendszer".
QString DatabasePrefix();
QString SystemDatabaseName();
// The version of the binaries of this build; its build number is what DBBuildNo is compared with.
ProgramVersion Version();
// The registry root of the installation: "Software\Corvantis\" + the program identifier.
QString RegistryRoot();
} // namespace build

} // namespace cv
