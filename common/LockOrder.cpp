// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/LockOrder.h"

#include "platform/DbBatch.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace cv {

namespace {

// Builds the statements that lock partner, warehouse, product and stock rows, and queues them in a
// batch that the caller runs. A list of keys travels as one text parameter, such as "{3,7}", which
// the statement casts to integer[], so the SQL stays the same for any number of keys and an empty
// list "{}" matches no row. The number returned is the statement's place in the batch;
// AllProductsLocked takes it after the run to count the rows found, and -1 tells it that no
// product was queued.
QString keyArray(const QList<int>& keys) {
    QStringList parts;
    for (int k : keys)
        parts << QString::number(k);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The text begins with a blank because it is appended straight to a finished statement. None adds
// nothing, which leaves a plain read.
QString clause(RowLock lock) {
    switch (lock) {
    case RowLock::Share:
        return QStringLiteral(" FOR SHARE");
    case RowLock::Update:
        return QStringLiteral(" FOR NO KEY UPDATE");
    case RowLock::None:
        break;
    }
    return {};
}

} // namespace

// {7, 0, 3, 7} becomes {3, 7}. Two transactions that lock in this order cannot each hold a row the
// other waits for.
QList<int> LockKeys(const QList<int>& keys) {
    QList<int> sorted;
    for (int k : keys)
        if (k != 0)
            sorted << k;
    std::sort(sorted.begin(), sorted.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

int QueuePartnerLock(DbBatch& batch, int partner, RowLock lock) {
    return batch.add(QStringLiteral("SELECT coalesce(torolt, 0), nev FROM ugyfel1 WHERE kod = ?") +
                         clause(lock),
                     {partner});
}

// Queued for an empty list too, so the caller gets a statement to read, one without rows.
int QueueWarehouseLocks(DbBatch& batch, const QList<int>& warehouses, RowLock lock) {
    // ORDER BY comes before the locking: the rows are locked in key order.
    return batch.add(QStringLiteral("SELECT kod, coalesce(aktiv, 0), megnevezes FROM raktar WHERE kod = "
                                    "ANY(CAST(? AS integer[])) ORDER BY kod") +
                         clause(lock),
                     {keyArray(LockKeys(warehouses))});
}

int QueueProductLocks(DbBatch& batch, const QList<int>& products) {
    const QList<int> keys = LockKeys(products);
    if (keys.isEmpty())
        return -1;
    // Asked for only once there is a product to lock; QueueProductKeyLocks does not ask for it.
    batch.releaseLocksAtCommit();
    return batch.add(QStringLiteral("SELECT kod FROM aru1 WHERE kod = ANY(CAST(? AS integer[])) ORDER BY kod "
                                    "FOR NO KEY UPDATE"),
                     {keyArray(keys)});
}

int QueueProductKeyLocks(DbBatch& batch, const QList<int>& products) {
    const QList<int> keys = LockKeys(products);
    if (keys.isEmpty())
        return -1;
    return batch.add(QStringLiteral("SELECT kod FROM aru1 WHERE kod = ANY(CAST(? AS integer[])) ORDER BY kod "
                                    "FOR KEY SHARE"),
                     {keyArray(keys)});
}

int QueueStockRowLocks(DbBatch& batch, QList<std::pair<int, int>> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<int> warehouses, products;
    // The two lists stay parallel, repeats of a product included: (2,5), (1,9), (2,5) gives
    // warehouses {1,2} and products {9,5}.
    for (const auto& [warehouse, product] : rows) {
        warehouses << warehouse;
        products << product;
    }
    // unnest pairs the two arrays by position. A pair without a stock row drops out of the join,
    // so fewer rows than pairs may come back.
    return batch.add(
        QStringLiteral("SELECT r.rakkod, r.arukod, coalesce(r.mennyiseg, 0) FROM rakkesz r JOIN "
                       "unnest(CAST(? AS integer[]), CAST(? AS integer[])) AS k(w, p) ON r.rakkod = "
                       "k.w AND r.arukod = k.p ORDER BY r.rakkod, r.arukod FOR UPDATE OF r"),
        {keyArray(warehouses), keyArray(products)});
}

bool AllProductsLocked(const DbBatch& batch, int statement, const QList<int>& products) {
    if (statement < 0)
        return true;
    QSqlQuery q = batch.result(statement);
    int found = 0;
    while (q.next())
        ++found;
    // Needs the same list that was queued: {7, 0, 3, 7} asks for two rows, not four.
    return found == LockKeys(products).size();
}

bool LockProducts(DbConnection& connection, const QList<int>& products) {
    DbBatch batch(connection);
    const int statement = QueueProductLocks(batch, products);
    if (statement < 0)
        return true;
    batch.run();
    return AllProductsLocked(batch, statement, products);
}

} // namespace cv
