// SPDX-License-Identifier: LicenseRef-Corvantis
// The company schema's rounding routine Kerekit, worked out here with the same decimal arithmetic:
// the amount written with 17 significant digits (as the program sends it to the server), taken with
// six decimals and rounded half away from zero, then rounded half away from zero to the decimals
// asked for (negative decimals round to tens, hundreds, ...). The list datasets round every amount
// they show; a round trip per cell would make each page of a list cost hundreds of statements, so they
// use this and get the server's result without asking it.
#pragma once

namespace cv {

double RoundLikeKerekit(int decimals, double amount);

} // namespace cv
