// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/schema/CompanySchema.h"

#include "common/SqlHelpers.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace cv {

// Builds a company schema from the script groups "tables", "objects" and "seed", and scans the
// first two with regular expressions to learn which tables and routines they define. The name
// lists therefore follow the scripts, and a CREATE statement has to keep a spelling that these
// patterns match. Create() runs the three groups in that order under one role and search_path.
// UpdateStockRoutines() reruns only the objects, and GrantRoutines() looks the parsed names up in
// the PostgreSQL catalog.
QStringList CompanySchema::TableNames() {
    static const QRegularExpression re(QStringLiteral("CREATE TABLE IF NOT EXISTS (\\w+)"));
    QStringList names;
    for (const QString& script : SchemaScripts::Names(QStringLiteral("tables"))) {
        auto it = re.globalMatch(SchemaScripts::Text(script));
        while (it.hasNext())
            names << it.next().captured(1).toLower();
    }
    return names;
}

QStringList CompanySchema::RoutineNames() {
    // MultilineOption lets ^ match at each line start, so an indented CREATE is not picked up.
    // "CREATE OR REPLACE FUNCTION Foo(" yields foo.
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:FUNCTION|PROCEDURE)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList names;
    for (const QString& script : SchemaScripts::Names(QStringLiteral("objects"))) {
        auto it = re.globalMatch(SchemaScripts::Text(script));
        while (it.hasNext()) {
            const QString name = it.next().captured(1).toLower();
            // Overloads repeat a name, which is listed once, at its first place.
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

void CompanySchema::GrantRoutines(DbConnection& connection, const QString& schema, const QString& role) {
    RequirePlainIdentifier(role);
    // Names matched by \w+ hold no comma, so the joined list splits back unchanged in SQL. The
    // regprocedure text includes the argument types, which gives each overload its own entry in
    // the GRANT.
    QSqlQuery routines = connection.exec(
        QStringLiteral(
            "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = "
            "p.pronamespace WHERE n.nspname = lower(?) AND lower(p.proname) = ANY (string_to_array(?, ',')) "
            "AND p.prokind IN ('f', 'p')"),
        {schema, RoutineNames().join(QLatin1Char(','))});
    QStringList signatures;
    while (routines.next())
        signatures << routines.value(0).toString();
    // One statement grants them all.
    if (!signatures.isEmpty())
        connection.exec(QStringLiteral("GRANT EXECUTE ON ROUTINE %1 TO %2")
                            .arg(signatures.join(QStringLiteral(", ")), role));
}

void CompanySchema::CreateTables(DbConnection& connection) {
    SchemaScripts::Run(connection, QStringLiteral("tables"));
}

void CompanySchema::CreateServerObjects(DbConnection& connection) {
    SchemaScripts::Run(connection, QStringLiteral("objects"));
}

void CompanySchema::InsertSeedRows(DbConnection& connection) {
    SchemaScripts::Run(connection, QStringLiteral("seed"));
}

bool CompanySchema::UpdateStockRoutines(DbConnection& connection) {
    const qlonglong current =
        connection
            .scalar(
                QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                               "WHERE n.nspname = current_schema() AND ((p.proname = 'kartonrakkesz' AND "
                               "position(? IN p.prosrc) > 0) OR (p.proname = 'aktrakkesz' AND "
                               "'sorszam' = ANY (p.proargnames)))"),
                {QString::fromLatin1(KartonRakkeszVersion)})
            .toLongLong();
    // One current KartonRakkesz plus one current AktRakkesz make 2. If only one of them is current
    // the count is 1, and all server objects are created again.
    if (current == 2)
        return false;
    RunInOneTransaction(connection, [&] { CreateServerObjects(connection); });
    return true;
}

void CompanySchema::Create(DbConnection& connection, const QString& schema, SchemaMarket market,
                           const QString& owner) {
    if (!DbConnection::IsValidSchemaName(schema))
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {schema}),
                       QStringLiteral("3F000"));
    if (!owner.isEmpty())
        RequirePlainIdentifier(owner);
    const QString name = schema.toLower();
    SchemaScripts::InTransaction(connection, market, [&] {
        connection.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name +
                        (owner.isEmpty() ? QString() : QStringLiteral(" AUTHORIZATION ") + owner));
        // The role changes only after CREATE SCHEMA, so the connection's own role needs the right
        // to create schemas, not the owner. SET LOCAL lasts no longer than the transaction.
        if (!owner.isEmpty())
            connection.exec(QStringLiteral("SET LOCAL ROLE ") + owner);
        connection.exec(QStringLiteral("SET LOCAL search_path TO ") + name);
        CreateTables(connection);
        CreateServerObjects(connection);
        InsertSeedRows(connection);
    });
}

} // namespace cv
