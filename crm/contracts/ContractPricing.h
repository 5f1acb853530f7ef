// SPDX-License-Identifier: LicenseRef-Corvantis
// The prices and figures of contract items: the price levels the editor offers (the price ratios or
// the currency prices, the last purchase price, then every price list as its KOD + 10), the unit price
// a level gives a product, the customer's discount on a date, the level a customer's terms choose, and
// the item arithmetic (rounded quantity, net, discounted unit price and net, the contract's value),
// every amount rounded on the server to the session's decimals.
#pragma once

#include "crm/contracts/ContractData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cv {

class DbConnection;

struct PriceLevelEntry {
    QString caption;
    int value = 0; // the position, or a price list's KOD + 10
    bool lastPurchase = false;
};

struct LevelPrice {
    double unitPrice = 0;
    // The currency whose exchange rate is missing (MSG_TERMEK_ARFOLYAM); empty when none is.
    QString missingRateCurrency;
};

class ContractPricing {
public:
    // The entries of the price-level box in the current language.
    static QList<PriceLevelEntry> PriceLevels();
    // The unit price the entry gives the product in the company's currency.
    static LevelPrice UnitPrice(const PriceLevelEntry& level, int position, int productId);
    // The index of the entry the customer's terms name: HASZNALANDOAR, else HASZNALANDOAR2, else 0.
    static int CustomerLevelIndex(const QList<PriceLevelEntry>& levels, int customerCode);
    // When a product has no price on the chosen level and the level is not held, the index of the
    // level the customer's HASZNALANDOAR2 names (0 when no entry has it); -1 when nothing changes.
    static int FallbackLevelIndex(const QList<PriceLevelEntry>& levels, int chosenIndex, int customerCode,
                                  double unitPrice, bool levelHeld);
    // 100 minus the customer's ARSZAZALEK (0 without a customer), replaced by the customer's special
    // discount of the product valid on the date when there is one.
    static double CustomerDiscount(int customerCode, int productId, const QDate& date);
    // A typed discount (none for an empty field) rounded to two decimals; above 100, below -99.99 or
    // empty it is 0.
    static double ClampDiscount(std::optional<double> typed);
    // Exactly 100 % is stored as 99.999.
    static double StoredDiscount(double discount);

    // Rounds each item's quantity and unit price and computes its net, discounted unit price and
    // discounted net, in three round trips on the connection.
    static void ComputeItems(DbConnection& connection, QList<ContractItem>& items);
    // The contract's value: the sum of the discounted nets, rounded to the net decimals.
    static double ContractValue(DbConnection& connection, const QList<ContractItem>& items);
    // The net limit of one item.
    static constexpr double kMaxNet = 9e11;
};

} // namespace cv
