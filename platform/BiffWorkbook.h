// SPDX-License-Identifier: LicenseRef-Corvantis
// What the records of an .xls workbook stream say that FreeXL does not give: the sheets' names and
// where their records begin, the sheet the workbook was left on, the date system, which cell formats
// show a date, and for one sheet the values of its formula cells (the result each stores: a number,
// a date, a text in the STRING record after it, a truth value or an error value), its truth values
// and its error values.
#pragma once

#include "platform/SpreadsheetText.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cv::spreadsheet {

class BiffWorkbook {
public:
    // The value of one cell as the reader gives it.
    struct Value {
        QString text;
        bool error = false;   // an error value: its name ("#DIV/0!")
        bool boolean = false; // a truth value: "1" or "0"
    };

    // The workbook stream ("Workbook" or "Book" of the compound file); a stream that says nothing
    // gives no sheets.
    explicit BiffWorkbook(QByteArray stream);

    // The name of the sheet the workbook was left on; empty when it does not say.
    QString activeSheet() const;
    // The cells of the sheet of that name whose values FreeXL does not give: formulas, truth values and
    // error values, by row and column (from 0). Raises ESpreadsheet: Damaged for a result in no form
    // the reader knows (an error code no program writes, a text result without its STRING record),
    // CellTooLong for a text result over a cell's length, Formula for a formula whose result comes from
    // outside the workbook whatever it stores (HYPERLINK, INDIRECT, a reference into another file,
    // named as the function), each naming the sheet and the cell.
    QHash<QPair<int, int>, Value> cells(const QString& sheet, const SpreadsheetReader::Limits& limits) const;

private:
    int u16(qsizetype at) const;
    quint32 u32(qsizetype at) const;
    // A text of `chars` characters from `at`, with the flag byte of BIFF8 before it; `end` is where the
    // record ends, and `at` is left after the text. An empty null text when it runs past the end.
    QString text(qsizetype& at, int chars, qsizetype end) const;
    // A text of `chars` characters from `at` to `end` and on through the CONTINUE records after it;
    // `cut` when it runs past them.
    QString continuedText(qsizetype at, qsizetype end, int chars, bool& cut) const;
    bool isDate(int xf) const;
    QString number(double value, int xf) const;

    QByteArray m_stream;
    bool m_biff8 = true;
    bool m_1904 = false;
    int m_current = -1;
    QStringList m_sheets;
    QList<qsizetype> m_offsets;
    // Refuses (ESpreadsheet Formula) the tokens of a formula whose result comes from outside the
    // workbook: a link (HYPERLINK), a reference made of a text (INDIRECT), a reference into another
    // file. Tokens the reader does not know end the search; an older workbook's (BIFF5) are not
    // searched.
    void refuseOutside(qsizetype tokens, int length, const QString& sheet, const QPair<int, int>& cell) const;

    QStringList m_books;               // each SUPBOOK's file; empty for the workbook itself or an add-in
    QList<int> m_sheetBooks;           // each EXTERNSHEET entry's SUPBOOK
    QList<int> m_xfFormats;            // each cell format's number format
    QHash<int, std::string> m_formats; // the workbook's own number formats
};

} // namespace cv::spreadsheet
