// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/KeptPassword.h"

#include "platform/BuildConstants.h"
#include "platform/Registry.h"

#include <QFile>

#include <sys/stat.h>

namespace cv {

namespace {

QString keyOf(const QString& companySchema) {
    return QStringLiteral("Software\\Corvantis\\%1\\Jelszavak\\%2")
        .arg(build::ProgramIdentifier(), companySchema.trimmed().toLower());
}

} // namespace

bool HasKeptPassword(const QString& companySchema, const QString& name) {
    return Registry::read(Hive::LocalMachine, keyOf(companySchema), name).has_value();
}

QString ReadKeptPassword(const QString& companySchema, const QString& name,
                         const std::function<QString()>& legacy) {
    if (const auto kept = Registry::read(Hive::LocalMachine, keyOf(companySchema), name))
        return *kept;
    return legacy ? legacy() : QString();
}

void WriteKeptPassword(const QString& companySchema, const QString& name, const QString& password) {
    const QString file = Registry::fileOf(Hive::LocalMachine);
    // The settings are written into a new file that replaces the old one: it is made private from
    // its creation, so the secret is never readable by others, not even for a moment.
    const mode_t previous = ::umask(S_IRWXG | S_IRWXO);
    try {
        Registry::write(Hive::LocalMachine, keyOf(companySchema), name, password);
    } catch (...) {
        ::umask(previous);
        throw;
    }
    ::umask(previous);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace cv
