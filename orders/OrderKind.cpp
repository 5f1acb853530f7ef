// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderKind.h"

#include "common/Messages.h"

namespace cv {

namespace {

// The kind's entry of three: offer, confirmation, supplier order.
template <typename T> T byKind(OrderKind kind, T offer, T confirmation, T supplierOrder) {
    // There is no default branch, so a compiler can warn when a kind is added but not handled
    // here. SupplierOrder leaves the switch, so the final return also answers a value outside the
    // enum.
    switch (kind) {
    case OrderKind::Offer:
        return offer;
    case OrderKind::Confirmation:
        return confirmation;
    case OrderKind::SupplierOrder:
        break;
    }
    return supplierOrder;
}

} // namespace

QString OrderMovementCode(OrderKind kind) {
    return QString::fromLatin1(byKind(kind, "J", "R", "M"));
}

OrderKind OrderKindFromLetter(const QString& letter) {
    // Case and surrounding spaces don't matter: " r " gives Confirmation. "J" has no test of its
    // own and reaches the offer through the fallback, as empty text does.
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("R"))
        return OrderKind::Confirmation;
    if (l == QLatin1String("M"))
        return OrderKind::SupplierOrder;
    return OrderKind::Offer;
}

QString OrderHeaderTable(OrderKind kind) {
    return QString::fromLatin1(byKind(kind, "arajanlat", "vmegrendeles", "szmegrendeles"));
}

OrderKind OrderSourceKind(OrderKind kind) {
    return kind == OrderKind::SupplierOrder ? OrderKind::Confirmation : OrderKind::Offer;
}

QString OrderKindWord(OrderKind kind) {
    // Pointers are passed, so only the chosen message has its text() called, and this happens anew
    // on every call.
    return byKind(kind, &Msg::rsArajanlatNagyKBetuvel, &Msg::rsVisszaigazolasNagyKBetuvel,
                  &Msg::rsMegrendelesNagyKBetuvel)
        ->text();
}

int OrderPrintEvent(OrderKind kind) {
    return byKind(kind, 15008, 15009, 15010);
}

QString DefaultTemplateSetting(OrderKind kind) {
    return QString::fromLatin1(byKind(kind, "Alapertelmezett arajanlat sablon",
                                      "Alapertelmezett visszaigazolas sablon",
                                      "Alapertelmezett megrendeles sablon"));
}

} // namespace cv
