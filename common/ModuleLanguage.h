// SPDX-License-Identifier: LicenseRef-Corvantis
// The language unit of the modules (event log, module information, payment reminders, ...): texts
// of the LANGUAGE table of the system schema read through the system connection the host lent the
// module for one call. A module creates one for each call that shows texts and drops it at the end;
// the connection is only borrowed and never opened or closed here.
//
// A window is translated as the main program translates its own (ApplyWindowTexts of
// common/Translation.h): a caption row ('N') sets what the kind declared on the component says
// (DeclareTextKind), never what its Qt class suggests.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace cv {

class DbConnection;

// A module's built-in Hungarian texts (its texts file): a Latin-1 key and a UTF-8 text.
struct BuiltinTextEntry {
    const char* key;
    const char* text;
};
// The texts by key.
QHash<QString, QString> BuiltinTextTable(const BuiltinTextEntry* entries, int count);

class ModuleLanguage {
public:
    explicit ModuleLanguage(DbConnection* systemConnection = nullptr);

    DbConnection* connection() const { return m_connection; }
    bool connected() const;

    // The system schema holds exactly one table named LANGUAGE; false while the connection is closed.
    bool TableExists();
    // The cell of the language ("LAN1" .. "LAN6") in the 'M' row of the key; empty when the code is
    // empty or unknown, the connection closed, LANGUAGE missing, the key without a row or on a failure.
    // The rows are read once.
    QString MessageText(const QString& key, const QString& languageCode);
    // The cell of the 'D' row of the window and key; the rows of one window are read once.
    QString FormText(const QString& key, const QString& windowName, const QString& languageCode);
    // 'N' rows of the window set the texts of the components it owns (found by objectName) by their
    // declared kind, and the window's caption; 'H' rows the hints. Nothing happens without a language
    // or a table; a failure leaves the window as it is.
    void TranslateForm(QWidget* window, const QString& languageCode);

private:
    QHash<QString, QString> rows(const QString& kind, const QString* windowName, const QString& column);

    DbConnection* m_connection;
    int m_tableExists = -1;
    QString m_messageColumn;
    QHash<QString, QString> m_messages;
    bool m_messagesRead = false;
    QString m_formWindow, m_formColumn;
    QHash<QString, QString> m_formRows;
    bool m_formRead = false;
};

} // namespace cv
