// SPDX-License-Identifier: LicenseRef-Corvantis
// The entry of the order list into the invoice window: an invoice from one customer order
// confirmation ("Számla") or from every confirmation of the list ("Számlák a listából"). The orders
// are checked first (the refusal is shown and nothing opens); a foreign currency's rate for today is
// confirmed in the currency window; the window then takes the customer, the currency and the lines of
// the orders, asks the VAT-change and merge questions, removes the lines a
// confirmation ranked before holds, names the orders in the top text, and its save takes the orders
// in the same transaction (OrderConfirmationSource).
#pragma once

#include "invoicing/currency/InvoiceCurrency.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace cv {

class OrderConfirmationSource;
class TSzamlaKeszitesForm;

// Opens the invoice window on the orders; `closed` runs when the window is gone (the list refreshes).
// Returns the window, or nullptr when the orders were refused.
TSzamlaKeszitesForm* InvoiceFromOrders(const QList<int>& codes, bool fromList, QWidget* owner,
                                       std::function<void()> closed = {});

// The same for an incoming invoice from one supplier order or from every order of the list ("Bejövő
// számla", "Bejövő számlák a listából"): voided, closed, inactive orders and orders of several
// suppliers, warehouses or currencies are refused first.
TSzamlaKeszitesForm* IncomingInvoiceFromSupplierOrders(const QList<int>& codes, bool fromList,
                                                       std::function<void()> closed = {});

// The invoice of the confirmation just made from an offer: as from the confirmation, with the offer
// (its filing number and identifier) named in the top text and no ranking check.
TSzamlaKeszitesForm* InvoiceFromOfferConfirmation(int confirmation, int offerCode,
                                                  const QString& offerIdentifier,
                                                  std::function<void()> closed = {});

// The invoice of a CRM inquiry without a confirmation: a new ordinary outgoing invoice in the home
// currency for the customer, with the product (none when 0) as its first line, quantity 1, entered as
// a typed product number is (price, VAT and stock checks are the window's). The customer stays fixed
// and the window closes after its save. Returns the window, or nullptr when none opened.
TSzamlaKeszitesForm* InvoiceFromCrmInquiry(int customer, int product, std::function<void()> closed = {});

// The orders' currency: a foreign one is shown fixed in the currency window, which confirms or records
// its rate for today; the base currency takes rate 1 without the window. Nothing when cancelled.
std::optional<InvoiceCurrency> ChooseOrderCurrency(const OrderConfirmationSource& source);
// Prepares a window that is not shown yet for the orders (kind, currency, without VAT).
void PrepareEditorForOrders(TSzamlaKeszitesForm& editor, const OrderConfirmationSource& source,
                            const InvoiceCurrency& currency);
// Fills the shown window from the orders and runs the ranking check and the note. False when no line
// is left (the user was told and the window closes).
bool LoadOrdersIntoEditor(TSzamlaKeszitesForm& editor,
                          const std::shared_ptr<OrderConfirmationSource>& source);

} // namespace cv
