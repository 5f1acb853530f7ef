// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of a delivery note issued in the delivery-note editor: one transaction on the company
// connection that writes the note, moves its goods and takes its number, or writes nothing at all.
//
// In the transaction, in this order:
//   1. the customer, the lines' warehouses and products are read again and kept from change until
//      the commit: a deleted customer, a deleted or hidden warehouse or a product gone meanwhile
//      refuses the save;
//   2. the confirmations the note is made from are locked: one voided, invoiced or delivered
//      meanwhile refuses the save, so a second workstation cannot deliver one order twice;
//   3. the stock is lowered (RAKKESZ and the product totals, one statement each, in (warehouse,
//      product) order); a balance below zero refuses the save unless "Raktarkeszlet mehet minuszba";
//   4. the serial numbers of the goods;
//   5. in one round trip the KONYV2 rows, then the delivery-note numbering lock, the key
//      (KSZALLITO.SORSZAM) and the yearly identifier the server takes under it
//      (QueueDeliveryNoteNumber), KSZALLITO and the KONYV rows of the "Z" pairs with them, and the
//      commit when nothing follows;
//   6. otherwise the order side (the reserved figures released, the difference orders "R" of
//      movement "Z"; each confirmation's BIZONYLATSZAM takes the note's key) and event 10007 on the
//      same connection, with the commit.
// A refusal raises EDeliveryNoteSaveRefused with the sentence the user reads, after the rollback.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "platform/Errors.h"

#include <QDate>
#include <optional>

namespace cv {

class EDeliveryNoteSaveRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EDeliveryNoteSaveRefused"; }
};

struct DeliveryNoteDraftHeader {
    int customer = 0;
    int addressCode = 0; // UGYFELCIMKOD: the customer's further address (UGYFEL3.SORSZAM), 0 for none
    QDate issued;        // DATUM
    QDate handover;      // ATVET
    bool priced = true;  // ARRAL
    bool withoutVat = false;
    QString remark;
    int supplierProfile = 1;
    QVariant department, job;
    int language = 0;     // NYELV: the document language, 0 the base language
    QString currencyName; // the base currency's name
};

struct DeliveryNoteDraft {
    DeliveryNoteDraftHeader header;
    QList<InvoiceLine> lines; // OrderItemID: the KOD of the confirmation a line comes from
    QList<int> orders;        // the confirmations the note is made from
    // The identifier the editor showed; the result says when the stored one differs.
    QString proposedIdentifier;
};

struct DeliveryNoteSaveResult {
    int serial = 0; // KSZALLITO.SORSZAM
    QString identifier;
    int year = 0;
    bool identifierChanged = false;
    QList<int> lineRows; // KONYV.SORSZAM of each line, in order
};

class DeliveryNoteSave {
public:
    // The refusals that need no transaction: no customer, no line, a line without product or with a
    // zero quantity.
    static std::optional<MessageText> CheckBeforeSave(const DeliveryNoteDraft& draft);
    // Raises EDeliveryNoteSaveRefused or the database error; nothing is written then.
    static DeliveryNoteSaveResult Save(const DeliveryNoteDraft& draft);
    // The identifier the next note would get (nothing is reserved).
    static QString ProposedIdentifier(const QDate& day);
};

// The sentence for a failed save: the refusal, or the lock message for a deadlock or serialization
// failure; empty for any other failure.
std::optional<MessageText> DeliveryNoteSaveFailureMessage(const std::exception& error);

} // namespace cv
