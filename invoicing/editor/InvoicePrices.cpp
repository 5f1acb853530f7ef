// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoicePrices.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/ExchangeRates.h"
#include "common/Lookups.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/Stock.h"

namespace cv {

namespace {

// Finds the unit price to propose for a product on an invoice line, in the currency of the
// document. ProductPrices::Read loads the product's stored prices, and PriceOfLevel picks one by
// price level or price list and converts it with the exchange rates. For incoming invoices it
// turns to ProposePurchasePrice, which may in turn use LastPurchaseUnitPrice. When a rate needed
// for the conversion is missing, the currency's name is returned in place of a price.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

double R(int decimals, double value) {
    return RoundOnServer(decimals, value);
}

// The rate of a currency on the day; <= 0 when there is none.
double rateOn(int currency, const QDate& day) {
    QDate d = day;
    return GetLastExchangeRate(currency, d);
}

} // namespace

ProductPrices ProductPrices::Read(int productId) {
    ProductPrices p;
    p.productId = productId;
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT netto1, netto2, netto3, netto4, vnetto1, vnetto2, vnetto3, vnetto4, valutakod1, "
            "valutakod2, valutakod3, valutakod4, elszamoloar, merlegdb, merlegar FROM aru2 WHERE kod = ?"),
        {productId});
    // An unknown product gives back its id with the other members at their defaults.
    if (!q.next())
        return p;
    for (int i = 0; i < 4; ++i) {
        // The indexes follow the column order of the SELECT: 0 to 3 net prices, 4 to 7 currency
        // prices, 8 to 11 currency codes. A column added to the query shifts them.
        p.net[i] = q.value(i).toDouble();
        p.currencyNet[i] = q.value(4 + i).toDouble();
        p.currencyCode[i] = q.value(8 + i).toInt();
    }
    p.settlementPrice = q.value(12).toDouble();
    p.averageQuantity = q.value(13).toDouble();
    p.averageValue = q.value(14).toDouble();
    return p;
}

PriceLevelPrice PriceOfLevel(const ProductPrices& product, const PriceLevelInput& in) {
    PriceLevelPrice out;
    const int unit = Session().UnitPriceDecimals;
    // Codes above 10 stand for a price list, so 13 means list 3.
    if (in.levelCode > 10) {
        const int list = in.levelCode - 10;
        const int currency = GetPriceListCurrency(list);
        const double listPrice = GetPriceListUnitPrice(list, product.productId);
        if (currency == in.documentCurrency) {
            out.unitPrice = R(unit, listPrice);
        } else if (const double rate = rateOn(currency, in.referenceDate); rate > 0 && in.documentRate != 0) {
            // The list price goes through the base currency: 10 at a list rate of 400 on a
            // document with rate 1 becomes 4000.
            out.unitPrice = R(unit, listPrice / (in.documentRate / rate));
        } else {
            out.missingRateCurrency = GetCurrencyName(currency);
        }
        return out;
    }
    // The index is clamped to 0 to 3 to stay inside the four-element arrays; the last purchase
    // price uses slot 0.
    const int n = in.lastPurchase ? 0 : qBound(0, in.levelIndex, 3);
    double value = product.net[n];
    double f = in.documentRate;
    if (in.fixedCurrencyPrices && (!in.baseCurrency || in.computeFixedPrices)) {
        const int currency = in.lastPurchase ? 1 : product.currencyCode[n];
        value = product.currencyNet[n];
        f = currency == in.documentCurrency ? in.documentRate : rateOn(currency, in.referenceDate);
        if (f <= 0) {
            out.missingRateCurrency = GetCurrencyName(currency);
            return out;
        }
        // From here f is the ratio of the two rates, and the price is divided by it below. A
        // currency price of 20 with its rate at 400 and the document's at 320 gives f 0.8 and a
        // unit price of 25.
        f = in.documentRate / f;
    }
    // Guards the division for incoming invoices below; the price then stays at its default and no
    // currency is reported.
    if (in.documentRate == 0)
        return out;
    if (in.incoming)
        out.unitPrice =
            R(unit, ProposePurchasePrice(product, in.warehouse, in.purchasePriceSetting, in.fifoValuation) /
                        in.documentRate);
    else if (f != 0)
        out.unitPrice = R(unit, value / f);
    return out;
}

double ProposePurchasePrice(const ProductPrices& product, int warehouse, const QString& setting, bool fifo) {
    // The setting is matched against its exact Hungarian text. Any other value falls through to
    // the end and proposes 0.
    if (setting == QStringLiteral("Elszámoló ár"))
        return product.settlementPrice;
    // The base currency with rate 1 asks for the price in the base currency; PriceOfLevel divides
    // by the document rate afterwards.
    if (setting == QStringLiteral("Utolsó beszerzési ár"))
        return LastPurchaseUnitPrice(product.productId, Session().BaseCurrencyCode, 1);
    if (setting == QStringLiteral("Számolt beszerzési ár")) {
        // Without FIFO this is the running average: a value of 12000 over a quantity of 8 gives
        // 1500, and a zero quantity gives 0.
        if (!fifo)
            return product.averageQuantity != 0 ? product.averageValue / product.averageQuantity : 0;
        const QVariant onHand =
            company().scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
                             {warehouse, product.productId});
        // An invalid value means there is no stock row for this warehouse and product, so there is
        // no quantity to cost.
        if (!onHand.isValid())
            return 0;
        TCostOfSale cost;
        CalcFifoCost(QStringLiteral("K"), product.productId, cost, onHand.toDouble(), 0, onHand.toDouble());
        return cost.UnitCost;
    }
    return 0;
}

double LastPurchaseUnitPrice(int productId, int documentCurrency, double documentRate) {
    // Two kinds of movement are merged and the row with the highest sorszam wins. Rows of kind 'B'
    // repeat egysegar as their currency price, and rows of kind 'Q' with a 100 % discount are left
    // out, so a free item does not set the price. The product id is bound once for each half.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT u.egysegar, u.valutaegysegar, u.valutakod FROM ("
            "SELECT k.sorszam, k.egysegar, k.egysegar AS valutaegysegar, k.valutakod FROM konyv k "
            "WHERE k.mozgaskod = 'B' AND k.arukod = ? AND k.rontott = 0 UNION ALL "
            "SELECT k.sorszam, k.egysegar, k.valutaegysegar, k.valutakod FROM konyv k JOIN konyv2 k2 ON "
            "k2.sorszam = k.sorszam WHERE k.mozgaskod = 'Q' AND k.arukod = ? AND k.rontott = 0 AND "
            "coalesce(k2.engedmenyszazalek, 0) <> 100) u ORDER BY u.sorszam DESC LIMIT 1"),
        {productId, productId});
    if (!q.next())
        return 0;
    const int unit = Session().UnitPriceDecimals;
    // If the purchase was in the document's currency, its own price is used and the rate plays no
    // part. Otherwise egysegar is divided by the document rate, so 4000 at 400 gives 10, and a
    // zero rate gives 0.
    if (q.value(2).toInt() == documentCurrency)
        return R(unit, q.value(1).toDouble());
    return documentRate != 0 ? R(unit, q.value(0).toDouble() / documentRate) : 0;
}

} // namespace cv
