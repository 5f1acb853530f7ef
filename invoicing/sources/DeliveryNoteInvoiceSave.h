// SPDX-License-Identifier: LicenseRef-Corvantis
// The part of an invoice's save that belongs to its delivery notes, inside the save's transaction.
//
// Before the invoice posts its stock: the notes are locked (FOR UPDATE) and a note voided or invoiced
// meanwhile refuses the save; with "Kulonbozeti szallitolevel" the difference notes are made; every
// "Z" line the invoice takes (all of them, or with a difference note the lines taken over and the
// hidden component lines) gets its "V" reversal (KONYV and KONYV2 copied, the link Z -> V), and the
// goods come back: RAKKESZ and ARU2 grow by the quantity, serial numbers return to the warehouse. A
// missing stock row refuses the save (MSG_NINCS_RAKKESZ). An assembled product's own line moves no
// stock: its hidden component lines carry it, as on the invoice.
//
// After the invoice's rows: KSZALLITO.SZAMLA is set only where it is still empty and the note not
// voided (zero rows refuses), one KSZALLITOSZAMLA row per note, and the links note line -> invoice
// line (Z -> S) with the invoice's number and line rows.
#pragma once

#include "invoicing/sources/DeliveryNoteSource.h"

#include <QDate>

namespace cv {

class DbConnection;
struct InvoiceDocument;

struct DeliveryNoteSaveInput {
    DeliveryNoteChoice choice;
    bool differenceNote = false; // "Kulonbozeti szallitolevel", cleared by a merge of lines
    bool serialNumbersHandled = false;
    QDate today = QDate::currentDate();
    // The KONYV rows of the "Z" lines the invoice's lines took over.
    QList<int> takenRows;
    // The links of the editor (memBizKapcs): the note line and the invoice line's Tetelsorszam.
    struct Link {
        int sourceRow = 0;
        int line = 0;
    };
    QList<Link> links;
};

void ReverseDeliveryNoteLines(DbConnection& db, const DeliveryNoteSaveInput& input);
// `lineNumbers` are the Tetelsorszam of the document's lines, `lineRows` their KONYV rows, in order.
void LinkDeliveryNotesToInvoice(DbConnection& db, const DeliveryNoteSaveInput& input, const QString& number,
                                const QList<int>& lineNumbers, const QList<int>& lineRows);
// Both steps into the document's save.
void AttachDeliveryNoteSteps(InvoiceDocument& doc, const DeliveryNoteSaveInput& input);

} // namespace cv
