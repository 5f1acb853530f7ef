// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/actions/DeliveryNoteVoiding.h"

#include "common/DataModule.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Voids one note and takes back its effects on stock, serial numbers and order reservations in a
// single transaction. It first locks and checks the note, then locks its confirmations, collects
// the rows that moved goods and locks their products. Writing starts only after that, so a refusal
// comes before the first change. An exception leaving the lambda abandons the whole transaction.
void DeliveryNoteVoiding::Void(int serial) {
    DbConnection& db = DataModule().CompanyConnection();
    const bool serialsHandled =
        ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    RunInTransaction(db, [&] {
        QSqlQuery n =
            db.exec(QStringLiteral("SELECT coalesce(rontott, 0), coalesce(szamla, ''), azonosito FROM "
                                   "kszallito WHERE sorszam = ? FOR UPDATE"),
                    {serial});
        if (!n.next() || n.value(0).toInt() != 0)
            throw EDeliveryNoteVoidRefused(Msg::MSG_RONTOTT_SZALLITO);
        // An invoice field holding only spaces counts as not invoiced.
        if (!n.value(1).toString().trimmed().isEmpty())
            throw EDeliveryNoteVoidRefused(Msg::MSG_KISZAMLAZOTT_SZALLITO);
        // The note has two keys here: its KONYV rows are found by this identifier, its
        // confirmations by the serial. Swapping them would match the wrong rows or none.
        const QString identifier = n.value(2).toString();
        // The lock order: the note, the confirmations delivered by it, the products.
        db.exec(
            QStringLiteral("SELECT kod FROM vmegrendeles WHERE bizonylatszam = ? ORDER BY kod FOR UPDATE"),
            {serial});
        // The goods of the "Z" rows that moved stock: goods, and a kit's components in its place.
        QSqlQuery rows =
            db.exec(QStringLiteral(
                        "SELECT k.arukod, k.forras, k.mennyiseg, coalesce(k2.gyariszam, ''), "
                        "coalesce(k2.orderitemid, 0), coalesce(k2.rejtett, 0) FROM konyv k JOIN konyv2 k2 ON "
                        "k2.sorszam = k.sorszam JOIN aru2 a2 ON a2.kod = k.arukod WHERE k.bizonylatszam = ? "
                        "AND k.mozgaskod = 'Z' AND coalesce(a2.szolgaltatas, 0) = 0 AND "
                        "coalesce(a2.kesztermek, 0) = 0 ORDER BY k.sorszam"),
                    {identifier});
        // The goods are gathered twice: `change` feeds the stock statement, while `back` keeps one
        // entry per row, because serial numbers and reservations are posted row by row.
        InvoiceStockChange change;
        struct Back {
            int product, warehouse;
            double quantity;
            QString serialNumber;
            bool ordered;
        };
        QList<Back> back;
        while (rows.next()) {
            // `ordered` needs an order item and a visible row: order item 15 with rejtett 0 is
            // reserved again, the same with rejtett 1 is not.
            const Back b{rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toDouble(),
                         rows.value(3).toString(), rows.value(4).toInt() != 0 && rows.value(5).toInt() == 0};
            // A delivery counts as positive in the stock change, so a row of 5 is added as -5 to
            // bring the goods back.
            change.add(b.warehouse, b.product, -b.quantity);
            back << b;
        }
        QList<int> products;
        for (const auto& [id, q] : change.perProduct)
            products << id;
        // The products come last in the lock order and before the first UPDATE. Taking them
        // earlier could deadlock with code that follows the same order.
        LockProducts(db, products);
        db.exec(QStringLiteral("UPDATE kszallito SET rontott = 1 WHERE sorszam = ?"), {serial});
        db.exec(QStringLiteral(
                    "UPDATE konyv SET rontott = 1 WHERE bizonylatszam = ? AND mozgaskod IN ('Z', 'Y')"),
                {identifier});
        // A note of services alone has no rows in the query above, so nothing is sent.
        if (!change.empty()) {
            DbBatch batch(db);
            QueueInvoiceStockChange(batch, change, InvoiceDecimals::FromSession().quantity);
            batch.run();
        }
        // The last argument false gives the quantity back to the serial number; the difference
        // note passes true to take it out.
        for (const Back& b : back) {
            if (serialsHandled && !b.serialNumber.isEmpty())
                PostSerialNumberQuantity(b.product, b.warehouse, b.serialNumber, b.quantity, false);
            // The confirmation's goods are reserved again for its next delivery.
            if (b.ordered)
                AdjustOrderQuantities(b.product, b.warehouse, b.quantity, 0, 0);
        }
        db.exec(QStringLiteral("UPDATE vmegrendeles SET bizonylatszam = NULL WHERE bizonylatszam = ?"),
                {serial});
        if (Session().LogEvent)
            Session().LogEvent(11007, 0, QString(), QString::number(serial));
    });
}

} // namespace cv
