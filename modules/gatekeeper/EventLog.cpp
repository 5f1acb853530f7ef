// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/EventLog.h"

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
    if (!factory())
        return nullptr;
    try {
        return factory()(settings);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace gatekeeper
