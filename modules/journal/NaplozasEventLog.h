// SPDX-License-Identifier: LicenseRef-Corvantis
// The login library's event log backed by the event-log module: a new module object per window of
// the library, handed no connection, so that it writes the login events over a connection of its
// own under the ordinary-user login.
#pragma once

#include "modules/gatekeeper/EventLog.h"

#include <memory>

namespace journal {

// A new event log, or nullptr when the module is not registered or cannot be created.
std::unique_ptr<gatekeeper::IEventLog> CreateGatekeeperEventLog(const gatekeeper::EventLogSettings& settings);

} // namespace journal
