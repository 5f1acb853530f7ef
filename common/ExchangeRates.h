// SPDX-License-Identifier: LicenseRef-Corvantis
// The exchange rate of a currency on a day and the number formats of exchange rates.
#pragma once

#include <QDate>
#include <QString>

class QDoubleSpinBox;

namespace cv {

class DbConnection;

// The newest rate of the currency dated on or before the day; the day becomes the rate's own day.
// Code 0 counts as 1; the base currency (company setting "Alapertelmezett valuta") gives 1 and keeps
// the day. Without a rate: -1 and an invalid day.
double GetLastExchangeRate(int currencyCode, QDate& date);

// The rate of the currency's latest day in ARFOLYAM; 0 without one.
double LatestExchangeRate(DbConnection& db, int currency);
// Writes a currency's rate for a day inside the caller's transaction: with replaceDay the day's rows
// take the rate, otherwise a row dated the day is added. VALUTA.ARFOLYAM, the currency's current
// rate, then takes the rate of its latest day, so that a rate for an earlier day only goes to the
// rate history.
void WriteExchangeRate(DbConnection& db, int currency, const QDate& day, double rate, bool replaceDay);

// The decimals of exchange rates: the main window reads the company setting "Arfolyam pontossag"
// (default 4) before its actions open a window and sets it here.
void SetExchangeRatePrecision(int decimals);
int ExchangeRatePrecision();
// "###,###0." followed by as many "0" as the precision.
QString GetRateDisplayFormat();
// The edit takes the precision as its decimals and the display format as its "displayFormat".
void SetRateEditFormat(QDoubleSpinBox* edit);

} // namespace cv
