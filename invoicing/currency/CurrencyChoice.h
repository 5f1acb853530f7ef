// SPDX-License-Identifier: LicenseRef-Corvantis
// What the currency choice before a document reads and writes: the rate of a currency on the booking
// day (the base currency always 1), whether a missing rate is to be asked for, a rate asked for a day
// (a row in ARFOLYAM, and the currency's current rate in VALUTA when the day is today), and a rate
// typed over the shown one (the day's row updated or added, with the event; VALUTA keeps the rate of
// the currency's latest day).
#pragma once

#include <QDate>
#include <QString>

namespace cv {

class DbConnection;

struct CurrencyRate {
    double rate = 0;
    QDate date; // the day of the rate; invalid when the currency has none
};

class CurrencyChoice {
public:
    static constexpr int kRateChangedEvent = 12044;
    static constexpr int kRateAddedEvent = 12012;

    // The newest rate on or before the day; the base currency gives 1 dated the day itself.
    static CurrencyRate RateFor(int currencyCode, const QDate& bookingDate, int baseCurrencyCode);
    // The company asks for a missing rate ("ArfolyamRogzites") and the rate found is not of the day.
    static bool AsksForNewRate(const CurrencyRate& found, const QDate& bookingDate);
    // A rate given for the booking day: a row in ARFOLYAM, and VALUTA.ARFOLYAM when the day is today.
    static void RecordNewRate(DbConnection& db, int currencyCode, const QDate& bookingDate, double rate,
                              const QDate& today);
    // The typed rate differs from the rate the edit showed: the new one at the rate precision, the
    // old one at 8 decimals.
    static bool RateChanged(double oldRate, double newRate, int precision);
    // Stores the typed rate for the day of the rate shown: the day's only row takes it (event 12044),
    // or a row is added (event 12012); the currency's current rate becomes the rate of its latest
    // day, so a rate typed for an earlier day leaves it as it was.
    static void StoreTypedRate(DbConnection& db, int currencyCode, const QString& currencyName,
                               const QDate& date, double oldRate, double newRate);
    // The remarks of the two events.
    static QString ChangedRemark(const QDate& date, double oldRate, double newRate);
    static QString AddedRemark(const QDate& date, double newRate);
    // How a rate's day reads in the messages.
    static QString DateText(const QDate& date);
};

} // namespace cv
