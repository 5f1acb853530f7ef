// SPDX-License-Identifier: LicenseRef-Corvantis
// A text to show to the user, either plain or a message-catalogue key with its arguments. Keeping
// the key lets tests assert on the message and not on the language; the text is resolved through the
// resolver that the message catalogue installs.
#pragma once

#include <QString>
#include <QVariantList>

namespace cv {

class MessageText {
public:
    MessageText() = default;
    MessageText(QString plainText)
        : m_plain(std::move(plainText)) {}
    MessageText(const QLatin1String& plainText)
        : m_plain(plainText) {}

    static MessageText keyed(QString key, QVariantList args = {});
    // A keyed message whose text the caller already resolved (a module with texts of its own): tests
    // still see the key, the user sees the text.
    static MessageText keyedText(QString key, QString text);

    const QString& key() const { return m_key; }
    const QVariantList& args() const { return m_args; }
    bool isKeyed() const { return !m_key.isEmpty(); }
    // A keyed message whose text came with it (keyedText): the catalogue does not resolve it again.
    bool isResolved() const { return m_resolved; }
    // The text in the current language with the arguments filled in.
    QString text() const;

private:
    QString m_key;
    QVariantList m_args;
    QString m_plain;
    bool m_resolved = false;
};

// Returns the current text of a catalogue key, or an empty text for an unknown key.
using MessageResolver = QString (*)(const QString& key);
void setMessageResolver(MessageResolver resolver);

} // namespace cv
