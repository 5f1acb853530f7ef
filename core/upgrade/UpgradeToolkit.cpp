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

// The memory of the sorts that a rewrite of a large table (CLUSTER, a type change) and an index build
// take, for their transaction: the server's default of 64 MB sorts the ledger of a million rows on disk
// in several runs; the memory is taken only as far as the sort needs it. An index of a large table is
// sorted by up to four of the server's workers besides the session (its default is two): the ledger's
// five indexes of a million rows took a sixth less. The workers share the same memory, and a server
// with fewer free workers starts fewer.
const char* const kRewriteMemory =
    "SET LOCAL maintenance_work_mem = '256MB'; SET LOCAL max_parallel_maintenance_workers = 4";
// The comment of an index held back for the end of the run: the mark, then the index's definition.
const char* const kHeldIndexMark = "cv: held back: ";
// The stand-in of a held-back index reserves its name without reading the table it is held back for:
// it is an empty partial index of the small settings table, its one key the number of that table in
// the catalogue (the table is dropped or made anew without taking it along, so the number tells
// whether the table it was held back for still stands). A stand-in made on its own table (an older
// program's, or one of a schema without the settings table) keeps the key (1).
const char* const kStandInHost = "beallit";
#define CV_STAND_IN_TABLE                                                                                    \
    "CASE WHEN x.indpred IS NOT NULL AND x.indexprs IS NOT NULL AND pg_get_expr(x.indpred, x.indrelid) = "   \
    "'false' AND pg_get_expr(x.indexprs, x.indrelid) ~ '^\\(\\d+\\)::bigint$' THEN "                         \
    "substring(pg_get_expr(x.indexprs, x.indrelid) FROM '\\d+')::oid ELSE x.indrelid END"
// The held-back indexes of the current schema, with their definitions, their stand-ins' numbers and
// whether the table they were held back for is gone, the costliest to build first: those of the
// largest table, over all its rows (a partial one sorts fewer), those whose first key is a text
// (compared by its collation, the ledger's name indexes took twice as long as its number ones).
const char* const kHeldIndexesSql =
    "SELECT c.relname, substr(d.description, 16), c.oid, t.oid IS NULL FROM pg_index x JOIN pg_class c "
    "ON c.oid = x.indexrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_description d ON d.objoid = c.oid AND "
    "d.classoid = 'pg_class'::regclass AND d.objsubid = 0 LEFT JOIN pg_class t ON t.oid = "
    "(" CV_STAND_IN_TABLE ") WHERE n.nspname = current_schema() AND "
    "starts_with(d.description, 'cv: held back: ') AND pg_get_expr(x.indpred, x.indrelid) = 'false' "
    "ORDER BY t.oid IS NULL DESC, pg_relation_size(t.oid) DESC, substr(d.description, 16) ~* "
    "'\\)\\s*WHERE\\s', "
    "NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = t.oid AND a.attname = "
    "lower(substring(substr(d.description, 16) FROM '\\(\\s*([A-Za-z_][A-Za-z0-9_]*)')) AND "
    "a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype, 'text'::regtype)), c.relname";
// The indexes built beside the stand-ins of held-back indexes are named after the stand-in's number
// in the catalogue; in the current schema, those a run built and did not put in their places.
const char* const kBuiltBesideMark = "cv_built_";
const char* const kBuiltBesideSql =
    "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
    "current_schema() AND c.relkind = 'i' AND starts_with(c.relname, 'cv_built_') ORDER BY 1";
// How many held-back indexes are built at once, each on a connection of its own (the upgrade's
// and four more): the server's workers are free while one build reads the table and another sorts
// (five index builds of a ledger of a million rows took 0.8 s four at a time against 2.2 s one after
// another, 0.65 s five at a time).
constexpr qsizetype kBuildsAtOnce = 5;

// The settings of a build side by side with others: the sort memory of a rewrite, and the server's
// workers. The server has eight of them for all its sessions (its default), and a build begun when
// they are taken sorts alone: four for each of five builds left three of the ledger's five indexes
// of a million rows without any (1.2-1.4 s for the five), two for each gave the four begun first
// theirs (0.65 s). The costliest builds begin first (see kHeldIndexesSql).
QString besideBuildSettings(qsizetype builds) {
    return QStringLiteral(
               "SET LOCAL maintenance_work_mem = '256MB'; SET LOCAL max_parallel_maintenance_workers = %1")
        .arg(builds <= 2 ? 4 : 2);
}

// What a run that never reached its end left for that end, in the current schema: the tables given
// room (fill factor 40, or the 45 of an older program, which the program gives no table for good),
// each with the index it is written in order of (the one it was clustered on, else its primary key),
// then the held-back indexes with their tables and definitions.
const char* const kUnfinishedSql =
    "SELECT 'r', c.relname, COALESCE((SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = "
    "x.indexrelid WHERE x.indrelid = c.oid AND x.indisclustered), (SELECT i.relname FROM pg_index x JOIN "
    "pg_class i ON i.oid = x.indexrelid WHERE x.indrelid = c.oid AND x.indisprimary)), NULL FROM pg_class c "
    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r' "
    "AND c.reloptions && ARRAY['fillfactor=40', 'fillfactor=45'] UNION ALL SELECT 'i', t.relname, c.relname, "
    "substr(d.description, 16) FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid JOIN pg_class t ON "
    "t.oid = (" CV_STAND_IN_TABLE ") JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_description d ON "
    "d.objoid = "
    "c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 WHERE n.nspname = current_schema() "
    "AND starts_with(d.description, 'cv: held back: ') AND pg_get_expr(x.indpred, x.indrelid) = 'false' "
    "ORDER BY 1 DESC, 2, 3";

// Every column of one relation of the current schema, in their order. The relation is found by its
// qualified name (no join over the catalogue to plan).
const char* const kColumnsSql =
    "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, pg_get_expr(d.adbin, d.adrelid), "
    "a.attidentity, a.atttypid::regtype::text, "
    "CASE WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) AND a.atttypmod > 0 "
    "THEN a.atttypmod - 4 ELSE -1 END "
    "FROM pg_attribute a "
    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "WHERE a.attrelid = to_regclass(quote_ident(current_schema()) || '.' || quote_ident(lower(?))) "
    "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum";

// The relations of the current schema with their kinds and numbers, an index with its table's number
// (a stand-in with the number of the table it was held back for).
const char* const kRelationsSql =
    "SELECT c.relname, c.relkind, c.oid::bigint, (" CV_STAND_IN_TABLE
    ")::bigint FROM pg_class c JOIN pg_namespace n ON "
    "n.oid = c.relnamespace LEFT JOIN pg_index x ON x.indexrelid = c.oid WHERE n.nspname = current_schema()";

// The relations of the current schema that a view reads (a view's rule depends on them), looked up
// from the schema's own relations (the dependencies of every view of the database are not read).
const char* const kReadByViewsSql =
    "SELECT t.relname FROM pg_class t WHERE t.relnamespace = to_regnamespace(quote_ident(current_schema())) "
    "AND t.relkind NOT IN ('i', 'I', 'c', 't') AND EXISTS (SELECT 1 FROM pg_depend d JOIN pg_rewrite r ON "
    "r.oid = d.objid WHERE d.refclassid = 'pg_class'::regclass AND d.refobjid = t.oid AND d.classid = "
    "'pg_rewrite'::regclass AND r.ev_class <> t.oid)";

// The server connection under the connection's driver; null when it has none.
pg_conn* serverConnectionOf(DbConnection& c) {
    return c.isOpen() ? LibpqSessionOf(c.database()) : nullptr;
}

void requireNames(std::initializer_list<QString> names) {
    for (const QString& n : names)
        RequirePlainIdentifier(n);
}

} // namespace

bool ColumnInfo::isCharacter() const {
    return dataType == QLatin1String("character varying") || dataType == QLatin1String("character") ||
           dataType == QLatin1String("text");
}

bool ColumnInfo::isFloat() const {
    return dataType == QLatin1String("double precision") || dataType == QLatin1String("real");
}

bool ColumnInfo::isSmallInt() const {
    return dataType == QLatin1String("smallint");
}

TUpgradeToolkit::TUpgradeToolkit(DbConnection& connection)
    : m_connection(&connection) {}

quint64 TUpgradeToolkit::exchangeMark() const {
    return m_connection->isOpen() ? m_connection->session().lastExchange() : 0;
}

QSqlQuery TUpgradeToolkit::readCatalogue(const QString& sql, const QVariantList& params) const {
    const bool known = m_known.stamp != 0 && m_known.stamp == exchangeMark();
    QSqlQuery q = m_connection->execCatalogue(sql, params);
    if (known)
        knownAgain();
    return q;
}

// A read of the catalogue, kept prepared while the steps change definitions.
QVariant TUpgradeToolkit::catalogueValue(const QString& sql, const QVariantList& params) const {
    QSqlQuery q = readCatalogue(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void TUpgradeToolkit::checkKnown() const {
    const quint64 mark = exchangeMark();
    if (m_known.stamp == mark && mark != 0)
        return;
    m_known = {};
    m_known.stamp = mark;
}

QChar TUpgradeToolkit::relationKind(const QString& name) const {
    checkKnown();
    if (!m_known.relationsRead) {
        QSqlQuery q = m_connection->execCatalogue(QString::fromLatin1(kRelationsSql));
        // An index stands in the schema of its table: its table is among the same rows.
        QHash<qint64, QString> numbered;
        QList<QPair<QString, qint64>> tableOf;
        while (q.next()) {
            const QString relation = q.value(0).toString();
            const QString kind = q.value(1).toString();
            m_known.relations.insert(relation, kind.isEmpty() ? QChar() : kind.at(0));
            numbered.insert(q.value(2).toLongLong(), relation);
            if (!q.value(3).isNull())
                tableOf.append({relation, q.value(3).toLongLong()});
        }
        for (const auto& [index, table] : std::as_const(tableOf))
            m_known.indexes.insert(index, numbered.value(table));
        m_known.relationsRead = true;
        m_known.indexesUnread.clear();
        knownAgain();
    }
    return m_known.relations.value(name.toLower());
}

const QHash<QString, std::optional<ColumnInfo>>& TUpgradeToolkit::columnsOf(const QString& table,
                                                                            const QString& detailsOf) const {
    checkKnown();
    const QString key = table.toLower();
    auto known = m_known.columns.find(key);
    if (known != m_known.columns.end()) {
        const auto column = known->constFind(detailsOf.toLower());
        if (detailsOf.isEmpty() || column == known->cend() || column->has_value())
            return *known;
    }
    QHash<QString, std::optional<ColumnInfo>> columns;
    QSqlQuery q = m_connection->execCatalogue(QString::fromLatin1(kColumnsSql), {table});
    while (q.next()) {
        ColumnInfo info;
        info.exists = true;
        info.formatType = q.value(1).toString();
        info.notNull = q.value(2).toBool();
        info.defaultExpr = q.value(3).toString();
        info.identity = !q.value(4).toString().trimmed().isEmpty();
        info.dataType = q.value(5).toString();
        if (info.dataType.startsWith(QLatin1String("timestamp")))
            info.dataType = QStringLiteral("timestamp");
        info.charLength = q.value(6).toInt();
        columns.insert(q.value(0).toString(), info);
    }
    knownAgain();
    return *m_known.columns.insert(key, columns);
}

void TUpgradeToolkit::knowColumnChanged(const QString& table, const QString& column) {
    const auto known = m_known.columns.find(table.toLower());
    if (known != m_known.columns.end() && known->contains(column.toLower()))
        known->insert(column.toLower(), std::nullopt);
}

void TUpgradeToolkit::knowColumnAdded(const QString& table, const QString& column) {
    const auto known = m_known.columns.find(table.toLower());
    if (known != m_known.columns.end())
        known->insert(column.toLower(), std::nullopt);
}

// The index (or its empty stand-in, held back) stands in the catalogue under its name.
void TUpgradeToolkit::knowIndexCreated(const QString& table, const QString& index) {
    if (m_known.relationsRead) {
        m_known.relations.insert(index.toLower(), QLatin1Char('i'));
        m_known.indexes.insert(index.toLower(), table.toLower());
    }
    knownAgain();
}

void TUpgradeToolkit::knowTableCreated(const QString& table) {
    const QString key = table.toLower();
    m_known.columns.remove(key);
    if (m_known.relationsRead) {
        m_known.relations.insert(key, QLatin1Char('r'));
        m_known.indexesUnread.insert(key);
    }
    knownAgain();
}

bool TUpgradeToolkit::TableExists(const QString& table) const {
    const QChar kind = relationKind(table);
    return kind == QLatin1Char('r') || kind == QLatin1Char('p');
}

bool TUpgradeToolkit::ViewExists(const QString& view) const {
    const QChar kind = relationKind(view);
    return kind == QLatin1Char('v') || kind == QLatin1Char('m');
}

bool TUpgradeToolkit::RoutineExists(const QString& name) const {
    return catalogueValue(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                                         "p.pronamespace WHERE n.nspname = current_schema() AND p.proname = "
                                         "lower(?)"),
                          {name})
               .toLongLong() > 0;
}

bool TUpgradeToolkit::TriggerExists(const QString& name) const {
    return catalogueValue(
               QStringLiteral("SELECT count(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                              "current_schema() AND g.tgname = lower(?) AND NOT g.tgisinternal"),
               {name})
               .toLongLong() > 0;
}

bool TUpgradeToolkit::HasColumn(const QString& table, const QString& column) const {
    if (hasLaterAlter(table, column))
        return Column(table, column).exists;
    return columnsOf(table).contains(column.toLower());
}

ColumnInfo TUpgradeToolkit::Column(const QString& table, const QString& column) const {
    // A type change waiting for the fold's end is the column's form from now on.
    if (hasLaterAlter(table, column))
        const_cast<TUpgradeToolkit*>(this)->runLaterAlters(table.toLower());
    const auto& columns = columnsOf(table, column);
    const auto found = columns.constFind(column.toLower());
    return found == columns.cend() || !found->has_value() ? ColumnInfo() : **found;
}

int TUpgradeToolkit::CharLength(const QString& table, const QString& column) const {
    const ColumnInfo c = Column(table, column);
    if (!c.exists || !c.isCharacter())
        return -1;
    return c.dataType == QLatin1String("text") ? std::numeric_limits<int>::max() : c.charLength;
}

QStringList TUpgradeToolkit::ColumnNames(const QString& table) const {
    QStringList names;
    QSqlQuery q = readCatalogue(
        QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                       "AND c.relname = lower(?) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
        {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool TUpgradeToolkit::IndexExists(const QString& table, const QString& index) const {
    for (const LaterIndex& later : m_laterIndexes)
        if (later.table == table.toLower() && later.name == index.toLower())
            return true;
    checkKnown();
    if (m_known.indexesUnread.contains(table.toLower()))
        m_known.relationsRead = false;
    relationKind(index);
    const auto found = m_known.indexes.constFind(index.toLower());
    return found != m_known.indexes.cend() && *found == table.toLower();
}

QString TUpgradeToolkit::FindDefaultConstraint(const QString& table, const QString& column) const {
    return Column(table, column).defaultExpr;
}

QStringList TUpgradeToolkit::PrimaryKeyColumns(const QString& table) const {
    QStringList columns;
    QSqlQuery q = readCatalogue(
        QStringLiteral("SELECT a.attname FROM pg_constraint k "
                       "JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS u(attnum, pos) ON true "
                       "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.attnum "
                       "WHERE k.conrelid = to_regclass(quote_ident(current_schema()) || '.' || "
                       "quote_ident(lower(?))) AND k.contype = 'p' ORDER BY u.pos"),
        {table});
    while (q.next())
        columns << q.value(0).toString();
    return columns;
}

QString TUpgradeToolkit::PrimaryKeyName(const QString& table) const {
    return catalogueValue(
               QStringLiteral("SELECT k.conname FROM pg_constraint k WHERE k.conrelid = "
                              "to_regclass(quote_ident(current_schema()) || '.' || quote_ident(lower(?))) "
                              "AND k.contype = 'p'"),
               {table})
        .toString();
}

QString TUpgradeToolkit::RoutineSource(const QString& name) const {
    return catalogueValue(
               QStringLiteral("SELECT string_agg(p.prosrc, chr(10)) FROM pg_proc p JOIN pg_namespace n "
                              "ON n.oid = p.pronamespace WHERE n.nspname = current_schema() AND p.proname = "
                              "lower(?)"),
               {name})
        .toString();
}

QVariant TUpgradeToolkit::Scalar(const QString& sql, const QVariantList& params) const {
    runFillsNamedIn(sql);
    return m_connection->scalar(sql, params);
}

qint64 TUpgradeToolkit::Count(const QString& sql, const QVariantList& params) const {
    runFillsNamedIn(sql);
    return m_connection
        ->scalar(QStringLiteral("SELECT count(*) FROM (") + sql + QStringLiteral(") cv_q"), params)
        .toLongLong();
}

bool TUpgradeToolkit::HasRows(const QString& sql, const QVariantList& params) const {
    runFillsNamedIn(sql);
    return m_connection->scalar(QStringLiteral("SELECT EXISTS (") + sql + QLatin1Char(')'), params).toBool();
}

QList<QVariantList> TUpgradeToolkit::Rows(const QString& sql, const QVariantList& params) const {
    runFillsNamedIn(sql);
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

// Whether the text is one statement without comments, so that statements put before and after it in
// the same text run as written.
bool isOneStatement(const QString& sql) {
    static const QRegularExpression otherText(QStringLiteral(";\\s*\\S|--|/\\*"));
    return !otherText.match(sql).hasMatch();
}

// The table an UPDATE statement writes, in lower case; empty for another statement.
QString updatedTable(const QString& sql) {
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = update.match(sql);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

} // namespace

QString TUpgradeToolkit::prepareChange(const QString& sql, const QVariantList& params) {
    runFillsNamedIn(sql);
    changing();
    roomForUpdate(sql, params);
    keysFromHighest(sql);
    QString text = sql;
    if (const QString trigger = idleTriggerOf(sql); !trigger.isEmpty()) {
        // One text: outside a transaction its statements stand or fall together, inside one they go
        // with it, so the trigger is never left switched off.
        text =
            QStringLiteral("ALTER TABLE konyv DISABLE TRIGGER %1; %2;\nALTER TABLE konyv ENABLE TRIGGER %1")
                .arg(trigger, QString(sql).remove(kTrailingSemicolon));
    }
    if (passesOverRoomyTable(sql) && isOneStatement(sql) && m_connection->inTransaction()) {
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
    const QString table = updatedTable(sql);
    return !table.isEmpty() && isRoomy(table);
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
        const QString table = updatedTable(sql);
        if (!m_fills.isEmpty() || (!table.isEmpty() && !m_small.contains(table) && !isRoomy(table)))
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

namespace {

// Below this many rows a table is rewritten faster than it is prepared for it.
double g_bulkRows = 20000;

// The parameters of a text's "?" marks, taken from the front of the list.
QVariantList takeParams(const QString& text, QVariantList& params) {
    QVariantList taken;
    for (qsizetype n = text.count(QLatin1Char('?')); n > 0 && !params.isEmpty(); --n)
        taken << params.takeFirst();
    return taken;
}

bool isWordCharacter(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_');
}

// Whether the text names the word as a whole word, in any case (as \b...\b finds it). Every statement
// of a step is looked through for the names of the waiting fills' columns: a name, letters, digits
// and underscores, is looked for by a plain search; another word by an expression.
bool namesWord(const QString& text, const QString& word) {
    if (word.isEmpty() || !std::all_of(word.cbegin(), word.cend(), isWordCharacter))
        return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(text)
            .hasMatch();
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !isWordCharacter(text.at(at - 1))) &&
            (end == text.size() || !isWordCharacter(text.at(end))))
            return true;
    }
    return false;
}

} // namespace

void TUpgradeToolkit::Fill(const QString& table, const QList<QPair<QString, QString>>& columns,
                           const QString& condition, const QVariantList& params,
                           const QList<FillLookup>& lookups) {
    RequirePlainIdentifier(table);
    for (const FillLookup& lookup : lookups)
        requireNames({lookup.table, lookup.alias});
    WaitingFill fill{table.toLower(), {}, {}, condition, {}, lookups};
    QVariantList rest = params;
    QStringList sets;
    for (const auto& [column, expression] : columns) {
        RequirePlainIdentifier(column);
        fill.columns.append({column.toLower(), expression});
        fill.columnParams << takeParams(expression, rest);
        sets << QStringLiteral("%1 = %2").arg(column, expression);
    }
    fill.conditionParams = takeParams(condition, rest);
    if (!rest.isEmpty())
        throw ECorvantis(MessageText(QStringLiteral("a fill has more parameters than marks")));
    bool optional = false;
    for (const FillLookup& lookup : lookups)
        optional = optional || lookup.optional;
    const QString statement = lookups.isEmpty() ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                      .arg(table, sets.join(QStringLiteral(", ")), condition)
                              : lookups.size() == 1 && !optional
                                  ? QStringLiteral("UPDATE %1 SET %2 FROM %3 %4 WHERE (%5) AND (%6)")
                                        .arg(table, sets.join(QStringLiteral(", ")), lookups[0].table,
                                             lookups[0].alias, lookups[0].on.arg(table), condition)
                                  : lookupUpdate(table, sets, lookups, foundTest(lookups, condition));
    // A fill that reads or writes again what a waiting one writes comes after it, and so does one
    // that reads another row under a lookup's name.
    runFillsNamedIn(statement);
    bool clash = false;
    for (const WaitingFill& waiting : std::as_const(m_fills))
        for (const FillLookup& theirs : waiting.lookups)
            for (const FillLookup& mine : lookups)
                clash = clash || (theirs.alias.toLower() == mine.alias.toLower() && !(theirs == mine));
    if (clash)
        runFills();
    if (!m_folding || !mayFold(fill.table, statement, !lookups.isEmpty())) {
        Exec(statement, params);
        return;
    }
    changing();
    m_fills.append(fill);
}

QString TUpgradeToolkit::lookupUpdate(const QString& table, const QStringList& sets,
                                      const QList<FillLookup>& lookups, const QString& where) const {
    const QString key = PrimaryKeyColumns(table).value(0);
    if (key.isEmpty())
        throw ECorvantis(MessageText(QStringLiteral("a fill with a lookup needs a primary key of ") + table));
    // The joined row of the table comes as one value, so that the fills' own column names stay the
    // filled row's; the server reads its columns as plain columns.
    QString from =
        QStringLiteral("(SELECT cv_k.%1 AS cv_key, cv_k AS cv_row FROM %2 cv_k) cv_t").arg(key, table);
    for (const FillLookup& lookup : lookups)
        from += QStringLiteral(" LEFT JOIN %1 %2 ON %3")
                    .arg(lookup.table, lookup.alias, lookup.on.arg(QStringLiteral("(cv_t.cv_row)")));
    return QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE cv_t.cv_key = %1.%4 AND (%5)")
        .arg(table, sets.join(QStringLiteral(", ")), from, key, where);
}

QString TUpgradeToolkit::foundTest(const QList<FillLookup>& lookups, const QString& condition) {
    QStringList tests;
    for (const FillLookup& lookup : lookups)
        if (!lookup.optional)
            tests << QStringLiteral("%1.ctid IS NOT NULL").arg(lookup.alias);
    tests << QStringLiteral("(%1)").arg(condition);
    return QStringLiteral("(%1)").arg(tests.join(QStringLiteral(" AND ")));
}

void TUpgradeToolkit::FillLedgerGross() {
    const QScopedValueRollback filling(m_grossFilling, true);
    const qsizetype waiting = m_fills.size();
    Fill(QStringLiteral("konyv"),
         {{QStringLiteral("brutto"),
           RoundedTo(QStringLiteral("konyv.netto + konyv.afaertek"), QStringLiteral("konyv.knetto"))}},
         QStringLiteral(
             "konyv.brutto IS NULL AND konyv.netto + konyv.afaertek IS NOT NULL AND konyv.knetto IS "
             "NOT NULL"));
    // The fill waits in the fold: the trigger sits out what comes before it.
    if (m_fills.size() > waiting)
        m_grossWaiting = true;
}

void TUpgradeToolkit::BeginFold() {
    m_fills.clear();
    m_folding = true;
}

void TUpgradeToolkit::EndFold() {
    runFills();
    runLaterAlters();
    m_folding = false;
}

bool TUpgradeToolkit::hasLaterAlter(const QString& table, const QString& column) const {
    for (const LaterAlter& later : m_laterAlters)
        if (later.table == table.toLower() && (column.isEmpty() || later.columns.contains(column.toLower())))
            return true;
    return false;
}

void TUpgradeToolkit::runLaterAlters(const QString& table) {
    for (qsizetype i = 0; i < m_laterAlters.size();) {
        if (!table.isEmpty() && m_laterAlters[i].table != table) {
            ++i;
            continue;
        }
        const LaterAlter later = m_laterAlters.takeAt(i);
        // The table's waiting fills write it first: the rewrite of the type change is its last one.
        bool filled = false;
        for (const WaitingFill& fill : std::as_const(m_fills))
            filled = filled || fill.table == later.table;
        if (filled)
            runFills();
        QList<DependentView> views;
        for (const QString& column : later.columns)
            views << dropViewsUsing(later.table, column);
        QStringList actions = later.actions;
        const bool roomy = isRoomy(later.table);
        QString file;
        if (roomy) {
            // The table given room is written compact by the same rewrite, as the end of the run would.
            actions.prepend(QStringLiteral("SET WITHOUT CLUSTER"));
            actions.prepend(QStringLiteral("RESET (fillfactor)"));
            file = m_connection->scalar(QStringLiteral("SELECT pg_relation_filenode(?)::text"), {later.table})
                       .toString();
        }
        rewriteMemory();
        m_connection->exec(
            QStringLiteral("ALTER TABLE %1 %2").arg(later.table, actions.join(QStringLiteral(", "))));
        // A change that did not rewrite the table leaves it for the compaction at the end.
        if (roomy &&
            m_connection->scalar(QStringLiteral("SELECT pg_relation_filenode(?)::text"), {later.table})
                    .toString() != file) {
            for (qsizetype r = m_roomy.size() - 1; r >= 0; --r)
                if (m_roomy[r].first == later.table)
                    m_roomy.removeAt(r);
            m_compacted.insert(later.table);
        }
        recreateViews(views);
    }
}

void TUpgradeToolkit::DiscardFold() {
    m_fills.clear();
    m_grossWaiting = false;
    m_laterAlters.clear();
    m_folding = false;
}

bool TUpgradeToolkit::mayFold(const QString& table, const QString& statement, bool lookups) const {
    QSqlQuery q = readCatalogue(
        QStringLiteral(
            "SELECT CASE WHEN c.reltuples < 0 THEN pg_relation_size(c.oid) / 100 ELSE c.reltuples "
            "END, (SELECT count(*) FROM pg_trigger g WHERE g.tgrelid = c.oid AND NOT "
            "g.tgisinternal AND g.tgenabled <> 'D' AND g.tgname <> ?), (SELECT a.attname FROM "
            "pg_index x JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = x.indkey[0] WHERE "
            "x.indrelid = c.oid AND x.indisprimary AND x.indnatts = 1) FROM pg_class c JOIN "
            "pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
            "c.relname = ? AND c.relkind = 'r'"),
        {idleTriggerOf(statement), table});
    return q.next() && VariantToFloat(q.value(0)) >= g_bulkRows && q.value(1).toLongLong() == 0 &&
           (!lookups || !q.value(2).toString().isEmpty());
}

void TUpgradeToolkit::runFillsNamedIn(const QString& text) const {
    // A waiting type change before a statement that names its table and its column.
    for (const LaterAlter& later : m_laterAlters)
        if (namesWord(text, later.table))
            for (const QString& column : later.columns)
                if (namesWord(text, column)) {
                    const_cast<TUpgradeToolkit*>(this)->runLaterAlters(later.table);
                    return runFillsNamedIn(text);
                }
    for (const WaitingFill& fill : m_fills)
        for (const auto& column : fill.columns)
            if (namesWord(text, column.first)) {
                // The waiting fills are this toolkit's own writes, due before the statement reads.
                const_cast<TUpgradeToolkit*>(this)->runFills();
                return;
            }
}

void TUpgradeToolkit::runFillsOf(const QString& table, const QString& column) {
    for (const WaitingFill& fill : std::as_const(m_fills)) {
        if (fill.table != table.toLower())
            continue;
        bool named = column.isEmpty() || namesWord(fill.condition, column);
        for (const auto& [written, expression] : fill.columns)
            named = named || written == column.toLower() || namesWord(expression, column);
        if (named) {
            runFills();
            return;
        }
    }
}

void TUpgradeToolkit::runFills() {
    if (m_fills.isEmpty())
        return;
    const QList<WaitingFill> fills = std::exchange(m_fills, {});
    const QScopedValueRollback filling(m_grossFilling, std::exchange(m_grossWaiting, false));
    QStringList tables;
    for (const WaitingFill& fill : fills)
        if (!tables.contains(fill.table))
            tables << fill.table;
    for (const QString& table : tables) {
        QList<WaitingFill> own;
        for (const WaitingFill& fill : fills)
            if (fill.table == table)
                own << fill;
        if (own.size() == 1) {
            const WaitingFill& fill = own.first();
            QVariantList params;
            for (const QVariantList& p : fill.columnParams)
                params << p;
            m_folding = false;
            Fill(table, fill.columns, fill.condition, params + fill.conditionParams, fill.lookups);
            m_folding = true;
        } else {
            // Each column takes its fill's value where the fill's condition holds (a condition that is
            // not true leaves the column as it is, as the fill's own WHERE leaves the row). The
            // lookups of all the fills join every row of the table, each under its own name.
            QList<FillLookup> lookups;
            for (const WaitingFill& fill : own)
                for (const FillLookup& lookup : fill.lookups)
                    if (!lookups.contains(lookup))
                        lookups << lookup;
            QStringList sets, conditions;
            QVariantList params, conditionParams;
            for (const WaitingFill& fill : own) {
                const QString condition = foundTest(fill.lookups, fill.condition);
                for (qsizetype i = 0; i < fill.columns.size(); ++i) {
                    sets << QStringLiteral("%1 = CASE WHEN %2 THEN (%3) ELSE %4.%1 END")
                                .arg(fill.columns[i].first, condition, fill.columns[i].second, table);
                    params << fill.conditionParams << fill.columnParams[i];
                }
                conditions << condition;
                conditionParams << fill.conditionParams;
            }
            const QString where = conditions.join(QStringLiteral(" OR "));
            Exec(lookups.isEmpty() ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(table, sets.join(QStringLiteral(", ")), where)
                                   : lookupUpdate(table, sets, lookups, where),
                 params + conditionParams);
        }
        // An index held back for the fill of a table that got no room is built now.
        if (!isRoomy(table) && !m_compacted.contains(table))
            createLaterIndexes(table);
    }
}

// The ledger's row trigger only fills a gross value that is missing, and costs a call of its function
// for every row an update rewrites (a fill of the whole ledger took twice as long with it). An update
// of the large ledger that leaves the gross value alone, while no row lacks one, goes without it: the
// trigger would change no row.
QString TUpgradeToolkit::idleTriggerOf(const QString& sql) const {
    static const QRegularExpression ledgerUpdate(QStringLiteral("^\\s*UPDATE\\s+konyv\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gross(QStringLiteral("\\bbrutto\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // One statement without comments: nothing else runs without the trigger, and nothing hides the
    // statement that switches it on again.
    // What the trigger reads besides the gross value itself, named before "=" (conservatively: also
    // a comparison counts as a write).
    static const QRegularExpression grossInput(QStringLiteral("\\b(netto|afaertek|knetto)\\s*="),
                                               QRegularExpression::CaseInsensitiveOption);
    // The gross fill of the toolkit is waiting or running: the rows without a gross value get it from
    // the fill (see FillLedgerGross), as long as the update changes nothing the value is made of.
    const bool ownGross = (m_grossFilling || (m_grossWaiting && !gross.match(sql).hasMatch())) &&
                          !grossInput.match(sql).hasMatch();
    if (!isRoomy(QStringLiteral("konyv")) || !ledgerUpdate.match(sql).hasMatch() ||
        (!ownGross && gross.match(sql).hasMatch()) || !isOneStatement(sql))
        return {};
    const QString trigger = QStringLiteral("konyvbruttotr");
    // The enabled trigger and the gross column, by their identities.
    const QString enabled =
        catalogueValue(
            QStringLiteral("SELECT g.oid::text || '/' || a.attnum FROM pg_trigger g JOIN pg_class c "
                           "ON c.oid = g.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'brutto' AND "
                           "NOT a.attisdropped WHERE n.nspname = current_schema() AND c.relname = "
                           "'konyv' AND g.tgname = ? AND g.tgenabled = 'O'"),
            {trigger})
            .toString();
    if (enabled.isEmpty())
        return {};
    // While this trigger is on, every row written gets a gross value, and the updates it sits out name
    // no gross value: once no row lacks one, none comes to lack one for as long as the same trigger
    // stays on the same column (a failing step clears what was found, see StepEnded). The search reads
    // the whole ledger, so it runs once.
    if (ownGross)
        return trigger;
    if (m_grossComplete != enabled) {
        if (m_connection->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM konyv WHERE brutto IS NULL)"))
                .toBool())
            return {};
        m_grossComplete = enabled;
    }
    return trigger;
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

void TUpgradeToolkit::SetBulkRows(double rows) {
    g_bulkRows = rows;
}

double TUpgradeToolkit::BulkRows() {
    return g_bulkRows;
}

// The tables of an old company are full to the last byte of their pages: a step that fills a new
// column writes a new version of every row on another page, with an entry in every index, and the
// table grows by a whole copy each time (a ledger of 100,000 rows took a second per fill, and the
// steps fill it six times). With room on the pages, the new versions stay beside the old ones.
void TUpgradeToolkit::roomForUpdate(const QString& sql, const QVariantList& params) {
    const QString table = updatedTable(sql);
    if (table.isEmpty())
        return;
    for (const auto& roomy : std::as_const(m_roomy))
        if (roomy.first == table)
            return;
    // A table found small is not asked again in the run (the room only makes the updates cheaper).
    if (m_small.contains(table))
        return;
    QSqlQuery size = readCatalogue(
        QStringLiteral(
            "SELECT CASE WHEN c.reltuples < 0 THEN pg_relation_size(c.oid) / 100 ELSE c.reltuples END, "
            "(SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
            "WHERE x.indrelid = c.oid AND x.indisprimary) FROM pg_class c JOIN pg_namespace n ON "
            "n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = ? AND "
            "c.relkind = 'r'"),
        {table});
    if (!size.next() || VariantToFloat(size.value(0)) < g_bulkRows || size.value(1).toString().isEmpty()) {
        m_small.insert(table);
        return;
    }
    const double rows = VariantToFloat(size.value(0));
    const QString key = size.value(1).toString();
    // Only an update of most of the rows: the server's own estimate.
    QSqlQuery explained = m_connection->exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + sql, params);
    if (!explained.next())
        return;
    const QJsonArray plan = QJsonDocument::fromJson(explained.value(0).toString().toUtf8()).array();
    const QJsonArray below = plan.at(0)
                                 .toObject()
                                 .value(QStringLiteral("Plan"))
                                 .toObject()
                                 .value(QStringLiteral("Plans"))
                                 .toArray();
    const double touched =
        below.isEmpty() ? 0 : below.at(0).toObject().value(QStringLiteral("Plan Rows")).toDouble();
    if (touched < rows / 2)
        return;
    // The table is written once onto pages filled to 40 %, where this update and the later ones find
    // room for each row's new version beside the old one: writing the compact table takes less than
    // half of what an update that moves every row to a new page takes (with an entry in every index
    // for each row). The ledger's second pass writes rows wider by its new columns: at 45 % a fifth of
    // them found no room beside their old versions and moved.
    m_connection->exec(QStringLiteral("ALTER TABLE %1 SET (fillfactor = 40)").arg(table));
    rewriteMemory();
    m_connection->exec(QStringLiteral("CLUSTER %1 USING %2").arg(table, key));
    m_roomy.append({table, key});
}

void TUpgradeToolkit::rewriteMemory() {
    // Outside a transaction the statement stands alone and keeps the server's default.
    if (m_connection->inTransaction())
        m_connection->session().sendWithNext(QByteArray(kRewriteMemory));
}

void TUpgradeToolkit::FindUnfinishedRun() {
    QSqlQuery q = m_connection->execCatalogue(QString::fromLatin1(kUnfinishedSql));
    while (q.next()) {
        const QString table = q.value(1).toString();
        const QString name = q.value(2).toString();
        if (q.value(0).toString() == QLatin1String("r")) {
            // The run that gave the room wrote the table once already: this run's updates use that
            // room, its type change or its end writes the table compact, and nothing clusters it again.
            if (!isRoomy(table))
                m_roomy.append({table, name});
            continue;
        }
        bool known = false;
        for (const LaterIndex& later : std::as_const(m_laterIndexes))
            known = known || later.name == name;
        if (!known)
            m_laterIndexes.append({table, name, q.value(3).toString(), true});
    }
}

void TUpgradeToolkit::FinishBulkUpdates() {
    for (const auto& [table, key] : std::as_const(m_roomy)) {
        m_connection->exec(QStringLiteral("ALTER TABLE %1 RESET (fillfactor)").arg(table));
        // A table without an index to write it in order of keeps its pages as they are; the rows
        // written from now on fill them whole again.
        if (!key.isEmpty()) {
            rewriteMemory();
            m_connection->exec(QStringLiteral("CLUSTER %1 USING %2").arg(table, key));
        }
        m_connection->exec(QStringLiteral("ALTER TABLE %1 SET WITHOUT CLUSTER").arg(table));
        m_compacted.insert(table);
    }
    m_roomy.clear();
    // What an earlier run built beside its stand-ins and did not put in their places goes: this run
    // builds it again.
    for (const QVariantList& left : Rows(QString::fromLatin1(kBuiltBesideSql))) {
        RequirePlainIdentifier(left.at(0).toString());
        m_connection->exec(QStringLiteral("DROP INDEX ") + left.at(0).toString());
    }
    // Built once, over the compact table: every index held back in the catalogue, also those of an
    // earlier run that ended before its own end (killed, or without power). A single one is built
    // here; several are built beside their stand-ins at once (BuildHeldIndexes), once this
    // transaction has committed the compact tables, and put in their places after.
    // The stand-in of an index whose table was dropped since (or made anew) goes, as it would have
    // gone with the table.
    QList<QVariantList> held;
    QStringList gone;
    for (const QVariantList& index : Rows(QString::fromLatin1(kHeldIndexesSql))) {
        if (index.at(3).toBool())
            gone << index.at(0).toString();
        else
            held << index;
    }
    if (!gone.isEmpty()) {
        for (const QString& name : std::as_const(gone))
            RequirePlainIdentifier(name);
        m_connection->exec(QStringLiteral("DROP INDEX ") + gone.join(QStringLiteral(", ")));
    }
    m_besideBuilds.clear();
    if (held.size() == 1)
        buildHeldIndex(held.at(0).at(0).toString(), held.at(0).at(1).toString());
    else
        for (const QVariantList& index : held)
            m_besideBuilds.append({index.at(0).toString(), index.at(1).toString(),
                                   QLatin1String(kBuiltBesideMark) + index.at(2).toString()});
    m_laterIndexes.clear();
}

void TUpgradeToolkit::BuildHeldIndexes(const std::function<void(DbConnection&)>& beginTransaction) {
    if (m_besideBuilds.isEmpty())
        return;
    const qsizetype wanted = std::min(kBuildsAtOnce, m_besideBuilds.size());
    QStringList committed;
    try {
        QStringList statements;
        for (const BesideBuild& b : std::as_const(m_besideBuilds)) {
            RequirePlainIdentifier(b.built);
            statements << QStringLiteral("CREATE INDEX %1 %2").arg(b.built, b.definition);
        }
        runBeside(statements, wanted, besideBuildSettings(wanted), beginTransaction,
                  [&](qsizetype i) { committed << m_besideBuilds.at(i).built; });
    } catch (...) {
        m_besideBuilds.clear();
        // The builds that committed go too, so that the failed run leaves the stand-ins alone; should
        // that fail as well, the next run drops them.
        if (!committed.isEmpty() && !m_connection->inTransaction()) {
            try {
                m_connection->exec(QStringLiteral("DROP INDEX IF EXISTS ") +
                                   committed.join(QStringLiteral(", ")));
            } catch (const EDbError&) {
            }
        }
        throw;
    }
}

void TUpgradeToolkit::RunBeside(const QStringList& statements, qsizetype atOnce) {
    runBeside(statements, atOnce, QString(), beginBesideTransaction, {});
}

void TUpgradeToolkit::runBeside(const QStringList& statements, qsizetype atOnce, const QString& settings,
                                const std::function<void(DbConnection&)>& beginTransaction,
                                const std::function<void(qsizetype)>& committed) {
    if (statements.isEmpty())
        return;
    // The upgrade's own connection takes the first statement, in the caller's transaction when it is
    // in one (it commits with the caller's work); the connections opened beside it log in as it
    // does, in its schema, with its time-outs and program identifier, and each starts its statement
    // as soon as it is in, while the next one logs in. They close on every path, a failed one's
    // transaction rolled back.
    const bool joined = m_connection->inTransaction();
    const qsizetype wanted = std::min(atOnce, statements.size());
    std::vector<std::unique_ptr<DbConnection>> opened;
    struct Work {
        DbConnection* connection;
        std::shared_ptr<DbDeferred> running;
        qsizetype statement = -1;
    };
    std::vector<Work> works;
    works.reserve(size_t(wanted));
    qsizetype next = 0;
    const auto ownTransaction = [&](const Work& w) { return !joined || w.connection != m_connection; };
    const auto start = [&](Work& w) {
        DbConnection& c = *w.connection;
        if (ownTransaction(w)) {
            c.beginTrans();
            if (beginTransaction)
                beginTransaction(c);
        }
        if (!settings.isEmpty())
            c.exec(settings);
        w.statement = next;
        w.running = c.sendDeferred(statements.at(next++));
    };
    m_known = {};
    try {
        start(works.emplace_back(Work{m_connection, {}, -1}));
        while (qsizetype(works.size()) < wanted) {
            auto c = std::make_unique<DbConnection>(m_connection->componentName());
            c->setParams(m_connection->params());
            c->setConnectionTimeout(m_connection->connectionTimeout());
            c->setCommandTimeout(m_connection->commandTimeout());
            try {
                c->open();
            } catch (const EConnectError&) {
                // A server without a free connection works on fewer, at the least on the upgrade's own.
                break;
            }
            opened.push_back(std::move(c));
            start(works.emplace_back(Work{opened.back().get(), {}, -1}));
        }
        // Each connection commits its work as soon as its answer is in, whichever comes first (a
        // long statement keeps no other from committing), and takes the next one waiting.
        for (;;) {
            std::vector<pollfd> sockets;
            Work* answered = nullptr;
            for (Work& w : works) {
                if (!w.running)
                    continue;
                pg_conn* server = serverConnectionOf(*w.connection);
                // A connection whose answer is in, or that cannot tell (its failure is raised when
                // the answer is taken).
                if (!server || !PQconsumeInput(server) || !PQisBusy(server)) {
                    answered = &w;
                    break;
                }
                sockets.push_back({PQsocket(server), POLLIN, 0});
            }
            if (!answered) {
                if (sockets.empty())
                    break;
                // Nothing came within a tenth of a second: the window shows the progress again.
                if (::poll(sockets.data(), nfds_t(sockets.size()), 100) == 0)
                    CallServerWaitHook();
                continue;
            }
            answered->running->value();
            answered->running.reset();
            if (ownTransaction(*answered)) {
                answered->connection->commitTrans();
                if (committed)
                    committed(answered->statement);
            }
            if (next < statements.size())
                start(*answered);
        }
    } catch (...) {
        // The first failure is the one reported: the other statements are stopped and undone (the
        // caller's transaction with them, which failed too).
        for (Work& w : works)
            if (pg_conn* server = w.running ? serverConnectionOf(*w.connection) : nullptr)
                CancelRunningStatement(server);
        for (Work& w : works) {
            if (w.running)
                w.running->cancel();
            RollbackFailedWork(*w.connection);
        }
        throw;
    }
}

void TUpgradeToolkit::PlaceBuiltIndexes() {
    if (m_besideBuilds.isEmpty())
        return;
    // The stand-ins go and the built indexes take their names, all in the one transaction: a run
    // killed before its commit finds the stand-ins and builds them again.
    QString text;
    for (const BesideBuild& b : std::as_const(m_besideBuilds)) {
        RequirePlainIdentifier(b.name);
        RequirePlainIdentifier(b.built);
        text += QStringLiteral("DROP INDEX %1; ALTER INDEX %2 RENAME TO %1; ").arg(b.name, b.built);
    }
    m_besideBuilds.clear();
    m_connection->exec(text);
}

bool TUpgradeToolkit::HasHeldIndexes() const {
    return m_connection
        ->scalar(QStringLiteral("SELECT EXISTS (") + QString::fromLatin1(kHeldIndexesSql) + QLatin1Char(')'))
        .toBool();
}

void TUpgradeToolkit::buildHeldIndex(const QString& name, const QString& definition) {
    RequirePlainIdentifier(name);
    rewriteMemory();
    m_connection->exec(QStringLiteral("DROP INDEX %1; CREATE INDEX %1 %2").arg(name, definition));
}

void TUpgradeToolkit::StepCommitting() {
    m_knownAtCommit = m_known.stamp != 0 && m_known.stamp == exchangeMark();
}

void TUpgradeToolkit::StepEnded(bool committed) {
    // The commit changed nothing the toolkit knew; a rollback undid what it knew of the step.
    if (committed && std::exchange(m_knownAtCommit, false))
        knownAgain();
    else
        m_known = {};
    m_inStep = false;
    m_keysSet.clear();
    if (!committed)
        m_grossComplete.clear();
    for (qsizetype i = m_laterIndexes.size() - 1; i >= 0; --i) {
        if (m_laterIndexes[i].committed)
            continue;
        if (committed)
            m_laterIndexes[i].committed = true;
        else
            m_laterIndexes.removeAt(i);
    }
}

void TUpgradeToolkit::createLaterIndexes(const QString& table) {
    for (qsizetype i = m_laterIndexes.size() - 1; i >= 0; --i) {
        const LaterIndex later = m_laterIndexes[i];
        if (later.table != table.toLower())
            continue;
        buildHeldIndex(later.name, later.definition);
        m_laterIndexes.removeAt(i);
    }
}

bool TUpgradeToolkit::isRoomy(const QString& table) const {
    for (const auto& roomy : m_roomy)
        if (roomy.first == table.toLower())
            return true;
    return false;
}

bool TUpgradeToolkit::standInLeft(const QString& name) const {
    if (relationKind(name) != QLatin1Char('i'))
        return false;
    // Every other index stands in the schema of its table, which is among the relations read.
    const auto found = m_known.indexes.constFind(name.toLower());
    return found != m_known.indexes.cend() && found->isEmpty();
}

// An index of a table that is written compact at the end of the run would be built again by every
// rewrite of the table (a type change, the compaction): it waits for the compaction, when the step
// runs in a transaction of its own whose end the driver reports. So does one of a large table that
// the run has written compact already: it is built at the end beside the others, several at once,
// instead of one after another in its step. Indexes that refuse rows (unique ones) are never held
// back: later steps rely on them.
void TUpgradeToolkit::createIndex(const QString& table, const QString& name, const QString& definition,
                                  bool unique, bool replacesStandIn) {
    const QString dropLeft = replacesStandIn ? QStringLiteral("DROP INDEX %1; ").arg(name) : QString();
    bool filled = false;
    for (const WaitingFill& fill : std::as_const(m_fills))
        filled = filled || fill.table == table.toLower();
    // A table with a waiting fill gets its room, if it does, when the fill runs (see runFills).
    if (!unique && m_inStep && (isRoomy(table) || filled || m_compacted.contains(table.toLower()))) {
        // The index stands in the catalogue at once, empty (it refuses no row, and a later step finds
        // it), with its definition in its comment: the step commits with it, and whichever run reaches
        // its end builds it (FinishBulkUpdates). The stand-in is an index of the small settings table
        // (see kStandInHost): made on the table itself it read every row of it (the ledger's five took
        // some 60 ms of 100,000 rows), and each rewrite of the table made it again.
        const QString comment = QStringLiteral("COMMENT ON INDEX %1 IS '%2'")
                                    .arg(name, QString(QLatin1String(kHeldIndexMark) + definition)
                                                   .replace(QLatin1Char('\''), QStringLiteral("''")));
        // The settings table is looked for on the server, in the same round trip.
        m_connection->exec(
            dropLeft +
            QStringLiteral("DO $cv$BEGIN IF coalesce(to_regclass(quote_ident(current_schema()) || '.%2') "
                           "<> '%3'::regclass, false) THEN EXECUTE "
                           "format('CREATE INDEX %1 ON %2 ((%s::bigint)) WHERE false', "
                           "'%3'::regclass::oid); ELSE CREATE INDEX %1 ON %3 ((1)) WHERE false; "
                           "END IF; END$cv$; ")
                .arg(name, QString::fromLatin1(kStandInHost), table) +
            comment);
        m_laterIndexes.append({table.toLower(), name.toLower(), definition});
        return;
    }
    rewriteMemory();
    m_connection->exec(dropLeft + QStringLiteral("CREATE %1INDEX %2 %3")
                                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name, definition));
}

bool TUpgradeToolkit::TryExec(const QString& sql, const QVariantList& params) {
    runFillsNamedIn(sql);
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
    checkKnown();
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
            roomForUpdate(fill, {});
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
    knowColumnAdded(table, column);
    knownAgain();
    return true;
}

bool TUpgradeToolkit::AddColumnWithValue(const QString& table, const QString& column,
                                         const QString& definition, const QString& value) {
    requireNames({table, column});
    if (HasColumn(table, column))
        return false;
    changing();
    checkKnown();
    // The value comes as the column's default, which the server gives the existing rows without
    // writing them, and which is dropped again in the same round trip.
    m_connection->exec(
        QStringLiteral("ALTER TABLE %1 ADD %2 %3 DEFAULT %4; ALTER TABLE %1 ALTER COLUMN %2 DROP "
                       "DEFAULT")
            .arg(table, column, definition, value));
    knowColumnAdded(table, column);
    knownAgain();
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
    checkKnown();
    m_connection->exec(QStringLiteral("ALTER TABLE ") + table + QLatin1Char(' ') +
                       parts.join(QStringLiteral(", ")));
    for (const QString& name : std::as_const(added))
        knowColumnAdded(table, name);
    knownAgain();
    return true;
}

bool TUpgradeToolkit::tableReadByViews(const QString& table) const {
    checkKnown();
    if (!m_known.viewReadsRead) {
        QSqlQuery read = readCatalogue(QString::fromLatin1(kReadByViewsSql));
        while (read.next())
            m_known.readByViews.insert(read.value(0).toString());
        m_known.viewReadsRead = true;
    }
    return m_known.readByViews.contains(table.toLower());
}

QList<TUpgradeToolkit::DependentView> TUpgradeToolkit::dropViewsUsing(const QString& table,
                                                                      const QString& column) {
    // The views that read the column, then every view that reads one of those, parents first.
    QList<DependentView> views;
    checkKnown();
    if (!tableReadByViews(table))
        return views;
    QStringList frontier;
    QSqlQuery q = readCatalogue(
        QStringLiteral("SELECT DISTINCT v.relname, pg_get_viewdef(v.oid) FROM pg_depend d "
                       "JOIN pg_rewrite r ON r.oid = d.objid AND d.classid = 'pg_rewrite'::regclass "
                       "JOIN pg_class v ON v.oid = r.ev_class JOIN pg_class t ON t.oid = d.refobjid "
                       "JOIN pg_namespace n ON n.oid = t.relnamespace "
                       "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
                       "WHERE n.nspname = current_schema() AND t.relname = lower(?) AND a.attname = lower(?) "
                       "AND v.oid <> t.oid"),
        {table, column});
    while (q.next()) {
        views << DependentView{q.value(0).toString(), q.value(1).toString()};
        frontier << q.value(0).toString();
    }
    while (!frontier.isEmpty()) {
        const QString parent = frontier.takeFirst();
        QSqlQuery c = readCatalogue(
            QStringLiteral("SELECT DISTINCT v.relname, pg_get_viewdef(v.oid) FROM pg_depend d "
                           "JOIN pg_rewrite r ON r.oid = d.objid AND d.classid = 'pg_rewrite'::regclass "
                           "JOIN pg_class v ON v.oid = r.ev_class JOIN pg_class t ON t.oid = d.refobjid "
                           "JOIN pg_namespace n ON n.oid = t.relnamespace "
                           "WHERE n.nspname = current_schema() AND t.relname = ? AND v.oid <> t.oid"),
            {parent});
        while (c.next()) {
            const QString name = c.value(0).toString();
            // A view that several parents feed is re-created after the last of them.
            for (int i = 0; i < views.size(); ++i)
                if (views[i].name == name)
                    views.removeAt(i--);
            views << DependentView{name, c.value(1).toString()};
            frontier << name;
        }
    }
    for (int i = views.size() - 1; i >= 0; --i)
        m_connection->exec(QStringLiteral("DROP VIEW IF EXISTS ") + views[i].name);
    return views;
}

void TUpgradeToolkit::recreateViews(const QList<DependentView>& views) {
    for (const DependentView& v : views)
        m_connection->exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.name, v.definition));
}

namespace {

// The clause that gives a column another type. A cast is named only between character and other
// types; the others convert on their own, which lets the server widen a column without rewriting the
// table.
QString typeChange(const QString& column, const ColumnInfo& before, const QString& type) {
    const bool fromText = before.isCharacter();
    const bool toText = type.startsWith(QLatin1String("char")) || type.startsWith(QLatin1String("varchar")) ||
                        type == QLatin1String("text");
    return fromText != toText ? QStringLiteral("ALTER COLUMN %1 TYPE %2 USING %1::%2").arg(column, type)
                              : QStringLiteral("ALTER COLUMN %1 TYPE %2").arg(column, type);
}

} // namespace

bool TUpgradeToolkit::alterLater(const QString& table, const QStringList& columns,
                                 const QStringList& actions) {
    if (!m_folding || !isRoomy(table))
        return false;
    // Waits for the fold's end, with the table's other type changes (see BeginFold).
    for (LaterAlter& later : m_laterAlters)
        if (later.table == table.toLower()) {
            for (const QString& column : columns)
                later.columns << column.toLower();
            later.actions << actions;
            return true;
        }
    QStringList lower;
    for (const QString& column : columns)
        lower << column.toLower();
    m_laterAlters.append({table.toLower(), lower, actions});
    return true;
}

void TUpgradeToolkit::AlterColumn(const QString& table, const QString& column, const QString& type,
                                  Nullability nullability) {
    requireNames({table, column});
    runFillsOf(table, column);
    changing();
    const ColumnInfo before = Column(table, column);
    QStringList actions;
    if (before.formatType != type)
        actions << typeChange(column, before, type);
    QString fill;
    if (nullability == Nullability::NotNull && !before.notNull) {
        fill = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                   .arg(table, column, ZeroValueOf(before.formatType));
        actions << QStringLiteral("ALTER COLUMN %1 SET NOT NULL").arg(column);
    } else if (nullability == Nullability::Null && before.notNull) {
        actions << QStringLiteral("ALTER COLUMN %1 DROP NOT NULL").arg(column);
    }
    if (!actions.isEmpty() && fill.isEmpty() && alterLater(table, {column}, actions))
        return;
    checkKnown();
    const QList<DependentView> views = dropViewsUsing(table, column);
    if (!fill.isEmpty()) {
        roomForUpdate(fill, {});
        m_connection->exec(fill);
    }
    if (!actions.isEmpty()) {
        rewriteMemory();
        m_connection->exec(
            QStringLiteral("ALTER TABLE %1 %2").arg(table, actions.join(QStringLiteral(", "))));
    }
    recreateViews(views);
    // The column's form and the columns of the views made again are read again when asked for; an
    // update ran the table's triggers, whose routines may change anything.
    if (fill.isEmpty()) {
        knowColumnChanged(table, column);
        for (const DependentView& v : views)
            m_known.columns.remove(v.name.toLower());
        knownAgain();
    }
}

void TUpgradeToolkit::AlterColumnTypes(const QString& table, const QStringList& columns,
                                       const QString& type) {
    requireNames({table});
    for (const QString& column : columns) {
        requireNames({column});
        runFillsOf(table, column);
    }
    changing();
    QStringList changed, actions;
    for (const QString& column : columns) {
        const ColumnInfo before = Column(table, column);
        if (before.exists && before.formatType != type) {
            changed << column;
            actions << typeChange(column, before, type);
        }
    }
    if (changed.size() > 1 && tableReadByViews(table)) {
        // Views over the table are dropped and made again around each column's own change, so that
        // a view that reads the views of two of the columns is made again after both.
        for (const QString& column : std::as_const(changed))
            AlterColumn(table, column, type);
        return;
    }
    if (actions.isEmpty() || alterLater(table, changed, actions))
        return;
    checkKnown();
    QList<DependentView> views;
    for (const QString& column : std::as_const(changed))
        views << dropViewsUsing(table, column);
    rewriteMemory();
    m_connection->exec(QStringLiteral("ALTER TABLE %1 %2").arg(table, actions.join(QStringLiteral(", "))));
    recreateViews(views);
    for (const QString& column : std::as_const(changed))
        knowColumnChanged(table, column);
    for (const DependentView& v : views)
        m_known.columns.remove(v.name.toLower());
    knownAgain();
}

void TUpgradeToolkit::SetDefault(const QString& table, const QString& column, const QString& expression) {
    requireNames({table, column});
    changing();
    checkKnown();
    m_connection->exec(
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(table, column, expression));
    knowColumnChanged(table, column);
    knownAgain();
}

void TUpgradeToolkit::DropDefault(const QString& table, const QString& column) {
    requireNames({table, column});
    changing();
    checkKnown();
    m_connection->exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(table, column));
    knowColumnChanged(table, column);
    knownAgain();
}

void TUpgradeToolkit::DropColumn(const QString& table, const QString& column) {
    requireNames({table, column});
    runFillsOf(table, column);
    runLaterAlters(table.toLower());
    changing();
    // An index held back for the table is built first, so that the column takes it with it.
    createLaterIndexes(table);
    const QList<DependentView> views = dropViewsUsing(table, column);
    m_connection->exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    // A view that read the dropped column cannot come back; the steps re-create such views themselves.
    Q_UNUSED(views);
}

void TUpgradeToolkit::RenameTable(const QString& from, const QString& to) {
    requireNames({from, to});
    runFillsOf(from, QString());
    runLaterAlters(from.toLower());
    changing();
    createLaterIndexes(from);
    m_connection->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
}

bool TUpgradeToolkit::CreateIndex(const QString& table, const QString& name, const QString& columns,
                                  bool unique) {
    requireNames({table, name});
    if (IndexExists(table, name))
        return false;
    const bool left = standInLeft(name);
    changing();
    checkKnown();
    createIndex(table, name, QStringLiteral("ON %1 (%2)").arg(table, columns), unique, left);
    knowIndexCreated(table, name);
    return true;
}

bool TUpgradeToolkit::CreateIndexAs(const QString& table, const QString& name, const QString& definition) {
    requireNames({table, name});
    if (IndexExists(table, name))
        return false;
    const bool left = standInLeft(name);
    changing();
    checkKnown();
    createIndex(table, name, definition, false, left);
    knowIndexCreated(table, name);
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
        checkKnown();
        m_connection->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columnsSql));
        knowTableCreated(table);
        return true;
    }
    // The shape, as the server reads the definition, in a temporary table of this session, made and
    // read in one round trip: its columns in their order, then its key's. The temporary table changes
    // nothing of the schema, so what the toolkit knew of the schema before still holds after it.
    const bool known = m_known.stamp != 0 && m_known.stamp == exchangeMark();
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
        knownAgain();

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
    checkKnown();
    m_connection->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columnsSql));
    knowTableCreated(table);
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

int CountBarSeparatedItems(const QString& text) {
    if (text.isEmpty())
        return 0;
    int n = text.count(QLatin1Char('|')) + 1;
    if (text.endsWith(QLatin1Char('|')))
        --n;
    return n;
}

} // namespace cv
