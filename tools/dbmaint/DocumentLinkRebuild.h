// SPDX-License-Identifier: LicenseRef-Corvantis
// The document links (BIZONYLAT_KAPCSOLAT) derived again from the item rows and the headers:
// delivery note to invoice, corrected to corrective row, cancelled to storno row, delivery note and
// invoice to their reversal rows, invoice to the delivery note issued with it. Two rows match by
// product, item name and the quantity the kind asks for. Set-wise, in one transaction: a cancel or a
// failure leaves the links as they were; twice gives the same table.
#pragma once

namespace cv::dbmaint {

struct RepairContext;

class DocumentLinkRebuild {
public:
    // "BizonylatKapcsolatFeltolt": false when cancelled.
    static bool BizonylatKapcsolatFeltolt(RepairContext& context);
};

} // namespace cv::dbmaint
