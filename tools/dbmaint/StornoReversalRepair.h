// SPDX-License-Identifier: LicenseRef-Corvantis
// The storno reversal repair of the repair list ("SzallitoSzamlaStornoRakkeszJavit"): an invoice made
// from delivery notes gives the notes' stock back through reversal rows ("V") under each note's
// number; its storno invoice must carry the negated copies of those rows under its own number. Each
// storno invoice whose count of such rows differs gets exactly the negated copies, in place of its
// old ones; the item tables are rewritten in place (ItemTableRebuild) and the stock recounted, in one
// transaction.
#pragma once

namespace cv::dbmaint {

struct RepairContext;

class StornoReversalRepair {
public:
    // True when nothing needed repair or the repair went through; false after a cancel (nothing
    // changed then). Raises EDbError.
    static bool SzallitoSzamlaStornoRakkeszJavit(RepairContext& context);
};

} // namespace cv::dbmaint
