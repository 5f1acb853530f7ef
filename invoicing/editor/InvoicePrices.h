// SPDX-License-Identifier: LicenseRef-Corvantis
// The unit price a line takes from the chosen price level: one of the product's four price columns,
// its four currency prices, a price list (converted by the exchange rates), or the last purchase
// price; on incoming invoices the purchase price the setting "Ar felajanlas" offers.
#pragma once

#include <QDate>
#include <QString>

namespace cv {

// The price columns of a product (ARU2).
struct ProductPrices {
    int productId = 0;
    double net[4] = {0, 0, 0, 0};         // NETTO1..4
    double currencyNet[4] = {0, 0, 0, 0}; // VNETTO1..4
    int currencyCode[4] = {0, 0, 0, 0};   // VALUTAKOD1..4
    double settlementPrice = 0, averageQuantity = 0, averageValue = 0;
    static ProductPrices Read(int productId);
};

struct PriceLevelInput {
    int levelCode = 0;         // the entry's code: position, or price list KOD + 10
    int levelIndex = 0;        // its index in the list
    bool lastPurchase = false; // the last purchase price is meant
    bool incoming = false;
    bool fixedCurrencyPrices = false; // "Fixaras" not 0
    bool computeFixedPrices = false;  // "FixarSzamitas" not 0
    int documentCurrency = 1;
    bool baseCurrency = true;
    double documentRate = 1;
    QDate referenceDate;
    int warehouse = 0;
    QString purchasePriceSetting; // "Ar felajanlas"
    bool fifoValuation = false;
};

struct PriceLevelPrice {
    double unitPrice = 0;
    // The currency whose exchange rate is missing (MSG_TERMEK_ARFOLYAM), empty when none is.
    QString missingRateCurrency;
};

PriceLevelPrice PriceOfLevel(const ProductPrices& product, const PriceLevelInput& input);
// The purchase price "Ar felajanlas" offers for the product, in the base currency.
double ProposePurchasePrice(const ProductPrices& product, int warehouse, const QString& setting,
                            bool fifoValuation);
// The product's last purchase (receipt or incoming invoice line, not voided, not fully discounted)
// in the document's currency, rounded to the unit-price decimals; 0 without one.
double LastPurchaseUnitPrice(int productId, int documentCurrency, double documentRate);

} // namespace cv
