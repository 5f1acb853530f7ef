// SPDX-License-Identifier: LicenseRef-Corvantis
// What an order line books into the order figures of RAKKESZM, and what a confirmation's delivered or
// invoiced line gives back: the same products in the same quantities, so that a kit sold through a
// confirmation leaves nothing reserved.
#pragma once

#include <QList>
#include <QPair>

namespace cv {

// The products an order line of the product books, per unit of the line: the product itself, or for
// an assembled product (a kit) each of its components with its quantity per kit.
QList<QPair<int, double>> OrderCounterTargets(int productId);
// A confirmation's line delivered or invoiced for `quantity`: the reservation it made goes, exactly as
// it was booked (a kit's components, a service line too).
void ReleaseConfirmationReservation(int productId, int warehouse, double quantity);

} // namespace cv
