// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/NumberedEventLog.h"

#include "platform/DbConnection.h"
#include "platform/PgSession.h"

#include <QScopeGuard>

namespace cv {

// Holds one process-wide event log, empty until assigned, and names the number setting on a
// session just while a callback writes its row.
NumberedEventLog& ServerNumberedEventLog() {
    static NumberedEventLog log;
    return log;
}

void LogWithServerNumber(DbConnection& connection, const QString& numberSetting,
                         const std::function<void()>& log) {
    PgSession& session = connection.session();
    session.setEventNumberSetting(numberSetting.toLatin1());
    // The guard clears the name even if log() throws.
    const auto clear = qScopeGuard([&session] { session.setEventNumberSetting({}); });
    log();
}

} // namespace cv
