// SPDX-License-Identifier: LicenseRef-Corvantis
// An outgoing invoice made from customer order confirmations (item rows "R", headers in VMEGRENDELES),
// or an incoming invoice made from supplier orders (item rows "M", headers in SZMEGRENDELES):
// the orders read and checked, their items turned into invoice lines (with the 2012 VAT change and
// the without-VAT code), like lines merged when the company says so, the ranking check against
// earlier waiting confirmations of the same product, the note naming the orders in the top text, and
// the order side of the save inside the invoice's transaction: the orders get the invoice's number,
// the reserved figures are released and a difference order keeps what was not invoiced. Supplier
// orders get the incoming invoice's registration number and lower the quantities expected in.
//
// The order list fills the codes and opens the editor through InvoiceFromOrders; tests call the
// steps directly against the company database.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "platform/MessageText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class DataSet;

struct OrderConfirmationRef {
    int code = 0;       // KOD, the filing number
    QString identifier; // AZONOSITO
    int customer = 0;
    int addressCode = 0;
    QString addressText; // EGYEDICIM
    QDate issued;        // KKELT
    QDate received;      // BKELT
    QDate delivery;      // SZALLITAS
    int currencyCode = 0;
    QString currencyName;
    bool withoutVat = false;
    int language = 0; // NYELV: the document language, 0 the base language
    int department = 0;
    int job = 0;
    int group = 0;
    bool voided = false;
    bool carried = false;  // ATVEZETVE: turned into a supplier order
    QString invoiceNumber; // SZAMLASZAM
    // Supplier orders only.
    bool active = true;  // AKTIVALAS set
    bool closed = false; // LEZART or received into stock (BIZONYLATSZAM)
    int warehouse = 0;   // RAKTARKOD
};

// The answer of the VAT-change question.
enum class VatChangeAnswer { NoChange, KeepNet, KeepGross };

// One order item as the invoice takes it: the line and the order row it came from.
struct OrderSourceLine {
    InvoiceLine line;
    int orderRow = 0; // KONYV.SORSZAM of the order item (BIZTETELAZON)
};

class OrderConfirmationSource {
public:
    QList<OrderConfirmationRef> Orders;
    // Every order of the order list (its action "Számlák a listából").
    bool Several = false;
    // Like lines were merged: every order gets the number and no difference order is made.
    bool Merged = false;
    // Supplier orders on an incoming invoice.
    bool SupplierOrders = false;
    // The confirmation was made from an offer a moment ago: the top text names the offer, and no
    // ranking check runs.
    int OfferCode = 0;
    QString OfferIdentifier;

    // The headers of the codes, in the order given; unknown codes are left out.
    static QList<OrderConfirmationRef> ReadOrders(const QList<int>& codes, bool supplierOrders = false);
    // Why the orders cannot be invoiced, in the order the user meets it: none chosen, voided,
    // already invoiced, turned into a supplier order, of another customer or currency than the first.
    static std::optional<MessageText> Refusal(const QList<OrderConfirmationRef>& orders);
    // Why supplier orders cannot go onto one incoming invoice: voided, closed or received, inactive,
    // of several suppliers, warehouses or currencies.
    static std::optional<MessageText> SupplierRefusal(const QList<OrderConfirmationRef>& orders);

    // The order arrived before 2012 and the invoice is fulfilled on or after the new year while an
    // item is at 25 %: the VAT-change question is asked.
    bool AsksVatChange(const QDate& fulfilment, bool withoutVat) const;
    // The items of the orders, in the orders' order and each order's item order, as invoice lines
    // computed at the document rate (one statement for all orders).
    QList<OrderSourceLine> Lines(VatChangeAnswer answer, bool withoutVat, double documentRate) const;
    // The lines whose product a waiting confirmation ranked before this line's order holds
    // ("Visszaigazolas szamla rangsor"), by index; services are never held.
    QList<int> LinesRankedBehind(const QList<InvoiceLine>& lines) const;
    // The orders that still have a line on the invoice (every order when the lines were merged).
    QList<OrderConfirmationRef> OrdersOnInvoice(const QList<InvoiceLine>& lines) const;
    // The two lines the top text gets: the filing numbers and the identifiers of the orders.
    QStringList NoteLines(const QList<InvoiceLine>& lines) const;
    // The number of the single order or the ", "-joined numbers of every order.
    QString KeyList() const;

    // With the documents of the lock order (before the invoice's products): the orders locked in key
    // order (FOR UPDATE); gives the products whose order figures the save changes, the products of
    // the orders' items and a kit's components.
    QList<int> LockInTransaction() const;
    // The order side inside the invoice's transaction, once its rows are written: the reserved
    // figures are released (per line with difference orders, else the orders' whole quantities), the
    // orders with a line on the invoice (all when merged) get its number, and each gets its
    // difference order.
    void SaveInTransaction(const QString& invoiceNumber, const QList<InvoiceLine>& lines) const;

private:
    void saveSupplierOrders(const QString& key, const QList<InvoiceLine>& lines) const;
};

// The difference order of a confirmation from the document's lines that came from it (OrderItemID the
// confirmation's KOD), inside the document's save transaction; `movementCode` is the document's (S, Z).
void CreateDifferenceOrderOfLines(int orderCode, const QString& documentNumber, const QString& movementCode,
                                  const QList<InvoiceLine>& lines);

} // namespace cv
