// SPDX-License-Identifier: LicenseRef-Corvantis
// What a set's dump holds, read from its table of contents as the dump streams past (DumpExtent's
// entries): the tables of the set's schema, the columns the data of each names in its copy
// statement, the entry of each table's data, and the routines, triggers and views, named as
// StagedSchema::Code names them. Only names are kept: nothing of a dump's definitions is ever run,
// the restore makes every definition itself and takes the rows alone.
#pragma once

#include "tools/ment/DumpExtent.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace cv::ment {

class DumpTables {
public:
    explicit DumpTables(QString schema = {})
        : m_schema(std::move(schema)) {}

    // One entry of the table of contents. An entry of another schema is left to the list's check.
    void Add(const DumpEntry& entry);

    // The tables, in the order of the table of contents.
    const QStringList& Tables() const { return m_tables; }
    bool HasTable(const QString& table) const { return m_tables.contains(table); }
    // The columns the data of a table names, in their order; empty when the table has no data entry.
    QStringList Columns(const QString& table) const { return m_columns.value(table); }
    bool HasData(const QString& table) const { return m_columns.contains(table); }
    // The tables whose data the dump holds, in its order.
    const QStringList& DataTables() const { return m_dataTables; }
    // The table whose data the entry of that id holds; empty for any other entry.
    QString DataOf(qint64 id) const { return m_data.value(id); }
    // An entry with data as the list names it ("TABLE DATA beallit", "BLOBS BLOBS").
    QString EntryName(qint64 id) const { return m_entries.value(id); }
    // A data entry whose copy statement is none of a table of the schema, and the encoding of a
    // dump in another one than UTF-8, as the list names them.
    const QStringList& Unreadable() const { return m_unreadable; }
    // "FUNCTION name(types)", "PROCEDURE name(types)", "TRIGGER name ON table", "VIEW name".
    const QStringList& Code() const { return m_code; }

    // The stored size of each table's data, counted by whoever walks the blocks.
    void AddDataSize(qint64 id, qint64 bytes);
    qint64 DataSize(const QString& table) const { return m_sizes.value(table); }

    // A copy statement of a dump, "COPY <schema>.<table> (<column>, ...) FROM stdin;" with the names
    // quoted where they need it: the names as the catalogue keeps them. False when the text is no
    // such statement.
    static bool ParseCopy(const QByteArray& statement, QString& schema, QString& table, QStringList& columns);

private:
    QString m_schema;
    QStringList m_tables;
    QHash<QString, QStringList> m_columns;
    QStringList m_dataTables;
    QHash<qint64, QString> m_data;
    QHash<qint64, QString> m_entries;
    QHash<QString, qint64> m_sizes;
    QStringList m_unreadable;
    QStringList m_code;
};

} // namespace cv::ment
