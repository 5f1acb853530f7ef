// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/RecycleBin.h"

#include "common/Amounts.h"
#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"
#include "products/ProductCommon.h"

#include <QSqlRecord>

namespace cv::products {

namespace {

// Deletes a product for good or moves it to the recycle bin, and restores it from there.
// DeleteProduct chooses the way from the product's references, asks the user, then hands over to a
// transaction that repeats the decisive checks under a row lock, since data may change while a
// question is open. The version in aru1.buildno ties the two phases together. In the bin the aru1
// row stays, marked 'B', while the aru2 and aru3 rows wait in aru2p and aru3p.
bool exists(const QString& sql, int id) {
    return CompanyDb().scalar(QStringLiteral("SELECT EXISTS (%1)").arg(sql), {id}).toBool();
}

QStringList columnsOf(DbConnection& db, const QString& table) {
    RequirePlainIdentifier(table);
    // The false condition returns no rows but still delivers the column names. They are lowered so
    // that the two tables can be compared regardless of case.
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE false").arg(table));
    QStringList columns;
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i).toLower();
    return columns;
}

// Copies the product's row into the other table, every column the two tables share, and removes it
// from where it was.
void moveRow(DbConnection& db, const QString& from, const QString& to, int id) {
    const QStringList target = columnsOf(db, to);
    QStringList shared;
    for (const QString& c : columnsOf(db, from))
        if (target.contains(c))
            shared << c;
    const QString list = shared.join(QStringLiteral(", "));
    // A row left in the target from earlier would stand beside the new one or block it, so it goes
    // first. The source row is deleted last, after its copy exists.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(to), {id});
    // The same column list serves INSERT and SELECT, so values are matched by name even when the
    // tables order their columns differently.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE kod = ?").arg(to, list, from), {id});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(from), {id});
}

// The product's ARU1 row under a lock for the rest of the transaction: its version, or a refusal
// when it is gone, in the wrong place or changed since the version was read.
void lockProduct(DbConnection& db, int id, bool inRecycleBin, int expectedVersion,
                 const MessageConstant& changed) {
    QSqlQuery row = db.exec(QStringLiteral("SELECT buildno, hely FROM aru1 WHERE kod = ? FOR UPDATE"), {id});
    // Refuses when the row is missing or its place differs from the expected one: a product marked
    // 'B' passes for a restore and fails for a delete.
    if (!row.next() || (row.value(1).toString().trimmed() == QLatin1String("B")) != inRecycleBin)
        throw ERefused(inRecycleBin ? Msg::MSG_KIVALASZTOTT_ARUT_HELYREALLITOTTAK
                                    : Msg::MSG_KIVALASZTOTT_ARUT_KITOROLTEK);
    // A negative expected version skips this test; RestoreProduct passes -1 because it has no
    // earlier reading to compare with.
    if (expectedVersion >= 0 && row.value(0).toInt() != expectedVersion)
        throw ERefused(changed);
}

bool hasStock(double quantity) {
    // Rounding first keeps tiny remainders from blocking a delete: at 2 decimals 0.004 counts as
    // no stock. Negative stock still counts as stock.
    return RoundOnServer(Session().QuantityDecimals, quantity) != 0;
}

void requireNoStock(DbConnection& db, int id) {
    // Locks the aru2 row as well, so the quantity found here cannot be changed by another
    // transaction before this one ends.
    if (hasStock(db.scalar(QStringLiteral("SELECT COALESCE(mennyiseg, 0) FROM aru2 WHERE kod = ? FOR UPDATE"),
                           {id})
                     .toDouble()))
        throw ERefused(Msg::MSG_ARU_MENNYISEG_NEM_NULLA);
}

void moveToRecycleBin(int id, int version) {
    DbConnection& db = CompanyDb();
    RunInTransaction(db, [&] {
        lockProduct(db, id, false, version, Msg::MSG_ARU_TORLES_VALTOZAS);
        requireNoStock(db, id);
        // DeleteProduct has asked this already, but an order may have been opened while its
        // questions were on screen.
        if (HasOpenOrderDocuments(id))
            throw ERefused(Msg::MSG_VAN_NYITOTT_MEGRENDELESMODULOS_BIZONYLAT);
        // Raising buildno makes older readings stale: whoever read version 7 now meets 8 and is
        // refused. A NULL version becomes 1.
        db.exec(
            QStringLiteral("UPDATE aru1 SET buildno = COALESCE(buildno, 0) + 1, hely = 'B' WHERE kod = ?"),
            {id});
        // This is what takes the product off the product list, whose statement has no condition on
        // HELY but needs rows in ARU2 and ARU3.
        moveRow(db, QStringLiteral("aru2"), QStringLiteral("aru2p"), id);
        moveRow(db, QStringLiteral("aru3"), QStringLiteral("aru3p"), id);
        // The product leaves every recipe it was a component of.
        db.exec(QStringLiteral("DELETE FROM alkatreszek WHERE alkatreszkod = ?"), {id});
    });
}

void deleteForGood(int id, int version) {
    DbConnection& db = CompanyDb();
    RunInTransaction(db, [&] {
        lockProduct(db, id, false, version, Msg::MSG_ARU_TORLES_VALTOZAS);
        requireNoStock(db, id);
        // A reference made meanwhile keeps the product.
        if (IsProductUsed(id) || IsComponentOfOtherProduct(id))
            throw ERefused(Msg::MSG_ARU_TORLES_VALTOZAS);
        const QVariantList key{id};
        db.exec(QStringLiteral("DELETE FROM aru2_kt_osszetevo WHERE arukod = ?"), key);
        db.exec(QStringLiteral("DELETE FROM alkatreszek WHERE kesztermekkod = ?"), key);
        db.exec(QStringLiteral("DELETE FROM aruarlista WHERE arukod = ?"), key);
        db.exec(QStringLiteral("DELETE FROM arucsom WHERE arukod = ?"), key);
        db.exec(QStringLiteral("DELETE FROM egyedi_engedmenyek WHERE arukod = ?"), key);
        // The id is bound as text here, unlike in the other deletes, because azonosito is compared
        // with a string.
        db.exec(QStringLiteral("DELETE FROM hiperlinkek WHERE tipus = 'Termek' AND azonosito = ?"),
                {QString::number(id)});
        // Dependent rows are gone by now and aru1 comes last, so the locked main row outlives
        // everything that refers to it by kod. The recycle-bin tables are cleared too.
        for (const char* table : {"aru2", "aru2p", "aru3", "aru3p", "aru1"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(QLatin1String(table)), key);
    });
}

QString shortName(const QString& name) {
    return name.size() > 50 ? name.left(50) + QStringLiteral("...") : name;
}

} // namespace

// Stops at the first table that mentions the product. The list decides between bin and final
// delete: a table added here keeps its products from being deleted for good.
bool IsProductUsed(int id) {
    if (id <= 0)
        return false;
    static const char* const references[][2] = {{"konyv", "arukod"},
                                                {"crm_megkeresestetel", "arukod"},
                                                {"crm_szerzodestetel", "arukod"},
                                                {"leltariv_tetel", "termekkod"},
                                                {"leltarosszesito_tetel", "termekkod"},
                                                {"penztargep_tetelgyujto", "arukod"}};
    for (const auto& [table, column] : references)
        if (exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(table), QLatin1String(column)),
                   id))
            return true;
    return false;
}

bool HasOpenOrderDocuments(int id) {
    if (id <= 0)
        return false;
    // Each mozgaskod looks in its own document table. A document counts as open while it is not
    // marked rontott and its follow-up fields are empty, zero or NULL. The document's kod is cast
    // to text to match bizonylatszam, so 15 finds '15'.
    return exists(
        QStringLiteral(
            "SELECT 1 FROM konyv k WHERE k.arukod = ? AND ("
            "(k.mozgaskod = 'M' AND EXISTS (SELECT 1 FROM szmegrendeles s WHERE "
            "CAST(s.kod AS varchar) = k.bizonylatszam AND s.rontott = 0 AND COALESCE(s.bizonylatszam, 0) = 0 "
            "AND COALESCE(s.szamlaszam, '') = '')) OR "
            "(k.mozgaskod = 'J' AND EXISTS (SELECT 1 FROM arajanlat a WHERE "
            "CAST(a.kod AS varchar) = k.bizonylatszam AND a.rontott = 0 AND COALESCE(a.megrendeles, 0) = 0)) "
            "OR (k.mozgaskod = 'R' AND EXISTS (SELECT 1 FROM vmegrendeles v WHERE "
            "CAST(v.kod AS varchar) = k.bizonylatszam AND v.rontott = 0 AND COALESCE(v.bizonylatszam, 0) = 0 "
            "AND COALESCE(v.szamlaszam, '') = '')))"),
        id);
}

bool IsComponentOfOtherProduct(int id) {
    return exists(QStringLiteral("SELECT 1 FROM alkatreszek WHERE alkatreszkod = ?"), id);
}

QString ListFinishedProductsOfComponent(int id) {
    QSqlQuery q =
        CompanyDb().exec(QStringLiteral("SELECT a3.megnevezes FROM aru3 a3 WHERE a3.kod IN "
                                        "(SELECT kesztermekkod FROM alkatreszek WHERE alkatreszkod = ?) "
                                        "ORDER BY a3.megnevezes"),
                         {id});
    QString names;
    // Every name, the last one included, is followed by a carriage return; without any finished
    // product the result is empty.
    while (q.next())
        names += q.value(0).toString() + QLatin1Char('\r');
    return names;
}

DeleteOutcome DeleteProduct(const ProductToDelete& p, const std::function<bool()>& stillListed) {
    if (ReadProductRowVersion(p.id) != rvPresent) {
        ShowWarning(MessageText::keyedText(QStringLiteral("MSG_ADATOK_MAS2"),
                                           Msg::MSG_ADATOK_MAS2.text() + QLatin1Char(' ') +
                                               Msg::MSG_ADATOK_MAS3.text()));
        return DeleteOutcome::Refused;
    }
    // LastRowVersion takes no id and belongs to the latest reading, so it is stored at once; the
    // second reading further down would replace it.
    const int version = LastRowVersion();
    const bool component = IsComponentOfOtherProduct(p.id);
    // Fixed here for the rest of the call, as the questions, the transaction, the error text and
    // the outcome all depend on it.
    const bool move = component || IsProductUsed(p.id);
    if (!HasProductRight(QStringLiteral("ARU_TORLES"))) {
        ShowNoRightMessage();
        return DeleteOutcome::Refused;
    }
    // An early answer from the figure shown in the list, before any question is asked. The stored
    // quantity is tested again inside the transaction.
    if (hasStock(p.listedStock)) {
        ShowWarning(Msg::MSG_ARU_MENNYISEG_NEM_NULLA);
        return DeleteOutcome::Refused;
    }
    if (move) {
        if (HasOpenOrderDocuments(p.id)) {
            ShowWarning(Msg::MSG_VAN_NYITOTT_MEGRENDELESMODULOS_BIZONYLAT);
            return DeleteOutcome::Refused;
        }
        // A component needs two confirmations: one after seeing the products whose recipes will
        // lose it, and one for the move itself.
        if (component) {
            const QString question = Msg::msgTermekEgyMasikTermekOsszetevoje.text() +
                                     QStringLiteral("\r\n\r\n") + ListFinishedProductsOfComponent(p.id);
            if (AskQuestion(MessageText::keyedText(QStringLiteral("msgTermekEgyMasikTermekOsszetevoje"),
                                                   question)) != mrYes)
                return DeleteOutcome::Cancelled;
        }
        if (AskQuestion(Msg::msgLomtarazzaAzArut.arg(p.name)) != mrYes)
            return DeleteOutcome::Cancelled;
    } else if (AskQuestion(Msg::msgTorliAzArut.arg(shortName(p.name))) != mrYes) {
        return DeleteOutcome::Cancelled;
    }
    // The callback is optional; an empty one skips this test.
    if (stillListed && !stillListed()) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARUT_KITOROLTEK);
        return DeleteOutcome::Refused;
    }
    // Read again because the questions may have stood open for long. The transaction compares the
    // version once more, as a change can still slip in between this reading and the lock.
    if (ReadProductRowVersion(p.id) != rvPresent || LastRowVersion() != version) {
        ShowWarning(Msg::MSG_ARU_TORLES_VALTOZAS);
        return DeleteOutcome::Refused;
    }
    try {
        if (move)
            moveToRecycleBin(p.id, version);
        else
            deleteForGood(p.id, version);
    } catch (const ERefused& refused) {
        ShowWarning(refused.messageText());
        return DeleteOutcome::Refused;
    } catch (const std::exception& error) {
        if (IsLockConflict(error))
            ShowWarning(Msg::MSG_DEADLOCK1);
        else if (move)
            ShowWarning(Msg::MSG_ARU_TORLES_VALTOZAS);
        else
            ShowWarning(MessageText::keyedText(QStringLiteral("MSG_ARU_TORLES_VALTOZAS"),
                                               Msg::MSG_ARU_TORLES_VALTOZAS.text() + QStringLiteral("\r\n") +
                                                   ErrorText(error)));
        return DeleteOutcome::Refused;
    }
    // Reached only when the transaction went through; refused and cancelled deletes are not
    // logged.
    LogProductEvent(12030, p.code);
    return move ? DeleteOutcome::Moved : DeleteOutcome::Deleted;
}

RestoreOutcome RestoreProduct(int id, const QString& code) {
    if (!HasProductRight(QStringLiteral("ARU_TORLES"))) {
        ShowNoRightMessage();
        return RestoreOutcome::Refused;
    }
    DbConnection& db = CompanyDb();
    try {
        RunInTransaction(db, [&] {
            // Fails when the product is no longer in the bin, for instance because someone else
            // has restored it.
            lockProduct(db, id, true, -1, Msg::MSG_KIVALASZTOTT_ARUT_HELYREALLITOTTAK);
            // Both stored rows must exist before anything moves: moveRow empties its target first,
            // so with no source row it would delete the live row and copy nothing. The recipe
            // lines removed on the way into the bin are not brought back.
            if (!exists(QStringLiteral("SELECT 1 FROM aru2p WHERE kod = ?"), id) ||
                !exists(QStringLiteral("SELECT 1 FROM aru3p WHERE kod = ?"), id))
                throw ERefused(Msg::MSG_KIVALASZTOTT_ARUT_HELYREALLITOTTAK);
            db.exec(QStringLiteral(
                        "UPDATE aru1 SET buildno = COALESCE(buildno, 0) + 1, hely = 'A' WHERE kod = ?"),
                    {id});
            moveRow(db, QStringLiteral("aru2p"), QStringLiteral("aru2"), id);
            moveRow(db, QStringLiteral("aru3p"), QStringLiteral("aru3"), id);
        });
    } catch (const ERefused&) {
        // Any refusal from the checks above ends here, a missing aru2p or aru3p row included, and
        // is reported as already restored; other errors give Failed.
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARUT_HELYREALLITOTTAK);
        return RestoreOutcome::AlreadyRestored;
    } catch (const std::exception& error) {
        ShowWarning(IsLockConflict(error) ? Msg::MSG_DEADLOCK1 : Msg::MSG_KIVALASZTOTT_ARUT_HELYREALLITOTTAK);
        return RestoreOutcome::Failed;
    }
    LogProductEvent(12046, code);
    return RestoreOutcome::Restored;
}

} // namespace cv::products
