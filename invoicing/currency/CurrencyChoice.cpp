// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/currency/CurrencyChoice.h"

#include "common/Amounts.h"
#include "common/DisplayFormat.h"
#include "common/ExchangeRates.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbConnection.h"

#include <cmath>

namespace cv {

namespace {

// Looks up, records and compares exchange rates for a document's booking day. RateFor gives the
// rate together with its day, and AsksForNewRate judges from that day whether a fresh one is
// wanted, which RecordNewRate then inserts. A rate typed over the shown one goes through
// RateChanged and StoreTypedRate, which also logs an event with a remark built here. Both writers
// do their database work in one transaction.
double roundTo(double value, int decimals) {
    const long double scale = std::pow(10.0L, decimals);
    return double(RoundHalfAwayFromZero(value * scale) / scale);
}

QString baseText(const MessageConstant& message) {
    // An empty stored text falls back to the default carried by the message constant, so a remark
    // never loses its label.
    const QString stored = GetBaseLanguageMessageText(message.key());
    return stored.isEmpty() ? message.defaultText() : stored;
}

QString rateText(double rate) {
    // Fifteen significant digits hide binary noise and add no trailing zeros: 391.25 stays
    // "391.25".
    return QString::number(rate, 'g', 15);
}

} // namespace

CurrencyRate CurrencyChoice::RateFor(int currencyCode, const QDate& bookingDate, int baseCurrencyCode) {
    if (currencyCode == baseCurrencyCode)
        return {1.0, bookingDate};
    // A copy, because the lookup moves the day back to that of the rate it found.
    QDate day = bookingDate;
    const double rate = GetLastExchangeRate(currencyCode, day);
    // The lookup reports a missing rate as -1; the caller gets rate 0 with an invalid date
    // instead.
    if (rate <= -1)
        return {0.0, QDate()};
    return {rate, day};
}

bool CurrencyChoice::AsksForNewRate(const CurrencyRate& found, const QDate& bookingDate) {
    // An older rate and a missing one both ask, since an invalid date never equals the booking
    // day. The base currency is dated the day itself and so never asks.
    return ReadCompanySettingBool(QStringLiteral("ArfolyamRogzites"), QStringLiteral("1")) &&
           found.date != bookingDate;
}

void CurrencyChoice::RecordNewRate(DbConnection& db, int currencyCode, const QDate& bookingDate, double rate,
                                   const QDate& today) {
    invoicesave::RunInTransaction(db, [&] {
        db.exec(QStringLiteral(
                    "INSERT INTO arfolyam (valutakod, arfolyam, datum) VALUES (?, ?, CAST(? AS timestamp))"),
                {currencyCode, rate, bookingDate.toString(Qt::ISODate)});
        // A rate for another day only joins the history; the current rate stays.
        if (bookingDate == today)
            db.exec(QStringLiteral("UPDATE valuta SET arfolyam = ? WHERE valutakod = ?"),
                    {rate, currencyCode});
    });
}

bool CurrencyChoice::RateChanged(double oldRate, double newRate, int precision) {
    // With precision 4 and an old rate of 391.25, typing 391.25004 rounds to 391.25 and counts as
    // unchanged, while 391.2501 is a change.
    return roundTo(newRate, precision) != roundTo(oldRate, 8);
}

void CurrencyChoice::StoreTypedRate(DbConnection& db, int currencyCode, const QString& currencyName,
                                    const QDate& date, double oldRate, double newRate) {
    const QString day = date.toString(Qt::ISODate);
    // Declared outside the lambda because the event after the transaction needs it too.
    bool updated = false;
    invoicesave::RunInTransaction(db, [&] {
        // The rows of the day are locked, so that two workstations do not both add one.
        const int rows =
            db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM arfolyam WHERE valutakod = ? "
                                     "AND CAST(datum AS date) = CAST(? AS date) FOR UPDATE) r"),
                      {currencyCode, day})
                .toInt();
        // Only a single row is updated; with none, or with several, a new row is added.
        updated = rows == 1;
        WriteExchangeRate(db, currencyCode, date, newRate, updated);
    });
    // Logged after the transaction has returned, so a write that throws leaves no event.
    if (Session().LogEvent)
        Session().LogEvent(updated ? kRateChangedEvent : kRateAddedEvent, 0,
                           updated ? ChangedRemark(date, oldRate, newRate) : AddedRemark(date, newRate),
                           currencyName);
}

QString CurrencyChoice::DateText(const QDate& date) {
    return FormatDateTime(QStringLiteral("yyyy.mm.dd."), date.startOfDay());
}

QString CurrencyChoice::ChangedRemark(const QDate& date, double oldRate, double newRate) {
    // Two lines, the day and then the rates, such as "391.25" -> "392.1" with the quotes included.
    return baseText(Msg::rsArfolyamDatum) + QLatin1Char(' ') + DateText(date) + QLatin1Char('\n') +
           baseText(Msg::rsArfolyam) +
           QStringLiteral(" \"%1\" -> \"%2\"").arg(rateText(oldRate), rateText(newRate));
}

QString CurrencyChoice::AddedRemark(const QDate& date, double newRate) {
    return baseText(Msg::rsArfolyamDatum) + QLatin1Char(' ') + DateText(date) + QLatin1Char('\n') +
           baseText(Msg::rsArfolyam) + QLatin1Char(' ') + rateText(newRate);
}

} // namespace cv
