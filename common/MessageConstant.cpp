// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MessageConstant.h"

#include "platform/TextFormat.h"

#include <QHash>

namespace cv {

namespace {

struct Catalogue {
    const MessageCatalogueEntry* entries = nullptr;
    int count = 0;
    bool built = false;
    QList<MessageConstant*> all;
    QHash<QString, MessageConstant*> byKey;
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

QString resolveKey(const QString& key) {
    const MessageConstant* c = FindMessageConstant(key);
    return c ? c->text() : QString();
}

} // namespace

// Walks the catalogue once, in file order: each constant gets its state and its loader group.
void BuildMessageCatalogue() {
    Catalogue& c = catalogue();
    if (c.built || !c.entries)
        return;
    c.built = true;
    MessageKind kind = MessageKind::Message;
    for (int i = 0; i < c.count; ++i) {
        MessageConstant* constant = c.entries[i].constant;
        if (!constant) {
            kind = c.entries[i].groupStart;
            continue;
        }
        if (!constant->m_state)
            constant->m_state = new MessageConstant::State{QString::fromLatin1(constant->m_keyText),
                                                           constant->defaultText(), kind};
        constant->m_state->kind = kind;
        c.all.append(constant);
        c.byKey.insert(constant->m_state->key, constant);
    }
}

void SetMessageCatalogue(const MessageCatalogueEntry* entries, int count) {
    Catalogue& c = catalogue();
    c.entries = entries;
    c.count = count;
    c.built = false;
    c.all.clear();
    c.byKey.clear();
    setMessageResolver(&resolveKey);
}

MessageConstant::State& MessageConstant::state() const {
    if (!m_state)
        BuildMessageCatalogue();
    // A constant used before the catalogue was handed over still works, with its default group.
    if (!m_state)
        m_state = new State{QString::fromLatin1(m_keyText), defaultText(), MessageKind::Message};
    return *m_state;
}

const QString& MessageConstant::key() const {
    return state().key;
}

const QString& MessageConstant::text() const {
    return state().text;
}

MessageKind MessageConstant::kind() const {
    BuildMessageCatalogue();
    return state().kind;
}

void MessageConstant::setText(const QString& text) {
    state().text = text.isEmpty() ? defaultText() : text;
}

QString MessageConstant::startupText(const QString& languageCode) const {
    if (!isStartupText())
        return QString();
    // The codes compare exactly, as the stored language setting holds them.
    if (languageCode == QLatin1String("LAN2"))
        return QString::fromUtf8(m_startup[1]);
    if (languageCode == QLatin1String("LAN3"))
        return QString::fromUtf8(m_startup[2]);
    if (languageCode == QLatin1String("LAN1") || languageCode == QLatin1String("LAN4") ||
        languageCode == QLatin1String("LAN5") || languageCode == QLatin1String("LAN6"))
        return QString::fromUtf8(m_startup[0]);
    return QString();
}

QString MessageConstant::formatList(const QVariantList& args) const {
    return FormatText(text(), args);
}

const QList<MessageConstant*>& AllMessageConstants() {
    BuildMessageCatalogue();
    return catalogue().all;
}

MessageConstant* FindMessageConstant(const QString& key) {
    BuildMessageCatalogue();
    return catalogue().byKey.value(key, nullptr);
}

} // namespace cv
