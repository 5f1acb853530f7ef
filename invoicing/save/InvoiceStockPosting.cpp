// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/InvoiceStockPosting.h"

#include "common/LockOrder.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"

namespace cv {

using namespace invoicesave;

InvoiceStockStatements QueueInvoiceStockChange(DbBatch& batch, const InvoiceStockChange& change,
                                               int quantityDecimals) {
    InvoiceStockStatements st;
    if (change.empty())
        return st;
    QList<int> warehouses, ids, productIds;
    QList<double> quantities, productQuantities;
    for (const auto& [key, q] : change.perWarehouse) {
        warehouses << key.first;
        ids << key.second;
        quantities << q;
    }
    for (const auto& [id, q] : change.perProduct) {
        productIds << id;
        productQuantities << q;
    }
    st.balances = batch.add(
        QStringLiteral("INSERT INTO rakkesz AS r (rakkod, arukod, mennyiseg, kmennyiseg) "
                       "SELECT t.w, t.p, -t.q, ? FROM unnest(CAST(? AS integer[]), CAST(? AS integer[]), "
                       "CAST(? AS double precision[])) AS t(w, p, q) ORDER BY t.w, t.p "
                       "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = coalesce(r.mennyiseg, 0) + "
                       "EXCLUDED.mennyiseg RETURNING kerekit(CAST(r.mennyiseg AS numeric), CAST(? AS "
                       "integer)), r.arukod"),
        {quantityDecimals, intArray(warehouses), intArray(ids), numberArray(quantities), quantityDecimals});
    const QString lower = QStringLiteral(
        "UPDATE %1 SET mennyiseg = coalesce(%1.mennyiseg, 0) - t.q FROM (SELECT * FROM unnest(CAST(? AS "
        "integer[]), CAST(? AS double precision[])) AS u(p, q) ORDER BY u.p) AS t WHERE %1.kod = t.p "
        "RETURNING %1.kod, %1.mennyiseg + t.q, coalesce(%1.merlegdb, 0), coalesce(%1.merlegar, 0), "
        "coalesce(%1.elszamoloar, 0)");
    for (const QString& table : {QStringLiteral("aru2"), QStringLiteral("aru2p")})
        st.totals << batch.add(lower.arg(table), {intArray(productIds), numberArray(productQuantities)});
    return st;
}

bool AnyBalanceBelowZero(const DbBatch& batch, const InvoiceStockStatements& statements) {
    return FirstProductBelowZero(batch, statements) != 0;
}

int FirstProductBelowZero(const DbBatch& batch, const InvoiceStockStatements& statements) {
    if (statements.balances < 0)
        return 0;
    QSqlQuery q = batch.result(statements.balances);
    while (q.next())
        if (q.value(0).toDouble() < 0)
            return q.value(1).toInt();
    return 0;
}

StockCheckCondition InvoiceStockCheck(const QList<int>& lockedProducts, const InvoiceStockChange& change,
                                      bool belowZeroAllowed, int quantityDecimals) {
    const QList<int> keys = LockKeys(lockedProducts);
    QList<int> warehouses, products;
    for (const auto& [key, q] : change.perWarehouse) {
        warehouses << key.first;
        products << key.second;
    }
    return {
        QStringLiteral(
            "(SELECT count(*) FROM aru1 WHERE kod = ANY(CAST(? AS integer[]))) = ? AND (CAST(? AS integer) "
            "<> 0 OR NOT EXISTS (SELECT 1 FROM rakkesz r JOIN unnest(CAST(? AS integer[]), CAST(? AS "
            "integer[])) AS t(w, p) ON r.rakkod = t.w AND r.arukod = t.p WHERE kerekit(CAST(r.mennyiseg AS "
            "numeric), CAST(? AS integer)) < 0))"),
        {intArray(keys), int(keys.size()), flag(belowZeroAllowed), intArray(warehouses), intArray(products),
         quantityDecimals}};
}

} // namespace cv
