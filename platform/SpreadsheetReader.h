// SPDX-License-Identifier: LicenseRef-Corvantis
// Reads one sheet of a workbook into texts: .xlsx and .ods from their packages (a formula as the result
// the workbook stores, one stored without a result calculated through liborcus from the cells as read,
// what that calculation would get wrong refused), .xls through FreeXL with its formula cells' stored
// results from the workbook's own records, the kind told by the file's content and not by its name.
// The sheet read is the one the workbook marks active (the first when none is marked). Every cell
// becomes the text a user reads in it: a text as stored, a number in its shortest form that reads back
// to the same value, with "." and never an exponent, a date cell as "yyyy-mm-dd" with " hh:mm:ss" when
// it holds a time of day (the day the workbook shows, before March 1900 too), a truth value as "1" or
// "0" (the sheet tells which cells hold one), a formula as its result.
#pragma once

#include "platform/Errors.h"
#include "platform/SpreadsheetSheet.h"

#include <QByteArray>
#include <QString>

namespace cv {

// A workbook that could not be read; the reason tells the caller which sentence to show, the text
// holds what the reading library said.
class ESpreadsheet : public ECorvantis {
public:
    enum class Reason {
        Unreadable,   // the file cannot be opened or read
        NotAWorkbook, // its content is no workbook of a known kind
        Encrypted,    // the workbook is protected by a password
        Damaged,      // a workbook whose content the reader could not take (at sheet() and cell() when known)
        TooLarge,     // more rows or columns than the reader takes
        PartTooLarge, // a part of the package unpacks to more than the reader takes
        TooManyCells, // the rows, each from its first column to its last cell, take more cells than the
                      // reader holds
        CellTooLong,  // the text of cell() on sheet() is longer than a cell may hold
        Formula,      // cell() on sheet() holds a formula whose function() the reader cannot calculate
    };
    ESpreadsheet(Reason reason, QString detail, QString sheet = {}, QString cell = {}, QString function = {})
        : ECorvantis(MessageText(detail))
        , m_reason(reason)
        , m_detail(std::move(detail))
        , m_sheet(std::move(sheet))
        , m_cell(std::move(cell))
        , m_function(std::move(function)) {}
    Reason reason() const noexcept { return m_reason; }
    const QString& detail() const noexcept { return m_detail; }
    // The sheet's name and the cell's reference ("B7"); empty when the fault is not in one cell.
    const QString& sheet() const noexcept { return m_sheet; }
    const QString& cell() const noexcept { return m_cell; }
    const QString& function() const noexcept { return m_function; }
    const char* className() const noexcept override { return "ESpreadsheet"; }

private:
    Reason m_reason;
    QString m_detail;
    QString m_sheet;
    QString m_cell;
    QString m_function;
};

class SpreadsheetReader {
public:
    enum class Format { Unknown, Xlsx, Ods, Xls };
    // What the file's first bytes say it is; Unknown for anything else (an encrypted .xlsx too, whose
    // container is that of an .xls).
    static Format Detect(const QByteArray& head);

    // What one workbook may take; each bound is checked before what it bounds is read.
    struct Limits {
        int maxRows = 1'000'000;
        int maxColumns = 1'600;
        int maxCellCharacters = 32'767; // what one cell holds in the programs that write workbooks
        qint64 maxPartBytes =
            256LL << 20; // one part of an .xlsx package (a sheet, the shared texts), unpacked
        qint64 maxPackageBytes = 512LL << 20; // all parts together
        // The cells the rows take, each row from A to its last cell (a row holding only BHN1 takes 1,574).
        qint64 maxCellSlots = 32'000'000;
    };
    // The active sheet of the workbook. Raises ESpreadsheet.
    static SpreadsheetSheet Read(const QString& fileName, const Limits& limits);
    static SpreadsheetSheet Read(const QString& fileName) { return Read(fileName, Limits()); }

    // The text of a number as the reader gives it ("12.5", "100000", "0.0001").
    static QString NumberText(double value);
};

} // namespace cv
