// SPDX-License-Identifier: LicenseRef-Corvantis
// The statement of the receipt drill-down: the cash-register receipts behind a row of the per-product
// sales (the receipts without a valid invoice holding an item of the product or item text in the
// row's unit, with the list's own criteria) or of the customer turnover (the customer's receipts not
// yet invoiced, with the turnover's criteria). Voided receipts never appear. Its footer is one
// aggregate over the same statement.
#pragma once

#include "reports/products/ProductSalesFilter.h"
#include "reports/turnover/TurnoverFilter.h"

namespace cv {

class DbConnection;

struct ReceiptDrillDownTotals {
    int rows = 0;
    double net = 0, gross = 0;
};

class ReceiptDrillDownQuery {
public:
    // "Sorszam", "Datum", "Netto" or "Brutto" (anything else: the receipt number).
    static ReportStatement ForProduct(int productCode, const QString& itemText, const QString& unit,
                                      const TSzallitoSzuroAdatok& filter, const QString& sortField,
                                      const QDate& today);
    static ReportStatement ForCustomer(int customerCode, const TVevoForgSzuroAdatok& filter,
                                       const QString& sortField);
    static ReceiptDrillDownTotals Totals(DbConnection& db, const ReportStatement& statement, int netDecimals,
                                         int grossDecimals);
};

} // namespace cv
