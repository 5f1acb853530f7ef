// SPDX-License-Identifier: LicenseRef-Corvantis
// What the workbook readers share: the content of the sheet a reader read, the names of cells, the
// texts of dates, the date formats, the character data of XML parts and the bytes XML does not allow.
#pragma once

#include "platform/SpreadsheetReader.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string_view>

namespace cv::spreadsheet {

using Reason = ESpreadsheet::Reason;

// The cells one reader read of the sheet: its name, its rows (each up to its last cell with a text),
// the cells that hold an error value and those that hold a truth value.
struct SheetContent {
    QString name;
    QList<QStringList> rows;
    QSet<QPair<int, int>> errors;
    QSet<QPair<int, int>> truths;
};

// "yyyy-mm-dd", with " hh:mm:ss" when the time is not midnight; a time that rounds up to a whole
// minute carries over.
QString DateText(int year, int month, int day, int hour, int minute, double second);
// The text of a day's serial number as a spreadsheet program shows it (DateText): days counted from
// 1904-01-01 when `from1904`, else as the programs count from 1900-01-01 (serial 1), keeping the
// 29 February 1900 the first of them counted: serial 60 is that day, whose text "1900-02-29" is no date,
// and from 61 (1900-03-01) the days run on from 1899-12-30.
QString SerialDateText(double serial, bool from1904);
// Whether a number format code shows a date or a time: one of the built-in date formats, or a code
// with a day, month, year, hour or second letter outside quotes, brackets and escapes.
bool IsDateFormat(std::size_t builtin, std::string_view code);
// Raises ESpreadsheet (TooLarge) past the rows or columns the limits take.
void RefuseSize(long rows, long columns, const SpreadsheetReader::Limits& limits);
// The row and column (from 0) of a cell reference such as "AB12"; false when it is none.
bool CellReference(std::string_view ref, long& row, long& column);
// "B7" for row 6, column 1.
QString CellName(long row, long column);
// The text of XML character data: the five named entities and character references resolved, line
// ends as XML reads them.
QString XmlText(const char* from, const char* to);
// The first byte from `from` that XML does not allow in a part: a raw control character, or the start
// of a sequence that is no UTF-8 (a byte that starts none, a cut sequence, an overlong form, a
// surrogate, a code past U+10FFFF); `to` when there is none.
const char* FirstBadByte(const char* from, const char* to);
// `count` UTF-16LE units of the bytes from `at` (the caller checked the bounds).
QString Utf16At(const QByteArray& bytes, qsizetype at, qsizetype count);

} // namespace cv::spreadsheet
