// SPDX-License-Identifier: LicenseRef-Corvantis
// The three documents of offers and orders: price offers, customer order confirmations and supplier
// orders, with what tells them apart in the tables (the header table, the movement code of their item
// rows, which is also the kind letter of their print templates) and in the event log. An offer turns
// into a confirmation, a confirmation into a supplier order.
#pragma once

#include <QString>

namespace cv {

// The values are the kind numbers of the groups and base texts (AAMRCSOP.TIPUS, AJANLATALAP.TIPUS).
enum class OrderKind { Offer = 0, Confirmation = 1, SupplierOrder = 2 };

// The movement code of the item rows in KONYV and the kind letter of the print templates: "J", "R", "M".
QString OrderMovementCode(OrderKind kind);
// The kind of a template letter; an unknown letter gives the offer.
OrderKind OrderKindFromLetter(const QString& letter);
// "arajanlat", "vmegrendeles" or "szmegrendeles".
QString OrderHeaderTable(OrderKind kind);
// The kind a document of this kind is made from (an offer for a confirmation, a confirmation for a
// supplier order); the offer is made from none, and answers itself.
OrderKind OrderSourceKind(OrderKind kind);
// "Árajánlat", "Visszaigazolás" or "Megrendelés" in the current language.
QString OrderKindWord(OrderKind kind);
// The print event of the kind (15008, 15009, 15010).
int OrderPrintEvent(OrderKind kind);
// The company setting that holds the number of the kind's default print template.
QString DefaultTemplateSetting(OrderKind kind);

} // namespace cv
