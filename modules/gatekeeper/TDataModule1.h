// SPDX-License-Identifier: LicenseRef-Corvantis
// The library's data module: the connections to the system database and to one company-year
// database, the translations read from LANGUAGE, and the two schema upgrades the library performs
// itself (language columns of the system tables, cash-desk form of the rights table). Every export
// creates a fresh instance for its call and frees it at the end.
#pragma once

#include "platform/DbConnection.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace gatekeeper {

// Where a connection of the library goes; the connection string is built from these values.
struct ConnectionTarget {
    QString server;
    QString database;
    QString login;
    QString password;
    QString programId;
};

// Kinds of LANGUAGE rows.
enum class LanguageRowKind { Message, Caption, Hint, FormText };

class TDataModule1 {
public:
    TDataModule1();
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    // The module through which texts are looked up (the newest living one), or nullptr.
    static TDataModule1* Current();

    cv::DbConnection RendszerConnection{QStringLiteral("RendszerConnection")};
    cv::DbConnection CegConnection{QStringLiteral("CegConnection")};

    // Open the connections; raise EConnectError (or what an upgrade raises after connecting).
    void ConnectSystem(const ConnectionTarget& target);
    void ConnectCompany(const ConnectionTarget& target);
    // The failure of the last attempt to open the system connection, none after a success.
    const cv::EConnectError* LastConnectError() const { return m_lastError ? &*m_lastError : nullptr; }

    // Cash-desk mode: the company-year database name the host passed begins with "pettix32".
    void SetHostCompanyDatabase(const QString& name) { m_hostCompanyDatabase = name; }
    bool CashDeskMode() const;

    bool LanguageTableExists();
    // Reads all "M" rows once while the system connection is open; later lookups use them.
    void LoadMessages();
    bool MessagesLoaded() const { return m_messagesLoaded; }
    // The text of the key in the column ("LAN1" to "LAN6"); empty when missing.
    QString MessageRow(const QString& key, const QString& column) const;
    // The rows of one window and kind: key -> text of the column. Raises EDbError.
    QHash<QString, QString> WindowRows(const QString& window, LanguageRowKind kind, const QString& column);

    void UpgradeLanguageColumns();
    void PrepareCashDesks();

    // "LAN1" to "LAN6" (any case) as a column name, or empty.
    static QString LanguageColumn(const QString& code);

private:
    void afterSystemConnect();
    bool tableExists(cv::DbConnection& c, const QString& table);
    bool columnExists(cv::DbConnection& c, const QString& table, const QString& column);

    TDataModule1* m_previous = nullptr;
    std::optional<cv::EConnectError> m_lastError;
    bool m_languageColumnsUpgraded = false;
    bool m_messagesLoaded = false;
    QHash<QString, QStringList> m_messages; // upper-cased key -> LAN1..LAN6
    QString m_hostCompanyDatabase;
};

} // namespace gatekeeper
