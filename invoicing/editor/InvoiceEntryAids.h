// SPDX-License-Identifier: LicenseRef-Corvantis
// The small aids of the invoice window's line and header editors: a line recomputed from its net,
// its unit price or its VAT amount (Ctrl+N, Ctrl+S, Ctrl+T), the bounds of a line discount, the
// purchase price of a line made from other documents, the customer found by the customer code typed
// into the header, when the non-EU country of the Intrastat fields applies, the warehouses the
// line's warehouse is chosen from and the serial numbers a line may take. Every rounding goes to the
// server on the session's decimals.
#pragma once

#include "invoicing/editor/InvoiceLine.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace cv {

struct InvoiceEntryAids {
    // From the net: unit price = net / quantity, gross from the net at the line's rate, VAT = gross -
    // net; nothing for a quantity of 0.
    static void FromNet(InvoiceLine& line);
    // From the unit price: net = quantity x unit price, gross and VAT from it; nothing for a
    // quantity of 0.
    static void FromUnitPrice(InvoiceLine& line);
    // From gross and VAT amount: the net is what the VAT leaves of the gross.
    static void FromVatAmount(InvoiceLine& line);
    // The discount as stored: two decimals; beyond +-100, or on an advance deduction, 0.
    static double BoundedDiscount(double typed, bool advanceLine);
    // The purchase price of a line of quantity Q made from the source item rows (KONYV.SORSZAM) of
    // the product: one row gives its price; several give the quantity-weighted price of the first
    // Q units in the order read; none, or a failure, gives the default price.
    static double PurchasePriceFromSources(const QList<int>& sourceRows, int product, double defaultPrice,
                                           double quantity);
    // The customer (UGYFEL1.KOD) whose customer code (UGYFELTERMEKKOD) is the text.
    static std::optional<int> CustomerByCode(const QString& code);
    // The customer code of a customer, to restore the field after an unknown code.
    static QString CustomerCode(int customer);
    // The non-EU country applies to an incoming invoice, or to an outgoing one of transaction code 91.
    static bool NonEuCountryApplies(bool incoming, const QString& transactionCode);
    // The lookup browser's list of the line's warehouse: the warehouses in use (AKTIV = 0) by code,
    // KOD and NEV, the name in the current language (the Hungarian one where that is empty).
    static QStringList WarehouseBrowseSql();
    // The serial numbers of the product with stock in the warehouse, in order: what the serial
    // field of the line offers.
    static QStringList SerialNumbersInStock(int product, int warehouse);
};

} // namespace cv
