// SPDX-License-Identifier: LicenseRef-Corvantis
// An .xls workbook built byte by byte (a BIFF8 workbook stream in a compound file) for the reader's
// tests: the records a spreadsheet program writes for texts (the shared texts and their cells),
// numbers, dates, truth values, error values and formulas with the result they store, a text result
// in the STRING record after its formula. No writer of .xls is at hand, and the formula cells are
// what the tests need.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace cv::test {

class XlsBuilder {
public:
    // The BIFF codes of two error values, #DIV/0! and #N/A.
    static constexpr quint8 kDiv0 = 0x07, kNA = 0x2A;

    // A new sheet; its index.
    int addSheet(const QString& name);
    // The sheet the workbook is left on.
    void setActive(int sheet) { m_active = sheet; }
    // Dates counted from 1904-01-01 instead of 1899-12-31.
    void set1904() { m_1904 = true; }

    void text(int sheet, int row, int column, const QString& text);
    // A number; with `date` in a cell formatted "yyyy-mm-dd" (the number a day's serial).
    void number(int sheet, int row, int column, double value, bool date = false);
    void boolean(int sheet, int row, int column, bool value);
    void error(int sheet, int row, int column, quint8 code);

    // A formula cell (its tokens those of "=A1") storing the result given, a number in a cell
    // formatted "yyyy-mm-dd" with `date`.
    void formulaNumber(int sheet, int row, int column, double value, bool date = false);
    void formulaText(int sheet, int row, int column, const QString& value);
    void formulaBoolean(int sheet, int row, int column, bool value);
    void formulaError(int sheet, int row, int column, quint8 code);
    // A formula cell calling the function of number `function` (HYPERLINK 359, INDIRECT 148) on the
    // text `argument`, storing the text result given.
    void formulaCalling(int sheet, int row, int column, quint16 function, const QString& argument,
                        const QString& value);
    // Another file the workbook refers to; a formula cell reading its sheet's A1 (a 3-D reference),
    // storing the number given.
    void addExternalBook(const QString& path) { m_external = path; }
    void formulaFromExternal(int sheet, int row, int column, double value);

    // The workbook stream alone, and the file holding it.
    QByteArray stream() const;
    bool save(const QString& fileName) const;

private:
    struct Sheet {
        QString name;
        QByteArray cells; // the sheet's cell records, in the order written
        int rows = 0;
        int columns = 0;
    };
    void grow(Sheet& s, int row, int column);
    void formula(int sheet, int row, int column, const QByteArray& result, bool date,
                 const QByteArray& after = {}, const QByteArray& tokens = {});

    QList<Sheet> m_sheets;
    QStringList m_texts; // the shared texts
    int m_active = 0;
    bool m_1904 = false;
    QString m_external;
};

} // namespace cv::test
