// SPDX-License-Identifier: LicenseRef-Corvantis
// One message constant: a text that code shows, named by its key, holding the key's translation in
// the current language or its built-in Hungarian default. The catalogue (MessageCatalog.inc) defines
// every constant in load order, each under the loader group that fills it.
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
};

class MessageConstant {
public:
    MessageConstant(const char* key, const char* hungarian);
    // A start-up text: also carries the Hungarian, English and German texts set at program start.
    MessageConstant(const char* key, const char* hungarian, const char* startHungarian, const char* english,
                    const char* german);
    MessageConstant(const MessageConstant&) = delete;
    MessageConstant& operator=(const MessageConstant&) = delete;

    const QString& key() const { return m_key; }
    const QString& text() const { return m_text; }
    const QString& defaultText() const { return m_default; }
    MessageKind kind() const { return m_kind; }
    // An empty text restores the built-in default.
    void setText(const QString& text) { m_text = text.isEmpty() ? m_default : text; }
    void reset() { m_text = m_default; }

    bool isStartupText() const { return !m_startup[0].isEmpty(); }
    // The built-in start-up text for a language code: Hungarian for LAN1 and LAN4 to LAN6, English
    // for LAN2, German for LAN3; empty for any other code and for constants that have none.
    QString startupText(const QString& languageCode) const;

    operator MessageText() const { return MessageText::keyed(m_key); }
    operator QString() const { return m_text; }

    // The keyed message with its arguments, for the message dialogs.
    template <typename... Args> MessageText arg(const Args&... args) const {
        return MessageText::keyed(m_key, QVariantList{QVariant::fromValue(args)...});
    }
    // The current text with its placeholders filled.
    template <typename... Args> QString format(const Args&... args) const {
        return formatList(QVariantList{QVariant::fromValue(args)...});
    }
    QString formatList(const QVariantList& args) const;

private:
    void registerSelf();

    QString m_key;
    QString m_default;
    QString m_text;
    QString m_startup[3]; // Hungarian, English, German
    MessageKind m_kind;
};

// Placed in the catalogue before the constants of one loader group (CV_GROUP); the constants defined
// after it belong to that group.
struct MessageGroupStart {
    explicit MessageGroupStart(MessageKind kind);
};

// Every constant in catalogue order, and the look-up by key.
const QList<MessageConstant*>& AllMessageConstants();
MessageConstant* FindMessageConstant(const QString& key);

} // namespace cv
