// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OrderDocumentKind.h"

namespace cv {

// Maps a document kind to its table, letter, print event and settings key, and a letter back to
// its kind. Each switch names all three kinds and has no default label, so a compiler that checks
// enum switches can point to a newly added one. The offer leaves the switch and takes the final
// return, which also serves a value outside the enum.
QString OrderHeaderTable(OrderDocumentKind kind) {
    switch (kind) {
    case OrderDocumentKind::Confirmation:
        return QStringLiteral("VMEGRENDELES");
    case OrderDocumentKind::SupplierOrder:
        return QStringLiteral("SZMEGRENDELES");
    case OrderDocumentKind::Offer:
        break;
    }
    return QStringLiteral("ARAJANLAT");
}

QString OrderKindLetter(OrderDocumentKind kind) {
    switch (kind) {
    case OrderDocumentKind::Confirmation:
        return QStringLiteral("R");
    case OrderDocumentKind::SupplierOrder:
        return QStringLiteral("M");
    case OrderDocumentKind::Offer:
        break;
    }
    return QStringLiteral("J");
}

// Spaces and case do not matter: " r " gives the confirmation. "J", an empty string and an unknown
// letter all end at the offer.
OrderDocumentKind OrderKindFromLetter(const QString& letter) {
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("R"))
        return OrderDocumentKind::Confirmation;
    if (l == QLatin1String("M"))
        return OrderDocumentKind::SupplierOrder;
    return OrderDocumentKind::Offer;
}

int OrderPrintEvent(OrderDocumentKind kind) {
    switch (kind) {
    case OrderDocumentKind::Confirmation:
        return 15009;
    case OrderDocumentKind::SupplierOrder:
        return 15010;
    case OrderDocumentKind::Offer:
        break;
    }
    return 15008;
}

QString DefaultTemplateSetting(OrderDocumentKind kind) {
    switch (kind) {
    case OrderDocumentKind::Confirmation:
        return QStringLiteral("Alapertelmezett visszaigazolas sablon");
    case OrderDocumentKind::SupplierOrder:
        return QStringLiteral("Alapertelmezett megrendeles sablon");
    case OrderDocumentKind::Offer:
        break;
    }
    return QStringLiteral("Alapertelmezett arajanlat sablon");
}

} // namespace cv
