// SPDX-License-Identifier: LicenseRef-Corvantis
// The six import modes: their texts in the main window's list, their mapping files and mandatory
// columns, and the tables each writes with the columns the import may fill, in their order. A column's
// width, precision and type on the server are read at the start of a run (ImportColumns).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cv::sheetload {

enum class ImportMode { Customers, Products, Addresses, Contacts, PriceLists, Inquiries };

// How the import fills a column: flags are 0/1 small integers on the server.
enum class ColumnKind { Identity, Text, Memo, Flag, Integer, Float, Decimal, DateTime, Uuid };

struct ColumnSpec {
    QString name; // upper case, as the mapping keys name it
    ColumnKind kind;
};

struct TableSpec {
    QString table;  // the server's table (lower case)
    QString prefix; // the mapping keys' prefix, without the point ("Ugyfel1")
    QList<ColumnSpec> columns;

    const ColumnSpec* column(const QString& name) const; // without regard to case
};

struct ModeSpec {
    ImportMode mode;
    QString text;            // the entry of the main window's mode list
    QString mappingFile;     // in the program's folder
    QString mandatory;       // column names split at ";"
    QList<TableSpec> tables; // the main table first
    bool combinedSources;    // whether a source "A+B" may feed a column
    QString right;           // the right the mode needs, empty for none

    const TableSpec& mainTable() const { return tables.front(); }
    // The table whose prefix begins the key ("Ugyfel1.NEV"), without regard to case; null for none.
    const TableSpec* tableOfKey(const QString& key) const;
};

// In the order of the main window's list.
const QList<ModeSpec>& ImportModes();
const ModeSpec& ModeOf(ImportMode mode);
// The mode of a list text; null for another text.
const ModeSpec* ModeOfText(const QString& text);

} // namespace cv::sheetload
