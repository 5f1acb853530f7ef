// SPDX-License-Identifier: LicenseRef-Corvantis
// One message constant: a text that code shows, named by its key, holding the key's translation in
// the current language or its built-in Hungarian default. The catalogue (MessageCatalog.inc) defines
// every constant in load order, each under the loader group that fills it.
//
// The constants are constant-initialised (no code runs per constant at start-up); their run-time
// state is set up on first use, when the catalogue is walked once.
#pragma once

#include "platform/MessageText.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace cv {

// The loader that fills a constant from the translation table; also the order of a full load.
enum class MessageKind {
    Message,           // messages, questions, error texts and a few phrases
    FilterDescription, // the phrases of the filter descriptions
    Caption,           // captions, labels, option names and other texts
    ListColumn,        // list and report column titles
    PrintTemplate,     // print-template captions
    UndoName,          // undo action names
    CalendarName,      // month and day names
    DialogCaption,     // message-dialog captions and button texts
    DataModuleText,    // texts of the central data module, loaded by the module itself
};

class MessageConstant {
public:
    constexpr MessageConstant(const char* key, const char* hungarian)
        : m_keyText(key)
        , m_hungarian(hungarian) {}
    // A start-up text: also carries the Hungarian, English and German texts set at program start.
    constexpr MessageConstant(const char* key, const char* hungarian, const char* startHungarian,
                              const char* english, const char* german)
        : m_keyText(key)
        , m_hungarian(hungarian)
        , m_startup{startHungarian, english, german} {}
    MessageConstant(const MessageConstant&) = delete;
    MessageConstant& operator=(const MessageConstant&) = delete;

    const QString& key() const;
    const QString& text() const;
    QString defaultText() const { return QString::fromUtf8(m_hungarian); }
    MessageKind kind() const;
    // An empty text restores the built-in default.
    void setText(const QString& text);
    void reset() { setText(QString()); }

    bool isStartupText() const { return m_startup[0] != nullptr; }
    // The built-in start-up text for a language code: Hungarian for LAN1 and LAN4 to LAN6, English
    // for LAN2, German for LAN3; empty for any other code and for constants that have none.
    QString startupText(const QString& languageCode) const;

    operator MessageText() const { return MessageText::keyed(key()); }
    operator QString() const { return text(); }

    // The keyed message with its arguments, for the message dialogs.
    template <typename... Args> MessageText arg(const Args&... args) const {
        return MessageText::keyed(key(), QVariantList{QVariant::fromValue(args)...});
    }
    // The current text with its placeholders filled.
    template <typename... Args> QString format(const Args&... args) const {
        return formatList(QVariantList{QVariant::fromValue(args)...});
    }
    QString formatList(const QVariantList& args) const;

    // The run-time state of a constant, made when the catalogue is first walked.
    struct State {
        QString key;
        QString text;
        MessageKind kind;
    };

private:
    friend void BuildMessageCatalogue();
    friend struct MessageCatalogueWalker;
    State& state() const;

    const char* m_keyText;
    const char* m_hungarian;
    const char* m_startup[3] = {nullptr, nullptr, nullptr}; // Hungarian, English, German
    mutable State* m_state = nullptr;
};

// One line of the catalogue as the registry walks it: a constant, or the start of a loader group.
struct MessageCatalogueEntry {
    MessageConstant* constant;
    MessageKind groupStart;
};
// Hands the catalogue to the registry (Messages.cpp does this once, before main); from then on the
// catalogue answers the keyed messages of every layer.
void SetMessageCatalogue(const MessageCatalogueEntry* entries, int count);
// Adds a business folder's own part of the catalogue after the program's (common/FolderMessageDefinitions.inc
// does this when the folder's library is loaded), so that a folder's new texts rebuild only the
// folder. A part's keys must not repeat a key of another part.
void AddMessageCatalogue(const MessageCatalogueEntry* entries, int count);
void BuildMessageCatalogue();

// Every constant in catalogue order, and the look-up by key.
const QList<MessageConstant*>& AllMessageConstants();
MessageConstant* FindMessageConstant(const QString& key);

} // namespace cv
