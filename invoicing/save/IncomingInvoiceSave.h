// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of an incoming (supplier) invoice in one transaction: the BEJOVO row under a registration
// number taken under the incoming invoices' lock, its settlement (BKIEGY) when the payment mode
// settles at issue, one KONYV/KONYV2 pair per line ("Q" with the stock receipt, "D" without), and with
// the receipt the stock (RAKKESZ, one upsert) and the products' stock figures and purchase price.
// The other cost of a line is spread over its quantity. Event 10003.
#pragma once

#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"

namespace cv {

class IncomingInvoiceSave {
public:
    // The result's number and serial are the registration number (KOD).
    static InvoiceSaveResult Save(const InvoiceDocument& doc);
};

} // namespace cv
