// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/UpgradeCatalogue.h"

#include "platform/DbConnection.h"
#include "platform/PgSession.h"

#include <limits>
#include <utility>

namespace cv {

namespace {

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

} // namespace

// The type is compared as PostgreSQL spells it without a length, so varchar(30) arrives as
// "character varying" and is recognised.
bool ColumnInfo::isCharacter() const {
    return dataType == QLatin1String("character varying") || dataType == QLatin1String("character") ||
           dataType == QLatin1String("text");
}

// Covers the binary floating types only; a numeric column is not one of them.
bool ColumnInfo::isFloat() const {
    return dataType == QLatin1String("double precision") || dataType == QLatin1String("real");
}

bool ColumnInfo::isSmallInt() const {
    return dataType == QLatin1String("smallint");
}

// The mark tells which exchange with the server was the last. Remembered facts hold only while
// their stamp equals it, and 0, the mark of a closed connection, never counts as a match.
quint64 TUpgradeCatalogue::exchangeMark() const {
    return m_connection->isOpen() ? m_connection->session().lastExchange() : 0;
}

// Whether the facts were valid must be settled before the query, because the query is an exchange
// itself. If they were, they are confirmed again afterwards, as a mere read changes no definition;
// if not, they stay outdated.
QSqlQuery TUpgradeCatalogue::readCatalogue(const QString& sql, const QVariantList& params) const {
    const bool known = m_known.stamp != 0 && m_known.stamp == exchangeMark();
    QSqlQuery q = m_connection->execCatalogue(sql, params);
    if (known)
        knownAgain();
    return q;
}

// A read of the catalogue, kept prepared while the steps change definitions.
QVariant TUpgradeCatalogue::catalogueValue(const QString& sql, const QVariantList& params) const {
    QSqlQuery q = readCatalogue(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Called before remembered facts are used. When something else has gone to the server since the
// stamp, it may have changed definitions, so everything is forgotten and the new mark is taken.
// With a closed connection this happens at each call.
void TUpgradeCatalogue::checkKnown() const {
    const quint64 mark = exchangeMark();
    if (m_known.stamp == mark && mark != 0)
        return;
    m_known = {};
    m_known.stamp = mark;
}

// Answers from one read of all relations, so many existence checks cost a single query. A name
// that is not there gives a null character. The lookup is in lower case, as PostgreSQL stores
// unquoted names.
QChar TUpgradeCatalogue::relationKind(const QString& name) const {
    checkKnown();
    if (!m_known.relationsRead) {
        QSqlQuery q = m_connection->execCatalogue(QString::fromLatin1(kRelationsSql));
        // An index stands in the schema of its table: its table is among the same rows.
        QHash<qint64, QString> numbered;
        // The rows come in no set order, so an index may precede its table. The pairs are kept
        // until every relation has been numbered and are turned into names after the loop.
        QList<QPair<QString, qint64>> tableOf;
        while (q.next()) {
            const QString relation = q.value(0).toString();
            const QString kind = q.value(1).toString();
            m_known.relations.insert(relation, kind.isEmpty() ? QChar() : kind.at(0));
            numbered.insert(q.value(2).toLongLong(), relation);
            if (!q.value(3).isNull())
                tableOf.append({relation, q.value(3).toLongLong()});
        }
        // A table number that is not among the rows yields an empty name; StandInLeft depends on
        // that entry being present but empty.
        for (const auto& [index, table] : std::as_const(tableOf))
            m_known.indexes.insert(index, numbered.value(table));
        m_known.relationsRead = true;
        // The fresh read includes the indexes of tables created earlier, so none of them is
        // outstanding now.
        m_known.indexesUnread.clear();
        knownAgain();
    }
    return m_known.relations.value(name.toLower());
}

// Returns the remembered columns of a table by lower-case name. An entry without a value means
// that the column exists but its definition has changed or was never read. The reference points
// into the remembered facts, so it must not be kept past a call that may refresh them.
const QHash<QString, std::optional<ColumnInfo>>&
TUpgradeCatalogue::columnsOf(const QString& table, const QString& detailsOf) const {
    checkKnown();
    const QString key = table.toLower();
    auto known = m_known.columns.find(key);
    if (known != m_known.columns.end()) {
        // The remembered set is enough when no details are asked for, when the column is not in
        // it, or when its details are filled. Only a column that is present without details forces
        // a new read, which then refreshes the whole table.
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
        // The catalogue holds an empty character for a plain column and a letter for an identity
        // one.
        info.identity = !q.value(4).toString().trimmed().isEmpty();
        info.dataType = q.value(5).toString();
        // The type name of a timestamp carries its time zone wording, which is cut off here so
        // that callers compare one word; formatType still has the full text.
        if (info.dataType.startsWith(QLatin1String("timestamp")))
            info.dataType = QStringLiteral("timestamp");
        // PostgreSQL stores the length of varchar and char plus 4, so varchar(30) is held as 34
        // and the query gives 30. A column without a limit gives -1.
        info.charLength = q.value(6).toInt();
        columns.insert(q.value(0).toString(), info);
    }
    knownAgain();
    // A table that does not exist has no rows and is remembered as an empty set, so asking again
    // costs no query.
    return *m_known.columns.insert(key, columns);
}

// Keeps the column's name but drops its details, so the next question about them reads the table
// again. A table or column that is not remembered needs no correction.
void TUpgradeCatalogue::knowColumnChanged(const QString& table, const QString& column) {
    const auto known = m_known.columns.find(table.toLower());
    if (known != m_known.columns.end() && known->contains(column.toLower()))
        known->insert(column.toLower(), std::nullopt);
}

// Unlike a change, this enters a column that was not in the set. If the table was never read,
// nothing is entered, because a set with this one column would pass for the complete list.
void TUpgradeCatalogue::knowColumnAdded(const QString& table, const QString& column) {
    const auto known = m_known.columns.find(table.toLower());
    if (known != m_known.columns.end())
        known->insert(column.toLower(), std::nullopt);
}

// The index (or its empty stand-in, held back) stands in the catalogue under its name.
void TUpgradeCatalogue::knowIndexCreated(const QString& table, const QString& index) {
    // Entered only into a list that was read in full; otherwise the next lookup reads it with the
    // new index in it.
    if (m_known.relationsRead) {
        m_known.relations.insert(index.toLower(), QLatin1Char('i'));
        m_known.indexes.insert(index.toLower(), table.toLower());
    }
    knownAgain();
}

void TUpgradeCatalogue::knowTableCreated(const QString& table) {
    const QString key = table.toLower();
    // The table may be remembered as missing, with an empty column set, which would hide its new
    // columns.
    m_known.columns.remove(key);
    if (m_known.relationsRead) {
        m_known.relations.insert(key, QLatin1Char('r'));
        // A new table can bring indexes with it, such as that of its primary key, whose names are
        // not known here. The mark makes IndexOnTable read the relations again before it answers
        // for this table.
        m_known.indexesUnread.insert(key);
    }
    knownAgain();
}

// Kind 'r' is an ordinary table and 'p' a partitioned one; a view of the same name gives false.
bool TUpgradeCatalogue::TableExists(const QString& table) const {
    const QChar kind = relationKind(table);
    return kind == QLatin1Char('r') || kind == QLatin1Char('p');
}

// Materialized views, kind 'm', count as views too.
bool TUpgradeCatalogue::ViewExists(const QString& view) const {
    const QChar kind = relationKind(view);
    return kind == QLatin1Char('v') || kind == QLatin1Char('m');
}

// Asks the server at each call, since routines are not remembered. Overloads share a name, so the
// count may exceed one.
bool TUpgradeCatalogue::RoutineExists(const QString& name) const {
    return catalogueValue(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                                         "p.pronamespace WHERE n.nspname = current_schema() AND p.proname = "
                                         "lower(?)"),
                          {name})
               .toLongLong() > 0;
}

// Finds the trigger by name on any table of the schema. Internal triggers, which PostgreSQL makes
// for constraints such as foreign keys, are left out.
bool TUpgradeCatalogue::TriggerExists(const QString& name) const {
    return catalogueValue(
               QStringLiteral("SELECT count(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                              "current_schema() AND g.tgname = lower(?) AND NOT g.tgisinternal"),
               {name})
               .toLongLong() > 0;
}

// Reads the names in table order, which the hash of columnsOf does not keep. A missing table gives
// an empty list.
QStringList TUpgradeCatalogue::ColumnNames(const QString& table) const {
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

// The order is that of the key, not of the table: PRIMARY KEY (b, a) on a table with columns a, b
// gives b, a. Without a primary key the list is empty.
QStringList TUpgradeCatalogue::PrimaryKeyColumns(const QString& table) const {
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

// Gives an empty string when the table is missing or has no primary key.
QString TUpgradeCatalogue::PrimaryKeyName(const QString& table) const {
    return catalogueValue(
               QStringLiteral("SELECT k.conname FROM pg_constraint k WHERE k.conrelid = "
                              "to_regclass(quote_ident(current_schema()) || '.' || quote_ident(lower(?))) "
                              "AND k.contype = 'p'"),
               {table})
        .toString();
}

// The bodies of overloads are joined with a line feed, so a text search covers all of them but
// cannot tell which one matched. An unknown name gives an empty string.
QString TUpgradeCatalogue::RoutineSource(const QString& name) const {
    return catalogueValue(
               QStringLiteral("SELECT string_agg(p.prosrc, chr(10)) FROM pg_proc p JOIN pg_namespace n "
                              "ON n.oid = p.pronamespace WHERE n.nspname = current_schema() AND p.proname = "
                              "lower(?)"),
               {name})
        .toString();
}

// The first question reads the list for the whole schema and later ones are answered from it.
// checkKnown goes first so that readCatalogue finds the facts valid and keeps them past its own
// query.
bool TUpgradeCatalogue::tableReadByViews(const QString& table) const {
    checkKnown();
    if (!m_known.viewReadsRead) {
        QSqlQuery read = readCatalogue(QString::fromLatin1(kReadByViewsSql));
        while (read.next())
            m_known.readByViews.insert(read.value(0).toString());
        m_known.viewReadsRead = true;
    }
    return m_known.readByViews.contains(table.toLower());
}

bool TUpgradeCatalogue::IndexOnTable(const QString& table, const QString& index) const {
    checkKnown();
    // After this table was created its indexes were not all known, so the relation list is marked
    // unread and the next line fetches it again.
    if (m_known.indexesUnread.contains(table.toLower()))
        m_known.relationsRead = false;
    // Called for its effect, the filling of the index list; the kind itself is not needed.
    relationKind(index);
    const auto found = m_known.indexes.constFind(index.toLower());
    return found != m_known.indexes.cend() && *found == table.toLower();
}

// True for an index whose entry has an empty table name, meaning that the table it was held back
// for is not in the schema. An index with no entry at all gives false.
bool TUpgradeCatalogue::StandInLeft(const QString& name) const {
    if (relationKind(name) != QLatin1Char('i'))
        return false;
    // Every other index stands in the schema of its table, which is among the relations read.
    const auto found = m_known.indexes.constFind(name.toLower());
    return found != m_known.indexes.cend() && found->isEmpty();
}

// A commit is an exchange too and would outdate the facts, so they are confirmed again if they
// were marked as valid at the commit; the mark is used up by this. A step that did not commit
// takes its definitions back, so everything remembered is dropped and read anew.
void TUpgradeCatalogue::stepEnded(bool committed) {
    if (committed && std::exchange(m_knownAtCommit, false))
        knownAgain();
    else
        m_known = {};
}

} // namespace cv
