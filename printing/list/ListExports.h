// SPDX-License-Identifier: LicenseRef-Corvantis
// The list exports of the list printer: an xlsx workbook (title block, filter lines, bold captions
// aligned like their columns, numbers with each field's decimals and the currency or unit as a quoted
// literal, dates as date cells in the field's or the language's notation, sums as SUM formulas
// carrying their values, borders by "Sorok" and "Oszlopok", column widths) and the text files of five
// kinds (tab, comma, semicolon, character 255 and the web-shop format of read-only layouts), in code
// page 1250 with CR LF and a separator after every cell; a character the code page lacks becomes its
// nearest letter, and the user is told in which rows. A value holding the separator, a quote or a line
// break is quoted, and a text beginning with "=", "+", "-" or "@" takes a leading apostrophe, so that
// no spreadsheet reads it as a formula (neither in the web-shop kind, whose reader takes the values as
// they stand; numeric columns never). The web shop reads a record per line and a field per separator:
// there a separator, a quote or a line break in a value becomes a blank, and no sums line is written. Either
// file is written whole or not at all.
#pragma once

#include "printing/list/ListLayouts.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace cv {

class DataSet;

struct ListExportInput {
    QString title;
    QStringList filterLines;
    ListLayoutSettings settings;
    QList<ListColumn> columns;
    // The rows are the records of the first column's dataset; other datasets give their current row.
    std::function<DataSet*(const QString& name)> dataSet;
    bool webShop = false; // a read-only layout exports only in the web-shop format
    bool printCompany = true;
    QString companyLine1;
    QString companyLine2;
};

enum class ListTextKind { Tab = 1, Comma = 2, Semicolon = 3, Char255 = 4, WebShop = 5 };

// The workbook; raises ECorvantis when it cannot be written (no file is left then). A text past a
// cell's limit is written cut to it: the numbers (from 1) of the rows where that happened.
QList<int> WriteListXlsx(const ListExportInput& input, const QString& fileName);
// The bytes of the text file; a character code page 1250 lacks is written as its nearest letter
// (or "?"), and `replacedRows` gets the numbers (from 1) of the rows where that happened.
QByteArray ListTextBytes(const ListExportInput& input, ListTextKind kind, QList<int>* replacedRows = nullptr);
// Raises ECorvantis when the file cannot be written (the old file stays). The rows written with a
// nearest letter.
QList<int> WriteListText(const ListExportInput& input, const QString& fileName, ListTextKind kind);
// The sentence told after the export when rows were written with nearest letters, naming the first.
QString ReplacedRowsNote(const QList<int>& rows);
// The sentence told after the workbook was written with texts cut to a cell's limit, naming the rows.
QString CutCellsNote(const QList<int>& rows);

// Ask for the file (the list name proposed; a name that cannot be a file name is refused with
// MSG_HIBAS_FAJLNEV), write it and report the outcome. The file written, or nothing when the user
// cancelled, the name was refused or the export failed.
std::optional<QString> ExportListToExcel(const ListExportInput& input, QWidget* parent);
std::optional<QString> ExportListToText(const ListExportInput& input, QWidget* parent);

// The objectNames of the two save dialogs, for the tests that answer them.
inline constexpr const char* kExcelSaveDialogName = "ExcelSaveDialog";
inline constexpr const char* kTextSaveDialogName = "SaveDialog1";

} // namespace cv
