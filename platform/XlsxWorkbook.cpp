// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/XlsxWorkbook.h"

#include "platform/Errors.h"
#include "platform/MessageText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QUuid>
#include <algorithm>
#include <xlsxwriter.h>

namespace cv {

// Builds a one-sheet workbook through libxlsxwriter and gives it its final name only once it is
// complete. The constructor opens a temporary file beside the target, the write methods fill the
// sheet through the shared `Impl`, and `close` saves and renames; the destructor throws away a
// workbook that was not closed. Cell methods turn their format into a library one with
// `Impl::format` and hand the library's result to `check`, which raises on an error. The sheet and
// the formats belong to the library's workbook, so no write may follow `close`.
struct XlsxWorkbook::Impl {
    QString target;
    QString temp;
    QByteArray tempBytes;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    QList<QPair<XlsxFormat, lxw_format*>> formats;

    // Keeps one library format per distinct `XlsxFormat`, found by comparing all fields, so a
    // thousand cells that look alike share one format instead of adding a thousand to the
    // workbook.
    lxw_format* format(const XlsxFormat& f) {
        // A null format is the library's default look, so plain cells add nothing to the list.
        if (f == XlsxFormat{})
            return nullptr;
        for (const auto& [known, fmt] : formats)
            if (known == f)
                return fmt;
        lxw_format* fmt = workbook_add_format(workbook);
        if (!fmt)
            fail("MSG_XLSX_FORMATUM");
        if (f.bold)
            format_set_bold(fmt);
        if (f.fontSize > 0)
            format_set_font_size(fmt, f.fontSize);
        switch (f.align) {
        case XlsxFormat::Align::Left:
            format_set_align(fmt, LXW_ALIGN_LEFT);
            break;
        case XlsxFormat::Align::Center:
            format_set_align(fmt, LXW_ALIGN_CENTER);
            break;
        case XlsxFormat::Align::Right:
            format_set_align(fmt, LXW_ALIGN_RIGHT);
            break;
        case XlsxFormat::Align::None:
            break;
        }
        if (!f.numberFormat.isEmpty())
            format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
        if (f.borderTop)
            format_set_top(fmt, LXW_BORDER_THIN);
        if (f.borderBottom)
            format_set_bottom(fmt, LXW_BORDER_THIN);
        if (f.borderLeft)
            format_set_left(fmt, LXW_BORDER_THIN);
        if (f.borderRight)
            format_set_right(fmt, LXW_BORDER_THIN);
        // Since 0 stands for no fill, pure black cannot be asked for; a colour shows as a plain
        // fill only together with the solid pattern.
        if (f.background != 0) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, lxw_color_t(f.background));
        }
        formats.append({f, fmt});
        return fmt;
    }

    // The reason in the user's language (the library's own texts are English only).
    [[noreturn]] void fail(const char* reasonKey, QVariantList args = {}) const {
        // The message names the target, not the temporary file, because the target is the name the
        // caller gave.
        const QString reason = MessageText::keyed(QString::fromLatin1(reasonKey), std::move(args)).text();
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_IRHATO"), {target, reason}));
    }
    [[noreturn]] void failWith(lxw_error error) const { fail("MSG_XLSX_IRAS_HIBA", {int(error)}); }
    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            failWith(error);
    }
};

XlsxWorkbook::XlsxWorkbook(const QString& fileName, const QString& sheetName)
    : d(std::make_unique<Impl>()) {
    d->target = fileName;
    const QFileInfo info(fileName);
    // Checked first so that a missing folder gets its own reason instead of the general one for a
    // file that cannot be created.
    if (!info.absoluteDir().exists())
        d->fail("MSG_XLSX_NINCS_MAPPA");
    // For "list.xlsx" this gives a name like ".list.xlsx.1a2b3c4d.tmp". The same folder keeps the
    // later rename within one directory, and the random part keeps two exports to one target
    // apart.
    d->temp = info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                                          QUuid::createUuid().toString(QUuid::Id128).left(8) +
                                          QStringLiteral(".tmp"));
    d->tempBytes = QFile::encodeName(d->temp);
    d->workbook = workbook_new(d->tempBytes.constData());
    if (!d->workbook)
        d->fail("MSG_XLSX_NEM_HOZHATO_LETRE");
    const QString fitted = SheetName(sheetName);
    const QByteArray name = fitted.toUtf8();
    // A null name lets the library choose its own default sheet name.
    d->sheet = workbook_add_worksheet(d->workbook, fitted.isEmpty() ? nullptr : name.constData());
    // The destructor does not run when a constructor throws, so the half-made workbook has to be
    // closed and its file removed here before raising.
    if (!d->sheet) {
        workbook_close(d->workbook);
        d->workbook = nullptr;
        QFile::remove(d->temp);
        d->fail("MSG_XLSX_MUNKALAP");
    }
}

// Replaces refused characters one for one, trims, cuts to the limit and trims again. "[A/B]"
// becomes "(A-B)".
QString XlsxWorkbook::SheetName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar ch : name) {
        if (ch == u'[')
            out += u'(';
        else if (ch == u']')
            out += u')';
        else if (ch == u':' || ch == u'*' || ch == u'?' || ch == u'/' || ch == u'\\')
            out += u'-';
        else if (ch.category() == QChar::Other_Control)
            out += u' ';
        else
            out += ch;
    }
    // Apostrophes and blanks are stripped in any mix: "' Stock '" becomes "Stock".
    const auto trim = [&out] {
        while (!out.isEmpty() && (out.front() == u'\'' || out.front().isSpace()))
            out.remove(0, 1);
        while (!out.isEmpty() && (out.back() == u'\'' || out.back().isSpace()))
            out.chop(1);
    };
    trim();
    if (out.size() > kSheetNameLimit) {
        // Cut between characters, never inside a surrogate pair.
        qsizetype cut = kSheetNameLimit;
        // With the limit at 31, a high surrogate at index 30 would lose its partner, so the cut
        // moves to 30.
        if (out[cut - 1].isHighSurrogate())
            --cut;
        out.truncate(cut);
        // The cut can leave a blank or an apostrophe at the new end, so the ends are trimmed once
        // more.
        trim();
    }
    // Excel keeps "History" for its own sheet.
    if (out.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        out += QStringLiteral(" 1");
    return out;
}

// Lengths are in UTF-16 units: 32767 pass unchanged, 32768 are cut to 32767, or to 32766 when the
// cut would split a surrogate pair.
QString XlsxWorkbook::FitText(const QString& text, bool* cut) {
    if (text.size() <= kTextLimit) {
        if (cut)
            *cut = false;
        return text;
    }
    qsizetype keep = kTextLimit;
    if (text[keep - 1].isHighSurrogate())
        --keep;
    if (cut)
        *cut = true;
    return text.left(keep);
}

XlsxWorkbook::~XlsxWorkbook() {
    // `close` clears this pointer before anything can fail, so a workbook it has handled is not
    // closed a second time.
    if (d->workbook) {
        // Discarding: libxlsxwriter writes only on close, so close into the temporary file and remove it.
        workbook_close(d->workbook);
        QFile::remove(d->temp);
    }
}

// An empty text with a format becomes a blank formatted cell; without a format the library writes
// nothing and reports no error.
void XlsxWorkbook::writeText(int row, int column, const QString& text, const XlsxFormat& format) {
    d->check(worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                    d->format(format)));
}

void XlsxWorkbook::writeNumber(int row, int column, double value, const XlsxFormat& format) {
    d->check(worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(column), value, d->format(format)));
}

// The library stores a serial day number with the time as its fraction, so noon on 2 March 2026 is
// 46083.5. Without a date code in the format the cell shows that number. Date and time are taken
// as they stand, with no time zone conversion, and parts of a second are dropped.
void XlsxWorkbook::writeDateTime(int row, int column, const QDateTime& value, const XlsxFormat& format) {
    const QDate date = value.date();
    const QTime time = value.time();
    lxw_datetime stamp{date.year(), date.month(),  date.day(),
                       time.hour(), time.minute(), double(time.second())};
    d->check(
        worksheet_write_datetime(d->sheet, lxw_row_t(row), lxw_col_t(column), &stamp, d->format(format)));
}

// The library calculates nothing: `value` is stored as the formula's result, so the caller must
// work it out to match.
void XlsxWorkbook::writeFormula(int row, int column, const QString& formula, double value,
                                const XlsxFormat& format) {
    d->check(worksheet_write_formula_num(d->sheet, lxw_row_t(row), lxw_col_t(column),
                                         formula.toUtf8().constData(), d->format(format), value));
}

// The library skips a blank cell that has no format, so a default `XlsxFormat` leaves nothing in
// the sheet.
void XlsxWorkbook::writeBlank(int row, int column, const XlsxFormat& format) {
    d->check(worksheet_write_blank(d->sheet, lxw_row_t(row), lxw_col_t(column), d->format(format)));
}

void XlsxWorkbook::mergeRange(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
                              const XlsxFormat& format) {
    // The library refuses to merge a single cell, so such a range is written as an ordinary text
    // cell.
    if (firstRow == lastRow && firstColumn == lastColumn) {
        writeText(firstRow, firstColumn, text, format);
        return;
    }
    d->check(worksheet_merge_range(d->sheet, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                                   lxw_col_t(lastColumn), text.toUtf8().constData(), d->format(format)));
}

void XlsxWorkbook::setColumnWidth(int column, double width) {
    // A spreadsheet's columns are at most 255 characters wide.
    d->check(worksheet_set_column(d->sheet, lxw_col_t(column), lxw_col_t(column), std::min(width, 255.0),
                                  nullptr));
}

void XlsxWorkbook::setLandscape() {
    worksheet_set_landscape(d->sheet);
}

// Call it once, after the last write; it saves the temporary file, clears the old target away and
// renames.
void XlsxWorkbook::close() {
    lxw_workbook* wb = d->workbook;
    // `workbook_close` frees the workbook even when it fails, so the pointer is dropped first and
    // the destructor cannot close it again.
    d->workbook = nullptr;
    const lxw_error error = workbook_close(wb);
    if (error != LXW_NO_ERROR) {
        QFile::remove(d->temp);
        d->failWith(error);
    }
    // `QFile::rename` does not overwrite, so an existing target has to go first. If it cannot be
    // removed, it stays as it was and the new file is discarded.
    if (QFile::exists(d->target) && !QFile::remove(d->target)) {
        QFile::remove(d->temp);
        d->fail("MSG_XLSX_HASZNALATBAN");
    }
    if (!QFile::rename(d->temp, d->target)) {
        QFile::remove(d->temp);
        d->fail("MSG_XLSX_ATNEVEZES");
    }
}

QString XlsxWorkbook::ColumnName(int column) {
    QString name;
    // There is no letter for zero, hence the `- 1` in each step. Column 27 starts with c = 28: 27
    // % 26 = 1 gives "B", then c = 1 gives "A" in front, so "AB". A negative column gives an empty
    // name.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

} // namespace cv
