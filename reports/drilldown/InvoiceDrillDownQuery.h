// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of the invoice drill-down: the outgoing or incoming invoices behind one row of a
// report, in the columns of the data module's invoice-list datasets (the invoice list's own
// statement with the drill-down's conditions). A report's row is matched with the report's own
// criteria, so the drill-down lists exactly the invoices the row summed: the turnover row's customer
// or supplier, the per-product row's product (or item text) and unit, or a selection the calling
// report hands over as a subselect with its bound values (the Intrastat list, the product-fee
// statement).
#pragma once

#include "invoicelists/list/InvoiceListQuery.h"
#include "reports/products/ProductSalesFilter.h"
#include "reports/turnover/TurnoverFilter.h"

namespace cv {

class DbConnection;

// The drill-down's callers (its mode).
enum class DrillDownMode : quint8 {
    TurnoverList = 0,
    ProductList = 1,
    CustomerRecord = 2,
    IntrastatList = 3,
    InvoiceCustomer = 4,
    ProductOrderList = 5,
    ProductFeeIncoming = 6,
    ProductFeeOutgoing = 7,
};

// The discounts of the outgoing invoices a statement with the further columns lists.
struct InvoiceDiscountTotals {
    double net = 0, gross = 0;
};

class InvoiceDrillDownQuery {
public:
    // One aggregate over the statement: each invoice's net and gross discount rounded to the net and
    // the gross decimals, then summed.
    static InvoiceDiscountTotals Discounts(DbConnection& db, const InvoiceListStatement& statement,
                                           int netDecimals, int grossDecimals);
    // "szamlaszam", "kelt" or "NEV"; anything else keeps the invoice list's default order.
    static QString OrderKey(const QString& sortField);
    // The invoices of a customer (outgoing) or supplier (incoming): with the turnover filter, or
    // every invoice of the customer when `filter` is null (outgoing: voided ones too).
    static InvoiceListStatement Customer(DbConnection& db, int customerCode, bool incoming,
                                         const TVevoForgSzuroAdatok* filter, const QString& sortField,
                                         const QDate& today);
    // The invoices with an item of the product (productCode > 0) or of the item text, in the unit.
    static InvoiceListStatement Product(DbConnection& db, int productCode, const QString& itemText,
                                        const QString& unit, bool incoming,
                                        const TSzallitoSzuroAdatok& filter, const QString& sortField,
                                        const QDate& today, bool further);
    // The invoices whose number (incoming: registration number as text) the subselect gives.
    static InvoiceListStatement Selection(DbConnection& db, bool incoming, const QString& numbersSql,
                                          const QVariantMap& params, const QString& sortField,
                                          const QDate& today, bool further);
};

} // namespace cv
