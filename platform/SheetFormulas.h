// SPDX-License-Identifier: LicenseRef-Corvantis
// What the readers decide of a workbook's formulas before anything is calculated: whether a formula
// cell stores its result, a formula whose result comes from outside the workbook, the sheet part the
// model calculates and the cell that calls a function.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>

namespace cv::spreadsheet {

// Whether a formula cell stores its result. A writer that asks every reader to calculate the workbook
// on load (fullCalcOnLoad) and stores the number 0 stores none: libxlsxwriter and XlsxWriter write 0
// for every formula they were not given a result for.
bool StoresResult(std::string_view type, std::string_view value, bool fullCalcOnLoad);
// Refuses (ESpreadsheet Formula) a formula whose result comes from outside the workbook, whatever it
// stores: a link (HYPERLINK), a web request (WEBSERVICE), a reference made of a text (INDIRECT), a
// link to another program (DDE, RTD), a reference into another workbook ("[1]Árak!B2" of an .xlsx,
// "'file:///árak.ods'#" of an .ods). The texts inside the formula are left out of the search.
void RefuseOutsideFormula(const QString& formula, const QString& sheet, const QString& cell);
// An .xlsx sheet part with the formula of every cell that stores its result taken out, the result
// kept: the model then calculates only the formulas stored without one. A shared formula stays where
// a cell that shares it stores no result.
QByteArray WithoutStoredFormulas(const QByteArray& content, bool fullCalcOnLoad);
// An .xlsx sheet part with every text written into its cell (an inline text: its runs joined, the
// phonetic reading left out) made a shared text numbered on from `firstIndex` and added to `texts`: the
// model takes a cell's text from the shared texts alone, and a formula reading an inline text would
// read nothing.
QByteArray InlineTextsShared(const QByteArray& content, qsizetype firstIndex, QStringList& texts);
// The shared texts part `content` with `texts` after its items; a part of them alone when `content` is
// empty.
QByteArray WithSharedTexts(const QByteArray& content, const QStringList& texts);
// The formula as the model is to read it: the prefix of a newer function ("_xlfn.CONCAT") dropped, the
// percent of a number or a cell ("15%", "B2%") written as its division by 100, TRUE and FALSE as
// comparisons that give them. Raises ESpreadsheet (Formula, naming `sheet` and `cell`) for what the
// model would calculate wrong or not at all, naming it as the function: a function outside those whose
// results it gives as a spreadsheet program does, a percent of anything else ("%"), an array formula
// (its text in braces, "{=SUM(A1:A3*2)}").
QString ModelFormula(const QString& formula, bool array, const QString& sheet, const QString& cell);
// Refuses (ESpreadsheet Formula) the error value `error` the model gave for `formula`, stored without
// a result, unless it is one the model gives as a spreadsheet program does (#DIV/0!, of a division by
// zero): any other is the model's own failure, which the workbook does not hold. The formula's text is
// named as the function.
void CheckCalculatedError(const QString& error, const QString& formula, const QString& sheet,
                          const QString& cell);
// Whether a formula's result is a truth value: a comparison outside every parenthesis ("=A1>5"), TRUE or
// FALSE alone.
bool IsTruthFormula(const QString& formula);
// An .xlsx sheet part with each formula as the model is to read it (ModelFormula). Raises ESpreadsheet.
QByteArray WithModelFormulas(const QByteArray& content, const QString& sheet);
// The first cell of an .xlsx sheet part whose formula calls `function`; empty when none does.
QString FormulaCell(const QByteArray& content, const QString& function);

} // namespace cv::spreadsheet
