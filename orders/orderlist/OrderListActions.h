// SPDX-License-Identifier: LicenseRef-Corvantis
// The steps of the order list's void and modify on one stored order, shared with the windows that
// only list documents (the CRM customer data sheet): the refusal, the user's confirmation and the
// hidden warehouse are told to the user here, so that every window voids and opens an order by the
// same rules. The order is read from the database, because the caller's row may be stale.
#pragma once

#include "orders/orderlist/OrderListQuery.h"

namespace cv {

class OrderListActions {
public:
    // A hidden warehouse made active again on the user's yes; true when the warehouse is usable.
    static bool ReactivateHiddenWarehouse(int warehouse);
    // The refusal, the question, the warehouse, then the void; true when the order was voided. A
    // failed void is rolled back and told with the list's sentence.
    static bool Void(OrderListMode mode, int kod);
    // The refusal, the question about a supplier order already made from a confirmation, and the
    // warehouse; true when the order may be opened for modification.
    static bool CanModify(OrderListMode mode, int kod);
};

} // namespace cv
