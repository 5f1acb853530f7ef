// SPDX-License-Identifier: LicenseRef-Corvantis
// The event row of a document whose number the server takes in the save's last round trip: the row
// goes into that round trip (DbBatch::addSentWithNext), its document number read on the server from
// the setting of the transaction that the numbering left, so that the numbering lock is not held
// over a round trip more for it. The shell sets it when its event log reads such a setting
// (PgSession::setEventNumberSetting); without it a save logs its event through
// SessionState::LogEvent once the number came back.
#pragma once

#include <QString>
#include <functional>

namespace cv {

class DbConnection;

// The connection the save runs on, the event and the name of the setting.
using NumberedEventLog =
    std::function<void(DbConnection& connection, int eventId, const QString& numberSetting)>;
NumberedEventLog& ServerNumberedEventLog();
// For an event log that writes on the connection: `log` writes the row while the connection's session
// names the setting (PgSession::setEventNumberSetting), which the log reads in place of a number.
void LogWithServerNumber(DbConnection& connection, const QString& numberSetting,
                         const std::function<void()>& log);

} // namespace cv
