// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements that belong together run in one transaction of their connection: committed when the
// work returns, rolled back when it throws.
#pragma once

#include "platform/DbConnection.h"

#include <type_traits>
#include <utility>

namespace cv {

// Ends the transaction of a work that failed: rolls back only while the connection is open and still
// in the transaction (a lost connection or a failed commit has nothing left to undo), and swallows a
// failure of the rollback itself, so that the work's own error is the one that goes on.
void RollbackFailedWork(DbConnection& connection) noexcept;

// Runs `work` between BEGIN and COMMIT and gives back what it returns. When the work (or the commit)
// throws, the transaction is rolled back as RollbackFailedWork says and the exception goes on.
template <typename Work> std::invoke_result_t<Work&> RunInTransaction(DbConnection& connection, Work&& work) {
    connection.beginTrans();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            connection.commitTrans();
        } else {
            auto result = work();
            connection.commitTrans();
            return result;
        }
    } catch (...) {
        RollbackFailedWork(connection);
        throw;
    }
}

} // namespace cv
