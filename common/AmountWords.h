// SPDX-License-Identifier: LicenseRef-Corvantis
// Amounts written in words for the "azaz" line of invoices and receipts, in Hungarian, English or
// German, from built-in word tables. The whole part is written in words; cents, when there are any,
// follow as a slash and two digits.
#pragma once

#include <QString>

namespace cv {

// language 0 Hungarian, 1 English, 2 German; any other value is Hungarian. A value that is no
// finite number, or whose whole part is 10^12 or more, raises ECorvantis (MSG_SZOVEGES_OSSZEG_HIBAS)
// instead of being written as another number.
QString AmountToWords(int language, double amount);
// Negative amounts are written as their absolute value; the whole part must stay below 10^12.
QString AmountToHungarianWords(double amount);
// Zero and negative amounts give the empty text; the whole part must stay below 10^12.
QString AmountToEnglishWords(double amount);
QString AmountToGermanWords(double amount);

// The decimal text of a number from 1 to 999 (no leading zeros) in Hungarian.
QString ThreeDigitsToHungarianWords(const QString& digits);
QString NumberToEnglishWords(quint64 n);
QString NumberToGermanWords(quint64 n);
QString PadIntWithZeros(qint64 n, int width);

} // namespace cv
