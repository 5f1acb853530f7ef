// SPDX-License-Identifier: LicenseRef-Corvantis
// The work of the currency editor (TValutaeditform) and of the exchange-rate editor
// (TArfolyamEditForm), and the currency delete of the currency page.
//
// A currency's letter code is unique and fixed once saved; its six descriptions are kept equal; the
// base currency (code 1) has no VAT decimals. Saving the default currency also writes the settings'
// unit-price and net decimals. A rate is above 0 and at most 100000, dated not later than today, one
// per currency and day, never for the default currency; VALUTA.ARFOLYAM holds the rate of the
// currency's latest day after every rate save. Every save is one transaction.
#pragma once

#include "settings/codelists/CodeListEditor.h"

#include <QDate>

namespace cv {

struct CurrencyContext {
    DbConnection& db;
    int defaultCurrency = 1;
    CodeListEventLog logEvent;
    // After the default currency was saved: its unit-price and net decimals.
    std::function<void(int unitDecimals, int netDecimals)> defaultCurrencySaved;
    // After any currency was saved (the settings window reads its currency choices again).
    std::function<void()> currencySaved;
};

// A new currency's defaults: no decimals, invoiced without VAT, the first invoice language.
QVariantMap NewCurrencyRow(DbConnection& db);
// The column the description edit shows: LEIRAS, or LEIRAS<n> in language n.
QString CurrencyDescriptionColumn();

std::optional<CodeListRefusal> CheckCurrency(const QVariantMap& row, bool isNew, DbConnection& db);
// Asks, when the net, gross and gross-total decimals differ, whether to save them; false on No.
bool ConfirmCurrencyDecimals(const QVariantMap& row);
// Checks, asks, saves; Refused keeps the editor open.
CodeListSaveResult SaveCurrency(QVariantMap& row, bool isNew, CurrencyContext& c,
                                CodeListRefusal* refusal = nullptr);

struct RateEntry {
    bool isNew = true;
    QDate date;
    int currency = 0;
    double rate = 0;
    double oldRate = 0; // the stored rate of a modified entry
};

// The largest rate an entry keeps.
constexpr double kMaxExchangeRate = 100000;
std::optional<CodeListRefusal> CheckExchangeRate(const RateEntry& entry, const CurrencyContext& c);
// Checks; a new entry for a day that has a rate asks whether to overwrite it (No warns and keeps
// the editor open); saves the rate and the currency's latest rate in one transaction; records the
// event.
CodeListSaveResult SaveExchangeRate(RateEntry& entry, CurrencyContext& c, CodeListRefusal* refusal = nullptr);

// The currency delete: the use checks, the question, then the row, its product prices, its rates and
// the stored product currency in one transaction; event 12039. productCurrency is the product
// currency chosen on the currency page.
bool DeleteCurrency(CurrencyContext& c, int currency, int productCurrency);
// The rate delete after the question; event 12040.
bool DeleteExchangeRate(CurrencyContext& c, int currency, const QDate& date);

} // namespace cv
