// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/InstalledPrograms.h"

#include "platform/Registry.h"

namespace cv {

namespace {

QString keyOf(const QString& root, const QString& programId) {
    QString key = root;
    if (!key.endsWith(QLatin1Char('\\')))
        key += QLatin1Char('\\');
    return key + programId;
}

QString value(const QString& key, const QString& name) {
    return Registry::read(Hive::LocalMachine, key, name).value_or(QString());
}

} // namespace

QString InstalledProgram::key() const {
    return keyOf(root, programId);
}

QString InstalledProgram::prefix() const {
    return InstalledPrograms::PrefixOf(systemDatabase);
}

bool InstalledProgram::isComplete() const {
    return !programId.isEmpty() && !programName.isEmpty() && !systemDatabase.isEmpty() && !version.isEmpty();
}

bool InstalledPrograms::RootExists(const QString& root) {
    return !Registry::subkeyNames(Hive::LocalMachine, root).isEmpty() ||
           !Registry::valueNames(Hive::LocalMachine, root).isEmpty();
}

QString InstalledPrograms::PrefixOf(const QString& systemDatabase) {
    const QString name = systemDatabase.trimmed();
    if (name.size() <= SystemSuffix().size() || !name.endsWith(SystemSuffix(), Qt::CaseInsensitive))
        return {};
    return name.left(name.size() - SystemSuffix().size());
}

std::optional<InstalledProgram> InstalledPrograms::Find(const QString& root, const QString& programId) {
    if (programId.isEmpty())
        return std::nullopt;
    InstalledProgram p;
    p.root = root;
    p.programId = programId;
    const QString key = p.key();
    const std::optional<QString> system = Registry::read(Hive::LocalMachine, key, SystemDatabaseValue());
    if (!system)
        return std::nullopt;
    p.systemDatabase = *system;
    p.programName = value(key, ProgramNameValue());
    p.server = value(key, ServerValue());
    p.version = value(key, VersionValue());
    p.programFolder = value(key, FolderValue());
    return p;
}

QList<InstalledProgram> InstalledPrograms::Read(const QString& root) {
    QList<InstalledProgram> programs;
    for (const QString& id : Registry::subkeyNames(Hive::LocalMachine, root))
        if (std::optional<InstalledProgram> p = Find(root, id))
            programs << *p;
    return programs;
}

} // namespace cv
