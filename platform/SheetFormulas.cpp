// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SheetFormulas.h"

#include "platform/SpreadsheetText.h"
#include "platform/XlsxCellWalk.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <vector>

namespace cv::spreadsheet {

namespace {

// The functions the model calculates as a spreadsheet program does: the others it does not know, or
// gets wrong (MAX and MIN over a range, ISERROR of an error, NOW).
bool calculable(const QString& function) {
    static const QSet<QString> known{
        QStringLiteral("SUM"),  QStringLiteral("AVERAGE"), QStringLiteral("COUNTA"),
        QStringLiteral("INT"),  QStringLiteral("IF"),      QStringLiteral("LEN"),
        QStringLiteral("LEFT"), QStringLiteral("PI"),      QStringLiteral("CONCATENATE")};
    // The comparison ignores case, so "sum" passes as SUM.
    return known.contains(function.toUpper());
}

// The formula cut into its code and its texts ("…", and quoted sheet names '…'), which are left as
// they stand; `code` tells which pieces are code.
QStringList pieces(const QString& formula, QList<bool>& code) {
    // Joining the pieces gives back the formula unchanged, and `code` has one entry for each
    // piece. LEN("a""b") is cut into LEN( as code, "a""b" as text and ) as code.
    QStringList out;
    QString piece;
    QChar quote;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula[i];
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            out << piece;
            code << true;
            piece = c;
            quote = c;
        } else if (!quote.isNull() && c == quote) {
            piece += c;
            // A doubled quote stands for itself.
            if (i + 1 < formula.size() && formula[i + 1] == quote) {
                piece += formula[++i];
                continue;
            }
            out << piece;
            code << false;
            piece.clear();
            quote = QChar();
        } else {
            piece += c;
        }
    }
    out << piece;
    // The last piece is code unless a quote was never closed; then the rest of the formula counts
    // as text.
    code << quote.isNull();
    return out;
}

// A piece of a part, from `from` up to `to`, written as `text`.
struct Splice {
    // Byte positions in the original part; `to` is the first byte after the piece.
    qsizetype from = 0, to = 0;
    QByteArray text;
};

// The part with the pieces (in their order, none overlapping) written again.
QByteArray spliced(const QByteArray& content, const std::vector<Splice>& pieces) {
    if (pieces.empty())
        return content;
    QByteArray result;
    result.reserve(content.size());
    qsizetype at = 0;
    for (const Splice& piece : pieces) {
        // Positions always refer to the original content, so earlier replacements of another
        // length do not shift later ones.
        result += content.mid(at, piece.from - at) + piece.text;
        at = piece.to;
    }
    return result + content.mid(at);
}

} // namespace

// Tells whether a cell's stored value can stand for its formula. When the workbook asks for a full
// calculation on load, a numeric 0 is not taken as a result: "0" with type "" or "n" gives false,
// while "0" with type "str", or "0" in a workbook without that request, gives true.
bool StoresResult(std::string_view type, std::string_view value, bool fullCalcOnLoad) {
    if (value.empty())
        return false;
    return !(fullCalcOnLoad && value == "0" && (type.empty() || type == "n"));
}

void RefuseOutsideFormula(const QString& formula, const QString& sheet, const QString& cell) {
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression call(
        QStringLiteral("(?:^|[^A-Za-z0-9_.])(?:_xlfn\\.)?(HYPERLINK|WEBSERVICE|INDIRECT|DDE|RTD)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression external(
        QStringLiteral("\\[\\d+\\][^\\s,;()+\\-*/&=<>^]*|'[^']*'#[^\\s,;()+\\-*/&=<>^\\]]*"));
    // Texts are emptied before the search, so that a cell showing "RTD(1)" as text is not refused.
    // Both patterns then look at the formula's code.
    const QString code = QString(formula).replace(quoted, QStringLiteral("\"\""));
    if (const QRegularExpressionMatch m = call.match(code); m.hasMatch())
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, m.captured(1).toUpper());
    // The whole reference goes into the error: in [1]Sheet1!A1+2 the match runs up to the plus
    // sign and shows [1]Sheet1!A1.
    if (const QRegularExpressionMatch m = external.match(code); m.hasMatch())
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, m.captured(0));
}

// Takes the formula out of each cell that stores a result, leaving the value in place; cells
// without a result keep their formula. The first pass collects the formulas, the second copies the
// content around them. It needs two passes because a shared formula's master may come before the
// cells that depend on it.
QByteArray WithoutStoredFormulas(const QByteArray& content, bool fullCalcOnLoad) {
    struct Formula {
        qsizetype from = 0, to = 0;
        QByteArray shared; // its si when it is shared
        bool master = false;
    };
    std::vector<Formula> out;
    QSet<QByteArray> needed; // the shared formulas a cell without a result uses
    XlsxCellWalk walk(content);
    std::optional<Formula> f;
    bool stored = false;
    std::string_view type;
    while (walk.next()) {
        const std::string_view name = walk.name;
        if (name == "c") {
            // Only at the end of the cell are both its formula and its value known, so the
            // decision falls here. The resets below keep them from leaking into the next cell.
            if (walk.end || walk.empty) {
                if (f && stored)
                    out.push_back(*f);
                else if (f && !f->shared.isEmpty())
                    needed.insert(f->shared);
            } else {
                type = walk.attribute("t");
            }
            f.reset();
            stored = false;
        } else if (!walk.inCell) {
            continue;
        } else if (name == "f" && !walk.end) {
            Formula formula;
            formula.from = walk.tagStart();
            // This end already fits a formula written as an empty tag; for one with content, the
            // closing tag moves it further on.
            formula.to = walk.tagEnd();
            if (walk.attribute("t") == "shared") {
                const std::string_view si = walk.attribute("si");
                formula.shared = QByteArray(si.data(), qsizetype(si.size()));
                // The cell carrying `ref` is the one that holds the text of the shared formula;
                // the others may give just its `si`.
                formula.master = !walk.attribute("ref").empty();
            }
            f = formula;
        } else if (name == "f" && walk.end && f) {
            f->to = walk.tagEnd();
        } else if (name == "v" && !walk.end && !walk.empty) {
            stored = StoresResult(type, walk.raw(), fullCalcOnLoad);
        }
    }
    QByteArray result;
    result.reserve(content.size());
    qsizetype at = 0;
    for (const Formula& formula : out) {
        // If A1 is the master of si 0 and has a result, but A2 uses si 0 without one, A1 keeps its
        // formula; otherwise A2 would have nothing to be calculated from.
        if (formula.master && needed.contains(formula.shared))
            continue;
        result += content.mid(at, formula.from - at);
        at = formula.to;
    }
    result += content.mid(at);
    return result;
}

QString FormulaCell(const QByteArray& content, const QString& function) {
    // The name is escaped and must not follow a letter, digit, underscore or dot, so a search for
    // SUM does not stop at DSUM(. The first matching cell is returned, or an empty name when there
    // is none.
    const QRegularExpression call(
        QStringLiteral("(^|[^A-Za-z0-9_.])%1\\s*\\(").arg(QRegularExpression::escape(function)),
        QRegularExpression::CaseInsensitiveOption);
    XlsxCellWalk walk(content);
    while (walk.next())
        if (walk.inCell && !walk.end && !walk.empty && walk.name == "f" && call.match(walk.text()).hasMatch())
            return walk.cell();
    return {};
}

// Rewrites cells of type inlineStr as references to the shared string table and appends their
// texts to `texts`. The list is not cleared, so one list can run through several sheets with the
// same `firstIndex`, which must be the number of entries the table already has. Equal texts each
// get an entry of their own.
QByteArray InlineTextsShared(const QByteArray& content, qsizetype firstIndex, QStringList& texts) {
    std::vector<Splice> found;
    XlsxCellWalk walk(content);
    std::optional<Splice> open;
    QString text;
    int phonetic = 0;
    while (walk.next()) {
        const std::string_view name = walk.name;
        if (name == "c" && !walk.end) {
            open.reset();
            if (!walk.empty && walk.attribute("t") == "inlineStr") {
                const std::string_view style = walk.attribute("s");
                Splice cell;
                cell.from = walk.tagStart();
                // The cell is built anew from its position and style; its other attributes and its
                // inner markup, such as the formatting of text runs, are not carried over.
                cell.text = "<c r=\"" + CellName(walk.row, walk.column).toLatin1() + "\"";
                if (!style.empty())
                    cell.text += " s=\"" + QByteArray(style.data(), qsizetype(style.size())) + "\"";
                open = cell;
                text.clear();
                phonetic = 0;
            }
        } else if (!open) {
            continue;
        } else if (name == "c") {
            open->to = walk.tagEnd();
            // The index is taken before the text is appended: with firstIndex 10 and two texts
            // already in the list, this cell gets 12.
            open->text += " t=\"s\"><v>" + QByteArray::number(firstIndex + texts.size()) + "</v></c>";
            texts << text;
            found.push_back(*open);
            open.reset();
        } else if (name == "rPh") {
            // Phonetic runs hold reading aids and not the cell's text, so their t elements are
            // skipped. An empty tag has no closing tag to bring the count down again, so it adds
            // nothing.
            phonetic += walk.end ? -1 : walk.empty ? 0 : 1;
        } else if (name == "t" && !walk.end && !walk.empty && phonetic == 0) {
            text += walk.text();
        }
    }
    return spliced(content, found);
}

// Appends the texts as entries of the shared string table in list order, which is what makes the
// indexes from InlineTextsShared() fit. Without a part to extend, or without a closing tag in it,
// a new table is written that holds only these texts.
QByteArray WithSharedTexts(const QByteArray& content, const QStringList& texts) {
    QByteArray items;
    for (const QString& text : texts)
        items += "<si><t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</t></si>";
    const qsizetype close = content.lastIndexOf("</");
    if (content.isEmpty() || close < 0)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
               items + "</sst>";
    return content.left(close) + items + content.mid(close);
}

// Rewrites a formula into what the model can calculate, or throws naming the part it cannot.
// IF(TRUE,A1*5%,"5%") becomes IF((1=1),A1*(5/100),"5%"): quoted texts stay as they are.
QString ModelFormula(const QString& formula, bool array, const QString& sheet, const QString& cell) {
    if (array)
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, QStringLiteral("{=%1}").arg(formula));
    static const QRegularExpression prefix(QStringLiteral("(?<![A-Za-z0-9_.])_xl(?:fn|ws)\\."));
    static const QRegularExpression percent(QStringLiteral(
        "(?<![A-Za-z0-9_.!$:])((?:[A-Za-z_][A-Za-z0-9_.]*!)?\\$?[A-Za-z]{1,3}\\$?\\d+|\\d+(?:\\.\\d*)?(?:"
        "[Ee][+-]?\\d+)?)\\s*%"));
    static const QRegularExpression truth(
        QStringLiteral("(?<![A-Za-z0-9_.!$:])(TRUE|FALSE)(?![A-Za-z0-9_.(!])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression call(
        QStringLiteral("(?<![A-Za-z0-9_.])([A-Za-z_][A-Za-z0-9_.]*)\\s*\\("));
    QList<bool> code;
    QStringList parts = pieces(formula, code);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!code[i])
            continue;
        QString& part = parts[i];
        // The prefix goes first, so that the check below sees the bare function name:
        // _xlfn.CONCAT( is refused as CONCAT.
        part.replace(prefix, QString());
        part.replace(percent, QStringLiteral("(\\1/100)"));
        // Only a percent sign after a number or a single cell can be rewritten. One after a
        // bracket or a range, as in (A1+B1)% or A1:B2%, is still here and refuses the formula.
        if (part.contains(QLatin1Char('%')))
            throw ESpreadsheet(Reason::Formula, formula, sheet, cell, QStringLiteral("%"));
        QString written;
        qsizetype at = 0;
        // The match positions belong to `part`, so the new text grows in `written` while `part`
        // stays unchanged until the loop ends. TRUE() with brackets is not matched here and is
        // refused by the function check.
        for (auto m = truth.globalMatch(part); m.hasNext();) {
            const QRegularExpressionMatch literal = m.next();
            written += part.mid(at, literal.capturedStart() - at);
            written += literal.captured(1).toUpper() == QLatin1String("TRUE") ? QStringLiteral("(1=1)")
                                                                              : QStringLiteral("(1=0)");
            at = literal.capturedEnd();
        }
        part = written + part.mid(at);
        for (auto m = call.globalMatch(part); m.hasNext();) {
            const QString function = m.next().captured(1);
            if (!calculable(function))
                throw ESpreadsheet(Reason::Formula, formula, sheet, cell, function.toUpper());
        }
    }
    return parts.join(QString());
}

void CheckCalculatedError(const QString& error, const QString& formula, const QString& sheet,
                          const QString& cell) {
    // A division by zero is accepted as a result; other error texts refuse the formula.
    if (error == QLatin1String("#DIV/0!"))
        return;
    const QString shown = formula.isEmpty()                      ? error
                          : formula.startsWith(QLatin1Char('=')) ? formula
                                                                 : QLatin1Char('=') + formula;
    throw ESpreadsheet(Reason::Formula, error, sheet, cell, shown);
}

bool IsTruthFormula(const QString& formula) {
    QList<bool> code;
    // The leading equals sign has to go, or it would count as a comparison.
    const QStringList parts = pieces(formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula, code);
    const QString whole = parts.join(QString()).trimmed();
    if (whole.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
        whole.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return true;
    // A comparison makes the result a truth value only outside brackets: A1>3 gives true, but
    // IF(A1>3,1,2) gives false because its sign stands at depth 1. Signs inside quoted texts are
    // skipped with their pieces.
    int depth = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!code[i])
            continue;
        for (const QChar c : parts[i]) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')))
                return true;
        }
    }
    return false;
}

// Replaces the text inside the f elements with the model's form and leaves their tags alone. Empty
// f elements, as cells sharing a formula may have, hold nothing to rewrite.
QByteArray WithModelFormulas(const QByteArray& content, const QString& sheet) {
    std::vector<Splice> changed;
    XlsxCellWalk walk(content);
    while (walk.next()) {
        if (!walk.inCell || walk.name != "f" || walk.end || walk.empty)
            continue;
        const std::string_view raw = walk.raw();
        const QString formula = XmlText(raw.data(), raw.data() + raw.size());
        const QString model = ModelFormula(formula, walk.attribute("t") == "array", sheet, walk.cell());
        // The comparison is made on unescaped text, so A1&gt;5% is read as A1>5% and written back
        // as A1&gt;(5/100). An unchanged formula keeps its original bytes.
        if (model != formula) {
            // The raw text is a view into `content`, so the pointer difference gives its byte
            // position; `content` must stay unchanged until the pieces are spliced.
            const qsizetype from = qsizetype(raw.data() - content.constData());
            changed.push_back({from, from + qsizetype(raw.size()), model.toHtmlEscaped().toUtf8()});
        }
    }
    // Asked after the loop, so that a walk that stopped on an error does not pass for a finished
    // one.
    if (!walk.error.isEmpty())
        throw ESpreadsheet(Reason::Damaged, walk.error, sheet, walk.cell());
    return spliced(content, changed);
}

} // namespace cv::spreadsheet
