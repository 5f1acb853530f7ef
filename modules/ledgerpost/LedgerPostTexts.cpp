// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/LedgerPostTexts.h"

#include "common/ModuleLanguage.h"
#include "platform/TextFormat.h"

#include <QHash>

namespace ledgerpost {

namespace {

// Turns each entry of the included list into one initialiser of kMessages.
#define LEDGERPOST_MSG(key, hu) {key, hu},
const cv::BuiltinTextEntry kMessages[] = {
#include "modules/ledgerpost/LedgerPostTexts.inc"
};
#undef LEDGERPOST_MSG

// Filled on first use, so Text works before LoadTexts has run.
QHash<QString, QString>& texts() {
    static QHash<QString, QString> t = cv::BuiltinTextTable(kMessages, int(std::size(kMessages)));
    return t;
}

QString& textsLanguage() {
    static QString code;
    return code;
}

} // namespace

// Starts from the built-in texts, not the current ones, so a key without translation falls back to
// Hungarian and not to the language loaded before. The table is replaced only once complete.
void LoadTexts(cv::ModuleLanguage& language, const QString& languageCode) {
    QHash<QString, QString> loaded = cv::BuiltinTextTable(kMessages, int(std::size(kMessages)));
    if (!languageCode.isEmpty())
        for (auto it = loaded.begin(); it != loaded.end(); ++it) {
            const QString translated = language.MessageText(it.key(), languageCode);
            if (!translated.isEmpty())
                it.value() = translated;
        }
    texts() = std::move(loaded);
    textsLanguage() = languageCode;
}

QString TextsLanguage() {
    return textsLanguage().isEmpty() ? QStringLiteral("LAN1") : textsLanguage();
}

// "LAN4" gives 4; a code without a number from 1 to 6 after its third character gives 1.
int TextsLanguageNumber() {
    const int n = TextsLanguage().mid(3).toInt();
    return n >= 1 && n <= 6 ? n : 1;
}

// An unknown key comes back as its own text.
QString Text(const QString& key) {
    return texts().value(key, key);
}

cv::MessageText Message(const QString& key, const QVariantList& args) {
    return cv::MessageText::keyedText(key, cv::FormatText(Text(key), args));
}

} // namespace ledgerpost
