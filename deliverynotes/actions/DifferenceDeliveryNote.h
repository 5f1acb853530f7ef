// SPDX-License-Identifier: LicenseRef-Corvantis
// The difference delivery note ("Kulonbozeti szallitolevel"): when an invoice takes over only some of
// a delivery note's lines, the lines it leaves go onto a new delivery note of the same customer, so
// the invoiced note holds what was invoiced and the goods still out stay on an open note. Runs inside
// the invoice's save transaction, before the invoiced lines are taken back: the new note's key and
// identifier under the delivery-note numbering lock, its header copied from the note, the lines moved
// to it (their goods stay out of the stock), both notes' totals from their visible lines, the note
// pointing at its difference note (KULONBOZETIKOD, KULONBOZETISZAM) and event 10007.
#pragma once

#include <QList>

namespace cv {

// The key of the difference note, 0 when every visible line was taken (nothing is made then).
int MakeDifferenceDeliveryNote(int noteSerial, const QList<int>& takenRows);

} // namespace cv
