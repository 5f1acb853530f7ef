// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/save/ReceiptVoiding.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Voids a receipt by flagging it and its ledger rows instead of deleting them, and books the goods
// back into stock. Void does this in one transaction and throws when it refuses; VoidReceiptAsked
// puts the question first and turns refusals and lock conflicts into a warning and false. The
// receipt row is locked before anything is tested, so a second voiding of the same receipt waits
// and then finds the flag set.
void ReceiptVoiding::Void(int number) {
    DbConnection& db = DataModule().CompanyConnection();
    RunInTransaction(db, [&] {
        QSqlQuery r =
            db.exec(QStringLiteral("SELECT coalesce(rontott, 0), coalesce(szamlaszam, ''), "
                                   "raktar, brutto, kasszakod FROM penztargep_blokk WHERE sorszam = ? "
                                   "FOR UPDATE"),
                    {number});
        // A missing receipt and one already voided get the same message.
        if (!r.next() || r.value(0).toInt() != 0)
            throw EReceiptVoidRefused(Msg::MSG_RONTOTT_PBLOKK);
        if (!r.value(1).toString().trimmed().isEmpty())
            throw EReceiptVoidRefused(Msg::MSG_KISZAMLAZOTT_PBLOKK);
        const double gross = r.value(3).toDouble();
        const QVariant till = r.value(4);
        // The lock order after the receipt: its till, then the products.
        if (!till.isNull())
            db.exec(QStringLiteral("SELECT id FROM penztargep_kassza WHERE id = ? FOR NO KEY UPDATE"),
                    {till});
        // The rows that moved stock: goods, and a kit's components in the kit's place.
        QSqlQuery rows = db.exec(
            QStringLiteral("SELECT k.forras, k.arukod, k.mennyiseg FROM konyv k JOIN aru2 a2 ON a2.kod = "
                           "k.arukod WHERE k.bizonylatszam = ? AND k.mozgaskod = 'P' AND k.rontott = 0 AND "
                           "coalesce(a2.szolgaltatas, 0) = 0 AND coalesce(a2.kesztermek, 0) = 0"),
            {QString::number(number)});
        InvoiceStockChange change;
        // The sign is turned round against the save: a row that took 6 out is added as -6, which
        // raises the balance by 6.
        while (rows.next())
            change.add(rows.value(0).toInt(), rows.value(1).toInt(), -rows.value(2).toDouble());
        QList<int> products;
        for (const auto& [id, q] : change.perProduct)
            products << id;
        DbBatch batch(db);
        QueueProductLocks(batch, products);
        batch.add(QStringLiteral("UPDATE penztargep_blokk SET rontott = 1 WHERE sorszam = ?"), {number});
        batch.add(QStringLiteral("UPDATE konyv SET rontott = 1 WHERE bizonylatszam = ? AND mozgaskod = 'P'"),
                  {QString::number(number)});
        // A receipt of services only has no stock to return, but its flags and the till are still
        // updated.
        if (!change.empty())
            QueueInvoiceStockChange(batch, change, Session().QuantityDecimals);
        if (!till.isNull())
            batch.add(
                QStringLiteral("UPDATE penztargep_kassza SET osszeg = coalesce(osszeg, 0) - ? WHERE id = ?"),
                {gross, till});
        batch.run();
    });
}

bool VoidReceiptAsked(int number) {
    if (AskQuestion(Msg::MSG_RONTJA_BIZONYLAT.arg(QString::number(number))) != mrYes)
        return false;
    try {
        ReceiptVoiding::Void(number);
    } catch (const EReceiptVoidRefused& refused) {
        ShowWarning(refused.messageText());
        return false;
    } catch (const EDbError& e) {
        // Only a deadlock or a serialization failure is answered here, as the user can simply try
        // again; other database errors go on to the caller.
        if (!e.isDeadlock() && !e.isSerializationFailure())
            throw;
        ShowWarning(Msg::MSG_DEADLOCK2);
        return false;
    }
    return true;
}

} // namespace cv
