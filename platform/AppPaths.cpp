// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace cv {

namespace {
// Holds process-wide folder overrides and works out each path anew on every call, so a later
// change of the program folder also moves the defaults below it. An empty override counts as
// unset.
QString g_program;
QString g_data;
} // namespace

QString AppPaths::programFolder() {
    if (!g_program.isEmpty())
        return g_program;
    // applicationDirPath needs an application object; before one exists, the current directory
    // stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void AppPaths::setProgramFolder(const QString& folder) {
    g_program = folder;
}

QString AppPaths::dataFolder() {
    if (!g_data.isEmpty())
        return g_data;
    const QString env = qEnvironmentVariable("CORVANTIS_DATA_FOLDER");
    if (!env.isEmpty())
        return env;
    return programFolder() + QStringLiteral("/Adatok");
}

void AppPaths::setDataFolder(const QString& folder) {
    g_data = folder;
}

QString AppPaths::exceptionLogFolder() {
    return programFolder() + QStringLiteral("/Log/Exceptions");
}

} // namespace cv
