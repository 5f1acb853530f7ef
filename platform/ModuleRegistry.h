// SPDX-License-Identifier: LicenseRef-Corvantis
// Module plugins: each module implements an abstract interface of ours in a Qt plugin whose metadata
// names its class id and version. The machine settings map class ids to plugin files ("Modulok"
// under the installation's root), like the registration of in-process servers.
#pragma once

#include "platform/BuildConstants.h"
#include "platform/Errors.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

class QPluginLoader;

namespace cv {

struct ModuleMetaData {
    QString classId;
    QString name;
    ProgramVersion version;
    QString iid;
};

class ModuleRegistry {
public:
    static QString registryKey();
    static void registerModule(const QString& classId, const QString& pluginFile);
    static void unregisterModule(const QString& classId);
    static QString moduleFile(const QString& classId);
    // Reads the plugin's metadata without creating its object; nothing when it is not a module.
    static std::optional<ModuleMetaData> readMetaData(const QString& pluginFile);
    // Registers a plugin file under the class id its metadata names. Returns the class id.
    static QString selfRegister(const QString& pluginFile);

    // Loads the registered plugin and creates its object. Raises EModuleError when the class id is
    // not registered, the file is missing, its version lies outside [minVersion, maxVersion] or it
    // does not implement the interface.
    static QObject* createObject(const QString& classId, const ProgramVersion& minVersion,
                                 const ProgramVersion& maxVersion, const QString& iid);

    template <class Interface>
    static Interface* create(const QString& classId, const ProgramVersion& minVersion,
                             const ProgramVersion& maxVersion) {
        QObject* object = createObject(classId, minVersion, maxVersion,
                                       QString::fromLatin1(qobject_interface_iid<Interface*>()));
        auto* typed = qobject_cast<Interface*>(object);
        if (!typed)
            throw EModuleError(MessageText::keyed(QStringLiteral("MSG_MODUL_NEM_HOZHATO_LETRE"), {classId}));
        return typed;
    }
};

} // namespace cv
