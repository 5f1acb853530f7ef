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

#include <QStringList>

namespace cv::ment {

class StagedSchema {
public:
    // Up to three objects of the staged schema `schema` that refuse it, as "<kind> <name>".
    static QStringList Refusal(DbConnection& c, const QString& schema, const QString& restoreRole);
    // The archive's routines, triggers (not those of the keys) and views of the staged schema, as
    // "<kind> <name>".
    static QStringList Code(DbConnection& c, const QString& schema);
    // Drops them; run after Refusal() found nothing, in the caller's transaction.
    static void DropCode(DbConnection& c, const QString& schema);
};

} // namespace cv::ment
