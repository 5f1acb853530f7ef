// SPDX-License-Identifier: LicenseRef-Corvantis
// The breakdown of a printed invoice by VAT code: per item group (0, and 1 for the reversed lines of a
// corrective invoice) and per code 0 to 100, the net, VAT, VAT in the VAT currency and gross of the
// ordinary rows and, apart, of the deducted advances. Every row value is rounded before it is added,
// so a code's line is the sum of rounded row values and a total the plain sum of the lines. The
// rounding is the server's Kerekit worked out in memory, so a print asks the server nothing per row.
#pragma once

#include "printing/IInvoicePrintSource.h"
#include "invoiceprint/InvoiceItem.h"

#include <QStringList>
#include <array>

namespace cv {

// The rounding of the invoice routines, worked out in memory on the print's decimals.
struct InvoiceRounding {
    InvoicePrintDecimals decimals;
    double round(int places, double value) const;
    // The net rounded, its VAT rounded, their sum rounded.
    double grossFromNet(double rate, double net) const;
    double netFromGross(double rate, double gross) const;
    // The net whose gross comes back as the given one where a step of one unit can make it so.
    double netFromGrossExact(double rate, double gross) const;
};

class InvoiceVatBreakdown {
public:
    enum Kind { Net = 0, Vat = 1, Gross = 2, AllGross = 3, VatInVatCurrency = 4 };
    static constexpr int kCodes = 101;

    struct Slot {
        double net = 0;
        double vat = 0;
        double vatInVatCurrency = 0;
        double gross = 0;
        double rate = 0;
        bool used = false;
    };
    struct Block {
        std::array<Slot, kCodes> entries{};
    };

    // What the accumulation needs of the invoice.
    struct Context {
        bool advanceInvoice = false;
        bool incoming = false;
        bool fromEditor = false;
        int baseCurrencyCode = 1;
        double exchangeRate = 1;    // ARFOLYAM
        double vatExchangeRate = 1; // AFAARFOLYAM
        InvoiceRounding rounding;
    };

    void clear();
    // Adds the rows of the invoice; a VAT code outside 0 to 100 is left out of the breakdown.
    void accumulate(const QVector<InvoiceItem>& items, const Context& context);

    const Block& normal(int group) const { return m_normal[group & 1]; }
    const Block& advance(int group) const { return m_advance[group & 1]; }
    bool hasAdvanceRows(int group) const { return m_hasAdvance[group & 1]; }
    double weight(int group) const { return m_weight[group & 1]; }
    // The sums of a column over every code; AllGross is every row's gross of both groups and blocks.
    double sumNormalRows(int group, Kind kind) const;
    double sumAdvanceRows(int group, Kind kind) const;
    // A group's total over its ordinary and advance rows (net, VAT or gross).
    double groupTotal(int group, Kind kind) const {
        return sumNormalRows(group, kind) + sumAdvanceRows(group, kind);
    }

private:
    static double sum(const Block& block, Kind kind);
    Block m_normal[2];
    Block m_advance[2];
    bool m_hasAdvance[2] = {false, false};
    double m_weight[2] = {0, 0};
};

} // namespace cv
