// SPDX-License-Identifier: LicenseRef-Corvantis
// The small rules of the petty-cash link: setting keys without accents, rounding, currency codes,
// the cash rounding to 5, the petty-cash document number, the VAT items of a recording and the
// amount in words of a voucher.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace cashlink {

// Á É Í Ó Ö Ő Ü Ű and their small letters become plain letters; Ú and ú stay.
QString StripAccents(const QString& text);
// The key unchanged with BelsoKomp, otherwise without its accents.
QString SettingKey(const QString& key);
// Half away from zero, to n decimals.
double RoundToDecimals(double value, int decimals);
// The code in upper case; "HUF" and codes beginning with "FT" become the alternative in upper case.
QString NormalizeCurrencyCode(const QString& code, const QString& alternative);
// With a rounding currency, from 1 March 2008 on: to a whole number, then to a multiple of 5
// (remainders 1 and 2 down, 3 and 4 up). Otherwise the amount.
double RoundCashAmount(bool roundingCurrency, const QDate& date, double amount);
// "B"/"K" (separate series only) + prefix character + currency prefix + the serial padded to six
// digits (longer serials as they are).
QString FormatCashDocumentNumber(bool separateSeries, bool receipt, const QString& prefixCharacter,
                                 const QString& currencyPrefix, qint64 serial);

// One VAT group of the invoice's items: its host VAT code and gross in the invoice currency.
struct VatGroup {
    QString vatCode;
    double gross = 0;
};
// The three items of a recording; codes are the host's VAT codes (mapped later).
struct VatItems {
    double amount[3] = {0, 0, 0};
    QString vatCode[3];
};
// The items from the groups: the first takes the whole amount with a retention amount; up to three
// groups, compacted; more than three groups or amounts of mixed signs give one item of the amount
// without a code; otherwise the absolute values.
VatItems BreakDownByVat(const QList<VatGroup>& groups, double amount, double retention);

// The movement codes of "'K','E'": single quoted letters only; empty when anything else is there.
QString MovementLetters(const QString& list);

// The amount in words of a voucher: English for "LAN2", Hungarian otherwise.
QString CashAmountToWords(const QString& language, double amount);
QString CashAmountToHungarianWords(double amount);
QString CashAmountToEnglishWords(double amount);

} // namespace cashlink
