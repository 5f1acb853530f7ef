// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/companies/SchemaPair.h"

#include "common/SqlHelpers.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Gives the name in the one form the class uses: " Ceg2024 " becomes "ceg2024". The catalog
// queries compare it exactly and src() and tgt() put it into SQL unquoted, so both need the
// lower-case form.
QString checkedSchema(const QString& name) {
    const QString schema = name.trimmed().toLower();
    // A schema name that qualifies a table cannot be bound as a parameter, so one that fails the
    // check must stop the constructor before any statement is built from it.
    if (!DbConnection::IsValidSchemaName(schema))
        throw EDbError(MessageText::keyed(QStringLiteral("MSG_ADATBAZIS_NEM_LETEZIK"), {name}),
                       QStringLiteral("3F000"));
    return schema;
}

} // namespace

SchemaPair::SchemaPair(DbConnection& connection, const QString& sourceSchema, const QString& targetSchema)
    : m_connection(connection)
    , m_source(checkedSchema(sourceSchema))
    , m_target(checkedSchema(targetSchema)) {}

QString SchemaPair::src(const QString& table) const {
    // The result is joined into SQL text as it is, so the table name has to be a plain identifier.
    RequirePlainIdentifier(table);
    return m_source + QLatin1Char('.') + table.toLower();
}

QString SchemaPair::tgt(const QString& table) const {
    RequirePlainIdentifier(table);
    return m_target + QLatin1Char('.') + table.toLower();
}

QStringList SchemaPair::CommonColumns(const QString& table, const QStringList& excluded) const {
    // A column that only one schema has is left out: with target a, b, c and source a, c, d the
    // result is a, c. Generated columns are left out too, because PostgreSQL accepts no value for
    // them in an INSERT.
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT t.column_name FROM information_schema.columns t "
                       "WHERE t.table_schema = ? AND t.table_name = ? AND t.is_generated = 'NEVER' "
                       "AND EXISTS (SELECT 1 FROM information_schema.columns s WHERE s.table_schema = ? "
                       "AND s.table_name = t.table_name AND s.column_name = t.column_name) "
                       "ORDER BY t.ordinal_position"),
        {m_target, table.toLower(), m_source});
    QStringList columns;
    while (q.next()) {
        const QString column = q.value(0).toString().toLower();
        if (!excluded.contains(column, Qt::CaseInsensitive))
            columns << column;
    }
    return columns;
}

QStringList SchemaPair::IdentityColumns(const QString& table) const {
    QSqlQuery q = m_connection.exec(
        QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = ? AND c.relname = ? AND a.attidentity <> '' AND NOT a.attisdropped "
                       "ORDER BY a.attnum"),
        {m_target, table.toLower()});
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString();
    return columns;
}

int SchemaPair::CopyRows(const QString& table, const QString& where, const QVariantMap& params,
                         const QStringList& excluded, const QHash<QString, QString>& expressions) {
    // One list drives both halves of the INSERT, so values and columns match by position. The
    // names are in lower case and the hash lookup is exact, so the keys of `expressions` must be
    // in lower case too.
    const QStringList columns = CommonColumns(table, excluded);
    if (columns.isEmpty())
        return 0;
    QStringList values;
    for (const QString& column : columns)
        values << expressions.value(column, QStringLiteral("h.") + column);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) OVERRIDING SYSTEM VALUE SELECT %3 FROM %4 h")
                      .arg(tgt(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                           src(table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const QSqlQuery q = m_connection.execNamed(sql, params);
    const int copied = q.numRowsAffected();
    // Rows inserted with explicit identity values do not advance the sequence; without this the
    // next ordinary insert could take a number that was just copied.
    ResetIdentities(table);
    return copied;
}

// The third argument false makes setval() name the next number itself: a highest value of 42 gives
// 43 next, an empty table 1.
void SchemaPair::ResetIdentities(const QString& table) {
    for (const QString& column : IdentityColumns(table))
        m_connection.exec(
            QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), coalesce(max(%1), 0) + 1, "
                           "false) FROM %2")
                .arg(column, tgt(table)),
            {tgt(table), column});
}

QString SchemaPair::SourceSetting(const QString& key, const QString& defaultValue) const {
    // A missing row and a NULL both give the default; an empty text that is stored is returned as
    // it is.
    const QVariant value =
        m_connection.scalar(QStringLiteral("SELECT ertek FROM %1 WHERE lower(cim) = lower(?)")
                                .arg(src(QStringLiteral("beallit"))),
                            {key});
    return value.isValid() && !value.isNull() ? value.toString() : defaultValue;
}

void SchemaPair::WriteTargetSetting(const QString& key, const QString& value) {
    const QString beallit = tgt(QStringLiteral("beallit"));
    const QSqlQuery q = m_connection.exec(
        QStringLiteral("UPDATE %1 SET ertek = ? WHERE lower(cim) = lower(?)").arg(beallit), {value, key});
    if (q.numRowsAffected() == 0)
        m_connection.exec(QStringLiteral("INSERT INTO %1 (cim, ertek) VALUES (?, ?)").arg(beallit),
                          {key, value});
}

} // namespace cv
