// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/EventLog.h"

#include "modules/journal/NaplozasEventLog.h"

#include <exception>

namespace gatekeeper {

namespace {
EventLogFactory& factory() {
    static EventLogFactory f;
    return f;
}
} // namespace

void SetEventLogFactory(EventLogFactory f) {
    factory() = std::move(f);
}

std::unique_ptr<IEventLog> CreateEventLog(const EventLogSettings& settings) {
    try {
        // Without a factory of the host's, the event-log module is created when it is registered.
        return factory() ? factory()(settings) : journal::CreateGatekeeperEventLog(settings);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace gatekeeper
