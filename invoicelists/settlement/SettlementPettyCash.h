// SPDX-License-Identifier: LicenseRef-Corvantis
// A payment of the settlement window recorded in the companion petty-cash program, after the
// settlement's commit: when the machine setting "Vexa" is "1", the invoice's payment mode is
// "RÉSZKIEGY." (in any letter case) and the petty-cash link module exists. The module writes the
// cash-book row (a receipt for an outgoing, a payment for an incoming invoice) with the invoice's VAT
// breakdown, found by the document number of its items, and its voucher is printed at once. A refusal
// of the module is shown with its reason; the settlement stays as it was committed.
#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace cv {

struct SettlementInvoice;

class SettlementPettyCash {
public:
    // Whether a payment of the invoice goes to the petty cash.
    static bool Applies(const SettlementInvoice& inv);
    // Records the amount paid on the date; closing: the payment settles the invoice. False when
    // nothing was recorded.
    static bool Record(QWidget* window, const SettlementInvoice& inv, double amount, const QDate& date,
                       double rate, bool closing);
};

} // namespace cv
