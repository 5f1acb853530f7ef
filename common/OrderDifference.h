// SPDX-License-Identifier: LicenseRef-Corvantis
// The difference order ("különbözeti" order): when a document made from a customer order
// confirmation (R) or a supplier order (M) takes over less than the order holds, the order keeps what
// was taken over and the rest goes into a new open order of the same kind, whose identifier numbers
// the chain (X/1, X/2, ...). The editors that save such a document call it inside their transaction:
// the invoice editor, the delivery-note editor and the stock receipt from supplier orders.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace cv {

class DataSet;

struct DifferenceOrderOptions {
    // The caller merged like items of its document: nothing is compared and nothing is made.
    bool suppress = false;
};

struct DifferenceOrderResult {
    bool made = false; // a difference order was written
    int newCode = 0;   // its KOD
};

// Compares the order's items (KOD `orderCode`, kind 'R' or 'M') with the document's items, keeps in
// the order what the document took over, corrects the order counters of over-deliveries and writes
// the rest into a new order. `documentCode` is the document's movement code (S, Q, D, Z or B); the
// document number is not used. The items are read by field name: the product (ARUKOD), quantity
// (MENNYISEG), unit (MEE), customs code (VTSZ), name (ARUMEGNEVEZES), serial number (GYARISZAM),
// discount (ENGEDMENYSZAZALEK, when present), the order item's identifier (BIZTETELAZON, when
// present) and the warehouse: CELKOD where the dataset has it (the stock receipt), else RAKTAR (the
// invoice and delivery-note editors), else FORRAS. The order and the new difference order then carry
// the totals of their visible rows, the currency totals at their rate with them. Runs inside the
// caller's transaction on the company connection (raises outside one); every error goes to the
// caller, whose transaction then rolls back.
DifferenceOrderResult CreateDifferenceOrder(int orderCode, const QString& kind, const QString& documentNumber,
                                            const QString& documentCode, DataSet& items,
                                            const DifferenceOrderOptions& options = {});

// The difference order (KULONBOZETI) each order names, 0 for none, by the order's KOD.
QHash<int, int> DifferenceOrdersOf(const QString& kind, const QList<int>& orderCodes);
// The totals of the difference order of every one of the orders, from its items that are not hidden,
// the currency totals with them (the rule CreateDifferenceOrder totals a new difference order by).
void RecalcDifferenceOrderTotals(const QString& kind, const QList<int>& orderCodes);

// The identifier of the next difference order of an order: the first order of its chain, "/" and the
// number of orders the chain holds (X/1 for the first difference order of X); it fits the 14
// characters of AZONOSITO, the first order's identifier shortened when the number needs the room.
QString DifferenceOrderIdentifier(const QString& kind, int orderCode, const QString& orderIdentifier);

} // namespace cv
