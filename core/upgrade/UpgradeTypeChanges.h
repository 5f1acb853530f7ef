// SPDX-License-Identifier: LicenseRef-Corvantis
// The type changes of the upgrade: ALTER COLUMN ... TYPE (and SET/DROP NOT NULL) with the views that
// read the column dropped first and made again afterwards from their own definitions, in the same
// transaction. Inside a fold a type change of a table given room in the run waits for the fold's
// end, where it runs after the waiting fills and writes the table compact at the same time (the
// rewrite of the type change is the table's last one of the run, not one more before the fills and
// the compaction after them).
#pragma once

#include "core/upgrade/UpgradeCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

class DbConnection;
class TUpgradeToolkit;

class TUpgradeTypeChanges {
public:
    enum class Nullability { Keep, NotNull, Null };

    explicit TUpgradeTypeChanges(TUpgradeToolkit& kit);
    TUpgradeTypeChanges(const TUpgradeTypeChanges&) = delete;
    TUpgradeTypeChanges& operator=(const TUpgradeTypeChanges&) = delete;

    // See the toolkit's functions of the same names.
    void AlterColumn(const QString& table, const QString& column, const QString& type,
                     Nullability nullability = Nullability::Keep);
    void AlterColumnTypes(const QString& table, const QStringList& columns, const QString& type);

    struct DependentView {
        QString name;
        QString definition;
    };
    QList<DependentView> dropViewsUsing(const QString& table, const QString& column);
    void recreateViews(const QList<DependentView>& views);

    // The type changes waiting for the fold's end: of the table (every table when empty), after the
    // table's waiting fills.
    void runLaterAlters(const QString& table = QString());
    bool hasLaterAlter(const QString& table, const QString& column) const;
    bool hasLaterAlters() const { return !m_laterAlters.isEmpty(); }
    // Runs the waiting type change of a table that the text names together with its column; true when
    // one ran.
    bool runAltersNamedIn(const QString& text);
    // The fold's transaction failed: the waiting type changes are forgotten.
    void discard() { m_laterAlters.clear(); }

private:
    // Keeps the type change of a table given room for the fold's end when a fold runs; false otherwise.
    // A change that leaves the rows as they are (rewrites false) waits only in a fold of one
    // transaction.
    bool alterLater(const QString& table, const QStringList& columns, const QStringList& actions,
                    bool rewrites);

    TUpgradeToolkit& m_kit;
    DbConnection* const& m_connection;
    struct LaterAlter {
        QString table;
        QStringList columns;
        QStringList actions;
    };
    QList<LaterAlter> m_laterAlters;
};

} // namespace cv
