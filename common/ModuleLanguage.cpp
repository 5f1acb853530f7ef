// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ModuleLanguage.h"

#include "common/Translation.h"
#include "platform/DbConnection.h"

#include <QWidget>

namespace cv {

// Looks up a module's texts in the LANGUAGE table over a connection that belongs to the host. Each
// public lookup turns the language code into a column name, makes sure the table exists, and then
// reads through rows(). Message rows and the rows of one window are kept in the object, so
// repeated lookups need no query, while TranslateForm reads anew at each call. Database failures
// end here as empty texts or an unchanged window, so callers need no handler for them.
ModuleLanguage::ModuleLanguage(DbConnection* systemConnection)
    : m_connection(systemConnection) {}

bool ModuleLanguage::connected() const {
    return m_connection && m_connection->isOpen();
}

bool ModuleLanguage::TableExists() {
    if (!connected())
        return false;
    // Three states: -1 not asked yet, 0 missing, 1 present. A count of 2, possible when quoted
    // names differ only in case, gives 0.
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
            // The state stays at -1 here, so the next call asks again instead of taking a failed
            // query for a missing table.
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
    // The parameters must match the placeholders of the statement chosen above: one without a
    // window, two with it.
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
    const QString column = LanguageColumnName(languageCode);
    if (column.isEmpty() || !TableExists())
        return {};
    // The cache holds one language column; asking for another one replaces it.
    if (!m_messagesRead || m_messageColumn != column) {
        try {
            m_messages = rows(QStringLiteral("M"), nullptr, column);
        } catch (const ECorvantis&) {
            m_messages.clear();
        }
        // Set after a failure too, so the empty result is kept and the failing query is not
        // repeated for every key.
        m_messageColumn = column;
        m_messagesRead = true;
    }
    return m_messages.value(key);
}

QString ModuleLanguage::FormText(const QString& key, const QString& windowName, const QString& languageCode) {
    const QString column = LanguageColumnName(languageCode);
    if (column.isEmpty() || !TableExists())
        return {};
    // Only the last window and column are cached, so lookups that alternate between two windows
    // read the table each time.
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
    const QString column = LanguageColumnName(languageCode);
    if (!window || column.isEmpty() || !TableExists())
        return;
    QHash<QString, QString> captions, hints;
    // Both reads finish before anything is applied: if the hints fail, the captions are not set
    // either.
    try {
        const QString name = window->objectName();
        captions = rows(QStringLiteral("N"), &name, column);
        hints = rows(QStringLiteral("H"), &name, column);
    } catch (const ECorvantis&) {
        return;
    }
    ApplyWindowTexts(window, captions, hints);
}

QHash<QString, QString> BuiltinTextTable(const BuiltinTextEntry* entries, int count) {
    QHash<QString, QString> texts;
    // With a duplicate key the last entry wins, unlike in rows(), where the first one does.
    for (int i = 0; i < count; ++i)
        texts.insert(QString::fromLatin1(entries[i].key), QString::fromUtf8(entries[i].text));
    return texts;
}

} // namespace cv
