// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts of the event-log module (JournalTexts.inc) and its language state, which every object of
// the module in the process shares: the current and the default language code and the message table
// as loaded in the current language.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QVariantList>

class QObject;
class QWidget;

namespace cv {
class ModuleLanguage;
}

namespace journal {

// Takes the codes the host set (an empty code keeps the one in use) and loads the message table in
// the current language when a code changed or it is not loaded yet. The table counts as loaded only
// when the system connection is open and LANGUAGE holds rows; until then every call tries again.
void InitLang(const QString& programLanguage, const QString& defaultLanguage, cv::ModuleLanguage& language);
QString CurrentLanguage();
QString DefaultLanguage();
bool TextsLoaded();
// Forgets the language state (the module is unloaded; tests).
void ResetLanguageState();

// The message table's text of the key in the current language (the built-in text until loaded).
QString Text(const QString& key);
QString BuiltinText(const QString& key);
// A message for the dialogs: it keeps its key, the text is filled with the arguments.
cv::MessageText Message(const QString& key, const QVariantList& args = {});

// A text a window sets from code: the translation of the window's 'D' row in the current language,
// else the built-in text.
QString FormText(cv::ModuleLanguage* language, const QString& window, const QString& key);
// The design-time caption or hint of a window's component.
QString Caption(const QString& window, const QString& component);
// Names a component of a window, gives it its design-time caption and declares it as captioned, so
// that the window's translation finds it.
void SetupCaption(QObject* component, const QString& window, const QString& name);

// The help of the module's windows: the host's help folder (ProgramHelp) when it names one, else the
// program's help pages. F1 on the window shows its topic.
void SetHelpFile(const QString& programHelp);
void ShowHelpTopic(const QString& topic);
void InstallHelpTopic(QWidget* window, const QString& topic);

} // namespace journal
