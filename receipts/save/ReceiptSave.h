// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of a cash-register receipt: one transaction on the company connection that lowers the
// stock, takes the receipt's own number, and writes the PENZTARGEP_BLOKK header with its KONYV/KONYV2
// "P" rows, or nothing at all.
//
// In the transaction, in the lock order (docs/ARCHITECTURE.md), each numbered step one round trip
// (DbBatch):
//   1. the customer and the warehouse are read again FOR SHARE, the till locked as it is changed
//      (FOR NO KEY UPDATE), with the products;
//   2. the products are locked and the stock is lowered by one statement per table in (warehouse,
//      product) order (the invoice save's posting; a kit leaves as its components, which follow its
//      line as hidden rows without amounts); a balance below zero without permission rolls back; the
//      KONYV row numbers are taken with it;
//   3. the receipt number under the numbering lock (AllocateReceiptNumber);
//   4. the header and the item rows as multi-row INSERTs, the till's amount raised by what was paid
//      (the gross, rounded to 5 where the payment mode asks for cash rounding).
// The event log has no event of its own for a receipt, so none is recorded.
//
// Failures raise EReceiptSaveRefused with the sentence the user reads, or the database error. The
// transaction is rolled back before anything is shown; a failed save leaves no row and uses no number.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <optional>

namespace cv {

class EReceiptSaveRefused : public ECorvantis {
public:
    enum Reason {
        NoLines,
        CustomerInactive,
        WarehouseDeleted,
        WarehouseInactive,
        TillClosed,
        StockNegative,
        ProductDeleted,
        // A figure or a date beyond what a document may hold (common/DocumentChecks).
        BadValue,
    };
    EReceiptSaveRefused(Reason reason, MessageText message)
        : ECorvantis(std::move(message))
        , m_reason(reason) {}
    Reason reason() const { return m_reason; }
    const char* className() const noexcept override { return "EReceiptSaveRefused"; }

private:
    Reason m_reason;
};

// The receipt as the editor hands it to the save. The line amounts are the editor's (InvoiceLine as
// the invoice editor's line arithmetic leaves it); the header totals are their sums, rounded on the
// server.
struct ReceiptDocument {
    QDateTime issued;    // DATUM
    int customer = 0;    // UGYFELKOD; 0 is a receipt without a customer
    int warehouse = 0;   // RAKTAR: every line leaves this warehouse
    int paymentMode = 1; // FIZETESIMOD
    int till = 0;        // KASSZAKOD, 0 none
    int cashier = 0;     // PENZTAROSKOD, 0 none
    double paid = 0;     // KPFIZETVE, what the customer handed over
    QVariant department; // RESZLEGSZAM
    QVariant job;        // MUNKASZAM
    QString remark;      // MEGJEGYZES
    QString deviceId;    // AZONOSITO, the cash register's own receipt number
    int proposedNumber = 0;
    QList<InvoiceLine> lines;
};

struct ReceiptSaveResult {
    int number = 0; // PENZTARGEP_BLOKK.SORSZAM, and the KONYV rows' BIZONYLATSZAM as text
    bool numberChanged = false;
    double net = 0, vat = 0, gross = 0;
    double payable = 0; // the gross, rounded to 5 where the payment mode asks for cash rounding
    QList<int> lineRows;
};

class ReceiptSave {
public:
    // The refusals that need no transaction: no lines, an inactive customer, a deleted or hidden
    // warehouse, a closed till.
    static std::optional<EReceiptSaveRefused> CheckBeforeSave(const ReceiptDocument& doc);
    static ReceiptSaveResult Save(const ReceiptDocument& doc);
    // What the customer pays for a receipt of `gross`: rounded to 5 as the invoice save rounds a cash
    // settlement (a payment mode with cash rounding, in forints, from March 2008), else the gross.
    static double Payable(const ReceiptDocument& doc, double gross);
};

// What the user reads after a failed save: the refusal, or for a deadlock or serialization failure
// the lock message; both with "A funkció újbóli elindításával állíthatja ki ismét a nyugtát." where
// trying again can help. Empty for any other failure, which the program's error handler reports.
std::optional<MessageText> ReceiptSaveFailureMessage(const std::exception& error);

} // namespace cv
