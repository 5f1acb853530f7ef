// SPDX-License-Identifier: LicenseRef-Corvantis
// The central data module: owns every connection of the program (the open company-year schema, the
// system schema, the server catalogue, the petty-cash program's databases), the scratch queries that
// the whole program runs composed SQL on, and the data module's translated texts.
#pragma once

#include "common/DataModule.h"
#include "core/datamodule/TCegesDMDataSets.h"
#include "platform/DbQuery.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

namespace cv {

struct CompanyConnectionParams {
    QString server;
    QString database;
    QString sqlUserName;
    QString sqlPassword;
    QString programIdentifier;
};

class TCegesDM : public QObject, public IDataModule, public TCegesDMDataSets {
    Q_OBJECT
public:
    explicit TCegesDM(QObject* parent = nullptr);
    ~TCegesDM() override;

    // The one instance of the program; raises when none exists.
    static TCegesDM& Instance();
    static bool Exists();

    // Connections
    // The seconds the company and system connections' transactions may stand idle (their session
    // is ended after that): well within the half minute another workstation's save may wait for
    // what such a transaction holds.
    static constexpr int kIdleInTransactionLimit = 20;
    DbConnection ADOConnection1{QStringLiteral("ADOConnection1")};
    DbConnection RendszerConnection{QStringLiteral("RendszerConnection")};
    DbConnection MasterConnection{QStringLiteral("MasterConnection")};
    DbConnection HaziConnection{QStringLiteral("HaziConnection")};
    DbConnection HaziRendszerConnection{QStringLiteral("HaziRendszerConnection")};

    // Scratch and auxiliary datasets
    DbQuery EmptyQuery{QStringLiteral("EmptyQuery"), &ADOConnection1};
    DbQuery CommonQuery{QStringLiteral("CommonQuery"), &ADOConnection1};
    DbQuery UpdateQuery{QStringLiteral("UpdateQuery"), &ADOConnection1};
    DbQuery UpgradeQuery{QStringLiteral("UpgradeQuery"), &ADOConnection1};
    DbQuery RendszerUpgrade{QStringLiteral("RendszerUpgrade"), &RendszerConnection};
    DbCommand RendszerCmdUpgrade{QStringLiteral("RendszerCmdUpgrade"), &RendszerConnection, 180};
    DbCommand EmptyCommand{QStringLiteral("EmptyCommand"), &ADOConnection1};
    DbQuery GatekeeperUserQuery{QStringLiteral("GatekeeperUserQuery"), &ADOConnection1};
    DbQuery DynamicLanguageQuery{QStringLiteral("DynamicLanguageQuery"), &RendszerConnection};
    DbQuery MessageLanguageQuery{QStringLiteral("MessageLanguageQuery"), &RendszerConnection};
    DbQuery EmptyRendszerQuery{QStringLiteral("EmptyRendszerQuery"), &RendszerConnection};
    DbQuery ADOQCegekSzama{QStringLiteral("ADOQCegekSzama"), &RendszerConnection};
    DbQuery Beallit{QStringLiteral("Beallit"), &ADOConnection1};
    DbQuery qryRendszer{QStringLiteral("qryRendszer"), &RendszerConnection};

    // State of the module
    QString ServerName, CompanyDatabaseName, SqlUserName, SqlPassword, ProgramIdentifier;
    bool UpgradeOnConnect = false;
    bool UpgradeSucceeded = false;
    bool BulkUpgrade = false;
    QString UpgradeCompanyName, UpgradeYear;
    int UpgradeIndex = 0, UpgradeTotal = 0;
    QString CurrentDatabaseName;
    // The login name of the user the login library let in.
    QString LoggedInUserName;

    // Connection parameters
    void SetCompanyConnection(const QString& server, const QString& database, const QString& sqlUserName,
                              const QString& sqlPassword, const QString& programIdentifier);
    CompanyConnectionParams GetConnectionParams() const;
    // The session's server login has a new password: the company, system and catalogue connections
    // open their next sessions with it; the sessions open now go on.
    void ChangeSessionPassword(const QString& sqlPassword);
    bool IsCompanyConnected() const;
    // Opening runs the company upgrade check inside the open; the caller reads UpgradeSucceeded.
    void SetCompanyConnected(bool connected);
    // Re-derives the system and catalogue connections from the company connection string (same server
    // and login) and opens them; opening the system connection runs the system upgrade.
    void ReconnectSystemConnections();
    // The connections opened again with the same data after the server was lost: the company
    // connection (its after-connect steps run as at the first connection), then the system and master
    // connections. The windows and their documents stay, and every dataset that was open stays open
    // with its rows; right after the work under way, each reads again on the new session and stands
    // on its row (RefreshOpenDataSets). Raises when the server cannot be reached.
    void ReconnectAfterLostConnection();
    // Every open dataset that is not being edited reads again and stands on its row.
    void RefreshOpenDataSets();

    // Scratch SQL; failures raise unchanged.
    void OpenScratchQuery(const QString& sql);
    void ExecScratchSQL(const QString& sql);
    void OpenCommonQuery(const QString& sql);
    void ExecCommonSQL(const QString& sql);
    void ExecUpdateSQL(const QString& sql);

    // Schema and temporary tables
    bool TableExists(const QString& tableName, DbConnection& connection);
    void DropTempTable(const QString& name);
    void CheckTempTableInsert();
    // The same check sent now and read by FinishTempTableCheck: the server makes the table while the
    // caller works on another connection (the company connection takes no other statement meanwhile).
    std::shared_ptr<DbDeferred> SendTempTableCheck();
    void FinishTempTableCheck(const std::shared_ptr<DbDeferred>& check);
    void OpenSystemUsersQuery(const QString& condition);

    // Language
    void TranslateTexts();
    void LoadDocumentKindTexts();
    // A document-kind or upgrade text of the module by its key (msgKimSzlaKeszlMozg, ...).
    QString Text(const QString& key) const;
    QString BoolDisplayText(bool value) const { return value ? m_yes : m_no; }
    QString HiddenDisplayText(bool hidden) const { return hidden ? m_hidden : m_visible; }

    // Events
    void DataModuleCreate();
    void ADOConnection1AfterConnect();
    void ADOConnection1ConnectComplete(const EConnectError* error);
    void RendszerConnectionAfterConnect();

    // The upgrade drivers run from the after-connect events; without one the connect counts as upgraded.
    std::function<void(TCegesDM&)> CompanyUpgradeDriver;
    std::function<void(TCegesDM&)> SystemUpgradeDriver;
    // Runs first on every company and system connection that opens: an ordinary user's session is
    // logged in on the server as its user (the server writes events and checks rights in that name).
    std::function<void(DbConnection&)> SessionLogin;
    // The exception-log writer of the main window; the plain file writer until one is installed.
    std::function<void(const std::exception&)> ExceptionLogWriter;

    // IDataModule
    DbConnection& CompanyConnection() override { return ADOConnection1; }
    DbConnection& SystemConnection() override { return RendszerConnection; }
    DbQuery& ScratchQuery() override { return EmptyQuery; }
    DbCommand& ScratchCommand() override { return EmptyCommand; }
    DbQuery& CompanySettingQuery() override { return Beallit; }
    DbQuery& SystemSettingQuery() override { return qryRendszer; }
    DbQuery& LanguageMessageQuery() override { return MessageLanguageQuery; }
    DbQuery& LanguageFormQuery() override { return DynamicLanguageQuery; }
    DbQuery& SystemScratchQuery() override { return EmptyRendszerQuery; }
    QString LoginUserName() const override { return LoggedInUserName; }
    void WriteExceptionLog(const std::exception& error) override;

private:
    QString m_yes, m_no, m_hidden, m_visible;
};

} // namespace cv
