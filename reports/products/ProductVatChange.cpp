// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/products/ProductVatChange.h"

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Moves the products of one VAT code to another and reprices them in one transaction: the price
// assignments are prepared first, then the target rate is read, the products are locked and
// counted, and one UPDATE changes them.
int ProductVatChange::Run(DbConnection& db, const QString& fromCode, const QString& toCode, bool keepGross,
                          int unitPriceDecimals) {
    // At a rate of 27, a kept net price of 1000 gives a gross of 1270, and a kept gross of 1270
    // gives a net of 1000.
    QStringList prices;
    for (int n = 1; n <= 4; ++n)
        prices << (keepGross ? QStringLiteral(
                                   "netto%1 = round(CAST(brutto%1 / (1 + :rate / 100.0) AS numeric), :d)")
                             : QStringLiteral(
                                   "brutto%1 = round(CAST(netto%1 * (1 + :rate / 100.0) AS numeric), :d)"))
                      .arg(n);
    int moved = 0;
    RunInTransaction(db, [&] {
        const double rate =
            db.scalar(QStringLiteral("SELECT coalesce(kulcs, 0) FROM afakulcs WHERE kod = ?"), {toCode})
                .toDouble();
        // The locked rows also supply the count that is returned.
        QSqlQuery locked = db.exec(
            QStringLiteral("SELECT kod FROM aru2 WHERE afakod = ? ORDER BY kod FOR UPDATE"), {fromCode});
        while (locked.next())
            ++moved;
        db.execNamed(QStringLiteral("UPDATE aru2 SET afakod = :to, %1 WHERE afakod = :from")
                         .arg(prices.join(QStringLiteral(", "))),
                     {{QStringLiteral("to"), toCode},
                      {QStringLiteral("from"), fromCode},
                      {QStringLiteral("rate"), rate},
                      {QStringLiteral("d"), unitPriceDecimals}});
    });
    return moved;
}

} // namespace cv
