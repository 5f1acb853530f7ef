// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/Registry.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace cv {

namespace {

QString g_root;

// A module plugin or shared library that links this layer statically has a copy of its own: the root
// set by the program is also kept on the application object, so that every copy reads the same files.
const char* const kRootProperty = "cv_settingsRoot";

QString groupOf(QString keyPath) {
    keyPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (keyPath.endsWith(QLatin1Char('/')))
        keyPath.chop(1);
    while (keyPath.startsWith(QLatin1Char('/')))
        keyPath.remove(0, 1);
    return keyPath;
}

// Value names may hold characters that QSettings reads as group separators.
QString entryOf(const QString& valueName) {
    QString name = valueName;
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('/'), QLatin1String("%2F"));
    name.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return name;
}

QString valueNameOf(QString entry) {
    entry.replace(QLatin1String("%5C"), QLatin1String("\\"));
    entry.replace(QLatin1String("%2F"), QLatin1String("/"));
    entry.replace(QLatin1String("%25"), QLatin1String("%"));
    return entry;
}

struct Store {
    explicit Store(Hive hive)
        : settings(Registry::fileOf(hive), QSettings::IniFormat) {}
    QSettings settings;
};

} // namespace

QString Registry::settingsRoot() {
    if (!g_root.isEmpty())
        return g_root;
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        const QString published = app->property(kRootProperty).toString();
        if (!published.isEmpty())
            return published;
    }
    const QString env = qEnvironmentVariable("CORVANTIS_SETTINGS_ROOT");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvantis");
}

void Registry::setSettingsRoot(const QString& folder) {
    g_root = folder;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kRootProperty, folder);
}

QString Registry::fileOf(Hive hive) {
    return settingsRoot() +
           (hive == Hive::LocalMachine ? QStringLiteral("/machine.ini") : QStringLiteral("/user.ini"));
}

std::optional<QString> Registry::read(Hive hive, const QString& keyPath, const QString& valueName) {
    Store s(hive);
    const QString group = groupOf(keyPath);
    const QString key = group.isEmpty() ? entryOf(valueName) : group + QLatin1Char('/') + entryOf(valueName);
    const QVariant v = s.settings.value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void Registry::write(Hive hive, const QString& keyPath, const QString& valueName, const QString& value) {
    writeValues(hive, keyPath, {{valueName, value}});
}

void Registry::writeValues(Hive hive, const QString& keyPath, const QList<QPair<QString, QString>>& values) {
    const QString root = settingsRoot();
    if (!QDir().mkpath(root))
        throw ESettingsError(MessageText::keyed(QStringLiteral("MSG_BEALLITAS_NEM_IRHATO"), {fileOf(hive)}));
    Store s(hive);
    const QString group = groupOf(keyPath);
    for (const auto& [valueName, value] : values) {
        const QString key =
            group.isEmpty() ? entryOf(valueName) : group + QLatin1Char('/') + entryOf(valueName);
        s.settings.setValue(key, value);
    }
    s.settings.sync();
    if (s.settings.status() != QSettings::NoError)
        throw ESettingsError(MessageText::keyed(QStringLiteral("MSG_BEALLITAS_NEM_IRHATO"), {fileOf(hive)}));
}

bool Registry::removeValue(Hive hive, const QString& keyPath, const QString& valueName) {
    Store s(hive);
    const QString group = groupOf(keyPath);
    const QString key = group.isEmpty() ? entryOf(valueName) : group + QLatin1Char('/') + entryOf(valueName);
    if (!s.settings.contains(key))
        return false;
    s.settings.remove(key);
    s.settings.sync();
    return true;
}

bool Registry::removeKey(Hive hive, const QString& keyPath) {
    Store s(hive);
    const QString group = groupOf(keyPath);
    if (group.isEmpty())
        return false;
    s.settings.beginGroup(group);
    const bool existed = !s.settings.allKeys().isEmpty();
    s.settings.endGroup();
    s.settings.remove(group);
    s.settings.sync();
    return existed;
}

bool Registry::keyExists(Hive hive, const QString& keyPath) {
    Store s(hive);
    const QString group = groupOf(keyPath);
    if (group.isEmpty())
        return true;
    s.settings.beginGroup(group);
    return !s.settings.allKeys().isEmpty();
}

QStringList Registry::valueNames(Hive hive, const QString& keyPath) {
    Store s(hive);
    const QString group = groupOf(keyPath);
    if (!group.isEmpty())
        s.settings.beginGroup(group);
    QStringList names;
    for (const QString& k : s.settings.childKeys())
        names << valueNameOf(k);
    return names;
}

QStringList Registry::subkeyNames(Hive hive, const QString& keyPath) {
    Store s(hive);
    const QString group = groupOf(keyPath);
    if (!group.isEmpty())
        s.settings.beginGroup(group);
    return s.settings.childGroups();
}

} // namespace cv
