// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/datamodule/TCegesDM.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "common/Translation.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionLoss.h"
#include "platform/ConnectionString.h"
#include "platform/DbDeferred.h"
#include "platform/ExceptionLog.h"

#include <QTimer>

namespace cv {

namespace {

TCegesDM* g_instance = nullptr;

} // namespace

TCegesDM::TCegesDM(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("CegesDM"));
    ADOConnection1.setCommandTimeout(180);
    ADOConnection1.setConnectionTimeout(180);
    RendszerConnection.setCommandTimeout(30);
    RendszerConnection.setConnectionTimeout(15);
    MasterConnection.setCommandTimeout(30);
    MasterConnection.setConnectionTimeout(15);
    HaziConnection.setCommandTimeout(30);
    HaziConnection.setConnectionTimeout(4);
    HaziRendszerConnection.setCommandTimeout(30);
    HaziRendszerConnection.setConnectionTimeout(4);
    // The program's transactions never wait on a user: one left standing by a workstation gone
    // silent in the middle of a save is ended by the server, and its locks with it.
    ADOConnection1.setIdleInTransactionLimit(kIdleInTransactionLimit);
    RendszerConnection.setIdleInTransactionLimit(kIdleInTransactionLimit);

    ADOConnection1.onConnectComplete = [this](DbConnection&, const EConnectError* e) {
        ADOConnection1ConnectComplete(e);
    };
    ADOConnection1.onAfterConnect = [this](DbConnection&) { ADOConnection1AfterConnect(); };
    RendszerConnection.onAfterConnect = [this](DbConnection&) { RendszerConnectionAfterConnect(); };

    ADOQCegekSzama.sql = {QStringLiteral("SELECT COUNT(*) AS EVEK"), QStringLiteral("FROM EVEK"),
                          QStringLiteral("WHERE LATHATO = 1")};
    InitDataSets(this, &ADOConnection1, &RendszerConnection);
    g_instance = this;
    RegisterDataModule(this);
    DataModuleCreate();
    LoadDocumentKindTexts();
}

TCegesDM::~TCegesDM() {
    UnregisterDataModule(this);
    if (g_instance == this)
        g_instance = nullptr;
}

TCegesDM& TCegesDM::Instance() {
    if (!g_instance)
        throw EDbError(
            MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {QStringLiteral("TCegesDM")}),
            QStringLiteral("08003"));
    return *g_instance;
}

bool TCegesDM::Exists() {
    return g_instance != nullptr;
}

void TCegesDM::DataModuleCreate() {
    UpgradeOnConnect = true;
}

void TCegesDM::SetCompanyConnection(const QString& server, const QString& database,
                                    const QString& sqlUserName, const QString& sqlPassword,
                                    const QString& programIdentifier) {
    ADOConnection1.setConnectionString(
        BuildConnectionString(server, database, sqlUserName, sqlPassword, programIdentifier));
    ServerName = server;
    CompanyDatabaseName = database;
    SqlUserName = sqlUserName;
    SqlPassword = sqlPassword;
    ProgramIdentifier = programIdentifier;
}

void TCegesDM::ChangeSessionPassword(const QString& sqlPassword) {
    for (DbConnection* c : {&ADOConnection1, &RendszerConnection, &MasterConnection}) {
        ConnectionParams p = c->params();
        if (p.userName.compare(SqlUserName, Qt::CaseInsensitive) != 0)
            continue;
        p.password = sqlPassword;
        c->setParams(p);
    }
    SqlPassword = sqlPassword;
}

CompanyConnectionParams TCegesDM::GetConnectionParams() const {
    return {ServerName, CompanyDatabaseName, SqlUserName, SqlPassword, ProgramIdentifier};
}

bool TCegesDM::IsCompanyConnected() const {
    return ADOConnection1.isOpen();
}

void TCegesDM::SetCompanyConnected(bool connected) {
    if (!connected) {
        for (SqlDataSet* ds : AllSqlDataSets())
            ds->close();
        Ugyfel3m.close();
        EmptyQuery.close();
        CommonQuery.close();
        UpdateQuery.close();
        Beallit.close();
        ADOConnection1.close();
        return;
    }
    ADOConnection1.open();
}

void TCegesDM::ReconnectSystemConnections() {
    const QString company = ADOConnection1.connectionString();
    QString system = SetConnectionStringValue(company, QStringLiteral("Application Name"), ProgramIdentifier);
    system = SetConnectionStringValue(system, QStringLiteral("Initial Catalog"), build::SystemDatabaseName());
    const QString master =
        SetConnectionStringValue(company, QStringLiteral("Initial Catalog"), QStringLiteral("master"));
    // The cached translation queries belong to the old session.
    CloseLanguageQueries();
    RendszerConnection.close();
    MasterConnection.close();
    RendszerConnection.setConnectionString(system);
    // The catalogue connection takes the same login and opens when some work needs it (nothing of
    // the session does): an idle session of its own was a password exchange at every company entry.
    MasterConnection.setConnectionString(master);
    RendszerConnection.open();
}

void TCegesDM::ReconnectAfterLostConnection() {
    // The datasets keep their rows while the sessions change: the lists stay filled.
    ADOConnection1.close();
    SetCompanyConnected(true);
    ReconnectSystemConnections();
    // Each open dataset reads again on the new session, standing on its row, once the work that met
    // the loss has gone on (a dataset in the middle of its own read is not pulled away under it).
    // One being edited keeps its rows and the user's changes.
    QTimer::singleShot(0, this, [this] { RefreshOpenDataSets(); });
}

void TCegesDM::RefreshOpenDataSets() {
    for (SqlDataSet* ds : AllSqlDataSets()) {
        if (!ds->isActive() || ds->isEditing())
            continue;
        try {
            ds->refresh();
        } catch (const std::exception& e) {
            // Lost again: the next action meets it and asks. Any other failure leaves the rows read
            // before.
            if (IsConnectionLost(e))
                throw;
        }
    }
}

void TCegesDM::ADOConnection1ConnectComplete(const EConnectError* error) {
    if (!error)
        return;
    ShowError(ConnectFailureMessage(*error, ServerName, SqlUserName, CompanyDatabaseName));
}

void TCegesDM::ADOConnection1AfterConnect() {
    if (SessionLogin)
        SessionLogin(ADOConnection1);
    if (CompanyUpgradeDriver) {
        CompanyUpgradeDriver(*this);
        return;
    }
    UpgradeSucceeded = true;
}

void TCegesDM::RendszerConnectionAfterConnect() {
    if (SessionLogin)
        SessionLogin(RendszerConnection);
    LoadDocumentKindTexts();
    if (SystemUpgradeDriver) {
        SystemUpgradeDriver(*this);
        return;
    }
    UpgradeSucceeded = true;
}

void TCegesDM::OpenScratchQuery(const QString& sql) {
    EmptyQuery.close();
    EmptyQuery.sql.clear();
    EmptyQuery.clearParams();
    EmptyQuery.sql << sql;
    EmptyQuery.open();
}

void TCegesDM::ExecScratchSQL(const QString& sql) {
    EmptyQuery.close();
    EmptyQuery.sql = QStringList{sql};
    EmptyQuery.clearParams();
    EmptyQuery.execSql();
}

void TCegesDM::OpenCommonQuery(const QString& sql) {
    CommonQuery.close();
    CommonQuery.sql = QStringList{sql};
    CommonQuery.clearParams();
    CommonQuery.open();
}

void TCegesDM::ExecCommonSQL(const QString& sql) {
    CommonQuery.close();
    CommonQuery.sql = QStringList{sql};
    CommonQuery.clearParams();
    CommonQuery.execSql();
}

void TCegesDM::ExecUpdateSQL(const QString& sql) {
    UpdateQuery.sql = QStringList{sql};
    UpdateQuery.clearParams();
    UpdateQuery.execSql();
}

bool TCegesDM::TableExists(const QString& tableName, DbConnection& connection) {
    return DatabaseObjectExists(tableName, QStringLiteral("U"), connection);
}

void TCegesDM::DropTempTable(const QString& name) {
    // Temporary tables live in the session's own pg_temp schema.
    if (!IsPlainIdentifier(name))
        return;
    try {
        ExecScratchSQL(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + name);
    } catch (const std::exception&) {
    }
}

// A temporary table can be made and written: one block, which stands or falls whole, so that a
// failure leaves no table behind.
void TCegesDM::CheckTempTableInsert() {
    FinishTempTableCheck(SendTempTableCheck());
}

std::shared_ptr<DbDeferred> TCegesDM::SendTempTableCheck() {
    EmptyQuery.close();
    try {
        return ADOConnection1.sendDeferred(QStringLiteral(
            "DO $$BEGIN CREATE TEMP TABLE IF NOT EXISTS TempTable (A int); INSERT INTO pg_temp.TempTable (A) "
            "VALUES (1); DROP TABLE pg_temp.TempTable; END$$"));
    } catch (const std::exception&) {
        return {};
    }
}

void TCegesDM::FinishTempTableCheck(const std::shared_ptr<DbDeferred>& check) {
    try {
        if (check) {
            check->value();
            return;
        }
    } catch (const std::exception&) {
    }
    ShowWarning(Text(QStringLiteral("msgTaroltEljFrissKeszUjraindSzuks")));
}

void TCegesDM::OpenSystemUsersQuery(const QString& condition) {
    GatekeeperUserQuery.close();
    // The ordinary users' login may not read the password digests, so the columns are named.
    GatekeeperUserQuery.sql = QStringList{
        QStringLiteral("select id, username, fullname, creator, createdate, canlogin, expires, failcount, "
                       "lastlogindate, lastloginhost from ") +
        build::SystemDatabaseName() + QStringLiteral(".felhasznalok ") + condition};
    GatekeeperUserQuery.clearParams();
    GatekeeperUserQuery.open();
}

void TCegesDM::TranslateTexts() {
    TranslateComponent(this);
    LoadDocumentKindTexts();
    m_hidden = Msg::rsRejtett.text();
    m_visible = Msg::rsLathato.text();
    m_yes = Msg::rsIgen.text();
    m_no = Msg::rsNem.text();
}

void TCegesDM::LoadDocumentKindTexts() {
    // The texts live in the catalogue; each takes its translation or keeps its Hungarian default.
    for (MessageConstant* constant : AllMessageConstants()) {
        if (constant->kind() != MessageKind::DataModuleText)
            continue;
        const QString& key = constant->key();
        // The two single-entry bookkeeping texts are messages; the others texts of this module.
        constant->setText(key.startsWith(QLatin1String("msgFeladvaPandornek"))
                              ? GetMessageText(key)
                              : GetComponentFormText(key, this));
    }
    m_hidden = Msg::rsRejtett.text();
    m_visible = Msg::rsLathato.text();
    m_yes = Msg::rsIgen.text();
    m_no = Msg::rsNem.text();
}

QString TCegesDM::Text(const QString& key) const {
    const MessageConstant* constant = FindMessageConstant(key);
    return constant && constant->kind() == MessageKind::DataModuleText ? constant->text() : QString();
}

void TCegesDM::WriteExceptionLog(const std::exception& error) {
    if (ExceptionLogWriter)
        ExceptionLogWriter(error);
    else
        WriteExceptionLogFile(error);
}

} // namespace cv
