// SPDX-License-Identifier: LicenseRef-Corvantis
// Actions on one business document that a window which only lists documents (the CRM customer data
// sheet's documents page) starts, while the folder that owns the document carries them out: each
// document kind has one handler, which the owning folder registers when the program starts. The
// listing window decides from the row whether an action makes sense (its own rules), checks the
// user's right, and calls the handler; an action whose kind has no handler, or whose handler does not
// offer it, stays disabled.
//
//   class InvoiceActions : public IDocumentKindHandler {
//       bool Offers(DocumentAction a) const override { return a == DocumentAction::Void || ...; }
//       bool Run(DocumentAction a, const DocumentRow& row, const DocumentActionContext& c) override {
//           ... position the invoice list on row.number / row.year of c.customerCode, run its action ...
//           return found;                 // false: the list did not hold the document
//       }
//   };
//   DocumentActions().Register(DocumentKind::OutgoingInvoice, std::make_shared<InvoiceActions>());
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;

namespace cv {

enum class DocumentKind {
    OutgoingInvoice, // KIMENO
    DeliveryNote,    // KSZALLITO
    Offer,           // ARAJANLAT
    Confirmation,    // VMEGRENDELES: a customer's order confirmation
    SupplierOrder,   // SZMEGRENDELES
    PaymentReminder, // the payment-reminder module's reminders
    Settlement,      // KKIEGY: a payment of an outgoing invoice
};

enum class DocumentAction {
    View,                     // show the document in its view window (a reminder: print it)
    Print,                    // print it again
    Void,                     // void it, with the owner's confirmations
    Modify,                   // open it in its editor for modification
    Storno,                   // issue the cancelling invoice
    Corrective,               // issue a corrective invoice
    NewFromData,              // a new invoice from the invoice's data
    ConfirmationFromOffer,    // an order confirmation from the offer
    InvoiceFromConfirmation,  // an invoice from the order confirmation
    InvoiceFromDeliveryNote,  // an invoice from the delivery note
    IncomingInvoiceFromOrder, // an incoming invoice from the supplier order
};

// The document under the cursor, as the listing window shows it.
struct DocumentRow {
    DocumentKind kind = DocumentKind::OutgoingInvoice;
    int code = 0;     // KOD, SORSZAM, SZAMLASORSZAM (invoices) or the reminder's number
    QString number;   // the document's number as shown (invoice number, number/year, ...)
    int year = 0;     // EV: the invoice's or the document's year
    int customer = 0; // UGYFELKOD
    // Every column of the row by its upper-case name (RONTOTT, STORNO, SZLA, TIPUS, ...).
    QVariantMap values;
};

// What the handler may need besides the row.
struct DocumentActionContext {
    QWidget* owner = nullptr;
    int customerCode = 0;
    // The documents the window lists now: a view window steps through these.
    QStringList listedInvoiceNumbers;
    QList<int> listedConfirmationCodes;
    // Run when a window the action left open (an invoice editor) closes: the caller lists again.
    std::function<void()> documentsChanged;
};

class IDocumentKindHandler {
public:
    virtual ~IDocumentKindHandler() = default;
    virtual bool Offers(DocumentAction action) const = 0;
    // Carries the action out; false when the owner's list did not hold the document (deleted
    // meanwhile), true when the action ran (also when the user cancelled it in the owner's window).
    virtual bool Run(DocumentAction action, const DocumentRow& row, const DocumentActionContext& context) = 0;
};

class DocumentActionRegistry {
public:
    // Replaces the kind's handler; null removes it.
    void Register(DocumentKind kind, std::shared_ptr<IDocumentKindHandler> handler);
    void Unregister(DocumentKind kind) { Register(kind, nullptr); }
    IDocumentKindHandler* Handler(DocumentKind kind) const;
    // A handler is registered for the kind and offers the action.
    bool Offers(DocumentKind kind, DocumentAction action) const;
    // Runs the kind's handler; false without one.
    bool Run(DocumentAction action, const DocumentRow& row, const DocumentActionContext& context) const;

private:
    std::shared_ptr<IDocumentKindHandler> m_handlers[7];
};

// The program's one registry.
DocumentActionRegistry& DocumentActions();

} // namespace cv
