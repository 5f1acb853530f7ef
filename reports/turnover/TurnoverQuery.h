// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer and supplier turnover in one statement: per customer the outgoing invoices that are
// not voided (their visible 'S' and 'E' items) and the cash-register receipts not yet invoiced, or per
// supplier the incoming invoices that are not voided (their headers), with the net, VAT and gross
// turnover, the settled amount and the retentions still held back; the first N customers by net
// turnover and the amount limit are applied on the server. A receipt paid in cash (KPFIZETVE not 0)
// counts as settled at its gross amount. The footer totals are one aggregate over the statement.
#pragma once

#include "reports/turnover/TurnoverFilter.h"

namespace cv {

class DbConnection;

struct TurnoverTotals {
    int rows = 0;
    double net = 0, vat = 0, gross = 0, remaining = 0;
};

class TurnoverQuery {
public:
    // Sort fields in the order of the sort combo: ugyfelkod, nev, Netto, Afa, Brutto.
    static QStringList SortFields();
    static ReportStatement Compose(const TVevoForgSzuroAdatok& filter, bool incoming,
                                   const QString& sortField, const QDate& today);
    static TurnoverTotals Totals(DbConnection& db, const ReportStatement& statement, int netDecimals,
                                 int vatDecimals, int grossDecimals);
    // The same footer of the rows the list read (the columns TotalColumns() names), without running
    // the statement again.
    static QStringList TotalColumns();
    static TurnoverTotals Totals(DbConnection& db, const ReportRows& rows, int netDecimals, int vatDecimals,
                                 int grossDecimals);
    // The turnover filter's criteria on an invoice header `a` (outgoing: with its item rows k and
    // the customer's UGYFEL2 row u2), as the invoice drill-down applies them too.
    static void AddInvoiceCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f, bool incoming,
                                   const QDate& today);
    // The criteria on a receipt not yet invoiced `pb` with its item rows k and its customer's rows u1, u2.
    static void AddReceiptCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f);
    // Its two parts: on the receipt pb and its item rows k, and on the customer's rows u1, u2.
    static void AddReceiptItemCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f);
    static void AddReceiptCustomerCriteria(ReportSql& c, const TVevoForgSzuroAdatok& f);
};

} // namespace cv
