// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/XlsxSheetReader.h"

#include "platform/SheetFormulas.h"
#include "platform/SpreadsheetModel.h"
#include "platform/XlsxCellWalk.h"
#include "platform/XlsxPackage.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <vector>

namespace cv::spreadsheet {

namespace {

// What the spreadsheet model does not give of an .xlsx sheet, read from the sheet's part before the
// model reads the package: which cells hold a value (so that only those are asked for, however far
// apart they lie), the texts written into the cells themselves (inline strings, runs joined and the
// phonetic reading left out) and the literal error values ("#DIV/0!"), which the model leaves empty.
// A part that is no well-formed XML, a cell outside the bounds and an inline text over a cell's
// length are refused here, naming the sheet and the cell.
struct XlsxCell {
    int row = 0;
    int column = 0;
    std::string_view type;  // the cell's t: "s" a shared text, "b" a truth value, "n" or none a number, ...
    long style = 0;         // the cell's s: its cell format
    std::string_view value; // its v, as it stands: the result a formula cell stores
    bool formula = false;   // whether it holds a formula (its f)
    std::string_view formulaText; // the f's text as it stands; empty for a shared formula's follower
};

struct XlsxSheetScan {
    std::vector<XlsxCell> cells;
    QHash<QPair<int, int>, QString> texts;
    QSet<QPair<int, int>> errors; // the cells holding an error value ("#DIV/0!")
    int lastRow = -1;
    bool formulas = false; // whether a cell holds a formula
};

XlsxSheetScan scanXlsxSheet(const QByteArray& content, const QString& sheetName,
                            const SpreadsheetReader::Limits& limits) {
    XlsxSheetScan scan;
    XlsxCellWalk walk(content);
    enum class Kind { Other, Inline, Error } kind = Kind::Other;
    bool hasValue = false;
    int phonetic = 0;
    QString text;
    XlsxCell cell;
    while (walk.next()) {
        const std::string_view name = walk.name;
        if (walk.end) {
            if (name == "rPh") {
                --phonetic;
            } else if (name == "c" && hasValue) {
                cell.row = int(walk.row);
                cell.column = int(walk.column);
                scan.cells.push_back(cell);
                scan.lastRow = std::max(scan.lastRow, cell.row);
                if (kind != Kind::Other && !text.isEmpty())
                    scan.texts.insert({cell.row, cell.column}, text);
                if (kind == Kind::Error && !text.isEmpty())
                    scan.errors.insert({cell.row, cell.column});
                hasValue = false;
            }
            continue;
        }
        if (name == "c") {
            if (walk.row >= limits.maxRows || walk.column >= limits.maxColumns)
                throw ESpreadsheet(Reason::TooLarge, CellName(walk.row, walk.column), sheetName,
                                   CellName(walk.row, walk.column));
            cell = XlsxCell();
            cell.type = walk.attribute("t");
            const std::string_view style = walk.attribute("s");
            std::from_chars(style.data(), style.data() + style.size(), cell.style);
            kind = cell.type == "inlineStr" ? Kind::Inline : cell.type == "e" ? Kind::Error : Kind::Other;
            hasValue = false;
            phonetic = 0;
            text.clear();
        } else if (!walk.inCell) {
            continue;
        } else if (name == "v" || name == "f" || name == "is") {
            hasValue = true;
            if (name == "f") {
                scan.formulas = true;
                cell.formula = true;
                if (!walk.empty)
                    cell.formulaText = walk.raw();
            }
            if (name == "v" && !walk.empty) {
                cell.value = walk.raw();
                if (kind == Kind::Error)
                    text = walk.text();
            }
        } else if (name == "rPh") {
            phonetic += walk.empty ? 0 : 1;
        } else if (name == "t" && kind == Kind::Inline && phonetic == 0 && !walk.empty) {
            text += walk.text();
            if (text.size() > limits.maxCellCharacters)
                throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), sheetName, walk.cell());
        }
    }
    if (!walk.error.isEmpty())
        throw ESpreadsheet(Reason::Damaged, walk.error, sheetName, walk.cell());
    return scan;
}

// The sheet part cut before row tags into about `pieces` parts of which each begins with a row that
// names its number, so that each can be scanned on its own (a multi-byte character never holds a '<',
// and inside character data '<' is always escaped); the whole part alone when it cannot be cut so: a
// small part, one with comments or character sections, rows that do not name their numbers.
std::vector<QByteArray> rowPieces(const QByteArray& content, int pieces) {
    if (pieces < 2 || content.size() < (qsizetype(1) << 21) || content.contains("<!--") ||
        content.contains("<![CDATA["))
        return {content};
    std::vector<qsizetype> starts{0};
    for (int i = 1; i < pieces; ++i) {
        const qsizetype at =
            content.indexOf("<row ", std::max(starts.back() + 1, content.size() * i / pieces));
        if (at < 0)
            break;
        // The row names its number before the tag ends.
        const qsizetype close = content.indexOf('>', at);
        const qsizetype number = content.indexOf(" r=\"", at);
        if (close < 0 || number < 0 || number > close)
            return {content};
        starts.push_back(at);
    }
    std::vector<QByteArray> out;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : content.size();
        out.push_back(QByteArray::fromRawData(content.constData() + starts[i], end - starts[i]));
    }
    return out;
}

// The sheet part scanned in pieces at once (rowPieces), the pieces' cells joined in their order; a
// refusal is the one of the first piece that refuses, as a scan of the whole part would give it.
XlsxSheetScan scanInPieces(const QByteArray& content, const QString& sheetName,
                           const SpreadsheetReader::Limits& limits) {
    const std::vector<QByteArray> pieces = rowPieces(content, std::min(4, QThread::idealThreadCount()));
    if (pieces.size() < 2)
        return scanXlsxSheet(content, sheetName, limits);
    std::vector<std::future<XlsxSheetScan>> scans;
    for (const QByteArray& piece : pieces)
        scans.push_back(std::async(std::launch::async, [&piece, &sheetName, &limits] {
            return scanXlsxSheet(piece, sheetName, limits);
        }));
    XlsxSheetScan whole;
    for (std::future<XlsxSheetScan>& scan : scans) {
        XlsxSheetScan part = scan.get();
        if (whole.cells.empty())
            whole.cells = std::move(part.cells);
        else
            whole.cells.insert(whole.cells.end(), part.cells.begin(), part.cells.end());
        whole.texts.insert(part.texts);
        whole.errors.unite(part.errors);
        whole.lastRow = std::max(whole.lastRow, part.lastRow);
        whole.formulas = whole.formulas || part.formulas;
    }
    return whole;
}

// The shared texts of an .xlsx, each the text of all its runs, the phonetic reading left out. An item
// holding a character XML does not allow (a raw control character, a byte that is no UTF-8) is listed
// in `bad`, so that the cell that uses it is named.
QStringList sharedTexts(const QByteArray& content, QSet<qsizetype>& bad) {
    QStringList texts;
    XlsxCellWalk walk(content);
    QString text;
    bool item = false;
    int phonetic = 0;
    for (;;) {
        while (walk.next()) {
            const std::string_view name = walk.name;
            if (walk.end) {
                if (name == "si" && item) {
                    texts << text;
                    item = false;
                } else if (name == "rPh") {
                    --phonetic;
                }
            } else if (name == "si") {
                text.clear();
                item = !walk.empty;
                phonetic = 0;
                if (walk.empty)
                    texts << QString();
            } else if (name == "rPh") {
                phonetic += walk.empty ? 0 : 1;
            } else if (name == "t" && item && phonetic == 0 && !walk.empty) {
                text += walk.text();
            }
        }
        if (!item || !walk.resume())
            break;
        bad.insert(texts.size());
    }
    if (!walk.error.isEmpty())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("shared texts: %1").arg(walk.error));
    return texts;
}

// For each cell format of an .xlsx (a cell's s), whether its number format shows a date.
std::vector<bool> dateFormats(const QByteArray& styles) {
    std::map<std::size_t, std::string> codes;
    std::vector<std::size_t> formats;
    XlsxCellWalk walk(styles);
    bool cellFormats = false;
    auto number = [](std::string_view text) {
        std::size_t n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        return n;
    };
    while (walk.next()) {
        if (walk.name == "cellXfs")
            cellFormats = !walk.end && !walk.empty;
        else if (walk.end)
            continue;
        else if (walk.name == "numFmt") {
            const std::string_view code = walk.attribute("formatCode");
            codes[number(walk.attribute("numFmtId"))] =
                XmlText(code.data(), code.data() + code.size()).toStdString();
        } else if (walk.name == "xf" && cellFormats)
            formats.push_back(number(walk.attribute("numFmtId")));
    }
    std::vector<bool> dates;
    for (const std::size_t f : formats) {
        const auto code = codes.find(f);
        dates.push_back(IsDateFormat(f, code != codes.end() ? code->second : std::string()));
    }
    return dates;
}

// The text of a sheet cell that holds no formula, from the package itself: what the spreadsheet
// model would give, without building the model.
class XlsxValues {
public:
    explicit XlsxValues(const XlsxPackage& package)
        : m_texts(sharedTexts(package.part(package.workbookPart(QStringLiteral("sharedStrings"))), m_bad))
        , m_dates(dateFormats(package.part(package.workbookPart(QStringLiteral("styles"))))) {
        static const QRegularExpression from1904(QStringLiteral("date1904=[\"'](1|true)[\"']"));
        m_1904 =
            from1904.match(QString::fromUtf8(package.part(QStringLiteral("xl/workbook.xml")))).hasMatch();
    }

    // How many shared texts the workbook holds.
    qsizetype sharedCount() const { return m_texts.size(); }

    // Raises ESpreadsheet (Damaged) for a shared text the workbook does not hold.
    QString text(const XlsxCell& cell, const QString& sheetName) const {
        const std::string_view v = cell.value;
        if (cell.type == "s") {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), index);
            if (error != std::errc() || index >= std::size_t(m_texts.size()) ||
                m_bad.contains(qsizetype(index)))
                throw ESpreadsheet(Reason::Damaged, QStringLiteral("shared text %1").arg(index), sheetName,
                                   CellName(cell.row, cell.column));
            return m_texts[qsizetype(index)];
        }
        if (cell.type == "b")
            return v == "1" ? QStringLiteral("1") : QStringLiteral("0");
        if (cell.type == "str")
            return XmlText(v.data(), v.data() + v.size());
        if (cell.type == "d") {
            const QDateTime when = QDateTime::fromString(
                QString::fromLatin1(v.data(), qsizetype(v.size())).left(19), Qt::ISODate);
            return when.isValid() ? DateText(when.date().year(), when.date().month(), when.date().day(),
                                             when.time().hour(), when.time().minute(), when.time().second())
                                  : QString();
        }
        double number = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), number);
        if (error != std::errc() || v.empty())
            return XmlText(v.data(), v.data() + v.size());
        const bool date =
            cell.style >= 0 && std::size_t(cell.style) < m_dates.size() && m_dates[std::size_t(cell.style)];
        if (date && std::isfinite(number) && number > -700000 && number < 3000000) {
            return SerialDateText(number, m_1904);
        }
        return SpreadsheetReader::NumberText(number);
    }

private:
    QSet<qsizetype> m_bad; // before m_texts, which its constructor fills
    QStringList m_texts;
    std::vector<bool> m_dates;
    bool m_1904 = false; // the workbook counts its days from 1904
};

} // namespace

// An .xlsx: its package read within the bounds, the sheet it was left on scanned, then the model
// read from the package and asked for the scanned cells alone.
SheetContent XlsxSheetReader::Read(const QString& fileName, const SpreadsheetReader::Limits& limits) {
    SheetContent read;
    auto& [name, rows, errors, truths] = read;
    const XlsxPackage package(fileName, limits.maxPartBytes, limits.maxPackageBytes);
    const QStringList names = package.sheetNames();
    if (names.isEmpty())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
    const int index = package.activeSheet() < names.size() ? package.activeSheet() : 0;
    name = names[index];
    const QByteArray part = package.part(package.sheetPart(index));
    if (part.isEmpty())
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet part"), name);
    // The shared texts and the formats are read while the sheet is scanned.
    std::future<XlsxValues> reading =
        std::async(std::launch::async, [&package] { return XlsxValues(package); });
    const XlsxSheetScan scan = scanInPieces(part, name, limits);
    errors = scan.errors;
    // What the rows will take, each from A to its last cell, before they are made.
    qint64 taken = 0;
    for (std::size_t i = 0; i < scan.cells.size(); ++i)
        if (i + 1 == scan.cells.size() || scan.cells[i + 1].row != scan.cells[i].row)
            taken += scan.cells[i].column + 1;
    if (taken > limits.maxCellSlots)
        throw ESpreadsheet(Reason::TooManyCells, QString::number(taken), name);
    rows.resize(scan.lastRow + 1);
    auto put = [&](const XlsxCell& cell, const QString& text) {
        if (text.isEmpty())
            return;
        if (text.size() > limits.maxCellCharacters)
            throw ESpreadsheet(Reason::CellTooLong, QString::number(text.size()), name,
                               CellName(cell.row, cell.column));
        QStringList& row = rows[cell.row];
        if (row.size() <= cell.column)
            row.resize(cell.column + 1);
        row[cell.column] = text;
        if (cell.type == "b")
            truths.insert({cell.row, cell.column});
    };
    // A formula cell's value is the result the workbook stores with it, read from the package as the
    // other cells are; only formulas stored without a result are calculated, through the model.
    for (const XlsxCell& cell : scan.cells)
        if (cell.formula)
            RefuseOutsideFormula(
                XmlText(cell.formulaText.data(), cell.formulaText.data() + cell.formulaText.size()), name,
                CellName(cell.row, cell.column));
    const XlsxValues values = reading.get();
    static const QRegularExpression fullCalc(QStringLiteral("fullCalcOnLoad=[\"'](1|true)[\"']"));
    const bool fullCalcOnLoad =
        fullCalc.match(QString::fromUtf8(package.part(QStringLiteral("xl/workbook.xml")))).hasMatch();
    auto uncalculated = [fullCalcOnLoad](const XlsxCell& c) {
        return c.formula && !StoresResult(c.type, c.value, fullCalcOnLoad);
    };
    const bool calculate = std::any_of(scan.cells.cbegin(), scan.cells.cend(), uncalculated);
    if (!calculate) {
        for (const XlsxCell& cell : scan.cells) {
            const auto own = scan.texts.constFind({cell.row, cell.column});
            put(cell, own != scan.texts.cend() ? *own : values.text(cell, name));
        }
        return read;
    }
    // The model gets every sheet with the formulas that store a result left as their results, so that
    // it calculates only what the workbook does not say.
    // The texts written into the cells become shared texts, which the model reads.
    QHash<QString, QByteArray> sheets;
    QStringList inlineTexts;
    for (int i = 0; i < names.size(); ++i) {
        const QString sheetPart = package.sheetPart(i);
        if (!sheetPart.isEmpty())
            sheets.insert(sheetPart,
                          InlineTextsShared(
                              WithModelFormulas(
                                  WithoutStoredFormulas(package.part(sheetPart), fullCalcOnLoad), names[i]),
                              values.sharedCount(), inlineTexts));
    }
    QHash<QString, QByteArray> parts = sheets;
    if (!inlineTexts.isEmpty()) {
        QString shared = package.workbookPart(QStringLiteral("sharedStrings"));
        if (shared.isEmpty()) {
            shared = QStringLiteral("xl/sharedStrings.xml");
            const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
            QByteArray relationships = package.part(rels);
            relationships.insert(
                relationships.lastIndexOf("</"),
                "<Relationship Id=\"rIdSharedTexts\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>");
            parts.insert(rels, relationships);
            const QString types = QStringLiteral("[Content_Types].xml");
            QByteArray contentTypes = package.part(types);
            contentTypes.insert(contentTypes.lastIndexOf("</"),
                                "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
            parts.insert(types, contentTypes);
        }
        parts.insert(shared, WithSharedTexts(package.part(shared), inlineTexts));
    }
    const QByteArray normalized = package.normalized(parts);
    std::optional<SpreadsheetModel> reader;
    try {
        reader.emplace(normalized, false, limits);
    } catch (const ESpreadsheet& e) {
        if (e.reason() != Reason::Formula)
            throw;
        // The cell that calls the function, on the sheet read first, then on the others.
        for (int i = -1; i < int(names.size()); ++i) {
            const int at = i < 0 ? index : i;
            if (i == index)
                continue;
            const QString cell = FormulaCell(sheets.value(package.sheetPart(at)), e.function());
            if (!cell.isEmpty())
                throw ESpreadsheet(Reason::Formula, e.detail(), names[at], cell, e.function());
        }
        throw;
    }
    if (reader->sheetCount() <= index)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"), name);
    for (const XlsxCell& cell : scan.cells) {
        const auto own = scan.texts.constFind({cell.row, cell.column});
        if (own != scan.texts.cend()) {
            put(cell, *own);
        } else if (uncalculated(cell)) {
            bool error = false;
            const QString text = reader->cellText(index, cell.row, cell.column, error);
            const QString formula =
                XmlText(cell.formulaText.data(), cell.formulaText.data() + cell.formulaText.size());
            if (error) {
                CheckCalculatedError(text, formula, name, CellName(cell.row, cell.column));
                errors.insert({cell.row, cell.column});
            } else if (IsTruthFormula(formula)) {
                truths.insert({cell.row, cell.column});
            }
            put(cell, text);
        } else {
            put(cell, values.text(cell, name));
        }
    }
    return read;
}

} // namespace cv::spreadsheet
