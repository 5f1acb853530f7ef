// SPDX-License-Identifier: LicenseRef-Corvantis
// The component-row supply of the repair list ("SzallitoRecepturaPotlas"): a kit on a delivery note
// is a visible row and hidden component rows; when the note is invoiced, every row needs its
// reversal row ("V") under the note's number. The component rows whose reversal is missing are
// supplied once per note, right behind the note's first reversal row, as "V" rows with that
// reversal's date; the item tables are rewritten in place (ItemTableRebuild) and the stock recounted,
// in one transaction.
#pragma once

namespace cv::dbmaint {

struct RepairContext;

class ComponentRowRebuild {
public:
    // False when the user cancelled (nothing changed then). Raises EDbError.
    static bool SzallitoRecepturaPotlas(RepairContext& context);
};

} // namespace cv::dbmaint
