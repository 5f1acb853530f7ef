// SPDX-License-Identifier: LicenseRef-Corvantis
// The first-in-first-out re-costing of a product's later movements after some of its rows were
// voided: every valid row after the given one is walked in ledger order from the stock before that
// row; an issue gets the unit cost of the receipts it takes (FifoWalk over the receipts before it)
// and its margin at its own price, a receipt adds to the stock. One read and one write per product,
// inside the caller's transaction; the stock-document voiding and the invoice voiding share it.
#pragma once

namespace cv {

class DbConnection;

void RecostLaterMovementsFifo(DbConnection& connection, int productId, int afterRow);

} // namespace cv
