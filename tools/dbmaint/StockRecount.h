// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock recount of the repair list ("RakkeszUjraszamitas", also the script "RakkeszRepair"):
// every warehouse balance (RAKKESZ) and every product total (ARU2.MENNYISEG) becomes what the valid
// item rows say, by the one movement rule of the program's stock counts. One transaction: a cancel or
// a failure leaves the balances as they were.
#pragma once

#include <QString>
#include <functional>

namespace cv {
class DbConnection;
}

namespace cv::dbmaint {

struct RepairContext;

// The item rows' movement grouped by product and sides, one grouped statement over KONYV: the
// classes come from MOZGASKOD; receipts ('B', 'A') enter CEL, except the reversals "V" and "I", which
// give the goods back to FORRAS; issues ('K', 'A') leave FORRAS; voided rows never count. Columns
// ARUKOD, BE_RAK (the warehouse a row enters, else NULL), KI_RAK (the one it leaves, else NULL) and Q,
// the quantity. Only the valid rows with a product are read, unless `everyRow`: then every row is
// grouped (a voided row with neither side), each group with N, its number of rows, and H, the XOR of a
// 64-bit hash of each row's SORSZAM (equal for two sets of numbers only by a chance of about 2^-64).
QString MovementGroupsSql(bool everyRow);

// The balances the groups of MovementGroupsSql give (`groups`: the name of a relation holding them,
// read twice, such as a materialized CTE): columns ARUKOD, RAKKOD, MENNYISEG, for the pairs of
// stock-kept products and known warehouses with at least one counted row.
QString CountedPairsSql(const QString& groups);

// Settings for the rest of the caller's transaction that the passes over the item rows want: the
// maintenance holds the tables for itself, so a pass takes more parallel workers than a plain
// statement, each worker sums its share in memory and the per-worker sums are merged.
void PrepareItemRowPasses(DbConnection& c);

class StockRecount {
public:
    // Runs the recount; false when the user cancelled (nothing changed then). Raises EDbError.
    static bool RakkeszUjraszamitas(RepairContext& context);
    // The recount inside the caller's transaction (the item-table repairs end with it); `step` runs
    // between its four steps and may throw to stop it. Needs context.decimals read.
    static void RecountInTransaction(RepairContext& context, const std::function<void()>& step);
    static constexpr int kSteps = 4;
};

} // namespace cv::dbmaint
