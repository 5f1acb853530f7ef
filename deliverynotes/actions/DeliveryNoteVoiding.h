// SPDX-License-Identifier: LicenseRef-Corvantis
// The voiding of a delivery note ("Rontás"), in one transaction on the company connection: the note is
// locked and re-read (one voided or invoiced meanwhile is refused, so of two workstations voiding or
// invoicing one note exactly one succeeds), the note and its rows are marked voided, the goods of its
// "Z" rows come back to their warehouses (a kit's hidden component rows stand in for it), its serial
// numbers come back to the register, the confirmations it delivered may be delivered again with their
// goods reserved once more, and event 11007 is written with the note's key.
#pragma once

#include "platform/Errors.h"

namespace cv {

class EDeliveryNoteVoidRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EDeliveryNoteVoidRefused"; }
};

class DeliveryNoteVoiding {
public:
    // Raises EDeliveryNoteVoidRefused (a missing or voided note: MSG_RONTOTT_SZALLITO; an invoiced one:
    // MSG_KISZAMLAZOTT_SZALLITO) or the database error; nothing is written then.
    static void Void(int serial);
};

} // namespace cv
