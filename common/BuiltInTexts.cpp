// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/BuiltInTexts.h"

#include "common/LangSource.h"
#include "common/MessageConstant.h"
#include "common/Translation.h"
#include "platform/TextFormat.h"

#include <QFile>
#include <QWidget>

namespace cv {

namespace {

// Keeps all rows in one hash whose string key joins kind, window and key, so that a single text is
// a direct lookup and a group is found by key prefix. The constructor fills the hash; the language
// can change later, because each call picks its column through inLanguage. An empty answer from
// there means Hungarian, an unknown row or an untranslated one, and the callers then fall back to
// their own Hungarian.
QString rowKey(QChar type, const QString& window, const QString& key) {
    return QString(type) + QLatin1Char('|') + window + QLatin1Char('|') + key;
}

} // namespace

BuiltInTexts::BuiltInTexts(const QStringList& resources) {
    lang::LangSource source;
    for (const QString& name : resources) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            source.parse(file.readAll(), name);
    }
    // A row with the same kind, window and key as an earlier one replaces it, so the order of the
    // resources decides.
    for (const lang::LangRow& r : source.rows())
        m_rows.insert(rowKey(r.type, r.frm, r.key), Texts{r.hu, r.en, r.de});
}

QString BuiltInTexts::LanguageOf(const QStringList& arguments) {
    // Only the third character is checked: "-l3" and "-L3x" both give LAN3, while "-L7" is passed
    // over and the search goes on.
    for (const QString& a : arguments)
        if (a.size() >= 3 && a.left(2).compare(QLatin1String("-L"), Qt::CaseInsensitive) == 0 &&
            a.at(2) >= QLatin1Char('1') && a.at(2) <= QLatin1Char('6'))
            return QStringLiteral("LAN") + a.at(2);
    return QStringLiteral("LAN1");
}

QString BuiltInTexts::inLanguage(QChar type, const QString& window, const QString& key) const {
    if (m_language != QLatin1String("LAN2") && m_language != QLatin1String("LAN3"))
        return {};
    const auto found = m_rows.constFind(rowKey(type, window, key));
    if (found == m_rows.cend())
        return {};
    return m_language == QLatin1String("LAN2") ? found->en : found->de;
}

QString BuiltInTexts::text(const QString& window, const QString& key, const QString& hungarian) const {
    const QString text = inLanguage(QLatin1Char('D'), window, key);
    return text.isEmpty() ? hungarian : text;
}

QString BuiltInTexts::textOf(const QString& window, const QString& key, const QString& hungarian) const {
    const auto found = m_rows.constFind(rowKey(QLatin1Char('D'), window, key));
    // A missing row or a differing original ends here, before any translation is looked up.
    if (found == m_rows.cend() || found->hu != hungarian)
        return hungarian;
    return text(window, key, hungarian);
}

void BuiltInTexts::loadMessages() const {
    // Message rows have an empty window, so their prefix is "M||" and the rest of the hash key is
    // the message key.
    const QString prefix = rowKey(QLatin1Char('M'), QString(), QString());
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QString key = it.key().mid(prefix.size());
        if (MessageConstant* constant = FindMessageConstant(key))
            constant->setText(inLanguage(QLatin1Char('M'), QString(), key));
    }
}

MessageText BuiltInTexts::message(const MessageText& message) const {
    if (!message.isKeyed())
        return message;
    const QString text = inLanguage(QLatin1Char('M'), QString(), message.key());
    return text.isEmpty() ? message : MessageText::keyedText(message.key(), FormatText(text, message.args()));
}

void BuiltInTexts::translate(QWidget* owner, const QString& window) const {
    QHash<QString, QString> captions;
    const QString prefix = rowKey(QLatin1Char('N'), window, QString());
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        if (it.key().startsWith(prefix)) {
            const QString key = it.key().mid(prefix.size());
            const QString text = inLanguage(QLatin1Char('N'), window, key);
            // A missing translation shows the row's own Hungarian, so switching back to LAN1 also
            // resets the captions.
            captions.insert(key, text.isEmpty() ? it->hu : text);
        }
    ApplyWindowTexts(owner, captions, {});
}

} // namespace cv
