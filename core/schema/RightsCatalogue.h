// SPDX-License-Identifier: LicenseRef-Corvantis
// The catalogue of named rights in the system schema (ENGEDELYCSOPORTOK, ENGEDELYEK): every right that
// an operation checks by name, in groups, with its Hungarian, English and German texts. The tables are
// core/schema/system/rights_catalogue.sql, the rows the login library's catalogue, which the first
// run, the upgrades and the event-log module take theirs from.
#pragma once

#include "core/schema/SchemaScripts.h"

namespace cv {

class RightsCatalogue {
public:
    // On a connection to the system schema (its search_path): creates the two catalogue tables and
    // their language columns when missing, then inserts every missing group with the rights that come
    // with it and every right that stands on its own name when that name is missing. A second run
    // inserts nothing. One transaction, or a savepoint inside the caller's.
    static void Seed(DbConnection& systemConnection, SchemaMarket market);
};

} // namespace cv
