// SPDX-License-Identifier: LicenseRef-Corvantis
// An .xls workbook's sheet through FreeXL: the sheet the workbook was left on (FreeXL does not tell
// it: the workbook's own records do), the first when it names none.
#pragma once

#include "platform/SpreadsheetText.h"

namespace cv::spreadsheet {

class XlsSheetReader {
public:
    // Raises ESpreadsheet.
    static SheetContent Read(const QString& fileName, const SpreadsheetReader::Limits& limits);
};

} // namespace cv::spreadsheet
