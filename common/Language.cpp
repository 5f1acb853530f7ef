// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Language.h"

#include "common/LanguageFormats.h"

namespace cv {

namespace {
// Holds the interface language and the installation's default language as process-wide codes, both
// LAN1 until set. Setting the current language also derives its number, from which the suffix is
// made, and then renews the default locale; setting the base language changes only its own code.
QString g_current = QStringLiteral("LAN1");
QString g_base = QStringLiteral("LAN1");
int g_number = 1;
} // namespace

QString CurrentLanguage() {
    return g_current;
}
QString BaseLanguage() {
    return g_base;
}

void SetCurrentLanguage(const QString& code) {
    g_current = code;
    // The code is stored first because ApplyProgramLocale reads it back through CurrentLanguage.
    g_number = GetLanguageIndex(code) + 1;
    // Dates and numbers follow the program's language, not the workstation's locale.
    ApplyProgramLocale();
}

void SetBaseLanguage(const QString& code) {
    g_base = code;
}
int CurrentLanguageNumber() {
    return g_number;
}
QString CurrentLanguageSuffix() {
    return QString::number(g_number);
}

int GetLanguageIndex(const QString& code) {
    if (code.isEmpty() || !code.back().isDigit())
        return 0;
    return code.back().digitValue() - 1;
}

int GetCurrentLanguageIndex() {
    return GetLanguageIndex(g_current);
}

QString MakeLanguageCode(int index) {
    return QStringLiteral("LAN%1").arg(index + 1);
}

} // namespace cv
