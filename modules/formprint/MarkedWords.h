// SPDX-License-Identifier: LicenseRef-Corvantis
// Amounts written out in Hungarian words for the payment forms, which often ask for them on ruled
// lines of limited length. The words carry break markers ("#") between their parts; a line is broken
// at a marker to fit its width, with a hyphen where a word is split.
#pragma once

#include <QString>

namespace formprint {

// The words of a group value 1 to 999 written in decimal without leading zeros, with markers.
QString HundredsToMarkedWords(const QString& digits);
// The first character after `position` that is no marker; a null character past the end.
QChar NextUnmarkedChar(const QString& text, int position);
// width <= 0: the whole text without markers; width > 0: line `line` (0 the first) of the text
// broken at that width; a line past the text is empty. The sign is not written; the amount is rounded
// to cents first. An amount of 10^12 or more, or no finite number, raises ECorvantis.
QString AmountToMarkedWords(int width, int line, double amount);

} // namespace formprint
