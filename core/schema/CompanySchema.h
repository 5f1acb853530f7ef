// SPDX-License-Identifier: LicenseRef-Corvantis
// The company-year schema in its current form: every table with its keys and indexes, the views,
// functions and the trigger, and the seed rows of the build's market. The definitions are the ordered
// SQL files under core/schema/tables, objects and seed; this class runs them.
//
// A new company or year is: Create() on a connection that may create schemas, then the company
// upgrade on the first connect (which finds the schema current), then the build number.
#pragma once

#include "core/schema/SchemaScripts.h"

namespace cv {

class CompanySchema {
public:
    // Creates the schema `schema` when missing and brings it to the current form: tables, keys and
    // indexes are created when missing, views, functions and the trigger are replaced, and each seed
    // list is inserted only where its table, group or name is missing or empty, so a second run
    // inserts nothing. With `owner` the schema and every object in it belong to that role (the
    // connection's role must be a member of it; a superuser is). Everything runs in one transaction
    // (a savepoint inside the caller's transaction); on failure nothing is left behind and EDbError
    // is raised. The connection's search_path and role are as before afterwards.
    static void Create(DbConnection& connection, const QString& schema, SchemaMarket market,
                       const QString& owner = {});

    // The three stages of Create(), each on a connection whose search_path is the company schema (the
    // company connection) inside the caller's transaction. The upgrade replaces the server objects
    // with CreateServerObjects(); InsertSeedRows() needs the market set (SchemaScripts::InTransaction).
    static void CreateTables(DbConnection& connection);
    static void CreateServerObjects(DbConnection& connection);
    static void InsertSeedRows(DbConnection& connection);

    // The stock routines carry their version in their text: KartonRakkesz the marker below, AktRakkesz
    // its parameter sorszam. When either is missing or older, the server routines are created again
    // (on the company connection, inside the caller's transaction when one is open). Returns whether
    // they were. The marker changes with the routine's rule (1.1: receipt reversals return into their
    // FORRAS).
    static constexpr char KartonRakkeszVersion[] = "/*version 1.1*/";
    static bool UpdateStockRoutines(DbConnection& connection);

    // The tables of the current form in creation order, lower case, as the DDL files name them.
    static QStringList TableNames();
    // The routines the server objects make, lower case: the only ones the ordinary login runs.
    static QStringList RoutineNames();
    // Gives `role` EXECUTE on those of them that the schema has, by name and argument types: never
    // on whatever else a schema (a restored one, say) holds.
    static void GrantRoutines(DbConnection& connection, const QString& schema, const QString& role);
};

} // namespace cv
