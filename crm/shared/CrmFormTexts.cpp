// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmFormTexts.h"

#include "common/Translation.h"
#include "platform/TextFormat.h"

namespace cv {

// Keeps a window's texts in two forms: the built-in table as given, and a hash of the texts in
// use, which starts out Hungarian and is replaced key by key by Load. Lookups, formatting and
// messages read the hash, so they work before the first Load. The table keeps only the pointers to
// its strings, which must outlive this object, as literals do.
CrmFormTexts::CrmFormTexts(const QObject* window, QList<CrmFormText> texts)
    : m_window(window)
    , m_texts(std::move(texts)) {
    for (const CrmFormText& t : m_texts)
        m_loaded.insert(QString::fromLatin1(t.key), QString::fromUtf8(t.hungarian));
}

void CrmFormTexts::Load() {
    for (const CrmFormText& t : m_texts) {
        const QString key = QString::fromLatin1(t.key);
        QString text = QString::fromUtf8(t.hungarian);
        // The catch is inside the loop, so one failed key falls back alone and the rest are still
        // looked up.
        try {
            text = GetComponentFormTextOr(key, m_window, text);
        } catch (const std::exception&) {
            // Without the translation table the window keeps its Hungarian texts.
        }
        m_loaded.insert(key, text);
    }
}

QString CrmFormTexts::text(const char* key) const {
    return m_loaded.value(QString::fromLatin1(key), QString::fromLatin1(key));
}

// Reads the table and not the hash, so the answer stays Hungarian after Load.
QString CrmFormTexts::hungarian(const char* key) const {
    for (const CrmFormText& t : m_texts)
        if (qstrcmp(t.key, key) == 0)
            return QString::fromUtf8(t.hungarian);
    return QString::fromLatin1(key);
}

QString CrmFormTexts::format(const char* key, const QVariantList& args) const {
    return FormatText(text(key), args);
}

MessageText CrmFormTexts::message(const char* key, const QVariantList& args) const {
    return MessageText::keyedText(QString::fromLatin1(key), format(key, args));
}

} // namespace cv
