// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/DbmaintTexts.h"

#include "common/Translation.h"
#include "platform/TextFormat.h"
#include "tools/langbuild/LangSource.h"

#include <QFile>
#include <QHash>
#include <QWidget>

namespace cv::dbmaint {

namespace {

QString& language() {
    static QString code = QStringLiteral("LAN1");
    return code;
}

// The built-in rows, by kind, window and key (the window empty for messages).
const QHash<QString, cv::lang::LangRow>& rows() {
    static const QHash<QString, cv::lang::LangRow> all = [] {
        QHash<QString, cv::lang::LangRow> out;
        cv::lang::LangSource source;
        for (const char* name : {":/dbmaint/lang/TMainForm.tsv", ":/dbmaint/lang/TSzallevszures.tsv",
                                 ":/dbmaint/lang/Messages.tsv"}) {
            QFile file(QString::fromLatin1(name));
            if (file.open(QIODevice::ReadOnly))
                source.parse(file.readAll(), QString::fromLatin1(name));
        }
        for (const cv::lang::LangRow& r : source.rows())
            out.insert(QString(r.type) + QLatin1Char('|') + r.frm + QLatin1Char('|') + r.key, r);
        return out;
    }();
    return all;
}

// The row's text in the language; empty for Hungarian, which the code holds itself.
QString inLanguage(QChar type, const QString& window, const QString& key) {
    const QString code = language();
    if (code != QLatin1String("LAN2") && code != QLatin1String("LAN3"))
        return {};
    const auto found = rows().constFind(QString(type) + QLatin1Char('|') + window + QLatin1Char('|') + key);
    if (found == rows().cend())
        return {};
    return code == QLatin1String("LAN2") ? found->en : found->de;
}

} // namespace

QString DbmaintTexts::LanguageOf(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (a.size() >= 3 && a.left(2).compare(QLatin1String("-L"), Qt::CaseInsensitive) == 0 &&
            a.at(2) >= QLatin1Char('1') && a.at(2) <= QLatin1Char('6'))
            return QStringLiteral("LAN") + a.at(2);
    return QStringLiteral("LAN1");
}

void DbmaintTexts::SetLanguage(const QString& code) {
    language() = code;
}

QString DbmaintTexts::Language() {
    return language();
}

QString DbmaintTexts::Text(const QString& window, const QString& key, const QString& hungarian) {
    const QString text = inLanguage(QLatin1Char('D'), window, key);
    return text.isEmpty() ? hungarian : text;
}

MessageText DbmaintTexts::Message(const MessageText& message) {
    if (!message.isKeyed())
        return message;
    const QString text = inLanguage(QLatin1Char('M'), QString(), message.key());
    return text.isEmpty() ? message : MessageText::keyedText(message.key(), FormatText(text, message.args()));
}

void DbmaintTexts::Translate(QWidget* owner, const QString& window) {
    QHash<QString, QString> captions;
    for (const cv::lang::LangRow& r : rows())
        if (r.type == QLatin1Char('N') && r.frm == window) {
            const QString text = inLanguage(QLatin1Char('N'), r.frm, r.key);
            captions.insert(r.key, text.isEmpty() ? r.hu : text);
        }
    ApplyWindowTexts(owner, captions, {});
}

} // namespace cv::dbmaint
