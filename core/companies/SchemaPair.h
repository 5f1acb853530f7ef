// SPDX-License-Identifier: LicenseRef-Corvantis
// Two company-year schemas of the installation's database reached on one connection: the source a
// new year takes its data from and the new (target) schema. Every statement names its tables with
// their schema, so the copy of master data, the opening stock and the carried documents all run in
// the caller's one transaction.
#pragma once

#include "platform/DbConnection.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class SchemaPair {
public:
    // Raises EDbError when either name is not a plain schema name.
    SchemaPair(DbConnection& connection, const QString& sourceSchema, const QString& targetSchema);

    DbConnection& connection() const { return m_connection; }
    const QString& sourceSchema() const { return m_source; }
    const QString& targetSchema() const { return m_target; }
    // "schema.table" of a table of the source and of the target (table names are the code's own).
    QString src(const QString& table) const;
    QString tgt(const QString& table) const;

    // The columns of the target table that the source table has too, in the target's order, without
    // the excluded ones (names in lower case).
    QStringList CommonColumns(const QString& table, const QStringList& excluded = {}) const;
    // The identity columns of the target table.
    QStringList IdentityColumns(const QString& table) const;

    // Copies the rows of the source table that match `where` (on the alias h, with named parameters)
    // into the target table with their own values, identities included. `expressions` replaces the
    // value of a column by an expression on h. The identity counters continue after the copied
    // rows. Returns the number of rows copied.
    int CopyRows(const QString& table, const QString& where = {}, const QVariantMap& params = {},
                 const QStringList& excluded = {}, const QHash<QString, QString>& expressions = {});
    // Sets every identity counter of the target table after its highest value (1 when empty).
    void ResetIdentities(const QString& table);

    // A company setting of the source (BEALLIT, key compared without regard to case).
    QString SourceSetting(const QString& key, const QString& defaultValue) const;
    // Writes a company setting of the target: updates the row of the key, else inserts it.
    void WriteTargetSetting(const QString& key, const QString& value);

private:
    DbConnection& m_connection;
    QString m_source;
    QString m_target;
};

} // namespace cv
