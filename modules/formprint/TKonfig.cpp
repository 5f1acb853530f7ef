// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/TKonfig.h"

#include "modules/formprint/FormprintTexts.h"
#include "platform/Errors.h"

#include <QDir>

namespace formprint {

// Holds the module's settings in one function-local static and derives the company connection and
// the definition file's path from it on each call, so a changed setting counts at once.
TKonfig& Konfig() {
    static TKonfig konfig;
    return konfig;
}

cv::DbConnection& CompanyConnection() {
    if (!Konfig().ADOConnection)
        throw cv::ECorvantis(Message(QStringLiteral("MSG_NYOMTATVANY_NINCS_KAPCSOLAT")));
    return *Konfig().ADOConnection;
}

QString DefinitionFilePath() {
    return QDir(Konfig().AdatokUtvonal).filePath(QStringLiteral("nyomtatvany.ini"));
}

} // namespace formprint
