// SPDX-License-Identifier: LicenseRef-Corvantis
// The figures of an outgoing invoice's KONYV rows and of its header, computed on the client from
// what the save read (OutgoingInvoiceFacts): unit prices, nets, VAT and gross values in the base
// currency and the invoice's, the cost and margin of each line by the valuation method (weighted
// average, settlement price, FIFO walk, or a corrected line's figures), the rows of a kit's components,
// and the header's margin; each rounded as the server's Kerekit rounds, in the order it rounds them.
#pragma once

#include "invoicing/save/OutgoingInvoiceFacts.h"

namespace cv::invoicesave {

class OutgoingInvoiceValues {
public:
    OutgoingInvoiceValues(const OutgoingInvoiceFacts& facts, const InvoiceDecimals& decimals)
        : f(facts)
        , dec(decimals) {}

    void compute();
    // What the components of line `line` cost, summed.
    double componentCostTotal(int line) const;

    QList<RowValues> lineValues;
    QList<QList<RowValues>> componentValues;
    double headerMargin = 0;
    // The header's amounts as stored (invoice currency and the VAT of an advance invoice).
    double currencyNet = 0, currencyGross = 0, advanceVat = 0, advanceCurrencyVat = 0;

private:
    const OutgoingInvoiceFacts& f;
    const InvoiceDecimals& dec;
};

} // namespace cv::invoicesave
