// SPDX-License-Identifier: LicenseRef-Corvantis
// One offer, customer order confirmation or supplier order as the editor hands it to the save: the
// header values, the lines (the invoice editor's lines, worked out by its line arithmetic in the
// document's currency), and the documents of the previous kind it is made from.
//
// The save is one transaction on the company connection:
//   1. for a modified document the stored header is re-read and locked (a voided, taken-over or
//      carried-over document is refused), its quantities are taken back out of the order figures and
//      its item rows removed; for a new one the registration number (KOD) and the yearly identifier
//      are taken under the kind's numbering lock; the customer and the lines' warehouses are re-read
//      and kept from change (a deleted one is refused);
//   2. one batch writes the header, the KONYV and KONYV2 rows of every line (movement code J, R or
//      M, the document's KOD as BIZONYLATSZAM) and links the source documents (an offer's and a
//      confirmation's MEGRENDELES take the new KOD); a source voided or taken over meanwhile is
//      refused;
//   3. the item quantities go into the order figures through AdjustOrderQuantities: a confirmation's
//      into FOGLALT (a kit's components in its place), a supplier order's into MEGRENDELT, or into
//      BEERKEZO when it is activated while saving. Offers book no quantities.
//   4. the event: 10011, 10012 or 10013 for a new offer, confirmation or supplier order, 11012, 11013
//      or 11014 for a modified one, with "Iktatószám: KOD" and the number AZONOSITO/EVSZAM.
// A refusal raises EOrderSaveRefused with the sentence the user reads, after the rollback.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "orders/OrderKind.h"
#include "platform/Errors.h"

#include <QDate>
#include <optional>

namespace cv {

struct OrderHeader {
    int customer = 0;
    int addressCode = 0;
    int warehouse = 1;
    QVariant group; // CSOPKOD, null for none
    QVariant department;
    QVariant job;
    QDate issued;     // KELT of offers and supplier orders, KKELT of confirmations
    QDate received;   // BKELT of confirmations
    QDate deadline;   // ERVENYES of offers, SZALLITAS of orders
    QDate activation; // AKTIVALAS of supplier orders; invalid: not activated
    int currency = 1;
    double rate = 1;
    QString currencyName;
    int language = 0;
    bool noVat = false;
    QString upperText;
    QString lowerText;
    QString address; // EGYEDICIM: the customer block
    int supplierProfile = 1;
    int templateCode = 0;
};

struct OrderDocument {
    OrderKind kind = OrderKind::Offer;
    int existingCode = 0; // the KOD of a document being modified, 0 for a new one
    OrderHeader header;
    QList<InvoiceLine> lines;
    QList<int> sources; // KOD of the documents of the source kind it is made from
};

struct OrderSaveResult {
    int code = 0;
    QString identifier;
    int year = 0;
};

class EOrderSaveRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EOrderSaveRefused"; }
};

class OrderDocumentSave {
public:
    // The refusals that need no transaction: no customer (or supplier), no line, a line without a
    // product, a zero quantity or no warehouse, a kit on an offer or a supplier order.
    static std::optional<MessageText> CheckBeforeSave(const OrderDocument& doc);
    // Raises EOrderSaveRefused, or the database error; nothing is written then.
    static OrderSaveResult Save(const OrderDocument& doc);
};

// The stored document with its lines (recalculated by the line arithmetic), to be copied, modified or
// made into the next kind; an empty document (customer 0, no lines) when there is none.
OrderDocument LoadOrderDocument(OrderKind kind, int code);

} // namespace cv
