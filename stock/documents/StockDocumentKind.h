// SPDX-License-Identifier: LicenseRef-Corvantis
// The three kinds of stock document, as the editor's Tag numbers them: a receipt (movement code "B")
// into a warehouse from an optional supplier, an issue ("K") from a warehouse to an optional
// customer, a transfer ("A") between two warehouses.
#pragma once

#include <QString>

namespace cv {

enum class StockKind : int { Receipt = 1, Issue = 2, Transfer = 3 };

inline QString MovementCode(StockKind kind) {
    switch (kind) {
    case StockKind::Receipt:
        return QStringLiteral("B");
    case StockKind::Issue:
        return QStringLiteral("K");
    case StockKind::Transfer:
        break;
    }
    return QStringLiteral("A");
}

inline StockKind KindOfMovement(const QString& code) {
    if (code == QLatin1String("B"))
        return StockKind::Receipt;
    if (code == QLatin1String("K"))
        return StockKind::Issue;
    return StockKind::Transfer;
}

// The warehouse whose stock the lines move: the target of a receipt, the source otherwise.
inline bool WarehouseIsTarget(StockKind kind) {
    return kind == StockKind::Receipt;
}

} // namespace cv
