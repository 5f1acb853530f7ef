// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/ExternalPrograms.h"

#include "common/Language.h"

#include "platform/AppPaths.h"
#include "platform/ProcessRunner.h"
#include "platform/Registry.h"

#include <QDir>

namespace cv {

QString ExternalPrograms::IntegrationProgramFolder() {
    for (const QString& key :
         {QStringLiteral("\\Software\\Corvantis\\Olvet32"), QStringLiteral("Software\\Corvantis\\Olvet32")})
        if (auto folder = Registry::read(Hive::LocalMachine, key, QStringLiteral("Program útvonal"));
            folder && !folder->isEmpty())
            return *folder;
    return QString();
}

bool ExternalPrograms::StartIntegrationProgram() {
    const QString folder = IntegrationProgramFolder();
    if (folder.isEmpty())
        return false;
    return processRunner().startDetached(QDir(folder).filePath(QStringLiteral("olvet32")), {}, folder);
}

QString ExternalPrograms::SheetloadPath() {
    return QDir(AppPaths::programFolder()).filePath(QStringLiteral("sheetload"));
}

bool ExternalPrograms::StartSheetload() {
    // The result is not checked: a missing import program fails silently. The import program's windows
    // up to its login come before any language table: it is told the user's language, Hungarian too,
    // so that its own user setting does not speak another one.
    const QStringList arguments{QStringLiteral("-L%1").arg(qBound(1, CurrentLanguageNumber(), 6))};
    return processRunner().startDetached(SheetloadPath(), arguments, AppPaths::programFolder());
}

} // namespace cv
