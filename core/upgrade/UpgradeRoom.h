// SPDX-License-Identifier: LicenseRef-Corvantis
// The room the upgrade gives a large table for the updates of its run, and what a run leaves for its
// end: an UPDATE that rewrites most rows of a large table first gives the table room on the pages
// its new versions go to (fill factor 40, written once in order), so that every later such update
// of the run writes each row's new version beside the old one; the indexes asked for on such a table
// are held back as empty stand-ins and built once the table is written compact again at the end of
// the run, several side by side on connections of their own. What a run killed before its end left
// in the catalogue (the room, the stand-ins, indexes built beside them) the next run finds and ends.
#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace cv {

class DbConnection;
class TUpgradeToolkit;

class TUpgradeRoom {
public:
    explicit TUpgradeRoom(TUpgradeToolkit& kit);
    TUpgradeRoom(const TUpgradeRoom&) = delete;
    TUpgradeRoom& operator=(const TUpgradeRoom&) = delete;

    // From how many rows a table is given room (20,000: a smaller one is rewritten faster than it is
    // prepared for it).
    static void SetBulkRows(double rows);
    static double BulkRows();

    // Gives the table the statement updates room first when it is large and the update touches most
    // of its rows (see above).
    void roomForUpdate(const QString& sql, const QVariantList& params);
    // The sorts of the transaction's next statement, a rewrite or an index build, get their memory.
    void rewriteMemory();
    bool isRoomy(const QString& table) const;
    // The table was found below the bulk size (or without a primary key) in this run.
    bool isSmall(const QString& table) const { return m_small.contains(table); }
    // The table was given room and written compact again in this run.
    bool isCompacted(const QString& table) const { return m_compacted.contains(table); }
    // A rewrite of the table given room (a type change of a fold) wrote it compact.
    void compactedBy(const QString& table);

    // Creates the index now, or after the table is written compact (see StepStarted of the toolkit).
    // The index is made under the name; a stand-in left under it by a table since dropped goes first.
    void createIndex(const QString& table, const QString& name, const QString& definition, bool unique,
                     bool replacesStandIn);
    // Builds the indexes held back for the table now.
    void createLaterIndexes(const QString& table);
    // Whether the index of the table is held back for the end of the run (it counts as present).
    bool holdsBack(const QString& table, const QString& index) const;

    void stepStarted() { m_inStep = true; }
    void stepEnded(bool committed);

    // See the toolkit's functions of the same names.
    void FindUnfinishedRun();
    void FinishBulkUpdates();
    void BuildHeldIndexes(const std::function<void(DbConnection&)>& beginTransaction);
    void PlaceBuiltIndexes();
    void RunBeside(const QStringList& statements, qsizetype atOnce);
    bool HasBuiltIndexes() const { return !m_besideBuilds.isEmpty(); }
    bool HasBulkUpdates() const { return !m_roomy.isEmpty() || !m_laterIndexes.isEmpty(); }
    bool HasHeldIndexes() const;

private:
    // Replaces the empty stand-in of a held-back index by the index.
    void buildHeldIndex(const QString& name, const QString& definition);
    // Runs the statements side by side (see RunBeside; outside a transaction this connection works
    // in one of its own too, begun by beginTransaction with the rest), each transaction with the
    // settings; committed is told the number of each statement whose transaction committed.
    void runBeside(const QStringList& statements, qsizetype atOnce, const QString& settings,
                   const std::function<void(DbConnection&)>& beginTransaction,
                   const std::function<void(qsizetype)>& committed);

    TUpgradeToolkit& m_kit;
    DbConnection* const& m_connection;
    // The held-back indexes built beside their stand-ins at the end of the run: the index's name and
    // definition, the name it is built under.
    struct BesideBuild {
        QString name;
        QString definition;
        QString built;
    };
    QList<BesideBuild> m_besideBuilds;
    // The tables given room for the run's updates, with their primary keys.
    QList<QPair<QString, QString>> m_roomy;
    // The tables given room and written compact again in this run (by a type change of a fold or by
    // the run's end): an index a later step asks for on one of them is held back for the end too.
    QSet<QString> m_compacted;
    // The tables an update found below the bulk size (or without a primary key) in this run.
    QSet<QString> m_small;
    struct LaterIndex {
        QString table;
        QString name;
        QString definition;
        bool committed = false;
    };
    QList<LaterIndex> m_laterIndexes;
    bool m_inStep = false;
};

} // namespace cv
