// SPDX-License-Identifier: LicenseRef-Corvantis
// The form a staged set is restored into, made by the program before any row of the archive comes:
// every definition of a restored table (its columns' types, collations and nullability, defaults,
// identities, keys, checks, references, indexes, persistence and storage) is the program's own, and
// the archive brings nothing but rows. A company's set gets the company schema this build's creation
// code makes, with the tables the program's modules make in it (those the dump holds); a set of an
// older build gets the form its upgrade starts from: without the tables and columns the dump lacks
// (the upgrade makes them) and with the columns the upgrade takes away (as their step made them).
// The system schema of a reinstall gets the tables of the installation's own system schema as this
// program made them. What a dump's data names beyond the form refuses the set.
//
// Everything runs on the caller's connection, in its transaction, with its role and search_path
// (the staging schema's).
#pragma once

#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

namespace cv::ment {

class DumpTables;

class StagedForm {
public:
    // The company form in the staging schema; `older`: the set is of an older build.
    static StagedForm Company(DbConnection& c, const QString& staging, const DumpTables& dump, bool older);
    // The statements that make the tables of the installation's system schema `live` as the program
    // made them (read with a role that may use that schema), and the form they make in the staging
    // schema.
    static QStringList SystemDefinitions(DbConnection& c, const QString& live);
    static StagedForm System(DbConnection& c, const QString& staging, const QStringList& definitions);

    // Up to three tables and columns of the dump the form does not have, as "TABLE <name>" and
    // "COLUMN <table>.<column>"; empty when the dump's every table fits.
    QStringList Refusal(const DumpTables& dump) const;
    // A name as a statement writes it: quoted, a quote in it doubled.
    static QString Quoted(const QString& name);

    // Whether the data of a table may name these columns.
    bool Takes(const QString& table, const QStringList& columns) const;

    // The keys, checks, references and indexes of the tables that take many rows go until the rows
    // are in, so that each is built once rather than kept up row by row (the tables' own definitions
    // as the program made them, read back from the catalogue).
    void Defer(DbConnection& c, const QSet<QString>& large);
    // Makes what Defer() took away, each statement on its own, and a company's finite-number checks
    // (the program's block, which leaves them unvalidated on a table whose rows hold a value written
    // before them, as on an upgrade); a statement the rows refuse (a key twice or empty, a reference
    // to a missing row, a check) is told to `refused` with its table, which raises. Then every sequence of an
    // identity or serial column of the tables that took rows
    // (`loaded`) is set from the rows it numbers: past the highest key, or at its start when none
    // reaches it; the sequences of the other tables stand at their start already.
    void Complete(DbConnection& c, const QSet<QString>& loaded,
                  const std::function<void(const QString& table, const EDbError&)>& refused);

private:
    void readColumns(DbConnection& c);

    QString m_staging;
    // The columns the rows of each table may name: all but generated ones.
    QHash<QString, QSet<QString>> m_columns;
    struct Deferred {
        QString table;
        QString make;
        QString drop;
        int order = 0; // references after the rest
    };
    QList<Deferred> m_deferred;
    // A company's finite-number checks come after the rows.
    bool m_finiteChecks = false;
};

} // namespace cv::ment
