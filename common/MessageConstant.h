// SPDX-License-Identifier: LicenseRef-Corvantis
// One message constant: a text that code shows, named by its key, holding the key's translation in
// the current language or its built-in Hungarian default.
#pragma once

#include "platform/MessageText.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace cv {

class MessageConstant {
public:
    MessageConstant(const char* key, const char* hungarian);
    MessageConstant(const MessageConstant&) = delete;
    MessageConstant& operator=(const MessageConstant&) = delete;

    const QString& key() const { return m_key; }
    const QString& text() const { return m_text; }
    const QString& defaultText() const { return m_default; }
    // An empty text restores the built-in default.
    void setText(const QString& text) { m_text = text.isEmpty() ? m_default : text; }
    void reset() { m_text = m_default; }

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
    QString m_key;
    QString m_default;
    QString m_text;
};

// Every constant in catalogue order, and the look-up by key.
const QList<MessageConstant*>& AllMessageConstants();
MessageConstant* FindMessageConstant(const QString& key);

} // namespace cv
