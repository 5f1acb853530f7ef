// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/schema/SchemaScripts.h"

#include "platform/BuildConstants.h"

#include <QDir>
#include <QFile>
#include <optional>

// The resource lives in this static library; registering it by hand keeps the linker from dropping it.
static void InitSchemaResource() {
    // The macro declares the resource's registration function in the namespace around it, so
    // inside cv it would name a function that does not exist and fail to link; this helper
    // therefore stands at global scope.
    Q_INIT_RESOURCE(schema);
}

namespace cv {

namespace {

const QString kResourceRoot = QStringLiteral(":/schema/");

// Names and Text call this before they touch a ":/schema/" path. The local static runs its
// initializer once, even when threads arrive together, so later calls cost next to nothing.
void EnsureResource() {
    static const bool done = [] {
        InitSchemaResource();
        return true;
    }();
    Q_UNUSED(done);
}

// Settings of the session that the scripts' work changes and that are put back afterwards.
struct SessionSettings {
    QString searchPath;
    QString role;
    QString minMessages;
};

SessionSettings ReadSessionSettings(DbConnection& connection) {
    // Without a SET ROLE the role reads as "none", a value set_config accepts back.
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT current_setting('search_path'), current_setting('role'), "
                                       "current_setting('client_min_messages')"));
    q.next();
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void RestoreSessionSettings(DbConnection& connection, const SessionSettings& settings) {
    // The last argument, true, keeps each value local to the transaction, so this has to run
    // before the commit or the release of the savepoint.
    connection.exec(QStringLiteral("SELECT set_config('role', ?, true), set_config('search_path', ?, true), "
                                   "set_config('client_min_messages', ?, true)"),
                    {settings.role, settings.searchPath, settings.minMessages});
}

} // namespace

SchemaMarket SchemaScripts::BuildMarket() {
    return build::IsHungarianBuild() ? SchemaMarket::Hungarian : SchemaMarket::Other;
}

QStringList SchemaScripts::Names(const QString& stage) {
    EnsureResource();
    QStringList names;
    const QDir dir(kResourceRoot + stage);
    // Sorting by name compares characters, not numbers: "10_x.sql" would run before "2_x.sql", so
    // numbered files need leading zeros. A stage without files gives an empty list, and Run then
    // does nothing.
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        names << stage + QLatin1Char('/') + file;
    return names;
}

QString SchemaScripts::Text(const QString& name) {
    EnsureResource();
    QFile file(kResourceRoot + name);
    if (!file.open(QIODevice::ReadOnly))
        throw ECorvantis(MessageText(QStringLiteral("Missing schema script ") + name));
    return QString::fromUtf8(file.readAll());
}

void SchemaScripts::Run(DbConnection& connection, const QString& stage) {
    for (const QString& name : Names(stage))
        connection.exec(Text(name));
}

void RunInOneTransaction(DbConnection& connection, const std::function<void()>& work) {
    // Read before beginTrans, because afterwards a transaction is open in either case and the two
    // could not be told apart.
    const bool ownTransaction = !connection.inTransaction();
    if (ownTransaction)
        connection.beginTrans();
    std::optional<Savepoint> savepoint;
    if (!ownTransaction)
        savepoint.emplace(connection);
    // The commit stands inside the try as well, so an exception from it also leads to the
    // rollback.
    try {
        work();
        // Releasing only merges the work into the caller's transaction; a later rollback there
        // still undoes it.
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

void SchemaScripts::InTransaction(DbConnection& connection, SchemaMarket market,
                                  const std::function<void()>& work) {
    RunInOneTransaction(connection, [&] {
        // Has to come before the next statement, which already changes client_min_messages.
        const SessionSettings before = ReadSessionSettings(connection);
        connection.exec(QStringLiteral("SELECT set_config('cv.market', ?, true), "
                                       "set_config('client_min_messages', 'warning', true)"),
                        {market == SchemaMarket::Hungarian ? QStringLiteral("hu") : QStringLiteral("en")});
        work();
        // Skipped when work throws; the rollback in RunInOneTransaction then brings the settings
        // back.
        RestoreSessionSettings(connection, before);
    });
}

} // namespace cv
