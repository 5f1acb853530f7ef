// SPDX-License-Identifier: LicenseRef-Corvantis
// The difference delivery note ("Kulonbozeti szallitolevel"): when an invoice takes only part of a
// delivery note, what it leaves goes onto a new delivery note of the same customer, so the goods still
// out stay on an open note. Runs inside the invoice's save transaction after the invoiced note's lines
// were taken back: the new note's key and identifier under the delivery-note numbering lock, its
// header copied from the note, one "Z" pair per line with the quantity the invoice did not take (its
// amounts in proportion, dated today), a kit's hidden component lines in the kit's proportion, the
// goods and serial numbers out of the stock again, its totals from its visible lines, the note
// pointing at its difference note (KULONBOZETIKOD, KULONBOZETISZAM) and event 10007. The invoiced
// note keeps its lines as they were delivered.
#pragma once

#include "invoicing/sources/DeliveryNoteSource.h"

namespace cv {

// The key of the difference note, 0 when the invoice took every visible line whole (nothing is
// made then). `invoiced` holds what the invoice took of each visible "Z" line (KONYV.SORSZAM).
int MakeDifferenceDeliveryNote(int noteSerial, const InvoicedQuantities& invoiced);

} // namespace cv
