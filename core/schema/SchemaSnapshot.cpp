// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/schema/SchemaSnapshot.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace cv {

// Works on the text PostgreSQL prints for a default, in a fixed order: casts first, since a
// trailing cast would hide the closing parenthesis or quote, then outer parentheses, then the test
// for a number. A column without a default arrives as empty text and leaves as empty text.
QString SchemaSnapshot::NormalizeDefault(const QString& expression) {
    QString e = expression.trimmed();
    // Takes the type name with its length or precision: 'abc'::character varying(20) becomes
    // 'abc'.
    static const QRegularExpression cast(QStringLiteral("::[a-z ]+(\\([0-9, ]+\\))?"));
    e.remove(cast);
    while (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')')))
        e = e.mid(1, e.size() - 2).trimmed();
    // The quotes come off a copy used only for the number test. '0.00'::numeric and 0 both end as
    // 0, while 'abc' is no number and is returned with its quotes, so it stays distinct from an
    // expression abc.
    QString bare = e;
    if (bare.startsWith(QLatin1Char('\'')) && bare.endsWith(QLatin1Char('\'')) && bare.size() >= 2)
        bare = bare.mid(1, bare.size() - 2);
    bool ok = false;
    const double number = bare.toDouble(&ok);
    if (ok)
        return QString::number(number);
    return e;
}

// Runs one catalogue query per kind of object and puts the rows into a single map. The word that
// opens each key ("column", "table", "index") keeps kinds apart that share a name, and the map
// sorts by key, so the order in which the server returns rows has no effect.
SchemaSnapshot SchemaSnapshot::Take(DbConnection& c, const QString& schema) {
    SchemaSnapshot s;
    // PostgreSQL folds unquoted names to lower case, so the catalogue holds the schema that way.
    // The same text is cut out of the definitions below.
    const QString n = schema.toLower();
    // Positive attnum leaves out system columns, and attisdropped leaves out dropped ones, whose
    // rows stay in pg_attribute. The LEFT JOIN keeps columns that have no default.
    QSqlQuery q = c.exec(
        QStringLiteral(
            "SELECT cl.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
            "pg_get_expr(d.adbin, d.adrelid), a.attidentity FROM pg_attribute a "
            "JOIN pg_class cl ON cl.oid = a.attrelid JOIN pg_namespace ns ON ns.oid = cl.relnamespace "
            "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE ns.nspname = ? AND cl.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped"),
        {n});
    // A column a of table t declared numeric(10,2) NOT NULL DEFAULT 0 gives "column t.a" with
    // "numeric(10,2) NOT NULL default=0 identity=".
    while (q.next())
        s.m_items.insert(QStringLiteral("column %1.%2").arg(q.value(0).toString(), q.value(1).toString()),
                         QStringLiteral("%1 %2 default=%3 identity=%4")
                             .arg(q.value(2).toString(),
                                  q.value(3).toBool() ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"),
                                  NormalizeDefault(q.value(4).toString()), q.value(5).toString().trimmed()));
    q = c.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ?"), {n});
    while (q.next())
        s.m_items.insert(QStringLiteral("table %1").arg(q.value(0).toString()), QString());
    q = c.exec(QStringLiteral("SELECT indexname, tablename, indexdef FROM pg_indexes WHERE schemaname = ?"),
               {n});
    while (q.next()) {
        QString def = q.value(2).toString();
        // The server writes the table with its schema; left in, every index would differ between
        // two schemas.
        def.replace(n + QLatin1Char('.'), QString());
        def.remove(QRegularExpression(QStringLiteral("^CREATE (UNIQUE )?INDEX \\w+ ")));
        // UNIQUE went away with the prefix, so it is read again from the untouched definition:
        // CREATE UNIQUE INDEX ix ON s.t USING btree (a) becomes "UNIQUE ON t USING btree (a)".
        s.m_items.insert(QStringLiteral("index %1").arg(q.value(0).toString()),
                         (q.value(2).toString().contains(QLatin1String("UNIQUE")) ? QStringLiteral("UNIQUE ")
                                                                                  : QString()) +
                             def);
    }
    // Primary keys are not asked for here; they appear through their index above.
    q = c.exec(QStringLiteral(
                   "SELECT k.conname, cl.relname, pg_get_constraintdef(k.oid) FROM pg_constraint k "
                   "JOIN pg_class cl ON cl.oid = k.conrelid JOIN pg_namespace ns ON ns.oid = cl.relnamespace "
                   "WHERE ns.nspname = ? AND k.contype IN ('f', 'u', 'c')"),
               {n});
    while (q.next())
        s.m_items.insert(QStringLiteral("constraint %1.%2").arg(q.value(1).toString(), q.value(0).toString()),
                         q.value(2).toString().replace(n + QLatin1Char('.'), QString()));
    // A view is held as its column names and types in order, so a changed query that yields the
    // same columns shows no difference.
    q = c.exec(
        QStringLiteral(
            "SELECT cl.relname, string_agg(a.attname || ' ' || format_type(a.atttypid, a.atttypmod), "
            "', ' ORDER BY a.attnum) FROM pg_class cl JOIN pg_namespace ns ON ns.oid = cl.relnamespace "
            "JOIN pg_attribute a ON a.attrelid = cl.oid AND a.attnum > 0 "
            "WHERE ns.nspname = ? AND cl.relkind = 'v' GROUP BY cl.relname"),
        {n});
    while (q.next())
        s.m_items.insert(QStringLiteral("view %1").arg(q.value(0).toString()), q.value(1).toString());
    // The argument types are part of the key, which keeps overloads apart. The value is the result
    // type alone; a changed body does not show.
    q = c.exec(
        QStringLiteral(
            "SELECT p.proname, pg_get_function_identity_arguments(p.oid), "
            "pg_get_function_result(p.oid) FROM pg_proc p JOIN pg_namespace ns ON ns.oid = p.pronamespace "
            "WHERE ns.nspname = ?"),
        {n});
    while (q.next())
        s.m_items.insert(QStringLiteral("function %1(%2)").arg(q.value(0).toString(), q.value(1).toString()),
                         q.value(2).toString());
    // Internal triggers, such as those PostgreSQL creates for foreign keys, carry generated names
    // that differ from schema to schema.
    q = c.exec(QStringLiteral(
                   "SELECT g.tgname, pg_get_triggerdef(g.oid) FROM pg_trigger g JOIN pg_class cl ON cl.oid = "
                   "g.tgrelid JOIN pg_namespace ns ON ns.oid = cl.relnamespace WHERE ns.nspname = ? AND NOT "
                   "g.tgisinternal"),
               {n});
    // The whole definition (table, timing, events, condition, function), without the schema's name.
    while (q.next())
        s.m_items.insert(QStringLiteral("trigger %1").arg(q.value(0).toString()),
                         q.value(1).toString().replace(n + QLatin1Char('.'), QString()));
    return s;
}

QStringList SchemaSnapshot::Differences(const SchemaSnapshot& other) const {
    QStringList out;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // Presence is tested before the values: value() gives an empty string for a missing key,
        // and table items hold an empty string too, so a missing table would pass as equal.
        if (!other.m_items.contains(it.key()))
            out << QStringLiteral("- %1: %2").arg(it.key(), it.value());
        else if (other.m_items.value(it.key()) != it.value())
            out << QStringLiteral("~ %1: %2 | %3").arg(it.key(), it.value(), other.m_items.value(it.key()));
    }
    // Keys found in both maps were handled above, so this pass adds only those absent here and no
    // item is listed twice.
    for (auto it = other.m_items.cbegin(); it != other.m_items.cend(); ++it)
        if (!m_items.contains(it.key()))
            out << QStringLiteral("+ %1: %2").arg(it.key(), it.value());
    return out;
}

} // namespace cv
