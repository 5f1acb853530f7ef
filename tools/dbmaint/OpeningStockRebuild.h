// SPDX-License-Identifier: LicenseRef-Corvantis
// The opening-stock rebuild of the repair list ("NyitoBevetJavitas"): the opening receipts of the
// company year (KONYV rows "B" without a document number) become the closing stock of the previous
// year, one per stock row there, priced by that year's valuation method. The previous year's schema
// is read by qualified names on the company connection; one transaction overwrites the receipts in
// row-number order and deletes those left over, so a cancel or a failure changes nothing.
#pragma once

#include <QString>

namespace cv::dbmaint {

struct RepairContext;

class OpeningStockRebuild {
public:
    // Needs the source connection open on the previous year's schema. False when nothing was changed
    // (too few opening receipts, nothing to carry, a cancel); the log and the result say why.
    // Raises EDbError.
    static bool NyitoBevetJavitas(RepairContext& context);
};

} // namespace cv::dbmaint
