// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/RegistrySnapshot.h"

#include "common/ProgramRoutines.h"
#include "platform/Cp1250.h"

#include <QSaveFile>

namespace cv::ment {

namespace {

// Writes the installation's settings as registry-export text into two files for the backup. Save
// calls Export for the machine and the user settings, Export walks the key and its subkeys
// recursively, and the text grows in one string until it is encoded and written. Values whose
// names point to a password are skipped before they are read.
QString quoted(QString text) {
    // Backslashes go first, or those added by the later replacements would be doubled. C:\Data is
    // written as "C:\\Data".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString joined(const QString& a, const QString& b) {
    QString out = a;
    // Trailing backslashes are cut so that the parts meet with exactly one; an empty second part
    // adds none.
    while (out.endsWith(QLatin1Char('\\')))
        out.chop(1);
    return b.isEmpty() ? out : out + QLatin1Char('\\') + b;
}

void exportKey(Hive hive, const QString& hiveName, const QString& keyPath, QString& text) {
    text += QStringLiteral("\r\n[") + joined(hiveName, keyPath) + QStringLiteral("]\r\n");
    for (const QString& name : Registry::valueNames(hive, keyPath)) {
        if (RegistrySnapshot::KeepsPassword(name))
            continue;
        // A value that cannot be read is written as an empty string, so its name still appears in
        // the export.
        const QString value = Registry::read(hive, keyPath, name).value_or(QString());
        // The default value of a key is the value named "@".
        text += (name == QLatin1String("@") ? QStringLiteral("@") : quoted(name)) + QLatin1Char('=') +
                quoted(value) + QStringLiteral("\r\n");
    }
    // Subkeys follow once the key's own values are done, since value lines belong to the last
    // bracketed header above them.
    for (const QString& sub : Registry::subkeyNames(hive, keyPath))
        exportKey(hive, hiveName, joined(keyPath, sub), text);
}

void save(const QString& path, const QString& text) {
    // QSaveFile replaces the target only on commit. After a failed open or short write an earlier
    // file stays as it was, and the caller is not told.
    QSaveFile file(path);
    const QByteArray bytes = EncodeCp1250(text);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

} // namespace

bool RegistrySnapshot::KeepsPassword(const QString& valueName) {
    // Matches part of the name in any case, in Hungarian with and without the accent and in
    // English, so "SmtpPassword" is left out as well.
    const QString name = valueName.toLower();
    return name.contains(QStringLiteral("jelszó")) || name.contains(QStringLiteral("jelszo")) ||
           name.contains(QStringLiteral("password")) || name.contains(QStringLiteral("passwd"));
}

QString RegistrySnapshot::Export(Hive hive, const QString& hiveName, const QString& keyPath) {
    QString text = QStringLiteral("REGEDIT4\r\n");
    QString path = keyPath;
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    exportKey(hive, hiveName, path, text);
    return text + QStringLiteral("\r\n");
}

void RegistrySnapshot::Save(const QString& settingsRoot, const QString& folder) {
    // The header names and the hives read are passed separately: the user file reads the current
    // user's hive but is headed HKEY_USERS and the user's name.
    save(folder + QStringLiteral("/MACHINE.REG"),
         Export(Hive::LocalMachine, QStringLiteral("HKEY_LOCAL_MACHINE"), settingsRoot));
    // The user settings of the one user whose settings this installation keeps.
    save(folder + QStringLiteral("/USERS.REG"),
         Export(Hive::CurrentUser, QStringLiteral("HKEY_USERS\\") + GetLocalUserName(), settingsRoot));
}

} // namespace cv::ment
