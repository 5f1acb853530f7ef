// SPDX-License-Identifier: LicenseRef-Corvantis
// Batch invoicing: the same lines invoiced to every customer of a list, one KIMENO row per customer,
// each in its own transaction and with its own serial (a failure stops the run and keeps the
// invoices already saved). Before the run: the customers whose own payment mode is mandatory but
// differs from the invoice's are counted for the warning, and the stock must cover each line's
// quantity times the number of customers. Per customer the template becomes that customer's invoice:
// the customer block from the invoicing address (or the customer's own address), and, as the user
// chose, the customer's payment mode and due days and the customer's discount on every line (its
// special discount for the product where it has one), and the customer's price level on every line.
// The address placeholders of the upper and lower texts name each customer's own addresses, and with
// "Szamla melle szallitolevel" on every invoice gets its own delivery note in its transaction, made
// out to the customer's invoicing address.
#pragma once

#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "platform/MessageText.h"

#include <QList>
#include <functional>
#include <optional>

namespace cv {

// The editor's price-level list, by position, as a line is repriced from it.
struct BatchPriceLevels {
    QList<int> codes;     // the entries' codes (PriceLevelCodes): position, or price list KOD + 10
    PriceLevelInput base; // the document's side of the price (currency, rate, settings)
    // The position a customer's price level takes: its own level, else its second one, else the first.
    int PositionFor(int customer) const;
    // The unit price of the product at the position.
    double PriceAt(int position, int product, int warehouse) const;
};

struct BatchOptions {
    bool paymentMode = false; // cbFizmod: each invoice takes the customer's payment mode and term
    bool discount = false;    // cbEngedmeny: each line takes the customer's discount
    bool priceLevel = false;  // cbAr: each line takes the price of the customer's price level
    BatchPriceLevels levels;
    // Set when a delivery note goes with every invoice (the window's delivery-note switch).
    std::optional<DeliveryNoteWithInvoiceSettings> deliveryNote;
};

// One invoice of the run and the delivery note issued with it (serial 0 when none was).
struct BatchInvoiceSaved : InvoiceSaveResult {
    DeliveryNoteWithInvoiceResult deliveryNote;
};

class BatchInvoicing {
public:
    // How many of the customers have a mandatory payment mode other than the invoice's.
    static int MandatoryPaymentModeConflicts(const QList<int>& customers, int paymentMode);
    // The warning of that count, shown before the run with OK and Cancel.
    static MessageText MandatoryPaymentModeWarning(int count);
    // The first line whose stock does not cover its quantity for every customer (nothing with
    // "Raktarkeszlet mehet minuszba" on).
    static std::optional<MessageText> StockRefusal(const InvoiceDocument& batchTemplate, int customers);
    // The template made the customer's invoice, its header totals computed.
    static InvoiceDocument ForCustomer(const InvoiceDocument& batchTemplate, int customer,
                                       const BatchOptions& options);
    // Saves one customer's invoice (from ForCustomer) in its own transaction, with its delivery note
    // when the options ask for one.
    static BatchInvoiceSaved Save(InvoiceDocument customerInvoice, const BatchOptions& options);
    // Saves one invoice per customer in turn; `progress` is told after each one.
    static QList<BatchInvoiceSaved> Run(const InvoiceDocument& batchTemplate, const QList<int>& customers,
                                        const BatchOptions& options,
                                        const std::function<void(int done)>& progress = {});
};

} // namespace cv
