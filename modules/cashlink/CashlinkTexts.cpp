// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/cashlink/CashlinkTexts.h"

#include "common/ModuleLanguage.h"
#include "modules/cashlink/TKonfig.h"

#include <QHash>
#include <memory>

namespace cashlink {

namespace {

// Looks up the module's texts by key, first through a cv::ModuleLanguage reader on Konfig's system
// connection and then in tables compiled into the program. Messages and window texts have separate
// tables, both generated from CashlinkTexts.inc. Text and Message go through TextIn, while
// FormTextIn does its own lookup; a key without any text is returned as the text itself. The
// reader is shared by the lookups until the connection changes or ResetTexts drops it.
struct Entry {
    const char* key;
    const char* text;
};
struct WindowEntry {
    const char* window;
    const char* key;
    const char* text;
};

// The list is included twice with different macro meanings: here window entries expand to nothing,
// and in the second pass messages do. Both macros must be undefined in between so they can be
// redefined.
#define CASHLINK_MSG(key, hu) {key, hu},
#define CASHLINK_FORM_TEXT(window, key, hu)
const Entry kMessages[] = {
#include "modules/cashlink/CashlinkTexts.inc"
};
#undef CASHLINK_MSG
#undef CASHLINK_FORM_TEXT

#define CASHLINK_MSG(key, hu)
#define CASHLINK_FORM_TEXT(window, key, hu) {window, key, hu},
const WindowEntry kFormTexts[] = {
#include "modules/cashlink/CashlinkTexts.inc"
};
#undef CASHLINK_MSG
#undef CASHLINK_FORM_TEXT

const QHash<QString, QString>& builtins() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Entry& e : kMessages)
            t.insert(QString::fromLatin1(e.key), QString::fromUtf8(e.text));
        return t;
    }();
    return table;
}

// One reader per lent system connection; it reads the rows of a language once.
std::unique_ptr<cv::ModuleLanguage>& reader() {
    static std::unique_ptr<cv::ModuleLanguage> language;
    cv::DbConnection* connection = Konfig().RendszerConnection;
    // Compares connection pointers, so a reader made for an earlier connection is replaced before
    // its next use.
    if (!language || language->connection() != connection)
        language = std::make_unique<cv::ModuleLanguage>(connection);
    return language;
}

// The arguments fill %1, %2, ... in order; a translation written with %s takes them in order too.
QString filled(QString text, const QStringList& args) {
    for (const QString& a : args) {
        // Each argument takes the first "%s" or, when there is none, the lowest numbered marker:
        // "%1: %2" with A and B becomes "A: B".
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        text = at >= 0 ? text.replace(at, 2, a) : text.arg(a);
    }
    return text;
}

} // namespace

QString BuiltinText(const QString& key) {
    return builtins().value(key, key);
}

QString TextIn(const QString& key, const QString& languageCode) {
    QString text;
    try {
        auto& language = reader();
        if (language->connected())
            text = language->MessageText(key, languageCode);
    } catch (...) {
        // A failed lookup counts as no translation, so callers still get the built-in text instead
        // of an exception.
        text.clear();
    }
    return text.isEmpty() ? BuiltinText(key) : text;
}

QString Text(const QString& key, const QStringList& args) {
    return filled(TextIn(key, Konfig().ProgramLanguage), args);
}

cv::MessageText Message(const QString& key, const QStringList& args) {
    // The key travels with the finished text, whose arguments are already filled in.
    return cv::MessageText::keyedText(key, Text(key, args));
}

QString FormTextIn(const QString& window, const QString& key, const QString& languageCode,
                   const QStringList& args) {
    QString text;
    try {
        auto& language = reader();
        if (language->connected())
            text = language->FormText(key, window, languageCode);
    } catch (...) {
        text.clear();
    }
    // A window text matches on window and key together, so the same key can have different texts
    // in two windows.
    if (text.isEmpty())
        for (const WindowEntry& e : kFormTexts)
            if (window == QLatin1String(e.window) && key == QLatin1String(e.key))
                text = QString::fromUtf8(e.text);
    return filled(text.isEmpty() ? key : text, args);
}

void ResetTexts() {
    // reader() returns a reference to the static pointer, so this empties the shared one and the
    // next lookup builds a new reader.
    reader().reset();
}

} // namespace cashlink
