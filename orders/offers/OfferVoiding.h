// SPDX-License-Identifier: LicenseRef-Corvantis
// Voiding an offer from the offer list or its view: the checks against the stored offer (voided
// meanwhile, a confirmation made from it that is not voided, carried into the new year), the user's
// confirmation, a hidden warehouse made active again on request, then the offer and its item rows
// voided in one transaction with the event 11009.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// The list row the action works on.
struct OfferRow {
    int kod = 0;
    QString identifier; // AZONOSITO/EVSZAM
    bool voided = false;
    int confirmation = 0; // MEGRENDELES
    int warehouse = 0;    // RAKTARKOD
};

class OfferVoiding {
public:
    explicit OfferVoiding(DbConnection& company)
        : m_company(company) {}

    // True when the offer's warehouse is active, or the user had it made active again.
    bool EnsureWarehouseActive(int warehouse);
    // The checks and the question before a void; each refusal shows its message.
    bool CanVoidOffer(const OfferRow& row);
    // Checks, asks and voids; true when the offer was voided. A failure of the writes is rolled back
    // and reported with "A árajánlat rontása közben hiba lépett fel.".
    bool VoidOffer(const OfferRow& row);

private:
    DbConnection& m_company;
};

} // namespace cv
