// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/LibraryTexts.h"

#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/TDataModule1.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/MsgDlg.h"
#include "platform/TextFormat.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

namespace gatekeeper {

namespace {

struct BuiltinRow {
    const char* key;
    const char* hu;
    const char* en;
    const char* de;
};
struct OwnRow {
    const char* key;
    const char* hu;
    const char* en;
    const char* de;
};

#define GK_BUILTIN(key, hu, en, de) {key, hu, en, de},
#define GK_TEXT(key, hu, en, de)
const BuiltinRow kBuiltin[] = {
#include "modules/gatekeeper/GatekeeperTexts.inc"
};
#undef GK_BUILTIN
#undef GK_TEXT

#define GK_BUILTIN(key, hu, en, de)
#define GK_TEXT(key, hu, en, de) {key, hu, en, de},
const OwnRow kOwn[] = {
#include "modules/gatekeeper/GatekeeperTexts.inc"
};
#undef GK_BUILTIN
#undef GK_TEXT

// "\r\n" in the tables is a line break of the system's own texts.
QString fromTable(const char* text) {
    return QString::fromUtf8(text);
}

struct Tables {
    QHash<QString, QString> hu, en, de, ownHu, ownEn, ownDe;
    Tables() {
        for (const BuiltinRow& r : kBuiltin) {
            hu.insert(QString::fromLatin1(r.key), fromTable(r.hu));
            en.insert(QString::fromLatin1(r.key), fromTable(r.en));
            de.insert(QString::fromLatin1(r.key), fromTable(r.de));
        }
        for (const OwnRow& r : kOwn) {
            ownHu.insert(QString::fromLatin1(r.key), fromTable(r.hu));
            ownEn.insert(QString::fromLatin1(r.key), fromTable(r.en));
            ownDe.insert(QString::fromLatin1(r.key), fromTable(r.de));
        }
    }
    // The table of a language code; nullptr for LAN4 to LAN6 and unknown codes.
    const QHash<QString, QString>* of(const QString& language) const {
        const QString code = language.trimmed().toUpper();
        if (code.isEmpty() || code == QLatin1String("LAN1"))
            return &hu;
        if (code == QLatin1String("LAN2"))
            return &en;
        if (code == QLatin1String("LAN3"))
            return &de;
        return nullptr;
    }
    // The own texts of a language code; the Hungarian ones for LAN4 to LAN6 and unknown codes.
    const QHash<QString, QString>& ownOf(const QString& language) const {
        const QString code = language.trimmed().toUpper();
        if (code == QLatin1String("LAN2"))
            return ownEn;
        if (code == QLatin1String("LAN3"))
            return ownDe;
        return ownHu;
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

const QStringList& textKinds() {
    static const QStringList kinds = {
        QStringLiteral("TLabel"),       QStringLiteral("TButton"),        QStringLiteral("TfcShapeBtn"),
        QStringLiteral("TEdit"),        QStringLiteral("TCheckBox"),      QStringLiteral("TRadioButton"),
        QStringLiteral("TMenuItem"),    QStringLiteral("TDCOutBarGroup"), QStringLiteral("TAction"),
        QStringLiteral("TGroupBox"),    QStringLiteral("TDBCheckBox"),    QStringLiteral("TTabSheet"),
        QStringLiteral("TSpeedButton"), QStringLiteral("TfcLabel"),       QStringLiteral("TppLabel"),
        QStringLiteral("TFlatButton"),  QStringLiteral("TPanel"),         QStringLiteral("TRadioGroup"),
        QStringLiteral("TBitBtn")};
    return kinds;
}

const QStringList& hintKinds() {
    static const QStringList kinds = {
        QStringLiteral("TLabel"),        QStringLiteral("TButton"),        QStringLiteral("TfcShapeBtn"),
        QStringLiteral("TEdit"),         QStringLiteral("TCheckBox"),      QStringLiteral("TRadioButton"),
        QStringLiteral("TMenuItem"),     QStringLiteral("TDCOutBarGroup"), QStringLiteral("TAction"),
        QStringLiteral("TGroupBox"),     QStringLiteral("TDBCheckBox"),    QStringLiteral("TTabSheet"),
        QStringLiteral("TToolButton"),   QStringLiteral("TTrackBar"),      QStringLiteral("TSpeedButton"),
        QStringLiteral("TCurrencyEdit"), QStringLiteral("TfcLabel"),       QStringLiteral("TFlatButton"),
        QStringLiteral("TPanel"),        QStringLiteral("TRadioGroup"),    QStringLiteral("TBitBtn"),
        QStringLiteral("TDBEdit"),       QStringLiteral("TCheckListBox")};
    return kinds;
}

void setComponentText(QWidget* w, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    if (w->property("vclClass").toString() == QLatin1String("TTabSheet")) {
        // A page's caption is its tab's text.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                const int index = tabs->indexOf(w);
                if (index >= 0)
                    tabs->setTabText(index, text);
                break;
            }
    }
}

} // namespace

QString LookupBuiltinText(const QString& key, const QString& language) {
    const Tables& t = tables();
    if (const auto* table = t.of(language)) {
        const auto it = table->constFind(key);
        if (it != table->cend())
            return *it;
    }
    const auto it = t.hu.constFind(key);
    return it != t.hu.cend() ? *it : key;
}

QString LookupBuiltinTextCurrent(const QString& key) {
    return LookupBuiltinText(key, LibraryState::instance().currentLanguage);
}

QString LookupMessage(const QString& key, const QString& defaultText, const QString& column) {
    auto fallback = [&](const QString& text) {
        return text == key && defaultText != key ? defaultText : text;
    };
    if (column.trimmed().isEmpty())
        return fallback(LookupBuiltinText(key, QStringLiteral("LAN1")));
    TDataModule1* dm = TDataModule1::Current();
    if (dm && (dm->MessagesLoaded() || dm->LanguageTableExists())) {
        try {
            dm->LoadMessages();
            const QString text = dm->MessageRow(key, column);
            if (!text.isEmpty())
                return text;
        } catch (const cv::ECorvantis&) {
        }
        const auto* table = tables().of(LibraryState::instance().currentLanguage);
        QString text = key;
        if (table) {
            const auto it = table->constFind(key);
            if (it != table->cend())
                text = *it;
        }
        return fallback(text);
    }
    return defaultText;
}

QString LookupMessageCurrent(const QString& key, const QString& defaultText) {
    return LookupMessage(key, defaultText, LibraryState::instance().currentLanguage);
}

QString LookupFormText(const QString& key, const QString& window, const QString& column) {
    if (column.trimmed().isEmpty())
        return {};
    TDataModule1* dm = TDataModule1::Current();
    if (!dm || !dm->LanguageTableExists())
        return {};
    return dm->WindowRows(window, LanguageRowKind::FormText, column).value(key);
}

bool LanguageTableExists() {
    TDataModule1* dm = TDataModule1::Current();
    return dm && dm->LanguageTableExists();
}

QString OwnTextIn(const QString& key, const QString& language) {
    const Tables& t = tables();
    const QHash<QString, QString>& own = t.ownOf(language);
    auto it = own.constFind(key);
    if (it != own.cend())
        return *it;
    return LookupBuiltinText(key, language);
}

QString OwnText(const QString& key) {
    return OwnTextIn(key, LibraryState::instance().currentLanguage);
}

QString Message(const QString& key) {
    const QString text = LookupMessageCurrent(key, QString());
    return text.isEmpty() ? OwnText(key) : text;
}

QString MessageDefault(const QString& key) {
    const QString language = LibraryState::instance().defaultLanguage;
    const QString text = LookupMessage(key, QString(), language);
    return text.isEmpty() ? OwnTextIn(key, language) : text;
}

QString FormLabelDefault(const QString& window, const QString& key) {
    QString text;
    try {
        text = LookupFormText(key, window, LibraryState::instance().defaultLanguage);
    } catch (const cv::ECorvantis&) {
    }
    return text.isEmpty() ? OwnTextIn(key, LibraryState::instance().defaultLanguage) : text;
}

cv::MessageText KeyedMessage(const QString& key, const QVariantList& args) {
    return cv::MessageText::keyedText(key, cv::FormatText(Message(key), args));
}

cv::MessageText KeyedBuiltinMessage(const QString& key, const QVariantList& args) {
    return cv::MessageText::keyedText(key, cv::FormatText(LookupBuiltinTextCurrent(key), args));
}

void SetComponentKind(QWidget* component, const char* kind) {
    component->setProperty("vclClass", QString::fromLatin1(kind));
}

void TranslateForm(QWidget* window) {
    const LibraryState& st = LibraryState::instance();
    TDataModule1* dm = TDataModule1::Current();
    if (!window || st.currentLanguage.trimmed().isEmpty() || !dm || !dm->LanguageTableExists())
        return;
    try {
        const QString name = window->objectName();
        const QHash<QString, QString> captions =
            dm->WindowRows(name, LanguageRowKind::Caption, st.currentLanguage);
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
            if (it.value().isEmpty())
                continue;
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                window->setWindowTitle(it.value());
                continue;
            }
            for (QWidget* w : children)
                if (w->objectName().compare(it.key(), Qt::CaseInsensitive) == 0 &&
                    textKinds().contains(w->property("vclClass").toString()))
                    setComponentText(w, it.value());
        }
        const QHash<QString, QString> hints = dm->WindowRows(name, LanguageRowKind::Hint, st.currentLanguage);
        for (auto it = hints.cbegin(); it != hints.cend(); ++it)
            for (QWidget* w : children)
                if (w->objectName().compare(it.key(), Qt::CaseInsensitive) == 0 &&
                    hintKinds().contains(w->property("vclClass").toString()))
                    w->setToolTip(it.value());
    } catch (const cv::ECorvantis&) {
    }
}

void LoadMessageBoxCaptions(bool builtinOnly) {
    // A message the translation table does not give (an installation without one) keeps the
    // built-in words of the current language; the library's own Hungarian text comes last.
    auto text = [builtinOnly](const char* key) {
        const QString k = QString::fromLatin1(key);
        QString t = builtinOnly ? QString() : LookupMessageCurrent(k, QString());
        if (t.isEmpty() || t == k)
            t = LookupBuiltinTextCurrent(k);
        return t.isEmpty() || t == k ? OwnText(k) : t;
    };
    // Kinds in the dialog unit's order: warning, error, information, confirmation, custom.
    cv::SetMsgDlgCaptions({0, 1, 2, 3, 4}, {text("sMsgWarning"), text("sMsgError"), text("sMsgInformation"),
                                            text("sMsgConfirm"), text("sMsgCustom")});
    // Buttons: Yes, Always yes, No, Always no, OK, Cancel, Abort, Retry, Ignore, All, No to all,
    // Yes to all, Help.
    cv::SetMsgDlgButtonCaptions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                {text("sMsgYes"), text("sMsgAlwaysYes"), text("sMsgNo"), text("sMsgAlwaysNo"),
                                 text("sMsgOK"), text("sMsgCancel"), text("sMsgAbort"), text("sMsgRetry"),
                                 text("sMsgIgnore"), text("sMsgAll"), text("sMsgNoToAll"),
                                 text("sMsgYesToAll"), text("sMsgHelp")});
}

QString UserErrorText(const std::exception& error) {
    if (cv::CarriesServerWords(error)) {
        try {
            cv::WriteExceptionLogFile(error);
        } catch (const std::exception&) {
            // The user is told even when the log cannot be written.
        }
    }
    const auto* db = dynamic_cast<const cv::EDbError*>(&error);
    if (db && !db->messageText().isKeyed())
        return LookupBuiltinTextCurrent(QStringLiteral("msgSzerverHibaNaplozva"));
    if (const auto* own = dynamic_cast<const cv::ECorvantis*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace gatekeeper
