// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/CompanySchema.h"

#include "common/SqlHelpers.h"
#include "platform/BuildConstants.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>

// The resource lives in this static library; registering it by hand keeps the linker from dropping it.
static void InitSchemaResource() {
    // Q_INIT_RESOURCE does not work inside a namespace, so this helper has to stay outside cv.
    Q_INIT_RESOURCE(schema);
}

namespace cv {

namespace {

const QString kResourceRoot = QStringLiteral(":/schema/");

// The function-local static makes the registration run once per process, at the first call.
// ScriptNames and ScriptText both call this before they touch a resource path, so neither depends
// on the other having run.
void EnsureResource() {
    static const bool done = [] {
        InitSchemaResource();
        return true;
    }();
    Q_UNUSED(done);
}

// Each script goes to the server as one exec call, in the order of ScriptNames. A stage without
// scripts runs nothing and raises no error.
void RunStage(DbConnection& connection, const QString& stage) {
    for (const QString& name : CompanySchema::ScriptNames(stage))
        connection.exec(CompanySchema::ScriptText(name));
}

// Settings of the session that Create() changes for its own work and puts back afterwards.
struct SessionSettings {
    QString searchPath;
    QString role;
    QString minMessages;
};

SessionSettings ReadSessionSettings(DbConnection& connection) {
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT current_setting('search_path'), current_setting('role'), "
                                       "current_setting('client_min_messages')"));
    q.next();
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// The third argument, true, makes each value local to the transaction, like SET LOCAL, so it
// lapses when the transaction ends.
void RestoreSessionSettings(DbConnection& connection, const SessionSettings& settings) {
    connection.exec(QStringLiteral("SELECT set_config('role', ?, true), set_config('search_path', ?, true), "
                                   "set_config('client_min_messages', ?, true)"),
                    {settings.role, settings.searchPath, settings.minMessages});
}

} // namespace

SchemaMarket CompanySchema::BuildMarket() {
    return build::IsHungarianBuild() ? SchemaMarket::Hungarian : SchemaMarket::Other;
}

// The names keep the stage as a prefix, ready for ScriptText: a.sql in stage tables comes back as
// tables/a.sql and is read from :/schema/tables/a.sql. They sort as text, so 10.sql comes before
// 2.sql; a script that depends on another needs a name that sorts later.
QStringList CompanySchema::ScriptNames(const QString& stage) {
    EnsureResource();
    QStringList names;
    const QDir dir(kResourceRoot + stage);
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        names << stage + QLatin1Char('/') + file;
    return names;
}

QString CompanySchema::ScriptText(const QString& resourceName) {
    EnsureResource();
    QFile file(kResourceRoot + resourceName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECorvantis(MessageText(QStringLiteral("Missing schema script ") + resourceName));
    return QString::fromUtf8(file.readAll());
}

// Finds the tables by reading the creation scripts, not the database: CREATE TABLE IF NOT EXISTS
// Abc gives abc. The pattern is case-sensitive and expects single spaces, so a statement written
// otherwise is not listed.
QStringList CompanySchema::TableNames() {
    static const QRegularExpression re(QStringLiteral("CREATE TABLE IF NOT EXISTS (\\w+)"));
    QStringList names;
    for (const QString& script : ScriptNames(QStringLiteral("tables"))) {
        auto it = re.globalMatch(ScriptText(script));
        while (it.hasNext())
            names << it.next().captured(1).toLower();
    }
    return names;
}

void CompanySchema::CreateTables(DbConnection& connection) {
    RunStage(connection, QStringLiteral("tables"));
}

void CompanySchema::CreateServerObjects(DbConnection& connection) {
    RunStage(connection, QStringLiteral("objects"));
}

void CompanySchema::InsertSeedRows(DbConnection& connection, SchemaMarket market) {
    // The seed scripts read the market from this transaction-local setting.
    connection.exec(QStringLiteral("SELECT set_config('cv.market', ?, true)"),
                    {market == SchemaMarket::Hungarian ? QStringLiteral("hu") : QStringLiteral("en")});
    RunStage(connection, QStringLiteral("seed"));
}

void CompanySchema::Create(DbConnection& connection, const QString& schema, SchemaMarket market,
                           const QString& owner) {
    // The schema name and the owner are joined into the SQL text because identifiers cannot be
    // bound as parameters, so both are checked before any statement runs.
    if (!DbConnection::IsValidSchemaName(schema))
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {schema}),
                       QStringLiteral("3F000"));
    if (!owner.isEmpty())
        RequirePlainIdentifier(owner);
    const QString name = schema.toLower();

    // With no transaction open, Create starts and ends its own. Inside a caller's transaction it
    // uses a savepoint, so a failure undoes this work alone and the caller still decides on the
    // commit.
    const bool ownTransaction = !connection.inTransaction();
    if (ownTransaction)
        connection.beginTrans();
    std::optional<Savepoint> savepoint;
    if (!ownTransaction)
        savepoint.emplace(connection);
    try {
        const SessionSettings before = ReadSessionSettings(connection);
        connection.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name +
                        (owner.isEmpty() ? QString() : QStringLiteral(" AUTHORIZATION ") + owner));
        // Taking the owner's role before the scripts run makes the objects they create belong to
        // the owner.
        if (!owner.isEmpty())
            connection.exec(QStringLiteral("SET LOCAL ROLE ") + owner);
        connection.exec(QStringLiteral("SET LOCAL search_path TO ") + name);
        // A second run meets objects that exist; the server's notices about them are of no interest.
        connection.exec(QStringLiteral("SET LOCAL client_min_messages TO warning"));
        CreateTables(connection);
        CreateServerObjects(connection);
        InsertSeedRows(connection, market);
        // Releasing a savepoint leaves SET LOCAL values in force for the rest of the caller's
        // transaction, so the old ones must be put back first.
        RestoreSessionSettings(connection, before);
        if (savepoint)
            savepoint->release();
        else
            connection.commitTrans();
    } catch (...) {
        // Rolling back also undoes the session settings changed since the transaction or savepoint.
        if (savepoint)
            savepoint->rollback();
        else
            connection.rollbackTrans();
        throw;
    }
}

} // namespace cv
