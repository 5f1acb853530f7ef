// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningTexts.h"

#include "common/ModuleLanguage.h"
#include "modules/dunning/TKonfig.h"

#include <QHash>
#include <memory>

namespace dunning {

namespace {

// Looks a text up first in the language rows behind the system connection, and falls back to the
// tables built from DunningTexts.inc when the lookup finds nothing or throws. Messages fall back
// through a hash, window texts through a linear scan, and a key found in neither place is returned
// as its own text. Both paths share one cached reader, which follows the connection held in
// Konfig().
struct Entry {
    const char* key;
    const char* text;
};
struct WindowEntry {
    const char* window;
    const char* key;
    const char* text;
};

// The .inc is included twice with opposite macros: here the window rows expand to nothing, below
// the message rows do.
#define DUNNING_MSG(key, hu) {key, hu},
#define DUNNING_FORM_TEXT(window, key, hu)
const Entry kMessages[] = {
#include "modules/dunning/DunningTexts.inc"
};
#undef DUNNING_MSG
#undef DUNNING_FORM_TEXT

#define DUNNING_MSG(key, hu)
#define DUNNING_FORM_TEXT(window, key, hu) {window, key, hu},
const WindowEntry kFormTexts[] = {
#include "modules/dunning/DunningTexts.inc"
};
#undef DUNNING_MSG
#undef DUNNING_FORM_TEXT

const QHash<QString, QString>& builtins() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // A key listed twice keeps its later text, because insert overwrites.
        for (const Entry& e : kMessages)
            t.insert(QString::fromLatin1(e.key), QString::fromUtf8(e.text));
        return t;
    }();
    return table;
}

// One reader per lent system connection; it reads the rows of a language once.
std::unique_ptr<cv::ModuleLanguage>& reader() {
    static std::unique_ptr<cv::ModuleLanguage> language;
    cv::DbConnection* connection = Konfig().RendszerADOConnection;
    // A changed connection pointer discards the rows read over the former one.
    if (!language || language->connection() != connection)
        language = std::make_unique<cv::ModuleLanguage>(connection);
    return language;
}

QString filled(QString text, const QStringList& args) {
    // Each arg() call fills the lowest-numbered marker left, so the order of the list matters: "%1
    // / %2" with {a, b} becomes "a / b".
    for (const QString& a : args)
        text = text.arg(a);
    return text;
}

QString inLanguage(const QString& key, const QString& code) {
    QString text;
    try {
        // Fetched inside the try, so that a failure to build the reader also ends in the built-in
        // text.
        auto& language = reader();
        if (language->connected())
            text = language->MessageText(key, code);
    } catch (...) {
        text.clear();
    }
    return text.isEmpty() ? BuiltinText(key) : text;
}

} // namespace

QString BuiltinText(const QString& key) {
    return builtins().value(key, key);
}

QString Text(const QString& key, const QStringList& args) {
    return filled(inLanguage(key, Konfig().ProgramLanguage), args);
}

QString DefaultText(const QString& key, const QStringList& args) {
    return filled(inLanguage(key, Konfig().ProgramDEFLanguage), args);
}

cv::MessageText Message(const QString& key, const QStringList& args) {
    return cv::MessageText::keyedText(key, Text(key, args));
}

QString FormText(const QString& window, const QString& key) {
    return FormTextIn(window, key, Konfig().ProgramLanguage);
}

QString FormTextIn(const QString& window, const QString& key, const QString& languageCode) {
    QString text;
    try {
        auto& language = reader();
        if (language->connected())
            text = language->FormText(key, window, languageCode);
    } catch (...) {
        text.clear();
    }
    if (!text.isEmpty())
        return text;
    for (const WindowEntry& e : kFormTexts)
        if (window == QLatin1String(e.window) && key == QLatin1String(e.key))
            return QString::fromUtf8(e.text);
    return key;
}

void ResetTexts() {
    // The next lookup builds a new reader, even when the connection pointer is the same.
    reader().reset();
}

} // namespace dunning
