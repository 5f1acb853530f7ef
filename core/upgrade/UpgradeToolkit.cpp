// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeToolkit.h"

#include "common/SqlHelpers.h"
#include "common/TextHelpers.h"
#include "platform/ConnectionLoss.h"
#include "platform/DbDeferred.h"
#include "platform/PgSession.h"
#include "platform/RunInTransaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <libpq-fe.h>
#include <poll.h>

namespace cv {

namespace {

void requireNames(std::initializer_list<QString> names) {
    for (const QString& n : names)
        RequirePlainIdentifier(n);
}

} // namespace

TUpgradeToolkit::TUpgradeToolkit(DbConnection& connection)
    : m_connection(&connection)
    , m_catalogue(m_connection)
    , m_room(*this)
    , m_folds(*this)
    , m_types(*this)
    , m_ranged(*this) {}

bool TUpgradeToolkit::TableExists(const QString& table) const {
    return m_catalogue.TableExists(table);
}

bool TUpgradeToolkit::ViewExists(const QString& view) const {
    return m_catalogue.ViewExists(view);
}

bool TUpgradeToolkit::RoutineExists(const QString& name) const {
    return m_catalogue.RoutineExists(name);
}

bool TUpgradeToolkit::TriggerExists(const QString& name) const {
    return m_catalogue.TriggerExists(name);
}

QStringList TUpgradeToolkit::ColumnNames(const QString& table) const {
    return m_catalogue.ColumnNames(table);
}

QStringList TUpgradeToolkit::PrimaryKeyColumns(const QString& table) const {
    return m_catalogue.PrimaryKeyColumns(table);
}

QString TUpgradeToolkit::PrimaryKeyName(const QString& table) const {
    return m_catalogue.PrimaryKeyName(table);
}

QString TUpgradeToolkit::RoutineSource(const QString& name) const {
    return m_catalogue.RoutineSource(name);
}

bool TUpgradeToolkit::HasColumn(const QString& table, const QString& column) const {
    if (m_types.hasLaterAlter(table, column))
        return Column(table, column).exists;
    return m_catalogue.columnsOf(table).contains(column.toLower());
}

ColumnInfo TUpgradeToolkit::Column(const QString& table, const QString& column) const {
    // A type change waiting for the fold's end is the column's form from now on.
    if (m_types.hasLaterAlter(table, column))
        m_types.runLaterAlters(table.toLower());
    const auto& columns = m_catalogue.columnsOf(table, column);
    const auto found = columns.constFind(column.toLower());
    return found == columns.cend() || !found->has_value() ? ColumnInfo() : **found;
}

int TUpgradeToolkit::CharLength(const QString& table, const QString& column) const {
    const ColumnInfo c = Column(table, column);
    if (!c.exists || !c.isCharacter())
        return -1;
    return c.dataType == QLatin1String("text") ? std::numeric_limits<int>::max() : c.charLength;
}

bool TUpgradeToolkit::IndexExists(const QString& table, const QString& index) const {
    return m_room.holdsBack(table, index) || m_catalogue.IndexOnTable(table, index);
}

QString TUpgradeToolkit::FindDefaultConstraint(const QString& table, const QString& column) const {
    return Column(table, column).defaultExpr;
}

QVariant TUpgradeToolkit::Scalar(const QString& sql, const QVariantList& params) const {
    m_folds.runFillsNamedIn(sql);
    return m_connection->scalar(sql, params);
}

qint64 TUpgradeToolkit::Count(const QString& sql, const QVariantList& params) const {
    m_folds.runFillsNamedIn(sql);
    return m_connection
        ->scalar(QStringLiteral("SELECT count(*) FROM (") + sql + QStringLiteral(") cv_q"), params)
        .toLongLong();
}

bool TUpgradeToolkit::HasRows(const QString& sql, const QVariantList& params) const {
    m_folds.runFillsNamedIn(sql);
    return m_connection->scalar(QStringLiteral("SELECT EXISTS (") + sql + QLatin1Char(')'), params).toBool();
}

QList<QVariantList> TUpgradeToolkit::Rows(const QString& sql, const QVariantList& params) const {
    m_folds.runFillsNamedIn(sql);
    QList<QVariantList> rows;
    QSqlQuery q = m_connection->exec(sql, params);
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

void TUpgradeToolkit::changing() {
    if (beforeChange)
        beforeChange();
}

namespace {

const QRegularExpression kTrailingSemicolon(QStringLiteral(";?\\s*$"));

} // namespace

bool TUpgradeToolkit::IsOneStatement(const QString& sql) {
    static const QRegularExpression otherText(QStringLiteral(";\\s*\\S|--|/\\*"));
    return !otherText.match(sql).hasMatch();
}

QString TUpgradeToolkit::UpdatedTable(const QString& sql) {
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = update.match(sql);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString TUpgradeToolkit::prepareChange(const QString& sql, const QVariantList& params) {
    m_folds.runFillsNamedIn(sql);
    changing();
    m_room.roomForUpdate(sql, params);
    keysFromHighest(sql);
    QString text = sql;
    if (const QString trigger = m_folds.idleTriggerOf(sql); !trigger.isEmpty()) {
        // One text: outside a transaction its statements stand or fall together, inside one they go
        // with it, so the trigger is never left switched off.
        text =
            QStringLiteral("ALTER TABLE konyv DISABLE TRIGGER %1; %2;\nALTER TABLE konyv ENABLE TRIGGER %1")
                .arg(trigger, QString(sql).remove(kTrailingSemicolon));
    }
    if (passesOverRoomyTable(sql) && IsOneStatement(sql) && m_connection->inTransaction()) {
        // The program's sessions compile no plan (their statements are interactive), but a pass over
        // a large table given room computes its expressions for every row: compiled, the folded fills
        // of a ledger of a million rows took 10-20 % less. The server compiles only what it costs high,
        // and only this text's statements: the setting goes back in the same text.
        text = QStringLiteral("SET LOCAL jit = on; %1;\nSET LOCAL jit = off")
                   .arg(text.remove(kTrailingSemicolon));
    }
    return text;
}

bool TUpgradeToolkit::passesOverRoomyTable(const QString& sql) const {
    const QString table = UpdatedTable(sql);
    return !table.isEmpty() && m_room.isRoomy(table);
}

void TUpgradeToolkit::Exec(const QString& sql, const QVariantList& params) {
    m_connection->exec(prepareChange(sql, params), params);
}

void TUpgradeToolkit::ExecAll(const QList<QPair<QString, QVariantList>>& statements) {
    QStringList texts;
    QVariantList values;
    const auto send = [&] {
        if (!texts.isEmpty())
            m_connection->exec(texts.join(QStringLiteral(";\n")), values);
        texts.clear();
        values.clear();
    };
    for (const auto& [sql, params] : statements) {
        // What may run before the statement (a waiting fill, the size of a table it updates, its
        // room) comes after the statements gathered so far, as it would one statement after another.
        const QString table = UpdatedTable(sql);
        if (m_folds.hasWaitingFills() ||
            (!table.isEmpty() && !m_room.isSmall(table) && !m_room.isRoomy(table)))
            send();
        const QString text = prepareChange(sql, params);
        if (text != sql) {
            send();
            m_connection->exec(text, params);
            continue;
        }
        texts << QString(sql).remove(kTrailingSemicolon);
        values << params;
    }
    send();
}

// A sequence gives no value back when the transaction that took it is undone: a step killed or failed
// after its first seed rows left their keys used, and the step begun again numbered the same rows
// 16-30 or 31-45 instead of 1-15. The first insert of a step into a table that leaves its identity
// column to the sequence sets the sequence to continue above the table's highest key, so that the
// step gives its rows the same keys however often it was begun. The setting travels with the insert.
void TUpgradeToolkit::keysFromHighest(const QString& sql) {
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch())
        return;
    const QString table = m.captured(1).toLower();
    if (m_keysSet.contains(table))
        return;
    m_keysSet.insert(table);
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    QStringList named;
    for (const QString& column : m.captured(2).split(QLatin1Char(','))) {
        const QString name = column.trimmed().toLower();
        if (!plain.match(name).hasMatch())
            return;
        named << QStringLiteral("'%1'").arg(name);
    }
    // The table and column names are plain identifiers (the pattern), so the block names them as
    // they stand; the identity column is found by the server.
    const QString block =
        QStringLiteral("DO $cv$DECLARE c name; BEGIN SELECT a.attname INTO c FROM pg_attribute a WHERE "
                       "a.attrelid = to_regclass('%1') AND a.attnum > 0 AND NOT a.attisdropped AND "
                       "a.attidentity <> '' AND a.attname <> ALL (ARRAY[%2]::name[]); IF c IS NOT NULL "
                       "THEN EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), COALESCE(max(%I), "
                       "0) + 1, false) FROM %I', '%1', c, c, '%1'); END IF; END$cv$")
            .arg(table, named.join(QLatin1Char(',')));
    if (m_connection->inTransaction())
        m_connection->session().sendWithNext(block.toUtf8());
    else
        m_connection->exec(block);
}

bool TUpgradeToolkit::TryExec(const QString& sql, const QVariantList& params) {
    m_folds.runFillsNamedIn(sql);
    changing();
    Savepoint sp(*m_connection);
    try {
        m_connection->exec(sql, params);
        sp.release();
        return true;
    } catch (const EDbError&) {
        sp.rollback();
        return false;
    }
}

QString TUpgradeToolkit::ZeroValueOf(const QString& formatType) {
    const QString t = formatType.toLower();
    if (t.startsWith(QLatin1String("character")) || t == QLatin1String("text"))
        return QStringLiteral("''");
    if (t.startsWith(QLatin1String("timestamp")) || t == QLatin1String("date"))
        return QStringLiteral("'1900-01-01'");
    if (t == QLatin1String("uuid"))
        return QStringLiteral("gen_random_uuid()");
    if (t == QLatin1String("bytea"))
        return QStringLiteral("''::bytea");
    if (t == QLatin1String("boolean"))
        return QStringLiteral("false");
    return QStringLiteral("0");
}

// The server rounds a double through its decimal form of 15 significant digits. A value that is the
// nearest double to r / 10^d for an integer r of at most 15 digits has that decimal form exactly, so
// its rounded number is the value itself: below 10^9 and at 0-6 decimals r has at most 15 digits, the
// test finds r by multiplying and proves it by dividing back (10^d is exact in double precision), and
// adding zero makes a negative zero positive, as the decimal form does. Larger values, those that are
// not finite and other decimals go the server's way.
QString TUpgradeToolkit::RoundedTo(const QString& value, const QString& decimals) {
    const QString x = QStringLiteral("(%1)").arg(value);
    const QString scale =
        QStringLiteral("(CASE %1 WHEN 0 THEN 1::double precision WHEN 1 THEN 10 WHEN 2 THEN 100 WHEN 3 THEN "
                       "1000 WHEN 4 THEN 10000 WHEN 5 THEN 100000 WHEN 6 THEN 1000000 END)")
            .arg(decimals);
    const QString exact = QStringLiteral("round(%1::numeric, %2)::double precision").arg(x, decimals);
    return QStringLiteral("CASE WHEN abs(%1) >= 1e9::double precision THEN %3 WHEN round(%1 * %2) / %2 = %1 "
                          "THEN %1 + 0 ELSE %3 END")
        .arg(x, scale, exact);
}

namespace {

// The definition split into its type and the rest: "varchar(15) NOT NULL DEFAULT ''" gives
// "varchar(15)" and "NOT NULL DEFAULT ''".
QPair<QString, QString> splitDefinition(const QString& definition) {
    static const QRegularExpression re(QStringLiteral("\\s+(NOT\\s+NULL|NULL|DEFAULT|GENERATED|PRIMARY|"
                                                      "CONSTRAINT|UNIQUE|COLLATE)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(definition);
    if (!m.hasMatch())
        return {definition.trimmed(), QString()};
    return {definition.left(m.capturedStart()).trimmed(), definition.mid(m.capturedStart()).trimmed()};
}

const QRegularExpression& notNullWords() {
    static const QRegularExpression words(QStringLiteral("\\bNOT\\s+NULL\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words;
}

} // namespace

bool TUpgradeToolkit::AddColumn(const QString& table, const QString& column, const QString& definition) {
    requireNames({table, column});
    if (HasColumn(table, column))
        return false;
    changing();
    m_catalogue.checkKnown();
    static const QRegularExpression givesValue(QStringLiteral("\\b(DEFAULT|GENERATED)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const bool notNull = notNullWords().match(definition).hasMatch();
    const bool withDefault = givesValue.match(definition).hasMatch();
    if (notNull && !withDefault) {
        // The table may hold rows: they get the type's zero. A constant zero comes as the column's
        // default, which the server gives the existing rows without rewriting the table, and which is
        // dropped again at once; a zero made row by row (a new uuid) is written into the rows.
        const auto [type, rest] = splitDefinition(definition);
        const QString zero = ZeroValueOf(
            m_connection
                ->scalar(QStringLiteral("SELECT format_type(pg_typeof(CAST(NULL AS %1)), NULL)").arg(type))
                .toString());
        if (zero.contains(QLatin1Char('('))) {
            QString open = rest;
            open.replace(notNullWords(), QString());
            m_connection->exec(
                QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4").arg(table, column, type, open.simplified()));
            const QString fill =
                QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(table, column, zero);
            m_room.roomForUpdate(fill, {});
            m_connection->exec(fill);
            m_connection->exec(
                QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(table, column));
            // The update ran the table's triggers, whose routines may change anything.
            return true;
        } else {
            m_connection->exec(
                QStringLiteral("ALTER TABLE %1 ADD %2 %3 DEFAULT %4").arg(table, column, definition, zero));
            m_connection->exec(
                QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(table, column));
        }
    } else {
        m_connection->exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, definition));
    }
    m_catalogue.knowColumnAdded(table, column);
    m_catalogue.knownAgain();
    return true;
}

bool TUpgradeToolkit::AddColumnWithValue(const QString& table, const QString& column,
                                         const QString& definition, const QString& value) {
    requireNames({table, column});
    if (HasColumn(table, column))
        return false;
    changing();
    m_catalogue.checkKnown();
    // The value comes as the column's default, which the server gives the existing rows without
    // writing them, and which is dropped again in the same round trip.
    m_connection->exec(
        QStringLiteral("ALTER TABLE %1 ADD %2 %3 DEFAULT %4; ALTER TABLE %1 ALTER COLUMN %2 DROP "
                       "DEFAULT")
            .arg(table, column, definition, value));
    m_catalogue.knowColumnAdded(table, column);
    m_catalogue.knownAgain();
    return true;
}

bool TUpgradeToolkit::AddColumns(const QString& table, const QList<QPair<QString, QString>>& columns) {
    if (columns.isEmpty() || HasColumn(table, columns.first().first))
        return false;
    changing();
    QStringList parts, added;
    for (const auto& [name, definition] : columns) {
        requireNames({table, name});
        if (!HasColumn(table, name)) {
            parts << QStringLiteral("ADD %1 %2").arg(name, definition);
            added << name;
        }
    }
    m_catalogue.checkKnown();
    m_connection->exec(QStringLiteral("ALTER TABLE ") + table + QLatin1Char(' ') +
                       parts.join(QStringLiteral(", ")));
    for (const QString& name : std::as_const(added))
        m_catalogue.knowColumnAdded(table, name);
    m_catalogue.knownAgain();
    return true;
}

void TUpgradeToolkit::SetDefault(const QString& table, const QString& column, const QString& expression) {
    requireNames({table, column});
    changing();
    m_catalogue.checkKnown();
    m_connection->exec(
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(table, column, expression));
    m_catalogue.knowColumnChanged(table, column);
    m_catalogue.knownAgain();
}

void TUpgradeToolkit::DropDefault(const QString& table, const QString& column) {
    requireNames({table, column});
    changing();
    m_catalogue.checkKnown();
    m_connection->exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(table, column));
    m_catalogue.knowColumnChanged(table, column);
    m_catalogue.knownAgain();
}

void TUpgradeToolkit::DropColumn(const QString& table, const QString& column) {
    requireNames({table, column});
    m_folds.runFillsOf(table, column);
    m_types.runLaterAlters(table.toLower());
    changing();
    // An index held back for the table is built first, so that the column takes it with it.
    m_room.createLaterIndexes(table);
    const QList<TUpgradeTypeChanges::DependentView> views = m_types.dropViewsUsing(table, column);
    m_connection->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    // A view that read the dropped column cannot come back; the steps re-create such views themselves.
    Q_UNUSED(views);
}

void TUpgradeToolkit::RenameTable(const QString& from, const QString& to) {
    requireNames({from, to});
    m_folds.runFillsOf(from, QString());
    m_types.runLaterAlters(from.toLower());
    changing();
    m_room.createLaterIndexes(from);
    m_connection->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
}

bool TUpgradeToolkit::CreateIndex(const QString& table, const QString& name, const QString& columns,
                                  bool unique) {
    requireNames({table, name});
    if (IndexExists(table, name))
        return false;
    const bool left = m_catalogue.StandInLeft(name);
    changing();
    m_catalogue.checkKnown();
    m_room.createIndex(table, name, QStringLiteral("ON %1 (%2)").arg(table, columns), unique, left);
    m_catalogue.knowIndexCreated(table, name);
    return true;
}

bool TUpgradeToolkit::CreateIndexAs(const QString& table, const QString& name, const QString& definition) {
    requireNames({table, name});
    if (IndexExists(table, name))
        return false;
    const bool left = m_catalogue.StandInLeft(name);
    changing();
    m_catalogue.checkKnown();
    m_room.createIndex(table, name, definition, false, left);
    m_catalogue.knowIndexCreated(table, name);
    return true;
}

bool TUpgradeToolkit::AddPrimaryKey(const QString& table, const QString& name, const QString& columns) {
    requireNames({table, name});
    if (!PrimaryKeyName(table).isEmpty())
        return false;
    changing();
    m_connection->exec(
        QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(table, name, columns));
    return true;
}

namespace {

// The rank of a numeric type: a column of a higher rank holds every value of a lower one.
int numericRank(const QString& formatType) {
    if (formatType == QLatin1String("smallint"))
        return 1;
    if (formatType == QLatin1String("integer"))
        return 2;
    if (formatType == QLatin1String("bigint"))
        return 3;
    if (formatType.startsWith(QLatin1String("numeric")))
        return 4;
    if (formatType == QLatin1String("real"))
        return 5;
    if (formatType == QLatin1String("double precision"))
        return 6;
    return 0;
}

// Whether the existing column already holds every value of the wanted type, so that bringing a table
// to an older shape never narrows what a later upgrade widened.
bool holds(const ColumnInfo& have, const QString& wanted) {
    if (have.dataType == QLatin1String("text") &&
        (wanted == QLatin1String("text") || wanted.startsWith(QLatin1String("character"))))
        return true;
    if (have.charLength >= 0 && wanted.startsWith(QLatin1String("character varying(")))
        return have.formatType.startsWith(QLatin1String("character varying(")) &&
               have.charLength >= wanted.mid(18).chopped(1).toInt();
    if (have.dataType == QLatin1String("timestamp") && wanted.startsWith(QLatin1String("timestamp")))
        return true;
    const int a = numericRank(have.formatType);
    const int b = numericRank(wanted);
    return a > 0 && b > 0 && a >= b;
}

} // namespace

bool TUpgradeToolkit::EnsureTable(const QString& table, const QString& columnsSql) {
    RequirePlainIdentifier(table);
    if (!TableExists(table)) {
        changing();
        m_catalogue.checkKnown();
        m_connection->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columnsSql));
        m_catalogue.knowTableCreated(table);
        return true;
    }
    // The shape, as the server reads the definition, in a temporary table of this session, made and
    // read in one round trip: its columns in their order, then its key's. The temporary table changes
    // nothing of the schema, so what the toolkit knew of the schema before still holds after it.
    const bool known = m_catalogue.holdsNow();
    const QString shape = QStringLiteral("cv_shape_") + table.toLower();
    QString shapeSql = columnsSql;
    // Constraint names belong to the schema; the shape's own would collide with the real table's.
    shapeSql.replace(QRegularExpression(QStringLiteral("CONSTRAINT\\s+\\w+\\s+"),
                                        QRegularExpression::CaseInsensitiveOption),
                     QString());
    QList<QVariantList> wanted;
    QStringList wantedKey;
    QSqlQuery q = m_connection->exec(
        QStringLiteral(
            "DROP TABLE IF EXISTS pg_temp.%1; CREATE TEMP TABLE %1 (%2);\n"
            "SELECT 'c', a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
            "pg_get_expr(d.adbin, d.adrelid), a.attidentity::text, a.attnum::int FROM pg_attribute a "
            "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE a.attrelid = 'pg_temp.%1'::regclass AND a.attnum > 0 AND NOT a.attisdropped "
            "UNION ALL SELECT 'k', a.attname, NULL, NULL, NULL, NULL, u.pos::int FROM pg_constraint k "
            "JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS u(attnum, pos) ON true "
            "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.attnum "
            "WHERE k.conrelid = 'pg_temp.%1'::regclass AND k.contype = 'p' ORDER BY 1, 7")
            .arg(shape, shapeSql));
    while (q.next()) {
        if (q.value(0).toString() == QLatin1String("k"))
            wantedKey << q.value(1).toString();
        else
            wanted << QVariantList{q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
    }
    m_connection->exec(QStringLiteral("DROP TABLE pg_temp.") + shape);
    if (known)
        m_catalogue.knownAgain();

    for (const QVariantList& w : wanted) {
        const QString name = w[0].toString();
        const QString type = w[1].toString();
        const bool notNull = w[2].toBool();
        const QString def = w[3].toString();
        const bool identity = !w[4].toString().trimmed().isEmpty();
        const ColumnInfo have = Column(table, name);
        if (!have.exists) {
            QString definition = type;
            if (!def.isEmpty())
                definition += QStringLiteral(" DEFAULT ") + def;
            if (identity)
                definition += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
            if (notNull)
                definition += QStringLiteral(" NOT NULL");
            AddColumn(table, name, definition);
            if (identity)
                SyncIdentity(table, name);
            continue;
        }
        if (have.formatType != type && !holds(have, type))
            AlterColumn(table, name, type);
        if (notNull && !have.notNull)
            AlterColumn(table, name, Column(table, name).formatType, Nullability::NotNull);
        else if (!notNull && have.notNull && !have.identity)
            AlterColumn(table, name, Column(table, name).formatType, Nullability::Null);
        if (def != have.defaultExpr && !identity) {
            if (def.isEmpty())
                DropDefault(table, name);
            else
                SetDefault(table, name, def);
        }
        if (identity && !have.identity)
            AddIdentity(table, name);
        else if (!identity && have.identity)
            DropIdentity(table, name);
    }
    if (!wantedKey.isEmpty() && PrimaryKeyColumns(table).isEmpty()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("CONSTRAINT\\s+(\\w+)\\s+PRIMARY\\s+KEY"),
                               QRegularExpression::CaseInsensitiveOption)
                .match(columnsSql);
        AddPrimaryKey(table, m.hasMatch() ? m.captured(1) : table + QStringLiteral("_pkey"),
                      wantedKey.join(QLatin1Char(',')));
    }
    return false;
}

bool TUpgradeToolkit::CreateTableIfMissing(const QString& table, const QString& columnsSql) {
    RequirePlainIdentifier(table);
    if (TableExists(table))
        return false;
    changing();
    m_catalogue.checkKnown();
    m_connection->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columnsSql));
    m_catalogue.knowTableCreated(table);
    return true;
}

void TUpgradeToolkit::ReplacePrimaryKey(const QString& table, const QString& name,
                                        const QStringList& columns) {
    requireNames({table, name});
    QStringList wanted;
    for (const QString& c : columns)
        wanted << c.toLower();
    if (PrimaryKeyColumns(table) == wanted && PrimaryKeyName(table) == name.toLower())
        return;
    changing();
    const QString current = PrimaryKeyName(table);
    if (!current.isEmpty())
        m_connection->exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, current));
    m_connection->exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
                           .arg(table, name, wanted.join(QLatin1Char(','))));
}

void TUpgradeToolkit::SyncIdentity(const QString& table, const QString& column) {
    requireNames({table, column});
    changing();
    m_connection->exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                      "COALESCE((SELECT max(%2) FROM %1), 0) + 1, false)")
                           .arg(table, column),
                       {table.toLower(), column.toLower()});
}

void TUpgradeToolkit::ReseedIdentity(const QString& table, const QString& column, qint64 value) {
    requireNames({table, column});
    changing();
    m_connection->exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, false)"),
                       {table.toLower(), column.toLower(), value + 1});
}

void TUpgradeToolkit::AddIdentity(const QString& table, const QString& column) {
    requireNames({table, column});
    changing();
    if (!FindDefaultConstraint(table, column).isEmpty())
        DropDefault(table, column);
    m_connection->exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL, "
                                      "ALTER COLUMN %2 ADD GENERATED BY DEFAULT AS IDENTITY")
                           .arg(table, column));
    SyncIdentity(table, column);
}

void TUpgradeToolkit::DropIdentity(const QString& table, const QString& column) {
    requireNames({table, column});
    changing();
    m_connection->exec(
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP IDENTITY IF EXISTS").arg(table, column));
}

QString TUpgradeToolkit::ReadBuildNo() const {
    const QString value =
        Scalar(QStringLiteral("SELECT ertek FROM beallit WHERE lower(cim) = lower('DBBuildNo')")).toString();
    return value.isEmpty() ? QStringLiteral("0") : value;
}

void TUpgradeToolkit::WriteBuildNo(const QString& build) {
    if (HasRows(QStringLiteral("SELECT 1 FROM beallit WHERE lower(cim) = lower('DBBuildNo')")))
        m_connection->exec(
            QStringLiteral("UPDATE beallit SET ertek = ? WHERE lower(cim) = lower('DBBuildNo')"), {build});
    else
        m_connection->exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('DBBuildNo', ?)"),
                           {build});
}

void TUpgradeToolkit::CompactSerialNumbers() {
    changing();
    DbConnection& c = *m_connection;
    c.exec(QStringLiteral("DELETE FROM gyariszam WHERE length(gyariszam) = 0"));
    c.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.gyt"));
    c.exec(QStringLiteral(
        "CREATE TEMP TABLE gyt AS SELECT arukod, raktarkod, gyariszam, sum(mennyiseg) AS mennyiseg, "
        "count(*) AS sorok FROM gyariszam GROUP BY arukod, raktarkod, gyariszam"));
    // Only groups of several rows are summed into one; single rows keep their row and its id.
    c.exec(QStringLiteral(
        "DELETE FROM gyariszam g USING pg_temp.gyt t WHERE t.sorok > 1 AND g.arukod = t.arukod "
        "AND g.raktarkod = t.raktarkod AND g.gyariszam = t.gyariszam"));
    c.exec(QStringLiteral("INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) "
                          "SELECT arukod, raktarkod, gyariszam, mennyiseg FROM pg_temp.gyt WHERE sorok > 1"));
    c.exec(QStringLiteral("DROP TABLE pg_temp.gyt"));
}

void TUpgradeToolkit::AlterColumn(const QString& table, const QString& column, const QString& type,
                                  Nullability nullability) {
    m_types.AlterColumn(table, column, type, nullability);
}

void TUpgradeToolkit::AlterColumnTypes(const QString& table, const QStringList& columns,
                                       const QString& type) {
    m_types.AlterColumnTypes(table, columns, type);
}

void TUpgradeToolkit::Fill(const QString& table, const QList<QPair<QString, QString>>& columns,
                           const QString& condition, const QVariantList& params,
                           const QList<FillLookup>& lookups) {
    m_folds.Fill(table, columns, condition, params, lookups);
}

void TUpgradeToolkit::FillLedgerGross() {
    m_folds.FillLedgerGross();
}

void TUpgradeToolkit::BeginFold(bool acrossSteps) {
    m_folds.BeginFold(acrossSteps);
}

void TUpgradeToolkit::EndFoldedStep() {
    m_folds.EndFoldedStep();
}

bool TUpgradeToolkit::HoldsTypeChanges() const {
    return m_types.hasLaterAlters() || m_ranged.pending();
}

bool TUpgradeToolkit::HasPendingFill() const {
    return m_ranged.pending();
}

void TUpgradeToolkit::FillNextRange() {
    m_ranged.next();
}

void TUpgradeToolkit::EndFold() {
    m_folds.EndFold();
}

void TUpgradeToolkit::DiscardFold() {
    m_folds.DiscardFold();
}

void TUpgradeToolkit::FinishBulkUpdates() {
    m_room.FinishBulkUpdates();
}

void TUpgradeToolkit::BuildHeldIndexes(const std::function<void(DbConnection&)>& beginTransaction) {
    m_room.BuildHeldIndexes(beginTransaction);
}

void TUpgradeToolkit::PlaceBuiltIndexes() {
    m_room.PlaceBuiltIndexes();
}

void TUpgradeToolkit::RunBeside(const QStringList& statements, qsizetype atOnce) {
    m_room.RunBeside(statements, atOnce);
}

bool TUpgradeToolkit::HasHeldIndexes() const {
    return m_room.HasHeldIndexes();
}

void TUpgradeToolkit::FindUnfinishedRun() {
    m_room.FindUnfinishedRun();
    m_ranged.find();
}

void TUpgradeToolkit::SetBulkRows(double rows) {
    TUpgradeRoom::SetBulkRows(rows);
}

double TUpgradeToolkit::BulkRows() {
    return TUpgradeRoom::BulkRows();
}

void TUpgradeToolkit::StepStarted() {
    m_room.stepStarted();
    m_keysSet.clear();
}

void TUpgradeToolkit::StepCommitting() {
    m_catalogue.stepCommitting();
}

void TUpgradeToolkit::StepEnded(bool committed) {
    // The commit changed nothing the toolkit knew; a rollback undid what it knew of the step.
    m_catalogue.stepEnded(committed);
    m_room.stepEnded(committed);
    m_keysSet.clear();
    m_folds.stepEnded(committed);
    m_ranged.stepEnded(committed);
}

int CountBarSeparatedItems(const QString& text) {
    if (text.isEmpty())
        return 0;
    int n = text.count(QLatin1Char('|')) + 1;
    if (text.endsWith(QLatin1Char('|')))
        --n;
    return n;
}

} // namespace cv
