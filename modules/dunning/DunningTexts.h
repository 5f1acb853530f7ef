// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of the payment-reminder module (DunningTexts.inc): looked up in the LANGUAGE table of the
// system schema over the connection the host lent, with the built-in Hungarian text as the fallback.
// Texts that are stored in the database or written to the event log are taken in the host's default
// language, all others in the current language.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QStringList>

namespace dunning {

QString BuiltinText(const QString& key);
// The message in the current language, the arguments filling %1, %2, ...
QString Text(const QString& key, const QStringList& args = {});
// The message in the host's default language.
QString DefaultText(const QString& key, const QStringList& args = {});
// A message for the dialogs: it keeps its key, the text is the current language's.
cv::MessageText Message(const QString& key, const QStringList& args = {});
// A text a window sets from code, in the current language.
QString FormText(const QString& window, const QString& key);
// The same in the given language ("LAN1" .. "LAN6").
QString FormTextIn(const QString& window, const QString& key, const QString& languageCode);
// Forgets the texts read (the host changed its system connection; tests).
void ResetTexts();

} // namespace dunning
