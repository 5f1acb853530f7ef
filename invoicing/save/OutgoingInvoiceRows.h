// SPDX-License-Identifier: LicenseRef-Corvantis
// The rows an outgoing invoice's save writes, from what it read and computed: the KIMENO header with
// the settlement at issue (KKIEGY) queued in a batch, and the KONYV and KONYV2 rows of every line, an
// assembled product's hidden component rows after it, with the line numbers taken beforehand and the
// names of the source warehouse and the customer. The invoice's number is the one the server takes in
// the same round trip (InvoiceNumberValue).
#pragma once

#include "invoicing/save/OutgoingInvoiceFacts.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/OutgoingInvoiceValues.h"

#include <QVariantList>

namespace cv {
class DbBatch;
}

namespace cv::invoicesave {

class OutgoingInvoiceRows {
public:
    OutgoingInvoiceRows(const OutgoingInvoiceFacts& facts, const OutgoingInvoiceValues& computed,
                        const InvoiceDecimals& decimals)
        : f(facts)
        , figures(computed)
        , dec(decimals) {}

    // The header and, when the invoice is settled at issue, its settlement; returns the number of the
    // settlement's statement (-1 when there is none). The header's margin goes to `result`.
    int queueHeader(DbBatch& batch, InvoiceSaveResult& result) const;
    struct LineRows {
        QList<QVariantList> konyv, konyv2;
    };
    // The KONYV row number of each line goes to `result`.
    LineRows lineRows(InvoiceSaveResult& result) const;

    // The columns of the rows and the types their values travel in.
    static const QStringList& konyvColumns();
    static const QStringList& konyvTypes();
    static const QStringList& konyv2Columns();
    static const QStringList& konyv2Types();

private:
    const OutgoingInvoiceFacts& f;
    const OutgoingInvoiceValues& figures;
    const InvoiceDecimals& dec;
};

} // namespace cv::invoicesave
