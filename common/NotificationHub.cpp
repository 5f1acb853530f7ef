// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/NotificationHub.h"

#include <algorithm>

namespace cv {

// Handlers run synchronously, so `value` only has to outlive this call; `kind` must be its exact
// type, because each handler casts the pointer back unchecked.
void NotificationHub::deliver(std::type_index kind, const void* value) {
    auto it = m_subscribers.find(kind);
    if (it == m_subscribers.end())
        return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Subscriber& s) { return !s.alive(); }),
               list.end());
    // A handler may subscribe or unsubscribe: deliver to the subscribers as they were.
    const std::vector<Subscriber> snapshot = list;
    // Checked again because an earlier handler may have destroyed this receiver. One merely
    // unsubscribed meanwhile still gets this value.
    for (const Subscriber& s : snapshot)
        if (s.alive())
            s.call(value);
}

void NotificationHub::unsubscribe(const QObject* receiver) {
    for (auto& [kind, list] : m_subscribers)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [receiver](const Subscriber& s) {
                                      // Subscriptions made without a receiver stay, even when
                                      // `receiver` is null.
                                      return !s.alive() || (s.hasReceiver && s.receiver == receiver);
                                  }),
                   list.end());
}

int NotificationHub::count(std::type_index kind) const {
    auto it = m_subscribers.find(kind);
    if (it == m_subscribers.end())
        return 0;
    // Dead entries linger until a delivery of their kind or any unsubscribe, so the list's size
    // could be too high.
    return int(
        std::count_if(it->second.begin(), it->second.end(), [](const Subscriber& s) { return s.alive(); }));
}

NotificationHub& Notifications() {
    static NotificationHub hub;
    return hub;
}

} // namespace cv
