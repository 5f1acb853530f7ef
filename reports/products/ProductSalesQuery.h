// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product sales and purchases: the invoiced items of a period summed per product (or per item
// text) in one set-based statement. Sales take the item rows ('S', 'E') of outgoing invoices that are
// not voided, as stored (a storno or corrective invoice counts with its own signs), and, when asked,
// the items ('P') of cash-register receipts without a valid invoice (no invoice number, or no invoice
// of that number that was not stornoed); purchases take the items ('Q', 'D') of incoming invoices
// that are not voided, hidden lines and products in the recycle bin included. Every typed value is a
// bound parameter. The footer totals are one aggregate over the same statement or over the rows
// the list read.
#pragma once

#include "reports/products/ProductSalesFilter.h"

namespace cv {

class DbConnection;

struct ProductSalesTotals {
    int rows = 0;
    double quantity = 0, weight = 0, net = 0, vat = 0, gross = 0, margin = 0;
};

class ProductSalesQuery {
public:
    // The sort fields of the list in the order of its sort combo.
    static QStringList SortFields();
    // `sortField` one of SortFields() (any other orders by the net value, largest first).
    static ReportStatement Compose(const TSzallitoSzuroAdatok& filter, bool incoming,
                                   const QString& sortField, const QDate& today);
    // The sums of the statement's rows, each row's value rounded to the decimals first.
    static ProductSalesTotals Totals(DbConnection& db, const ReportStatement& statement, int quantityDecimals,
                                     int weightDecimals, int netDecimals, int vatDecimals, int grossDecimals);
    // The same sums of the rows the list read (the columns TotalColumns() names), without running
    // the statement again.
    static QStringList TotalColumns();
    static ProductSalesTotals Totals(DbConnection& db, const ReportRows& rows, int quantityDecimals,
                                     int weightDecimals, int netDecimals, int vatDecimals, int grossDecimals);
    // The description and conditions shared with the drill-downs: the item criteria of the filter on
    // the item row k, its KONYV2 row k2 and the header alias (receipts: their own columns).
    enum class Source { Invoices, Receipts, Purchases };
    static void AddCriteria(ReportSql& c, const TSzallitoSzuroAdatok& f, Source source, const QString& header,
                            const QDate& today, bool describe);
};

} // namespace cv
