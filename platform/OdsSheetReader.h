// SPDX-License-Identifier: LicenseRef-Corvantis
// An .ods workbook's table: its package read within the bounds, the table it was left on read from its
// content; only formulas stored without a value are calculated, through the spreadsheet model.
#pragma once

#include "platform/SpreadsheetText.h"

namespace cv::spreadsheet {

class OdsSheetReader {
public:
    // Raises ESpreadsheet.
    static SheetContent Read(const QString& fileName, const SpreadsheetReader::Limits& limits);
};

} // namespace cv::spreadsheet
