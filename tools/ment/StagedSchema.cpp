// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/StagedSchema.h"

#include "core/schema/CompanySchema.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>
#include <stdexcept>

namespace cv::ment {

namespace {

// Named with the types of their input arguments, as a dump's table of contents names them.
const char kCode[] =
    "WITH s AS (SELECT oid FROM pg_namespace WHERE nspname = ?) "
    "SELECT 'VIEW ' || c.relname FROM pg_class c, s WHERE c.relnamespace = s.oid AND c.relkind = 'v' "
    "UNION ALL SELECT 'TRIGGER ' || t.tgname || ' ON ' || c.relname FROM pg_trigger t JOIN pg_class c ON "
    "c.oid = t.tgrelid, s WHERE c.relnamespace = s.oid AND NOT t.tgisinternal "
    "UNION ALL SELECT CASE p.prokind WHEN 'p' THEN 'PROCEDURE ' ELSE 'FUNCTION ' END || p.proname || '(' || "
    "oidvectortypes(p.proargtypes) || ')' FROM pg_proc p, s WHERE p.pronamespace = s.oid AND p.prokind IN "
    "('f', 'p') ORDER BY 1";

} // namespace

// The name is bound as a parameter, so a schema that does not exist gives an empty list. The query
// itself sorts the names.
QStringList StagedSchema::Code(DbConnection& c, const QString& schema) {
    QStringList values;
    QSqlQuery q = c.exec(QString::fromLatin1(kCode), {schema});
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The list follows the creation code itself: the objects are really made under the scratch name,
// read back with Code() and undone.
QSet<QString> StagedSchema::CompanyCode(DbConnection& c, const QString& scratch) {
    // An identifier cannot be bound as a parameter and goes into the SQL as text, so the name is
    // checked before the first statement.
    if (!DbConnection::IsValidSchemaName(scratch))
        throw std::invalid_argument("scratch schema");
    return RunInTransaction(c, [&] {
        // Set before the schema is made: rolling back to it also takes back the SET LOCAL settings
        // below.
        Savepoint made(c);
        c.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
        c.exec(QStringLiteral("CREATE SCHEMA %1").arg(scratch));
        c.exec(QStringLiteral("SET LOCAL search_path = %1").arg(scratch));
        // A routine may then name a table or routine that is made after it.
        c.exec(QStringLiteral("SET LOCAL check_function_bodies = off"));
        CompanySchema::CreateTables(c);
        CompanySchema::CreateServerObjects(c);
        // Must be read before the rollback, which removes the objects.
        const QStringList code = Code(c, scratch);
        made.rollback();
        return QSet<QString>(code.begin(), code.end());
    });
}

} // namespace cv::ment
