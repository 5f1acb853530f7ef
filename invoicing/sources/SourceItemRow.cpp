// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/SourceItemRow.h"

#include "common/Amounts.h"
#include "common/SessionState.h"
#include "invoicing/editor/InvoiceLineMath.h"

namespace cv {

// Turns a source document's row into an invoice line in two steps, first the copied data and
// weights, then the amounts, with the caller setting EgysegAr on the line between the two.
void FillLineFromSourceRow(InvoiceLine& l, const SourceItemRow& r, const SourceLineRates& rates) {
    const int weightDecimals = Session().WeightDecimals;
    l.Arukod = r.product;
    l.Raktar = r.warehouse;
    l.Mennyiseg = r.quantity;
    l.Mee = r.unit;
    l.ValutaKod = rates.currency;
    l.ARFOLYAM = rates.documentRate;
    l.AFAARFOLYAM = rates.vatRate;
    l.Megjegyzes = r.remark;
    l.AruMegnevezes = r.name;
    l.Gyariszam = r.serialNumber;
    l.Vtsz = r.customsCode;
    l.Szolgaltatas = r.service;
    l.AruArukod = r.productCode;
    l.EgysegSuly = RoundOnServer(weightDecimals, r.weight);
    // Multiplies the unit weight as already rounded: at 2 decimals, 3 pieces of 0.126 weigh 3 x
    // 0.13 = 0.39, not 0.38.
    l.NettoSuly = RoundOnServer(weightDecimals, l.Mennyiseg * l.EgysegSuly);
}

void PriceSourceLine(InvoiceLine& l, const QString& vatCode, bool withoutVat, const LineLookups& lookups) {
    l.Netto = CalcNetValue(l.EgysegAr, l.Mennyiseg);
    if (withoutVat) {
        l.Afakod = QStringLiteral("4");
        l.Afakulcs = 0;
    } else {
        l.Afakod = vatCode;
        const auto [rate, name] = lookups.vat(vatCode);
        l.Afakulcs = rate;
        l.Afanev = name;
    }
    l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
    // Taken as the difference, so rounding in the gross cannot make net plus VAT disagree with it.
    l.Afaertek = l.Brutto - l.Netto;
}

} // namespace cv
