// SPDX-License-Identifier: LicenseRef-Corvantis
// The installed programs of the maker's family as their machine settings name them: each program
// that keeps its data on the database server has a key "Software\<root>\<program identifier>" with
// "Programnév", "Kiszolgáló" (the server), "RendszerAdatbázis" (its system schema), "Program verziója"
// and, for most, "Program útvonal" (its folder). A key counts as an installation when it holds
// "RendszerAdatbázis". The administrator tools (backup, import, maintenance, removal) list them and
// open the databases of the one chosen.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

struct InstalledProgram {
    QString root;           // the settings root it was read under, "Software\Corvantis\"
    QString programId;      // the key's name
    QString programName;    // "Programnév"
    QString server;         // "Kiszolgáló"
    QString systemDatabase; // "RendszerAdatbázis"
    QString version;        // "Program verziója"
    QString programFolder;  // "Program útvonal"

    // The key path of the program: root + identifier.
    QString key() const;
    // The prefix of its schemas and server roles: the system schema's name less "_rendszer"; empty
    // when the name does not end so.
    QString prefix() const;
    // Identifier, name, system schema and version all present: what a program list shows.
    bool isComplete() const;
};

class InstalledPrograms {
public:
    // The maker's settings root and the related firm's, each with its trailing backslash.
    static QString MakerRoot() { return QStringLiteral("Software\\Corvantis\\"); }
    static QString RelatedRoot() { return QStringLiteral("Software\\Brenvik-Soft\\"); }
    static QString SystemSuffix() { return QStringLiteral("_rendszer"); }

    // Whether the machine settings hold the root at all.
    static bool RootExists(const QString& root);
    // Every installation under the root, in the order of the key names; keys without
    // "RendszerAdatbázis" are left out. Raises ECorvantis when the settings cannot be read.
    static QList<InstalledProgram> Read(const QString& root);
    // The installation of that identifier under the root; nothing when its key is missing or holds
    // no "RendszerAdatbázis".
    static std::optional<InstalledProgram> Find(const QString& root, const QString& programId);
    // The prefix of a system schema's name (less its "_rendszer"); empty when it does not end so.
    static QString PrefixOf(const QString& systemDatabase);

    // The values the installer writes for a program of this build.
    static QString ProgramNameValue() { return QStringLiteral("Programnév"); }
    static QString ServerValue() { return QStringLiteral("Kiszolgáló"); }
    static QString SystemDatabaseValue() { return QStringLiteral("RendszerAdatbázis"); }
    static QString VersionValue() { return QStringLiteral("Program verziója"); }
    static QString FolderValue() { return QStringLiteral("Program útvonal"); }
};

} // namespace cv
