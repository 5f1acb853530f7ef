// SPDX-License-Identifier: LicenseRef-Corvantis
// An .xls workbook's sheet through FreeXL: the sheet the workbook was left on (FreeXL does not tell
// it: the workbook's own records do), the first when it names none. A formula cell reads as the result
// the workbook stores with it, a truth value as "1" or "0" and an error value as its name, each from
// the sheet's own records, which FreeXL does not give.
#pragma once

#include "platform/SpreadsheetText.h"

namespace cv::spreadsheet {

class XlsSheetReader {
public:
    // Raises ESpreadsheet.
    static SheetContent Read(const QString& fileName, const SpreadsheetReader::Limits& limits);
};

} // namespace cv::spreadsheet
