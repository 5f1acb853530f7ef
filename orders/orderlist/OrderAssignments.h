// SPDX-License-Identifier: LicenseRef-Corvantis
// The three assignments that stay editable on an issued order: its group, department and job number.
// A change goes to the header and, for the department and the job, to every item row of the order
// (KONYV2), in one transaction; the order-changed event is written only when something changed.
#pragma once

#include "orders/orderlist/OrderListQuery.h"

namespace cv {

struct OrderAssignments {
    int group = 0;
    int department = 0;
    int job = 0;
    bool operator==(const OrderAssignments&) const = default;
};

class OrderAssignmentChange {
public:
    static OrderAssignments Read(OrderListMode mode, int kod);
    // Writes what differs from the order's stored assignments; false when nothing did.
    static bool Save(OrderListMode mode, int kod, const QString& identifier, const OrderAssignments& wanted);
};

} // namespace cv
