// SPDX-License-Identifier: LicenseRef-Corvantis
// The cells of one sheet a workbook reader read, as the texts a user reads in them.
#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace cv {

// The cells of one sheet from A1 to the last used row and column; rows and columns from 0.
class SpreadsheetSheet {
public:
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    // The empty text outside the used range.
    QString cell(int row, int column) const;
    const QStringList& row(int row) const { return m_rows[row]; }
    // Whether the cell holds an error value ("#DIV/0!", a literal one or a formula's result): its text
    // is the error's name.
    bool isError(int row, int column) const;
    bool hasErrors() const { return !m_errors.isEmpty(); }
    // Whether the cell holds a truth value (a literal one or a formula's result): its text is "1" or
    // "0".
    bool isTruth(int row, int column) const;
    bool hasTruths() const { return !m_truths.isEmpty(); }
    const QString& name() const { return m_name; }

private:
    friend class SpreadsheetReader;
    QString m_name;
    int m_columns = 0;
    QList<QStringList> m_rows;
    QSet<QPair<int, int>> m_errors;
    QSet<QPair<int, int>> m_truths;
};

} // namespace cv
