// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of the official-forms module (FormprintTexts.inc): looked up in the LANGUAGE table of the
// system schema, in the column the host set, over the system connection the host lent; the built-in
// Hungarian text when the column is empty, the connection closed, the table missing or the key
// without a translation. Windows are translated by name the same way.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace formprint {

QString BuiltinText(const QString& key);
// The message in the current language, the arguments filling %1, %2, ...
QString Text(const QString& key, const QStringList& args = {});
// A message for the dialogs: it keeps its key, the text is the current language's.
cv::MessageText Message(const QString& key, const QStringList& args = {});
// A text a window sets from code.
QString FormText(const QString& window, const QString& key, const QStringList& args = {});
cv::MessageText FormMessage(const QString& window, const QString& key, const QStringList& args = {});
// A name of the definition file (a form's, a field's; `section` as there) in the current language: the
// shipped names have their rows, a name the office wrote itself stays as written.
QString DefinitionText(const QString& section, const QString& written);
// Forgets the texts read (the host changed its system connection or language; tests).
void ResetTexts();

// Names the component, gives it its Hungarian caption and declares it as captioned.
void SetupCaption(QObject* component, const QString& name, const QString& hungarian);
// Translates the window (its caption and the components it owns) into the current language.
void TranslateModuleForm(QWidget* window);

} // namespace formprint
