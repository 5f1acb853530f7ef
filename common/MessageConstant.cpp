// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MessageConstant.h"

#include "platform/TextFormat.h"

#include <QHash>

namespace cv {

namespace {

QList<MessageConstant*>& registry() {
    static QList<MessageConstant*> all;
    return all;
}

QHash<QString, MessageConstant*>& index() {
    static QHash<QString, MessageConstant*> byKey;
    return byKey;
}

// The group of the constants being defined; the catalogue's definitions run in file order.
MessageKind& currentKind() {
    static MessageKind kind = MessageKind::Message;
    return kind;
}

QString resolveKey(const QString& key) {
    const MessageConstant* c = FindMessageConstant(key);
    return c ? c->text() : QString();
}

} // namespace

MessageGroupStart::MessageGroupStart(MessageKind kind) {
    currentKind() = kind;
}

MessageConstant::MessageConstant(const char* key, const char* hungarian)
    : m_key(QString::fromLatin1(key))
    , m_default(QString::fromUtf8(hungarian))
    , m_text(m_default)
    , m_kind(currentKind()) {
    registerSelf();
}

MessageConstant::MessageConstant(const char* key, const char* hungarian, const char* startHungarian,
                                 const char* english, const char* german)
    : m_key(QString::fromLatin1(key))
    , m_default(QString::fromUtf8(hungarian))
    , m_text(m_default)
    , m_startup{QString::fromUtf8(startHungarian), QString::fromUtf8(english), QString::fromUtf8(german)}
    , m_kind(currentKind()) {
    registerSelf();
}

void MessageConstant::registerSelf() {
    registry().append(this);
    index().insert(m_key, this);
    // The catalogue answers the keyed messages of every layer as soon as it is linked in.
    setMessageResolver(&resolveKey);
}

QString MessageConstant::startupText(const QString& languageCode) const {
    // The codes compare exactly, as the stored language setting holds them.
    if (languageCode == QLatin1String("LAN2"))
        return m_startup[1];
    if (languageCode == QLatin1String("LAN3"))
        return m_startup[2];
    if (languageCode == QLatin1String("LAN1") || languageCode == QLatin1String("LAN4") ||
        languageCode == QLatin1String("LAN5") || languageCode == QLatin1String("LAN6"))
        return m_startup[0];
    return QString();
}

QString MessageConstant::formatList(const QVariantList& args) const {
    return FormatText(m_text, args);
}

const QList<MessageConstant*>& AllMessageConstants() {
    return registry();
}

MessageConstant* FindMessageConstant(const QString& key) {
    return index().value(key, nullptr);
}

} // namespace cv
