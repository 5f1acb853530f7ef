// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/RunInTransaction.h"

namespace cv {

void RollbackFailedWork(DbConnection& connection) noexcept {
    if (!connection.isOpen() || !connection.inTransaction())
        return;
    try {
        connection.rollbackTrans();
    } catch (...) {
        // The work's failure is what the caller must see; the server ends the transaction with the
        // session anyway.
    }
}

} // namespace cv
