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
    // The result is not checked: a missing import program fails silently. The import program's start
    // form comes before any language table: it is told the user's language.
    const QStringList arguments = CurrentLanguageNumber() > 1
                                      ? QStringList{QStringLiteral("-L%1").arg(CurrentLanguageNumber())}
                                      : QStringList();
    return processRunner().startDetached(SheetloadPath(), arguments, AppPaths::programFolder());
}

} // namespace cv
