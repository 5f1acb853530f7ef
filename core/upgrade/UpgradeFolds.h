// SPDX-License-Identifier: LicenseRef-Corvantis
// The fills of a group of steps that run in one transaction, gathered into one pass over a large
// table: between BeginFold and EndFold a fill of a table of the bulk size that no trigger of the
// table would change waits, and the fills waiting for a table run as one UPDATE when the fold ends,
// so that the table is written once. Each column takes its fill's expression in the rows where that
// fill's condition holds and keeps its value elsewhere; every expression reads the row as it was
// before the pass, which is what the fills read one by one as long as none reads a column that an
// earlier one writes: a fill or another statement of the toolkit that names a column a waiting fill
// writes (or a change of a column the waiting fills name) runs the waiting fills first. The ledger's
// gross-value trigger sits out the updates that cannot change what it computes.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace cv {

class DbConnection;
class TUpgradeToolkit;

// The row of another table that a fill reads (as alias.column): the one that the condition "on" finds
// for the filled row, which it names %1 ("k2.sorszam = %1.sorszam"). A row without one is not filled
// (UPDATE ... FROM table alias WHERE on AND ...), unless the lookup is optional: then the row is
// filled with the lookup's columns null, as a subquery that finds no row gives. An optional lookup
// must find at most one row ("on" compares the looked-up table's whole primary key), and the filled
// table needs a primary key of one column.
struct FillLookup {
    QString table;
    QString alias;
    QString on;
    bool optional = false;

    bool operator==(const FillLookup&) const = default;
};

class TUpgradeFolds {
public:
    explicit TUpgradeFolds(TUpgradeToolkit& kit);
    TUpgradeFolds(const TUpgradeFolds&) = delete;
    TUpgradeFolds& operator=(const TUpgradeFolds&) = delete;

    // See the toolkit's functions of the same names.
    void Fill(const QString& table, const QList<QPair<QString, QString>>& columns, const QString& condition,
              const QVariantList& params = {}, const QList<FillLookup>& lookups = {});
    void FillLedgerGross();
    void BeginFold(bool acrossSteps = false);
    // The waiting fills run at the end of one step of a fold across steps: the pass over a large
    // table in ranges (TUpgradeRangedFill), each committed on its own.
    void EndFoldedStep();
    // Runs the pass (a text of the fills waiting for a table), the ledger's trigger sitting out what
    // it cannot change when the gross fill is among them.
    void execPass(const QString& sql, const QVariantList& params, bool gross);
    void EndFold();
    void DiscardFold();

    bool folding() const { return m_folding; }
    bool acrossSteps() const { return m_folding && m_acrossSteps; }
    bool hasWaitingFills() const { return !m_fills.isEmpty(); }
    // Whether a fill of the table waits.
    bool waitsToFill(const QString& table) const;
    // The waiting fills run now when the text names a column one of them writes (a reading statement
    // sees the filled rows as it would one step after another); a waiting type change before a
    // statement that names its table and its column.
    void runFillsNamedIn(const QString& text);
    // The same before a change of the table's column (any column when empty) that a waiting fill
    // names.
    void runFillsOf(const QString& table, const QString& column);
    void runFills();
    // The ledger trigger an update may go without (empty: none, it runs as it stands).
    QString idleTriggerOf(const QString& sql) const;
    // A failing step forgets whether a ledger row lacks its gross value.
    void stepEnded(bool committed);

    // Whether the text names the word as a whole word, in any case (as \b...\b finds it).
    static bool NamesWord(const QString& text, const QString& word);

private:
    // Whether a fill of the table waits in a fold: a table of the bulk size whose triggers sit out
    // the fill or that has none, with a primary key of one column when the fill has a lookup.
    bool mayFold(const QString& table, const QString& statement, bool lookups) const;
    // UPDATE table SET sets over every row of the table with the rows its lookups find (left joins by
    // the table's primary key: the condition of a fill with a required lookup tests the row, see
    // foundTest) WHERE where.
    QString lookupUpdate(const QString& table, const QStringList& sets, const QList<FillLookup>& lookups,
                         const QString& where, const QString& range = QString()) const;
    // The update of one fill (range: a condition on the filled table's key that the joined rows
    // are read under too, see TUpgradeRangedFill).
    QString statementOf(const QString& table, const QStringList& sets, const QString& condition,
                        const QList<FillLookup>& lookups, const QString& range = QString()) const;
    struct WaitingFill;
    // The update of several fills of the table in one pass, with its parameters.
    QPair<QString, QVariantList> passOf(const QString& table, const QList<WaitingFill>& fills,
                                        const QString& range = QString()) const;
    // The condition under which a fill with these lookups writes a row: its own, and each required
    // lookup's row found.
    static QString foundTest(const QList<FillLookup>& lookups, const QString& condition);

    TUpgradeToolkit& m_kit;
    DbConnection* const& m_connection;
    struct WaitingFill {
        QString table;
        QList<QPair<QString, QString>> columns; // column, expression
        QList<QVariantList> columnParams;
        QString condition;
        QVariantList conditionParams;
        QList<FillLookup> lookups;
    };
    QList<WaitingFill> m_fills;
    bool m_folding = false;
    // The fold spans the transactions of several steps (see BeginFold of the toolkit).
    bool m_acrossSteps = false;
    // The ledger's gross-value trigger and gross column for which no row was found without a gross
    // value (see idleTriggerOf); empty when not known.
    mutable QString m_grossComplete;
    // The gross fill waits in the fold (m_grossWaiting) or is being run (m_grossFilling).
    bool m_grossWaiting = false;
    bool m_grossFilling = false;
};

} // namespace cv
