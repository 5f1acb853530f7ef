// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionSpoil.h"

#include "common/Dialogs.h"
#include "common/LockOrder.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"
#include "products/production/ProductionStockServices.h"
#include "products/production/ProductionTexts.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace cv::products {

namespace {

// Snapshot of one gyartas_fejlec row. The spoil run takes it twice, once unlocked for the early
// checks and once under the row lock, and what is written inside the transaction relies on the
// second one.
struct Header {
    // Stays false when no row has the id; the other fields then keep their defaults.
    bool found = false;
    QString kind;
    int product = 0;
    int warehouse = 0;
    double quantity = 0;
    bool spoiled = false;
    int productDocument = 0;
    QDate closingDate;
};

// With lock set, the row is held until the transaction ends, so a second workstation spoiling the
// same document waits here and then reads the rontott value the first one committed. Locking
// therefore makes sense only after beginTrans.
Header readHeader(DbConnection& c, int id, bool lock) {
    Header h;
    QSqlQuery q = c.exec(QStringLiteral("SELECT tipus, kesztermek, celraktar, mennyiseg, rontott, bizoszam, "
                                        "to_char(zarodatum, 'YYYY-MM-DD') FROM gyartas_fejlec WHERE id = ?") +
                             (lock ? QStringLiteral(" FOR UPDATE") : QString()),
                         {id});
    if (q.next()) {
        h.found = true;
        // Trimmed because stockAllows compares the kind exactly with "1", and padding blanks would
        // make a production look like another kind.
        h.kind = q.value(0).toString().trimmed();
        h.product = q.value(1).toInt();
        h.warehouse = q.value(2).toInt();
        h.quantity = q.value(3).toDouble();
        // A NULL rontott converts to 0 and so counts as not spoiled.
        h.spoiled = q.value(4).toInt() != 0;
        h.productDocument = q.value(5).toInt();
        // The query formats the date as YYYY-MM-DD itself, so parsing does not depend on the
        // server's date style. A NULL closing date gives an invalid QDate.
        h.closingDate = QDate::fromString(q.value(6).toString(), Qt::ISODate);
    }
    return h;
}

// The finished product can leave the header warehouse again (production only).
bool stockAllows(DbConnection& c, const Header& h, bool lock) {
    if (h.kind != QLatin1String("1"))
        return true;
    if (FlagTextToBool(
            ReadCompanySetting(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"))))
        return true;
    // With lock set, the stock row stays locked after the check, so the quantity cannot be changed
    // by others before the commit.
    const double stock =
        c.scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?") +
                     (lock ? QStringLiteral(" FOR UPDATE") : QString()),
                 {h.warehouse, h.product})
            .toDouble();
    // The small tolerance absorbs floating point residue: a quantity of 5 passes against a stock
    // of 4.9999999999, but not against 4.99.
    return h.quantity <= stock + 1e-9;
}

// Numbers of the stock documents belonging to the header and its lines. Several lines can share
// one document, yet each number comes back once; NULLs are left out, so the list may be empty.
QStringList stockDocuments(DbConnection& c, int id) {
    QStringList numbers;
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT DISTINCT bizoszam FROM (SELECT bizoszam FROM gyartas_fejlec WHERE id = ? "
                       "UNION SELECT bizoszam FROM gyartas_tetel WHERE fejid = ?) b "
                       "WHERE bizoszam IS NOT NULL ORDER BY bizoszam"),
        {id, id});
    while (q.next())
        numbers.append(q.value(0).toString());
    return numbers;
}

// Subquery for use inside IN (...). It refers to :id twice, so its users go through execNamed and
// bind the id once. Lines with warehouse 0 are dropped.
const QString kWarehousesOfDocument = QStringLiteral(
    "SELECT celraktar FROM gyartas_fejlec WHERE id = :id UNION SELECT raktarid FROM gyartas_tetel "
    "WHERE fejid = :id AND raktarid <> 0");

} // namespace

// Checks and questions run before the transaction, so no row lock is held while a dialog waits for
// the user. Their answers can be stale by then, which is why the spoiled flag and the stock are
// tested again under lock. Refused and Cancelled leave the document as it was; Failed means an
// exception was caught after the transaction began.
SpoilOutcome SpoilProductionDocument(int id) {
    if (!HasProductRight(QStringLiteral("GYARTAS_RONTAS"))) {
        ShowNoRightMessage();
        return SpoilOutcome::Refused;
    }
    DbConnection& c = CompanyDb();
    const Header h = readHeader(c, id, false);
    if (!h.found)
        return SpoilOutcome::Refused;
    if (!stockAllows(c, h, false)) {
        ShowWarning(Msg::MSG_NEM_LEHET_RONTANI);
        return SpoilOutcome::Refused;
    }
    if (h.spoiled) {
        ShowWarning(Msg::MSG_RONTOTT_BIZ_NEM_RONTOTT);
        return SpoilOutcome::Refused;
    }
    if (AskQuestion(ListText("msgBizonylatRontas", "Biztosan le szeretné rontani a bizonylatot?")) != mrYes)
        return SpoilOutcome::Cancelled;
    // In raktar, aktiv = 1 is the hidden state here and 0 the visible one. The result also decides
    // later whether the warehouses are locked and updated.
    const bool hidden = c.execNamed(QStringLiteral("SELECT 1 FROM raktar WHERE aktiv = 1 AND kod IN (") +
                                        kWarehousesOfDocument + QLatin1Char(')'),
                                    {{QStringLiteral("id"), id}})
                            .next();
    if (hidden && AskQuestion(Msg::MSG_REJTETT_RAKTARAT_AKTIVALNI) != mrYes)
        return SpoilOutcome::Cancelled;
    // Tested before beginTrans, so an unset service needs no rollback.
    if (!StockServices().voidStockDocuments) {
        ShowWarning(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(QStringLiteral("TBizonylatRont")));
        return SpoilOutcome::Refused;
    }

    c.beginTrans();
    try {
        // Another workstation may have spoiled it or taken the stock meanwhile.
        const Header locked = readHeader(c, id, true);
        if (locked.spoiled) {
            c.rollbackTrans();
            ShowWarning(Msg::MSG_RONTOTT_BIZ_NEM_RONTOTT);
            return SpoilOutcome::Refused;
        }
        // The lock order after the header: its stock documents, the warehouses made visible again,
        // the products.
        const QStringList numbers = stockDocuments(c, id);
        // The numbers are passed as one array literal: 12 and 15 become {12,15}. An empty list
        // becomes {}, which matches no row, so no special case is needed. The ORDER BY makes
        // concurrent runs lock shared documents in the same sequence.
        c.exec(QStringLiteral("SELECT sorszam FROM bizonylat WHERE CAST(sorszam AS varchar) = ANY(CAST(? AS "
                              "varchar[])) ORDER BY sorszam FOR UPDATE"),
               {QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}')});
        if (hidden)
            c.execNamed(QStringLiteral("SELECT kod FROM raktar WHERE kod IN (") + kWarehousesOfDocument +
                            QStringLiteral(") ORDER BY kod FOR NO KEY UPDATE"),
                        {{QStringLiteral("id"), id}});
        QList<int> products;
        for (QSqlQuery q = c.exec(QStringLiteral("SELECT DISTINCT arukod FROM konyv WHERE bizonylatszam = "
                                                 "ANY(CAST(? AS varchar[])) AND mozgaskod IN ('B', 'K') AND "
                                                 "arukod IS NOT NULL"),
                                  {QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}')});
             q.next();)
            products << q.value(0).toInt();
        // Added explicitly because its purchase price is rewritten below, even if no selected
        // konyv row names it.
        products << locked.product;
        LockProducts(c, products);
        if (!stockAllows(c, locked, true)) {
            c.rollbackTrans();
            ShowWarning(Msg::MSG_NEM_LEHET_RONTANI);
            return SpoilOutcome::Refused;
        }
        if (hidden)
            c.execNamed(QStringLiteral("UPDATE raktar SET aktiv = 0 WHERE aktiv = 1 AND kod IN (") +
                            kWarehousesOfDocument + QLatin1Char(')'),
                        {{QStringLiteral("id"), id}});
        // The flag shares the transaction with the voiding below, so a refusal there takes it back
        // too.
        c.exec(QStringLiteral("UPDATE gyartas_fejlec SET rontott = 1 WHERE id = ?"), {id});
        // A document without stock documents skips the service and is only marked. Otherwise the
        // service gets the numbers as comma-separated text, such as 12,15.
        if (!numbers.isEmpty() && !StockServices().voidStockDocuments(numbers.join(QLatin1Char(',')))) {
            // The transaction may already have been ended by the time the service returns false,
            // so it is rolled back only if still open.
            if (c.inTransaction())
                c.rollbackTrans();
            return SpoilOutcome::Refused;
        }
        // Runs after the voiding, within the same transaction, and takes product, document and
        // date from the locked header. Service products keep their price.
        if (!IsServiceProduct(locked.product))
            SetProductPurchasePrice(locked.product,
                                    GetLastPurchaseUnitPrice(locked.product,
                                                             QString::number(locked.productDocument),
                                                             QStringLiteral("B"), locked.closingDate));
        c.commitTrans();
    } catch (const std::exception& error) {
        if (c.inTransaction())
            c.rollbackTrans();
        // A lock conflict gets its own message; other exceptions show their own text.
        ShowWarning(IsLockConflict(error) ? Msg::MSG_DEADLOCK2.text() : ErrorText(error));
        return SpoilOutcome::Failed;
    }
    return SpoilOutcome::Spoiled;
}

// Stores the classification in the header and carries department and job to the stock documents
// and their konyv2 rows, all in one transaction. The group is kept in the header only. On an
// exception the user gets a general message and the result is false.
bool SaveProductionClassification(int id, int group, int department, int job) {
    DbConnection& c = CompanyDb();
    // Unset values are written differently by table: a department of 0 or -1 becomes NULL in the
    // header here, but 0 in bizonylat and konyv2 through std::max below.
    const auto orNull = [](int value) { return value > 0 ? QVariant(value) : QVariant(); };
    try {
        RunInTransaction(c, [&] {
            c.exec(
                QStringLiteral(
                    "UPDATE gyartas_fejlec SET csoportkod = ?, reszlegszam = ?, munkaszam = ? WHERE id = ?"),
                {orNull(group), orNull(department), orNull(job), id});
            const QString documents = QStringLiteral(
                "SELECT bizoszam FROM gyartas_fejlec WHERE id = :id AND bizoszam IS NOT NULL UNION "
                "SELECT bizoszam FROM gyartas_tetel WHERE fejid = :id AND bizoszam IS NOT NULL");
            const QVariantMap p{{QStringLiteral("id"), id},
                                {QStringLiteral("reszleg"), std::max(department, 0)},
                                {QStringLiteral("munka"), std::max(job, 0)}};
            c.execNamed(
                QStringLiteral(
                    "UPDATE bizonylat SET reszlegszam = :reszleg, munkaszam = :munka WHERE sorszam IN (") +
                    documents + QLatin1Char(')'),
                p);
            // konyv2 has its rows picked through konyv by sorszam, limited to movement codes K and
            // B. bizonylatszam is compared as text, hence the cast of bizoszam.
            c.execNamed(
                QStringLiteral(
                    "UPDATE konyv2 SET reszlegszam = :reszleg, munkaszam = :munka WHERE sorszam IN "
                    "(SELECT k.sorszam FROM konyv k WHERE k.mozgaskod IN ('K', 'B') AND k.bizonylatszam "
                    "IN (SELECT CAST(bizoszam AS varchar) FROM (") +
                    documents + QStringLiteral(") d))"),
                p);
        });
    } catch (const std::exception&) {
        ShowWarning(EditorText("msgHibaAReszlMunkaSzamokMenteseKozben",
                               "Hiba történt a részleg és munkaszám elmentése közben!"));
        return false;
    }
    return true;
}

} // namespace cv::products
