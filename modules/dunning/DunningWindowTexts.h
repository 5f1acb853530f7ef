// SPDX-License-Identifier: LicenseRef-Corvantis
// How the module's windows take their texts: each component carries its documented name and its
// Hungarian caption, declared as a caption, and the window is translated by name from the LANGUAGE
// rows of the current language when it is shown.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace dunning {

// Names the component, gives it its Hungarian caption and declares it as captioned.
void SetupCaption(QObject* component, const QString& name, const QString& hungarian);
// Translates the window (its caption and the components it owns) into the current language.
void TranslateModuleForm(QWidget* window);
// The same in the language 1 to 6 ("LAN<n>"), for what prints in a letter's own language.
void TranslateModuleFormIn(QWidget* window, const QString& languageCode);

} // namespace dunning
