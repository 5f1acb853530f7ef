// SPDX-License-Identifier: LicenseRef-Corvantis
// Where the library's texts come from: the LANGUAGE table of the system database (read through the
// current data module), the built-in tables for Hungarian, English and German, and the library's
// own texts in the three languages (GatekeeperTexts.inc). Also the translation of the library's windows and
// the captions of its message boxes.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <exception>

class QWidget;

namespace gatekeeper {

// The text of the key in the table of that language (an empty code and "LAN1" use the Hungarian
// table), else the Hungarian table, else the key itself.
QString LookupBuiltinText(const QString& key, const QString& language);
QString LookupBuiltinTextCurrent(const QString& key);

// LANGUAGE in the column, then the built-in table of the current language, then the default text.
QString LookupMessage(const QString& key, const QString& defaultText, const QString& column);
QString LookupMessageCurrent(const QString& key, const QString& defaultText);
// The text of a "D" row of the window, or empty.
QString LookupFormText(const QString& key, const QString& window, const QString& column);
bool LanguageTableExists();

// The library's own text of the key in the language (Hungarian for LAN1 and LAN4 to LAN6), else the
// built-in table's, else the key itself.
QString OwnTextIn(const QString& key, const QString& language);
// The same in the current language.
QString OwnText(const QString& key);
// A message in the current language: LANGUAGE, the built-in table, the own text.
QString Message(const QString& key);
// The same in the default language (event remarks).
QString MessageDefault(const QString& key);
// A per-window label in the default language, else the own text in that language.
QString FormLabelDefault(const QString& window, const QString& key);
// A message that keeps its key for the dialogs: text in the current language, arguments filled.
cv::MessageText KeyedMessage(const QString& key, const QVariantList& args = {});
cv::MessageText KeyedBuiltinMessage(const QString& key, const QVariantList& args = {});

// The text of an error as the user reads it: the database server's own words go to the exception
// log, and the user reads in his language that the details are there; the library's own messages
// stand as they are.
QString UserErrorText(const std::exception& error);

// Translates a window: "N" rows set captions and texts, "H" rows hints, of the components whose
// declared kind (property "vclClass") is one the rows apply to. Silently stops on any error.
void TranslateForm(QWidget* window);
// Declares the documented kind of a component (TLabel, TButton, TEdit, ...).
void SetComponentKind(QWidget* component, const char* kind);

// Message-box captions: from the built-in tables only, or through LANGUAGE as well.
void LoadMessageBoxCaptions(bool builtinOnly);

} // namespace gatekeeper
