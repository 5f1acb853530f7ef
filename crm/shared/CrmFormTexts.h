// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts a CRM window sets from code: each key's 'D' row under the window's name in the current
// language, else its built-in Hungarian text. A window keeps one table, loads it when it is created
// and again when it is shown (a language change takes effect at the next showing), and shows its
// messages keyed, so that a test sees the key and the user the text.
#pragma once

#include "platform/MessageText.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

namespace cv {

struct CrmFormText {
    const char* key;
    const char* hungarian;
};

class CrmFormTexts {
public:
    CrmFormTexts(const QObject* window, QList<CrmFormText> texts);

    void Load();
    // The text of the key; the Hungarian default of an unknown key is the key itself.
    QString text(const char* key) const;
    QString format(const char* key, const QVariantList& args) const;
    // The text as a message: keyed for the tests, with the arguments filled ("%s" in order).
    MessageText message(const char* key, const QVariantList& args = {}) const;
    QString hungarian(const char* key) const;

private:
    QPointer<const QObject> m_window;
    QList<CrmFormText> m_texts;
    QHash<QString, QString> m_loaded;
};

} // namespace cv
