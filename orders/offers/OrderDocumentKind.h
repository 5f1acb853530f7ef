// SPDX-License-Identifier: LicenseRef-Corvantis
// The three documents of offers and orders: price offers, customer order confirmations and
// supplier orders, with what tells them apart in the tables (the header table, the movement code of
// their item rows, the kind letter of their print templates) and in the event log.
#pragma once

#include <QString>

namespace cv {

enum class OrderDocumentKind { Offer, Confirmation, SupplierOrder };

// "ARAJANLAT", "VMEGRENDELES", "SZMEGRENDELES".
QString OrderHeaderTable(OrderDocumentKind kind);
// The movement code of the item rows in KONYV and the kind letter of the print templates: "J", "R", "M".
QString OrderKindLetter(OrderDocumentKind kind);
// The kind of a template letter; an unknown letter gives the offer.
OrderDocumentKind OrderKindFromLetter(const QString& letter);
// The print event of the kind (15008, 15009, 15010).
int OrderPrintEvent(OrderDocumentKind kind);
// The company setting that holds the number of the kind's default print template.
QString DefaultTemplateSetting(OrderDocumentKind kind);

} // namespace cv
