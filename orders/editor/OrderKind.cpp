// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/OrderKind.h"

#include "common/Messages.h"

namespace cv {

// Maps each document kind to its movement code, header table, source kind and title word.
QString OrderMovementCode(OrderKind kind) {
    switch (kind) {
    case OrderKind::Offer:
        return QStringLiteral("J");
    case OrderKind::Confirmation:
        return QStringLiteral("R");
    case OrderKind::SupplierOrder:
        // Supplier orders leave the switch for the final return, which would also catch a value
        // outside the enumeration.
        break;
    }
    return QStringLiteral("M");
}

QString OrderHeaderTable(OrderKind kind) {
    switch (kind) {
    case OrderKind::Offer:
        return QStringLiteral("arajanlat");
    case OrderKind::Confirmation:
        return QStringLiteral("vmegrendeles");
    case OrderKind::SupplierOrder:
        break;
    }
    return QStringLiteral("szmegrendeles");
}

// An offer answers Offer again, so a loop that walks back through the source kinds has to stop
// there itself.
OrderKind OrderSourceKind(OrderKind kind) {
    return kind == OrderKind::SupplierOrder ? OrderKind::Confirmation : OrderKind::Offer;
}

QString OrderKindWord(OrderKind kind) {
    switch (kind) {
    case OrderKind::Offer:
        return Msg::rsArajanlatNagyKBetuvel.text();
    case OrderKind::Confirmation:
        return Msg::rsVisszaigazolasNagyKBetuvel.text();
    case OrderKind::SupplierOrder:
        break;
    }
    return Msg::rsMegrendelesNagyKBetuvel.text();
}

} // namespace cv
