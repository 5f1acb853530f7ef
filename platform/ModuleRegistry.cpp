// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ModuleRegistry.h"

#include "platform/Registry.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace cv {

QString ModuleRegistry::registryKey() {
    return build::RegistryRoot() + QStringLiteral("\\Modulok");
}

void ModuleRegistry::registerModule(const QString& classId, const QString& pluginFile) {
    // Class ids are upper-cased on writing, reading and removing, so their letter case does not
    // matter to callers. The path is made absolute here because a relative one would depend on the
    // working directory of the process that loads the module later.
    Registry::write(Hive::LocalMachine, registryKey(), classId.toUpper(),
                    QFileInfo(pluginFile).absoluteFilePath());
}

void ModuleRegistry::unregisterModule(const QString& classId) {
    Registry::removeValue(Hive::LocalMachine, registryKey(), classId.toUpper());
}

QString ModuleRegistry::moduleFile(const QString& classId) {
    // An unregistered class id gives an empty path, which createObject takes as not registered.
    return Registry::read(Hive::LocalMachine, registryKey(), classId.toUpper()).value_or(QString());
}

std::optional<ModuleMetaData> ModuleRegistry::readMetaData(const QString& pluginFile) {
    if (!QFileInfo::exists(pluginFile))
        return std::nullopt;
    QPluginLoader loader(pluginFile);
    const QJsonObject meta = loader.metaData();
    // Qt puts the plugin's own JSON under "MetaData" and the interface id beside it under "IID". A
    // file that is no Qt plugin gives an empty object here.
    const QJsonObject data = meta.value(QLatin1String("MetaData")).toObject();
    if (data.isEmpty())
        return std::nullopt;
    ModuleMetaData m;
    m.classId = data.value(QLatin1String("classId")).toString().toUpper();
    m.name = data.value(QLatin1String("name")).toString();
    bool ok = false;
    m.version = ProgramVersion::parse(data.value(QLatin1String("version")).toString(), &ok);
    m.iid = meta.value(QLatin1String("IID")).toString();
    // A class id and a readable version are required; the name and the iid may be empty.
    if (m.classId.isEmpty() || !ok)
        return std::nullopt;
    return m;
}

QString ModuleRegistry::selfRegister(const QString& pluginFile) {
    const auto meta = readMetaData(pluginFile);
    if (!meta)
        throw EModuleError(MessageText::keyed(QStringLiteral("MSG_MODUL_NEM_HOZHATO_LETRE"), {pluginFile}));
    registerModule(meta->classId, pluginFile);
    return meta->classId;
}

QObject* ModuleRegistry::createObject(const QString& classId, const ProgramVersion& minVersion,
                                      const ProgramVersion& maxVersion, const QString& iid) {
    const QString file = moduleFile(classId);
    if (file.isEmpty())
        throw EModuleError(MessageText::keyed(QStringLiteral("MSG_MODUL_NINCS_REGISZTRALVA"), {classId}));
    const auto meta = readMetaData(file);
    if (!meta)
        throw EModuleError(MessageText::keyed(QStringLiteral("MSG_MODUL_NEM_HOZHATO_LETRE"), {file}));
    // Both bounds are inclusive. Version and interface id are checked on the metadata, before
    // instance() loads the library and runs its code.
    if (meta->version < minVersion || meta->version > maxVersion)
        throw EModuleError(MessageText::keyed(
            QStringLiteral("MSG_MODUL_VERZIO_HIBA"),
            {file, meta->version.toString(), minVersion.toString(), maxVersion.toString()}));
    if (!iid.isEmpty() && meta->iid != iid)
        throw EModuleError(MessageText::keyed(QStringLiteral("MSG_MODUL_NEM_HOZHATO_LETRE"), {file}));
    QPluginLoader loader(file);
    // The library stays loaded after the loader goes out of scope, as unload() is not called. Qt
    // keeps one root object per plugin, so calls for the same file share it while it lives.
    QObject* object = loader.instance();
    if (!object)
        throw EModuleError(
            MessageText::keyed(QStringLiteral("MSG_MODUL_BETOLTESI_HIBA"), {file, loader.errorString()}));
    return object;
}

} // namespace cv
