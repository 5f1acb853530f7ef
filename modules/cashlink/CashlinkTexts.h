// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of the petty-cash link module (CashlinkTexts.inc): looked up in the LANGUAGE table of the
// host's system schema over the connection the host lent, in the language column asked for, with the
// built-in Hungarian text when the connection, the table, the row or the cell is missing or empty.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QStringList>

namespace cashlink {

QString BuiltinText(const QString& key);
// A message in the module's language (ProgramLanguage), the arguments filling %1, %2, ...
QString Text(const QString& key, const QStringList& args = {});
// A message for the dialogs: it keeps its key, the text is the module language's.
cv::MessageText Message(const QString& key, const QStringList& args = {});
// A message in the given language ("LAN1" .. "LAN6").
QString TextIn(const QString& key, const QString& languageCode);
// A text of a window (KapcsolatForm, DMHaziBizonylat) in the given language.
QString FormTextIn(const QString& window, const QString& key, const QString& languageCode,
                   const QStringList& args = {});
// Forgets the texts read: the host's system connection or the language changed.
void ResetTexts();

} // namespace cashlink
