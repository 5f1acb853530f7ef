// SPDX-License-Identifier: LicenseRef-Corvantis
// The module's writes that belong together: their own transaction on the borrowed connection, or,
// when the host has one open there, a savepoint inside it, so that a failure undoes the module's
// statements and leaves the host's work and transaction as they were.
#pragma once

#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <type_traits>

namespace dunning {

template <typename Work>
std::invoke_result_t<Work&> InModuleTransaction(cv::DbConnection& connection, Work&& work) {
    if (!connection.inTransaction())
        return cv::RunInTransaction(connection, std::forward<Work>(work));
    connection.exec(QStringLiteral("SAVEPOINT cv_dunning"));
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            connection.exec(QStringLiteral("RELEASE SAVEPOINT cv_dunning"));
        } else {
            auto result = work();
            connection.exec(QStringLiteral("RELEASE SAVEPOINT cv_dunning"));
            return result;
        }
    } catch (...) {
        try {
            connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT cv_dunning"));
        } catch (...) {
        }
        throw;
    }
}

} // namespace dunning
