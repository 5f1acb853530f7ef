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
    const QString code = QString(formula).replace(quoted, QStringLiteral("\"\""));
    if (const QRegularExpressionMatch m = call.match(code); m.hasMatch())
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, m.captured(1).toUpper());
    if (const QRegularExpressionMatch m = external.match(code); m.hasMatch())
        throw ESpreadsheet(Reason::Formula, formula, sheet, cell, m.captured(0));
}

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
            formula.to = walk.tagEnd();
            if (walk.attribute("t") == "shared") {
                const std::string_view si = walk.attribute("si");
                formula.shared = QByteArray(si.data(), qsizetype(si.size()));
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
        if (formula.master && needed.contains(formula.shared))
            continue;
        result += content.mid(at, formula.from - at);
        at = formula.to;
    }
    result += content.mid(at);
    return result;
}

QString FormulaCell(const QByteArray& content, const QString& function) {
    const QRegularExpression call(
        QStringLiteral("(^|[^A-Za-z0-9_.])%1\\s*\\(").arg(QRegularExpression::escape(function)),
        QRegularExpression::CaseInsensitiveOption);
    XlsxCellWalk walk(content);
    while (walk.next())
        if (walk.inCell && !walk.end && !walk.empty && walk.name == "f" && call.match(walk.text()).hasMatch())
            return walk.cell();
    return {};
}

} // namespace cv::spreadsheet
