// SPDX-License-Identifier: LicenseRef-Corvantis
// The catalogue of the upgrade's schema as the toolkit last read it or changed it itself: the
// schema's relations with their kinds and the indexes with their tables, the columns of the
// relations asked about and the relations that views read. It holds while nothing but the toolkit's
// own statements reached the server (the session's exchange mark is the one it was stamped with);
// anything else sent on the connection (a script, a statement of a step's own, a rollback, another
// session attached) makes it forgotten at the next probe, so a probe answers as the server would. A
// change the toolkit makes itself is written into it, and the step's commit keeps it (the step's own
// changes stay as they were). Every question is a catalogue query filtered on the connection's own
// schema: a probe is never answered by another company's table.
#pragma once

#include <QChar>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace cv {

class DbConnection;

struct ColumnInfo {
    bool exists = false;
    QString dataType;    // information_schema form: "character varying", "double precision", ...
    QString formatType;  // full type with its modifiers: "character varying(30)", "numeric(19,4)"
    int charLength = -1; // declared length of a character column, -1 for other types
    bool notNull = false;
    QString defaultExpr; // as the server stores it, empty when none
    bool identity = false;

    bool isCharacter() const;
    bool isFloat() const;
    bool isSmallInt() const;
};

// The table an index stands for in the catalogue: its own, or for the empty stand-in of an index
// held back for the end of the run (an index of the settings table whose one key is the number of
// that table, see TUpgradeRoom), the table it was held back for.
#define CV_STAND_IN_TABLE                                                                                    \
    "CASE WHEN x.indpred IS NOT NULL AND x.indexprs IS NOT NULL AND pg_get_expr(x.indpred, x.indrelid) = "   \
    "'false' AND pg_get_expr(x.indexprs, x.indrelid) ~ '^\\(\\d+\\)::bigint$' THEN "                         \
    "substring(pg_get_expr(x.indexprs, x.indrelid) FROM '\\d+')::oid ELSE x.indrelid END"

class TUpgradeCatalogue {
public:
    // On the connection the toolkit works on (the pointer follows the toolkit's).
    explicit TUpgradeCatalogue(DbConnection* const& connection)
        : m_connection(connection) {}
    TUpgradeCatalogue(const TUpgradeCatalogue&) = delete;
    TUpgradeCatalogue& operator=(const TUpgradeCatalogue&) = delete;

    bool TableExists(const QString& table) const;
    bool ViewExists(const QString& view) const;
    bool RoutineExists(const QString& name) const;
    bool TriggerExists(const QString& name) const;
    QStringList ColumnNames(const QString& table) const;
    QStringList PrimaryKeyColumns(const QString& table) const;
    QString PrimaryKeyName(const QString& table) const;
    QString RoutineSource(const QString& name) const;
    // Whether an index of the name stands in the catalogue for the table.
    bool IndexOnTable(const QString& table, const QString& index) const;
    // Whether the name is taken by the stand-in of an index held back for a table that has since been
    // dropped or made anew (it was not taken along).
    bool StandInLeft(const QString& name) const;

    // A read of the catalogue in the toolkit's own words (never a step's text, which may call a
    // routine that changes definitions): it changes nothing, so what was known before it still holds.
    QSqlQuery readCatalogue(const QString& sql, const QVariantList& params = {}) const;
    QVariant catalogueValue(const QString& sql, const QVariantList& params) const;
    QChar relationKind(const QString& name) const;
    // The columns of the relation, read when they are not known (or, with details, when one of them
    // is known without its details).
    const QHash<QString, std::optional<ColumnInfo>>& columnsOf(const QString& table,
                                                               const QString& detailsOf = {}) const;
    // Whether a view of the schema reads the table.
    bool tableReadByViews(const QString& table) const;

    // Forgets what no longer holds; from here on the toolkit's own statements keep it (knownAgain).
    void checkKnown() const;
    void knownAgain() const { m_known.stamp = exchangeMark(); }
    // Whether what is known holds now (nothing else reached the server since).
    bool holdsNow() const { return m_known.stamp != 0 && m_known.stamp == exchangeMark(); }
    // Everything is read again at the next probe.
    void forget() { m_known = {}; }
    void knowColumnAdded(const QString& table, const QString& column);
    // The column's form changed (its type, nullability or default): read again when asked for.
    void knowColumnChanged(const QString& table, const QString& column);
    // The relation's columns are read again when asked for (a view made again).
    void forgetColumns(const QString& relation) { m_known.columns.remove(relation.toLower()); }
    void knowTableCreated(const QString& table);
    void knowIndexCreated(const QString& table, const QString& index);

    // Right before the step's transaction commits, and after it ended: what was known before the
    // commit is known after it, a rollback undid what was known of the step.
    void stepCommitting() { m_knownAtCommit = holdsNow(); }
    void stepEnded(bool committed);

private:
    quint64 exchangeMark() const;

    struct KnownCatalogue {
        quint64 stamp = 0;
        bool relationsRead = false;
        QHash<QString, QChar> relations; // name -> relkind
        QHash<QString, QString> indexes; // index -> its table
        // Tables created by the toolkit since the relations were read: their indexes are read again.
        QSet<QString> indexesUnread;
        // Per relation its columns; a column the toolkit added is known to be there without its details.
        QHash<QString, QHash<QString, std::optional<ColumnInfo>>> columns;
        // The relations of the schema that a view reads (more, never fewer: a view the toolkit drops
        // for a type change comes back over the same relations), read when a change first asks.
        bool viewReadsRead = false;
        QSet<QString> readByViews;
    };

    DbConnection* const& m_connection;
    mutable KnownCatalogue m_known;
    bool m_knownAtCommit = false;
};

} // namespace cv
