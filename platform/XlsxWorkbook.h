// SPDX-License-Identifier: LicenseRef-Corvantis
// An Excel workbook (xlsx) written with libxlsxwriter: one sheet, text, number and formula cells with
// formats (bold, size, alignment, number code, borders, background), merged ranges, column widths
// and the page's orientation; dates are date cells. A cell the library refuses (a text past the cell's
// limit, a row past the sheet's end) raises at once instead of leaving the cell out; `FitText` cuts a
// text to the limit for a writer that rather writes it so. The sheet's name is made one the
// spreadsheet accepts. The workbook
// goes to a temporary file beside the target and replaces the target only when it was closed without error,
// so a failed export leaves no file. Texts are always text cells: a text beginning with "=" stays text.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace cv {

struct XlsxFormat {
    enum class Align { None, Left, Center, Right };
    bool bold = false;
    double fontSize = 0; // 0: the default
    Align align = Align::None;
    QString numberFormat; // an xlsx format code ("#,##0.00", "@")
    bool borderTop = false;
    bool borderBottom = false;
    bool borderLeft = false;
    bool borderRight = false;
    unsigned background = 0; // 0xRRGGBB filled solid; 0: none
    bool operator==(const XlsxFormat& other) const = default;
};

class XlsxWorkbook {
public:
    // Raises ECorvantis (MSG_FAJL_NEM_IRHATO) when the temporary file cannot be created.
    explicit XlsxWorkbook(const QString& fileName, const QString& sheetName = {});
    ~XlsxWorkbook(); // a workbook not closed is discarded
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Rows and columns from 0. Each raises ECorvantis (MSG_FAJL_NEM_IRHATO) when the library refuses
    // the cell; the workbook can still be discarded.
    void writeText(int row, int column, const QString& text, const XlsxFormat& format = {});
    void writeNumber(int row, int column, double value, const XlsxFormat& format = {});
    // A date cell (a date and a time of day), shown by the format's code ("yyyy.mm.dd."), so that a
    // spreadsheet sorts, filters and computes on it.
    void writeDateTime(int row, int column, const QDateTime& value, const XlsxFormat& format);
    // A formula ("=SUM(B7:B9)") with the value it gives, for readers that do not calculate.
    void writeFormula(int row, int column, const QString& formula, double value,
                      const XlsxFormat& format = {});
    void writeBlank(int row, int column, const XlsxFormat& format);
    void mergeRange(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
                    const XlsxFormat& format = {});
    // Width in characters of the default font.
    void setColumnWidth(int column, double width);
    void setLandscape();

    // Writes the file; raises ECorvantis (MSG_FAJL_NEM_IRHATO) when it cannot, leaving no file.
    void close();

    // The column's letters: 0 "A", 25 "Z", 26 "AA".
    static QString ColumnName(int column);

    // The most characters a sheet's name and a text cell hold.
    static constexpr int kSheetNameLimit = 31;
    static constexpr int kTextLimit = 32767;
    // A sheet name the spreadsheet accepts: "[" and "]" become "(" and ")", the other signs it refuses
    // (: * ? / \) "-", no apostrophe or blank at either end, at most 31 characters; empty when nothing
    // is left (the workbook then names the sheet itself).
    static QString SheetName(const QString& name);
    // The text cut to the cell's limit (never inside a surrogate pair); `cut` tells whether it was.
    static QString FitText(const QString& text, bool* cut = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace cv
