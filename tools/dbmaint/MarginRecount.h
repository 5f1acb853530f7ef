// SPDX-License-Identifier: LicenseRef-Corvantis
// The margin and purchase-cost recount of the repair list ("ArresUjraSzamitas" with its method in
// quotes): every item row's purchase cost per unit (KONYV.BESZERZESIAR) and margin (KONYV.ARRES) by
// one valuation method, the kit products' rows from the cost of their hidden component rows, and the
// invoices' margins (KIMENO.ARRES) as the sums of their rows. The rows are walked once in row-number
// order with each product's running stock and receipts in memory, so that every receipt has its cost
// before the issues that draw on it. One transaction: a cancel or a failure changes nothing.
#pragma once

#include <QString>

namespace cv::dbmaint {

struct RepairContext;

class MarginRecount {
public:
    // The four methods; another name is refused before anything changes.
    static bool IsKnownMethod(const QString& method);
    // Where the time of a run went, in milliseconds (for the benchmark): reading the rows, the walk
    // in memory, writing the changed rows and counters, the set-wise corrections.
    struct Phases {
        double read = 0, walk = 0, write = 0, corrections = 0;
    };
    // Runs the recount with the method, which also becomes the company's valuation setting. False
    // when the method is unknown (the result says so) or the user cancelled. Raises EDbError.
    static bool ArresUjraSzamitas(RepairContext& context, const QString& method, Phases* phases = nullptr);
};

} // namespace cv::dbmaint
