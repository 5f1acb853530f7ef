// SPDX-License-Identifier: LicenseRef-Corvantis
// The event row of a document whose number the server takes in the save's last round trip: the row
// goes into that round trip (DbBatch::addSentWithNext), its document number read on the server from
// the setting of the transaction that the numbering left, so that the numbering lock is not held
// over a round trip more for it. The shell sets it when its event log reads such a setting
// (PgSession::setEventNumberSetting); without it a save logs its event through
// SessionState::LogEvent once the number came back.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace cv {

class DbConnection;

// The connection the save runs on, the event, the name of the setting and the event's remark, in
// which the log puts the number in place of "%1" (an incoming invoice's "Iktatószám: %1"). A log
// set without the remark (connection, event, setting) leaves it empty.
class NumberedEventLog {
public:
    using Log = std::function<void(DbConnection& connection, int eventId, const QString& numberSetting,
                                   const QString& remark)>;
    NumberedEventLog& operator=(std::nullptr_t) {
        m_log = nullptr;
        return *this;
    }
    template <typename F> NumberedEventLog& operator=(F log) {
        if constexpr (std::is_invocable_v<F&, DbConnection&, int, const QString&, const QString&>)
            m_log = std::move(log);
        else
            m_log = [log = std::move(log)](DbConnection& c, int id, const QString& setting, const QString&) {
                log(c, id, setting);
            };
        return *this;
    }
    explicit operator bool() const { return bool(m_log); }
    void operator()(DbConnection& connection, int eventId, const QString& numberSetting,
                    const QString& remark = {}) const {
        m_log(connection, eventId, numberSetting, remark);
    }

private:
    Log m_log;
};
NumberedEventLog& ServerNumberedEventLog();
// For an event log that writes on the connection: `log` writes the row while the connection's session
// names the setting (PgSession::setEventNumberSetting), which the log reads in place of a number.
void LogWithServerNumber(DbConnection& connection, const QString& numberSetting,
                         const std::function<void()>& log);

} // namespace cv
