// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ModuleLanguage.h"

#include "platform/DbConnection.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace cv {

namespace {

// The same dynamic property the main program's translation reads, so that a window declares its
// kinds once for both.
const char* const kTextKindProperty = "cvTextKind";

void setCaption(QObject* component, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(text);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget)
        return;
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(text);
    else if (widget->isWindow())
        widget->setWindowTitle(text);
    else if (auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
             stack && qobject_cast<QTabWidget*>(stack->parentWidget())) {
        auto* tabs = static_cast<QTabWidget*>(stack->parentWidget());
        tabs->setTabText(tabs->indexOf(widget), text);
    }
}

void setEditText(QObject* component, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(component))
        memo->setPlainText(text);
}

// The window and what it owns, without other windows (pop-up menus belong to their window).
void collect(QObject* parent, QList<QObject*>& out) {
    for (QObject* child : parent->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            continue;
        out.append(child);
        collect(child, out);
    }
}

} // namespace

void SetModuleCaption(QObject* component, const QString& text) {
    setCaption(component, text);
}

void DeclareModuleTextKind(QObject* component, ModuleTextKind kind) {
    component->setProperty(kTextKindProperty, int(kind));
}

ModuleTextKind DeclaredModuleTextKind(const QObject* component) {
    const QVariant kind = component->property(kTextKindProperty);
    return kind.isValid() ? ModuleTextKind(kind.toInt()) : ModuleTextKind::None;
}

ModuleLanguage::ModuleLanguage(DbConnection* systemConnection)
    : m_connection(systemConnection) {}

bool ModuleLanguage::connected() const {
    return m_connection && m_connection->isOpen();
}

QString ModuleLanguage::LanguageColumn(const QString& languageCode) {
    static const QStringList codes{QStringLiteral("LAN1"), QStringLiteral("LAN2"), QStringLiteral("LAN3"),
                                   QStringLiteral("LAN4"), QStringLiteral("LAN5"), QStringLiteral("LAN6")};
    const QString code = languageCode.trimmed().toUpper();
    return codes.contains(code) ? code : QString();
}

bool ModuleLanguage::TableExists() {
    if (!connected())
        return false;
    if (m_tableExists < 0) {
        try {
            m_tableExists =
                m_connection->scalar(QStringLiteral(
                                         "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                         "c.relnamespace WHERE n.nspname = current_schema() AND "
                                         "upper(c.relname) = 'LANGUAGE' AND c.relkind IN ('r', 'p')"))
                            .toLongLong() == 1
                    ? 1
                    : 0;
        } catch (const ECorvantis&) {
            return false;
        }
    }
    return m_tableExists == 1;
}

QHash<QString, QString> ModuleLanguage::rows(const QString& kind, const QString* windowName,
                                             const QString& column) {
    QHash<QString, QString> result;
    // The column is one of LAN1 .. LAN6, checked by LanguageColumn; kind and window are parameters.
    const QString sql =
        !windowName
            ? QStringLiteral("SELECT str_key, %1 FROM language WHERE o_type = ? ORDER BY str_key").arg(column)
            : QStringLiteral("SELECT str_key, %1 FROM language WHERE o_type = ? AND frm = ? "
                             "ORDER BY str_key")
                  .arg(column);
    QVariantList params{kind};
    if (windowName)
        params << *windowName;
    // The host may have a transaction open on its connection: a failed read must not abort it.
    Savepoint guard(*m_connection);
    QSqlQuery q = m_connection->exec(sql, params);
    while (q.next()) {
        const QString key = q.value(0).toString();
        // The first row of a key wins, as a search from the top finds it.
        if (!result.contains(key))
            result.insert(key, q.value(1).toString());
    }
    guard.release();
    return result;
}

QString ModuleLanguage::MessageText(const QString& key, const QString& languageCode) {
    const QString column = LanguageColumn(languageCode);
    if (column.isEmpty() || !TableExists())
        return {};
    if (!m_messagesRead || m_messageColumn != column) {
        try {
            m_messages = rows(QStringLiteral("M"), nullptr, column);
        } catch (const ECorvantis&) {
            m_messages.clear();
        }
        m_messageColumn = column;
        m_messagesRead = true;
    }
    return m_messages.value(key);
}

QString ModuleLanguage::FormText(const QString& key, const QString& windowName, const QString& languageCode) {
    const QString column = LanguageColumn(languageCode);
    if (column.isEmpty() || !TableExists())
        return {};
    if (!m_formRead || m_formWindow != windowName || m_formColumn != column) {
        try {
            m_formRows = rows(QStringLiteral("D"), &windowName, column);
        } catch (const ECorvantis&) {
            m_formRows.clear();
        }
        m_formWindow = windowName;
        m_formColumn = column;
        m_formRead = true;
    }
    return m_formRows.value(key);
}

void ModuleLanguage::TranslateForm(QWidget* window, const QString& languageCode) {
    const QString column = LanguageColumn(languageCode);
    if (!window || column.isEmpty() || !TableExists())
        return;
    QHash<QString, QString> captions, hints;
    try {
        const QString name = window->objectName();
        captions = rows(QStringLiteral("N"), &name, column);
        hints = rows(QStringLiteral("H"), &name, column);
    } catch (const ECorvantis&) {
        return;
    }
    QList<QObject*> owned{window};
    collect(window, owned);
    for (QObject* component : owned) {
        const QString name = component->objectName();
        if (name.isEmpty())
            continue;
        const QString caption = captions.value(name);
        if (!caption.isEmpty()) {
            switch (DeclaredModuleTextKind(component)) {
            case ModuleTextKind::Caption:
                setCaption(component, caption);
                break;
            case ModuleTextKind::Text:
                setEditText(component, caption);
                break;
            case ModuleTextKind::None:
                break;
            }
        }
        const QString hint = hints.value(name);
        if (hint.isEmpty())
            continue;
        if (auto* action = qobject_cast<QAction*>(component))
            action->setToolTip(hint);
        else if (auto* widget = qobject_cast<QWidget*>(component))
            widget->setToolTip(hint);
    }
}

} // namespace cv
