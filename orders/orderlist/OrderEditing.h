// SPDX-License-Identifier: LicenseRef-Corvantis
// The checks the order list runs before it hands an order to the offer and order editor: whether a
// stored order may be modified, and whether the confirmations of the list (or its current one) may
// become one supplier order. A refusal is the sentence the user reads.
#pragma once

#include "orders/orderlist/OrderStateChanges.h"

#include <QStringList>

namespace cv {

class DataSet;

// What the walk over the confirmations found.
struct SupplierOrderSources {
    QString refusal;         // empty when the supplier order may be made
    QStringList settled;     // identifiers of confirmations already invoiced or delivered
    QString settledQuestion; // the question naming them; empty when none
};

class OrderEditing {
public:
    // Voided and carried-over orders are not modified.
    static QString ModifyRefusal(const OrderState& order);
    // Asked before a confirmation is modified whose supplier order was already made.
    static QString LinkedSupplierOrderQuestion();
    // The list's rows (wholeList) or its current row as the source of one supplier order: an ordered
    // confirmation, mixed currencies and, for the list, a voided confirmation refuse it.
    static SupplierOrderSources CheckSupplierOrderSources(const DataSet& list, bool wholeList);
};

} // namespace cv
