// SPDX-License-Identifier: LicenseRef-Corvantis
// The part of an invoice's save that belongs to its delivery notes, inside the save's transaction.
//
// With the documents of the lock order: the notes are locked (FOR UPDATE) and a note voided or
// invoiced meanwhile refuses the save; the products their lines move are locked with the invoice's.
// Before the invoice posts its stock: a note the invoice took no line of is left as it is: it stays
// open, its goods out. Every "Z" line of the other notes (hidden component lines included) gets its
// "V" reversal (KONYV and KONYV2 copied, the link Z -> V), and the goods come back: RAKKESZ and ARU2
// grow by the quantity, serial numbers return to the warehouse. A missing stock row refuses the save
// (MSG_NINCS_RAKKESZ). An assembled product's own line moves no stock: its hidden component lines
// carry it, as on the invoice.
//
// Then, with "Kulonbozeti szallitolevel", each invoiced note's difference note takes out again what
// the invoice did not take, so that the stock ends as the note less what was invoiced. In the
// invoice's rows' round trip, after its number: the difference notes under the numbers the server
// takes; KSZALLITO.SZAMLA of the invoiced notes is set only where it is still empty and the note not
// voided (fewer rows refuse with MSG_KISZAMLAZOTT_SZALLITO), one KSZALLITOSZAMLA row per invoiced
// note, and the links note line -> invoice line (Z -> S) with the invoice's number and line rows.
#pragma once

#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/sources/DeliveryNoteSource.h"

#include <QDate>

namespace cv {

class DbBatch;
class DbConnection;

struct DeliveryNoteSaveInput {
    DeliveryNoteChoice choice;
    bool differenceNote = false; // "Kulonbozeti szallitolevel", cleared by a merge of lines
    // Merged lines no longer tell their notes apart: every chosen note counts as invoiced in full.
    bool linesMerged = false;
    bool serialNumbersHandled = false;
    QDate today = QDate::currentDate();
    // The quantity the invoice's lines took of each "Z" line they were made from.
    InvoicedQuantities taken;
    // The links of the editor (memBizKapcs): the note line and the invoice line's Tetelsorszam.
    struct Link {
        int sourceRow = 0;
        int line = 0;
    };
    QList<Link> links;
};

// The chosen notes the invoice takes (all of them after a merge of lines), ascending.
QList<int> InvoicedDeliveryNotes(DbConnection& db, const DeliveryNoteSaveInput& input);
// The notes locked and checked; the products their invoiced lines move.
QList<int> LockDeliveryNotesOfInvoice(DbConnection& db, const DeliveryNoteSaveInput& input);
void ReverseDeliveryNoteLines(DbConnection& db, const DeliveryNoteSaveInput& input);
// The difference notes of the invoiced notes made ready (their goods out again), to be queued.
QList<DifferenceDeliveryNoteQueue>
MakeDifferenceDeliveryNotes(DbConnection& db, const DeliveryNoteSaveInput& input, const QList<int>& invoiced);
// `lineNumbers` are the Tetelsorszam of the document's lines, `lineRows` their KONYV rows, in order;
// the invoice's number is read on the server.
QList<InvoiceDocument::QueuedRefusal>
QueueDeliveryNoteLinks(DbBatch& batch, const DeliveryNoteSaveInput& input, const QList<int>& invoiced,
                       const QList<int>& lineNumbers, const QList<int>& lineRows);
// The steps into the document's save.
void AttachDeliveryNoteSteps(InvoiceDocument& doc, const DeliveryNoteSaveInput& input);

} // namespace cv
