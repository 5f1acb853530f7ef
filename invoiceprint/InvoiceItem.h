// SPDX-License-Identifier: LicenseRef-Corvantis
// One item of a printed invoice as the print reads it, from the stored item rows (wwKonyvQuery and
// its calculated fields) or from the window that holds the invoice.
#pragma once

#include <QString>

namespace cv {

struct InvoiceItem {
    int ktid = 0;        // the item's KONYV row number (the window's item id), links its fee rows
    int group = 0;       // ssablonszam: 1 the corrected invoice's reversed lines, else 0
    QString productCode; // ArukodArukod (the window's AruARukod)
    QString name;        // arumegnevezes
    QString vtsz;
    QString serial;  // gyariszam
    QString unit;    // mee
    QString remark;  // hosszumegjegyzes
    QString feeText; // termekdijszovegesen
    double quantity = 0;
    double unitPrice = 0;               // egysegar (undiscounted when discounted)
    double discountedUnitPrice = 0;     // kedvezmenyesegysegar
    double net = 0;                     // netto
    double discountedNet = 0;           // kedvezmenyesnetto
    int vatCode = 0;                    // afakod
    double vatRate = 0;                 // afakulcs
    double vat = 0;                     // Afaertek
    double discountedVat = 0;           // kedvezmenyesafaertek
    double gross = 0;                   // Brutto
    double discountedGross = 0;         // kedvezmenyesbrutto
    double discountedCurrencyGross = 0; // kedvezmenyesvalbrutto
    double discountedCurrencyVat = 0;   // kedvezmenyesvalafaertek
    double storedVat = 0;               // afaertek of the row as stored (the window's)
    double weight = 0;                  // nettosuly
    int currencyCode = 1;               // valutakod
    int advanceNumber = 0;              // elolegszam
    double discountPercent = 0;         // engedmenyszazalek
    double productFee = 0;              // CSKTERTEK
};

} // namespace cv
