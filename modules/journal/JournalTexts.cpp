// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/JournalTexts.h"

#include "common/Dialogs.h"
#include "common/ModuleHelp.h"
#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/TextFormat.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace journal {

namespace {

// Expands one include list into three lookup tables and keeps the module's message texts in the
// current language. InitLang fills the shared state with a translation for each message key, or
// the built-in text where there is none. Text reads that state first, then the built-in table, and
// at last gives back the key itself. Form texts are translated at each call through the language
// object handed in, while captions are looked up here in their design-time wording only.
struct Entry {
    const char* key;
    const char* text;
};
struct WindowEntry {
    const char* window;
    const char* key;
    const char* text;
};

// Each of the three passes keeps one kind of row and defines the other two macros as nothing. All
// three must be defined before the include and undefined after it, so that the next pass can give
// them another meaning.
#define JOURNAL_MSG(key, hu) {key, hu},
#define JOURNAL_FORM_TEXT(window, key, hu)
#define JOURNAL_CAPTION(window, component, hu)
const Entry kMessages[] = {
#include "modules/journal/JournalTexts.inc"
};
#undef JOURNAL_MSG
#undef JOURNAL_FORM_TEXT
#undef JOURNAL_CAPTION

#define JOURNAL_MSG(key, hu)
#define JOURNAL_FORM_TEXT(window, key, hu) {window, key, hu},
#define JOURNAL_CAPTION(window, component, hu)
const WindowEntry kFormTexts[] = {
#include "modules/journal/JournalTexts.inc"
};
#undef JOURNAL_MSG
#undef JOURNAL_FORM_TEXT
#undef JOURNAL_CAPTION

#define JOURNAL_MSG(key, hu)
#define JOURNAL_FORM_TEXT(window, key, hu)
#define JOURNAL_CAPTION(window, component, hu) {window, component, hu},
const WindowEntry kCaptions[] = {
#include "modules/journal/JournalTexts.inc"
};
#undef JOURNAL_MSG
#undef JOURNAL_FORM_TEXT
#undef JOURNAL_CAPTION

struct Tables {
    QHash<QString, QString> messages;
    QHash<QString, QString> formTexts; // "<window>.<key>"
    QHash<QString, QString> captions;  // "<window>.<component>"
    // The window is part of the key because two windows may use the same component name. If a full
    // key occurs twice, the later row replaces the earlier one.
    Tables() {
        for (const Entry& e : kMessages)
            messages.insert(QString::fromLatin1(e.key), QString::fromUtf8(e.text));
        for (const WindowEntry& e : kFormTexts)
            formTexts.insert(QString::fromLatin1(e.window) + QLatin1Char('.') + QString::fromLatin1(e.key),
                             QString::fromUtf8(e.text));
        for (const WindowEntry& e : kCaptions)
            captions.insert(QString::fromLatin1(e.window) + QLatin1Char('.') + QString::fromLatin1(e.key),
                            QString::fromUtf8(e.text));
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The texts can be filled while loaded is still false: the flag tells whether LANGUAGE had rows,
// not whether the hash holds anything.
struct LanguageState {
    QString current;
    QString defaultCode;
    bool loaded = false;
    QHash<QString, QString> texts;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

QString& helpFile() {
    static QString file;
    return file;
}

} // namespace

void InitLang(const QString& programLanguage, const QString& defaultLanguage, cv::ModuleLanguage& language) {
    LanguageState& s = state();
    if (!defaultLanguage.isEmpty() && defaultLanguage != s.defaultCode) {
        s.defaultCode = defaultLanguage;
        s.loaded = false;
    }
    if (!programLanguage.isEmpty() && programLanguage != s.current) {
        s.current = programLanguage;
        s.loaded = false;
    }
    if (s.loaded)
        return;
    // Built aside and moved in at the end, so an exception during a lookup leaves the former texts
    // whole. The loaded flag is still false then, and the next call starts again.
    QHash<QString, QString> texts;
    for (auto it = tables().messages.cbegin(); it != tables().messages.cend(); ++it) {
        const QString translated = language.MessageText(it.key(), s.current);
        texts.insert(it.key(), cv::ChooseString(!translated.isEmpty(), translated, it.value()));
    }
    s.texts = std::move(texts);
    bool hasRows = false;
    if (language.TableExists()) {
        try {
            // PostgreSQL refuses further statements in a transaction after one has failed. The
            // savepoint confines a failed count, which is then taken as no rows.
            cv::Savepoint guard(*language.connection());
            hasRows = language.connection()
                          ->scalar(QStringLiteral("SELECT count(*) AS cnt FROM language"))
                          .toLongLong() > 0;
            guard.release();
        } catch (const cv::ECorvantis&) {
            hasRows = false;
        }
    }
    s.loaded = hasRows;
}

QString CurrentLanguage() {
    return state().current;
}

QString DefaultLanguage() {
    return state().defaultCode;
}

bool TextsLoaded() {
    return state().loaded;
}

// The help file path and the built-in tables are kept.
void ResetLanguageState() {
    state() = LanguageState();
}

QString BuiltinText(const QString& key) {
    return tables().messages.value(key, key);
}

QString Text(const QString& key) {
    const auto it = state().texts.constFind(key);
    return it != state().texts.constEnd() ? *it : BuiltinText(key);
}

cv::MessageText Message(const QString& key, const QVariantList& args) {
    return cv::MessageText::keyedText(key, cv::FormatText(Text(key), args));
}

QString FormText(cv::ModuleLanguage* language, const QString& window, const QString& key) {
    const QString translated = language ? language->FormText(key, window, CurrentLanguage()) : QString();
    return cv::ChooseString(!translated.isEmpty(), translated,
                            tables().formTexts.value(window + QLatin1Char('.') + key, key));
}

// An unknown pair gives an empty string, unlike FormText and BuiltinText, which give the key.
QString Caption(const QString& window, const QString& component) {
    return tables().captions.value(window + QLatin1Char('.') + component);
}

void SetupCaption(QObject* component, const QString& window, const QString& name) {
    component->setObjectName(name);
    cv::SetComponentCaption(component, Caption(window, name));
    cv::DeclareTextKind(component, cv::TextKind::Caption);
}

void SetHelpFile(const QString& programHelp) {
    helpFile() = programHelp;
}

void ShowHelpTopic(const QString& topic) {
    cv::ShowModuleHelpTopic(helpFile(), topic);
}

// Hands over a function instead of the path, so that whenever it is called it gives the path set
// last.
void InstallHelpTopic(QWidget* window, const QString& topic) {
    cv::InstallModuleHelpTopic(
        window, [] { return helpFile(); }, topic);
}

} // namespace journal
