// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/FormprintTexts.h"

#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "modules/formprint/TKonfig.h"

#include <QHash>
#include <QObject>
#include <QWidget>
#include <memory>

namespace formprint {

namespace {

struct WindowEntry {
    const char* window;
    const char* key;
    const char* text;
};

#define FORMPRINT_MSG(key, hu) {key, hu},
#define FORMPRINT_FORM_TEXT(window, key, hu)
const cv::BuiltinTextEntry kMessages[] = {
#include "modules/formprint/FormprintTexts.inc"
};
#undef FORMPRINT_MSG
#undef FORMPRINT_FORM_TEXT

#define FORMPRINT_MSG(key, hu)
#define FORMPRINT_FORM_TEXT(window, key, hu) {window, key, hu},
const WindowEntry kFormTexts[] = {
#include "modules/formprint/FormprintTexts.inc"
};
#undef FORMPRINT_MSG
#undef FORMPRINT_FORM_TEXT

const QHash<QString, QString>& builtins() {
    static const QHash<QString, QString> table =
        cv::BuiltinTextTable(kMessages, int(sizeof(kMessages) / sizeof(kMessages[0])));
    return table;
}

// A reader on the lent system connection, made again when the host lends another one; it reads the
// rows of a language once.
std::unique_ptr<cv::ModuleLanguage>& onLentConnection(std::unique_ptr<cv::ModuleLanguage>& language) {
    cv::DbConnection* connection = Konfig().RendszerConnection;
    if (!language || language->connection() != connection)
        language = std::make_unique<cv::ModuleLanguage>(connection);
    return language;
}

std::unique_ptr<cv::ModuleLanguage>& reader() {
    static std::unique_ptr<cv::ModuleLanguage> language;
    return onLentConnection(language);
}

// A second reader for the Hungarian column, so that both columns stay read.
std::unique_ptr<cv::ModuleLanguage>& hungarianReader() {
    static std::unique_ptr<cv::ModuleLanguage> language;
    return onLentConnection(language);
}

// The window name of the shipped forms' names in the language table.
const QString kDefinitionWindow = QStringLiteral("nyomtatvany.ini");

QString filled(QString text, const QStringList& args) {
    for (const QString& a : args)
        text = text.arg(a);
    return text;
}

} // namespace

QString BuiltinText(const QString& key) {
    return builtins().value(key, key);
}

QString Text(const QString& key, const QStringList& args) {
    QString text;
    const QString code = Konfig().ProgramLanguage;
    if (!code.isEmpty()) {
        try {
            auto& language = reader();
            if (language->connected())
                text = language->MessageText(key, code);
        } catch (...) {
            text.clear();
        }
    }
    return filled(text.isEmpty() ? BuiltinText(key) : text, args);
}

cv::MessageText Message(const QString& key, const QStringList& args) {
    return cv::MessageText::keyedText(key, Text(key, args));
}

QString FormText(const QString& window, const QString& key, const QStringList& args) {
    QString text;
    const QString code = Konfig().ProgramLanguage;
    if (!code.isEmpty()) {
        try {
            auto& language = reader();
            if (language->connected())
                text = language->FormText(key, window, code);
        } catch (...) {
            text.clear();
        }
    }
    if (text.isEmpty()) {
        text = key;
        for (const WindowEntry& e : kFormTexts)
            if (window == QLatin1String(e.window) && key == QLatin1String(e.key))
                text = QString::fromUtf8(e.text);
    }
    return filled(text, args);
}

cv::MessageText FormMessage(const QString& window, const QString& key, const QStringList& args) {
    return cv::MessageText::keyedText(key, FormText(window, key, args));
}

QString DefinitionText(const QString& section, const QString& written) {
    const QString code = Konfig().ProgramLanguage;
    if (code.isEmpty() || written.isEmpty())
        return written;
    try {
        auto& language = reader();
        auto& hungarian = hungarianReader();
        if (!language->connected() ||
            hungarian->FormText(section, kDefinitionWindow, QStringLiteral("LAN1")) != written)
            return written;
        const QString text = language->FormText(section, kDefinitionWindow, code);
        return text.isEmpty() ? written : text;
    } catch (...) {
        return written;
    }
}

void ResetTexts() {
    reader().reset();
    hungarianReader().reset();
}

void SetupCaption(QObject* component, const QString& name, const QString& hungarian) {
    component->setObjectName(name);
    cv::SetComponentCaption(component, hungarian);
    cv::DeclareTextKind(component, cv::TextKind::Caption);
}

void TranslateModuleForm(QWidget* window) {
    const QString code = Konfig().ProgramLanguage;
    if (code.isEmpty())
        return;
    try {
        cv::ModuleLanguage language(Konfig().RendszerConnection);
        if (language.connected())
            language.TranslateForm(window, code);
    } catch (...) {
        // A window that cannot be translated keeps its Hungarian texts.
    }
}

} // namespace formprint
