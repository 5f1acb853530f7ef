// SPDX-License-Identifier: LicenseRef-Corvantis
// The three documents of the offer and order editor: price offers, customer order confirmations and
// supplier orders. Each has its header table and its movement code on the KONYV item rows; an offer
// turns into a confirmation, a confirmation into a supplier order.
#pragma once

#include <QString>

namespace cv {

// The values are the kind numbers of the groups and base texts (AAMRCSOP.TIPUS, AJANLATALAP.TIPUS).
enum class OrderKind { Offer = 0, Confirmation = 1, SupplierOrder = 2 };

// "J", "R" or "M".
QString OrderMovementCode(OrderKind kind);
// "arajanlat", "vmegrendeles" or "szmegrendeles".
QString OrderHeaderTable(OrderKind kind);
// The kind a document of this kind is made from (an offer for a confirmation, a confirmation for a
// supplier order); the offer is made from none, and answers itself.
OrderKind OrderSourceKind(OrderKind kind);
// "Árajánlat", "Visszaigazolás" or "Megrendelés" in the current language.
QString OrderKindWord(OrderKind kind);

} // namespace cv
