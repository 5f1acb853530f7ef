// SPDX-License-Identifier: LicenseRef-Corvantis
// The checks and link look-ups that the invoice list runs before and inside its document actions
// (voiding, storno and documents made from an invoice, settlement): the delivery notes and cash-
// register receipts an invoice invoiced, the delivery note issued with it, and the refusals of an
// invoice that would leave the data inconsistent (a product in the recycle bin, a hidden warehouse,
// an advance invoice already deducted, delivery notes invoiced again since). Each refusal shows its
// own message and changes nothing; only the hidden-warehouse question re-activates the warehouses
// when the user agrees. The list window's methods of the same names delegate here.
//
//   InvoiceDocumentChecks checks(dm.ADOConnection1);
//   checks.GetInvoiceDeliveryNotes("N1");     // "-1" for several; DeliveryNoteList "'A1', 'A2'"
//   if (checks.HasDeletedProduct("N1") || !checks.CheckHiddenWarehouses("N1")) return;
//
// Outgoing invoices are named by their number (KIMENO.SZAMLASZAM), incoming ones by their
// registration number (BEJOVO.KOD) as text, which is the BIZONYLATSZAM of their item rows.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// The flag of the invoice list that keeps its voiding, storno and settlement actions from nesting:
// cleared for the whole run of one action and set again at its end on every path.
bool& InvoiceListActionIdle();

// Clears the flag for its lifetime when it was set; active() says whether the action may run.
class InvoiceListActionGuard {
public:
    InvoiceListActionGuard();
    ~InvoiceListActionGuard();
    InvoiceListActionGuard(const InvoiceListActionGuard&) = delete;
    InvoiceListActionGuard& operator=(const InvoiceListActionGuard&) = delete;
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

class InvoiceDocumentChecks {
public:
    explicit InvoiceDocumentChecks(DbConnection& connection, bool incoming = false);

    void SetIncomingMode(bool incoming) { m_incoming = incoming; }
    bool IsIncomingMode() const { return m_incoming; }

    // Left by the look-ups for the invoice last examined.
    // The AZONOSITO of its one valid delivery note, "-1" for several, empty for none.
    QString DeliveryNoteIndicator;
    // The AZONOSITO values of its valid delivery notes, each between apostrophes, joined by ", ".
    QString DeliveryNoteList;
    // The serial of its one valid cash-register receipt, -1 for several, 0 for none.
    int ReceiptIndicator = 0;

    // The valid delivery notes that invoiced the invoice (KSZALLITO.SZAMLA): the indicator; also
    // fills DeliveryNoteList.
    QString GetInvoiceDeliveryNotes(const QString& invoiceNumber);
    // The valid receipts that the invoice invoiced: the receipt indicator.
    int GetInvoiceReceipt(const QString& invoiceNumber);
    // The printed identifier of a delivery note by its serial; the serial itself when none is found.
    QString GetDeliveryNoteIdentifier(const QString& serial);
    // True when the invoice has no attached delivery note (KIMENO.SZALLITO) or that one is voided.
    bool IsAttachedDeliveryNoteVoided(const QString& invoiceNumber);
    // The serial of the delivery note issued with the invoice, 0 when none.
    int GetInvoiceDeliveryNoteNo(const QString& invoiceNumber);
    // True when the delivery note has item rows (movement code Y under its identifier).
    bool DeliveryNoteHasInvoiceRows(int serial);
    // Voids (true) or restores (false) the delivery note and its Y rows; a transferred note, or one
    // already in that state, is left as it is.
    void SetDeliveryNoteVoided(int serial, bool voided);

    // Refusals; each shows its message. True: go on.
    // For a storno invoice: the delivery notes the cancelled invoice had invoiced must not have been
    // invoiced by another invoice since.
    bool CheckStornoDeliveryNotesReused(bool isStorno, const QString& stornoNumber);
    // An advance invoice (type 4) must not be deducted on a valid item of an invoice that is neither
    // cancelled nor corrected (a corrective invoice counts).
    bool CheckAdvanceInvoiceUnused(const QString& invoiceNumber);
    // True (refuse) when an item's product is in the recycle bin.
    bool HasDeletedProduct(const QString& invoiceNumber);
    // A warehouse of the invoice's rows hidden since asks to be re-activated; No refuses.
    bool CheckHiddenWarehouses(const QString& invoiceNumber);

private:
    DbConnection& m_db;
    bool m_incoming = false;
};

} // namespace cv
