// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/languages/PerLanguageNames.h"

#include "common/Language.h"
#include "common/SettingsStore.h"
#include "settings/frame/SettingsModel.h"

namespace cv {

QString PerLanguageKey(const QString& baseKey, int languageNumber) {
    static const QStringList groupKeys = {
        QStringLiteral("ARU 1.CSOPORT"),    QStringLiteral("ARU 2.CSOPORT"),
        QStringLiteral("ARU 3.CSOPORT"),    QStringLiteral("UGYFEL 1.CSOPORT"),
        QStringLiteral("UGYFEL 2.CSOPORT"), QStringLiteral("UGYFEL 3.CSOPORT")};
    const bool languageName = baseKey.startsWith(QLatin1String("NYELV"), Qt::CaseInsensitive);
    const bool groupName = groupKeys.contains(baseKey.toUpper());
    if (!languageName && !groupName)
        return QString();
    if (!languageName)
        return LanguageSettingKey(baseKey, languageNumber);
    // The names of the languages themselves are numbered without a separator ("NYELV2").
    return languageNumber <= 1 ? baseKey : baseKey + QString::number(languageNumber);
}

void PerLanguageNames::Load(const SettingsModel& model, const QString& defaultText) {
    for (int n = 1; n <= 6; ++n) {
        const QString key = PerLanguageKey(baseKey, n);
        stored[size_t(n - 1)] = model.HasCompanyKey(key);
        of(n) = model.Company(key, defaultText);
        loaded[size_t(n - 1)] = of(n);
    }
}

void PerLanguageNames::Save(SettingsModel& model, const QString& currentText) const {
    const int current = CurrentLanguageNumber();
    for (int n = 1; n <= 6; ++n) {
        const size_t i = size_t(n - 1);
        // A language that has no name of its own keeps its own default: the current language's
        // default shown for it is not written.
        if (n != current && !stored[i] && texts[i] == loaded[i])
            continue;
        model.SetCompany(PerLanguageKey(baseKey, n), n == current ? currentText : texts[i]);
    }
}

} // namespace cv
