// SPDX-License-Identifier: LicenseRef-Corvantis
// The catalogue of a staged set, read before the swap on the run's connection as the restore's role:
// an archive brings data, never code that would then run with the installation's rights. What the
// program never makes (operators, rules, policies, row-level security, types, domains, collations,
// aggregates, text-search objects, statistics, relation kinds other than tables, sequences, indexes
// and views, large objects, a default, check, generated column or index that calls a routine outside
// pg_catalog, a column of a type of another schema) refuses the set; the archive's routines,
// triggers and views are dropped, since the swap makes the program's own from this build.
#pragma once

#include "platform/DbConnection.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace cv::ment {

// The tables with their columns and the views of a schema, lower case.
struct SchemaShape {
    QHash<QString, QSet<QString>> tables;
    QSet<QString> views;
    // The routines, triggers and views as StagedSchema::Code() names them (the reference only).
    QSet<QString> code;
    // Tables of the reference whose columns are not compared: those the program's modules make in
    // a company schema on first use and widen in their own upgrades.
    QSet<QString> anyColumns;

    static SchemaShape Of(DbConnection& c, const QString& schema);
    // The company schema as this build's creation code makes it, made in `scratch` inside a
    // transaction that is rolled back: nothing of it stays. The tables the modules make (the event
    // log, the payment reminders, the ledger posting) belong to it by name.
    static SchemaShape CompanyReference(DbConnection& c, const QString& scratch);
};

class StagedSchema {
public:
    // Up to three objects of the staged schema `schema` that refuse it, as "<kind> <name>".
    static QStringList Refusal(DbConnection& c, const QString& schema, const QString& restoreRole);
    // The archive's routines, triggers (not those of the keys) and views of the staged schema, as
    // "<kind> <name>".
    static QStringList Code(DbConnection& c, const QString& schema);
    // Up to `limit` tables, columns and views of the staged schema that the program's own form
    // `reference` lacks, as "TABLE <name>", "COLUMN <table>.<column>", "VIEW <name>". A set of an
    // older build may still hold what the upgrade drops or renames (`retired`, as "table" or
    // "table.column"), and lacks what it adds; its views, which the upgrade of that build made and
    // the swap replaces, are left out and named instead.
    static QStringList NotTheProgramsOwn(DbConnection& c, const QString& schema, const SchemaShape& reference,
                                         bool olderBuild, const QStringList& retired, int limit = 3);
    // Drops them; run after Refusal() found nothing, in the caller's transaction.
    static void DropCode(DbConnection& c, const QString& schema);
};

} // namespace cv::ment
