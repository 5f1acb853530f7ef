// SPDX-License-Identifier: LicenseRef-Corvantis
// The VAT balance of a period: the net, VAT and gross of the visible item lines of the incoming
// invoices that are not voided (with the supplier's VAT, the line's foreign value at its rate and its
// VAT exchange rate), set against those of the outgoing invoices that are not voided and of the
// cash-register receipts not (validly) invoiced, each side one aggregate. The period is that of the
// fulfilment or the payment dates (receipts: their own date); VAT rates and invoice groups narrow it.
#pragma once

#include "common/ListFilters.h"

#include <QDate>
#include <QStringList>

namespace cv {

class DbConnection;

struct VatBalanceFilter {
    QDate from, to;
    bool byPayment = false;   // "Pénzforgalom": the payment date instead of the fulfilment date
    TSzuresCsoportList rates; // KOD of AFAKULCS as a number
    TSzuresCsoportList incomingGroups;
    TSzuresCsoportList outgoingGroups;
    void Reset();
};

struct VatBalance {
    double inNet = 0, inVat = 0, inGross = 0, inSupplierVat = 0;
    double outNet = 0, outVat = 0, outGross = 0;
    double net() const { return outNet - inNet; }
    double vat() const { return outVat - inVat; }
    double supplierVat() const { return outVat - inSupplierVat; }
    double gross() const { return outGross - inGross; }
};

class VatBalanceQuery {
public:
    // The balance and the lines describing the filter.
    static VatBalance Run(DbConnection& db, const VatBalanceFilter& filter,
                          QStringList* description = nullptr);
};

} // namespace cv
