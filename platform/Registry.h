// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings store that stands in for the registry: string values under key paths such as
// "Software\Corvantis\szamla\Beállítások", one INI file for the machine scope and one for the user
// scope, both under a settings root that can be redirected (tests, portable installs).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

enum class Hive { CurrentUser, LocalMachine };

class Registry {
public:
    // The folder holding machine.ini and user.ini. Default: $CORVANTIS_SETTINGS_ROOT, else the user's
    // configuration folder + "/Corvantis".
    static QString settingsRoot();
    static void setSettingsRoot(const QString& folder);
    static QString fileOf(Hive hive);

    // A key path uses backslashes like the registry ("Software\Corvantis\szamla\Beállítások");
    // a trailing backslash is ignored.
    static std::optional<QString> read(Hive hive, const QString& keyPath, const QString& valueName);
    static void write(Hive hive, const QString& keyPath, const QString& valueName, const QString& value);
    // Several values of one key written together (one rewrite of the file), in the order given.
    static void writeValues(Hive hive, const QString& keyPath, const QList<QPair<QString, QString>>& values);
    static bool removeValue(Hive hive, const QString& keyPath, const QString& valueName);
    static bool removeKey(Hive hive, const QString& keyPath);
    static bool keyExists(Hive hive, const QString& keyPath);
    static QStringList valueNames(Hive hive, const QString& keyPath);
    static QStringList subkeyNames(Hive hive, const QString& keyPath);
};

} // namespace cv
