// SPDX-License-Identifier: LicenseRef-Corvantis
// The currency of a new invoice, settled before its window shows: with several currencies in use the
// shared currency window asks it with its rate for today (a missing rate asked for and recorded); a
// source document in a foreign currency (an order) fixes its currency and without-VAT state, and the
// window then only confirms or records the rate, so the invoice never takes rate 1 or an old rate
// without the user seeing it. An outgoing invoice may show its VAT amount in a second currency
// ("Opcionalis AFA feltuntetese szamlan", "Opcionalis AFA valutaneme"), which then needs a rate for
// today.
#pragma once

#include <QString>
#include <optional>

namespace cv {

class TSzamlaKeszitesForm;

struct InvoiceCurrencyRequest {
    bool incoming = false;
    // The window shows the VAT amount's rate (an ordinary or advance invoice; not a manual one).
    std::optional<bool> vatRateShown;
    // The source's currency (0: the base currency) and its without-VAT state, fixed in the window.
    std::optional<int> fixedCurrency;
    bool fixedWithoutVat = false;
};

struct InvoiceCurrency {
    int currencyCode = 0;
    QString currencyName;
    double documentRate = 1;
    double vatRate = 1;
    QString vatCurrencyName;
    // The window's "Ehhez a valutanemhez nem tartozik ÁFA".
    bool withoutVat = false;

    // The currency, the rates and the VAT currency given to the invoice window.
    void ApplyTo(TSzamlaKeszitesForm& editor) const;
};

// Nothing when the user cancelled the currency window, or when the VAT amount's currency has no rate
// for today (the user was told).
std::optional<InvoiceCurrency> ChooseInvoiceCurrency(const InvoiceCurrencyRequest& request);

} // namespace cv
