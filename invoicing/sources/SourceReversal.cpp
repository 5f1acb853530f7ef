// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/SourceReversal.h"

#include "invoicing/save/SaveParams.h"
#include "platform/DbConnection.h"

#include <QSet>
#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

QStringList TableColumnsExcept(DbConnection& db, const QString& table, const QStringList& without) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                         "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                          {table});
    QStringList columns;
    while (q.next()) {
        const QString c = q.value(0).toString();
        if (!without.contains(c))
            columns << c;
    }
    return columns;
}

QString PrefixedColumns(const QStringList& columns, const QString& alias) {
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

void ReturnStockToWarehouses(DbConnection& db, const std::map<std::pair<int, int>, double>& back,
                             const std::function<void(int warehouse, int product)>& missing) {
    if (back.empty())
        return;
    QList<int> warehouses, products;
    QList<double> quantities;
    std::map<int, double> perProduct;
    for (const auto& [key, quantity] : back) {
        warehouses << key.first;
        products << key.second;
        quantities << quantity;
        perProduct[key.second] += quantity;
    }
    QSqlQuery up = db.exec(
        QStringLiteral("UPDATE rakkesz r SET mennyiseg = coalesce(r.mennyiseg, 0) + t.q FROM (SELECT * "
                       "FROM unnest(CAST(? AS integer[]), CAST(? AS integer[]), CAST(? AS double "
                       "precision[])) AS u(w, p, q) ORDER BY u.w, u.p) AS t WHERE r.rakkod = t.w AND "
                       "r.arukod = t.p RETURNING r.rakkod, r.arukod"),
        {intArray(warehouses), intArray(products), numberArray(quantities)});
    QSet<QPair<int, int>> updated;
    while (up.next())
        updated.insert({up.value(0).toInt(), up.value(1).toInt()});
    for (const auto& [key, quantity] : back)
        if (!updated.contains({key.first, key.second}))
            missing(key.first, key.second);
    QList<int> ids;
    QList<double> productQuantities;
    for (const auto& [id, quantity] : perProduct) {
        ids << id;
        productQuantities << quantity;
    }
    db.exec(QStringLiteral("UPDATE aru2 SET mennyiseg = coalesce(aru2.mennyiseg, 0) + t.q FROM (SELECT * "
                           "FROM unnest(CAST(? AS integer[]), CAST(? AS double precision[])) AS u(p, q) "
                           "ORDER BY u.p) AS t WHERE aru2.kod = t.p"),
            {intArray(ids), numberArray(productQuantities)});
}

} // namespace cv
