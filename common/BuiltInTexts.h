// SPDX-License-Identifier: LicenseRef-Corvantis
// A tool's texts in the language it was started in (-L1 to -L6; LAN2 English, LAN3 German, the others
// Hungarian), for windows that come before any installation's language table can be read: the tool's
// rows of the language source (lang/<tool>/), built into it as resources, give the captions of a
// window's declared components by objectName, the texts its code sets by key, and its messages.
#pragma once

#include "platform/MessageText.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv {

class BuiltInTexts {
public:
    // The rows of the resource files (":/dbmaint/lang/TMainForm.tsv").
    explicit BuiltInTexts(const QStringList& resources);

    // The language of the first valid -L switch (LAN1 without one).
    static QString LanguageOf(const QStringList& arguments);
    void setLanguage(const QString& code) { m_language = code; }
    const QString& language() const { return m_language; }

    // The text the window's code sets under `key`, in the language; `hungarian` when it has none.
    QString text(const QString& window, const QString& key, const QString& hungarian) const;
    // As text(), but only when the row's Hungarian is `hungarian` itself: a text read from a file the
    // office may have edited keeps its own wording once it differs from the shipped one.
    QString textOf(const QString& window, const QString& key, const QString& hungarian) const;
    // The tool's message rows become the catalogue's current texts in the language (Hungarian gives
    // back the built-in texts), as a program's language load does: every sentence the tool formats,
    // shows or raises afterwards is in that language.
    void loadMessages() const;
    // A message in the language, its key and arguments kept; as it is when it has no row.
    MessageText message(const MessageText& message) const;
    // The captions of the owner's declared components from the rows under `window`.
    void translate(QWidget* owner, const QString& window) const;

private:
    struct Texts {
        QString hu, en, de;
    };
    // The row's text in the language; empty for Hungarian, which the code holds itself.
    QString inLanguage(QChar type, const QString& window, const QString& key) const;

    QHash<QString, Texts> m_rows; // kind|window|key
    QString m_language = QStringLiteral("LAN1");
};

} // namespace cv
