// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionTexts.h"

#include "common/Translation.h"

namespace cv::products {

namespace {

// Looks up translated texts for the production editor and the production list, falling back to the
// caller's Hungarian text when the lookup comes back empty. The three public functions differ only
// in window name and language; orHungarian holds the fallback they share.
QString orHungarian(const QString& text, const char* hungarian) {
    return text.isEmpty() ? QString::fromUtf8(hungarian) : text;
}

} // namespace

QString EditorText(const char* key, const char* hungarian) {
    return orHungarian(GetFormText(QLatin1String(kProductionEditorName), QLatin1String(key)), hungarian);
}

QString EditorBaseText(const char* key, const char* hungarian) {
    return orHungarian(GetBaseLanguageFormText(QLatin1String(kProductionEditorName), QLatin1String(key)),
                       hungarian);
}

QString ListText(const char* key, const char* hungarian) {
    return orHungarian(GetFormText(QLatin1String(kProductionListName), QLatin1String(key)), hungarian);
}

} // namespace cv::products
