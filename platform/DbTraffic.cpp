// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbTraffic.h"

#include <atomic>

namespace cv {

namespace {
// Two process-wide counters that only grow. Relaxed ordering is enough: each addition is atomic
// and neither figure guards other data.
std::atomic<qint64> g_connections{0};
std::atomic<qint64> g_roundTrips{0};
} // namespace

DbTraffic ProcessDbTraffic() {
    // Two separate loads, not one snapshot.
    return {g_connections.load(std::memory_order_relaxed), g_roundTrips.load(std::memory_order_relaxed)};
}

void NoteDbConnection() {
    g_connections.fetch_add(1, std::memory_order_relaxed);
}

void NoteDbRoundTrip() {
    g_roundTrips.fetch_add(1, std::memory_order_relaxed);
}

} // namespace cv
