// SPDX-License-Identifier: LicenseRef-Corvantis
// The sheet as the modes read it: the header from A1 to the first empty cell (each name trimmed), and
// the data rows from row 2 up to the first row whose cells A to Z are all empty (a row with a text
// only beyond the header's columns is a row), each with its header columns' full texts and its sheet
// row number (XLSROWID).
#pragma once

#include "platform/SpreadsheetReader.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace cv::sheetload {

struct StagedRow {
    int sheetRow = 0;  // XLSROWID: 2 for the first data row
    QStringList cells; // one per header column
    QList<int> errors; // the header columns whose cell holds an error value ("#DIV/0!")
    QList<int> truths; // the header columns whose cell holds a truth value ("1" or "0")
};

class SheetStaging {
public:
    // The columns whose texts tell whether a row is empty: A to Z.
    static constexpr int kCountedColumns = 26;

    // Raises ECorvantis: a sheet without a header, a header without rows (an empty second row with
    // rows below it says so), a repeated header (without regard to case; the sentence names it,
    // `duplicate` gets its name).
    static SheetStaging FromSheet(const SpreadsheetSheet& sheet, QString* duplicate = nullptr);

    const QStringList& columns() const { return m_columns; }
    const QList<StagedRow>& rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    // The sheet row (from 1) of the empty row that ended the data when rows with a text follow it
    // (they were not read); 0 when the data ran to the sheet's end.
    int stopRow() const { return m_stopRow; }
    // The header's index, without regard to case; -1 when the sheet has no such column.
    int column(const QString& name) const;
    bool hasColumn(const QString& name) const { return column(name) >= 0; }

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // upper-case name
    QList<StagedRow> m_rows;
    int m_stopRow = 0;
};

// The mapping checked against the sheet: a plain source the sheet lacks becomes "HIBA!!!" and is
// listed; a mandatory one stops the import. A combined source "A+B" is checked for its first part
// alone; a second part the sheet lacks is listed in `missingSecond` (its column then takes A alone).
struct MappingCheck {
    QStringList missing;
    QStringList mandatoryMissing;
    QStringList missingSecond;
};

} // namespace cv::sheetload
