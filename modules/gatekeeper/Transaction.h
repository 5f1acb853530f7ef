// SPDX-License-Identifier: LicenseRef-Corvantis
// The library's statements that belong together run in one transaction of their connection.
#pragma once

#include "platform/DbConnection.h"
#include "platform/Errors.h"

namespace gatekeeper {

// Runs `work` in a transaction: committed when it returns, rolled back when it throws, and the error
// goes on (a failing rollback does not hide it).
template <class Work> void InTransaction(cv::DbConnection& c, Work work) {
    c.beginTrans();
    try {
        work();
        c.commitTrans();
    } catch (...) {
        try {
            c.rollbackTrans();
        } catch (const cv::ECorvantis&) {
        }
        throw;
    }
}

} // namespace gatekeeper
