// SPDX-License-Identifier: LicenseRef-Corvantis
// What the invoice print reads of a window that holds an invoice being issued or shown before it is
// saved: the invoice editor and the window that makes invoices from cash-register receipts implement
// it. The print reads the header and item datasets where they stand and never writes into them.
#pragma once

#include "common/SessionState.h"

#include <QString>

namespace cv {

class DataSet;

// The decimals an invoice is printed with; the window hands its own, a print from a list reads them
// from the company settings and the invoice's currency.
struct InvoicePrintDecimals {
    int quantity = 0;
    int unitPrice = 2;
    int net = 0;
    int vat = 0;
    int gross = 0;
    int weight = 2;
    int payableGross = 0;
    int exchangeRate = 4;
};

// The decimals the session holds now (those of the document's currency once loaded); the payable
// total takes the gross decimals.
inline InvoicePrintDecimals SessionPrintDecimals() {
    const SessionState& s = Session();
    InvoicePrintDecimals d;
    d.quantity = s.QuantityDecimals;
    d.unitPrice = s.UnitPriceDecimals;
    d.net = s.NetDecimals;
    d.vat = s.VatDecimals;
    d.gross = s.GrossDecimals;
    d.weight = s.WeightDecimals;
    d.payableGross = d.gross;
    return d;
}

class IInvoicePrintSource {
public:
    virtual ~IInvoicePrintSource() = default;

    // The header (FejlecDs), standing on the invoice: SZAMLASZAM, KELT, TELJESITES, ESEDEKESSEG,
    // FizetesiMod, FizetesiModSzoveg, STORNO, STORNOSZAM, HELYESBITO, HELYESBITOSZAM, RONTOTT, AFANELKUL,
    // VALUTANEM, ARFOLYAM, AFAARFOLYAM, AFAVALUTANEM, JOTELJESITES, GARANCIALIS, GARANCIALIS_HATARIDO,
    // KEREKIT05, IS_SZALLFELT, Peldanyszam, NYELV, SZOVEGESEN, EGYSZERUSITETT, KVBRUTTO and the texts
    // ALSOSZOVEG, FELSOSZOVEG, EGYEDICIM, ENGEDMENYAR, ENGEDMENYSZAZALEK, SZALLITOCIM.
    virtual DataSet& header() = 0;
    // The items (Tetelekds) or the print image's items (NyomtKepTetelekDS): AruARukod, arumegnevezes,
    // vtsz, Gyariszam, mennyiseg, mee, EgysegAr, kedvezmenyesegysegar, Netto, kedvezmenyesNetto, afakod,
    // afakulcs, afaertek, Afaertek, kedvezmenyesAfaertek, Brutto, kedvezmenyesBrutto,
    // KedvezmenyesValBrutto, kedvezmenyesvalafaertek, NettoSuly, VALUTAKOD, elolegszam,
    // EngedmenySzazalek, hosszumegjegyzes, termekdijszovegesen, CSKTERTEK, ssablonszam, KTID.
    virtual DataSet& items(bool printImage) = 0;
    // The product-fee lines of the items (memKTOsszetevok); none for the receipt-invoice window.
    virtual DataSet* productFeeLines() { return nullptr; }
    // The invoice language (FejlecNYELV): 0 Hungarian, 1 English, 2 German ...
    virtual int invoiceLanguage() const = 0;
    // The copies box of the confirmation (EditPeldszam, edtPeldany).
    virtual QString copiesText() const = 0;
    virtual bool isAdvanceInvoice() const = 0;
    virtual double invoiceExchangeRate() const = 0;
    // An incoming invoice's supplier number (KeziSzamlaSzam) and registration number (lblElotag).
    virtual QString supplierInvoiceNumber() const { return {}; }
    virtual QString registrationNumber() const { return {}; }
    virtual InvoicePrintDecimals decimals() const = 0;
    // The window is the receipt-invoice window (its language and datasets, no product-fee blocks).
    virtual bool isReceiptInvoiceWindow() const { return false; }
};

} // namespace cv
