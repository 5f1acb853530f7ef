// SPDX-License-Identifier: LicenseRef-Corvantis
// The tools of the schema upgrade steps on one connection: catalogue probes that look only at the
// connection's own schema (a probe is never answered by another company's table), and the changes
// the steps make, each in its PostgreSQL form: columns added when missing, types widened with the
// views that use the column dropped and re-created, tables created or brought to a given shape
// without losing rows, defaults, indexes and identity sequences.
//
// PostgreSQL aborts a transaction at its first error, so nothing here probes by failing: every
// question is a catalogue query, and an action whose failure is tolerated runs in a savepoint.
#pragma once

#include "core/upgrade/UpgradeCatalogue.h"
#include "core/upgrade/UpgradeFolds.h"
#include "core/upgrade/UpgradeRangedFill.h"
#include "core/upgrade/UpgradeRoom.h"
#include "core/upgrade/UpgradeTypeChanges.h"
#include "platform/DbConnection.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace cv {

class TUpgradeToolkit {
public:
    explicit TUpgradeToolkit(DbConnection& connection);
    TUpgradeToolkit(const TUpgradeToolkit&) = delete;
    TUpgradeToolkit& operator=(const TUpgradeToolkit&) = delete;

    DbConnection& connection() const { return *m_connection; }
    void setConnection(DbConnection& connection) { m_connection = &connection; }

    // Called once before the first change that a step makes (the step text is shown then).
    std::function<void()> beforeChange;
    // Begins the transaction of a connection opened beside this one as the upgrade's steps begin
    // theirs (RunBeside); a plain BEGIN when empty.
    std::function<void(DbConnection&)> beginBesideTransaction;

    // Catalogue probes
    bool TableExists(const QString& table) const;
    bool ViewExists(const QString& view) const;
    bool RoutineExists(const QString& name) const;
    bool TriggerExists(const QString& name) const;
    bool HasColumn(const QString& table, const QString& column) const;
    ColumnInfo Column(const QString& table, const QString& column) const;
    // The declared width of a character column; -1 when the column is missing or not a character one.
    int CharLength(const QString& table, const QString& column) const;
    QStringList ColumnNames(const QString& table) const;
    bool IndexExists(const QString& table, const QString& index) const;
    // The default of a column, as the server stores it; empty when the column has none. PostgreSQL
    // keeps a column's default with the column, so the "constraint" is the column itself.
    QString FindDefaultConstraint(const QString& table, const QString& column) const;
    QStringList PrimaryKeyColumns(const QString& table) const;
    QString PrimaryKeyName(const QString& table) const;
    // The text of a function or procedure; empty when it does not exist.
    QString RoutineSource(const QString& name) const;

    // Reading
    QVariant Scalar(const QString& sql, const QVariantList& params = {}) const;
    qint64 Count(const QString& sql, const QVariantList& params = {}) const;
    bool HasRows(const QString& sql, const QVariantList& params = {}) const;
    QList<QVariantList> Rows(const QString& sql, const QVariantList& params = {}) const;

    // Changing. An UPDATE that rewrites most rows of a large table first gives the table room on the
    // pages its new versions go to (fill factor 40), so that every later such update of the run writes
    // each row's new version beside the old one (the server's heap-only update, without a new entry in
    // every index and without the table growing by a whole copy each time); FinishBulkUpdates writes
    // the tables compact again at the end of the run, as they were.
    void Exec(const QString& sql, const QVariantList& params = {});
    // Statements of a step that need no answer, each run as Exec runs it, in order and in one round
    // trip (a statement that Exec sends with the ledger's trigger switched off goes on its own); the
    // first failure stops them and raises.
    void ExecAll(const QList<QPair<QString, QVariantList>>& statements);
    // The tables given room in this run: back to the default fill factor and written once, compact;
    // then the indexes held back for them.
    // Several held-back indexes are left to BuildHeldIndexes and PlaceBuiltIndexes, after the
    // transaction has committed.
    void FinishBulkUpdates();
    // The held-back indexes that FinishBulkUpdates left, built beside their stand-ins up to five at
    // once, the costliest first, on this connection and on connections of the upgrade's login, each
    // in a transaction of its own that beginTransaction begins as the upgrade's steps begin theirs.
    // Outside a transaction; raises the first failure, the other builds stopped and undone.
    void BuildHeldIndexes(const std::function<void(DbConnection&)>& beginTransaction);
    // Inside a transaction: the stand-ins of the built indexes dropped, the built indexes renamed to
    // their names.
    void PlaceBuiltIndexes();
    // Statements of a step that change tables of their own (no two the same table), side by side as
    // the held-back indexes are built: the first on this connection, in the step's transaction, the
    // others on connections of the upgrade's login opened beside it, up to atOnce at once, each in a
    // transaction of its own (beginBesideTransaction) committed as soon as its answer is in, before
    // the step's. A connection whose statement is done takes the next one waiting. Raises the first
    // failure, the other statements stopped and undone; those committed stay, so each must be one
    // that the step, run again, repeats without harm.
    void RunBeside(const QStringList& statements, qsizetype atOnce);
    bool HasBuiltIndexes() const { return m_room.HasBuiltIndexes(); }
    // The bounds of a step that runs in one transaction: an index of a table given room is created
    // after the table is written compact (every rewrite of the run would build it again), once the
    // step that asked for it committed; the step's index is dropped with the step when it fails.
    void StepStarted();
    void StepEnded(bool committed);
    // Right before the step's transaction commits (see TUpgradeCatalogue: what was known
    // before the commit is known after it).
    void StepCommitting();
    bool HasBulkUpdates() const { return m_room.HasBulkUpdates(); }
    // Whether the catalogue holds an index held back by a run that did not reach its end.
    bool HasHeldIndexes() const;
    // Takes over what a run that did not reach its end (killed, or without power) left in the
    // catalogue for its end: the tables it gave room (written compact by this run's end, or by a type
    // change of a fold, as if this run had given the room) and its held-back indexes.
    void FindUnfinishedRun();
    // From how many rows a table is given room (20,000: a smaller one is rewritten faster than it is
    // prepared for it).
    static void SetBulkRows(double rows);
    static double BulkRows();
    // A fill of existing rows: UPDATE table SET column = expression, ... WHERE condition (the
    // parameters in the order of their "?" in the expressions, then in the condition), run as Exec runs
    // it. Between BeginFold and EndFold a fill of a table of the bulk size that no trigger of the table
    // would change waits, and the fills waiting for a table run as one UPDATE when the fold ends, so
    // that the table is written once: each column takes its fill's expression in the rows where that
    // fill's condition holds and keeps its value elsewhere. Every expression reads the row as it was
    // before the pass, which is what the fills read one by one as long as none reads a column that an
    // earlier one writes: a fill or another statement of the toolkit that names a column a waiting
    // fill writes (or a change of a column the waiting fills name) runs the waiting fills first.
    void Fill(const QString& table, const QList<QPair<QString, QString>>& columns, const QString& condition,
              const QVariantList& params = {}, const QList<FillLookup>& lookups = {});
    // The gross value of the ledger rows that lack one, as the ledger's trigger computes it (net plus
    // VAT, rounded to the row's decimals), a fill as Fill runs it. The trigger sits out this fill, and
    // while it waits in a fold also the updates that write none of the values it reads: the fill
    // gives every row without a gross value the trigger's value from the row as it then is, and runs
    // before any statement of the toolkit that names the gross value.
    void FillLedgerGross();
    // Between BeginFold and EndFold a type change of a table given room in the run (AlterColumn)
    // waits for the fold's end too, where it runs after the waiting fills and writes the table compact
    // at the same time (the rewrite of the type change is the table's last one of the run, not one more
    // before the fills and the compaction after them). A probe of the column, a statement of the
    // toolkit that names the table and the column, and a change of the table's columns run it first.
    // With acrossSteps the fold spans the transactions of several steps (a group run again after a
    // kill, step by step, so that each step commits on its own): each step's fills run as one pass at
    // its end (EndFoldedStep), a type change that rewrites the table waits for the fold's end, and one
    // that does not (a text column made longer, a NOT NULL dropped) runs at once.
    void BeginFold(bool acrossSteps = false);
    void EndFoldedStep();
    // Runs the waiting fills, then the waiting type changes; the fold ends.
    void EndFold();
    // A type change waits for the fold's end, or a step's pass waits for its next range: the step
    // that asked for it is not done before it has run.
    bool HoldsTypeChanges() const;
    bool HasPendingFill() const;
    // Writes the next range of the pass waiting for it, in the running transaction.
    void FillNextRange();
    // The fold's transaction failed and took its changes with it: the waiting fills are forgotten.
    void DiscardFold();
    // Runs the statement in a savepoint (inside a transaction) and reports whether it ran through; a
    // failure is rolled back and forgotten.
    bool TryExec(const QString& sql, const QVariantList& params = {});

    // ALTER TABLE ... ADD when the column is missing; true when it was added. A NOT NULL column
    // without a default is added nullable, filled with the type's zero value and then constrained.
    bool AddColumn(const QString& table, const QString& column, const QString& definition);
    // A nullable column without a default, when it is missing, whose rows hold the value (a constant)
    // from the start, as an update of every row would give them, without writing the rows; true when it
    // was added.
    bool AddColumnWithValue(const QString& table, const QString& column, const QString& definition,
                            const QString& value);
    // Several columns in one statement, when the first of them is missing.
    bool AddColumns(const QString& table, const QList<QPair<QString, QString>>& columns);
    using Nullability = TUpgradeTypeChanges::Nullability;
    // ALTER COLUMN ... TYPE ... (and SET/DROP NOT NULL); views that read the column are dropped first
    // and re-created afterwards with their own definitions.
    void AlterColumn(const QString& table, const QString& column, const QString& type,
                     Nullability nullability = Nullability::Keep);
    // The columns of the table that exist with another type are given this one in one ALTER TABLE: one
    // rewrite of the table for all of them instead of one a column (views as AlterColumn).
    void AlterColumnTypes(const QString& table, const QStringList& columns, const QString& type);
    void SetDefault(const QString& table, const QString& column, const QString& expression);
    void DropDefault(const QString& table, const QString& column);
    void DropColumn(const QString& table, const QString& column);
    void RenameTable(const QString& from, const QString& to);
    // CREATE [UNIQUE] INDEX when no index of that name exists on the table.
    bool CreateIndex(const QString& table, const QString& name, const QString& columns, bool unique = false);
    // CREATE INDEX name with the rest of its definition ("ON table (...) ..."), when no index of that
    // name exists on the table.
    bool CreateIndexAs(const QString& table, const QString& name, const QString& definition);
    bool AddPrimaryKey(const QString& table, const QString& name, const QString& columns);

    // Creates the table when missing; otherwise brings an existing one to the given shape in place:
    // missing columns are added, narrower or other types converted, nullability, defaults, identity
    // and the primary key set. Columns the shape does not name stay with their data. Returns true
    // when the table was created.
    bool EnsureTable(const QString& table, const QString& columnsSql);
    // CREATE TABLE when the table is missing; true when it was created.
    bool CreateTableIfMissing(const QString& table, const QString& columnsSql);
    // Replaces the primary key when it is missing or covers other columns than these.
    void ReplacePrimaryKey(const QString& table, const QString& name, const QStringList& columns);

    // Identity columns: after rows were inserted with explicit values the sequence continues above
    // the highest value; ReseedIdentity makes the next value value + 1.
    void SyncIdentity(const QString& table, const QString& column);
    void ReseedIdentity(const QString& table, const QString& column, qint64 value);
    void AddIdentity(const QString& table, const QString& column);
    void DropIdentity(const QString& table, const QString& column);

    // The schema's build number: BEALLIT row DBBuildNo, "0" when the row is missing or empty.
    QString ReadBuildNo() const;
    void WriteBuildNo(const QString& build);

    // Serial numbers in stock: empty serials removed, equal (product, warehouse, serial) rows summed.
    void CompactSerialNumbers();

    // The zero value a new NOT NULL column of this type gets in existing rows.
    static QString ZeroValueOf(const QString& formatType);
    // An expression of the value (double precision) rounded to the decimals (an integer), whose
    // result is round((value)::numeric, decimals)::double precision for every value and number of
    // decimals: a value that already is its rounded number is taken as it stands, without the two
    // conversions through a decimal number (a pass over a million ledger rows spent 0.4 s on each rounding).
    static QString RoundedTo(const QString& value, const QString& decimals);

    // A text that is one statement without comments, so that statements put before and after it in
    // the same text run as written.
    static bool IsOneStatement(const QString& sql);
    // The table an UPDATE statement writes, in lower case; empty for another statement.
    static QString UpdatedTable(const QString& sql);

private:
    // The parts of the toolkit reach each other through it: the catalogue it keeps, the room of the
    // large tables with what a killed run left, the folded fills and the type changes.
    friend class TUpgradeRoom;
    friend class TUpgradeFolds;
    friend class TUpgradeTypeChanges;
    friend class TUpgradeRangedFill;
    DbConnection* const& connectionPointer() const { return m_connection; }
    TUpgradeCatalogue& catalogue() const { return m_catalogue; }
    TUpgradeRoom& room() { return m_room; }
    TUpgradeFolds& folds() const { return m_folds; }
    TUpgradeTypeChanges& typeChanges() const { return m_types; }
    TUpgradeRangedFill& rangedFill() const { return m_ranged; }

    void changing();
    // What Exec does before it sends the statement; the text to send (the statement as it stands, or
    // with the ledger's trigger switched off around it).
    QString prepareChange(const QString& sql, const QVariantList& params);
    // Before a step's first insert into a table whose identity column it leaves to the sequence.
    void keysFromHighest(const QString& sql);
    // Whether the statement is an update of a table given room in the run (a pass over a large table).
    bool passesOverRoomyTable(const QString& sql) const;

    DbConnection* m_connection;
    mutable TUpgradeCatalogue m_catalogue;
    TUpgradeRoom m_room;
    // The waiting fills and type changes run when a probe or a read needs them (see Fill).
    mutable TUpgradeFolds m_folds;
    mutable TUpgradeTypeChanges m_types;
    mutable TUpgradeRangedFill m_ranged;
    // The tables whose identity sequence the step set (see keysFromHighest).
    QSet<QString> m_keysSet;
};

// The number of items of a text whose items are separated by "|"; a trailing "|" adds no item.
int CountBarSeparatedItems(const QString& text);

} // namespace cv
