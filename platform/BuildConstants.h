// SPDX-License-Identifier: LicenseRef-Corvantis
// Fixed names of this build: the program identifier (the settings key of the installation and the
// application name on connections) and the database prefix of its schemas and logins.
#pragma once

#include <QDate>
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
// Gives the installation a prefix of its own for the rest of the run (roles are server-wide, so two
// installations on one server, and tests running side by side, need different prefixes); an empty
// text restores the build's prefix.
void SetDatabasePrefix(const QString& prefix);
QString SystemDatabaseName();
// The version of the binaries of this build; its build number is what DBBuildNo is compared with.
ProgramVersion Version();
// The maker's product name (status bar, caption).
QString ProductName();
// The day this build was made (UTC), which the splash window and the status bar show in the user's
// language with the version.
QDate BuildDate();
// The registry root of the installation: "Software\Corvantis\" + the program identifier.
QString RegistryRoot();
// The market switches of the build (this is the Hungarian build, locale "hu-hu"). The schema upgrade
// and the seed rows branch on IsHungarianBuild; the other switches select texts and defaults.
bool IsHungarianBuild();
bool IsEnglishBuild();
bool IsGermanLocaleBuild();
bool IsGermanyBuild();
} // namespace build

} // namespace cv
