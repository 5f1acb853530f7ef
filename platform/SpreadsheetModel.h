// SPDX-License-Identifier: LicenseRef-Corvantis
// The spreadsheet model of a workbook package, its formulas calculated: what the readers ask for the
// formulas a workbook stores without a result. A function the calculation does not know is refused
// (ESpreadsheet Formula, naming the function; the caller finds its cell), any other fault of the
// package as Damaged.
#pragma once

#include "platform/SpreadsheetReader.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace cv::spreadsheet {

class SpreadsheetModel {
public:
    // A package of stored entries (XlsxPackage::normalized), kept for as long as the model: an .xlsx,
    // or an .ods when `ods`.
    SpreadsheetModel(const QByteArray& package, bool ods, const SpreadsheetReader::Limits& limits);
    ~SpreadsheetModel();

    int sheetCount() const;
    // The sheet the workbook was left on (the first when it names none).
    int activeSheet() const;
    QString sheetName(int index) const;
    // The text of one cell; `error` tells whether it is an error value.
    QString cellText(int index, int row, int column, bool& error);

private:
    class Calculated;
    std::unique_ptr<Calculated> m_model;
};

} // namespace cv::spreadsheet
