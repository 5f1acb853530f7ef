// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/InvoiceStockPosting.h"

#include "common/LockOrder.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"

namespace cv {

using namespace invoicesave;

// Posts an invoice's stock movement in SQL and tests the outcome. QueueInvoiceStockChange only
// queues; the statement indexes it returns let FirstProductBelowZero read the balances once the
// batch has run. The two check builders touch no database: they return a condition with its values
// for a statement the caller queues, and InvoiceStockCheck must come after the stock change
// because it judges the balances as they stand then. Placeholders are positional, so SQL text and
// value list must change together.
InvoiceStockStatements QueueInvoiceStockChange(DbBatch& batch, const InvoiceStockChange& change,
                                               int quantityDecimals) {
    InvoiceStockStatements st;
    // Leaves balances at -1, which FirstProductBelowZero answers with 0.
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
    // The inserted quantity is already negated, so the conflict branch adds it: 10 in stock and 3
    // leaving gives 10 + (-3) = 7, and a missing row starts at -3. The map's unique keys matter,
    // as ON CONFLICT DO UPDATE can't touch one row twice in a statement. Only the returned balance
    // is rounded, not the stored one.
    st.balances = batch.add(
        QStringLiteral("INSERT INTO rakkesz AS r (rakkod, arukod, mennyiseg, kmennyiseg) "
                       "SELECT t.w, t.p, -t.q, ? FROM unnest(CAST(? AS integer[]), CAST(? AS integer[]), "
                       "CAST(? AS double precision[])) AS t(w, p, q) ORDER BY t.w, t.p "
                       "ON CONFLICT (rakkod, arukod) DO UPDATE SET mennyiseg = coalesce(r.mennyiseg, 0) + "
                       "EXCLUDED.mennyiseg RETURNING kerekit(CAST(r.mennyiseg AS numeric), CAST(? AS "
                       "integer)), r.arukod"),
        {quantityDecimals, intArray(warehouses), intArray(ids), numberArray(quantities), quantityDecimals});
    // RETURNING sees the row after the update, so adding t.q back gives the quantity before: 10 -
    // 3 = 7 is stored, 7 + 3 = 10 returned.
    const QString lower = QStringLiteral(
        "UPDATE %1 SET mennyiseg = coalesce(%1.mennyiseg, 0) - t.q FROM (SELECT * FROM unnest(CAST(? AS "
        "integer[]), CAST(? AS double precision[])) AS u(p, q) ORDER BY u.p) AS t WHERE %1.kod = t.p "
        "RETURNING %1.kod, %1.mennyiseg + t.q, coalesce(%1.merlegdb, 0), coalesce(%1.merlegar, 0), "
        "coalesce(%1.elszamoloar, 0)");
    // Both tables get the full product list; a product absent from one matches no row there and
    // returns none.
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
    // Column 0 is the rounded balance, so with two decimals a remainder of -0.001 doesn't count as
    // below zero.
    while (q.next())
        if (q.value(0).toDouble() < 0)
            return q.value(1).toInt();
    return 0;
}

StockCheckCondition InvoiceStockCheck(const QList<int>& lockedProducts, const InvoiceStockChange& change,
                                      bool belowZeroAllowed, int quantityDecimals) {
    // The list's size is compared with the ARU1 rows found: for keys 5 and 8 with 8 deleted, 1 = 2
    // fails. A key listed twice would fail too.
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

StockCheckCondition ProductsAsReadCheck(const QList<ProductAsRead>& products) {
    // -1 where a figure is not checked.
    QList<int> ids, binned, services, kits, costChecked;
    QList<double> costs;
    for (const ProductAsRead& p : products) {
        ids << p.product;
        binned << flag(p.binned);
        services << (p.service ? flag(*p.service) : -1);
        kits << (p.kit ? flag(*p.kit) : -1);
        // Cost has its own flag because no number is free to mean "not checked"; the 0 filled in
        // below is then ignored.
        costChecked << flag(p.cost.has_value());
        costs << p.cost.value_or(0);
    }
    // The condition looks for one product that differs, so an empty list passes. Figures are
    // joined from the table matching the place as read; a product read as a service (1) whose
    // szolgaltatas is now 0 makes the condition false.
    return {
        QStringLiteral(
            "NOT EXISTS (SELECT 1 FROM unnest(CAST(? AS integer[]), CAST(? AS integer[]), CAST(? AS "
            "integer[]), CAST(? AS integer[]), CAST(? AS integer[]), CAST(? AS float8[])) AS t(k, b, s, c, "
            "pc, p) LEFT JOIN aru1 a1 ON a1.kod = t.k LEFT JOIN aru2 a2 ON a2.kod = t.k AND t.b = 0 LEFT "
            "JOIN aru2p ap ON ap.kod = t.k AND t.b <> 0 WHERE a1.kod IS NULL OR coalesce(a2.kod, ap.kod) "
            "IS NULL OR (coalesce(trim(a1.hely), '') = 'B') <> (t.b <> 0) OR (t.s >= 0 AND "
            "(coalesce(a2.szolgaltatas, ap.szolgaltatas, 0) <> 0) <> (t.s <> 0)) OR (t.c >= 0 AND "
            "(coalesce(a2.kesztermek, ap.kesztermek, 0) <> 0) <> (t.c <> 0)) OR (t.pc <> 0 AND "
            "CAST(coalesce(a2.beszerzesiar, ap.beszerzesiar, 0) AS float8) IS DISTINCT FROM t.p))"),
        {intArray(ids), intArray(binned), intArray(services), intArray(kits), intArray(costChecked),
         numberArray(costs)}};
}

} // namespace cv
