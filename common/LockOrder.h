// SPDX-License-Identifier: LicenseRef-Corvantis
// The one lock order of the transactions that write documents (docs/ARCHITECTURE.md, "Lock order"):
//   1. the document's partner (UGYFEL1),
//   2. the existing documents the transaction changes (their own FOR UPDATE, in key order), then the
//      till (PENZTARGEP_KASSZA),
//   3. the warehouses (RAKTAR), in key order,
//   4. the products (ARU1), in key order: the lock that stands for a product's totals, stock rows,
//      order counters, serial numbers and prices,
//   5. the numbering (DocumentNumbering), last.
// Each row is taken with the strongest lock the transaction will need of it when it is first read,
// never FOR SHARE first and changed later. These routines queue the statements of steps 1, 3 and 4
// into the caller's batch, so that they travel with the save's reads.
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace cv {

class DbBatch;
class DbConnection;

enum class RowLock {
    Share,  // read and kept from change until the commit
    Update, // changed by the transaction (FOR NO KEY UPDATE, what an UPDATE of the row takes)
    None    // read only, for a save that takes its locks later in one round trip with its rows
};

// Step 1. Its row: coalesce(torolt, 0), nev; none for a partner that does not exist.
int QueuePartnerLock(DbBatch& batch, int partner, RowLock lock);
// Step 3. Its rows, in key order: kod, coalesce(aktiv, 0), megnevezes.
int QueueWarehouseLocks(DbBatch& batch, const QList<int>& warehouses, RowLock lock);
// Step 4: FOR NO KEY UPDATE of the products' ARU1 rows in key order (repeats and zeros dropped). Its
// rows: the kod of every product found. The transaction's commit then hands its locks back as soon
// as it is written (DbConnection::releaseLocksAtCommit), so that a product shared by many documents
// is held for the transaction's work and not for its wait on the disk.
int QueueProductLocks(DbBatch& batch, const QList<int>& products);
// Step 4 for the products of a document whose figures the save reads but does not change (services,
// kits): FOR KEY SHARE of their ARU1 rows in key order, which keeps them from being deleted or moved
// to the recycle bin until the commit and waits for such a change in progress, while other saves of
// the same products go on beside it. Its rows: the kod of every product found.
int QueueProductKeyLocks(DbBatch& batch, const QList<int>& products);
// Step 4 on its own, in one round trip; false when a product is gone.
bool LockProducts(DbConnection& connection, const QList<int>& products);
// After the products: the stock rows (RAKKESZ) that exist, FOR UPDATE in (warehouse, product) order,
// so that the stock read after them is the stock the transaction changes. Its rows: rakkod, arukod,
// coalesce(mennyiseg, 0).
int QueueStockRowLocks(DbBatch& batch, QList<std::pair<int, int>> rows);
// After the batch ran: whether every product of the lock statement was found.
bool AllProductsLocked(const DbBatch& batch, int statement, const QList<int>& products);

// The keys in ascending order without repeats and without zeros.
QList<int> LockKeys(const QList<int>& keys);

} // namespace cv
