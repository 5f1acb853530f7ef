// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceTotals.h"

#include "common/SessionState.h"
#include "core/datamodule/KerekitRounding.h"

namespace cv {

namespace {

// Adds up the invoice lines, rounding after each step, and lets the footer put one line's live
// values on top. Sum rebuilds the totals and finally subtracts the line being edited; Show then
// adds that line's present figures, so Sum has to run first. On incoming invoices Show also
// changes TotalOtherCost, so repeated calls build on each other.
double R(int decimals, double value) {
    return RoundLikeKerekit(decimals, value);
}

} // namespace

void InvoiceTotals::Sum(const QList<InvoiceLine>& lines, int current, bool all, const TotalsContext& ctx) {
    const SessionState& s = Session();
    // The variables a to e hold the edited line's share, subtracted after the loop; left at zero,
    // they make that subtraction change nothing.
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    if (!all && current >= 0 && current < lines.size()) {
        const InvoiceLine& cur = lines[current];
        a = cur.KedvezmenyesNetto;
        b = cur.KedvezmenyesBrutto;
        c = cur.KedvezmenyesAfaErtek;
        // An advance deduction never enters f and g below, so there is nothing to take out of
        // them.
        if (!cur.isAdvanceDeduction()) {
            d = cur.Netto;
            e = cur.KedvezmenyesNetto;
        }
    }
    const double rate = ctx.documentRate;
    Reset();
    double f = 0, g = 0;
    for (const InvoiceLine& l : lines) {
        TotalWeight += l.NettoSuly;
        // Rounding the running total makes it differ from a sum rounded once: with 0 decimals,
        // three lines of 0.4 give 0, not 1.
        TotalNet = R(s.NetDecimals, TotalNet + l.KedvezmenyesNetto);
        TotalGross = R(s.GrossDecimals, TotalGross + l.KedvezmenyesBrutto);
        TotalOtherCost += l.EgyebKoltseg;
        // Lines left out here still count in the totals, but don't influence the header's discount
        // percentage.
        if (!l.isAdvanceDeduction() && !(ctx.corrective && l.EredetiKonyvSorszam != 0)) {
            f = R(s.NetDecimals, f + l.KedvezmenyesNetto);
            g = R(s.NetDecimals, g + l.Netto);
        }
        double baseNet = 0, baseGross = 0;
        if (ctx.baseCurrency) {
            BaseNet = TotalNet;
            BaseGross = TotalGross;
        } else {
            // For 3 pieces at 10 and a rate of 400 the net is 12000; a line VAT of 8.1 adds 3240,
            // giving 15240 gross.
            baseNet = R(s.BaseNetDecimals, l.Mennyiseg * l.KedvezmenyesEgysegar * rate);
            BaseNet = R(s.BaseNetDecimals, BaseNet + baseNet);
            baseGross = R(s.BaseGrossDecimals, baseNet + l.KedvezmenyesAfaErtek * rate);
            BaseGross = R(s.BaseGrossDecimals, BaseGross + baseGross);
        }
        if (ctx.incoming || ctx.advance) {
            TotalVat = R(s.VatDecimals, TotalVat + l.KedvezmenyesAfaErtek);
            if (!ctx.baseCurrency)
                BaseVat = R(s.BaseVatDecimals, BaseVat + l.KedvezmenyesAfaErtek * rate);
        } else {
            // Here VAT is the difference of gross and net, so the three figures agree.
            TotalVat = R(s.VatDecimals, TotalVat + (l.KedvezmenyesBrutto - l.KedvezmenyesNetto));
            if (!ctx.baseCurrency)
                BaseVat = R(s.BaseVatDecimals, BaseVat + baseGross - baseNet);
        }
        if (ctx.baseCurrency)
            BaseVat = TotalVat;
    }
    TotalNet = R(s.NetDecimals, TotalNet - a);
    TotalGross = R(s.GrossDecimals, TotalGross - b);
    g = R(s.NetDecimals, g - d);
    f = R(s.NetDecimals, f - e);
    // With g at 1000 and f at 900 the discount is 10 percent; a zero g gives 0 instead of a
    // division by zero.
    HeaderDiscountPercent = g != 0 ? R(2, (g - f) / g * 100) : 0;
    if (ctx.vatRateFieldShown) {
        if (!ctx.baseCurrency) {
            BaseVat = R(s.BaseVatDecimals, TotalVat * rate);
            BaseGross = R(s.BaseGrossDecimals, BaseVat + BaseNet);
        }
        if (!ctx.advance)
            TotalVat = R(s.VatDecimals, TotalVat - (b - a));
    } else if (ctx.incoming) {
        TotalVat = R(s.VatDecimals, TotalVat - c);
    } else {
        // This needs the net and gross already reduced by the edited line.
        TotalVat = R(s.VatDecimals, TotalGross - TotalNet);
    }
}

InvoiceTotals::Footer InvoiceTotals::Show(double o, double v, double g, double n, const TotalsContext& ctx,
                                          double remembered) {
    const SessionState& s = Session();
    Footer footer;
    footer.net = R(s.NetDecimals, TotalNet + n);
    footer.gross = R(s.GrossDecimals, TotalGross + g);
    footer.vat = R(s.VatDecimals, ctx.incoming ? TotalVat + v : TotalVat + g - n);
    // With a total of 50, 20 remembered and 25 now, the total becomes 55. The next call must pass
    // 25, or the difference would be added again.
    if (ctx.incoming)
        TotalOtherCost = R(s.NetDecimals, TotalOtherCost + o - remembered);
    footer.otherCost = TotalOtherCost;
    return footer;
}

} // namespace cv
