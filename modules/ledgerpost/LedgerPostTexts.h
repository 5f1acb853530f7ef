// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of the ledger-posting module (LedgerPostTexts.inc) in the language the host set: the
// built-in Hungarian text until LoadTexts read the translations of the system schema's LANGUAGE.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QVariantList>

namespace cv {
class ModuleLanguage;
}

namespace ledgerpost {

// Reads the module's texts in the language ("LAN1" .. "LAN6"); an empty code keeps the built-in ones.
void LoadTexts(cv::ModuleLanguage& language, const QString& languageCode);
QString Text(const QString& key);
// The language code the texts were loaded in ("LAN1" Hungarian when none), and its number 1..6: the
// wizard writes its dates, payment modes and ranges in it.
QString TextsLanguage();
int TextsLanguageNumber();
// A message for the dialogs and errors: it keeps its key, the text is filled with the arguments.
cv::MessageText Message(const QString& key, const QVariantList& args = {});

} // namespace ledgerpost
