// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningWindowTexts.h"

#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "modules/dunning/TKonfig.h"

#include <QObject>
#include <QWidget>

namespace dunning {

// Gives components their names and Hungarian captions, and later translates the whole window over
// the system connection. SetupCaption has to come first, as the translation goes by component
// name.
void SetupCaption(QObject* component, const QString& name, const QString& hungarian) {
    component->setObjectName(name);
    cv::SetComponentCaption(component, hungarian);
    cv::DeclareTextKind(component, cv::TextKind::Caption);
}

void TranslateModuleFormIn(QWidget* window, const QString& languageCode) {
    try {
        // This reader lives for one call, apart from the cached one behind Text and FormText.
        cv::ModuleLanguage language(Konfig().RendszerADOConnection);
        if (language.connected())
            language.TranslateForm(window, languageCode);
    } catch (...) {
        // A window that cannot be translated keeps its Hungarian texts.
    }
}

void TranslateModuleForm(QWidget* window) {
    TranslateModuleFormIn(window, Konfig().ProgramLanguage);
}

} // namespace dunning
