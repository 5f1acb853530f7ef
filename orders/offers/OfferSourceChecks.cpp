// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferSourceChecks.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QSqlQuery>

namespace cv {

// Voiding and an existing confirmation matter only for modifying; a copy goes straight to the
// warehouse check. A voided offer is refused before any question is asked.
bool OfferSourceChecks::CanEditFrom(const OfferRow& row, bool modify, const QString& confirmationQuestion) {
    if (modify) {
        if (row.voided) {
            ShowWarning(Msg::MSG_RONTOTTAT_NEM);
            return false;
        }
        // The question appears only when the offer already has a confirmation, and any answer
        // other than Yes stops the change.
        if (row.confirmation != 0 && AskQuestion(MessageText(confirmationQuestion)) != mrYes)
            return false;
    }
    return OfferVoiding(m_company).EnsureWarehouseActive(row.warehouse);
}

bool OfferSourceChecks::CanMakeConfirmation(const OfferRow& row, bool wholeList,
                                            const TAjanlatSzuroadatok& criteria, const QDate& today) {
    if (!wholeList)
        return OfferVoiding(m_company).EnsureWarehouseActive(row.warehouse);
    // One statement over the listed offers: how many currencies and warehouses they use (0 is none).
    QVariantMap params;
    // The sort is irrelevant for counting, and removeLast cuts off the ORDER BY line.
    QStringList sql = OfferListQuery::Sql(criteria, OfferSort::Number, 1, today, params);
    sql.removeLast();
    // NULLIF turns 0 into NULL, which count(DISTINCT) skips: currency codes 1, 1, 0 and 2 count as
    // two.
    QSqlQuery q = m_company.execNamed(
        QStringLiteral(
            "SELECT count(DISTINCT NULLIF(L.VALUTAKOD, 0)), count(DISTINCT NULLIF(L.RAKTARKOD, 0)) FROM (") +
            sql.join(QLatin1Char('\n')) + QStringLiteral(") L"),
        params);
    const int currencies = q.next() ? q.value(0).toInt() : 0;
    // isValid relies on the next() call just above having moved to the row.
    const int warehouses = q.isValid() ? q.value(1).toInt() : 0;
    // Mixed currencies always refuse, while several warehouses only need the user's OK.
    if (currencies > 1) {
        ShowWarning(Msg::MSG_SZURNI_VALUTA_SZERINT);
        return false;
    }
    if (warehouses > 1 &&
        ShowWarningButtons(Msg::MSG_AA_LISTABOL_VI_TOBBRAKTAR, Msg::MSG_FIGYELMEZTETES.text(),
                           MsgButton::OK | MsgButton::Cancel) != mrOk)
        return false;
    return true;
}

} // namespace cv
