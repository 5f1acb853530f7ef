// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/TCegesDM.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SqlHelpers.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionString.h"
#include "platform/ExceptionLog.h"

namespace cv {

namespace {

// Keeps the program's shared connections, reusable queries and message texts in one data module,
// reached through a global pointer while it lives. SetCompanyConnection has to come first, because
// SetCompanyConnected opens the string it stores and ReconnectSystemConnections derives the system
// and master strings from it. The after-connect handlers hand over to an upgrade driver when one
// is set. The SQL helpers reuse a few datasets, so a new statement on one of them replaces its
// earlier result.
TCegesDM* g_instance = nullptr;

// The key is read as Latin-1 and the text as UTF-8, so accented letters belong in the text only.
// The %s places stay in the stored text for the caller to fill; keys ending in _2p have two of
// them and keys ending in _1p have one.
struct DocumentKindText {
    const char* key;
    const char* hungarian;
};

// The shared texts of the module; looked up under their keys in the current language.
const DocumentKindText kDocumentKindTexts[] = {
    {"msgKimSzlaKeszlMozg", "Kimenő számla (%s) készletmozgással"},
    {"msgKimSzlaKeszlMozgNelk", "Kimenő számla (%s) készletmozgás nélkül"},
    {"msgBejSzlaKeszlMozg_2p", "Bejövő számla (%s, %s) készletmozgással"},
    {"msgBejSzlaKeszlMozg_1p", "Bejövő számla (%s) készletmozgással"},
    {"msgBejSzlaKeszlMozgNelk_2p", "Bejövő számla (%s, %s) készletmozgás nélkül"},
    {"msgBejSzlaKeszlMozgNelk_1p", "Bejövő számla (%s) készletmozgás nélkül"},
    {"msgKimSzallLev", "Kimenő szállítólevél (%s)"},
    {"msgKimSzlaMelleSzallLevKeszlMozgNelk",
     "Kimenő számla mellé készült szállítólevél (%s) készletmozgás nélkül"},
    {"msgPGepNyugta", "Pénztárgépes nyugta (%s)"},
    {"msgKimVisszaig", "Kimenő visszaigazolás (Iktató: %s)"},
    {"msgKimArajanlat", "Kimenő árajánlat (Iktató: %s)"},
    {"msgSzMegrendeles", "Szállítói megrendelés (Iktató: %s)"},
    {"msgSzallevVisszavet", "Szállítólevél visszavét (%s)"},
    {"msgPGepNyugatVisszavet", "Pénztárgépes nyugta visszavét (%s)"},
    {"msgBizonylat", "Bizonylat (%s)"},
    {"msgKesztermek", "Késztermék"},
    {"msgGyartas", "Gyártás"},
    {"msgHibaAFrissitesKozben", "Az adatbázis frissítése során hiba lépett fel!"},
    {"msgFeladvaFKnekKisKBetuvel", "feladva a főkönyvnek"},
    {"msgFeladvaFKnekNagyKBetuvel", "Feladva a főkönyvnek"},
    {"msgFeladvaPandornekKisKBetuvel", "feladva a Pandornek"},
    {"msgFeladvaPandornekNagyKBetuvel", "Feladva a Pandornek"},
    {"msgTartozasKisKBetuvel", "tartozás"},
    {"msgTartozasNagyKBetuvel", "Tartozás"},
    {"msgLezartVisszaig", "Lezárt visszaigazolás"},
    {"msgInaktivVisszaig", "Inaktív visszaigazolás"},
    {"msgAktivVisszaig", "Aktív visszaigazolás"},
    {"msgRontottSzallitolevel", "Rontott szállítólevél"},
    {"msgRontottMegrend", "Rontott megrendelés"},
    {"msgLezartMegrend", "Lezárt megrendelés"},
    {"msgInaktivMegrend", "Inaktív megrendelés"},
    {"msgAktivMegrend", "Aktív megrendelés"},
    {"msgTaroltEljFrissKeszUjraindSzuks",
     "A tárolt eljárások frissítése befejeződött. A véglegesítéshez kérem, indítsa újra a programot."},
    {"msgNap", "nap"},
    {"msgKokonyviSzam", "Főkönyvi szám"},
    {"msgRontottArajanlat", "Rontott árajánlat"},
    {"msgLezartArajanlatVisszaigSzama", "Lezárt árajánlat, visszaigazolás száma:"},
    {"msgSzamlaszamElotagHiba", "Az adatbázis frissítés során hiba lépett fel!\r\nKérem, ellenőrizze, hogy a "
                                "\"Számlaszám előtag\" beállítás a kívánt értéket tartalmazza -e."},
    {"msgAlapertelmezettValuta", "Alapértelmezett valuta"},
};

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

    // The handlers are attached here, before any connection can be opened, because the upgrade
    // drivers are started only from them. They capture this, which is valid as long as the
    // connections are, since those are members.
    ADOConnection1.onConnectComplete = [this](DbConnection&, const EConnectError* e) {
        ADOConnection1ConnectComplete(e);
    };
    ADOConnection1.onAfterConnect = [this](DbConnection&) { ADOConnection1AfterConnect(); };
    RendszerConnection.onAfterConnect = [this](DbConnection&) { RendszerConnectionAfterConnect(); };

    ADOQCegekSzama.sql = {QStringLiteral("SELECT COUNT(*) AS EVEK"), QStringLiteral("FROM EVEK"),
                          QStringLiteral("WHERE LATHATO = 1")};
    // The newest module takes over the global pointer, even if an older one still exists.
    g_instance = this;
    RegisterDataModule(this);
    DataModuleCreate();
    LoadDocumentKindTexts();
}

TCegesDM::~TCegesDM() {
    UnregisterDataModule(this);
    // Only the module that the pointer names may clear it. If B was created after A, destroying A
    // leaves Instance() returning B.
    if (g_instance == this)
        g_instance = nullptr;
}

// Throws instead of returning null, so code that can run without the module should ask Exists()
// first.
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

// Only stores the settings and does not connect. The separate fields are kept beside the
// connection string because the connect error message, GetConnectionParams and
// ReconnectSystemConnections read them later.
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

CompanyConnectionParams TCegesDM::GetConnectionParams() const {
    return {ServerName, CompanyDatabaseName, SqlUserName, SqlPassword, ProgramIdentifier};
}

bool TCegesDM::IsCompanyConnected() const {
    return ADOConnection1.isOpen();
}

void TCegesDM::SetCompanyConnected(bool connected) {
    if (!connected) {
        // The queries are closed before the connection, so none of them still holds a result when
        // it goes away.
        EmptyQuery.close();
        CommonQuery.close();
        UpdateQuery.close();
        Beallit.close();
        ADOConnection1.close();
        return;
    }
    ADOConnection1.open();
}

// Server and login stay those of the company string. The system string gets its own database and
// ProgramIdentifier as application name; the master string changes the database alone.
void TCegesDM::ReconnectSystemConnections() {
    const QString company = ADOConnection1.connectionString();
    QString system = SetConnectionStringValue(company, QStringLiteral("Application Name"), ProgramIdentifier);
    system = SetConnectionStringValue(system, QStringLiteral("Initial Catalog"), build::SystemDatabaseName());
    const QString master =
        SetConnectionStringValue(company, QStringLiteral("Initial Catalog"), QStringLiteral("master"));
    // Both connections are closed before they get their new strings, so the opens below use the
    // new values.
    RendszerConnection.close();
    MasterConnection.close();
    RendszerConnection.setConnectionString(system);
    MasterConnection.setConnectionString(master);
    // The master connection comes first, so it is already open when the system connection's
    // handler starts the system upgrade driver. If this open throws, the system connection stays
    // closed.
    MasterConnection.open();
    RendszerConnection.open();
}

// Called after success as well as failure; a null error means the connection was made.
void TCegesDM::ADOConnection1ConnectComplete(const EConnectError* error) {
    if (!error)
        return;
    ShowError(Msg::MSG_CONNECT_HIBA.arg(error->message(), ServerName, SqlUserName, CompanyDatabaseName));
}

// With a driver set, recording the outcome is left to the driver. Without one there is nothing to
// upgrade, which counts as success.
void TCegesDM::ADOConnection1AfterConnect() {
    if (CompanyUpgradeDriver) {
        CompanyUpgradeDriver(*this);
        return;
    }
    UpgradeSucceeded = true;
}

void TCegesDM::RendszerConnectionAfterConnect() {
    LoadDocumentKindTexts();
    if (SystemUpgradeDriver) {
        SystemUpgradeDriver(*this);
        return;
    }
    UpgradeSucceeded = true;
}

// The caller reads the rows from EmptyQuery afterwards. They last until the next scratch call, so
// copy what is needed before running another one.
void TCegesDM::OpenScratchQuery(const QString& sql) {
    EmptyQuery.close();
    EmptyQuery.sql.clear();
    EmptyQuery.clearParams();
    EmptyQuery.sql << sql;
    EmptyQuery.open();
}

// Closes EmptyQuery first, so rows from OpenScratchQuery are lost. DropTempTable and
// CheckTempTableInsert come through here too and have the same effect.
void TCegesDM::ExecScratchSQL(const QString& sql) {
    EmptyQuery.close();
    EmptyQuery.sql = QStringList{sql};
    EmptyQuery.clearParams();
    EmptyQuery.execSql();
}

// CommonQuery is separate from EmptyQuery, so scratch statements can run while these rows are
// being read.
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

// Uses a dataset of its own, so an update can run inside a loop over EmptyQuery or CommonQuery
// without closing it.
void TCegesDM::ExecUpdateSQL(const QString& sql) {
    UpdateQuery.sql = QStringList{sql};
    UpdateQuery.clearParams();
    UpdateQuery.execSql();
}

bool TCegesDM::TableExists(const QString& tableName, DbConnection& connection) {
    return DatabaseObjectExists(tableName, QStringLiteral("U"), connection);
}

// The name is joined into the statement, so one that is not a plain identifier is ignored without
// an error. The pg_temp prefix keeps a permanent table of the same name out of reach. Failures are
// swallowed, so the caller cannot tell whether the drop worked.
void TCegesDM::DropTempTable(const QString& name) {
    // Temporary tables live in the session's own pg_temp schema.
    if (!IsPlainIdentifier(name))
        return;
    try {
        ExecScratchSQL(QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + name);
    } catch (const std::exception&) {
    }
}

// Tests whether the session can write to a temporary table. A failed CREATE is ignored, since the
// table may be left from before and the INSERT is the real test; if that fails, the user is asked
// to restart the program.
void TCegesDM::CheckTempTableInsert() {
    try {
        ExecScratchSQL(QStringLiteral("CREATE TEMP TABLE TempTable (A int)"));
    } catch (const std::exception&) {
    }
    try {
        ExecScratchSQL(QStringLiteral("INSERT INTO pg_temp.TempTable (A) VALUES (1)"));
    } catch (const std::exception&) {
        ShowWarning(Text(QStringLiteral("msgTaroltEljFrissKeszUjraindSzuks")));
    }
    DropTempTable(QStringLiteral("TempTable"));
}

// The condition is appended as it stands, so it must bring its own WHERE or ORDER BY; an empty one
// selects all users.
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
    LoadDocumentKindTexts();
    m_hidden = Msg::rsRejtett.text();
    m_visible = Msg::rsLathato.text();
    m_yes = Msg::rsIgen.text();
    m_no = Msg::rsNem.text();
}

// Runs from the constructor, after the system connection opens and from TranslateTexts. Repeating
// it does no harm, because insert replaces the value of an existing key.
void TCegesDM::LoadDocumentKindTexts() {
    for (const DocumentKindText& t : kDocumentKindTexts)
        m_texts.insert(QString::fromLatin1(t.key), QString::fromUtf8(t.hungarian));
    m_hidden = Msg::rsRejtett.text();
    m_visible = Msg::rsLathato.text();
    m_yes = Msg::rsIgen.text();
    m_no = Msg::rsNem.text();
}

// An unknown key gives an empty string, not an error, so a mistyped key shows up only as missing
// text.
QString TCegesDM::Text(const QString& key) const {
    return m_texts.value(key);
}

// A writer that has been set replaces the log file; the error is not written to both.
void TCegesDM::WriteExceptionLog(const std::exception& error) {
    if (ExceptionLogWriter)
        ExceptionLogWriter(error);
    else
        WriteExceptionLogFile(error);
}

} // namespace cv
