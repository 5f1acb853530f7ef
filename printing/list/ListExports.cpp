// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/list/ListExports.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/Field.h"
#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"
#include "platform/Cp1250.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/MessageText.h"
#include "platform/ProcessRunner.h"
#include "platform/XlsxWorkbook.h"
#include "printing/report/ReportPipeline.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace cv {

namespace {

// Writes a list with its captions, records and sums to an xlsx workbook or to a delimited text in
// code page 1250. The two export functions at the end ask for a file name, call the matching
// writer and turn its ECorvantis into a warning and an empty result. Both writers read the records
// through Rows, so a cell's value and display text come from the same place. They report the
// records whose text had to be changed by number, counted from 1, and the note functions put those
// numbers into the closing message.
QString formText(const char* key, const char* hungarian) {
    const QString t = GetFormText(QStringLiteral("UgyfelListaNyomtForm"), QString::fromLatin1(key));
    return t.isEmpty() ? QString::fromUtf8(hungarian) : t;
}

// Fields that hold quantities, weights, rates or foreign amounts: they carry no base currency.
const QStringList kNoBaseCurrency = {QStringLiteral("SZUMMAMENNYISEG"),
                                     QStringLiteral("MENNYISEG"),
                                     QStringLiteral("CALCMENNYISEG"),
                                     QStringLiteral("FOGLALT"),
                                     QStringLiteral("SZABAD"),
                                     QStringLiteral("BEERKEZO"),
                                     QStringLiteral("MEGRENDELT"),
                                     QStringLiteral("ANNOMENNYISEG"),
                                     QStringLiteral("GARANCIALIS"),
                                     QStringLiteral("JOTELJESITES"),
                                     QStringLiteral("SULY"),
                                     QStringLiteral("FENNMARADOVALUTA"),
                                     QStringLiteral("VNETTO1"),
                                     QStringLiteral("VNETTO2"),
                                     QStringLiteral("VNETTO3"),
                                     QStringLiteral("VNETTO4"),
                                     QStringLiteral("MINMENNYISEG"),
                                     QStringLiteral("ELOLEGFENNMARADO"),
                                     QStringLiteral("AKTMENNYISEG"),
                                     QStringLiteral("RELATIV_GYAKORISAG"),
                                     QStringLiteral("HASZONKULCS"),
                                     QStringLiteral("CALCVALUTAAFAERTEK")};

// The rows of the export: the records of the first column's dataset, read where they stand.
struct Rows {
    // Null when there are no columns, no dataset lookup or no dataset for the first column. The
    // count is then 0 and the writers produce captions without records.
    DataSet* main = nullptr;
    DataSetPipeline pipeline;
    QList<DataSet*> sets; // per column
    QList<Field*> fields; // per column (null when the dataset has no such field)
    explicit Rows(const ListExportInput& in) {
        main = in.columns.isEmpty() || !in.dataSet ? nullptr : in.dataSet(in.columns.first().dataSet);
        pipeline.setDataSet(main);
        // Each column adds one entry to both lists, null ones included, so a column's index is
        // valid in either of them.
        for (const ListColumn& c : in.columns) {
            DataSet* ds = in.dataSet ? in.dataSet(c.dataSet) : nullptr;
            sets << ds;
            fields << (ds ? ds->findField(c.field) : nullptr);
        }
    }
    int count() const { return main ? pipeline.recordCount() : 0; }
    // Only columns of the main dataset follow the row. A column of another dataset gives its
    // field's current value whatever row is asked for, because the pipeline reads the records of
    // main alone.
    QVariant value(int row, int column) const {
        DataSet* ds = sets[column];
        if (!ds || !fields[column])
            return {};
        if (ds == main)
            return pipeline.value(row, fields[column]->fieldName());
        return fields[column]->value();
    }
    // The field formats the value itself, so the exported text matches its display format; a
    // column without a field gives an empty text.
    QString text(int row, int column) const {
        Field* f = fields[column];
        return f ? f->displayTextOf(value(row, column)) : QString();
    }
};

// Counts the zeros directly after the first dot of the display format: "#,##0.00" gives 2, "0.##"
// gives 0, and so does a format without a dot or a missing field.
int decimalsOf(const Field* f) {
    if (!f)
        return 0;
    const qsizetype dot = f->displayFormat.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    int d = 0;
    for (qsizetype i = dot + 1; i < f->displayFormat.size() && f->displayFormat[i] == QLatin1Char('0'); ++i)
        ++d;
    return d;
}

bool isFloat(const Field* f) {
    return f && f->dataType() == FieldType::Float;
}

// The unit to show behind a number: the record's currency, none, or the base currency. The field
// must not be null, so callers test it with isFloat first.
QString unitOf(const Field* f, const Rows& rows, int row) {
    const QString name = f->fieldName().toUpper();
    // This test has to come before the list below: GARANCIALIS, JOTELJESITES and ELOLEGFENNMARADO
    // stand in that list too, as do names containing VALUTA, and would otherwise lose the record's
    // currency.
    if (name.contains(QStringLiteral("VALUTA")) || name == QStringLiteral("GARANCIALIS") ||
        name == QStringLiteral("JOTELJESITES") || name == QStringLiteral("ELOLEGFENNMARADO")) {
        // The currency is read from the same record as the amount, since it can differ from row to
        // row. A dataset without this field leaves the amount without a unit.
        if (rows.main && rows.main->findField(QStringLiteral("valutanem")))
            return rows.main->findField(QStringLiteral("valutanem"))
                ->displayTextOf(rows.pipeline.value(row, QStringLiteral("valutanem")));
        return {};
    }
    if (kNoBaseCurrency.contains(name))
        return {};
    return Session().BaseCurrencyName;
}

// Builds a spreadsheet format code with the unit as a quoted literal: 2 decimals and "Ft" give
// #,##0.00" Ft". Quotes inside the unit are removed because they would end the literal early.
QString xlsxNumberFormat(int decimals, const QString& unit) {
    QString code = QStringLiteral("#,##0");
    if (decimals > 0)
        code += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    if (!unit.isEmpty())
        code += QStringLiteral("\" ") + QString(unit).remove(QLatin1Char('"')) + QLatin1Char('"');
    return code;
}

// The date of a date field's value, nothing for other fields, empty values and years a spreadsheet
// cannot hold.
std::optional<QDateTime> dateOf(const Field* f, const QVariant& v) {
    if (!f || v.isNull() || (f->dataType() != FieldType::Date && f->dataType() != FieldType::DateTime))
        return std::nullopt;
    const QDateTime stamp = f->dataType() == FieldType::Date ? v.toDate().startOfDay() : v.toDateTime();
    // A date outside these years is not lost: with nothing returned here, the workbook writer puts
    // its display text in a text cell.
    if (!stamp.isValid() || stamp.date().year() < 1900 || stamp.date().year() > 9999)
        return std::nullopt;
    return stamp;
}

// The date cell's format code, as the list shows the field: its own display format (the house
// notation, "nn" for minutes) or the program language's date notation.
QString xlsxDateFormat(const Field* f) {
    // Minutes need "mm" in a spreadsheet, which tells them from months by the hours or seconds
    // next to them. For the same reason the language's pattern can be put in lower case as a
    // whole. The field must not be null, which dateOf has already ruled out for its callers.
    if (!f->displayFormat.isEmpty())
        return QString(f->displayFormat).replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return (f->dataType() == FieldType::Date ? ShortDatePattern() : ShortDateTimePattern()).toLower();
}

XlsxFormat::Align xlsxAlign(ColumnAlign a) {
    switch (a) {
    case ColumnAlign::Right:
        return XlsxFormat::Align::Right;
    case ColumnAlign::Center:
        return XlsxFormat::Align::Center;
    case ColumnAlign::Left:
        break;
    }
    return XlsxFormat::Align::Left;
}

// The web shop's name ends in month and day without leading zeros, so on 5 March "35" is added to
// the title.
QString proposedName(const ListExportInput& in) {
    QString name = in.title;
    if (in.webShop) {
        const QDate today = QDate::currentDate();
        name += QString::number(today.month()) + QString::number(today.day());
    }
    return name;
}

// Asks where to save and returns the path, or nothing when the proposed name is unusable or the
// dialog is cancelled. The folder is kept under folderValue, so each kind of export remembers its
// own. filterIndex may be null when the caller has no use for the chosen filter.
std::optional<QString> askFile(const QString& proposed, const QString& caption, const QString& folderValue,
                               const QStringList& filters, const QString& suffix, const char* dialogName,
                               QWidget* parent, int* filterIndex) {
    // The proposed name comes from the list's title, which can hold characters a file name cannot,
    // so it is tested before the dialog opens.
    if (proposed.isEmpty() || !IsValidFileName(proposed)) {
        ShowWarning(Msg::MSG_HIBAS_FAJLNEV.format(proposed));
        return std::nullopt;
    }
    const QString folder =
        ReadRegistryString(QStringLiteral("Beállítások"), folderValue, QDir::homePath() + QDir::separator());
    QFileDialog dialog(parent, caption, folder);
    dialog.setObjectName(QString::fromLatin1(dialogName));
    // Set before the other dialog properties, as Qt asks for this option.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    if (modalRunner().runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return std::nullopt;
    // Counted from 1 in the order of the filters; a filter that is not found gives -1 + 1 = 0, so
    // a caller has to allow for 0.
    if (filterIndex)
        *filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    // The folder is stored only after a file was chosen, so a cancelled dialog leaves the
    // remembered one as it was. The separator at the end matches the form of the default above.
    WriteRegistryString(QStringLiteral("Beállítások"), folderValue,
                        QFileInfo(file).absolutePath() + QDir::separator());
    return file;
}

} // namespace

// Fills the sheet from top to bottom: company lines and date, title, filter lines, captions,
// records, sums. Rows and columns are counted from 0 here. Returns the numbers of the records in
// which a text had to be cut to fit its cell.
QList<int> WriteListXlsx(const ListExportInput& in, const QString& fileName) {
    const Rows rows(in);
    QList<int> cutRows;
    XlsxWorkbook book(fileName, in.title);
    // Without columns this stays 0 rather than -1, so the date and the title still get a valid
    // cell.
    const int last = std::max<int>(0, int(in.columns.size()) - 1);
    XlsxFormat right;
    right.align = XlsxFormat::Align::Right;
    if (in.printCompany) {
        book.writeText(0, 0, in.companyLine1);
        book.writeText(1, 0, in.companyLine2);
    }
    book.writeText(0, last, DateText(QDate::currentDate()), right);
    XlsxFormat titleFormat;
    titleFormat.bold = true;
    titleFormat.fontSize = 18;
    titleFormat.align = XlsxFormat::Align::Center;
    book.mergeRange(2, 0, 2, last, in.title, titleFormat);
    // Captions stand in row 5 when there are no filter lines. Two filter lines take rows 5 and 6,
    // row 7 stays blank and the captions move to row 8, so everything below is placed relative to
    // captionRow.
    int row = 5;
    if (!in.filterLines.isEmpty()) {
        book.writeText(4, 0, formText("msgSzurofeltetelek", "Szűrő feltételek:"));
        for (const QString& line : in.filterLines)
            book.writeText(row++, 0, QString(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
        ++row;
    }
    const bool rowLines = in.settings.rowLines;
    const bool colLines = in.settings.colLines;
    // Takes the format by value and returns the changed copy, so each cell can start from its own
    // alignment and font.
    const auto bordered = [&](XlsxFormat f) {
        f.borderTop = f.borderBottom = rowLines;
        f.borderLeft = f.borderRight = colLines;
        return f;
    };
    const int captionRow = row;
    QList<int> widths;
    for (int c = 0; c < in.columns.size(); ++c) {
        XlsxFormat f;
        f.bold = true;
        f.align = xlsxAlign(in.columns[c].align);
        book.writeText(captionRow, c, in.columns[c].caption, bordered(f));
        // The caption's length is the starting width; the records below can only raise it.
        widths << int(in.columns[c].caption.size());
    }
    const int count = rows.count();
    QList<double> sums(in.columns.size(), 0.0);
    for (int r = 0; r < count; ++r) {
        const int sheetRow = captionRow + 1 + r;
        bool cut = false;
        for (int c = 0; c < in.columns.size(); ++c) {
            const Field* f = rows.fields[c];
            XlsxFormat fmt;
            fmt.align = xlsxAlign(in.columns[c].align);
            fmt = bordered(fmt);
            const QVariant v = rows.value(r, c);
            // Null numbers and columns without a field fail this test and the date test as well,
            // and end up as text cells instead of a misleading 0.
            if (f && f->isNumeric() && !v.isNull()) {
                const int d = isFloat(f) ? decimalsOf(f) : 0;
                double number = v.toDouble();
                // Rounds to the decimals the list shows, so that the sum adds up what the reader
                // sees: three records of 0.125 with 2 decimals are written as 0.13 and sum to
                // 0.39, not 0.375. Integers and floats without a display format are written as
                // they are.
                if (isFloat(f) && !f->displayFormat.isEmpty()) {
                    number = std::round(number * std::pow(10.0, d)) / std::pow(10.0, d);
                    fmt.numberFormat = xlsxNumberFormat(d, unitOf(f, rows, r));
                }
                book.writeNumber(sheetRow, c, number, fmt);
                sums[c] += number;
                // The width of the number as "#,##0.00" writes it, counted without formatting it.
                const int digits = int(QString::number(qint64(std::floor(std::fabs(number) + 0.005))).size());
                // Digits, thousands separators, 3 places for the decimals, 1 for a minus sign, and
                // 4 to spare: -1234.5 needs 4 + 1 + 3 + 1 + 4 = 13.
                widths[c] = std::max(widths[c], digits + (digits - 1) / 3 + 3 + (number < 0 ? 1 : 0) + 4);
            } else if (const std::optional<QDateTime> stamp = dateOf(f, v)) {
                // The cell holds a real date, so it can be sorted and calculated with, and the
                // format code only makes it look as in the list.
                fmt.numberFormat = xlsxDateFormat(f);
                book.writeDateTime(sheetRow, c, *stamp, fmt);
                widths[c] = std::max(widths[c], int(rows.text(r, c).size()));
            } else {
                // Texts and invoice numbers ("12/2024") are text cells.
                const QString text = rows.text(r, c);
                // The text format keeps a spreadsheet from turning such a value into a date or a
                // number when the cell is edited.
                fmt.numberFormat = QStringLiteral("@");
                bool fitted = false;
                book.writeText(sheetRow, c, XlsxWorkbook::FitText(text, &fitted), fmt);
                // Collected over all columns, so a record with several cut cells is reported once.
                cut = cut || fitted;
                widths[c] = std::max(widths[c], int(std::min<qsizetype>(text.size(), 255)));
            }
        }
        if (cut)
            cutRows << r + 1;
    }
    // Without records the sum's range would have no rows of its own, so no sum row is written.
    if (count > 0) {
        const int sumRow = captionRow + 1 + count;
        for (int c = 0; c < in.columns.size(); ++c) {
            if (!in.columns[c].summed)
                continue;
            // The field can be null for a summed column too; the tests below then give 0 decimals
            // and no unit.
            const Field* f = rows.fields[c];
            XlsxFormat fmt;
            fmt.bold = true;
            fmt.align = xlsxAlign(in.columns[c].align);
            const int d = isFloat(f) ? decimalsOf(f) : 0;
            // A sum has no record of its own, so its unit is taken from the first record.
            fmt.numberFormat = xlsxNumberFormat(d, f && isFloat(f) ? unitOf(f, rows, 0) : QString());
            const QString column = XlsxWorkbook::ColumnName(c);
            // Formula rows count from 1 while captionRow counts from 0. With captionRow 5 and 3
            // records, column B gets =SUM(B7:B9), and the formula goes to sheet row 10. The sum
            // from the loop is passed along as the formula's result, for readers that do not
            // recalculate.
            book.writeFormula(
                sumRow, c,
                QStringLiteral("=SUM(%1%2:%1%3)").arg(column).arg(captionRow + 2).arg(captionRow + 1 + count),
                sums[c], fmt);
        }
    }
    // The longest content plus one character can widen a column beyond its set width, but never
    // make it narrower.
    for (int c = 0; c < in.columns.size(); ++c)
        book.setColumnWidth(c, std::max(double(std::lround(in.columns[c].widthCm)), double(widths[c]) + 1));
    book.close();
    return cutRows;
}

// Builds the whole text in memory: a caption line, a line per record and, except for the web shop,
// a line of sums. A separator follows every cell, the last one of a line included. replacedRows
// may be null; otherwise it receives the records in which a character had to be replaced by
// another.
QByteArray ListTextBytes(const ListExportInput& in, ListTextKind kind, QList<int>* replacedRows) {
    const Rows rows(in);
    const QByteArray separator = kind == ListTextKind::Tab       ? QByteArray("\t")
                                 : kind == ListTextKind::Comma   ? QByteArray(",")
                                 : kind == ListTextKind::Char255 ? QByteArray(1, char(0xFF))
                                                                 : QByteArray(";");
    // The separator as text, because cells are searched for it before they are encoded. For the
    // byte 0xFF that is the character code page 1250 has at that place.
    const QString sepText = DecodeCp1250(separator);
    const bool quote = kind != ListTextKind::WebShop;
    // A text cell beginning with "=", "+", "-" or "@" would be a formula in a spreadsheet, and so would
    // one beginning with a tab or a carriage return, which spreadsheets pass over before the formula:
    // it gets a leading apostrophe (numbers are written as they are; the web shop reads its values as
    // they stand).
    const auto textCell = [&](QString text) {
        // Applied before the quoting in cell, so the apostrophe ends up inside the quotes: with a
        // semicolon as separator, =A1;B becomes "'=A1;B".
        static const QString formulaStarts = QStringLiteral("=+-@\t\r");
        if (quote && !text.isEmpty() && formulaStarts.contains(text.front()))
            text.prepend(QLatin1Char('\''));
        return text;
    };
    // The web shop reads a record per line and a field per separator: there a separator, a quote or a
    // line break inside a value becomes a blank. A quote left in would open a quoted field for any
    // reader honouring quotes and take the rest of the file into it.
    bool replaced = false;
    const auto cell = [&](QString text) {
        if (!quote)
            text.replace(sepText, QStringLiteral(" "))
                .replace(QLatin1Char('"'), QLatin1Char(' '))
                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
        else if (text.contains(sepText) || text.contains(QLatin1Char('"')) ||
                 text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            text =
                QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        bool nearest = false;
        QByteArray bytes = EncodeCp1250Nearest(text, &nearest);
        replaced = replaced || nearest;
        // The separator is added after the encoding and quoting, so it is never mistaken for part
        // of the value.
        return bytes + separator;
    };
    QByteArray out;
    for (const ListColumn& c : in.columns)
        out += cell(textCell(c.caption));
    out += "\r\n";
    QList<double> sums(in.columns.size(), 0.0);
    bool anySum = false;
    for (int r = 0; r < rows.count(); ++r) {
        // Starts afresh for each record, so that a record is reported for its own cells only.
        replaced = false;
        for (int c = 0; c < in.columns.size(); ++c) {
            const Field* f = rows.fields[c];
            // A column whose field does not exist still gets a cell, so that later columns stay
            // under their captions. It adds nothing to the sums.
            if (!f) {
                out += cell(QStringLiteral("N/A"));
                continue;
            }
            const QVariant v = rows.value(r, c);
            if (in.columns[c].summed) {
                // The stored values are added here, not rounded ones as in the workbook; a null
                // counts as 0.
                sums[c] += v.toDouble();
                anySum = true;
            }
            // The web shop gets floats as plain whole numbers without grouping or unit: 12.5
            // becomes 13 and -12.5 becomes -13. In the branches after it, numbers skip textCell,
            // because the apostrophe would turn a negative number into text.
            if (kind == ListTextKind::WebShop && isFloat(f) && !v.isNull())
                out += cell(QString::number(std::llround(v.toDouble())));
            else if (f->dataType() == FieldType::Float || f->dataType() == FieldType::Integer)
                out += cell(rows.text(r, c));
            else
                out += cell(textCell(rows.text(r, c)));
        }
        out += "\r\n";
        if (replaced && replacedRows)
            *replacedRows << r + 1;
    }
    // The web shop would read a sums line as a nameless product.
    if (kind != ListTextKind::WebShop &&
        (anySum ||
         std::any_of(in.columns.begin(), in.columns.end(), [](const ListColumn& c) { return c.summed; }))) {
        if (rows.count() > 0) {
            for (int c = 0; c < in.columns.size(); ++c) {
                // A column without a sum gets an empty cell, which keeps the sums under their own
                // columns.
                if (!in.columns[c].summed) {
                    out += separator;
                    continue;
                }
                // The sum is written with the field's decimals but without grouping or unit: 2
                // decimals give the format "0.00".
                const int d = isFloat(rows.fields[c]) ? decimalsOf(rows.fields[c]) : 0;
                out += cell(
                    FormatFloat(QStringLiteral("0") +
                                    (d > 0 ? QStringLiteral(".") + QString(d, QLatin1Char('0')) : QString()),
                                sums[c]));
            }
            out += "\r\n";
        }
    }
    return out;
}

QList<int> WriteListText(const ListExportInput& in, const QString& fileName, ListTextKind kind) {
    QList<int> replacedRows;
    const QByteArray bytes = ListTextBytes(in, kind, &replacedRows);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
    // any step leaves an existing file as it was. Opening, a short write and the commit all lead
    // to the same exception with the system's reason.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ECorvantis(
            MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_IRHATO"), {fileName, file.errorString()}));
    return replacedRows;
}

namespace {

// The first rows of a closing note, "2, 3, 5, 8, 13 …".
QString namedRows(const QList<int>& rows) {
    // Up to five numbers are listed in full. Six rows, 1 to 6, give "1, 2, 3, 4, 5 …".
    constexpr int kNamed = 5;
    QStringList named;
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), kNamed); ++i)
        named << QString::number(rows[i]);
    QString list = named.join(QStringLiteral(", "));
    if (rows.size() > kNamed)
        list += QStringLiteral(" …");
    return list;
}

} // namespace

QString ReplacedRowsNote(const QList<int>& rows) {
    if (rows.isEmpty())
        return {};
    // The list is put in by a plain text replacement, so a translation without %1 still gives a
    // usable sentence, only without the row numbers.
    const QString list = namedRows(rows);
    return formText("msgTxtKozeliBetu",
                    "Néhány betű nem írható a fájl kódlapjával (1250): helyette a legközelebbi betű, "
                    "vagy ahol ilyen nincs, \"?\" áll. Érintett sorok: %1")
        .replace(QStringLiteral("%1"), list);
}

// An empty list gives an empty note, so a caller that adds a blank line before it tests the list
// first.
QString CutCellsNote(const QList<int>& rows) {
    if (rows.isEmpty())
        return {};
    return formText("msgXlsxLevagottCellak",
                    "Néhány szöveg hosszabb, mint amennyit egy Excel-cella befogad (32 767 karakter): a "
                    "cellában az eleje áll. Érintett sorok: %1")
        .replace(QStringLiteral("%1"), namedRows(rows));
}

// Returns the written file, or nothing when the name was refused, the dialog cancelled or the
// writing failed; the caller cannot tell these apart, but the user has been told of a refusal or a
// failure.
std::optional<QString> ExportListToExcel(const ListExportInput& in, QWidget* parent) {
    const std::optional<QString> file =
        askFile(in.title, Msg::rsExcelFajlNevenekMegadasa.text(), QStringLiteral("Excel file-ok"),
                {Msg::rsExcelFajlok.text() + QStringLiteral(" (*.xlsx)"),
                 Msg::rsMindenFajl.text() + QStringLiteral(" (*)")},
                QStringLiteral("xlsx"), kExcelSaveDialogName, parent, nullptr);
    if (!file)
        return std::nullopt;
    // Asked before the writing starts, so the user need not wait for a long export to answer. The
    // answer is used only once the file exists.
    const bool show = AskQuestion(Msg::MSG_XLS_MEGJELENITESE) == mrYes;
    QList<int> cutRows;
    try {
        cutRows = WriteListXlsx(in, *file);
    } catch (const ECorvantis& e) {
        ShowWarning(formText("msgHibaExcelKeszitesKozben", "Hiba történt az Excel-fájl elkészítése közben!") +
                    QStringLiteral("\n\n") + e.message());
        return std::nullopt;
    }
    // A message appears only when cells were cut; otherwise the finished file is not announced.
    if (!cutRows.isEmpty())
        ShowInformation(formText("msgXlsxElkeszult", "Az Excel-fájl elkészítése befejeződött.") +
                        QStringLiteral("\n\n") + CutCellsNote(cutRows));
    if (show)
        processRunner().openUrl(QUrl::fromLocalFile(*file));
    return file;
}

std::optional<QString> ExportListToText(const ListExportInput& in, QWidget* parent) {
    QStringList filters;
    if (in.webShop) {
        filters << formText("msgTxtWraruhaz", "Webáruház formátum (pontosvessző határoló)") +
                       QStringLiteral(" (*.txt)");
    } else {
        filters << formText("msgTxtFajlTab", "Szöveges fájlok (tab határoló)") + QStringLiteral(" (*.txt)")
                << formText("msgTxtFajlVesszo", "Szöveges fájlok (vessző határoló)") +
                       QStringLiteral(" (*.txt)")
                << formText("msgTxtFajlPontosvesszo", "Szöveges fájlok (pontosvessző határoló)") +
                       QStringLiteral(" (*.txt)")
                << formText("msgTxtFajl255", "Szöveges fájlok (chr(255) határoló)") +
                       QStringLiteral(" (*.txt)");
    }
    // The first filter is the starting choice, and askFile overwrites it when a file is chosen.
    int index = 1;
    const std::optional<QString> file =
        askFile(proposedName(in), formText("msgSzovegesFajlNeve", "Szöveges fájl nevének megadása"),
                QStringLiteral("Szöveges_fájlok"), filters, QStringLiteral("txt"), kTextSaveDialogName,
                parent, &index);
    if (!file)
        return std::nullopt;
    // The filter's position is cast straight to the kind, so the order of the four filters above
    // and the values 1 to 4 of ListTextKind must stay in step. The clamp turns the 0 of an unknown
    // filter into the first kind. The web shop has one filter and ignores the position.
    const ListTextKind kind = in.webShop ? ListTextKind::WebShop : ListTextKind(std::clamp(index, 1, 4));
    QList<int> replacedRows;
    try {
        replacedRows = WriteListText(in, *file, kind);
    } catch (const ECorvantis&) {
        ShowWarning(
            formText("msgHibaTxtKesziteseKozben", "Hiba történt a szöveges fájl elkészítése közben!"));
        return std::nullopt;
    }
    // Unlike the workbook export, success is always announced here, with the replaced characters
    // as an addition to the same message.
    QString done = formText("msgTxtElkeszult", "A szöveges fájl elkészítése sikeresen befejeződött!");
    if (!replacedRows.isEmpty())
        done += QStringLiteral("\n\n") + ReplacedRowsNote(replacedRows);
    ShowInformation(done);
    return file;
}

} // namespace cv
