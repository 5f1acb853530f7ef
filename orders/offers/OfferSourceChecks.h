// SPDX-License-Identifier: LicenseRef-Corvantis
// The checks before the offer editor opens on offers of the list: modifying an offer (not a voided
// one; one with a confirmation only after the user's yes), copying one (any), and making a customer
// order confirmation from the selected offer or from every listed offer (one currency; one warehouse
// or the user's OK). A hidden warehouse is made active again on request. Each refusal shows its
// message; the editor opens only on true.
#pragma once

#include "orders/offers/OfferListQuery.h"
#include "orders/offers/OfferVoiding.h"

namespace cv {

class OfferSourceChecks {
public:
    explicit OfferSourceChecks(DbConnection& company)
        : m_company(company) {}

    // modify: the offer itself is changed; otherwise a new offer is made from its data.
    // `confirmationQuestion` is the list's text of the question about an existing confirmation.
    bool CanEditFrom(const OfferRow& row, bool modify, const QString& confirmationQuestion);
    // wholeList: from every offer the criteria list (one currency, one warehouse or OK); otherwise
    // from the row's offer, whose warehouse must be active.
    bool CanMakeConfirmation(const OfferRow& row, bool wholeList, const TAjanlatSzuroadatok& criteria,
                             const QDate& today);

private:
    DbConnection& m_company;
};

} // namespace cv
