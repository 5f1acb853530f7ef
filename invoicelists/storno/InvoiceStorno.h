// SPDX-License-Identifier: LicenseRef-Corvantis
// The storno (cancelling) invoice of an outgoing invoice: the refusals before the dialog, the numbers
// the dialog offers, and the storno itself, written in one transaction on the company connection.
//
// In the transaction, in the lock order (docs/ARCHITECTURE.md):
//   1. the cancelled invoice's header is locked (FOR UPDATE, in key order with the invoice it corrected
//      and the advance invoices it deducted) and read again: voided, cancelled or corrected meanwhile
//      ends the storno with MSG_TETEL_ADAT_VALTOZOTT, so two workstations cancelling one invoice never
//      both succeed; then the delivery notes, receipts and confirmations the storno changes;
//   2. the products locked and the stock given back (the invoice save's posting, InvoiceStockPosting):
//      the "S" rows' goods in, the "V" and "I" rows' goods out again; a balance that comes out below
//      zero without "Raktarkeszlet mehet minuszba" rolls everything back (MSG_STORNO_MINUSZ); the
//      serial numbers;
//   3. the serial of the chosen year under the numbering lock (AllocateInvoiceSerial), taken once;
//   4. the header: every column of the cancelled invoice with the amounts negated, STORNO set,
//      STORNOSZAM naming the cancelled invoice (which gets the storno's number back), the dates and
//      the payment mode of the dialog, FOKONYV, NAPLOFOKONYV and ELEKTRONIKUS 0 on the new document;
//   5. the payments negated, the items ("S" rows with their KONYV2 and product-fee rows) negated with
//      the unit prices keeping their sign, one BIZONYLAT_KAPCSOLAT row per copied item (STORNOZOTT),
//      the advance items the cancelled invoice deducted get their amounts back;
//   6. the "V" rows of the delivery notes and the "I" rows of the receipt it invoiced (found by
//      InvoiceDocumentChecks) negated under the storno's number, the delivery note issued with it
//      voided, the delivery notes, receipts and order confirmations unlinked;
//   7. the event 10004, on the same connection.
#pragma once

#include "platform/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace cv {

class EStornoRefused : public ECorvantis {
public:
    enum Reason { Changed, DateAfterToday, NoSerial, NumberTooLong, StockNegative };
    EStornoRefused(Reason reason, MessageText message)
        : ECorvantis(std::move(message))
        , m_reason(reason) {}
    Reason reason() const { return m_reason; }
    const char* className() const noexcept override { return "EStornoRefused"; }

private:
    Reason m_reason;
};

// The two numbers the dialog offers: the next of the previous year and of the current year, with the
// prefix and (on a foreign-currency invoice) the suffix.
struct StornoNumberChoice {
    int lastYear = 0, thisYear = 0;
    int lastYearSerial = 0, thisYearSerial = 0;
    QString lastYearNumber, thisYearNumber;
    // The cancelled invoice is of the previous year: its year's number comes first.
    bool previousYearPreselected = false;
};

struct StornoRequest {
    QString invoiceNumber; // the cancelled invoice
    int paymentMode = 0;
    QDate fulfilment;
    QDate dueDate;
    bool previousYear = false; // the number of the previous year was chosen
    QDate today = QDate::currentDate();
};

struct StornoResult {
    QString number;
    int serial = 0;
    int year = 0;
};

class InvoiceStorno {
public:
    // The refusals before the dialog, in the order the user meets them: a storno invoice, an invoice
    // already cancelled or corrected, a voided invoice. Empty: go on.
    static std::optional<MessageText> CheckBeforeDialog(const QString& invoiceNumber);
    static StornoNumberChoice ProposeNumbers(const QString& invoiceNumber, const QDate& today);
    // The due date the dialog proposes for a fulfilment date: by "Esedekesseg szamitasa" from the
    // fulfilment date or from the invoice's issue date, plus the payment mode's days.
    static QDate ProposeDueDate(const QString& invoiceNumber, int paymentMode, const QDate& fulfilment);
    // The remark of event 10004: "Helyesbített/stornózott számla száma: " and the cancelled number.
    static QString EventRemark(const QString& cancelledNumber);
    // Raises EStornoRefused with the sentence the user reads, or the database error; the transaction
    // is rolled back first.
    static StornoResult Issue(const StornoRequest& request);
};

} // namespace cv
