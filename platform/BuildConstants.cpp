// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/BuildConstants.h"

#include "BuildInfo.h"

#include <QStringList>

namespace cv {

// Converts program versions to and from four-part text and supplies the names and switches of the
// build. The database names are built on each call from the current prefix, so SetDatabasePrefix
// affects later calls only, not names already fetched.
QString ProgramVersion::toString() const {
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

ProgramVersion ProgramVersion::parse(const QString& text, bool* ok) {
    ProgramVersion v;
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    bool good = parts.size() == 4;
    int values[4] = {};
    for (int i = 0; good && i < 4; ++i)
        values[i] = parts[i].toInt(&good);
    if (good) {
        v.major = values[0];
        v.minor = values[1];
        v.release = values[2];
        v.build = values[3];
    }
    if (ok)
        *ok = good;
    return v;
}

namespace build {

namespace {
QString g_prefix;
}

QString ProgramIdentifier() {
    return QStringLiteral("Szamlazo");
}
QString DatabasePrefix() {
    return g_prefix.isEmpty() ? QStringLiteral("cv_szamla") : g_prefix;
}
void SetDatabasePrefix(const QString& prefix) {
    g_prefix = prefix;
}
QString SystemDatabaseName() {
    return DatabasePrefix() + QStringLiteral("_rendszer");
}
ProgramVersion Version() {
    return ProgramVersion{CV_VERSION_MAJOR, CV_VERSION_MINOR, CV_VERSION_RELEASE, CV_VERSION_BUILD};
}
QString ProductName() {
    return QStringLiteral("Corvantis");
}
// Without extern, a const at namespace scope would be local to this file and need its value here.
extern const char* const kBuildDate;

QDate BuildDate() {
    return QDate::fromString(QString::fromLatin1(kBuildDate), Qt::ISODate);
}
QString RegistryRoot() {
    return QStringLiteral("Software\\Corvantis\\") + ProgramIdentifier();
}
bool IsHungarianBuild() {
    return true;
}
bool IsEnglishBuild() {
    return false;
}
bool IsGermanLocaleBuild() {
    return false;
}
bool IsGermanyBuild() {
    return false;
}

} // namespace build
} // namespace cv
