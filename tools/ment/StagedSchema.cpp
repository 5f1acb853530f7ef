// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/StagedSchema.h"

#include "core/schema/CompanySchema.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>
#include <stdexcept>

namespace cv::ment {

namespace {

QStringList column(QSqlQuery q) {
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The tables the program's modules make in a company-year schema: the event log's, the payment
// reminders' and the ledger posting's.
const char* const kModuleTables[] = {"enaplo",         "dunning_fejlec",  "dunning_tetel",
                                     "dunning_sablon", "egyenleg_sablon", "dunning_kamattabla",
                                     "feladva1",       "feladva2"};

// The schema's oid, for the queries below.
const char kSchema[] = "WITH s AS (SELECT oid FROM pg_namespace WHERE nspname = ?) ";

// The catalogue rows of the staged schema that the program never makes. A dependency counts when a
// default (or generated column), a constraint or an index calls a routine or an operator outside
// pg_catalog: such an expression would run the archive's code whenever the row is written or the
// index maintained.
const char kForeign[] =
    "SELECT 'OPERATOR ' || o.oprname FROM pg_operator o, s WHERE o.oprnamespace = s.oid "
    "UNION ALL SELECT 'RULE ' || r.rulename || ' ON ' || c.relname FROM pg_rewrite r JOIN pg_class c ON "
    "c.oid = r.ev_class, s WHERE c.relnamespace = s.oid AND r.rulename <> '_RETURN' "
    "UNION ALL SELECT 'POLICY ' || p.polname || ' ON ' || c.relname FROM pg_policy p JOIN pg_class c ON "
    "c.oid = p.polrelid, s WHERE c.relnamespace = s.oid "
    "UNION ALL SELECT 'ROW LEVEL SECURITY ' || c.relname FROM pg_class c, s WHERE c.relnamespace = s.oid "
    "AND (c.relrowsecurity OR c.relforcerowsecurity) "
    "UNION ALL SELECT CASE t.typtype WHEN 'd' THEN 'DOMAIN ' ELSE 'TYPE ' END || t.typname FROM pg_type t "
    "LEFT JOIN pg_type e ON e.oid = t.typelem, s WHERE t.typnamespace = s.oid AND t.typrelid = 0 AND NOT "
    "(t.typcategory = 'A' AND coalesce(e.typrelid, 0) <> 0) "
    "UNION ALL SELECT 'COLLATION ' || collname FROM pg_collation, s WHERE collnamespace = s.oid "
    "UNION ALL SELECT 'CONVERSION ' || conname FROM pg_conversion, s WHERE connamespace = s.oid "
    "UNION ALL SELECT 'TEXT SEARCH CONFIGURATION ' || cfgname FROM pg_ts_config, s WHERE cfgnamespace = "
    "s.oid "
    "UNION ALL SELECT 'TEXT SEARCH DICTIONARY ' || dictname FROM pg_ts_dict, s WHERE dictnamespace = s.oid "
    "UNION ALL SELECT 'OPERATOR CLASS ' || opcname FROM pg_opclass, s WHERE opcnamespace = s.oid "
    "UNION ALL SELECT 'OPERATOR FAMILY ' || opfname FROM pg_opfamily, s WHERE opfnamespace = s.oid "
    "UNION ALL SELECT 'STATISTICS ' || stxname FROM pg_statistic_ext, s WHERE stxnamespace = s.oid "
    "UNION ALL SELECT 'AGGREGATE ' || p.proname FROM pg_proc p, s WHERE p.pronamespace = "
    "s.oid AND p.prokind IN ('a', 'w') "
    "UNION ALL SELECT 'RELATION ' || c.relname FROM pg_class c, s WHERE c.relnamespace = s.oid AND "
    "c.relkind NOT IN ('r', 'S', 'i', 'v') "
    "UNION ALL SELECT 'COLUMN ' || c.relname || '.' || a.attname FROM pg_attribute a JOIN pg_class c ON "
    "c.oid = a.attrelid JOIN pg_type t ON t.oid = a.atttypid, s WHERE c.relnamespace = s.oid AND "
    "c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped AND t.typnamespace <> "
    "'pg_catalog'::regnamespace "
    "UNION ALL SELECT CASE WHEN ad.oid IS NOT NULL THEN 'DEFAULT ' || ac.relname || '.' || aa.attname WHEN "
    "k.oid IS NOT NULL THEN 'CONSTRAINT ' || k.conname || ' ON ' || kc.relname ELSE 'INDEX ' || ic.relname "
    "END FROM pg_depend d LEFT JOIN pg_proc p ON d.refclassid = 'pg_proc'::regclass AND p.oid = d.refobjid "
    "LEFT JOIN pg_operator o ON d.refclassid = 'pg_operator'::regclass AND o.oid = d.refobjid LEFT JOIN "
    "pg_attrdef ad ON d.classid = 'pg_attrdef'::regclass AND ad.oid = d.objid LEFT JOIN pg_class ac ON "
    "ac.oid = ad.adrelid LEFT JOIN pg_attribute aa ON aa.attrelid = ad.adrelid AND aa.attnum = ad.adnum "
    "LEFT JOIN pg_constraint k ON d.classid = 'pg_constraint'::regclass AND k.oid = d.objid LEFT JOIN "
    "pg_class kc ON kc.oid = k.conrelid LEFT JOIN pg_class ic ON d.classid = 'pg_class'::regclass AND "
    "ic.oid = d.objid AND ic.relkind IN ('i', 'I', 'r', 'p'), s WHERE coalesce(p.pronamespace, "
    "o.oprnamespace) <> 'pg_catalog'::regnamespace AND (ac.relnamespace = s.oid OR k.connamespace = s.oid "
    "OR ic.relnamespace = s.oid) "
    "UNION ALL SELECT 'LARGE OBJECT ' || oid FROM pg_largeobject_metadata WHERE lomowner = ?::regrole";

const char kCode[] =
    "SELECT 'VIEW ' || c.relname FROM pg_class c, s WHERE c.relnamespace = s.oid AND c.relkind = 'v' "
    "UNION ALL SELECT 'TRIGGER ' || t.tgname || ' ON ' || c.relname FROM pg_trigger t JOIN pg_class c ON "
    "c.oid = t.tgrelid, s WHERE c.relnamespace = s.oid AND NOT t.tgisinternal "
    "UNION ALL SELECT CASE p.prokind WHEN 'p' THEN 'PROCEDURE ' ELSE 'FUNCTION ' END || p.proname || '(' || "
    "pg_get_function_identity_arguments(p.oid) || ')' FROM pg_proc p, s WHERE p.pronamespace = s.oid AND "
    "p.prokind IN ('f', 'p') ORDER BY 1";

// The statements that drop them: the triggers first, then the views (with the views on them), then
// the routines.
const char kDropCode[] =
    "SELECT statement FROM (SELECT 1, format('DROP TRIGGER IF EXISTS %I ON %I.%I', t.tgname, n.nspname, "
    "c.relname) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = "
    "c.relnamespace, s WHERE c.relnamespace = s.oid AND NOT t.tgisinternal "
    "UNION ALL SELECT 2, format('DROP VIEW IF EXISTS %I.%I CASCADE', n.nspname, c.relname) FROM pg_class c "
    "JOIN pg_namespace n ON n.oid = c.relnamespace, s WHERE c.relnamespace = s.oid AND c.relkind = 'v' "
    "UNION ALL SELECT 3, format('DROP ROUTINE IF EXISTS %s CASCADE', p.oid::regprocedure::text) FROM "
    "pg_proc p, s WHERE p.pronamespace = s.oid AND p.prokind IN ('f', 'p')) d(step, statement) ORDER BY "
    "step";

} // namespace

SchemaShape SchemaShape::Of(DbConnection& c, const QString& schema) {
    SchemaShape shape;
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT c.relname, c.relkind::text, a.attname FROM pg_class c JOIN pg_namespace n "
                       "ON n.oid = c.relnamespace LEFT JOIN pg_attribute a ON a.attrelid = c.oid "
                       "AND a.attnum > 0 AND NOT a.attisdropped AND c.relkind = 'r' WHERE "
                       "n.nspname = ? AND c.relkind IN ('r', 'v')"),
        {schema});
    while (q.next()) {
        const QString name = q.value(0).toString().toLower();
        if (q.value(1).toString() == QLatin1String("v")) {
            shape.views.insert(name);
            continue;
        }
        QSet<QString>& columns = shape.tables[name];
        if (!q.value(2).isNull())
            columns.insert(q.value(2).toString().toLower());
    }
    return shape;
}

SchemaShape SchemaShape::CompanyReference(DbConnection& c, const QString& scratch) {
    if (!DbConnection::IsValidSchemaName(scratch))
        throw std::invalid_argument("scratch schema");
    return RunInTransaction(c, [&] {
        Savepoint made(c);
        c.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
        c.exec(QStringLiteral("CREATE SCHEMA %1").arg(scratch));
        c.exec(QStringLiteral("SET LOCAL search_path = %1").arg(scratch));
        CompanySchema::CreateTables(c);
        CompanySchema::CreateServerObjects(c);
        SchemaShape shape = Of(c, scratch);
        const QStringList code = StagedSchema::Code(c, scratch);
        shape.code = QSet<QString>(code.begin(), code.end());
        made.rollback();
        for (const char* table : kModuleTables) {
            shape.tables[QString::fromLatin1(table)];
            shape.anyColumns.insert(QString::fromLatin1(table));
        }
        return shape;
    });
}

QStringList StagedSchema::NotTheProgramsOwn(DbConnection& c, const QString& schema,
                                            const SchemaShape& reference, bool olderBuild,
                                            const QStringList& retired, int limit) {
    const SchemaShape staged = SchemaShape::Of(c, schema);
    const QSet<QString> allowed =
        olderBuild ? QSet<QString>(retired.begin(), retired.end()) : QSet<QString>();
    QStringList found;
    QStringList tables = staged.tables.keys();
    tables.sort();
    for (const QString& table : tables) {
        const auto own = reference.tables.constFind(table);
        if (own == reference.tables.constEnd()) {
            if (!allowed.contains(table))
                found << QStringLiteral("TABLE ") + table;
            continue;
        }
        if (reference.anyColumns.contains(table))
            continue;
        QStringList columns = staged.tables.value(table).values();
        columns.sort();
        for (const QString& column : columns)
            if (!own->contains(column) && !allowed.contains(table + QLatin1Char('.') + column))
                found << QStringLiteral("COLUMN %1.%2").arg(table, column);
    }
    if (!olderBuild) {
        QStringList views = staged.views.values();
        views.sort();
        for (const QString& view : views)
            if (!reference.views.contains(view))
                found << QStringLiteral("VIEW ") + view;
    }
    return found.mid(0, limit);
}

QStringList StagedSchema::Refusal(DbConnection& c, const QString& schema, const QString& restoreRole) {
    QStringList found = column(c.exec(
        QString::fromLatin1(kSchema) + QStringLiteral("SELECT DISTINCT x FROM (%1) f(x) ORDER BY 1 LIMIT 3")
                                           .arg(QString::fromLatin1(kForeign)),
        {schema, restoreRole}));
    return found;
}

QStringList StagedSchema::Code(DbConnection& c, const QString& schema) {
    return column(c.exec(QString::fromLatin1(kSchema) + QString::fromLatin1(kCode), {schema}));
}

void StagedSchema::DropCode(DbConnection& c, const QString& schema) {
    const QStringList statements =
        column(c.exec(QString::fromLatin1(kSchema) + QString::fromLatin1(kDropCode), {schema}));
    c.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
    for (const QString& statement : statements)
        c.exec(statement);
}

} // namespace cv::ment
