// SPDX-License-Identifier: LicenseRef-Corvantis
// What the readers decide of a workbook's formulas before anything is calculated: whether a formula
// cell stores its result, a formula whose result comes from outside the workbook, the sheet part the
// model calculates and the cell that calls a function.
#pragma once

#include <QByteArray>
#include <QString>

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
// The first cell of an .xlsx sheet part whose formula calls `function`; empty when none does.
QString FormulaCell(const QByteArray& content, const QString& function);

} // namespace cv::spreadsheet
