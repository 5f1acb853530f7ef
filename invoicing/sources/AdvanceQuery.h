// SPDX-License-Identifier: LicenseRef-Corvantis
// The advance items a final invoice can still settle: the items of the customer's advance invoices
// in the invoice's currency with a remainder left, of invoices neither voided nor cancelled, that no
// invoice took over yet (a take-over that was cancelled since does not count) and that were not
// themselves taken over from another invoice, less those already settled on the invoice being
// edited. For a corrective invoice only advance invoices count, and what the corrected invoice itself
// settled is added back to the remainder. One statement; every value a bound parameter.
#pragma once

#include <QList>
#include <QString>

namespace cv {

struct AdvanceQueryInput {
    int customer = 0;     // UGYFELKOD of the header
    int currencyCode = 0; // VALUTAKOD of the invoice's currency
    bool corrective = false;
    QString correctedNumber; // HELYESBITOSZAM, for a corrective invoice
    QList<int> settledItems; // KONYV.SORSZAM of the advance items already settled on the invoice
};

struct AdvanceItem {
    QString invoiceNumber; // szamlaszam
    QString currencyName;  // valutanem
    double rate = 1;       // arfolyam
    double gross = 0;      // brutto, in the invoice's currency
    double remainder = 0;  // fennmarado
    int itemRow = 0;       // sorszam
    int product = 0;       // arukod
    QString vatCode;       // afakod
    QString name;          // arumegnevezes
    QString name2;         // arumegnevezes2
};

class AdvanceQuery {
public:
    // The statement of the picker's dataset; its parameters are :customer, :currency, :excluded
    // (an integer array) and, for a corrective invoice, :corrected.
    static QString Sql(bool corrective);
    // The usable advance items, ordered by invoice number.
    static QList<AdvanceItem> Load(const AdvanceQueryInput& input);
};

} // namespace cv
