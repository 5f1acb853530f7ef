// SPDX-License-Identifier: LicenseRef-Corvantis
// An outgoing invoice made from cash-register receipts: which receipts may be invoiced, and the
// invoice lines their visible "P" lines become.
//
// InvoiceFromReceipts is the entry of the receipt list and the receipt editor: given the receipt
// numbers (PENZTARGEP_BLOKK.SORSZAM) it refuses a voided or vanished receipt and an invoiced one with
// the sentence the user reads, and otherwise opens the invoice window filled from them; the window's
// save takes the receipts back in its transaction (ReceiptInvoiceSave). ChooseReceipts is the check
// alone. Every statement takes the numbers as a bound array; ChosenReceipts is only their display
// form, "('12', '13')".
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/sources/SourceItemRow.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>

namespace cv {

class TSzamlaKeszitesForm;

// A receipt that cannot go on the invoice; the message is what the user reads.
class EReceiptRefused : public ECorvantis {
public:
    explicit EReceiptRefused(MessageText message)
        : ECorvantis(std::move(message)) {}
    const char* className() const noexcept override { return "EReceiptRefused"; }
};

struct ReceiptChoice {
    QList<int> numbers;     // ascending
    QString ChosenReceipts; // ('12', '13')
    int customer = 0;       // UGYFELKOD of the first receipt, 0 for none
    bool isEmpty() const { return numbers.isEmpty(); }
    // The numbers as the upper text names them: 12, 13.
    QString listText() const;
};

// Refuses (EReceiptRefused) no receipt, a voided or missing one (MSG_RONTOTT_PBLOKKOT_SZAMLAZNI) and
// one that has an invoice (MSG_KISZAMLAZOTT_PBLOKK).
ReceiptChoice ChooseReceipts(const QList<int>& receiptNumbers);

// Opens the invoice window on the receipts (the base currency, rate 1); `closed` runs when the window
// is gone (the receipt list refreshes). Shows the refusal and returns nullptr when the receipts
// cannot be invoiced or an invoice window is already open.
TSzamlaKeszitesForm* InvoiceFromReceipts(const QList<int>& receiptNumbers, std::function<void()> closed = {});

// One "P" line of a chosen receipt with its product's data.
struct ReceiptRow : SourceItemRow {
    int receipt = 0;                              // the receipt's number
    QVariant quantityDecimals, unitPriceDecimals; // KMENNYISEG, KEGYSEGAR
};

struct ReceiptLoad {
    ReceiptChoice choice;
    // The first receipt's header.
    int customer = 0;
    QDateTime issued; // DATUM
    int paymentMode = 0;
    double net = 0, gross = 0;
    QVariant netDecimals; // KNETTO
    QVariant department, job;
    QList<ReceiptRow> rows; // in KONYV.SORSZAM order, hidden ones included
    // The quantity the receipts took out per warehouse and product.
    QHash<QPair<int, int>, double> takenOut;
};

ReceiptLoad LoadReceipts(const ReceiptChoice& choice);

struct ReceiptLineContext {
    int currency = 1;
    double documentRate = 1;
    double vatRate = 1;
    bool hasCustomer = false;
    double lineDiscountDefault = 0; // 100 - the customer's price ratio
};

// The visible lines in order, numbered from 1, each with its receipt in OrderItemID.
QList<InvoiceLine> ReceiptInvoiceLines(const ReceiptLoad& load, const ReceiptLineContext& ctx);

} // namespace cv
