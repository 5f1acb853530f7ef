// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/JournalDb.h"

#include "common/SqlHelpers.h"
#include "platform/Registry.h"

#include <QSysInfo>

namespace journal {

namespace {

// The catalogue probe of one kind of relation or routine in a schema.
bool relationExists(const QString& name, const QString& schema, const QString& kinds, cv::DbConnection& c) {
    // Answers the journal's questions to the PostgreSQL catalogue and builds the module's own
    // logins and connections. The existence checks share one convention: an empty schema means the
    // connection's current schema, and names are compared in lower case. CountTableRows and
    // EnsureCompanyLogTable rely on these checks before they touch a table. Values travel as bound
    // parameters, while names that must stand in the SQL text pass through Qualified or a
    // plain-identifier check.
    const QString sql =
        QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = %1 AND c.relname = lower(?) AND c.relkind IN (%2)")
            .arg(schema.isEmpty() ? QStringLiteral("current_schema()") : QStringLiteral("lower(?)"), kinds);
    // Parameters are bound by position, and the schema's placeholder comes first in the text. With
    // an empty schema that placeholder is replaced by current_schema(), so the name must be the
    // single parameter.
    QVariantList params;
    if (!schema.isEmpty())
        params << schema;
    params << name;
    return c.scalar(sql, params).toLongLong() > 0;
}

} // namespace

QString GetLocalComputerName() {
    const QString name = QSysInfo::machineHostName().trimmed();
    // Callers get a non-empty name even when the system reports none.
    return name.isEmpty() ? QStringLiteral("NOTAVAIL") : name;
}

QString ReadSharedUserPassword(const QString& programId) {
    try {
        // The program's own value wins over the shared default, even when it is present but empty,
        // because the test asks whether a value exists and not what it holds. A registry error
        // gives the same empty result as two missing values.
        if (const auto value = cv::Registry::read(cv::Hive::LocalMachine,
                                                  QStringLiteral("Software\\Corvantis\\") + programId,
                                                  QStringLiteral("Üresjelszó")))
            return *value;
        return cv::Registry::read(cv::Hive::LocalMachine, QStringLiteral("Software\\Corvantis\\Gatekeeper"),
                                  QStringLiteral("Alapértelmezett üresjelszó"))
            .value_or(QString());
    } catch (const cv::ECorvantis&) {
        return {};
    }
}

QString UserLogin(const QString& dbid) {
    // The whole login is lower-cased, prefix included: "CV_Demo" gives "cv_demo_felhasznalo".
    return (dbid + QStringLiteral("_felhasznalo")).toLower();
}

QString AdminLogin(const QString& dbid) {
    return (dbid + QStringLiteral("_rendszergazda")).toLower();
}

std::unique_ptr<cv::DbConnection> OwnConnection(const TKonfig& konfig, bool administrator) {
    // Without the prefix the system schema's name gives it.
    QString prefix = konfig.DBID;
    const QString suffix = QStringLiteral("_rendszer");
    // For example "cv_demo_rendszer" has 16 characters and the suffix 9, so the first 7 remain:
    // "cv_demo". An explicit DBID takes precedence.
    if (prefix.isEmpty() && konfig.RendszerDb.endsWith(suffix, Qt::CaseInsensitive))
        prefix = konfig.RendszerDb.left(konfig.RendszerDb.size() - suffix.size());
    auto c = std::make_unique<cv::DbConnection>(QStringLiteral("JournalConnection"));
    // Only the parameters are set; the connection is returned unopened and belongs to the caller.
    // The administrator's password comes from the configuration, an ordinary user's from the
    // registry.
    c->setParams(
        {konfig.Szamitogepnev, konfig.RendszerDb, administrator ? AdminLogin(prefix) : UserLogin(prefix),
         administrator ? konfig.Jelszo : ReadSharedUserPassword(konfig.ProgramId), konfig.ProgramId});
    return c;
}

QString Qualified(const QString& schema, const QString& table) {
    // Identifiers cannot be bound as parameters, so both parts are checked before they are joined
    // into SQL text. The table keeps its case, which PostgreSQL folds to lower case for unquoted
    // names.
    cv::RequirePlainIdentifier(schema);
    cv::RequirePlainIdentifier(table);
    return schema.toLower() + QLatin1Char('.') + table;
}

bool TableExistsIn(const QString& name, const QString& schema, cv::DbConnection& connection) {
    // Ordinary and partitioned tables count; a view of the same name does not.
    return relationExists(name, schema, QStringLiteral("'r', 'p'"), connection);
}

bool ViewExistsIn(const QString& name, const QString& schema, cv::DbConnection& connection) {
    // Materialized views count as views here.
    return relationExists(name, schema, QStringLiteral("'v', 'm'"), connection);
}

bool FunctionExistsIn(const QString& name, const QString& schema, cv::DbConnection& connection) {
    QVariantList params;
    if (!schema.isEmpty())
        params << schema;
    params << name;
    // The match is by name alone, so an overload with any argument list counts as existing.
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                                      "p.pronamespace WHERE n.nspname = %1 AND p.proname = lower(?)")
                           .arg(schema.isEmpty() ? QStringLiteral("current_schema()")
                                                 : QStringLiteral("lower(?)")),
                       params)
               .toLongLong() > 0;
}

bool ColumnExistsIn(const QString& table, const QString& column, const QString& schema,
                    cv::DbConnection& connection) {
    QVariantList params;
    if (!schema.isEmpty())
        params << schema;
    params << table << column;
    // Positive attribute numbers leave out system columns such as ctid. Dropped columns keep a row
    // in pg_attribute, so they must be filtered out or a removed column would still be found.
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = "
                                      "a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
                                      "n.nspname = %1 AND c.relname = lower(?) AND a.attname = lower(?) "
                                      "AND a.attnum > 0 AND NOT a.attisdropped")
                           .arg(schema.isEmpty() ? QStringLiteral("current_schema()")
                                                 : QStringLiteral("lower(?)")),
                       params)
               .toLongLong() > 0;
}

qint64 CountTableRows(const QString& table, const QString& schema, cv::DbConnection& connection) {
    // A missing table yields 0, just like an empty one, so the result cannot tell the two apart. A
    // view also gives 0.
    if (!TableExistsIn(table, schema, connection))
        return 0;
    const QString name = schema.isEmpty() ? table : Qualified(schema, table);
    // With an empty schema Qualified was not called, so this is the check that guards the bare
    // table name before it enters the SQL.
    cv::RequirePlainIdentifier(table);
    return connection.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(name)).toLongLong();
}

void EnsureCompanyLogTable(cv::DbConnection& connection, const QString& rendszerDb, const QString& schema) {
    // Makes repeated calls harmless: once the table exists, nothing is executed.
    if (TableExistsIn(QStringLiteral("enaplo"), schema, connection))
        return;
    // The table is created by a function stored in the system schema. Its name has to be part of
    // the SQL text, whereas the company schema is an ordinary argument and is bound in lower case.
    connection.exec(
        QStringLiteral("SELECT %1(?)").arg(Qualified(rendszerDb, QStringLiteral("CegNaploLetrehoz"))),
        {schema.toLower()});
}

bool UserHasRightIn(cv::DbConnection& connection, const QString& schema, const QUuid& userId,
                    const QString& right) {
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE uid = CAST(? AS uuid) AND engedely = ?")
                           .arg(Qualified(schema, QStringLiteral("engedelyek"))),
                       {userId.toString(QUuid::WithoutBraces), right})
               .toLongLong() == 0;
}

} // namespace journal
