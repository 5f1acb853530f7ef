// SPDX-License-Identifier: LicenseRef-Corvantis
// The running totals of the invoice editor: the totals of the stored lines, optionally without the
// line being edited, and what the footer shows with that line's values added, so that the footer
// follows every recalculation of the line without summing the lines again. The same pass gives the
// base-currency totals of a foreign-currency invoice, the weight, the other cost and the header's
// discount percentage.
//
// The sums follow the server's Kerekit step by step: they are worked out with RoundLikeKerekit, the
// same decimal arithmetic, since a round trip per line and total on every keystroke would make the
// footer cost hundreds of statements.
#pragma once

#include "invoicing/editor/InvoiceLine.h"

namespace cv {

struct TotalsContext {
    bool incoming = false;
    bool advance = false;
    bool corrective = false;
    bool vatRateFieldShown = true;
    bool baseCurrency = true;
    double documentRate = 1;
};

class InvoiceTotals {
public:
    double TotalNet = 0;
    double TotalVat = 0;
    double TotalGross = 0;
    double TotalOtherCost = 0;
    double BaseNet = 0;
    double BaseVat = 0;
    double BaseGross = 0;
    double TotalWeight = 0;
    double HeaderDiscountPercent = 0;

    void Reset() { *this = InvoiceTotals(); }
    // SumItemTotals: all lines in order; with all false the line at `current` (the line being
    // edited, -1 for none) is taken out again.
    void Sum(const QList<InvoiceLine>& lines, int current, bool all, const TotalsContext& ctx);

    // ShowTotals: the footer's figures with the current line's other cost, VAT, gross and net added.
    struct Footer {
        double net = 0;
        double vat = 0;
        double gross = 0;
        double otherCost = 0;
    };
    // On incoming invoices the total other cost takes the line's other cost in place of the one
    // remembered when the line became current (which the caller passes and then remembers anew).
    Footer Show(double otherCost, double vat, double gross, double net, const TotalsContext& ctx,
                double rememberedLineOtherCost);
};

} // namespace cv
