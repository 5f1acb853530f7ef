// SPDX-License-Identifier: LicenseRef-Corvantis
// The arithmetic of one invoice line: which value drives which when an amount field of the item
// panel is left, and the derived discounted values. Every rounding goes to the server (RoundOnServer
// and the line routines of common/Amounts, on the decimals of the session state).
//
// The window calls the handler of the field that was left with its "changed" flag (the value differs
// from the one on entering the field); the handler leaves the line as it should be afterwards and the
// window then runs RecalculateItemLine. A gross above 9e11 raises EAmountLimit; any other failure of
// the arithmetic raises too, and the window shows MSG_TUL_NAGY_SZAM.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "platform/Errors.h"

#include <functional>

namespace cv {

// A gross above the limit: "A bruttó érték túllépte a megengedett határt!"
class EAmountLimit : public ECorvantis {
public:
    EAmountLimit();
    const char* className() const noexcept override { return "EAmountLimit"; }
};

// 900 000 000 000 is allowed, anything above it is refused.
inline constexpr double kMaxGross = 9e11;
void CheckGrossLimit(double gross);

// What the handlers need of the editor: the kind and which fields are shown.
struct LineEntryContext {
    bool incoming = false;
    bool advance = false;
    bool withoutVat = false;
    bool vatAmountEditShown = false; // the VAT amount edit (incoming invoices)
    bool vatRateComboShown = true;
    bool grossEditShown = true;
    bool productFeePerLine = false;
    double documentRate = 1;

    bool outgoing() const { return !incoming; }
    // Outgoing invoices that are not advance invoices rebuild the line from quantity and unit price.
    bool rebuildsFromUnitPrice() const { return !incoming && !advance; }
};

// The VAT rate and name of a VAT code and the name of a warehouse, for RecalculateItemLine.
struct LineLookups {
    std::function<std::pair<double, QString>(const QString& vatCode)> vat;
    std::function<QString(int warehouse)> warehouseName;
    // The company's VAT rates (AFAKULCS) and warehouses (RAKTAR, name in the current language).
    static LineLookups FromDatabase();
    // The same, both tables read once up front: for loops that fill many lines.
    static LineLookups Cached();
};

struct InvoiceLineMath {
    // Quantity left: the net from quantity and unit price, the gross and VAT amount from the net.
    static void QuantityLeft(InvoiceLine& line, const LineEntryContext& ctx);
    // Net left. On an outgoing invoice that is not an advance, the line is made consistent from the
    // unit price afterwards whether or not the net changed, so a typed net ends as quantity x the
    // rounded unit price.
    static void NetLeft(InvoiceLine& line, const LineEntryContext& ctx, bool changed);
    // Gross left; answers whether the advance gross could not be reproduced from a rounded net
    // (the editor then shows msgRosszBrutto once).
    static bool GrossLeft(InvoiceLine& line, const LineEntryContext& ctx, bool changed);
    // Unit price left with the value typed (the edit keeps it as typed on outgoing invoices).
    static void UnitPriceLeft(InvoiceLine& line, const LineEntryContext& ctx, double typed);
    // VAT amount left: the net is what remains of the gross.
    static void VatAmountLeft(InvoiceLine& line, const LineEntryContext& ctx);
    // A new VAT rate: outgoing invoices keep the net, incoming and advance invoices the gross.
    static void VatRateChanged(InvoiceLine& line, const LineEntryContext& ctx, double newRate);
    // The net and gross of a line whose gross no longer matches quantity x unit price.
    static void EnsureLineTotalsConsistent(InvoiceLine& line);
    // The derived values: VAT rate and name, warehouse name, VAT amount, the discounted values.
    static void RecalculateItemLine(InvoiceLine& line, const LineEntryContext& ctx,
                                    const LineLookups& lookups);
};

} // namespace cv
