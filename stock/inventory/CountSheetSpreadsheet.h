// SPDX-License-Identifier: LicenseRef-Corvantis
// The count sheet written into a workbook for counting elsewhere: a title row and one row per shown
// item (code, product code, article number, serial number when they are handled, name, book and
// counted quantity, difference, remark, unit price under the price kind's name). The whole file is
// written or none.
#pragma once

#include "stock/inventory/CountSheet.h"

namespace cv {

class CountSheetSpreadsheet {
public:
    // Raises ECorvantis when the file cannot be written (nothing is left behind).
    static void Export(const QString& fileName, const QList<CountSheetItem>& items,
                       const QString& priceKindName, bool serialNumbers);
    // The name proposed for the sheet's workbook: the caption, a blank and the key, with the
    // characters a file name cannot hold replaced by "_" ("Leltári kitöltő ív 12_2024").
    static QString ProposedFileName(const QString& caption, const QString& key);
};

} // namespace cv
