// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoiceVatBreakdown.h"

#include "core/datamodule/KerekitRounding.h"

namespace cv {

// Sorts the invoice rows into slots by item group and VAT code, with the deducted advances in
// blocks of their own, and answers sums over those slots. Accumulation picks each row's VAT and
// gross by currency and kind of invoice, and uses the net and gross conversions where the row's
// own figures are not taken as they stand. The sums read what the last accumulation left, so it
// has to run first.
double InvoiceRounding::round(int places, double value) const {
    return RoundLikeKerekit(places, value);
}

// The VAT is worked from the unrounded net, not from the rounded one. With no decimals, 100.4 at
// 27% gives net 100, VAT 27.108 rounded to 27, and gross 127.
double InvoiceRounding::grossFromNet(double rate, double n) const {
    const double net = round(decimals.net, n);
    const double vat = round(decimals.vat, (rate / 100) * n);
    return round(decimals.gross, net + vat);
}

// The VAT inside the gross is rounded first and the net follows by subtraction. With no decimals,
// 1000 at 27% holds 212.6 of VAT, rounded to 213, which leaves a net of 787.
double InvoiceRounding::netFromGross(double rate, double g) const {
    const double vat1 = round(decimals.vat, g - g / (rate / 100 + 1));
    const double net1 = round(decimals.net, g - vat1);
    const double vat2 = round(decimals.vat, g - net1);
    return g - vat2;
}

double InvoiceRounding::netFromGrossExact(double rate, double g) const {
    const double n = netFromGross(rate, g);
    const double back = grossFromNet(rate, n);
    if (back == g)
        return n;
    return g > back ? n - 1 : n + 1;
}

void InvoiceVatBreakdown::clear() {
    for (int g = 0; g < 2; ++g) {
        m_normal[g] = Block();
        m_advance[g] = Block();
        m_hasAdvance[g] = false;
        m_weight[g] = 0;
    }
}

void InvoiceVatBreakdown::accumulate(const QVector<InvoiceItem>& items, const Context& c) {
    clear();
    const InvoicePrintDecimals& d = c.rounding.decimals;
    for (const InvoiceItem& item : items) {
        const int g = item.group == 1 ? 1 : 0;
        // The weight is added before the code check, so a row whose VAT code is out of range still
        // counts in it.
        m_weight[g] += c.rounding.round(d.weight, item.weight);
        if (item.vatCode < 0 || item.vatCode >= kCodes)
            continue;
        // On an advance invoice no row counts as a deduction, whatever advance number it carries.
        const bool advanceRow = !c.advanceInvoice && item.advanceNumber > 0;
        const double p = item.vatRate;
        const double net = c.rounding.round(d.net, item.discountedNet);
        double vat = 0;
        double gross = 0;
        if (item.currencyCode == c.baseCurrencyCode) {
            vat = c.rounding.round(d.vat, item.discountedVat);
            gross = c.rounding.round(d.gross, item.discountedGross);
        } else if (advanceRow || (!c.incoming && !c.advanceInvoice)) {
            vat = c.rounding.grossFromNet(p, net) - net;
            gross = item.discountedCurrencyGross;
        } else if (c.advanceInvoice) {
            if (c.fromEditor) {
                vat = item.vat;
                gross = c.rounding.round(d.gross, item.discountedGross);
            } else {
                // A rate of 0 counts as 1, which keeps the division defined.
                const double rate = c.exchangeRate != 0 ? c.exchangeRate : 1;
                const double converted = c.rounding.round(d.gross, item.discountedGross / rate);
                vat = converted - c.rounding.netFromGrossExact(p, item.gross);
                gross = converted;
            }
        } else {
            vat = c.fromEditor ? item.storedVat : item.discountedCurrencyVat;
            gross = item.discountedCurrencyGross;
        }
        Slot& slot = (advanceRow ? m_advance[g] : m_normal[g]).entries[size_t(item.vatCode)];
        slot.net += net;
        slot.vat += c.rounding.round(d.vat, vat);
        slot.vatInVatCurrency += c.rounding.round(d.vat, vat * c.vatExchangeRate);
        slot.gross += c.rounding.round(d.gross, gross);
        slot.used = true;
        // The last row of a code sets the rate kept for it.
        slot.rate = p;
        if (advanceRow)
            m_hasAdvance[g] = true;
    }
}

double InvoiceVatBreakdown::sum(const Block& block, Kind kind) {
    double total = 0;
    for (const Slot& s : block.entries)
        switch (kind) {
        case Net:
            total += s.net;
            break;
        case Vat:
            total += s.vat;
            break;
        case Gross:
        case AllGross:
            total += s.gross;
            break;
        case VatInVatCurrency:
            total += s.vatInVatCurrency;
            break;
        }
    return total;
}

double InvoiceVatBreakdown::sumNormalRows(int group, Kind kind) const {
    if (kind == AllGross)
        return sum(m_normal[0], Gross) + sum(m_normal[1], Gross) + sum(m_advance[0], Gross) +
               sum(m_advance[1], Gross);
    return sum(m_normal[group & 1], kind);
}

double InvoiceVatBreakdown::sumAdvanceRows(int group, Kind kind) const {
    // AllGross spans both groups and both blocks, so the two sum methods give the same figure for
    // it.
    if (kind == AllGross)
        return sumNormalRows(group, kind);
    return sum(m_advance[group & 1], kind);
}

} // namespace cv
