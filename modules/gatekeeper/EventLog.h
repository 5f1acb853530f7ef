// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log object the library hands its events to (logins 1001, password changes 3001, user
// and rights administration 6001 to 6005). Without a factory of its own the library creates the
// event-log module (journal) when the machine settings register it; without the module it works
// without event logging.
#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

namespace gatekeeper {

// What the library tells the object when it creates it. The library's system connection is handed
// over: while it is open the module logs over it, so that the server writes the event in the name of
// the user its session logged in as (the administrator's session names the user itself); otherwise
// the module logs over a connection of its own under the ordinary-user login, which is nobody's.
struct EventLogSettings {
    QString szamitogepnev; // the server
    QString dbid;          // the database prefix
    QString programId;
    QString rendszerDb; // the system database
    cv::DbConnection* connection = nullptr;
};

class IEventLog {
public:
    virtual ~IEventLog() = default;
    virtual void SetFelhasznalo(const QUuid& userId) = 0;
    // Identify the user by name instead of by id (a refused password change).
    virtual void SetFelhasznaloNev(bool useName, const QString& userName) = 0;
    // Type 0 successful, 1 failed. A failure to record is never reported.
    virtual void EsemenyRogzit(QWidget* window, int eventCode, const QString& documentNumber,
                               const QString& remark, int type) = 0;
};

using EventLogFactory = std::function<std::unique_ptr<IEventLog>(const EventLogSettings&)>;

// Installs a factory in place of the event-log module (an empty one returns to the module); tests
// install a recorder.
void SetEventLogFactory(EventLogFactory factory);
// A new object, or nullptr when the module is missing or the factory fails.
std::unique_ptr<IEventLog> CreateEventLog(const EventLogSettings& settings);

} // namespace gatekeeper
