// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MessageConstant.h"

#include "platform/TextFormat.h"

#include <QHash>

namespace cv {

namespace {

struct CataloguePart {
    const MessageCatalogueEntry* entries;
    int count;
};

struct Catalogue {
    // The program's catalogue first, then the folders' parts in the order their libraries load.
    QList<CataloguePart> parts;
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

// Each part starts in the messages group unless its first line names another.
struct MessageCatalogueWalker {
    static void walkPart(Catalogue& c, const CataloguePart& part);
};

void MessageCatalogueWalker::walkPart(Catalogue& c, const CataloguePart& part) {
    MessageKind kind = MessageKind::Message;
    for (int i = 0; i < part.count; ++i) {
        MessageConstant* constant = part.entries[i].constant;
        if (!constant) {
            kind = part.entries[i].groupStart;
            continue;
        }
        if (!constant->m_state)
            constant->m_state = new MessageConstant::State{QString::fromLatin1(constant->m_keyText),
                                                           constant->defaultText(), kind};
        constant->m_state->kind = kind;
        // A key is one text: a part that repeats a key of an earlier part is a build fault.
        Q_ASSERT_X(!c.byKey.contains(constant->m_state->key), "message catalogue",
                   constant->m_keyText);
        c.all.append(constant);
        c.byKey.insert(constant->m_state->key, constant);
    }
}

// Walks the catalogue once, in file order: each constant gets its state and its loader group.
void BuildMessageCatalogue() {
    Catalogue& c = catalogue();
    if (c.built || c.parts.isEmpty())
        return;
    c.built = true;
    for (const CataloguePart& part : c.parts)
        MessageCatalogueWalker::walkPart(c, part);
}

void SetMessageCatalogue(const MessageCatalogueEntry* entries, int count) {
    Catalogue& c = catalogue();
    // The program's catalogue stands first, whatever order the libraries loaded in.
    c.parts.insert(0, CataloguePart{entries, count});
    c.built = false;
    c.all.clear();
    c.byKey.clear();
    setMessageResolver(&resolveKey);
}

void AddMessageCatalogue(const MessageCatalogueEntry* entries, int count) {
    Catalogue& c = catalogue();
    c.parts.append(CataloguePart{entries, count});
    if (c.built)
        MessageCatalogueWalker::walkPart(c, c.parts.last());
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
