// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/ContractPricing.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Language.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/editor/InvoicePrices.h"
#include "platform/DbConnection.h"

#include <cmath>

namespace cv {

namespace {

// Turns a price-level choice into an item's unit price, derives a customer's discount and does the
// rounded item arithmetic that saving and printing share. PriceLevels builds the list the level
// routines work on: UnitPrice takes an entry with its position, and the two index routines search
// the entries by value, so an index is good only for the list it came from. ComputeItems has to
// run before ContractValue, which just sums the discounted nets left in the items.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Decides whether the box names currency prices or price ratios. Fixaras 0 gives ratios, and a
// value other than 0 or 1 gives currency prices; at 1 SzallevFixarSzamitas decides, so 1 with 0
// still means ratios.
bool currencyLevels() {
    const int fixed = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0"));
    const int deliveryFixed =
        ReadCompanySettingInt(QStringLiteral("SzallevFixarSzamitas"), QStringLiteral("0"));
    return fixed != 0 && (fixed != 1 || deliveryFixed != 0);
}

} // namespace

QList<PriceLevelEntry> ContractPricing::PriceLevels() {
    QStringList captions;
    if (currencyLevels()) {
        for (int i = 1; i <= 4; ++i)
            captions << CurrencyPriceName(i);
    } else {
        // Language 1 reads plain nev, the others nev plus the suffix; the coalesce falls back to
        // nev where the translation is NULL.
        const QString column = CurrentLanguageNumber() == 1 ? QStringLiteral("nev")
                                                            : QStringLiteral("nev") + CurrentLanguageSuffix();
        QSqlQuery q = company().exec(QStringLiteral("SELECT coalesce(%1, nev) FROM arszorzo").arg(column));
        while (q.next())
            captions << q.value(0).toString();
    }
    captions << Msg::rsUtolsoBeszerzesiAr.text();
    // Taken before FillPriceColumnNames, which may add captions after this one; UnitPrice
    // recognises the last purchase price by the flag set from this index.
    const int lastPurchase = int(captions.size()) - 1;
    QList<int> values;
    FillPriceColumnNames(captions, values);
    QList<PriceLevelEntry> levels;
    for (int i = 0; i < captions.size(); ++i)
        levels.append({captions.at(i), values.value(i), i == lastPurchase});
    return levels;
}

LevelPrice ContractPricing::UnitPrice(const PriceLevelEntry& level, int position, int productId) {
    LevelPrice out;
    if (productId <= 0)
        return out;
    const int base = Session().BaseCurrencyCode;
    if (level.lastPurchase) {
        out.unitPrice = IsServiceProduct(productId) ? GetProductNetPrice(productId, 1, base)
                                                    : LastPurchaseUnitPrice(productId, base, 1);
        return out;
    }
    PriceLevelInput in;
    // PriceOfLevel gets both the entry's value and its place in the box, so position has to be the
    // index of this very entry.
    in.levelCode = level.value;
    in.levelIndex = position;
    in.fixedCurrencyPrices = ReadCompanySettingInt(QStringLiteral("Fixaras"), QStringLiteral("0")) != 0;
    in.computeFixedPrices =
        ReadCompanySettingInt(QStringLiteral("SzallevFixarSzamitas"), QStringLiteral("0")) != 0;
    in.documentCurrency = base;
    in.baseCurrency = true;
    in.documentRate = 1;
    in.referenceDate = QDate::currentDate();
    const PriceLevelPrice p = PriceOfLevel(ProductPrices::Read(productId), in);
    out.unitPrice = p.unitPrice;
    out.missingRateCurrency = p.missingRateCurrency;
    return out;
}

int ContractPricing::CustomerLevelIndex(const QList<PriceLevelEntry>& levels, int customerCode) {
    if (customerCode == 0)
        return 0;
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT hasznalandoar, hasznalandoar2 FROM ugyfel2 WHERE kod = ?"), {customerCode});
    if (!q.next())
        return 0;
    // A NULL column, or a value that no entry carries, moves on to the second column. With NULL
    // and 12 the result is the index of the entry whose value is 12.
    for (int column = 0; column < 2; ++column) {
        if (q.value(column).isNull())
            continue;
        for (int i = 0; i < levels.size(); ++i)
            if (levels.at(i).value == q.value(column).toInt())
                return i;
    }
    return 0;
}

int ContractPricing::FallbackLevelIndex(const QList<PriceLevelEntry>& levels, int chosenIndex,
                                        int customerCode, double unitPrice, bool levelHeld) {
    // A held level, a price already found or no customer keeps the choice; -1 is not an index, so
    // the caller has to test for it.
    if (levelHeld || unitPrice != 0 || customerCode == 0)
        return -1;
    const int second = GetCustomerPriceKind2(customerCode);
    if (second == -1 || levels.value(chosenIndex).value == second)
        return -1;
    for (int i = 0; i < levels.size(); ++i)
        if (levels.at(i).value == second)
            return i;
    return 0;
}

double ContractPricing::CustomerDiscount(int customerCode, int productId, const QDate& date) {
    if (customerCode == 0)
        return 0;
    const QVariant percent = company().scalar(
        QStringLiteral("SELECT coalesce(arszazalek, 100) FROM ugyfel2 WHERE kod = ?"), {customerCode});
    // An ARSZAZALEK of 85 gives a discount of 15, and 110 gives -10, a surcharge; NULL counts as
    // 100 and gives 0.
    double discount = percent.isValid() ? 100 - percent.toDouble() : 0;
    if (productId > 0)
        if (const double special = GetCustomerSpecialDiscount(customerCode, productId, date); special != 0)
            discount = special;
    return discount;
}

double ContractPricing::ClampDiscount(std::optional<double> typed) {
    if (!typed || !std::isfinite(*typed))
        return 0;
    // Rounded before the range test: 100.004 becomes 100 and stays, while 100.01 gives 0, not 100.
    const double rounded = RoundOnServer(2, *typed);
    return rounded > 100 || rounded < -99.99 ? 0 : rounded;
}

double ContractPricing::StoredDiscount(double discount) {
    return discount == 100 ? 99.999 : discount;
}

void ContractPricing::ComputeItems(DbConnection& connection, QList<ContractItem>& items) {
    if (items.isEmpty())
        return;
    const SessionState& s = Session();
    QList<RoundingRequest> first;
    // Two requests per item, so the results of item n sit at 2n and 2n + 1, in this pass and the
    // next.
    for (const ContractItem& i : items)
        first << RoundingRequest{s.QuantityDecimals, i.mennyiseg}
              << RoundingRequest{s.UnitPriceDecimals, i.egysegar};
    const QList<double> r1 = RoundEachOnServer(connection, first);
    QList<RoundingRequest> second;
    for (int n = 0; n < items.size(); ++n) {
        ContractItem& i = items[n];
        i.mennyiseg = r1.at(2 * n);
        i.egysegar = r1.at(2 * n + 1);
        // Each pass works on the rounded results of the one before. With two decimals, quantity
        // 1000, price 99.99 and 10 %, the discounted unit price 89.991 becomes 89.99 and the
        // discounted net 89990, not 89991.
        second << RoundingRequest{s.NetDecimals, i.mennyiseg * i.egysegar}
               << RoundingRequest{s.UnitPriceDecimals, (100 - i.engedmenyszazalek) * i.egysegar / 100};
    }
    const QList<double> r2 = RoundEachOnServer(connection, second);
    QList<RoundingRequest> third;
    for (int n = 0; n < items.size(); ++n) {
        ContractItem& i = items[n];
        i.netto = r2.at(2 * n);
        i.kedvezmenyesEgysegar = r2.at(2 * n + 1);
        third << RoundingRequest{s.NetDecimals, i.mennyiseg * i.kedvezmenyesEgysegar};
    }
    const QList<double> r3 = RoundEachOnServer(connection, third);
    for (int n = 0; n < items.size(); ++n)
        items[n].kedvezmenyesNetto = r3.at(n);
}

double ContractPricing::ContractValue(DbConnection& connection, const QList<ContractItem>& items) {
    double sum = 0;
    for (const ContractItem& i : items)
        sum += i.kedvezmenyesNetto;
    return RoundEachOnServer(connection, {{Session().NetDecimals, sum}}).value(0);
}

} // namespace cv
