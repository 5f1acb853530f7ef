// SPDX-License-Identifier: LicenseRef-Corvantis
// Amount arithmetic. Every amount the program stores or shows is rounded on the server by the company
// schema's Kerekit routine, to the decimals of its kind (unit price, net, VAT, gross, grand total,
// quantity, weight) that the two loaders below put into the session state. Cash rounding to 5 and the
// half-away-from-zero rounding are local.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;

// One round trip to the server: the amount taken with six decimals, rounded with halves away from
// zero. Database errors go to the caller; there is no local fall-back.
double RoundOnServer(int decimals, double amount);
// Several amounts to the same decimals in one round trip (on the company connection, or on the given
// one); the results in the same order.
QList<double> RoundAllOnServer(int decimals, const QList<double>& amounts);
QList<double> RoundAllOnServer(DbConnection& connection, int decimals, const QList<double>& amounts);
// Amounts each with its own decimals, in one round trip; the results in the same order.
struct RoundingRequest {
    int decimals = 0;
    double amount = 0;
};
QList<double> RoundEachOnServer(DbConnection& connection, const QList<RoundingRequest>& requests);

// Line arithmetic on the session's decimals; VAT rates are percentages (27 means 27 %).
double CalcNetValue(double unitPrice, double quantity);
double CalcNetValueWithDecimals(int priceDecimals, int quantityDecimals, int resultDecimals, double unitPrice,
                                double quantity);
double CalcGrossFromNet(double net, double vatRate);
double SumNetAndVat(double net, double vat);
double CalcGrossUnitPrice(double netUnitPrice, double vatRate);
double CalcNetFromGross(double gross, double vatRate);
double CalcNetFromGrossWithDecimals(int vatDecimals, int netDecimals, double gross, double vatRate);
// The net whose gross comes back equal where possible, stepping one whole currency unit.
double CalcNetFromGrossExact(double gross, double vatRate);
// 0 for a zero quantity.
double CalcUnitPrice(double value, double quantity);

// Cash rounding: the nearest whole number (halves to even), then 1 and 2 down, 3 and 4 up to a
// multiple of 5; negative amounts mirror the positive ones.
qint32 RoundToFive(double amount);
bool PaymentModeRoundsToFive(int paymentModeCode);
// Cash payments in forints from 1 March 2008 are rounded to 5.
bool NeedsCashRounding(const QString& currencyName, int paymentModeCode, const QDate& date);
// The same rounding as SQL text around an expression (the server rounds halves away from zero).
QString BuildRoundToFiveSql(const QString& expression);
QString BuildCashRoundingSql(const QString& flagExpression, const QString& expression);

qint64 RoundHalfAwayFromZero(long double value);
// op is one of "=", ">", "<", "<=", ">=", "<>"; any other text gives false.
bool CompareRoundedValues(const QString& op, int decimals, double a, double b);
bool SameFloatValue(double a, double b, double epsilon = 0);
int SignOf(double value);

// Thousands grouped with the workstation's separator, exactly `decimals` decimals.
QString FormatAmount(int decimals, double value);
// FormatAmount with the non-breaking spaces of the Hungarian grouping turned into plain spaces.
QString FormatAmountPlain(int decimals, double value);
QString ReplaceNbsp(const QString& text);

// The decimals of a document in the given currency, incoming or outgoing, from the company settings
// and the currency's VALUTA row, into the session state.
void LoadDecimalPlaces(bool incoming, int currencyCode);
void LoadRoundingPrecisions(bool incoming, int currencyCode);

} // namespace cv
