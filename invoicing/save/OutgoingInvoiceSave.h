// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of an outgoing invoice (ordinary, advance): one transaction on the company connection that
// posts the stock, takes the number, and writes the header, the item rows, the settlement at issue and
// the event, or nothing at all.
//
// In the transaction, in this order (two round trips in all when nothing follows the rows, DbBatch;
// the BEGIN travels with the first):
//   1. the customer and the warehouses are read again (and kept from change until the commit), with
//      the products, kit components, ledger accounts and the payment mode;
//   2. the stock is lowered in one statement per table, in (warehouse, product) order: RAKKESZ by
//      MENNYISEG = MENNYISEG - q (a missing row is created), ARU2 (ARU2P for a product in the
//      recycle bin) likewise, RETURNING the figures the cost is taken from; a balance that would go
//      below zero without permission rolls back; the KONYV line numbers are taken with it;
//   3. the serial numbers of goods; on the client the roundings of the header, the lines and the
//      cost by the valuation method (RoundLikeKerekit);
//   4. in one round trip: the KONYV2 rows, the product-fee rows and the deducted advances, which
//      carry no number; then the numbering lock and the number the server takes under it
//      (QueueInvoiceNumber: prefix, serial "/" year and suffix, refused beyond the 14 characters
//      of KIMENO.SZAMLASZAM), KIMENO, the KKIEGY row when the invoice is settled at issue and the
//      KONYV rows with that number (the names of the source warehouse and the customer, hidden
//      pairs after an assembled product's line), the advance's own remainder, and the commit when
//      nothing needs the number after them;
//   5. otherwise the source documents' steps, the links and the event (10001 ordinary, 10006
//      advance) through the session's event log on the same connection (its row goes with the
//      commit, inside a savepoint of its own, so that a failing event log leaves the invoice).
//
// Failures raise: EInvoiceSaveRefused with the message the user reads, or the database error (a
// deadlock or serialization failure keeps its SQLSTATE). The transaction is rolled back first, so no
// message is ever shown while it is open; a failed save leaves no row and uses no serial.
#pragma once

#include "invoicing/save/InvoiceDocument.h"
#include "platform/Errors.h"

#include <optional>

namespace cv {

class EInvoiceSaveRefused : public ECorvantis {
public:
    enum Reason {
        NoCustomer,
        NoLines,
        CustomerDeleted,
        WarehouseDeleted,
        WarehouseInactive,
        StockNegative,
        ProductChanged,
        NumberTooLong,
        AdvanceTotalZero,
        ManualNumberTaken,
        SourceChanged, // a source document was invoiced, voided or changed meanwhile
        // The source document was invoiced or voided by another workstation meanwhile.
        SourceTaken,
        CorrectedMeanwhile,
        // A deduction beyond what is left of its advance, of a cancelled advance, or not negative.
        AdvanceRefused,
        // A figure or a date beyond what a document may hold (common/DocumentChecks).
        BadValue,
        // A customer without the buyer's block (name and address) the invoice prints.
        NoBuyerBlock,
    };
    EInvoiceSaveRefused(Reason reason, MessageText message)
        : ECorvantis(std::move(message))
        , m_reason(reason) {}
    Reason reason() const { return m_reason; }
    // The editor adds "A funkció újbóli elindításával állíthatja ki ismét a számlát." to these.
    bool withRestartHint() const {
        return m_reason == CustomerDeleted || m_reason == WarehouseDeleted || m_reason == StockNegative;
    }
    const char* className() const noexcept override { return "EInvoiceSaveRefused"; }

private:
    Reason m_reason;
};

struct InvoiceSaveResult {
    QString number;     // KIMENO.SZAMLASZAM
    QString serialYear; // the stored serial "/" year
    int serial = 0;
    int year = 0;
    // The stored number differs from the one the editor proposed.
    bool numberChanged = false;
    // KONYV.SORSZAM of each line of the document, in order (the items' KSORSZAM).
    QList<int> lineRows;
    int settlementId = 0; // KKIEGY.KKIEGYID, 0 when not settled at issue
    double margin = 0;    // KIMENO.ARRES
};

class OutgoingInvoiceSave {
public:
    // The refusals that need no transaction, in the order the user meets them: no customer, no lines,
    // a deleted or inactive customer, a deleted or hidden warehouse, an advance invoice of zero total,
    // the advance deductions (AdvanceChecks::CheckLines), a number longer than the 14 characters of
    // KIMENO.SZAMLASZAM.
    static std::optional<EInvoiceSaveRefused> CheckBeforeSave(const InvoiceDocument& doc);
    // The header's totals as the save stores them: NETTO, AFA and BRUTTO in the base currency,
    // VALUTANETTO, VALUTAAFA and VALUTABRUTTO in the invoice's, rounded on the server.
    static void PrepareHeaderTotals(InvoiceDocument& doc);
    static InvoiceSaveResult Save(const InvoiceDocument& doc);
};

// What the user reads after a failed save: the refusal (with the restart hint where it belongs), or
// for a deadlock or serialization failure (SQLSTATE 40P01, 40001) the lock message with the hint.
// Empty for any other failure, which the program's error handler reports.
std::optional<MessageText> InvoiceSaveFailureMessage(const std::exception& error);

} // namespace cv
