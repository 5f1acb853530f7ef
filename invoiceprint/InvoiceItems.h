// SPDX-License-Identifier: LicenseRef-Corvantis
// The item rows of a printed invoice: the statement of a stored invoice's items (wwKonyvQuery: the
// item rows with their product code, fee total and the discounted and undiscounted values rounded
// with the decimals stored with each row; hidden rows left out), and the reading of its rows or of a
// window's item rows into InvoiceItem, with the print's own calculated fields.
#pragma once

#include "invoiceprint/InvoiceItem.h"
#include "invoiceprint/InvoiceVatBreakdown.h"

#include <QString>
#include <QVector>

namespace cv {

class DataSet;

// The document number is the parameter :bizonylatszam (the outgoing invoice's number, the incoming
// invoice's registration number as text).
QString InvoiceItemsSql(bool incoming, bool multiLanguageNames);

// What the calculated fields of the stored rows need of the invoice.
struct ItemCalcContext {
    int baseCurrencyCode = 1;
    bool advanceInvoice = false;
    bool corrective = false; // the header's HELYESBITOSZAM is not empty
    double exchangeRate = 1; // the header's ARFOLYAM
    InvoiceRounding rounding;
};

// The rows of wwKonyvQuery with wwKonyvQueryCalcFields applied.
QVector<InvoiceItem> ReadStoredItems(const DataSet& query, const ItemCalcContext& context);
// The rows of a window's item dataset (its own calculated values).
QVector<InvoiceItem> ReadWindowItems(const DataSet& items);

} // namespace cv
