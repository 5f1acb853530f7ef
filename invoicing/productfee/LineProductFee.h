// SPDX-License-Identifier: LicenseRef-Corvantis
// The product fee an invoice line carries: each of the line's fee components (the rows of the
// window's memKTOsszetevok that share the line's KTID) gives a fee for the whole line and one per
// product unit, chosen by the component's fee-item type and transaction code (KT3) and reduced by
// its discount ("K") and exemption ("M") rates; codes of 50 and above carry no fee. The components
// of a saved line are its KONYV_KTKOD rows: written by the invoice's save, read back (negated on a
// corrective invoice) when an invoice is made from a stored one.
#pragma once

#include "common/ProductFee.h"

#include <QList>

namespace cv {

class DataSet;
class DbBatch;
struct InvoiceLine;

// The fee of one component: for the whole line (line quantity x quantity per unit x rate) and per
// product unit, after the rule of its type and transaction code.
struct ComponentFee {
    double line = 0;
    double unit = 0;
};
ComponentFee ComputeComponentFee(double lineQuantity, double quantityPerUnit, double rate, int feeType,
                                 const QString& transactionCode, double discount, double exemption);

// The sums a line takes from its components (CSKTERTEK and CSKTEgysegnyiERTEK).
struct LineFeeTotals {
    double line = 0;
    double unit = 0;
};
// Computes every component of the group into FIZETENDO_DIJ, EGYSEGNYI_FIZETENDO_DIJ and
// TETELMENNYISEG; components not in use (of any group) carry no fee. The dataset's cursor is kept.
LineFeeTotals ComputeLineFee(DataSet& components, int ktid, double lineQuantity);
// The line's fee fields from its components (a line without a group carries none).
void ApplyLineFee(InvoiceLine& line, DataSet& components);

// The in-use components of the lines' groups, as the save writes them.
ProductFeeComponents FeeComponentsOfLines(const DataSet& components, const QList<InvoiceLine>& lines);
// The KONYV_KTKOD rows of the lines: one per in-use component of each line's group, KONYVSORSZAM
// the line's stored row.
void QueueLineFeeComponents(DbBatch& batch, const QList<InvoiceLine>& lines, const QList<int>& lineRows,
                            const ProductFeeComponents& components);
// The components of a stored line (KONYV row) for a line of the product: its stored rows that still
// match a component of the product (their payable fee negated on a corrective invoice), then the
// product's other components, not in use. Appended under a new group id; -1 when there are none.
int LoadFeeComponentsFromSavedLine(DataSet& components, int storedRow, int product, bool corrective);

} // namespace cv
