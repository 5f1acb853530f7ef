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

QString resolveKey(const QString& key) {
    const MessageConstant* c = FindMessageConstant(key);
    return c ? c->text() : QString();
}

} // namespace

MessageConstant::MessageConstant(const char* key, const char* hungarian)
    : m_key(QString::fromLatin1(key))
    , m_default(QString::fromUtf8(hungarian))
    , m_text(m_default) {
    registry().append(this);
    index().insert(m_key, this);
    // The catalogue answers the keyed messages of every layer as soon as it is linked in.
    setMessageResolver(&resolveKey);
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
