// SPDX-License-Identifier: LicenseRef-Corvantis
// The voiding ("rontás") of an invoice from the invoice list. A voided invoice keeps its number and
// rows, flagged voided, and what issuing it did is taken back in one transaction on the company
// connection:
//   outgoing: the product totals, the stock per warehouse and the serial numbers of its items; the
//   remaining amounts of the advance items it deducted; the reversal rows (V, I) of the delivery
//   notes or the receipt it invoiced, with their stock; the links of its delivery notes, receipts
//   and order confirmations (these reserve their goods again); under FIFO the cost and margin of
//   every later movement of its products and the margins of the later invoices; the header's ledger
//   flag is inverted. Voiding a storno invoice makes the invoice it cancelled valid again.
//   incoming: the product totals and weighted-average figures, the stock, the serial numbers, the
//   purchase price, and the supplier orders it received (open again, their incoming quantities
//   back).
// The checks come first, in a fixed order, each refusal with its own message and no change; the
// header is then locked, so that of two workstations voiding one invoice exactly one wins. A stock
// balance going below zero (unless the company allows it) rolls everything back. Events 11001
// (invoice), 11006 (advance invoice) and 11005 (incoming invoice) are recorded after the commit.
//
//   InvoiceVoiding voiding(checks);
//   voiding.RefreshIfChanged = [&] { return list.RefreshIfChanged(); };
//   if (voiding.DoRontasMeghiv("N1")) ...
#pragma once

#include <QString>
#include <functional>

namespace cv {

class DbConnection;
class InvoiceDocumentChecks;

class InvoiceVoiding {
public:
    explicit InvoiceVoiding(InvoiceDocumentChecks& checks);

    // The list's re-reading of its selected row (false: the invoice changed or is gone); without it
    // the invoice is only read from the database.
    std::function<bool()> RefreshIfChanged;

    // Outgoing invoice: the right by kind, the company setting, the voiding, the customer's last
    // purchase, and after the voiding of a storno invoice its cancelled invoice's delivery note
    // valid again. True when the voiding was committed.
    bool DoRontasMeghiv(const QString& invoiceNumber);
    // The voiding itself: checks, question and transaction.
    bool DoSzamlaRontas(const QString& invoiceNumber);
    // Incoming invoice by its registration number.
    bool BejovoRontottExecute(int invoiceId);
    // False when the goods of the incoming invoice are no longer all in stock (unless negative stock
    // is allowed or the invoice moved no stock).
    bool CanVoidIncomingStock(const QString& invoiceId);

private:
    struct Outgoing;
    void voidOutgoing(DbConnection& c, Outgoing& o);
    void voidItemRows(DbConnection& c, Outgoing& o);
    void voidReversalRows(DbConnection& c, Outgoing& o);
    void VoidIncomingInvoiceRows(DbConnection& c, const QString& invoiceId, bool negativeAllowed);

    InvoiceDocumentChecks& m_checks;
};

} // namespace cv
