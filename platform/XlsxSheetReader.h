// SPDX-License-Identifier: LicenseRef-Corvantis
// An .xlsx workbook's sheet: its package read within the bounds, the sheet it was left on scanned from
// its part, every value read from the package itself; only formulas stored without a result are
// calculated, through the spreadsheet model, asked for those cells alone.
#pragma once

#include "platform/SpreadsheetText.h"

namespace cv::spreadsheet {

class XlsxSheetReader {
public:
    // Raises ESpreadsheet.
    static SheetContent Read(const QString& fileName, const SpreadsheetReader::Limits& limits);
};

} // namespace cv::spreadsheet
