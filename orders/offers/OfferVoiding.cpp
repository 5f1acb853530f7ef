// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferVoiding.h"

#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"

namespace cv {

// Voids an offer after a chain of checks that may each stop it with a message. VoidOffer calls
// CanVoidOffer, which looks at the stored row, the confirmation and the carry-over, asks the user,
// and ends with EnsureWarehouseActive; only then are the offer and its item rows marked in one
// transaction and the event logged.
bool OfferVoiding::EnsureWarehouseActive(int warehouse) {
    const QVariant hidden =
        m_company.scalar(QStringLiteral("SELECT AKTIV FROM RAKTAR WHERE KOD = ?"), {warehouse});
    // AKTIV works the other way round from its name: 0 is an active warehouse, another number a
    // hidden one. A NULL converts to 0 and passes without a question.
    if (hidden.toInt() == 0)
        return true;
    if (AskQuestion(Msg::MSG_REJTETT_RAKTARAT_AKTIVALNI) != mrYes)
        return false;
    m_company.exec(QStringLiteral("UPDATE RAKTAR SET AKTIV = 0\nWHERE KOD = ?"), {warehouse});
    return true;
}

bool OfferVoiding::CanVoidOffer(const OfferRow& row) {
    if (row.kod <= 0)
        return false;
    // The stored offer decides: another workstation may have voided it since the list was read.
    const bool stored =
        m_company.scalar(QStringLiteral("SELECT RONTOTT FROM ARAJANLAT WHERE KOD = ?"), {row.kod}).toInt() !=
        0;
    if (stored || row.voided) {
        ShowWarning(Msg::MSG_IDOKOZBEN_RONTOTT_ARAJANLAT);
        return false;
    }
    const int confirmation =
        m_company
            .scalar(QStringLiteral("SELECT COALESCE(MEGRENDELES, 0) FROM ARAJANLAT WHERE KOD = ?"), {row.kod})
            .toInt();
    // The link is read from the database, not from row.confirmation, since a confirmation may have
    // been made after the list was filled. It blocks only while its RONTOTT is 0; a voided or
    // deleted confirmation does not hold the offer back.
    if (confirmation != 0) {
        const QVariant voided = m_company.scalar(
            QStringLiteral("SELECT RONTOTT FROM VMEGRENDELES WHERE KOD = ?"), {confirmation});
        if (voided.isValid() && !voided.isNull() && voided.toInt() == 0) {
            ShowWarning(Msg::MSG_KESZULT_VISSZAIGAZOLAS);
            return false;
        }
    }
    // The result is both the test and the number shown in the message; 0 lets the offer through.
    const int carried = IsDocumentTransferred(QStringLiteral("J"), row.kod);
    if (carried != 0) {
        ShowWarning(Msg::MSG_ATVEZETETT_ARAJANLAT.arg(carried));
        return false;
    }
    if (AskQuestion(Msg::MSG_RONTJA_ARAJANLAT.arg(QString::number(row.kod))) != mrYes)
        return false;
    // This comes last because it can write to RAKTAR, which should not happen for an offer that is
    // refused or when the user says no.
    return EnsureWarehouseActive(row.warehouse);
}

bool OfferVoiding::VoidOffer(const OfferRow& row) {
    if (!CanVoidOffer(row))
        return false;
    try {
        RunInTransaction(m_company, [&] {
            m_company.exec(QStringLiteral("UPDATE ARAJANLAT SET RONTOTT = 1 WHERE KOD = ?"), {row.kod});
            m_company.exec(
                QStringLiteral("UPDATE KONYV SET RONTOTT = 1 WHERE MOZGASKOD = 'J' AND BIZONYLATSZAM = "
                               "CAST(? AS varchar(20))"),
                {QString::number(row.kod)});
        });
    } catch (const std::exception&) {
        ShowError(Msg::MSG_ARAJANLAT_RONTAS_HIBA);
        return false;
    }
    const QString remark = [] {
        const QString t = GetBaseLanguageMessageText(Msg::rsIktatoSzam.key());
        return t.isEmpty() ? Msg::rsIktatoSzam.defaultText() : t;
    }();
    // The event is logged after the transaction has succeeded, so a rolled-back void leaves no
    // entry.
    if (Session().LogEvent)
        Session().LogEvent(11009, 0, remark + QLatin1Char(' ') + QString::number(row.kod), row.identifier);
    return true;
}

} // namespace cv
