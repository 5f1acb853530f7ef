// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/list/CustomerDeletion.h"

#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "customers/CustomerErrors.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

namespace cv {

namespace {

// A count that may fail (a table of a part not installed) counts as none, inside a transaction too.
int countOrNone(DbConnection& db, const QString& sql, int code) {
    // PostgreSQL refuses every further statement of a transaction after one has failed, until a
    // rollback. The savepoint limits that to this one count, so Execute() can go on in its
    // transaction after a count on a missing table.
    Savepoint sp(db);
    try {
        const int n = db.scalar(sql, {code}).toInt();
        sp.release();
        return n;
    } catch (const std::exception&) {
        sp.rollback();
        return 0;
    }
}

// Looks the text up by the message's key and falls back to the built-in default when the lookup
// gives nothing, so the event remark is not left blank by a missing entry.
QString baseLanguageText(const MessageConstant& c) {
    const QString text = GetBaseLanguageMessageText(c.key());
    return text.isEmpty() ? c.defaultText() : text;
}

} // namespace

// Tests the same six flags as any(), so the list is non-empty exactly when any() is true. A new
// kind of document has to be added in both places.
QStringList PendingDocuments::kindNames() const {
    QStringList names;
    if (offers)
        names << Msg::rsArajanlaKisKBetuvelt.text();
    if (deliveryNotes)
        names << Msg::msgSzallitolevel.text();
    if (supplierOrders)
        names << Msg::rsMegrendelesKisKBetuvel.text();
    if (confirmations)
        names << Msg::rsVisszaigazolasKisKBetuvel.text();
    if (contracts)
        names << Msg::msgSzerzodes.text();
    if (inquiries)
        names << Msg::msgMegkereses.text();
    return names;
}

bool CustomerDeletion::CustomerHasBookings(int code) {
    Savepoint sp(m_db);
    try {
        // The three reads are joined by ||, so the later ones run only while nothing has been
        // found.
        const bool found =
            m_db.scalar(
                    QStringLiteral(
                        "SELECT EXISTS (SELECT 1 FROM konyv WHERE (forras = ? AND mozgaskod IN ('B', 'Q', "
                        "'D')) OR (cel = ? AND mozgaskod NOT IN ('A', 'B')))"),
                    {code, code})
                .toBool() ||
            m_db.scalar(QStringLiteral("SELECT count(*) FROM crm_megkereses WHERE ugyfelkod = ?"), {code})
                    .toInt() > 0 ||
            m_db.scalar(QStringLiteral("SELECT count(*) FROM crm_szerzodes WHERE ugyfelkod = ?"), {code})
                    .toInt() > 0;
        sp.release();
        return found;
    } catch (const std::exception&) {
        sp.rollback();
        // The opposite default to countOrNone: when the answer is unknown, KindFor() picks
        // Inactivate for an active customer, and no rows are deleted on a guess.
        return true;
    }
}

PendingDocuments CustomerDeletion::FindPendingDocuments(int code) {
    PendingDocuments p;
    // An offer is pending while it is not spoiled (rontott = 0) and has no order number; COALESCE
    // treats null like 0, so null and 0 count and 17 does not. The next three kinds test for a
    // missing invoice number in the same way.
    p.offers =
        countOrNone(m_db,
                    QStringLiteral(
                        "SELECT count(*) FROM arajanlat WHERE rontott = 0 AND COALESCE(megrendeles, 0) = 0 "
                        "AND ugyfelkod = ?"),
                    code) > 0;
    p.deliveryNotes =
        countOrNone(
            m_db,
            QStringLiteral("SELECT count(*) FROM kszallito WHERE rontott = 0 AND COALESCE(szamla, '') = "
                           "'' AND celkod = ?"),
            code) > 0;
    p.supplierOrders = countOrNone(m_db,
                                   QStringLiteral("SELECT count(*) FROM szmegrendeles WHERE rontott = 0 AND "
                                                  "COALESCE(szamlaszam, '') = '' AND ugyfelkod = ?"),
                                   code) > 0;
    p.confirmations = countOrNone(m_db,
                                  QStringLiteral("SELECT count(*) FROM vmegrendeles WHERE rontott = 0 AND "
                                                 "COALESCE(szamlaszam, '') = '' AND ugyfelkod = ?"),
                                  code) > 0;
    // Contracts and inquiries have no state to test here: one row of either is enough to count as
    // pending.
    p.contracts =
        countOrNone(m_db, QStringLiteral("SELECT count(*) FROM crm_szerzodes WHERE ugyfelkod = ?"), code) > 0;
    p.inquiries = countOrNone(m_db, QStringLiteral("SELECT count(*) FROM crm_megkereses WHERE ugyfelkod = ?"),
                              code) > 0;
    return p;
}

bool CustomerDeletion::Run(int code, const QString& name) {
    const PendingDocuments pending = FindPendingDocuments(code);
    const bool inactive = ReadCustomerRowVersion(code) == rvDeletedOrInRecycleBin;
    // An inactive customer passes even with pending documents, because the only change left for it
    // is to become active again.
    if (pending.any() && !inactive) {
        ShowWarning(
            Msg::msgVanErvenyesBizonylataNemLehetInaktiv.arg(pending.kindNames().join(QStringLiteral(", "))));
        return false;
    }
    // Taken before the question is shown. If somebody saves the customer while the question is
    // open, the version no longer matches and Execute() refuses the change.
    const int version = LastRowVersion();
    const CustomerDeletionKind kind = KindFor(code, inactive);
    const MessageConstant& question =
        kind == CustomerDeletionKind::Activate
            ? Msg::MSG_HELYREALLITJA_AZ_UGYFELET
            : (kind == CustomerDeletionKind::Inactivate ? Msg::MSG_LATHATATLANNA_AZ_UGYFELET
                                                        : Msg::MSG_TORLI_AZ_UGYFELET);
    if (AskQuestion(question.arg(name)) != mrYes)
        return false;
    if (!LocateCustomer(m_db, code))
        return false;
    try {
        Execute(code, version, kind);
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
        ReportCustomerFailure(e, Msg::MSG_UGYFEL_TORLES_HIBA, Msg::MSG_UGYFEL_TORLES_HIBA,
                              QStringLiteral("("));
        return false;
    }
    // Reached only after Execute() has returned, so a change that was rolled back leaves no event.
    // Deleting and inactivating share event 12029 and differ by the remark; activating writes
    // 12045 with an empty one.
    const bool activate = kind == CustomerDeletionKind::Activate;
    const QString remark =
        activate ? QString()
                 : baseLanguageText(kind == CustomerDeletionKind::Delete ? Msg::msgVeglegesenTorolve
                                                                         : Msg::msgInaktivalva);
    if (Session().LogEvent)
        Session().LogEvent(activate ? 12045 : 12029, 0, remark, QString::number(code));
    return true;
}

void CustomerDeletion::Execute(int code, int expectedVersion, CustomerDeletionKind kind) {
    RunInTransaction(m_db, [&] {
        // FOR UPDATE locks the customer's row until the transaction ends, so the version and state
        // checked below cannot change before the write.
        QSqlQuery row = m_db.exec(
            QStringLiteral("SELECT COALESCE(torolt, 0), COALESCE(buildno, 0) FROM ugyfel1 WHERE kod = ? "
                           "FOR UPDATE"),
            {code});
        if (!row.next())
            throw ECustomerChanged(Msg::MSG_UGYFELET_KITOROLTEK);
        const bool inactive = row.value(0).toInt() == 1;
        // Bookings and documents live in other tables and may appear without a new buildno, so the
        // kind and the pending documents are worked out again as well as the version. With version
        // 4 expected and 5 found, the exception leaves the lambda before anything is written.
        if (row.value(1).toInt() != expectedVersion || KindFor(code, inactive) != kind ||
            (kind != CustomerDeletionKind::Activate && FindPendingDocuments(code).any()))
            throw ECustomerChanged(Msg::MSG_ADATOK_VALTOZTAK_HUNGARY);
        if (kind == CustomerDeletionKind::Delete) {
            // The order matters for contracts: their items are found through crm_szerzodes, so the
            // items go first. With the contracts deleted before them, the subselect would be empty
            // and the items would stay behind.
            for (const char* sql :
                 {"DELETE FROM ugyfel3 WHERE kod = ?", "DELETE FROM ugyfel2 WHERE kod = ?",
                  "DELETE FROM ugyfel1 WHERE kod = ?", "DELETE FROM crm_ugyfel WHERE kod = ?",
                  "DELETE FROM crm_ugyfel_struktura WHERE ugyfelkod = ?",
                  "DELETE FROM crm_megkereses WHERE ugyfelkod = ?",
                  "DELETE FROM crm_szerzodestetel WHERE szerzodeskod IN (SELECT kod FROM crm_szerzodes WHERE "
                  "ugyfelkod = ?)",
                  "DELETE FROM crm_szerzodes WHERE ugyfelkod = ?",
                  "DELETE FROM egyedi_engedmenyek WHERE ugyfelkod = ?"})
                m_db.exec(QString::fromLatin1(sql), {code});
            // The identifier is stored as text and shared by several link kinds, hence the string
            // parameter and the test on tipus; product 12 may have links under the same "12".
            m_db.exec(QStringLiteral("DELETE FROM hiperlinkek WHERE tipus = 'Ugyfel' AND azonosito = ?"),
                      {QString::number(code)});
        } else {
            // Raising buildno makes a version read earlier out of date: 4 becomes 5, and a null
            // counts as 0 and becomes 1.
            m_db.exec(QStringLiteral(
                          "UPDATE ugyfel1 SET torolt = ?, buildno = COALESCE(buildno, 0) + 1 WHERE kod = ?"),
                      {kind == CustomerDeletionKind::Activate ? 0 : 1, code});
        }
    });
}

} // namespace cv
