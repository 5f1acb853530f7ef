// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/StockPrices.h"

#include "common/DataModule.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Reads a product's stored prices, lists the price kinds a line may choose from, and turns a
// choice or the company setting into one unit price. ReadProductPrices fills the figures both
// pricing functions take, while FillPriceKinds records the positions and codes PriceOfKind
// resolves, so a position has meaning only with the PriceKinds it came from. Averages, price
// levels and converted settlement prices are rounded to the session's unit-price decimals.
double price(double value) {
    return RoundLikeKerekit(Session().UnitPriceDecimals, value);
}

} // namespace

// The second branch finds a product in the recycle bin; it selects NULL for the four levels, which
// read as 0. A code found in neither table gives a result with only the product set and zero
// prices.
ProductPrices ReadProductPrices(int product) {
    ProductPrices p;
    p.product = product;
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT netto1, netto2, netto3, netto4, elszamoloar, merlegar, merlegdb FROM aru2 WHERE kod = ? "
            "UNION ALL SELECT NULL, NULL, NULL, NULL, elszamoloar, merlegar, merlegdb FROM aru2p WHERE kod = "
            "?"),
        {product, product});
    if (q.next()) {
        for (int i = 0; i < 4; ++i)
            p.levels[i] = q.value(i).toDouble();
        p.settlement = q.value(4).toDouble();
        p.averageValue = q.value(5).toDouble();
        p.averageQuantity = q.value(6).toDouble();
    }
    return p;
}

PriceKinds FillPriceKinds(StockKind kind, const QString& valuationMethod) {
    PriceKinds k;
    const QString column = CurrentLanguageNumber() == 1 ? QStringLiteral("nev")
                                                        : QStringLiteral("nev") + CurrentLanguageSuffix();
    QSqlQuery q =
        DataModule().CompanyConnection().exec(QStringLiteral("SELECT %1 FROM arszorzo").arg(column));
    while (q.next())
        k.captions << q.value(0).toString();
    // Counted before the fixed entries are appended, so that each position equals the list size at
    // that moment. With four levels: levels 4, lastPurchase 4, settlement 5 and, where listed,
    // average 6.
    k.levels = int(k.captions.size());
    k.lastPurchase = int(k.captions.size());
    k.captions << Msg::rsArFelajanlUtBeszerzAr.text();
    k.settlement = int(k.captions.size());
    k.captions << Msg::rsKeszlErtElszamoloAr.text();
    if (kind == StockKind::Issue && (valuationMethod == QStringLiteral("FIFO") ||
                                     valuationMethod == QStringLiteral("Mérlegelt átlagár"))) {
        k.average = int(k.captions.size());
        k.captions << Msg::rsKeszlErtMerlegeltAtlagAr.text();
    }
    // Has to follow the fixed captions, since it receives the whole list; PriceOfKind checks its
    // position against the codes filled here.
    FillPriceColumnNames(k.captions, k.codes);
    return k;
}

double ProposeReceiptPrice(const ProductPrices& p, int warehouse, const QString& valuation) {
    const QString setting =
        ReadCompanySetting(QStringLiteral("Ar felajanlas"), QStringLiteral("Utolsó beszerzési ár"));
    if (setting == QStringLiteral("Mindig nulla"))
        return 0;
    if (setting == QStringLiteral("Elszámoló ár"))
        return p.settlement;
    if (setting == QStringLiteral("Utolsó beszerzési ár"))
        return GetLastPurchasePrice(p.product);
    if (setting == QStringLiteral("Számolt beszerzési ár")) {
        // A value of 1500 over a quantity of 4 proposes 375; a zero quantity proposes 0 instead of
        // dividing.
        if (valuation != QStringLiteral("FIFO"))
            return p.averageQuantity != 0 ? price(p.averageValue / p.averageQuantity) : 0;
        const QVariant onHand = DataModule().CompanyConnection().scalar(
            QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
            {warehouse, p.product});
        // No stock row for this product in the warehouse means there is nothing to cost.
        if (!onHand.isValid())
            return 0;
        // The cost of the next unit to leave the warehouse.
        TCostOfSale cost;
        CalcFifoCost(QStringLiteral("K"), p.product, cost, onHand.toDouble(), 0, 1);
        return cost.UnitCost;
    }
    return 0;
}

double PriceOfKind(const PriceKinds& kinds, int position, const ProductPrices& p, double rate) {
    if (position < 0 || position >= kinds.codes.size())
        return 0;
    // The last purchase price and the average are answered before the rate is looked at, so they
    // are given even when the rate is 0.
    if (position == kinds.lastPurchase)
        return GetLastPurchasePrice(p.product);
    if (position == kinds.average)
        return p.averageQuantity != 0 ? price(p.averageValue / p.averageQuantity) : 0;
    const int code = kinds.codes.at(position);
    // Codes above 10 stand for price lists: 13 asks for list 3.
    if (code > 10)
        return GetPriceListUnitPrice(code - 10, p.product);
    if (rate == 0)
        return 0;
    if (position < kinds.levels && position < 4)
        return price(p.levels[position]);
    // What remains is the settlement price, converted by the rate: 4000 at a rate of 400 gives 10.
    return price(p.settlement / rate);
}

} // namespace cv
