// SPDX-License-Identifier: LicenseRef-Corvantis
// The part of an invoice's save that belongs to its cash-register receipts, inside the save's
// transaction.
//
// With the documents of the lock order: the receipts are locked (FOR UPDATE) and one voided or
// invoiced meanwhile refuses the save; the products of their lines are locked with the invoice's.
// Before the invoice posts its stock: every "P" line gets its "I" reversal (KONYV and KONYV2 copied, dated
// today, the remark "Pénztargép nyugta visszavét(<receipt>)"), and the goods come back: RAKKESZ and
// ARU2 grow by the quantity, serial numbers return to the warehouse. A missing stock row refuses the
// save (MSG_NINCS_RAKKESZ_NYUGTA). An assembled product's own line moves no stock: its hidden
// component lines carry it, as on the invoice.
//
// After the invoice's rows: each receipt gets the invoice's number (only while it has none and is not
// voided; otherwise the save is refused) and the invoice's customer, and its "P" lines go to that
// customer (KONYV.CEL).
#pragma once

#include "invoicing/sources/ReceiptSource.h"

#include <QDate>

namespace cv {

class DbConnection;
struct InvoiceDocument;

struct ReceiptSaveInput {
    QList<int> receipts;
    bool serialNumbersHandled = false;
    QDate today = QDate::currentDate();
};

QList<int> LockReceiptsOfInvoice(DbConnection& db, const ReceiptSaveInput& input);
void ReverseReceiptItems(DbConnection& db, const ReceiptSaveInput& input);
void MarkReceiptsInvoiced(DbConnection& db, const ReceiptSaveInput& input, const QString& number,
                          int customer);
// The steps into the document's save.
void AttachReceiptSteps(InvoiceDocument& doc, const ReceiptSaveInput& input);

} // namespace cv
