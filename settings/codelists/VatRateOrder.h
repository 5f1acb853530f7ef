// SPDX-License-Identifier: LicenseRef-Corvantis
// The order and the hidden flag of the VAT rates (AFAKULCS): a move swaps the positions of two
// neighbouring rates in one transaction and numbers the rates 1..n again, so every column of a rate
// travels with it and only SORSZAM changes. A rate may be hidden only while no item row and no product
// uses it and another visible rate with a letter code remains; showing it again is never refused.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// Numbers the rates 1..n in their present order.
void RenumberVatRates(DbConnection& db);
// Moves the rate one place up (direction -1) or down (+1). False when it stands first or last, or the
// write failed (the order is unchanged; the failure was shown).
bool MoveVatRate(DbConnection& db, const QString& code, int direction);
// Inverts the hidden flag; a refusal shows its warning. True when the flag changed.
bool ToggleVatRateHidden(DbConnection& db, const QString& code);

} // namespace cv
