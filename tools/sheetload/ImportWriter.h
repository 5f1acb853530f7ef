// SPDX-License-Identifier: LicenseRef-Corvantis
// The write of an import: the rows of every target table, decided before anything is written. New
// rows go straight into the target with one bulk load per set of given columns; edited rows go in one
// bulk load into a temporary table of the session, then into the target with one UPDATE ... FROM per
// set of given columns (an edited row changes only the columns it was given). The caller runs it in
// one transaction. A value the server refuses names the sheet row it came from.
#pragma once

#include "platform/Errors.h"
#include "tools/sheetload/ImportModes.h"

#include <QHash>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace cv {
class DbConnection;
}

namespace cv::sheetload {

// A column as the server has it.
struct ServerColumn {
    QString name;      // upper case
    QString type;      // the server's type name: int2, int4, numeric, float8, varchar, text, timestamp, uuid
    int width = 0;     // characters of a varchar; 0 for no limit
    int precision = 0; // digits of a numeric
    int scale = 0;
};

// The declared columns of a table with the server's types; raises ECorvantis when the table lacks one.
QList<ServerColumn> ReadServerColumns(DbConnection& db, const TableSpec& table);

// A value the server refused, with the sheet row it came from (0 when it could not be told).
class EImportRefused : public ECorvantis {
public:
    EImportRefused(int sheetRow, QString serverText);
    int sheetRow() const { return m_row; }
    const QString& serverText() const { return m_text; }

private:
    int m_row;
    QString m_text;
};

class TableWrite {
public:
    TableWrite(const TableSpec& spec, QList<ServerColumn> columns, QStringList keyColumns);

    struct Row {
        int sheetRow = 0;
        bool insert = true;
        // The given columns' values, in the columns' order: a row gives a part of them.
        std::vector<std::pair<int, std::optional<QString>>> values;
    };

    const TableSpec& spec() const { return m_spec; }
    const QList<ServerColumn>& columns() const { return m_columns; }
    int column(const QString& name) const; // -1 when the table has none of that name
    // The column of one of the spec's own columns (their order is the table's), else by its name.
    int column(const ColumnSpec& c) const;
    const ServerColumn& serverColumn(int index) const { return m_columns[index]; }

    // A row to append or to edit (the key columns are given by the caller); the reference stays valid.
    Row& add(int sheetRow, bool insert);
    void set(Row& row, int column, std::optional<QString> value);
    void set(Row& row, const QString& column, std::optional<QString> value);
    const std::deque<Row>& rows() const { return m_rows; }

    // Writes the rows. Raises EImportRefused.
    void write(DbConnection& db) const;
    // Writes the tables' rows in their order, the bulk-load text of each made in a thread of its own
    // while the tables before it are written. Raises EImportRefused.
    static void WriteAll(DbConnection& db, std::initializer_list<const TableWrite*> tables);

private:
    // One bulk load: the given columns, the lines, the sheet row of every line.
    struct Group {
        QStringList columns;
        QByteArray data;
        std::vector<int> lineRows;
    };
    // What a write sends, made without the server: the bulk loads of the new rows in the order of
    // their sets of columns, whether edited rows follow.
    struct Prepared {
        QStringList names; // the columns' names, lower case
        std::vector<Group> groups;
        bool edits = false;
    };
    Prepared prepare() const;
    void send(DbConnection& db, const Prepared& prepared) const;
    QString tempName() const;
    void writeEdits(DbConnection& db, const QStringList& names) const;
    void runGroup(DbConnection& db, const QString& sql, const QString& mask) const;

    const TableSpec& m_spec;
    QList<ServerColumn> m_columns;
    QStringList m_keys;
    QHash<QString, int> m_index;
    std::deque<Row> m_rows;
    std::size_t m_lastGiven = 0; // how many columns the last row was given: the next takes as many
};

// New numbers of the table's identity column, taken from its sequence.
QList<qint64> ReserveIdentities(DbConnection& db, const QString& table, const QString& column, int count);

} // namespace cv::sheetload
