// SPDX-License-Identifier: LicenseRef-Corvantis
// The difference delivery note ("Kulonbozeti szallitolevel"): when an invoice takes only part of a
// delivery note, what it leaves goes onto a new delivery note of the same customer, so the goods still
// out stay on an open note. Runs inside the invoice's save transaction after the invoiced note's lines
// were taken back, before the invoice's numbering: what is left read, the goods and serial numbers
// out of the stock again. The rest goes into the invoice's rows' round trip, after the invoice's
// number: the new note's key, yearly serial and identifier taken by the server under the
// delivery-note numbering lock (QueueDeliveryNoteNumber), its header copied from the note, one "Z"
// pair per line with the quantity the invoice did not take (its amounts in proportion, dated today),
// a kit's hidden component lines in the kit's proportion, its totals from its visible lines, the note
// pointing at its difference note (KULONBOZETIKOD, KULONBOZETISZAM) and event 10007 (with an event
// log that reads the number on the server; another gets it once the invoice's rows are back). The
// invoiced note keeps its lines as they were delivered.
#pragma once

#include "invoicing/sources/DeliveryNoteSource.h"

namespace cv {

// The statements that write the difference note, empty when the invoice took every visible line
// whole (nothing is made then). `invoiced` holds what the invoice took of each visible "Z" line
// (KONYV.SORSZAM).
DifferenceDeliveryNoteQueue MakeDifferenceDeliveryNote(int noteSerial, const InvoicedQuantities& invoiced);

} // namespace cv
