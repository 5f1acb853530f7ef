// SPDX-License-Identifier: LicenseRef-Corvantis
// A statement sent now whose answer is taken later: the window goes on while the server works, and
// the answer is read when it arrives (the event loop runs meanwhile). Until then the connection
// takes no other statement: one that comes first waits for the answer. Paged lists count their rows
// this way after showing their first page.
#pragma once

#include "platform/Errors.h"

#include <QVariant>
#include <functional>
#include <optional>

namespace cv {

class PgSession;

class DbDeferred {
public:
    DbDeferred() = default;
    ~DbDeferred();
    DbDeferred(const DbDeferred&) = delete;
    DbDeferred& operator=(const DbDeferred&) = delete;

    bool isReady() const { return m_ready; }
    bool isCancelled() const { return m_cancelled; }
    // The first column of the first row (an invalid value when there is none); waits for the answer
    // when it has not come yet. Raises the statement's failure, or EDbError 57014 after a cancel.
    QVariant value();
    // Every column of the first row (empty when there is none), with the same waiting and failures.
    QVariantList row();
    // Asks the server to stop the statement and forgets its answer. Inside a transaction the
    // statement runs to its end instead, since a cancelled statement would spoil the transaction.
    void cancel();

    // Called from the event loop once the answer came, also when somebody waited for it before.
    std::function<void()> onReady;

private:
    friend class PgSession;
    PgSession* m_session = nullptr; // while the statement runs
    bool m_ready = false;
    bool m_cancelled = false;
    bool m_inTransaction = false;
    QVariant m_value;
    QVariantList m_row;
    std::optional<EDbError> m_error;
};

} // namespace cv
