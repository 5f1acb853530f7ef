// SPDX-License-Identifier: LicenseRef-Corvantis
// The voiding of a cash-register receipt, in one transaction on the company connection: the receipt
// is locked and re-read (one voided or invoiced meanwhile is refused, so of two workstations voiding
// or invoicing one receipt exactly one succeeds), the receipt and its "P" rows are marked voided, the
// goods of those rows come back to the receipt's warehouse through the invoice save's posting, and
// the till's amount is lowered by the receipt's gross.
#pragma once

#include "platform/Errors.h"

namespace cv {

class EReceiptVoidRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EReceiptVoidRefused"; }
};

class ReceiptVoiding {
public:
    // Raises EReceiptVoidRefused (a missing or voided receipt: MSG_RONTOTT_PBLOKK; an invoiced one:
    // MSG_KISZAMLAZOTT_PBLOKK) or the database error; nothing is written then.
    static void Void(int number);
};

// Asks "Biztosan rontja a %s. számú bizonylatot?" and voids the receipt on Yes; a refusal or a lock
// conflict is shown after the rollback. True when the receipt was voided.
bool VoidReceiptAsked(int number);

} // namespace cv
