// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/StagedForm.h"

#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "core/upgrade/TUpgradeContext.h"
#include "modules/dunning/DunningTables.h"
#include "modules/journal/JournalSchema.h"
#include "modules/ledgerpost/PostingTables.h"
#include "tools/ment/DumpTables.h"

#include <QSqlQuery>

namespace cv::ment {

namespace {

// The block of the company form that gives the amounts and quantities their finite-number checks.
constexpr char kFiniteNumbers[] = "tables/09_finite_numbers.sql";

// The tables the program's modules make in a company-year schema on their first use, each by its
// module's own definition: the company's event log, the payment reminders', the ledger posting's.
// They follow their modules' forms, not the build's.
bool isModuleTable(const QString& table) {
    // The names are compared in lower case, as the catalogue holds names that were created
    // unquoted; the dunning names are lowered for the same reason.
    if (table == QLatin1String("enaplo") || table == QLatin1String("feladva1") ||
        table == QLatin1String("feladva2"))
        return true;
    for (const QString& t : dunning::DunningTables())
        if (t.toLower() == table)
            return true;
    return false;
}

// Those the dump holds and the company's creation code did not make (`made`); false when there
// were none.
bool makeModuleTables(DbConnection& c, const DumpTables& dump, const QSet<QString>& made) {
    bool any = false;
    // A table that stands already is never made a second time, and one the dump doesn't hold isn't
    // made for its sake.
    auto wanted = [&](const QString& table) { return dump.HasTable(table) && !made.contains(table); };
    if (wanted(QStringLiteral("enaplo"))) {
        journal::JournalSchema::CreateCompanyLog(c);
        any = true;
    }
    for (const QString& table : dunning::DunningTables())
        if (wanted(table.toLower())) {
            c.exec(dunning::DunningTableScript(table));
            any = true;
        }
    const bool first = wanted(QStringLiteral("feladva1"));
    const bool second = wanted(QStringLiteral("feladva2"));
    if (!first && !second)
        return any;
    // The two are made together (the second's rows refer to the first's).
    ledgerpost::CreatePostingTables(c);
    // The second table's reference to the first would block a plain drop; CASCADE removes that
    // reference and leaves the second table standing.
    if (!first)
        c.exec(QStringLiteral("DROP TABLE feladva1 CASCADE"));
    if (!second)
        c.exec(QStringLiteral("DROP TABLE feladva2"));
    return true;
}

} // namespace

QString StagedForm::Quoted(const QString& name) {
    // replace() changes the string it is called on, so it works on a copy. The name a"b becomes
    // "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Rebuilds m_columns from the catalogue, so it has to run again after each change to the staging
// tables; Refusal() and Takes() judge by this map alone. The left join keeps a table that has no
// column to list.
void StagedForm::readColumns(DbConnection& c) {
    m_columns.clear();
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT c.relname, a.attname FROM pg_class c LEFT JOIN pg_attribute a ON a.attrelid = "
                       "c.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '' WHERE "
                       "c.relnamespace = CAST(? AS regnamespace) AND c.relkind = 'r'"),
        {m_staging});
    while (q.next()) {
        // The operator makes the entry even when the column is NULL, so a table without listed
        // columns is known with an empty set and isn't taken for a missing one.
        QSet<QString>& columns = m_columns[q.value(0).toString()];
        if (!q.value(1).isNull())
            columns.insert(q.value(1).toString());
    }
}

// Makes the full form first and, for an older set, cuts it back to what the dump holds. The column
// map is read after each stage, because the next stage compares against it.
StagedForm StagedForm::Company(DbConnection& c, const QString& staging, const DumpTables& dump, bool older) {
    StagedForm form;
    // Set before the first readColumns(), which looks the tables up by this schema.
    form.m_staging = staging;
    // This build's creation code, all but its finite-number checks: the program's block makes them
    // once the rows are in, unvalidated on a table whose rows hold a value written before them, as
    // on an upgrade. In one round trip.
    QStringList scripts = {QStringLiteral("SET LOCAL client_min_messages = warning;")};
    for (const QString& name : SchemaScripts::Names(QStringLiteral("tables")))
        if (name != QLatin1String(kFiniteNumbers))
            scripts << SchemaScripts::Text(name);
    // The line break before each semicolon ends a "--" comment on a script's last line, which
    // would otherwise swallow the separator.
    c.exec(scripts.join(QStringLiteral("\n;\n")));
    // Tells Complete() to run the block left out above.
    form.m_finiteChecks = true;
    form.readColumns(c);
    // Taken before the module tables are made, so it lists just what the creation scripts brought.
    const QList<QString> made = form.m_columns.keys();
    if (makeModuleTables(c, dump, QSet<QString>(made.begin(), made.end())))
        form.readColumns(c);
    // A set of this build keeps the whole form, even tables the dump lacks; Refusal() only looks
    // for names the dump has and the form has not.
    if (!older)
        return form;
    // The form an older build's upgrade starts from: what the dump lacks is left out, what the
    // upgrade takes away is there as its step made it.
    QStringList statements;
    // The statements are only collected here and run after both loops, so the map being walked
    // doesn't change underway.
    for (auto it = form.m_columns.cbegin(); it != form.m_columns.cend(); ++it) {
        const QString& table = it.key();
        if (!dump.HasTable(table)) {
            statements << QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(Quoted(table));
            continue;
        }
        // Without data in the dump there is no column list to compare with, so such a table keeps
        // all its columns. Module tables keep their module's form.
        if (isModuleTable(table) || !dump.HasData(table))
            continue;
        const QStringList dumped = dump.Columns(table);
        QStringList drops;
        // The map holds no generated columns, so none is dropped merely because the dump's data
        // doesn't name it.
        for (const QString& column : it.value())
            if (!dumped.contains(column))
                drops << QStringLiteral("DROP COLUMN %1").arg(Quoted(column));
        if (!drops.isEmpty()) {
            // A QSet has no fixed order; sorting makes the statement the same on each run. Columns
            // b and a missing from t give ALTER TABLE "t" DROP COLUMN "a", DROP COLUMN "b".
            drops.sort();
            statements
                << QStringLiteral("ALTER TABLE %1 %2").arg(Quoted(table), drops.join(QStringLiteral(", ")));
        }
    }
    for (const RetiredName& retired : CompanyUpgradeRetiredNames()) {
        // The name is split at its first dot: "t.c" gives table t and column c, while a name
        // without a dot leaves the column empty and is skipped below.
        const QString table = retired.name.section(QLatin1Char('.'), 0, 0);
        const QString column = retired.name.section(QLatin1Char('.'), 1);
        // The table is looked up before the map is indexed: indexing an unknown table would insert
        // an empty entry, and Refusal() would then take that table for part of the form. A column
        // comes back only if the dump's data names it.
        if (column.isEmpty() || !form.m_columns.contains(table) || form.m_columns[table].contains(column) ||
            !dump.Columns(table).contains(column))
            continue;
        // All three values go in with one arg() call, so a percent sign followed by a digit in a
        // definition isn't taken for a placeholder.
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                          .arg(Quoted(table), Quoted(column), retired.definition);
    }
    // Hash order varies, sorted order doesn't. It also puts the ALTER TABLE statements before the
    // DROP TABLE ones, and for one table ADD COLUMN before DROP COLUMN.
    statements.sort();
    for (const QString& statement : statements)
        c.exec(statement);
    // The map still shows the form before the drops and additions, so it is read again.
    if (!statements.isEmpty())
        form.readColumns(c);
    return form;
}

// Only reads the catalogue and returns statements, in the order System() must run them. The search
// path stays on the live schema when this returns, and the statements name their tables without a
// schema, so the staging schema has to be first on the path again before System() runs.
QStringList StagedForm::SystemDefinitions(DbConnection& c, const QString& live) {
    // The definitions are read with the installation's schema first on the search path, so that they
    // name its objects without the schema; they are made with the staging schema there.
    c.exec(QStringLiteral("SET LOCAL search_path = %1").arg(live));
    // These come before the tables, because a column default that calls nextval() needs its
    // sequence to exist.
    QStringList before; // sequences of serial columns
    QStringList tables;
    QStringList after; // keys, checks, indexes, then references; the sequences' owners
    {
        // One row per column, the LIMIT 1 keeping a second sequence from doubling it. By position:
        // 0 to 2 table, column and type, 3 a collation that differs from the type's, 4 to 6
        // not-null, identity and generated marks, 7 the default or generation expression, 8 to 15
        // the owned sequence with its options and type.
        QSqlQuery q = c.exec(
            QStringLiteral(
                "SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), CASE WHEN "
                "a.attcollation <> 0 AND a.attcollation <> t.typcollation THEN format('%I.%I', cn.nspname, "
                "co.collname) END, a.attnotnull, a.attidentity::text, a.attgenerated::text, "
                "pg_get_expr(d.adbin, d.adrelid), q.relname, q.seqstart, q.seqincrement, q.seqmin, "
                "q.seqmax, q.seqcache, q.seqcycle, format_type(q.seqtypid, NULL) FROM pg_class c JOIN "
                "pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped JOIN pg_type t "
                "ON t.oid = a.atttypid LEFT JOIN pg_collation co ON co.oid = a.attcollation LEFT JOIN "
                "pg_namespace cn ON cn.oid = co.collnamespace LEFT JOIN pg_attrdef d ON d.adrelid = c.oid "
                "AND d.adnum = a.attnum LEFT JOIN LATERAL (SELECT s.relname, e.* FROM pg_depend p JOIN "
                "pg_class s ON s.oid = p.objid AND s.relkind = 'S' JOIN pg_sequence e ON e.seqrelid = s.oid "
                "WHERE p.classid = 'pg_class'::regclass AND p.refclassid = 'pg_class'::regclass AND "
                "p.refobjid = c.oid AND p.refobjsubid = a.attnum AND p.deptype IN ('a', 'i') LIMIT 1) q ON "
                "true WHERE c.relnamespace = CAST(? AS regnamespace) AND c.relkind = 'r' AND NOT "
                "c.relispartition ORDER BY c.relname, a.attnum"),
            {live});
        QString table;
        QStringList columns;
        // Closes the table collected so far. The first call comes with no table yet and adds
        // nothing.
        auto flush = [&] {
            if (!table.isEmpty())
                tables << QStringLiteral("CREATE TABLE %1 (%2)")
                              .arg(Quoted(table), columns.join(QStringLiteral(", ")));
            columns.clear();
        };
        while (q.next()) {
            // Works only because the query sorts by table name: the rows of one table stand
            // together, and a change of name means the table before is complete.
            if (q.value(0).toString() != table) {
                flush();
                table = q.value(0).toString();
            }
            const QString column = q.value(1).toString();
            QString definition = Quoted(column) + QLatin1Char(' ') + q.value(2).toString();
            if (!q.value(3).isNull())
                definition += QStringLiteral(" COLLATE ") + q.value(3).toString();
            const QString identity = q.value(5).toString();
            const QString generated = q.value(6).toString();
            // Empty for a column without a sequence. A plain one reads START WITH 1 INCREMENT BY 1
            // MINVALUE 1 MAXVALUE 2147483647 CACHE 1.
            const QString sequenceOptions =
                q.value(8).isNull()
                    ? QString()
                    : QStringLiteral("START WITH %1 INCREMENT BY %2 MINVALUE %3 MAXVALUE %4 CACHE %5%6")
                          .arg(q.value(9).toString(), q.value(10).toString(), q.value(11).toString(),
                               q.value(12).toString(), q.value(13).toString(),
                               q.value(14).toBool() ? QStringLiteral(" CYCLE") : QString());
            // Identity comes first: such a column has a sequence too, but PostgreSQL makes that
            // one itself with the table, so only the options are passed on and no CREATE SEQUENCE
            // is written.
            if (!identity.isEmpty()) {
                definition += QStringLiteral(" GENERATED %1 AS IDENTITY")
                                  .arg(identity == QLatin1String("a") ? QStringLiteral("ALWAYS")
                                                                      : QStringLiteral("BY DEFAULT"));
                if (!sequenceOptions.isEmpty())
                    definition += QStringLiteral(" (%1)").arg(sequenceOptions);
            } else if (generated == QLatin1String("s")) {
                // The catalogue keeps a generated column's expression where others keep their
                // default, so position 7 must not be written as a DEFAULT here.
                definition += QStringLiteral(" GENERATED ALWAYS AS (%1) STORED").arg(q.value(7).toString());
            } else {
                if (!q.value(8).isNull()) {
                    // A serial column: its sequence comes first, owned by it afterwards.
                    before << QStringLiteral("CREATE SEQUENCE %1 AS %2 %3")
                                  .arg(Quoted(q.value(8).toString()), q.value(15).toString(),
                                       sequenceOptions);
                    // Ownership names the table and column, so it can be set only once the table
                    // stands. Complete() finds a sequence through this tie.
                    after << QStringLiteral("ALTER SEQUENCE %1 OWNED BY %2.%3")
                                 .arg(Quoted(q.value(8).toString()), Quoted(table), Quoted(column));
                }
                if (!q.value(7).isNull())
                    definition += QStringLiteral(" DEFAULT ") + q.value(7).toString();
            }
            if (q.value(4).toBool())
                definition += QStringLiteral(" NOT NULL");
            columns << definition;
        }
        // No change of name follows the last table, so it is closed here.
        flush();
    }
    {
        // Indexes that belong to a key are left out, as adding the key makes them. The sort puts
        // false before true in the second column, so the references come after each key and unique
        // index they may point to.
        QSqlQuery q = c.exec(
            QStringLiteral(
                "SELECT format('ALTER TABLE %I ADD CONSTRAINT %I ', r.relname, k.conname) || "
                "pg_get_constraintdef(k.oid, true), k.contype = 'f' FROM pg_constraint k JOIN pg_class r ON "
                "r.oid = k.conrelid WHERE r.relnamespace = CAST(? AS regnamespace) AND r.relkind = 'r' AND "
                "k.contype IN ('p', 'u', 'x', 'c', 'f') UNION ALL SELECT pg_get_indexdef(x.indexrelid, 0, "
                "true), false FROM pg_index x JOIN pg_class t ON t.oid = x.indrelid WHERE t.relnamespace = "
                "CAST(? AS regnamespace) AND t.relkind = 'r' AND NOT EXISTS (SELECT 1 FROM pg_constraint k "
                "WHERE k.conrelid = x.indrelid AND k.conindid = x.indexrelid AND k.contype IN ('p', 'u', "
                "'x')) ORDER BY 2, 1"),
            {live, live});
        while (q.next())
            after << q.value(0).toString();
    }
    // The order is binding: sequences for the defaults, then tables, then what needs the tables.
    return before + tables + after;
}

// Runs the definitions one by one and reads the result back. m_finiteChecks stays false, so
// Complete() runs no finite-number block for this form.
StagedForm StagedForm::System(DbConnection& c, const QString& staging, const QStringList& definitions) {
    StagedForm form;
    form.m_staging = staging;
    c.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
    for (const QString& statement : definitions)
        c.exec(statement);
    form.readColumns(c);
    return form;
}

QStringList StagedForm::Refusal(const DumpTables& dump) const {
    // What the dump reader couldn't read counts towards the three and comes first.
    QStringList found = dump.Unreadable();
    QStringList tables = dump.Tables();
    // Data may be listed for a table whose own definition is not; it must be checked as well.
    for (const QString& table : dump.DataTables())
        if (!tables.contains(table))
            tables << table;
    for (const QString& table : tables) {
        // constFind() adds no entry for an unknown table, and such a table is reported once,
        // without its columns.
        const auto own = m_columns.constFind(table);
        if (own == m_columns.constEnd()) {
            found << QStringLiteral("TABLE ") + table;
            continue;
        }
        for (const QString& column : dump.Columns(table))
            if (!own->contains(column))
                found << QStringLiteral("COLUMN %1.%2").arg(table, column);
    }
    return found.mid(0, 3);
}

// The second check, made for each data block just before its COPY statement is written. An empty
// column list passes as long as the table is known.
bool StagedForm::Takes(const QString& table, const QStringList& columns) const {
    const auto own = m_columns.constFind(table);
    if (own == m_columns.constEnd())
        return false;
    for (const QString& column : columns)
        if (!own->contains(column))
            return false;
    return true;
}

void StagedForm::Defer(DbConnection& c, const QSet<QString>& large) {
    if (large.isEmpty())
        return;
    QStringList names(large.begin(), large.end());
    names.sort();
    // Their constraints and the references to them, and their own indexes; each with the statement
    // that makes it again.
    QSqlQuery q = c.exec(
        QStringLiteral(
            "WITH t AS (SELECT c.oid, c.relname FROM pg_class c WHERE c.relnamespace = CAST(? AS "
            "regnamespace) AND c.relkind = 'r' AND c.relname = ANY (string_to_array(?, ','))) "
            "SELECT r.relname, format('ALTER TABLE %I ADD CONSTRAINT %I ', r.relname, k.conname) || "
            "pg_get_constraintdef(k.oid), format('ALTER TABLE %I DROP CONSTRAINT %I', r.relname, k.conname), "
            "CASE WHEN k.contype = 'f' THEN 1 ELSE 0 END FROM pg_constraint k JOIN pg_class r ON r.oid = "
            "k.conrelid WHERE k.contype IN ('p', 'u', 'x', 'c', 'f') AND (k.conrelid IN (SELECT oid FROM t) "
            "OR (k.contype = 'f' AND k.confrelid IN (SELECT oid FROM t))) "
            "UNION ALL SELECT t.relname, pg_get_indexdef(x.indexrelid), format('DROP INDEX %I', i.relname), "
            "0 FROM pg_index x JOIN t ON t.oid = x.indrelid JOIN pg_class i ON i.oid = x.indexrelid WHERE "
            "NOT "
            "EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conrelid = x.indrelid AND k.conindid = "
            "x.indexrelid AND k.contype IN ('p', 'u', 'x')) ORDER BY 4, 1, 2"),
        {m_staging, names.join(QLatin1Char(','))});
    // The order field is 1 for a reference and 0 for the rest. A reference from another table into
    // a large one is taken too, under the name of the table that holds it.
    QList<Deferred> taken;
    while (q.next())
        taken.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    // The references go first, then the constraints, then the indexes (which constraints may use).
    QList<Deferred> dropOrder = taken;
    // A key can't be dropped while a reference depends on it, hence the reverse of the making
    // order.
    std::stable_sort(dropOrder.begin(), dropOrder.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order > b.order; });
    QStringList drops;
    // Two passes over one list: first the constraints, whose statements begin with ALTER, then the
    // plain indexes. For example a's reference to b, then b's primary key, then an index of b.
    for (const Deferred& d : dropOrder)
        if (d.drop.startsWith(QLatin1String("ALTER")))
            drops << d.drop;
    for (const Deferred& d : dropOrder)
        if (d.drop.startsWith(QLatin1String("DROP")))
            drops << d.drop;
    // In one round trip.
    if (!drops.isEmpty())
        c.exec(drops.join(QStringLiteral(";\n")));
    // Added only after the drops succeeded, so the list never names something that still stands.
    // Further calls add to it.
    m_deferred += taken;
}

// Must come after the last row. Constraints and indexes are made first, then the finite-number
// checks, then the sequences are set; the first refusal stops it.
void StagedForm::Complete(DbConnection& c, const QSet<QString>& loaded,
                          const std::function<void(const QString& table, const EDbError&)>& refused) {
    // Several Defer() calls may have filled the list, each sorted only in itself. Keys have to
    // stand before the references that point to them.
    std::stable_sort(m_deferred.begin(), m_deferred.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
    for (const Deferred& d : m_deferred) {
        try {
            c.exec(d.make);
        } catch (const EDbError& e) {
            // The callback is expected to throw its own error; if it returns, the original one
            // goes on, so a failed statement is never passed over.
            refused(d.table, e);
            throw;
        }
    }
    m_deferred.clear();
    if (m_finiteChecks)
        c.exec(SchemaScripts::Text(QString::fromLatin1(kFiniteNumbers)));
    // Cleared with the deferred list, so a second call wouldn't make the checks again.
    m_finiteChecks = false;
    if (loaded.isEmpty())
        return;
    QStringList names(loaded.begin(), loaded.end());
    names.sort();
    // The sequences of identity and serial columns (those the column owns): past the highest key of
    // their rows.
    QSqlQuery q = c.exec(
        QStringLiteral(
            "SELECT c.relname, format('SELECT CASE WHEN m.v >= %5$s THEN setval(%1$L, m.v) ELSE setval(%1$L, "
            "%5$s, false) END FROM (SELECT max(%2$I) AS v FROM %3$I.%4$I) m', format('%I.%I', sn.nspname, "
            "s.relname), a.attname, n.nspname, c.relname, q.seqstart) FROM pg_class c JOIN pg_namespace n ON "
            "n.oid = c.relnamespace JOIN pg_depend d ON d.refclassid = 'pg_class'::regclass AND d.refobjid = "
            "c.oid AND d.classid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') JOIN pg_class s ON s.oid "
            "= d.objid AND s.relkind = 'S' JOIN pg_namespace sn ON sn.oid = s.relnamespace JOIN pg_sequence "
            "q ON q.seqrelid = s.oid JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = d.refobjsubid "
            "AND NOT a.attisdropped WHERE n.nspname = ? AND c.relkind = 'r' AND c.relname = ANY "
            "(string_to_array(?, ',')) ORDER BY 1, 2"),
        {m_staging, names.join(QLatin1Char(','))});
    // Each row brings a table and a ready statement for its sequence. With a start of 1 and a
    // highest key of 42, setval() gets 42 and the next value is 43 at a step of 1. With no rows
    // the maximum is NULL, the comparison fails, and the next value is the start, 1.
    QList<QPair<QString, QString>> sequences;
    while (q.next())
        sequences.append({q.value(0).toString(), q.value(1).toString()});
    if (sequences.isEmpty())
        return;
    QStringList all;
    for (const auto& [table, statement] : sequences)
        all << statement;
    {
        // After an error PostgreSQL refuses further statements in the transaction; rolling back to
        // this savepoint makes it usable for the separate tries below.
        Savepoint together(c);
        try {
            c.exec(all.join(QStringLiteral(";\n")));
            together.release();
            return;
        } catch (const EDbError&) {
            together.rollback();
        }
    }
    // One of them failed: each on its own names its table.
    for (const auto& [table, statement] : sequences) {
        try {
            c.exec(statement);
        } catch (const EDbError& e) {
            refused(table, e);
            throw;
        }
    }
}

} // namespace cv::ment
